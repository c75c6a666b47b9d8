// The results window: the reference table in a read-only text area and an OK button.
#pragma once

#include "forms/bit_button.h"
#include "forms/form.h"
#include "forms/memo.h"

namespace varnok {

class TOPrgFrm : public forms::TForm {
  public:
    TOPrgFrm();

    forms::TBitBtn BitBtn1;
    forms::TMemo Memo1;
};

// The window the "Výsledky" button shows; it lives only while it is shown.
extern TOPrgFrm* OPrgFrm;

}  // namespace varnok
