// Process entry: the floating-point environment is already in place (set before any of the
// program's code runs); the application object is initialised and titled, the main window is
// made and the message loop runs until it is closed.
#include <windows.h>

#include "forms/application.h"
#include "shell/unit1.h"

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
    using varnok::forms::Application;
    Application.initialize();
    Application.set_title(L"Varnok");
    Application.create_form<varnok::TForm1>();
    Application.run();
    Application.destroy_forms();
    return 0;
}
