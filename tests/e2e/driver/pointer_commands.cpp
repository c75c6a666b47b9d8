// The mouse: clicks, a double-click, a drag and the pointer moved onto a control, all through
// the input queue.
#include "tests/e2e/driver/commands.h"

#include <windows.h>

#include <string>
#include <string_view>

#include "tests/e2e/driver/args.h"
#include "tests/e2e/driver/input.h"
#include "tests/e2e/driver/line.h"
#include "tests/e2e/driver/session.h"
#include "tests/e2e/driver/windows.h"

namespace varnok::driver {
namespace {

POINT centre_of(HWND window) {
    RECT r{};
    GetWindowRect(window, &r);
    return {(r.left + r.right) / 2, (r.top + r.bottom) / 2};
}

void hover_at(Session& s, std::string_view tag, const std::string& name, POINT point) {
    HWND main = s.require_main();
    move_pointer_to(point);
    Line(tag)
        .field("name", name)
        .pair("at", point.x, point.y)
        .field("hit", name_of(main, WindowFromPoint(point)));
}

}  // namespace

void click(Session& s, Args& args) {
    const std::string name = args.word("window name");
    HWND main = s.require_main();
    HWND window = named_window(main, name);
    const POINT centre = centre_of(window);
    // What is under the pointer tells a covered or misplaced control apart from a dead one. It
    // is named before the click: the click may close its window (OK in the results window) and
    // destroy the control before the driver gets to name it.
    const HWND hit = WindowFromPoint(centre);
    const std::string hit_name = name_of(main, hit);
    click_at(centre);
    Line("click").field("name", name).pair("at", centre.x, centre.y).field("hit", hit_name);
}

void double_click(Session& s, Args& args) {
    const std::string name = args.word("window name");
    HWND main = s.require_main();
    const POINT centre = centre_of(named_window(main, name));
    double_click_at(centre);
    Line("double-click").field("name", name).field("hit", name_of(main, WindowFromPoint(centre)));
}

void drag_onto(Session& s, Args& args) {
    HWND main = s.require_main();
    const std::string from_name = args.word("window name");
    POINT from{args.number("x"), args.number("y")};
    ClientToScreen(named_window(main, from_name), &from);
    const std::string onto_name = args.word("window name");
    const POINT onto = centre_of(named_window(main, onto_name));
    const std::string pressed = name_of(main, WindowFromPoint(from));
    drag(from, onto);
    Line("drag").field("pressed", pressed).field("released", name_of(main, WindowFromPoint(onto)));
}

void hover(Session& s, Args& args) {
    const std::string name = args.word("window name");
    hover_at(s, "hover", name, centre_of(named_window(s.require_main(), name)));
}

void hover_client(Session& s, Args& args) {
    const std::string name = args.word("window name");
    POINT point{args.number("x"), args.number("y")};
    ClientToScreen(named_window(s.require_main(), name), &point);
    hover_at(s, "hover-client", name, point);
}

}  // namespace varnok::driver
