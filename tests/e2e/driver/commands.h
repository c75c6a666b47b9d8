// The driver's commands, one function each, by the file that carries them out. Each reads its
// arguments from Args and prints its lines (tests/e2e/driver/line.h); command_table.cpp names
// them and tells what each does.
#pragma once

#include <string_view>

#include "tests/e2e/driver/args.h"
#include "tests/e2e/driver/session.h"

namespace varnok::driver {

using Command = void (*)(Session&, Args&);

// The command of that name, or nullptr.
Command find_command(std::string_view name);

// window_commands.cpp
void wait_main(Session& s, Args& args);
void screen(Session& s, Args& args);
void desktop(Session& s, Args& args);
void priority(Session& s, Args& args);
void rect(Session& s, Args& args);
void style(Session& s, Args& args);
void text(Session& s, Args& args);
void enabled(Session& s, Args& args);
void unicode(Session& s, Args& args);
void move(Session& s, Args& args);

// memo_commands.cpp
void lines(Session& s, Args& args);
void memo(Session& s, Args& args);
void line_height(Session& s, Args& args);
void font_height(Session& s, Args& args);
void selection(Session& s, Args& args);

// pointer_commands.cpp
void click(Session& s, Args& args);
void double_click(Session& s, Args& args);
void drag_onto(Session& s, Args& args);
void hover(Session& s, Args& args);
void hover_client(Session& s, Args& args);

// keyboard_commands.cpp
void focus(Session& s, Args& args);
void wait_focus(Session& s, Args& args);
void tab(Session& s, Args& args);
void key(Session& s, Args& args);
void type(Session& s, Args& args);
void activate(Session& s, Args& args);
void foreground(Session& s, Args& args);

// run_commands.cpp
void press(Session& s, Args& args);
void run_test(Session& s, Args& args);
void wait_file(Session& s, Args& args);
void wait_idle(Session& s, Args& args);

// wait_commands.cpp
void wait_enabled(Session& s, Args& args);
void wait_disabled(Session& s, Args& args);
void wait_width(Session& s, Args& args);

// error_box_commands.cpp
void errorbox(Session& s, Args& args);
void errorbox_ok(Session& s, Args& args);

// close_commands.cpp
void close(Session& s, Args& args);
void system_close(Session& s, Args& args);

// taskbar_commands.cpp
void taskbar(Session& s, Args& args);
void taskbar_close(Session& s, Args& args);
void minimize(Session& s, Args& args);
void restore(Session& s, Args& args);

// results_commands.cpp
void wait_results(Session& s, Args& args);
void wait_results_gone(Session& s, Args& args);

// cursor_commands.cpp
void show_cursor(Session& s, Args& args);

// hint_commands.cpp
void hint(Session& s, Args& args);
void hint_gone(Session& s, Args& args);

// locale_commands.cpp
void locale(Session& s, Args& args);
void set_locale(Session& s, Args& args);
void announce_settings(Session& s, Args& args);

// clock_commands.cpp
void sleep(Session& s, Args& args);
void uptime(Session& s, Args& args);
void clock(Session& s, Args& args);

}  // namespace varnok::driver
