#include "shell/oprg.h"

#include "compare/reference_table.h"
#include "forms/wide_text.h"
#include "shell/window_ids.h"
#include "text/cp1250.h"

namespace varnok {

TOPrgFrm* OPrgFrm = nullptr;

namespace {

forms::FormLayout layout() {
    forms::FormLayout form;
    form.window_class = ids::kResultsWindowClass;
    form.caption = forms::cp1250_to_wide("Výsledky"_cp1250);
    form.client_width = 200;
    form.client_height = 258;
    form.position = forms::Position::kDesktopCenter;
    form.system_menu = false;  // no system menu, no close box: the OK button closes it
    form.minimize_box = false;
    form.font = {L"MS Sans Serif", 11, RGB(0, 0, 255), DEFAULT_CHARSET, forms::FontStyle::kRegular};
    return form;
}

forms::MemoLayout table() {
    forms::MemoLayout memo;
    memo.bounds = {8, 8, 185, 201};
    memo.font = forms::FontSpec{L"Times New Roman", 13, CLR_INVALID, EASTEUROPE_CHARSET,
                                forms::FontStyle::kRegular};
    memo.vertical_scroll_bar = true;
    memo.word_wrap = true;
    memo.lines = reference_table_lines();
    return memo;
}

}  // namespace

TOPrgFrm::TOPrgFrm()
    : forms::TForm(layout()),
      BitBtn1(*this, ids::kBitBtn1, {62, 224, 80, 25}, forms::BitBtnKind::kOK),
      Memo1(*this, ids::kResultsMemo1, table()) {}

}  // namespace varnok
