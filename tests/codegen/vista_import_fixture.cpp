// Built by the tests: a small program that calls functions later than the oldest systems the
// program runs on directly, which the imports check must name: GetTickCount64 (Vista) and
// InitCommonControlsEx (comctl32 4.70, on NT only from 2000 on) imported, and Uniscribe's
// ScriptStringFree (2000) delay-loaded.
#undef WINVER
#undef _WIN32_WINNT
#define WINVER 0x0600
#define _WIN32_WINNT 0x0600
#include <windows.h>

#include <commctrl.h>
#include <usp10.h>

int main() {
    INITCOMMONCONTROLSEX controls{sizeof(controls), ICC_WIN95_CLASSES};
    const bool initialised = InitCommonControlsEx(&controls) != FALSE;
    SCRIPT_STRING_ANALYSIS analysis = nullptr;
    // Never called: the fixture is only read, never run.
    if (GetTickCount64() == 0) ScriptStringFree(&analysis);
    return initialised ? 0 : 1;
}
