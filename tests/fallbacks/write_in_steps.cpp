// Linked with the companion's replacing of a file built as on Windows 95, 98 and ME, which have
// no MoveFileEx: the old file is moved aside, the new one takes its name, the old one goes.
//
//   write_in_steps FILE TEXT    writes TEXT and a line end to FILE as the companion's outputs
//                               are written; exit 1 with the system's reason on a failure
#include <cstdio>
#include <optional>
#include <string>

#include "cli/export/output_file.h"

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: write_in_steps FILE TEXT\n");
        return 2;
    }
    const std::optional<std::string> failure =
        varnok::cli::write_text_file(argv[1], std::string(argv[2]) + "\n");
    if (!failure) return 0;
    std::fprintf(stderr, "%s cannot be written: %s\n", argv[1], failure->c_str());
    return 1;
}
