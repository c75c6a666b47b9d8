// Built by the tests: a small program that calls two functions later than the oldest systems
// the program runs on, GetTickCount64 (Vista) and InitCommonControlsEx (comctl32 4.70, on NT
// only from 2000 on), directly, which the imports check must name.
#undef WINVER
#undef _WIN32_WINNT
#define WINVER 0x0600
#define _WIN32_WINNT 0x0600
#include <windows.h>

#include <commctrl.h>

int main() {
    INITCOMMONCONTROLSEX controls{sizeof(controls), ICC_WIN95_CLASSES};
    const bool initialised = InitCommonControlsEx(&controls) != FALSE;
    return initialised && GetTickCount64() > 0 ? 0 : 1;
}
