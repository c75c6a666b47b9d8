// The main window: the report pane, the "Test" and "Výsledky" buttons and the two links.
//
// The two windows keep the names they were designed with, which the end-to-end tests and other
// tools find them by: the modules Unit1 (this one, its layout in unit1_layout) and OPrg (oprg.h),
// the classes TForm1 and TOPrgFrm with their instances Form1 and OPrgFrm, the controls by kind
// and number (Button6, Memo1, Label1, BitBtn1), the handlers by control and event
// (Button6Click, FormCreate), and the window class strings "TForm1" and "TOPrgFrm"
// (window_ids.h).
#pragma once

#include "forms/button.h"
#include "forms/form.h"
#include "forms/label.h"
#include "forms/memo.h"
#include "text/report_pane.h"

namespace varnok {

class TForm1 : public forms::TForm {
  public:
    TForm1();

    void FormCreate();
    void Button6Click();
    void Button7Click();
    void Label1Click();
    void Label1MouseEnter();
    void Label1MouseLeave();
    void Label2Click();
    void Label2MouseEnter();
    void Label2MouseLeave();

    // The controls, by the names they were designed with ("Test" is Button6, "Výsledky"
    // Button7, the report pane Memo1, the mail and web links Label1 and Label2). Their windows
    // are made in this order, which is also the tab order.
    forms::TLabel Label1;
    forms::TLabel Label2;
    forms::TButton Button6;
    forms::TButton Button7;
    forms::TMemo Memo1;

    // Memo1 as the run and the start-up report write to it.
    ReportPane& report_pane() { return pane_; }

  private:
    void on_create() override { FormCreate(); }
    // The cursor first, then the font.
    void show_link_hover(forms::TLabel& label, bool over);

    class MemoPane : public ReportPane {
      public:
        explicit MemoPane(forms::TMemo& memo) : memo_(memo) {}
        void append(std::string_view line) override { memo_.append(line); }
        void remove_first() override { memo_.remove_first(); }
        void clear() override { memo_.clear(); }

      private:
        forms::TMemo& memo_;
    };

    MemoPane pane_{Memo1};
};

extern TForm1* Form1;

}  // namespace varnok
