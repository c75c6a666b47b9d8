// Window classes and control identifiers of the program's windows, shared with the end-to-end
// test driver that finds them from outside.
#pragma once

namespace varnok::ids {

inline constexpr wchar_t kMainWindowClass[] = L"TForm1";
inline constexpr wchar_t kResultsWindowClass[] = L"TOPrgFrm";

inline constexpr int kMemo1 = 101;
inline constexpr int kButton6 = 106;
inline constexpr int kButton7 = 107;
inline constexpr int kLabel1 = 111;
inline constexpr int kLabel2 = 112;

// The results window's controls.
inline constexpr int kResultsMemo1 = 201;
inline constexpr int kBitBtn1 = 202;

}  // namespace varnok::ids
