#include "shell/unit1.h"

#include <windows.h>

#include <shellapi.h>

#include "bench/benchmark_run.h"
#include "compare/link_settings.h"
#include "compare/mail_link.h"
#include "report/startup_report.h"
#include "shell/benchmark_host_win.h"
#include "shell/linked_parts.h"
#include "shell/oprg.h"
#include "shell/unit1_layout.h"
#include "shell/window_ids.h"
#include "text/format_settings.h"

namespace varnok {

TForm1* Form1 = nullptr;

TForm1::TForm1()
    : forms::TForm(unit1_layout::form()),
      Label1(*this, ids::kLabel1, unit1_layout::label1()),
      Label2(*this, ids::kLabel2, unit1_layout::label2()),
      Button6(*this, ids::kButton6, unit1_layout::button6()),
      Button7(*this, ids::kButton7, unit1_layout::button7()),
      Memo1(*this, ids::kMemo1, unit1_layout::memo1()) {
    Form1 = this;
    Button6.on_click = [this] { Button6Click(); };
    Button7.on_click = [this] { Button7Click(); };
    Label1.on_click = [this] { Label1Click(); };
    Label1.on_mouse_enter = [this] { Label1MouseEnter(); };
    Label1.on_mouse_leave = [this] { Label1MouseLeave(); };
    Label2.on_click = [this] { Label2Click(); };
    Label2.on_mouse_enter = [this] { Label2MouseEnter(); };
    Label2.on_mouse_leave = [this] { Label2MouseLeave(); };
}

void TForm1::FormCreate() {
    // The whole process runs at the highest class from here on, the benchmark runs included.
    SetPriorityClass(GetCurrentProcess(), REALTIME_PRIORITY_CLASS);
    // The window is not on the screen yet: the report's lines go into the pane as one text.
    forms::TMemo::UpdateScope one_text(Memo1);
    write_startup_report(pane_, *startup_probe(), current_format_settings());
}

void TForm1::Button6Click() {
    MainWindowBenchmarkHost host(Button6, Button7, *this);
    run_benchmark(pane_, host, current_format_settings(), benchmark_workload());
}

void TForm1::Button7Click() {
    // The window goes however the modal display ends (an error then travels on to the error
    // box); the global names it only while it exists.
    const std::unique_ptr<TOPrgFrm> results = create_results_window();
    OPrgFrm = results.get();
    struct ForgetResultsWindow {
        ~ForgetResultsWindow() { OPrgFrm = nullptr; }
    } forget_results_window;
    results->set_visible(false);
    results->show_modal();
}

void TForm1::Label1Click() {
    const std::string link = mail_link(links::kMailRecipient);
    ShellExecuteA(nullptr, "open", link.c_str(), nullptr, nullptr, SW_SHOWNORMAL);
}

void TForm1::Label2Click() {
    const std::string address(links::kWebAddress);
    ShellExecuteA(nullptr, "open", address.c_str(), nullptr, nullptr, SW_SHOWNORMAL);
}

void TForm1::show_link_hover(forms::TLabel& label, bool over) {
    // The window's cursor, not the label's: the label keeps the default and shows the window's.
    set_cursor(over ? forms::Cursor::kHandPoint : forms::Cursor::kDefault);
    label.set_font_style(over ? forms::FontStyle::kBold : forms::FontStyle::kRegular);
}

void TForm1::Label1MouseEnter() {
    show_link_hover(Label1, true);
}

void TForm1::Label1MouseLeave() {
    show_link_hover(Label1, false);
}

void TForm1::Label2MouseEnter() {
    show_link_hover(Label2, true);
}

void TForm1::Label2MouseLeave() {
    show_link_hover(Label2, false);
}

}  // namespace varnok
