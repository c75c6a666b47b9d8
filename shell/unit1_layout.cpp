#include "shell/unit1_layout.h"

#include "compare/link_settings.h"
#include "forms/wide_text.h"
#include "shell/window_ids.h"
#include "text/cp1250.h"

namespace varnok::unit1_layout {

namespace {

forms::FontSpec link_font() {
    return {L"MS Sans Serif", 13, RGB(255, 0, 0), DEFAULT_CHARSET, forms::FontStyle::kRegular};
}

}  // namespace

forms::FormLayout form() {
    forms::FormLayout layout;
    layout.window_class = ids::kMainWindowClass;
    // "Varnok 1.2": the project's version by its first two numbers (shell/CMakeLists.txt).
    layout.caption = L"Varnok " VARNOK_CAPTION_VERSION;
    layout.client_width = 260;
    layout.client_height = 268;
    layout.position = forms::Position::kScreenCenter;
    layout.system_menu = true;
    layout.minimize_box = true;
    layout.font = {L"MS Sans Serif", 11, CLR_INVALID, DEFAULT_CHARSET, forms::FontStyle::kRegular};
    layout.icon = L"MAINICON";
    return layout;
}

forms::LabelLayout label1() {
    return {{24, 240, 98, 16},
            forms::cp1250_to_wide(links::kContactAddress),
            link_font(),
            forms::cp1250_to_wide("Odešli svůj výsledek"_cp1250)};
}

forms::LabelLayout label2() {
    return {{144, 240, 88, 16},
            L"www programu",
            link_font(),
            forms::cp1250_to_wide("Stáhni si novější verzi"_cp1250)};
}

forms::ButtonLayout button6() {
    return {{32, 200, 89, 33}, L"Test"};
}

forms::ButtonLayout button7() {
    return {{144, 200, 89, 33}, forms::cp1250_to_wide("Výsledky"_cp1250)};
}

forms::MemoLayout memo1() {
    forms::MemoLayout layout;
    layout.bounds = {8, 8, 241, 177};
    layout.hide_selection = false;  // the selection stays shown when the pane loses the focus
    layout.font = forms::FontSpec{L"Times New Roman", 13, CLR_INVALID, EASTEUROPE_CHARSET,
                                  forms::FontStyle::kRegular};
    return layout;
}

}  // namespace varnok::unit1_layout
