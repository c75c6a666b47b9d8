// Start-up timer: starts window programs and measures, with the performance counter, how long
// each takes from CreateProcess until its top-level window is visible and the edit child with
// id 101 holds the expected number of lines; then closes it and waits for its end.
//
//     startup_timer ROUNDS LINES EXE CLASS [EXE CLASS ...]
//
// One unmeasured round comes first (disk cache, Wine's first start of a program); then every
// round starts each target once, the order rotating from round to round, so that a drift of the
// machine's speed falls on all targets alike. Prints "tag key=value ..." lines.
#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "benchmarks/measuring.h"

using varnok::measuring::median;
using varnok::measuring::ms_now;
using varnok::measuring::seconds_now;

namespace {

constexpr int kEditId = 101;
constexpr DWORD kReplyTimeoutMs = 10000;
constexpr double kGiveUpSeconds = 300;

std::string narrow(const std::wstring& text) {
    std::string result;
    for (wchar_t c : text) result.push_back(c < 128 ? static_cast<char>(c) : '?');
    return result;
}

struct Target {
    std::wstring exe;
    std::wstring window_class;
    std::string name;
    std::vector<double> ready_ms;
};

struct Launch {
    double created = -1, window = -1, visible = -1, ready = -1, exited = -1;
    int lines = 0, edit_line_count = 0;
};

// The top-level window of the class that belongs to the process, if there is one yet.
HWND window_of(const std::wstring& window_class, DWORD process_id) {
    HWND window = nullptr;
    while ((window = FindWindowExW(nullptr, window, window_class.c_str(), nullptr)) != nullptr) {
        DWORD owner = 0;
        GetWindowThreadProcessId(window, &owner);
        if (owner == process_id) return window;
    }
    return nullptr;
}

// Lines of the edit control as its text has them (CR LF between lines), and as the control
// counts them itself (which would also count wrapped lines).
bool read_lines(HWND edit, int& lines, int& edit_line_count) {
    DWORD_PTR length = 0;
    if (!SendMessageTimeoutW(edit, WM_GETTEXTLENGTH, 0, 0, SMTO_ABORTIFHUNG, kReplyTimeoutMs,
                             &length)) {
        return false;
    }
    std::wstring text(length + 1, L'\0');
    DWORD_PTR copied = 0;
    if (!SendMessageTimeoutW(edit, WM_GETTEXT, text.size(), reinterpret_cast<LPARAM>(text.data()),
                             SMTO_ABORTIFHUNG, kReplyTimeoutMs, &copied)) {
        return false;
    }
    text.resize(copied);
    lines = 0;
    if (!text.empty()) {
        lines = 1;
        for (std::size_t at = text.find(L"\r\n"); at != std::wstring::npos;
             at = text.find(L"\r\n", at + 2)) {
            if (at + 2 < text.size()) ++lines;
        }
    }
    DWORD_PTR count = 0;
    SendMessageTimeoutW(edit, EM_GETLINECOUNT, 0, 0, SMTO_ABORTIFHUNG, kReplyTimeoutMs, &count);
    edit_line_count = static_cast<int>(count);
    return true;
}

bool launch(const Target& target, int wanted_lines, Launch& result) {
    std::wstring command_line = L"\"" + target.exe + L"\"";
    std::wstring directory = target.exe;
    const std::size_t slash = directory.find_last_of(L"\\/");
    directory = slash == std::wstring::npos ? L"." : directory.substr(0, slash);
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process{};

    const double start = seconds_now();
    if (!CreateProcessW(target.exe.c_str(), command_line.data(), nullptr, nullptr, FALSE, 0,
                        nullptr, directory.c_str(), &startup, &process)) {
        std::printf("error target=%s text=CreateProcess failed (%lu)\n", target.name.c_str(),
                    GetLastError());
        return false;
    }
    auto since_start = [start] { return (seconds_now() - start) * 1e3; };
    result.created = since_start();

    HWND window = nullptr;
    while (result.ready < 0) {
        if (seconds_now() - start > kGiveUpSeconds ||
            WaitForSingleObject(process.hProcess, 0) == WAIT_OBJECT_0) {
            break;
        }
        if (window == nullptr) {
            window = window_of(target.window_class, process.dwProcessId);
            if (window != nullptr) result.window = since_start();
        }
        if (window != nullptr && IsWindowVisible(window)) {
            if (result.visible < 0) result.visible = since_start();
            HWND edit = GetDlgItem(window, kEditId);
            if (edit != nullptr && read_lines(edit, result.lines, result.edit_line_count) &&
                result.lines >= wanted_lines) {
                result.ready = since_start();
                break;
            }
        }
        Sleep(1);
    }

    if (window != nullptr) PostMessageW(window, WM_CLOSE, 0, 0);
    if (WaitForSingleObject(process.hProcess, 30000) == WAIT_OBJECT_0) {
        result.exited = since_start();
    } else {
        TerminateProcess(process.hProcess, 1);
        WaitForSingleObject(process.hProcess, 10000);
    }
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    return result.ready >= 0;
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
    if (argc < 5 || (argc - 3) % 2 != 0) {
        std::fprintf(stderr, "usage: startup_timer ROUNDS LINES EXE CLASS [EXE CLASS ...]\n");
        return 64;
    }
    const int rounds = _wtoi(argv[1]);
    const int wanted_lines = _wtoi(argv[2]);
    std::vector<Target> targets;
    for (int i = 3; i + 1 < argc; i += 2) {
        std::wstring exe = argv[i];
        const std::size_t slash = exe.find_last_of(L"\\/");
        std::wstring base = slash == std::wstring::npos ? exe : exe.substr(slash + 1);
        targets.push_back({exe, argv[i + 1], narrow(base), {}});
    }

    LARGE_INTEGER frequency;
    QueryPerformanceFrequency(&frequency);
    std::printf("timer counter_hz=%lld rounds=%d lines=%d\n",
                static_cast<long long>(frequency.QuadPart), rounds, wanted_lines);

    bool all_ready = true;
    for (int round = -1; round < rounds; ++round) {
        std::vector<std::size_t> order;
        for (std::size_t i = 0; i < targets.size(); ++i) order.push_back(i);
        const std::size_t shift = static_cast<std::size_t>(round + 1) % order.size();
        std::rotate(order.begin(), order.begin() + static_cast<std::ptrdiff_t>(shift), order.end());
        for (std::size_t index : order) {
            Target& target = targets[index];
            Launch launch_times;
            const bool ready = launch(target, wanted_lines, launch_times);
            std::printf(
                "launch target=%s round=%d warmup=%d ready=%d created_ms=%.1f window_ms=%.1f "
                "visible_ms=%.1f ready_ms=%.1f exited_ms=%.1f lines=%d edit_line_count=%d\n",
                target.name.c_str(), round, round < 0 ? 1 : 0, ready ? 1 : 0, launch_times.created,
                launch_times.window, launch_times.visible, launch_times.ready, launch_times.exited,
                launch_times.lines, launch_times.edit_line_count);
            std::fflush(stdout);
            if (!ready) all_ready = false;
            if (ready && round >= 0) target.ready_ms.push_back(launch_times.ready);
        }
    }

    for (const Target& target : targets) {
        if (target.ready_ms.empty()) continue;
        std::printf(
            "startup target=%s runs=%zu ready_median_ms=%.1f ready_min_ms=%.1f "
            "ready_max_ms=%.1f\n",
            target.name.c_str(), target.ready_ms.size(), median(target.ready_ms),
            *std::min_element(target.ready_ms.begin(), target.ready_ms.end()),
            *std::max_element(target.ready_ms.begin(), target.ready_ms.end()));
    }
    return all_ready ? 0 : 1;
}
