// Uniscribe (usp10.dll), which Windows has from 2000 on: looked up once, when first needed.
// Where it is missing, the edit control of those systems draws its lines its own way, and the
// memo leaves every change to the control (edit_rows_of finds no rows).
#pragma once

#include <windows.h>

#include <usp10.h>

namespace varnok::forms {

struct Uniscribe {
    decltype(&ScriptStringAnalyse) analyse = nullptr;
    decltype(&ScriptStringOut) out = nullptr;
    decltype(&ScriptStringFree) free = nullptr;

    bool available() const { return analyse && out && free; }
};

const Uniscribe& uniscribe();

}  // namespace varnok::forms
