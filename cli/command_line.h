// The program's arguments as UTF-8 text, its own name not included.
#pragma once

#include <string>
#include <vector>

namespace varnok::cli {

// Linux: the bytes as given. Windows NT and later: the UTF-16 command line, so that any name
// comes through; 95, 98 and ME: the arguments in the system's code page.
std::vector<std::string> utf8_arguments(int argc, char** argv);

}  // namespace varnok::cli
