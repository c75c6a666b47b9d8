/*
 * Reads text values from the machine's part of the registry and returns them as UTF-8. The wide
 * and ANSI readers share a signature, so windows_product_name can pair one of them with the key
 * that suits the Windows family. Both close the key before they look at the query's result, so no
 * path leaves it open.
 */
#include "cli/machine/product_name_win.h"

#include <windows.h>

#include <string_view>

#include "system/windows_family.h"
#include "text/utf16_text.h"

namespace varnok::cli {

namespace {

constexpr DWORD kLongestText = 256;  // characters, its end included

// Unit by unit copying is enough, as wchar_t on Windows is a 16-bit UTF-16 unit.
std::wstring wide_from(const char* ascii) {
    const std::u16string utf16 = utf8_to_utf16(ascii);
    return {utf16.begin(), utf16.end()};
}

std::string utf8_from_wide(std::wstring_view wide) {
    return utf16_to_utf8(
        std::u16string_view(reinterpret_cast<const char16_t*>(wide.data()), wide.size()));
}

// A stored text up to its end, which the registry may or may not have stored with it.
template <class Char>
std::basic_string_view<Char> stored_text(const Char* text, DWORD bytes) {
    // The registry counts bytes, the view characters: 10 wide bytes holding "Abcd" and its end
    // make 5 characters, cut to 4. Without a stored end, find gives npos and substr keeps the
    // whole text.
    const std::basic_string_view<Char> all(text, bytes / sizeof(Char));
    return all.substr(0, all.find(Char{}));
}

}  // namespace

std::optional<std::string> machine_registry_text_wide(const char* key, const char* value) {
    HKEY handle;
    if (RegOpenKeyExW(HKEY_LOCAL_MACHINE, wide_from(key).c_str(), 0, KEY_QUERY_VALUE, &handle) !=
        ERROR_SUCCESS)
        return std::nullopt;
    wchar_t text[kLongestText] = {};
    // One character less than the array is offered, so its last one stays zero. A longer text
    // makes the query fail, and the result is none, not a cut name.
    DWORD type = 0, size = sizeof text - sizeof(wchar_t);
    const LONG result = RegQueryValueExW(handle, wide_from(value).c_str(), nullptr, &type,
                                         reinterpret_cast<BYTE*>(text), &size);
    RegCloseKey(handle);
    if (result != ERROR_SUCCESS || type != REG_SZ) return std::nullopt;
    return utf8_from_wide(stored_text(text, size));
}

std::optional<std::string> machine_registry_text_ansi(const char* key, const char* value) {
    HKEY handle;
    if (RegOpenKeyExA(HKEY_LOCAL_MACHINE, key, 0, KEY_QUERY_VALUE, &handle) != ERROR_SUCCESS)
        return std::nullopt;
    char text[kLongestText] = {};
    DWORD type = 0, size = sizeof text - 1;
    const LONG result =
        RegQueryValueExA(handle, value, nullptr, &type, reinterpret_cast<BYTE*>(text), &size);
    RegCloseKey(handle);
    if (result != ERROR_SUCCESS || type != REG_SZ) return std::nullopt;
    const std::string_view ansi = stored_text(text, size);
    wchar_t wide[kLongestText] = {};
    // The length is passed explicitly, so no end is written or counted, and the returned length
    // alone bounds the view below.
    const int length = MultiByteToWideChar(CP_ACP, 0, ansi.data(), static_cast<int>(ansi.size()),
                                           wide, static_cast<int>(kLongestText));
    return utf8_from_wide(std::wstring_view(wide, static_cast<std::size_t>(length)));
}

std::string windows_product_name() {
    struct Source {
        std::optional<std::string> (*read)(const char* key, const char* value);
        const char* key;
    };
    // Chosen on the first call and kept, as the Windows family cannot change while the program
    // runs.
    static const Source source =
        windows_9x_family()
            ? Source{machine_registry_text_ansi, "SOFTWARE\\Microsoft\\Windows\\CurrentVersion"}
            : Source{machine_registry_text_wide, "SOFTWARE\\Microsoft\\Windows NT\\CurrentVersion"};
    return source.read(source.key, "ProductName").value_or(std::string{});
}

}  // namespace varnok::cli
