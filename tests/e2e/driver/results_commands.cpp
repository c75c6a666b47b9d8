// The results window: shown, and gone again.
#include "tests/e2e/driver/commands.h"

#include <windows.h>

#include "tests/e2e/driver/args.h"
#include "tests/e2e/driver/line.h"
#include "tests/e2e/driver/session.h"
#include "tests/e2e/driver/windows.h"

namespace varnok::driver {

void wait_results(Session& s, Args& args) {
    HWND main = s.require_main();
    HWND results =
        wait_shown(args.optional_ms(30000), find_results_window, "no visible results window");
    s.results = results;
    Line("results")
        .handle("hwnd", results)
        .field("owner", name_of(main, GetWindow(results, GW_OWNER)));
}

void wait_results_gone(Session& s, Args& args) {
    const DWORD timeout = args.optional_ms(30000);
    const HWND seen = s.results;
    if (seen == nullptr) {
        // No window was seen before: it may have come and gone already, so only the end counts.
        wait_until(timeout, [&] { return find_results_window() == nullptr; });
        Line("results-gone").field("gone", find_results_window() == nullptr ? 1 : 0);
        return;
    }
    // Wine unlinks a window from the desktop before it frees its handle: both ends are waited
    // for, and told apart.
    wait_until(timeout, [&] { return find_results_window() == nullptr && !IsWindow(seen); });
    Line("results-gone")
        .field("gone", find_results_window() == nullptr ? 1 : 0)
        .field("destroyed", IsWindow(seen) ? 0 : 1);
}

}  // namespace varnok::driver
