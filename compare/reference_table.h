// The reference timings of ten other machines, as the results window lists them.
#pragma once

#include <string>
#include <vector>

namespace varnok {

// The 40 lines of the table, CP1250: an empty line, then per machine its processor, memory and
// time lines, the machines divided by rows of ten em dashes.
std::vector<std::string> reference_table_lines();

}  // namespace varnok
