// The smallest window program of this toolchain that ends where the start-up timer waits for
// the real one: a visible top-level window of its own class whose edit child (id 101) holds
// eleven lines. Its start-up time is what Wine and the process itself cost before any of the
// program's own work, so the timer subtracts it.
//
// Built a second time as bare_window_dlls (VARNOK_BARE_WITH_PROGRAM_DLLS): then it also imports
// the DLLs the program imports beyond these (common controls, shell), carries the program's
// manifest (common controls 6) and initialises the common controls as the program does. The
// difference between the two is what the program's choice of DLLs costs at start.
#include <windows.h>

#ifdef VARNOK_BARE_WITH_PROGRAM_DLLS
#include <commctrl.h>
#include <shellapi.h>
#endif

namespace {

#ifdef VARNOK_BARE_WITH_PROGRAM_DLLS
constexpr wchar_t kClassName[] = L"VarnokBareWindowDlls";
#else
constexpr wchar_t kClassName[] = L"VarnokBareWindow";
#endif
constexpr int kEditId = 101;
constexpr wchar_t kElevenLines[] = L"1\r\n2\r\n3\r\n4\r\n5\r\n6\r\n7\r\n8\r\n9\r\n10\r\n11";

LRESULT CALLBACK window_procedure(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
    if (message == WM_DESTROY) {
        PostQuitMessage(0);
        return 0;
    }
    return DefWindowProcW(window, message, wparam, lparam);
}

}  // namespace

#ifdef VARNOK_BARE_WITH_PROGRAM_DLLS
// Keeps the import of the shell, which the program needs only for its two links.
auto* volatile shell_execute = &ShellExecuteA;
#endif

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int) {
#ifdef VARNOK_BARE_WITH_PROGRAM_DLLS
    INITCOMMONCONTROLSEX controls{};
    controls.dwSize = sizeof controls;
    controls.dwICC = ICC_STANDARD_CLASSES | ICC_BAR_CLASSES;
    InitCommonControlsEx(&controls);
#endif
    WNDCLASSW window_class{};
    window_class.lpfnWndProc = window_procedure;
    window_class.hInstance = instance;
    window_class.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    window_class.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
    window_class.lpszClassName = kClassName;
    if (!RegisterClassW(&window_class)) return 1;

    // About the size of the program's main window, so that both paint alike.
    HWND main = CreateWindowExW(0, kClassName, kClassName, WS_OVERLAPPEDWINDOW, CW_USEDEFAULT,
                                CW_USEDEFAULT, 600, 480, nullptr, nullptr, instance, nullptr);
    if (main == nullptr) return 1;
    CreateWindowExW(WS_EX_CLIENTEDGE, L"EDIT", kElevenLines,
                    WS_CHILD | WS_VISIBLE | ES_MULTILINE | ES_READONLY | WS_VSCROLL, 8, 8, 570, 380,
                    main, reinterpret_cast<HMENU>(static_cast<INT_PTR>(kEditId)), instance,
                    nullptr);
    ShowWindow(main, SW_SHOW);
    UpdateWindow(main);

    MSG message;
    while (GetMessageW(&message, nullptr, 0, 0) > 0) {
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
    return 0;
}
