/*
 * Splits the UTF-16 command line with CommandLineToArgvW and turns each argument into UTF-8. On
 * the 9x family, or when that function or its result is null, the arguments come from argv through
 * the system's code page instead.
 */
#include <windows.h>

#include "cli/command_line.h"
#include "system/windows_family.h"
#include "text/utf16_text.h"

namespace varnok::cli {

namespace {

using CommandLineToArgvWFunction = LPWSTR* WINAPI(LPCWSTR, int*);

std::string utf8_from_wide(const wchar_t* wide) {
    return utf16_to_utf8(std::u16string_view(reinterpret_cast<const char16_t*>(wide)));
}

std::string utf8_from_system_code_page(const char* bytes) {
    const int length = MultiByteToWideChar(CP_ACP, 0, bytes, -1, nullptr, 0);
    // The length includes the closing zero, so 1 means an empty string and 0 a failed call; both
    // give empty text.
    if (length <= 1) return {};
    std::wstring wide(static_cast<std::size_t>(length), L'\0');
    MultiByteToWideChar(CP_ACP, 0, bytes, -1, wide.data(), length);
    return utf8_from_wide(wide.c_str());
}

}  // namespace

std::vector<std::string> utf8_arguments(int argc, char** argv) {
    std::vector<std::string> arguments;
    const auto split = windows_9x_family() ? nullptr
                                           : system_function<CommandLineToArgvWFunction>(
                                                 "shell32.dll", "CommandLineToArgvW");
    int count = 0;
    LPWSTR* wide = split ? split(GetCommandLineW(), &count) : nullptr;
    if (wide != nullptr) {
        for (int i = 1; i < count; ++i) arguments.push_back(utf8_from_wide(wide[i]));
        // The caller owns this block, which also holds the strings, so it is freed after the last
        // copy.
        LocalFree(wide);
        return arguments;
    }
    for (int i = 1; i < argc; ++i) arguments.push_back(utf8_from_system_code_page(argv[i]));
    return arguments;
}

}  // namespace varnok::cli
