// The reference timings of ten other machines, as the results window lists them.
#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace varnok {

struct ReferenceMachine {
    std::string_view processor;  // CP1250, as the table shows it
    std::string_view memory;
    int milliseconds;
};

// In the order they were measured, not sorted by time.
std::span<const ReferenceMachine> reference_machines();

// "12 333": thousands divided by an ordinary blank, as the table writes its times.
std::string reference_time_text(int milliseconds);

// The 40 lines of the table, CP1250: an empty line, then per machine its processor, memory and
// time lines, the machines divided by rows of ten em dashes.
std::vector<std::string> reference_table_lines();

}  // namespace varnok
