// varnok_driver drives the running program from outside for the end-to-end tests. Its
// arguments are a list of commands, carried out in order in one process, since every Wine
// process start is expensive. Each command prints lines of the form
//     tag key=value key=value ... text=free text up to the end of the line
// where the free text, when there is one, always comes last, with backslash, CR and LF written
// as \\, \r and \n so that it stays on its line. The first command that cannot be
// carried out prints "error command=NAME text=why" and ends the driver with exit code 1.
//
// NAME is "main" or a control of the main window: Memo1, Button6, Button7, Label1, Label2.
// MS is an optional time limit in milliseconds. The commands:
//   wait-main [MS]             the main window visible and answering messages
//   screen                     primary screen size
//   priority                   the program's process's priority class, read from outside
//   rect NAME                  window rect, outer size, position in the parent, client size
//   style NAME                 class, id, GWL_STYLE and GWL_EXSTYLE, visible, enabled
//   text NAME                  window text, CP1250 hex and UTF-8
//   enabled NAME               IsWindowEnabled
//   unicode NAME               IsWindowUnicode: 1 for a window whose procedure takes the wide
//                              messages, 0 for an ANSI window
//   lines                      the memo line by line, CP1250 hex and UTF-8
//   click NAME                 a real left click at the centre, through SendInput
//   double-click NAME          a real double-click at the centre, through SendInput
//   drag NAME X Y ONTO         the left button pressed at client point X,Y of NAME, released
//                              at the centre of ONTO
//   press NAME                 a posted BM_CLICK
//   run [MS]                   a sent BM_CLICK to Test: returns once the run's handler has
//                              returned, however fast or slow the run ("run done=0" on time-out)
//   wait-file PATH [MS]        until the file PATH exists (the test-only build's held run and
//                              the test's word that it has looked make files)
//   wait-enabled NAME [MS]     until the control is enabled (reached=0 when it is not)
//   wait-disabled NAME [MS]    until the control is disabled
//   wait-idle [MS]             until Test is enabled and the program answers again
//   focus                      the control with the keyboard focus
//   wait-focus NAME [MS]       until NAME has the focus
//   tab [MS]                   a Tab key press, then the focus once it has moved
//   key KEY                    one key press: tab return escape space back delete home end
//                              left right up down
//   type TEXT                  TEXT as Unicode key presses
//   activate [MS], foreground  make / report the foreground window
//   errorbox [MS]              the "Varnok" message box: caption, text, icon, buttons
//   errorbox-ok [MS]           press its OK and wait until it is gone
//   close [MS], system-close [MS]   WM_CLOSE / SC_CLOSE, then wait until the window is gone
//   move X Y                   move the main window
//   sleep MS, uptime, clock    pause; GetTickCount64; local time
//   locale                     the user locale's separators, month and day names
//   set-locale ITEM VALUE      the program's regional setting ITEM (sDecimal, sThousand, sTime)
//                              set to VALUE, as the Control Panel sets it; ok=1 if taken
//   announce-settings          the settings-change message to every top-level window
//   selection NAME             an edit control's selection: start and end character
//   taskbar                    the program's windows that get a task-bar button (visible,
//                              unowned, not tool windows): class, minimized, caption; and the class
//                              of the main window's owner
//   taskbar-close [MS]         "Close window" on the task-bar button (SC_CLOSE to its window),
//                              then wait until the main window is gone
//   minimize, restore [MS]     the main window's minimize box / a click on the task-bar button
//                              (SC_MINIMIZE to the main window / SC_RESTORE to the window with
//                              the task-bar button), then the main window hidden / shown (and
//                              the activation passed on from the window with the button)
//   desktop                    the virtual screen: origin and size
//   wait-results [MS]          the results window (OPrgFrm) visible: its handle and owner
//   wait-results-gone [MS]     until no results window is left, shown or hidden; destroyed=1
//                              when the one that wait-results found earlier in the same run
//                              no longer exists
//   memo NAME                  any memo line by line, as "lines" does, and its first
//                              visible line
//   line-height NAME           a memo's line pitch in pixels, from where its first two lines
//                              start (EM_POSFROMCHAR): the height of the font it shows
//   font-height FACE PX CHARSET   the cell height (tmHeight) of the font FACE at a character
//                              height of PX pixels, made by the driver: what to compare with
//   hover NAME                 the pointer onto the centre of NAME, through the input queue
//   hover-client NAME X Y      the same onto a point of NAME's client area
//   wait-width NAME is|not W [MS]   until the outer width of NAME is / is no longer W
//   show-cursor SHAPE MS       a window of the driver's own in the screen's top left corner
//                              that shows the system cursor SHAPE (arrow, hand, ibeam, wait) under
//                              the pointer for MS milliseconds; "ready=1" once it does
//   hint [MS]                  the program's hint pop-up once it shows: its text
//   hint-gone [MS]             until no hint pop-up of the program shows
//
// OPrgFrm names the results window, OPrgFrm.Memo1 and OPrgFrm.BitBtn1 its controls.
#include <fcntl.h>
#include <io.h>
#include <windows.h>

