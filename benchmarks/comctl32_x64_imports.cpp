// The 64-bit measuring build only: mingw-w64's x86_64 import library of comctl32 lacks
// GetWindowSubclass, which the DLL exports. The import's pointer is filled here with a function
// that looks it up once and calls it.
#include <windows.h>

#include <commctrl.h>

namespace {

BOOL WINAPI get_window_subclass(HWND window, SUBCLASSPROC procedure, UINT_PTR id, DWORD_PTR* data) {
    using Function = BOOL(WINAPI*)(HWND, SUBCLASSPROC, UINT_PTR, DWORD_PTR*);
    static const auto function = reinterpret_cast<Function>(reinterpret_cast<void*>(
        GetProcAddress(LoadLibraryW(L"comctl32.dll"), "GetWindowSubclass")));
    return function != nullptr && function(window, procedure, id, data);
}

}  // namespace

extern "C" {
BOOL(WINAPI* __imp_GetWindowSubclass)
(HWND, SUBCLASSPROC, UINT_PTR, DWORD_PTR*) = get_window_subclass;
}
