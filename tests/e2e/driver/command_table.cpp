// The driver's commands by name.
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
#include <utility>

#include "tests/e2e/driver/commands.h"

namespace varnok::driver {
namespace {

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

}  // namespace

Command find_command(std::string_view name) {
    Command command = nullptr;
    for (const auto& [command_name, function] : kCommands) {
        if (command_name == name) command = function;
    }
    return command;
}

}  // namespace varnok::driver