#include <commctrl.h>

#include <array>
#include <cstdio>
#include <cwctype>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "tests/e2e/driver/input.h"
#include "tests/e2e/driver/memo.h"
#include "tests/e2e/driver/remote_locale.h"
#include "tests/e2e/driver/windows.h"
#include "text/cp1250.h"

namespace varnok::driver {
namespace {

class Args {
  public:
    Args(int argc, wchar_t** argv) : argc_(argc), argv_(argv) {}

    bool done() const { return next_ >= argc_; }

    std::wstring wide(std::string_view what) {
        if (done()) throw DriverError("missing " + std::string(what));
        return argv_[next_++];
    }

    std::string word(std::string_view what) { return to_utf8(wide(what)); }

    int number(std::string_view what) {
        const std::wstring text = wide(what);
        try {
            return std::stoi(text);
        } catch (const std::exception&) {
            throw DriverError("not a number: " + to_utf8(text));
        }
    }

    // A trailing time limit may be left out; a following command name is never all digits.
    DWORD optional_ms(DWORD fallback) {
        if (done()) return fallback;
        const std::wstring_view text = argv_[next_];
        if (text.empty()) return fallback;
        for (wchar_t c : text) {
            if (!std::iswdigit(c)) return fallback;
        }
        ++next_;
        return static_cast<DWORD>(std::stoul(std::wstring(text)));
    }

  private:
    int argc_;
    wchar_t** argv_;
    int next_ = 1;
};

class Line {
  public:
    explicit Line(std::string_view tag) : line_(tag) {}

    Line& field(std::string_view key, std::string_view value) {
        line_.append(" ").append(key).append("=").append(value);
        return *this;
    }
    Line& field(std::string_view key, long long value) { return field(key, std::to_string(value)); }
    Line& field(std::string_view key, const RECT& r) {
        return field(key, std::to_string(r.left) + "," + std::to_string(r.top) + "," +
                              std::to_string(r.right) + "," + std::to_string(r.bottom));
    }
    Line& pair(std::string_view key, long x, long y) {
        return field(key, std::to_string(x) + "," + std::to_string(y));
    }
    Line& hex_field(std::string_view key, unsigned long value) {
        std::array<char, 16> text{};
        std::snprintf(text.data(), text.size(), "0x%08lx", value);
        return field(key, text.data());
    }
    Line& handle(std::string_view key, HWND window) {
        return hex_field(key, static_cast<unsigned long>(reinterpret_cast<UINT_PTR>(window)));
    }
    // The text as the program's code page has it: hex of the bytes and the same as UTF-8.
    Line& cp1250_text(std::string_view bytes) {
        field("hex", hex(bytes));
        return text(cp1250_to_utf8(bytes));
    }
    Line& text(std::string_view free_text) {
        for (char c : free_text) {
            if (c == '\\') {
                free_text_ += "\\\\";
            } else if (c == '\r') {
                free_text_ += "\\r";
            } else if (c == '\n') {
                free_text_ += "\\n";
            } else {
                free_text_ += c;
            }
        }
        has_text_ = true;
        return *this;
    }

    ~Line() {
        if (has_text_) line_.append(" text=").append(free_text_);
        line_.push_back('\n');
        std::fwrite(line_.data(), 1, line_.size(), stdout);
        // Line by line, so that a test that gives up still sees how far the driver came.
        std::fflush(stdout);
    }

  private:
    std::string line_;
    std::string free_text_;
    bool has_text_ = false;
};

struct Session {
    HWND main = nullptr;
    HWND results = nullptr;  // the results window last seen by wait-results

