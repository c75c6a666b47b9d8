// varnok_driver drives the running program from outside for the end-to-end tests. Its
// arguments are a list of commands, carried out in order in one process, since every Wine
// process start is expensive. Each command prints lines of the form
//     tag key=value key=value ... text=free text up to the end of the line
// where the free text, when there is one, always comes last, with backslash, CR and LF written
// as \\, \r and \n so that it stays on its line. The first command that cannot be
// carried out prints "error command=NAME text=why" and ends the driver with exit code 1.
//
// The commands and what each does: command_table.cpp.
#include <fcntl.h>
#include <io.h>
#include <windows.h>

#include <cstdio>
#include <exception>
#include <string>

#include "tests/e2e/driver/args.h"
#include "tests/e2e/driver/commands.h"
#include "tests/e2e/driver/line.h"
#include "tests/e2e/driver/session.h"
#include "tests/e2e/driver/windows.h"

namespace varnok::driver {
namespace {

int run(int argc, wchar_t** argv) {
    Session session;
    Args args(argc, argv);
    while (!args.done()) {
        std::string name = args.word("command");
        try {
            const Command command = find_command(name);
            if (command == nullptr) throw DriverError("unknown command");
            command(session, args);
        } catch (const std::exception& e) {
            Line("error").field("command", name).text(e.what());
            return 1;
        }
    }
    return 0;
}

}  // namespace
}  // namespace varnok::driver

int wmain(int argc, wchar_t** argv) {
    // Bytes as they are: the lines carry UTF-8 and must not gain carriage returns.
    _setmode(_fileno(stdout), _O_BINARY);
    return varnok::driver::run(argc, argv);
}
