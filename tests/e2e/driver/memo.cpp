/*
 * Turns UTF-16 text into CP1250 bytes, cuts such bytes into lines and writes bytes as hex.
 */
#include "tests/e2e/driver/memo.h"

#include "text/cp1250.h"

namespace varnok::driver {

std::string to_cp1250(std::wstring_view text) {
    // wchar_t is UTF-16 on Windows; the converter takes char16_t.
    const std::u16string units(text.begin(), text.end());
    return utf16_to_cp1250(units);
}

// A closing CR LF leaves the loop with start at the text's end: "a\r\nb\r\n" gives two lines and
// the flag, "a\r\nb" returns early without it, and an empty text gives neither lines nor flag.
MemoLines split_lines(std::string_view text) {
    MemoLines memo;
    constexpr std::string_view kBreak = "\r\n";
    std::size_t start = 0;
    while (start < text.size()) {
        const std::size_t end = text.find(kBreak, start);
        if (end == std::string_view::npos) {
            memo.lines.emplace_back(text.substr(start));
            return memo;
        }
        memo.lines.emplace_back(text.substr(start, end - start));
        start = end + kBreak.size();
    }
    memo.trailing_break = !text.empty();
    return memo;
}

std::string hex(std::string_view bytes) {
    constexpr char kDigits[] = "0123456789abcdef";
    std::string out;
    out.reserve(bytes.size() * 2);
    for (char c : bytes) {
        // Unsigned first: a plain char from 0x80 up may be negative, and the shift would then
        // index before kDigits.
        const auto b = static_cast<unsigned char>(c);
        out.push_back(kDigits[b >> 4]);
        out.push_back(kDigits[b & 0x0F]);
    }
    return out;
}

}  // namespace varnok::driver
