// The size a hint tool's TOOLINFO is given: the one the loaded comctl32 accepts. Version 4.70
// (Internet Explorer 3) lengthened the structure by a member the program does not use (lParam);
// 4.00, which Windows 95 and NT 4.0 ship, may refuse the longer size, and every later version
// still takes the first one. The version is read through comctl32's DllGetVersion, which 4.00
// and 4.70 do not have.
#pragma once

#include <windows.h>

#include <shlwapi.h>

namespace varnok::forms {

// comctl32's DllGetVersion, or a stand-in for it.
using DllGetVersionFunction = HRESULT CALLBACK(DLLVERSIONINFO* version);

// The size for the comctl32 whose DllGetVersion this is (null: it has none).
UINT tool_info_size(DllGetVersionFunction* get_version);

// The size for the comctl32 loaded in this process, asked once.
UINT tool_info_size();

}  // namespace varnok::forms
