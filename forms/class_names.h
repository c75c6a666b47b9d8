// Window classes of the framework's own windows, as tools outside the program see them.
#pragma once

namespace varnok::forms {

inline constexpr wchar_t kApplicationClassName[] = L"TApplication";
inline constexpr wchar_t kLabelClassName[] = L"TLabel";

}  // namespace varnok::forms
