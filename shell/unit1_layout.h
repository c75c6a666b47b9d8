// The stored layout of the main window and its controls, at 96 pixels per inch.
#pragma once

#include "forms/button.h"
#include "forms/form.h"
#include "forms/label.h"
#include "forms/memo.h"

namespace varnok::unit1_layout {

forms::FormLayout form();
forms::LabelLayout label1();
forms::LabelLayout label2();
forms::ButtonLayout button6();
forms::ButtonLayout button7();
forms::MemoLayout memo1();

}  // namespace varnok::unit1_layout