    HWND require_main() {
        if (main == nullptr || !IsWindow(main)) main = find_main_window();
        if (main == nullptr) throw DriverError("the main window is not there");
        return main;
    }
    HWND window(Args& args) { return named_window(require_main(), args.word("window name")); }
};

POINT centre_of(HWND window) {
    RECT r{};
    GetWindowRect(window, &r);
    return {(r.left + r.right) / 2, (r.top + r.bottom) / 2};
}

void wait_main(Session& s, Args& args) {
    const DWORD timeout = args.optional_ms(30000);
    HWND main = nullptr;
    const bool found = wait_until(timeout, [&] {
        main = find_main_window();
        return main != nullptr && IsWindowVisible(main);
    });
    if (!found) throw DriverError("no visible main window");
    // Visible is not yet ready: the window answers once its message loop runs.
    sync_with(main);
    s.main = main;
    DWORD pid = 0;
    const DWORD tid = GetWindowThreadProcessId(main, &pid);
    Line("main").handle("hwnd", main).field("pid", pid).field("tid", tid);
}

void priority(Session& s, Args&) {
    DWORD pid = 0;
    GetWindowThreadProcessId(s.require_main(), &pid);
    const HANDLE process = OpenProcess(PROCESS_QUERY_INFORMATION, FALSE, pid);
    if (process == nullptr) throw DriverError("cannot open the program's process");
    const DWORD priority_class = GetPriorityClass(process);
    CloseHandle(process);
    Line("priority").field("class", static_cast<long long>(priority_class));
}

void screen(Session&, Args&) {
    Line("screen")
        .field("w", GetSystemMetrics(SM_CXSCREEN))
        .field("h", GetSystemMetrics(SM_CYSCREEN));
}

void rect(Session& s, Args& args) {
    const std::string name = args.word("window name");
    HWND window = named_window(s.require_main(), name);
    RECT outer{};
    RECT client{};
    GetWindowRect(window, &outer);
    GetClientRect(window, &client);
    POINT origin{0, 0};
    ClientToScreen(window, &origin);
    // Where the window sits in its parent's client area, as the form designer places it.
    POINT position{outer.left, outer.top};
    if (GetWindowLongW(window, GWL_STYLE) & WS_CHILD) ScreenToClient(GetParent(window), &position);
    Line("rect")
        .field("name", name)
        .field("window", outer)
        .pair("size", outer.right - outer.left, outer.bottom - outer.top)
        .pair("pos", position.x, position.y)
        .pair("client", client.right - client.left, client.bottom - client.top)
        .pair("client_origin", origin.x, origin.y);
}

void style(Session& s, Args& args) {
    const std::string name = args.word("window name");
    HWND window = named_window(s.require_main(), name);
    Line("style")
        .field("name", name)
        .field("class", to_utf8(class_name(window)))
        .field("id", GetDlgCtrlID(window))
        .hex_field("style", static_cast<unsigned long>(GetWindowLongW(window, GWL_STYLE)))
        .hex_field("exstyle", static_cast<unsigned long>(GetWindowLongW(window, GWL_EXSTYLE)))
        .field("visible", IsWindowVisible(window) ? 1 : 0)
        .field("enabled", IsWindowEnabled(window) ? 1 : 0);
}

void text(Session& s, Args& args) {
    const std::string name = args.word("window name");
    HWND window = named_window(s.require_main(), name);
    Line("text").field("name", name).cp1250_text(to_cp1250(window_text(window)));
}

void enabled(Session& s, Args& args) {
    const std::string name = args.word("window name");
    HWND window = named_window(s.require_main(), name);
    Line("enabled").field("name", name).field("value", IsWindowEnabled(window) ? 1 : 0);
}

void unicode(Session& s, Args& args) {
    const std::string name = args.word("window name");
    HWND window = named_window(s.require_main(), name);
    Line("unicode").field("name", name).field("value", IsWindowUnicode(window) ? 1 : 0);
}

// The memo's lines; a name, when given, goes on every record.
void print_lines(HWND memo, std::string_view name, const std::function<void(Line&)>& more) {
    const MemoLines memo_lines = split_lines(to_cp1250(window_text(memo)));
    {
        Line head("lines");
        if (!name.empty()) head.field("name", name);
        head.field("count", static_cast<long long>(memo_lines.lines.size()))
            .field("trailing_break", memo_lines.trailing_break ? 1 : 0);
        more(head);
    }
    for (std::size_t i = 0; i < memo_lines.lines.size(); ++i) {
        Line line("line");
        if (!name.empty()) line.field("name", name);
        line.field("index", static_cast<long long>(i)).cp1250_text(memo_lines.lines[i]);
    }
}

void lines(Session& s, Args&) {
    print_lines(named_window(s.require_main(), "Memo1"), {}, [](Line&) {});
}

void memo(Session& s, Args& args) {
    const std::string name = args.word("window name");
    HWND window = named_window(s.require_main(), name);
    DWORD_PTR first_visible = 0;
    if (!SendMessageTimeoutW(window, EM_GETFIRSTVISIBLELINE, 0, 0, SMTO_NORMAL, kReplyTimeoutMs,
                             &first_visible)) {
        throw DriverError("no answer to EM_GETFIRSTVISIBLELINE");
    }
    print_lines(window, name, [&](Line& head) {
        head.field("first_visible", static_cast<long long>(first_visible));
    });
}

// Where a character starts in the memo's client area; only y is used.
int line_top(HWND memo, int line) {
    DWORD_PTR first_char = 0;
    DWORD_PTR position = 0;
    if (!SendMessageTimeoutW(memo, EM_LINEINDEX, static_cast<WPARAM>(line), 0, SMTO_NORMAL,
                             kReplyTimeoutMs, &first_char) ||
        !SendMessageTimeoutW(memo, EM_POSFROMCHAR, first_char, 0, SMTO_NORMAL, kReplyTimeoutMs,
                             &position)) {
        throw DriverError("no answer to EM_LINEINDEX or EM_POSFROMCHAR");
    }
    if (static_cast<LONG_PTR>(first_char) < 0 || static_cast<LONG_PTR>(position) == -1) {
        throw DriverError("the memo has no line " + std::to_string(line));
    }
    return static_cast<short>(HIWORD(position));
}

void line_height(Session& s, Args& args) {
    const std::string name = args.word("window name");
    HWND window = named_window(s.require_main(), name);
    Line("line-height").field("name", name).field("px", line_top(window, 1) - line_top(window, 0));
}

void font_height(Session&, Args& args) {
    const std::wstring face = args.wide("face");
    const int height = args.number("character height");
    const int charset = args.number("charset");
    LOGFONTW wanted{};
    wanted.lfHeight = -height;
    wanted.lfWeight = FW_NORMAL;
    wanted.lfCharSet = static_cast<BYTE>(charset);
    lstrcpynW(wanted.lfFaceName, face.c_str(), LF_FACESIZE);
    HFONT font = CreateFontIndirectW(&wanted);
    if (font == nullptr) throw DriverError("cannot make the font");
    HDC dc = GetDC(nullptr);
    const HGDIOBJ old = SelectObject(dc, font);
    TEXTMETRICW metrics{};
    const bool measured = GetTextMetricsW(dc, &metrics) != FALSE;
    SelectObject(dc, old);
    ReleaseDC(nullptr, dc);
    DeleteObject(font);
    if (!measured) throw DriverError("GetTextMetricsW failed");
    Line("font-height").field("px", height).field("cell", metrics.tmHeight);
}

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

void press(Session& s, Args& args) {
    const std::string name = args.word("window name");
    // Posted, not sent: the button's handler may keep the program's thread busy for long.
    if (!PostMessageW(named_window(s.require_main(), name), BM_CLICK, 0, 0)) {
        throw DriverError("cannot post BM_CLICK");
    }
    Line("press").field("name", name);
}

void run_test(Session& s, Args& args) {
    HWND button = named_window(s.require_main(), "Button6");
    const DWORD timeout = args.optional_ms(600000);
    // BM_CLICK is handled by the button itself, which tells its parent inside the same message;
    // the run computes in that handler, so the send returns with the run's end.
    DWORD_PTR result = 0;
    const bool done =
        SendMessageTimeoutW(button, BM_CLICK, 0, 0, SMTO_NORMAL, timeout, &result) != 0;
    Line("run").field("done", done ? 1 : 0);
}

void wait_file(Session&, Args& args) {
    const std::wstring path = args.wide("path");
    const DWORD timeout = args.optional_ms(600000);
    const bool reached = wait_until(
        timeout, [&] { return GetFileAttributesW(path.c_str()) != INVALID_FILE_ATTRIBUTES; });
    Line("file").field("reached", reached ? 1 : 0).text(to_utf8(path));
}

void wait_state(Session& s, Args& args, bool want_enabled) {
    const std::string name = args.word("window name");
    HWND window = named_window(s.require_main(), name);
    const DWORD timeout = args.optional_ms(30000);
    const bool reached =
        wait_until(timeout, [&] { return (IsWindowEnabled(window) != FALSE) == want_enabled; });
    Line(want_enabled ? "wait-enabled" : "wait-disabled")
        .field("name", name)
        .field("reached", reached ? 1 : 0);
}

void wait_enabled(Session& s, Args& args) {
    wait_state(s, args, true);
}
void wait_disabled(Session& s, Args& args) {
    wait_state(s, args, false);
}

void wait_idle(Session& s, Args& args) {
    HWND main = s.require_main();
    HWND button = named_window(main, "Button6");
    const DWORD timeout = args.optional_ms(120000);
    const bool reached = wait_until(timeout, [&] { return IsWindowEnabled(button) != FALSE; });
    if (reached) sync_with(main);
    Line("idle").field("reached", reached ? 1 : 0);
}

void focus(Session& s, Args&) {
    HWND main = s.require_main();
    HWND focused = focused_window(main);
    Line("focus").field("name", name_of(main, focused)).handle("hwnd", focused);
}

// A click or key sets the focus when the program gets to it, not when the driver sends it.
void wait_focus(Session& s, Args& args) {
    HWND main = s.require_main();
    const std::string name = args.word("window name");
    HWND window = named_window(main, name);
    const DWORD timeout = args.optional_ms(5000);
    HWND focused = nullptr;
    const bool reached =
        wait_until(timeout, [&] { return (focused = focused_window(main)) == window; });
    Line("wait-focus")
        .field("name", name)
        .field("reached", reached ? 1 : 0)
        .field("focus", name_of(main, focused));
}

void tab(Session& s, Args& args) {
    HWND main = s.require_main();
    const DWORD timeout = args.optional_ms(5000);
    const HWND before = focused_window(main);
    press_key(VK_TAB);
    // The program handles the key in its own time; the focus moving is the sign it has.
    HWND after = before;
    const bool changed = wait_until(timeout, [&] {
        after = focused_window(main);
        return after != before;
    });
    Line("tab").field("name", name_of(main, after)).field("changed", changed ? 1 : 0);
}

void key(Session&, Args& args) {
    const std::string name = args.word("key name");
    const WORD virtual_key = virtual_key_by_name(name);
    if (virtual_key == 0) throw DriverError("unknown key " + name);
    press_key(virtual_key);
    Line("key").field("name", name);
}

void type(Session&, Args& args) {
    const std::wstring text = args.wide("text");
    type_text(text);
    Line("type").field("count", static_cast<long long>(text.size()));
}

void activate(Session& s, Args& args) {
    HWND main = s.require_main();
    const DWORD timeout = args.optional_ms(5000);
    SetForegroundWindow(main);
    const bool reached = wait_until(timeout, [&] { return GetForegroundWindow() == main; });
    Line("activate").field("reached", reached ? 1 : 0);
}

void foreground(Session& s, Args&) {
    HWND main = s.require_main();
    Line("foreground").field("name", name_of(main, GetForegroundWindow()));
}

void errorbox(Session& s, Args& args) {
    const DWORD timeout = args.optional_ms(0);
    // The box may outlive a main window that is already gone; then any such box will do.
    HWND main = find_main_window();
    if (main == nullptr) main = s.main != nullptr && IsWindow(s.main) ? s.main : nullptr;
    HWND box = nullptr;
    wait_until(timeout, [&] { return (box = find_error_box(main)) != nullptr; });
    if (box == nullptr) {
        Line("errorbox").field("found", 0);
        return;
    }
    bool icon = false;
    for (HWND child : child_windows(box)) {
        if (class_name(child) != L"Static" || !IsWindowVisible(child)) continue;
        if ((GetWindowLongW(child, GWL_STYLE) & SS_TYPEMASK) == SS_ICON) {
            DWORD_PTR handle = 0;
            SendMessageTimeoutW(child, STM_GETICON, 0, 0, SMTO_NORMAL, kReplyTimeoutMs, &handle);
            icon = icon || handle != 0;
        }
    }
    RECT box_rect{};
    GetWindowRect(box, &box_rect);
    POINT client_origin{0, 0};
    ClientToScreen(box, &client_origin);
    Line("errorbox")
        .field("found", 1)
        .handle("hwnd", box)
        .field("icon", icon ? 1 : 0)
        .field("window", box_rect)
        .field("client_top", client_origin.y);
    Line("errorbox-caption").text(to_utf8(window_text(box)));
    for (HWND child : child_windows(box)) {
        if (!IsWindowVisible(child)) continue;
        const std::wstring kind = class_name(child);
        const bool is_icon = (GetWindowLongW(child, GWL_STYLE) & SS_TYPEMASK) == SS_ICON;
        if (kind == L"Static" && !is_icon) {
            const std::wstring message = window_text(child);
            RECT text_rect{};
            GetWindowRect(child, &text_rect);
            if (!message.empty())
                Line("errorbox-text").field("window", text_rect).text(to_utf8(message));
        } else if (kind == L"Button") {
            Line("errorbox-button")
                .field("id", GetDlgCtrlID(child))
                .text(to_utf8(window_text(child)));
        }
    }
}

void errorbox_ok(Session& s, Args& args) {
    const DWORD timeout = args.optional_ms(10000);
    HWND box = find_error_box(s.main != nullptr && IsWindow(s.main) ? s.main : find_main_window());
    if (box == nullptr) throw DriverError("no error box");
    HWND ok = GetDlgItem(box, IDOK);
    const bool posted =
        ok != nullptr ? PostMessageW(ok, BM_CLICK, 0, 0) : PostMessageW(box, WM_COMMAND, IDOK, 0);
    if (!posted) throw DriverError("cannot press OK");
    const bool closed = wait_until(timeout, [&] { return !IsWindow(box); });
    Line("errorbox-ok").field("closed", closed ? 1 : 0);
}

void close_with(Session& s, Args& args, std::string_view tag, UINT message, WPARAM wparam,
                HWND target = nullptr) {
    HWND main = s.require_main();
    const DWORD timeout = args.optional_ms(30000);
    if (target == nullptr) target = main;
    if (!PostMessageW(target, message, wparam, 0)) throw DriverError("cannot post the message");
    const bool gone = wait_until(timeout, [&] { return !IsWindow(main); });
    Line(tag).field("gone", gone ? 1 : 0);
}

void close(Session& s, Args& args) {
    close_with(s, args, "close", WM_CLOSE, 0);
}

// What the system menu, the caption's close box and Alt+F4 send.
void system_close(Session& s, Args& args) {
    close_with(s, args, "system-close", WM_SYSCOMMAND, SC_CLOSE);
}

void move(Session& s, Args& args) {
    HWND main = s.require_main();
    const int x = args.number("x");
    const int y = args.number("y");
    // Asynchronous: a busy program must not hold the driver.
    SetWindowPos(main, nullptr, x, y, 0, 0,
                 SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_ASYNCWINDOWPOS);
    RECT r{};
    const bool reached = wait_until(10000, [&] {
        GetWindowRect(main, &r);
        return r.left == x && r.top == y;
    });
    Line("move").field("reached", reached ? 1 : 0).field("window", r);
}

void sleep(Session&, Args& args) {
    Sleep(static_cast<DWORD>(args.number("milliseconds")));
}

void uptime(Session&, Args&) {
    Line("uptime").field("ms", static_cast<long long>(GetTickCount64()));
}

void clock(Session&, Args&) {
    SYSTEMTIME t{};
    GetLocalTime(&t);
    Line("clock")
        .field("year", t.wYear)
        .field("month", t.wMonth)
        .field("day", t.wDay)
        .field("weekday", t.wDayOfWeek)
        .field("hour", t.wHour)
        .field("minute", t.wMinute)
        .field("second", t.wSecond);
}

std::string locale_text(LCTYPE type) {
    std::array<wchar_t, 128> value{};
    if (GetLocaleInfoW(LOCALE_USER_DEFAULT, type, value.data(), static_cast<int>(value.size())) ==
        0) {
        throw DriverError("GetLocaleInfoW failed");
    }
    return to_cp1250(value.data());
}

void locale(Session&, Args&) {
    Line("decimal-separator").cp1250_text(locale_text(LOCALE_SDECIMAL));
    Line("time-separator").cp1250_text(locale_text(LOCALE_STIME));
    Line("thousands-separator").cp1250_text(locale_text(LOCALE_STHOUSAND));
    for (int month = 1; month <= 12; ++month) {
        Line("month")
            .field("number", month)
            .cp1250_text(locale_text(LOCALE_SMONTHNAME1 + month - 1));
    }
    // Numbered as SYSTEMTIME numbers them, Sunday 0; the locale's list starts on Monday.
    for (int day = 0; day < 7; ++day) {
        Line("day")
            .field("weekday", day)
            .cp1250_text(locale_text(day == 0 ? LOCALE_SDAYNAME7 : LOCALE_SDAYNAME1 + day - 1));
    }
}

void desktop(Session&, Args&) {
    Line("desktop")
        .field("x", GetSystemMetrics(SM_XVIRTUALSCREEN))
        .field("y", GetSystemMetrics(SM_YVIRTUALSCREEN))
        .field("w", GetSystemMetrics(SM_CXVIRTUALSCREEN))
        .field("h", GetSystemMetrics(SM_CYVIRTUALSCREEN));
}

void wait_results(Session& s, Args& args) {
    HWND main = s.require_main();
    const DWORD timeout = args.optional_ms(30000);
    HWND results = nullptr;
    const bool found = wait_until(timeout, [&] {
        results = find_results_window();
        return results != nullptr && IsWindowVisible(results);
    });
    if (!found) throw DriverError("no visible results window");
    // Shown is not yet settled: the window's thread first finishes what showing it started.
    sync_with(results);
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

void hover_at(Session& s, std::string_view tag, const std::string& name, POINT point) {
    HWND main = s.require_main();
    move_pointer_to(point);
    Line(tag)
        .field("name", name)
        .pair("at", point.x, point.y)
        .field("hit", name_of(main, WindowFromPoint(point)));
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

// A label sizes itself to its caption, so its width tells the font style it is drawn in.
void wait_width(Session& s, Args& args) {
    const std::string name = args.word("window name");
    const std::string relation = args.word("is or not");
    if (relation != "is" && relation != "not") throw DriverError("neither is nor not");
    const int width = args.number("width");
    const DWORD timeout = args.optional_ms(10000);
    HWND window = named_window(s.require_main(), name);
    RECT r{};
    const bool reached = wait_until(timeout, [&] {
        GetWindowRect(window, &r);
        return ((r.right - r.left) == width) == (relation == "is");
    });
    Line("wait-width")
        .field("name", name)
        .field("reached", reached ? 1 : 0)
        .field("width", r.right - r.left)
        .field("window", r);
}

// The system's cursors as a program loads them. Wine gives each process its own cursor
// handles, so the program's cursor cannot be told from here by its handle; what the X server
// shows can, against what it shows for the driver's own window (show-cursor).
LPCWSTR cursor_by_name(std::string_view name) {
    const std::pair<std::string_view, LPCWSTR> shapes[] = {
        {"arrow", IDC_ARROW}, {"hand", IDC_HAND}, {"ibeam", IDC_IBEAM}, {"wait", IDC_WAIT}};
    for (const auto& [shape, id] : shapes) {
        if (shape == name) return id;
    }
    throw DriverError("unknown cursor " + std::string(name));
}

constexpr wchar_t kCursorWindowClass[] = L"VarnokDriverCursor";
int cursor_window_moves = 0;

LRESULT CALLBACK cursor_window_proc(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
    if (message == WM_MOUSEMOVE) ++cursor_window_moves;
    return DefWindowProcW(window, message, wparam, lparam);
}

void pump_messages(DWORD ms) {
    const ULONGLONG deadline = GetTickCount64() + ms;
    for (ULONGLONG now = GetTickCount64(); now < deadline; now = GetTickCount64()) {
        MsgWaitForMultipleObjects(0, nullptr, FALSE, static_cast<DWORD>(deadline - now),
                                  QS_ALLINPUT);
        MSG msg;
        while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&msg);
    }
}

void show_cursor(Session&, Args& args) {
    const std::string shape = args.word("cursor shape");
    const HCURSOR cursor = LoadCursorW(nullptr, cursor_by_name(shape));
    const DWORD ms = static_cast<DWORD>(args.number("milliseconds"));
    WNDCLASSW window_class{};
    window_class.lpfnWndProc = cursor_window_proc;
    window_class.hInstance = GetModuleHandleW(nullptr);
    window_class.lpszClassName = kCursorWindowClass;
    RegisterClassW(&window_class);  // fails harmlessly when an earlier command registered it
    // Not activated: the program keeps the foreground and its keyboard focus.
    HWND window = CreateWindowExW(WS_EX_TOPMOST | WS_EX_TOOLWINDOW | WS_EX_NOACTIVATE,
                                  kCursorWindowClass, L"", WS_POPUP, 0, 0, 48, 48, nullptr, nullptr,
                                  GetModuleHandleW(nullptr), nullptr);
    if (window == nullptr) throw DriverError("cannot make the cursor window");
    SetClassLongPtrW(window, GCLP_HCURSOR, reinterpret_cast<LONG_PTR>(cursor));
    ShowWindow(window, SW_SHOWNA);
    pump_messages(200);
    cursor_window_moves = 0;
    // Two points: a move to where the pointer already is (left there by an earlier
    // show-cursor) is no move at all.
    move_pointer_to({12, 12});
    move_pointer_to({24, 24});
    // The window's class cursor is set as the move is handled, before WM_MOUSEMOVE.
    const ULONGLONG deadline = GetTickCount64() + 10000;
    while (cursor_window_moves == 0 && GetTickCount64() < deadline) pump_messages(20);
    pump_messages(100);
    Line("show-cursor").field("shape", shape).field("ready", cursor_window_moves > 0 ? 1 : 0);
    pump_messages(ms);
    DestroyWindow(window);
}

struct HintSearch {
    DWORD pid;
    HWND found;
};

BOOL CALLBACK match_hint(HWND window, LPARAM param) {
    auto* search = reinterpret_cast<HintSearch*>(param);
    if (class_name(window) != TOOLTIPS_CLASSW || !IsWindowVisible(window)) return TRUE;
    DWORD pid = 0;
    GetWindowThreadProcessId(window, &pid);
    if (pid != search->pid) return TRUE;
    search->found = window;
    return FALSE;
}

// The program's hint pop-up that shows now, or nullptr.
HWND shown_hint(Session& s) {
    HintSearch search{0, nullptr};
    GetWindowThreadProcessId(s.require_main(), &search.pid);
    EnumWindows(match_hint, reinterpret_cast<LPARAM>(&search));
    return search.found;
}

void hint(Session& s, Args& args) {
    const DWORD timeout = args.optional_ms(10000);
    HWND found = nullptr;
    wait_until(timeout, [&] { return (found = shown_hint(s)) != nullptr; });
    if (found == nullptr) {
        Line("hint").field("found", 0);
        return;
    }
    RECT r{};
    GetWindowRect(found, &r);
    Line("hint").field("found", 1).field("window", r).cp1250_text(to_cp1250(window_text(found)));
}

void hint_gone(Session& s, Args& args) {
    const DWORD timeout = args.optional_ms(10000);
    const bool gone = wait_until(timeout, [&] { return shown_hint(s) == nullptr; });
    Line("hint-gone").field("gone", gone ? 1 : 0);
}

void set_locale(Session& s, Args& args) {
    constexpr std::pair<std::string_view, LCTYPE> kItems[] = {
        {"sDecimal", LOCALE_SDECIMAL}, {"sThousand", LOCALE_STHOUSAND}, {"sTime", LOCALE_STIME}};
    const std::string item = args.word("setting");
    const std::wstring value = args.wide("value");
    for (const auto& [name, type] : kItems) {
        if (name != item) continue;
        DWORD pid = 0;
        GetWindowThreadProcessId(s.require_main(), &pid);
        Line("set-locale").field("item", item).field("ok", set_locale_info_in(pid, type, value));
        return;
    }
    throw DriverError("unknown setting " + item);
}

void announce_settings(Session&, Args&) {
    DWORD_PTR answer = 0;
    SendMessageTimeoutW(HWND_BROADCAST, WM_SETTINGCHANGE, 0, reinterpret_cast<LPARAM>(L"intl"),
                        SMTO_ABORTIFHUNG, kReplyTimeoutMs, &answer);
    Line("announce-settings");
}

void selection(Session& s, Args& args) {
    const std::string name = args.word("window name");
    HWND window = named_window(s.require_main(), name);
    DWORD_PTR range = 0;
    if (!SendMessageTimeoutW(window, EM_GETSEL, 0, 0, SMTO_NORMAL, kReplyTimeoutMs, &range)) {
        throw DriverError("no answer to EM_GETSEL");
    }
    Line("selection").field("name", name).field("start", LOWORD(range)).field("end", HIWORD(range));
}

struct TaskbarSearch {
    DWORD pid;
    std::vector<HWND> found;
};

BOOL CALLBACK collect_taskbar_window(HWND window, LPARAM lparam) {
    auto* search = reinterpret_cast<TaskbarSearch*>(lparam);
    DWORD pid = 0;
    GetWindowThreadProcessId(window, &pid);
    const bool tool = GetWindowLongW(window, GWL_EXSTYLE) & WS_EX_TOOLWINDOW;
    if (pid == search->pid && IsWindowVisible(window) && !tool &&
        GetWindow(window, GW_OWNER) == nullptr) {
        search->found.push_back(window);
    }
    return TRUE;
}

std::vector<HWND> taskbar_windows(HWND main) {
    TaskbarSearch search{0, {}};
    GetWindowThreadProcessId(main, &search.pid);
    EnumWindows(collect_taskbar_window, reinterpret_cast<LPARAM>(&search));
    return search.found;
}

void taskbar(Session& s, Args&) {
    HWND main = s.require_main();
    for (HWND window : taskbar_windows(main)) {
        Line("taskbar-window")
            .field("class", to_utf8(class_name(window)))
            .field("iconic", IsIconic(window) ? 1 : 0)
            .text(to_utf8(window_text(window)));
    }
    HWND owner = GetWindow(main, GW_OWNER);
    Line("main-owner").field("class", owner ? to_utf8(class_name(owner)) : "none");
}

void system_command(Session& s, Args& args, std::string_view tag, bool minimize) {
    HWND main = s.require_main();
    const DWORD timeout = args.optional_ms(10000);
    // The window with the task-bar button, where a program has one besides the main window.
    const std::vector<HWND> buttons = taskbar_windows(main);
    HWND button = buttons.size() == 1 ? buttons.front() : main;
    PostMessageW(minimize ? main : button, WM_SYSCOMMAND, minimize ? SC_MINIMIZE : SC_RESTORE, 0);
    const bool reached = wait_until(timeout, [&] {
        const bool shown = IsWindowVisible(main) && !IsIconic(main);
        // Restored means also that the window with the button has passed the activation on.
        return minimize ? !shown && IsIconic(button)
                        : shown && !IsIconic(button) && GetForegroundWindow() != button;
    });
    Line(tag)
        .field("reached", reached ? 1 : 0)
        .field("main_visible", IsWindowVisible(main) ? 1 : 0)
        .field("button_iconic", IsIconic(button) ? 1 : 0);
}

// "Close window" on the task-bar button.
void taskbar_close(Session& s, Args& args) {
    const std::vector<HWND> buttons = taskbar_windows(s.require_main());
    if (buttons.size() != 1) throw DriverError("not one task-bar button");
    close_with(s, args, "taskbar-close", WM_SYSCOMMAND, SC_CLOSE, buttons.front());
}

void minimize(Session& s, Args& args) {
    system_command(s, args, "minimize", true);
}

void restore(Session& s, Args& args) {
    system_command(s, args, "restore", false);
}

using Command = void (*)(Session&, Args&);

constexpr std::pair<std::string_view, Command> kCommands[] = {
    {"wait-main", wait_main},
    {"screen", screen},
    {"priority", priority},
    {"rect", rect},
    {"style", style},
    {"text", text},
    {"enabled", enabled},
    {"unicode", unicode},
    {"lines", lines},
    {"click", click},
    {"press", press},
    {"run", run_test},
    {"wait-file", wait_file},
    {"double-click", double_click},
    {"drag", drag_onto},
    {"wait-enabled", wait_enabled},
    {"wait-disabled", wait_disabled},
    {"wait-idle", wait_idle},
    {"focus", focus},
    {"wait-focus", wait_focus},
    {"tab", tab},
    {"key", key},
    {"type", type},
    {"activate", activate},
    {"foreground", foreground},
    {"errorbox", errorbox},
    {"errorbox-ok", errorbox_ok},
    {"close", close},
    {"system-close", system_close},
    {"move", move},
    {"sleep", sleep},
    {"uptime", uptime},
    {"clock", clock},
    {"locale", locale},
    {"set-locale", set_locale},
    {"announce-settings", announce_settings},
    {"selection", selection},
    {"taskbar", taskbar},
    {"minimize", minimize},
    {"taskbar-close", taskbar_close},
    {"restore", restore},
    {"desktop", desktop},
    {"wait-results", wait_results},
    {"wait-results-gone", wait_results_gone},
    {"memo", memo},
    {"line-height", line_height},
    {"font-height", font_height},
    {"hover", hover},
    {"hover-client", hover_client},
    {"wait-width", wait_width},
    {"show-cursor", show_cursor},
    {"hint", hint},
    {"hint-gone", hint_gone},
};

int run(int argc, wchar_t** argv) {
    Session session;
    Args args(argc, argv);
    while (!args.done()) {
        std::string name = args.word("command");
        try {
            Command command = nullptr;
            for (const auto& [command_name, function] : kCommands) {
                if (command_name == name) command = function;
            }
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
