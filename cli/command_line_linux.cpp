/*
 * Copies argv without the program's name; argc 0 gives an empty list.
 */
#include "cli/command_line.h"

namespace varnok::cli {

std::vector<std::string> utf8_arguments(int argc, char** argv) {
    return std::vector<std::string>(argv + (argc > 0 ? 1 : 0), argv + argc);
}

}  // namespace varnok::cli
