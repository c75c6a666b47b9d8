// The name Windows gives itself in the registry ("Microsoft Windows 98", "Windows 10 Pro").
#pragma once

#include <optional>
#include <string>

namespace varnok::cli {

// A text value of a key under HKEY_LOCAL_MACHINE, in UTF-8, through the wide registry calls or
// through the ANSI ones (the system's code page); none where the key or the text is missing.
std::optional<std::string> machine_registry_text_wide(const char* key, const char* value);
std::optional<std::string> machine_registry_text_ansi(const char* key, const char* value);

// ProductName of the system's own key, read the way the system answers: the NT family's key
// through the wide calls, the 95/98/ME family's through the ANSI ones. Empty where there is none.
std::string windows_product_name();

}  // namespace varnok::cli
