/*
 * Turns clicks, drags, key presses and typed text into INPUT records and hands them to the system,
 * which delivers them as it does a user's. The button records carry no position, so the pointer
 * has to be in place before they are sent. SendInput returns before the program has handled
 * anything, so callers that need the effect must wait for it, for example by polling
 * focused_window.
 */
#include "tests/e2e/driver/input.h"

#include <array>
#include <string>
#include <utility>
#include <vector>

#include "tests/e2e/driver/windows.h"

namespace varnok::driver {

namespace {

// SendInput tells how many records it took; fewer than given is an error, since half a click or
// key press would leave a button or key down.
void send(std::vector<INPUT>& inputs) {
    const UINT sent = SendInput(static_cast<UINT>(inputs.size()), inputs.data(), sizeof(INPUT));
    if (sent != inputs.size()) throw DriverError("SendInput refused the input");
}

INPUT key_input(WORD virtual_key, WORD scan, DWORD flags) {
    INPUT input{};
    input.type = INPUT_KEYBOARD;
    input.ki.wVk = virtual_key;
    input.ki.wScan = scan;
    input.ki.dwFlags = flags;
    return input;
}

INPUT mouse_input(DWORD flags) {
    INPUT input{};
    input.type = INPUT_MOUSE;
    input.mi.dwFlags = flags;
    return input;
}

// cbSize must be filled in before the call, or it fails. The window must still exist: a dead
// handle gives thread 0, which GetGUIThreadInfo takes to mean the foreground thread.
GUITHREADINFO gui_info(HWND window) {
    GUITHREADINFO info{};
    info.cbSize = sizeof(info);
    if (!GetGUIThreadInfo(GetWindowThreadProcessId(window, nullptr), &info)) {
        throw DriverError("GetGUIThreadInfo failed");
    }
    return info;
}

}  // namespace

// Press and release go in one batch, so no other input can come between them.
void click_at(POINT screen_point) {
    if (!SetCursorPos(screen_point.x, screen_point.y)) throw DriverError("SetCursorPos failed");
    std::vector<INPUT> inputs = {mouse_input(MOUSEEVENTF_LEFTDOWN),
                                 mouse_input(MOUSEEVENTF_LEFTUP)};
    send(inputs);
}

void double_click_at(POINT screen_point) {
    if (!SetCursorPos(screen_point.x, screen_point.y)) throw DriverError("SetCursorPos failed");
    // All four records go in one call, which keeps the second press well within the system's
    // double-click time.
    std::vector<INPUT> inputs = {mouse_input(MOUSEEVENTF_LEFTDOWN), mouse_input(MOUSEEVENTF_LEFTUP),
                                 mouse_input(MOUSEEVENTF_LEFTDOWN),
                                 mouse_input(MOUSEEVENTF_LEFTUP)};
    send(inputs);
}

// Sent in three steps, because move_pointer_to returns only once the pointer has arrived; the
// release then falls on the target and not on the way there.
void drag(POINT from, POINT to) {
    move_pointer_to(from);
    std::vector<INPUT> press = {mouse_input(MOUSEEVENTF_LEFTDOWN)};
    send(press);
    move_pointer_to(to);
    std::vector<INPUT> release = {mouse_input(MOUSEEVENTF_LEFTUP)};
    send(release);
}

void move_pointer_to(POINT screen_point) {
    // An absolute move as a tablet gives it, in 1/65536 of the primary screen; rounded up, so
    // that the system's rounding down lands on the very pixel.
    const LONG width = GetSystemMetrics(SM_CXSCREEN);
    const LONG height = GetSystemMetrics(SM_CYSCREEN);
    INPUT move = mouse_input(MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE);
    // On a screen 800 wide, x 12 is 983.04 and becomes 984, which the system turns back into 12;
    // 983 would give 11. The LL keeps the product from overflowing a 32-bit LONG, which it would
    // from x 32768 on.
    move.mi.dx = static_cast<LONG>((screen_point.x * 65536LL + width - 1) / width);
    move.mi.dy = static_cast<LONG>((screen_point.y * 65536LL + height - 1) / height);
    std::vector<INPUT> inputs = {move};
    send(inputs);
    // The system may take a moment to place the pointer when it is busy.
    POINT now{};
    const bool arrived = wait_until(5000, [&] {
        GetCursorPos(&now);
        return now.x == screen_point.x && now.y == screen_point.y;
    });
    if (!arrived) {
        throw DriverError("the pointer went to " + std::to_string(now.x) + "," +
                          std::to_string(now.y));
    }
}

// The scan code goes along because programs can read it from the key message.
void press_key(WORD virtual_key) {
    const auto scan = static_cast<WORD>(MapVirtualKeyW(virtual_key, MAPVK_VK_TO_VSC));
    std::vector<INPUT> inputs = {key_input(virtual_key, scan, 0),
                                 key_input(virtual_key, scan, KEYEVENTF_KEYUP)};
    send(inputs);
}

WORD virtual_key_by_name(std::string_view name) {
    constexpr std::array<std::pair<std::string_view, WORD>, 14> kKeys = {{
        {"tab", VK_TAB},
        {"return", VK_RETURN},
        {"escape", VK_ESCAPE},
        {"space", VK_SPACE},
        {"back", VK_BACK},
        {"delete", VK_DELETE},
        {"home", VK_HOME},
        {"end", VK_END},
        {"left", VK_LEFT},
        {"right", VK_RIGHT},
        {"up", VK_UP},
        {"down", VK_DOWN},
        {"prior", VK_PRIOR},
        {"next", VK_NEXT},
    }};
    for (const auto& [key_name, key] : kKeys) {
        if (key_name == name) return key;
    }
    // No key has the code 0, so callers can test for it.
    return 0;
}

void type_text(std::wstring_view text) {
    std::vector<INPUT> inputs;
    for (wchar_t unit : text) {
        // With KEYEVENTF_UNICODE the virtual key must be 0 and the scan field holds the UTF-16
        // unit. A character outside the basic plane goes as two presses, one for each surrogate.
        inputs.push_back(key_input(0, unit, KEYEVENTF_UNICODE));
        inputs.push_back(key_input(0, unit, KEYEVENTF_UNICODE | KEYEVENTF_KEYUP));
    }
    if (!inputs.empty()) send(inputs);
}

// GetFocus would see only the driver's own thread, so the owning thread is asked. The result is
// nullptr when no window there has the focus.
HWND focused_window(HWND any_window_of_thread) {
    return gui_info(any_window_of_thread).hwndFocus;
}

HWND active_window(HWND any_window_of_thread) {
    return gui_info(any_window_of_thread).hwndActive;
}

}  // namespace varnok::driver
