/*
 * Finds the program's windows and controls, reads their text and waits for them to change.
 * named_window turns a test's name into a handle and name_of turns a handle back into a name, both
 * from the same two tables. Waiting rests on wait_until, which polls a condition; wait_shown adds
 * a message round trip, so the window has answered once before a command goes on. Messages are
 * sent with a time limit, and a window that does not answer ends in a DriverError instead of a
 * hung driver.
 */
#include "tests/e2e/driver/windows.h"

#include <array>
#include <utility>

#include "shell/window_ids.h"

namespace varnok::driver {

namespace {

// A control missing here cannot be asked for by name, and name_of gives only its number.
constexpr std::array<std::pair<std::string_view, int>, 5> kControls = {{
    {"Memo1", ids::kMemo1},
    {"Button6", ids::kButton6},
    {"Button7", ids::kButton7},
    {"Label1", ids::kLabel1},
    {"Label2", ids::kLabel2},
}};

// Also the prefix by which named_window picks the results window, so each name in the next table
// must begin with it.
constexpr std::string_view kResultsName = "OPrgFrm";

constexpr std::array<std::pair<std::string_view, int>, 2> kResultsControls = {{
    {"OPrgFrm.Memo1", ids::kResultsMemo1},
    {"OPrgFrm.BitBtn1", ids::kBitBtn1},
}};

constexpr DWORD kPollIntervalMs = 5;

DWORD process_of(HWND window) {
    DWORD pid = 0;
    GetWindowThreadProcessId(window, &pid);
    return pid;
}

// A pid of 0 accepts a box of any process.
struct ErrorBoxSearch {
    DWORD pid;
    HWND found;
};

// FALSE ends the enumeration at the first match; TRUE passes on to the next window. #32770 is the
// system's dialog class, which message boxes use.
BOOL CALLBACK match_error_box(HWND window, LPARAM param) {
    auto* search = reinterpret_cast<ErrorBoxSearch*>(param);
    if (class_name(window) != L"#32770" || !IsWindowVisible(window)) return TRUE;
    if (search->pid != 0 && process_of(window) != search->pid) return TRUE;
    // The caption is read without a message: the box's thread may be the one that is stuck.
    std::array<wchar_t, 64> caption{};
    GetWindowTextW(window, caption.data(), static_cast<int>(caption.size()));
    if (std::wstring_view(caption.data()) != L"Varnok") return TRUE;
    search->found = window;
    return FALSE;
}

BOOL CALLBACK collect_child(HWND window, LPARAM param) {
    reinterpret_cast<std::vector<HWND>*>(param)->push_back(window);
    return TRUE;
}

}  // namespace

// The condition is tested before the clock, so it runs at least once even with a timeout of 0, and
// once more after the last sleep.
bool wait_until(DWORD timeout_ms, const std::function<bool()>& done) {
    const ULONGLONG deadline = GetTickCount64() + timeout_ms;
    for (;;) {
        if (done()) return true;
        if (GetTickCount64() >= deadline) return false;
        Sleep(kPollIntervalMs);
    }
}

// Searches by class alone, so a hidden window is found too; wait_shown checks visibility itself.
HWND find_main_window() {
    return FindWindowW(ids::kMainWindowClass, nullptr);
}

HWND find_results_window() {
    return FindWindowW(ids::kResultsWindowClass, nullptr);
}

// A control's handle is never null: an unknown name and a missing control both throw. The results
// window is looked up anew each time, since it comes and goes.
HWND named_window(HWND main, std::string_view name) {
    if (name == "main") return main;
    if (name.starts_with(kResultsName)) {
        HWND results = find_results_window();
        if (results == nullptr) throw DriverError("the results window is not there");
        if (name == kResultsName) return results;
        for (const auto& [control, id] : kResultsControls) {
            if (control == name) {
                HWND window = GetDlgItem(results, id);
                if (window == nullptr) throw DriverError("no control " + std::string(name));
                return window;
            }
        }
        throw DriverError("unknown window name " + std::string(name));
    }
    for (const auto& [control, id] : kControls) {
        if (control == name) {
            HWND window = GetDlgItem(main, id);
            if (window == nullptr) throw DriverError("no control " + std::string(name));
            return window;
        }
    }
    throw DriverError("unknown window name " + std::string(name));
}

std::string name_of(HWND main, HWND window) {
    if (window == nullptr) return "none";
    if (window == main) return "main";
    if (class_name(window) == ids::kResultsWindowClass) return std::string(kResultsName);
    // GetParent() answers the owner for a popup; only real children are controls.
    const HWND parent = GetAncestor(window, GA_PARENT);
    if (parent != nullptr && class_name(parent) == ids::kResultsWindowClass) {
        const int id = GetDlgCtrlID(window);
        for (const auto& [control, control_id] : kResultsControls) {
            if (control_id == id) return std::string(control);
        }
        // An unlisted control keeps its number, as in "OPrgFrm.id7".
        return std::string(kResultsName) + ".id" + std::to_string(id);
    }
    // Only direct children of the main window get past this point; a control nested deeper is
    // "other".
    if (parent != main) {
        return class_name(window) == L"#32770" ? "dialog" : "other";
    }
    const int id = GetDlgCtrlID(window);
    for (const auto& [control, control_id] : kControls) {
        if (control_id == id) return std::string(control);
    }
    return "id" + std::to_string(id);
}

// Without a main window the search takes a matching box of any process.
HWND find_error_box(HWND main) {
    ErrorBoxSearch search{main != nullptr ? process_of(main) : 0, nullptr};
    EnumWindows(match_error_box, reinterpret_cast<LPARAM>(&search));
    return search.found;
}

std::wstring class_name(HWND window) {
    std::array<wchar_t, 256> name{};
    const int length = GetClassNameW(window, name.data(), static_cast<int>(name.size()));
    return std::wstring(name.data(), length > 0 ? length : 0);
}

std::wstring window_text(HWND window) {
    DWORD_PTR length = 0;
    if (!SendMessageTimeoutW(window, WM_GETTEXTLENGTH, 0, 0, SMTO_NORMAL, kReplyTimeoutMs,
                             &length)) {
        throw DriverError("no answer to WM_GETTEXTLENGTH");
    }
    // One more for the terminator, which WM_GETTEXT counts in the buffer size but not in its
    // result: five characters need six and report five. The resize below drops it, along with any
    // excess in the announced length.
    std::wstring text(length + 1, L'\0');
    DWORD_PTR copied = 0;
    if (!SendMessageTimeoutW(window, WM_GETTEXT, text.size(), reinterpret_cast<LPARAM>(text.data()),
                             SMTO_NORMAL, kReplyTimeoutMs, &copied)) {
        throw DriverError("no answer to WM_GETTEXT");
    }
    text.resize(copied);
    return text;
}

// WM_NULL does nothing, but its answer comes only once the window's thread handles messages again.
void sync_with(HWND window) {
    DWORD_PTR result = 0;
    if (!SendMessageTimeoutW(window, WM_NULL, 0, 0, SMTO_NORMAL, kReplyTimeoutMs, &result)) {
        throw DriverError("the window does not answer messages");
    }
}

HWND wait_shown(DWORD timeout_ms, HWND (*find)(), const char* missing) {
    HWND window = nullptr;
    const bool found = wait_until(timeout_ms, [&] {
        window = find();
        return window != nullptr && IsWindowVisible(window);
    });
    if (!found) throw DriverError(missing);
    sync_with(window);
    return window;
}

// EnumChildWindows descends into children of children, so the list is not limited to direct ones.
std::vector<HWND> child_windows(HWND parent) {
    std::vector<HWND> children;
    EnumChildWindows(parent, collect_child, reinterpret_cast<LPARAM>(&children));
    return children;
}

std::string to_utf8(std::wstring_view text) {
    // WideCharToMultiByte treats a length of 0 as an error, so empty text is answered here.
    if (text.empty()) return {};
    // The first call only counts the bytes, the second fills them in. With the length given, no
    // terminator is counted or written.
    const int size = WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()),
                                         nullptr, 0, nullptr, nullptr);
    std::string out(size, '\0');
    WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), out.data(), size,
                        nullptr, nullptr);
    return out;
}

}  // namespace varnok::driver
