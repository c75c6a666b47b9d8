#include "cli/output/text_columns.h"

#include <algorithm>

#include "text/utf8.h"

namespace varnok::cli {

namespace {

struct Range {
    char32_t first, last;
};

bool within(char32_t c, std::initializer_list<Range> ranges) {
    for (const Range& range : ranges)
        if (c >= range.first && c <= range.last) return true;
    return false;
}

// After Markus Kuhn's wcwidth: the combining marks and zero-width characters of the common
// blocks, and the East Asian wide and full-width blocks with the pictographs terminals draw wide:
// the emoji that Unicode 15's East Asian Width gives W (those shown as emoji by default).
int columns_of(char32_t c) {
    if (within(c, {{0x0300, 0x036F},
                   {0x0483, 0x0489},
                   {0x0591, 0x05BD},
                   {0x1AB0, 0x1AFF},
                   {0x1DC0, 0x1DFF},
                   {0x200B, 0x200F},
                   {0x2060, 0x2064},
                   {0x20D0, 0x20FF},
                   {0xFE00, 0xFE0F},
                   {0xFE20, 0xFE2F},
                   {0xFEFF, 0xFEFF}}))
        return 0;
    if (within(c, {{0x1100, 0x115F},   {0x231A, 0x231B},   {0x2329, 0x232A},   {0x23E9, 0x23EC},
                   {0x23F0, 0x23F0},   {0x23F3, 0x23F3},   {0x25FD, 0x25FE},   {0x2614, 0x2615},
                   {0x2648, 0x2653},   {0x267F, 0x267F},   {0x2693, 0x2693},   {0x26A1, 0x26A1},
                   {0x26AA, 0x26AB},   {0x26BD, 0x26BE},   {0x26C4, 0x26C5},   {0x26CE, 0x26CE},
                   {0x26D4, 0x26D4},   {0x26EA, 0x26EA},   {0x26F2, 0x26F3},   {0x26F5, 0x26F5},
                   {0x26FA, 0x26FA},   {0x26FD, 0x26FD},   {0x2705, 0x2705},   {0x270A, 0x270B},
                   {0x2728, 0x2728},   {0x274C, 0x274C},   {0x274E, 0x274E},   {0x2753, 0x2755},
                   {0x2757, 0x2757},   {0x2795, 0x2797},   {0x27B0, 0x27B0},   {0x27BF, 0x27BF},
                   {0x2B1B, 0x2B1C},   {0x2B50, 0x2B50},   {0x2B55, 0x2B55},   {0x2E80, 0x303E},
                   {0x3040, 0xA4CF},   {0xAC00, 0xD7A3},   {0xF900, 0xFAFF},   {0xFE10, 0xFE19},
                   {0xFE30, 0xFE6F},   {0xFF00, 0xFF60},   {0xFFE0, 0xFFE6},   {0x1F004, 0x1F004},
                   {0x1F0CF, 0x1F0CF}, {0x1F18E, 0x1F18E}, {0x1F191, 0x1F19A}, {0x1F200, 0x1F2FF},
                   {0x1F300, 0x1F320}, {0x1F32D, 0x1F335}, {0x1F337, 0x1F37C}, {0x1F37E, 0x1F393},
                   {0x1F3A0, 0x1F3CA}, {0x1F3CF, 0x1F3D3}, {0x1F3E0, 0x1F3F0}, {0x1F3F4, 0x1F3F4},
                   {0x1F3F8, 0x1F43E}, {0x1F440, 0x1F440}, {0x1F442, 0x1F4FC}, {0x1F4FF, 0x1F53D},
                   {0x1F54B, 0x1F54E}, {0x1F550, 0x1F567}, {0x1F57A, 0x1F57A}, {0x1F595, 0x1F596},
                   {0x1F5A4, 0x1F5A4}, {0x1F5FB, 0x1F64F}, {0x1F680, 0x1F6C5}, {0x1F6CC, 0x1F6CC},
                   {0x1F6D0, 0x1F6D2}, {0x1F6D5, 0x1F6D7}, {0x1F6DC, 0x1F6DF}, {0x1F6EB, 0x1F6EC},
                   {0x1F6F4, 0x1F6FC}, {0x1F7E0, 0x1F7EB}, {0x1F7F0, 0x1F7F0}, {0x1F90C, 0x1F93A},
                   {0x1F93C, 0x1F945}, {0x1F947, 0x1F9FF}, {0x1FA70, 0x1FAFF}, {0x20000, 0x2FFFD},
                   {0x30000, 0x3FFFD}}))
        return 2;
    return 1;
}

bool unsafe_in_a_line(char32_t c) {
    return c < 0x20 || (c >= 0x7F && c <= 0x9F) || c == 0x061C || c > 0x10FFFF ||
           within(c, {{0x200E, 0x200F}, {0x2028, 0x202E}, {0x2066, 0x2069}, {0xD800, 0xDFFF}});
}

// What shows nothing of its own, beyond the marks and zero-width characters that take no
// column: Unicode 15's White_Space, its format characters (Cf) and the rest of its
// Default_Ignorable_Code_Point, and the blank pattern of Braille, which shows as a blank.
bool invisible(char32_t c) {
    return columns_of(c) == 0 || unsafe_in_a_line(c) ||
           within(c,
                  {{0x0020, 0x0020},   {0x00A0, 0x00A0},   {0x00AD, 0x00AD},   {0x034F, 0x034F},
                   {0x0600, 0x0605},   {0x06DD, 0x06DD},   {0x070F, 0x070F},   {0x0890, 0x0891},
                   {0x08E2, 0x08E2},   {0x115F, 0x1160},   {0x1680, 0x1680},   {0x17B4, 0x17B5},
                   {0x180B, 0x180F},   {0x2000, 0x200A},   {0x202F, 0x202F},   {0x205F, 0x206F},
                   {0x2800, 0x2800},   {0x3000, 0x3000},   {0x3164, 0x3164},   {0xFFA0, 0xFFA0},
                   {0xFFF0, 0xFFFB},   {0x110BD, 0x110BD}, {0x110CD, 0x110CD}, {0x13430, 0x1343F},
                   {0x1BCA0, 0x1BCA3}, {0x1D173, 0x1D17A}, {0xE0000, 0xE0FFF}});
}

}  // namespace

LineCharacter line_character_at(std::string_view utf8) {
    const Utf8Character character = well_formed_utf8_character(utf8);
    if (character.length == 0) return {1, false};
    return {character.length, !unsafe_in_a_line(character.code)};
}

std::size_t display_width(std::string_view utf8) {
    std::size_t width = 0;
    for (std::size_t pos = 0; pos < utf8.size();)
        width += static_cast<std::size_t>(columns_of(next_utf8_code_point(utf8, pos)));
    return width;
}

std::string padded_right(std::string text, std::size_t width) {
    const std::size_t shown = display_width(text);
    if (shown < width) text.append(width - shown, ' ');
    return text;
}

std::string padded_left(const std::string& text, std::size_t width) {
    const std::size_t shown = display_width(text);
    return shown < width ? std::string(width - shown, ' ') + text : text;
}

std::string shortened_to(std::string_view utf8, std::size_t width) {
    if (display_width(utf8) <= width) return std::string(utf8);
    if (width == 0) return {};
    std::size_t used = 0, pos = 0;
    while (pos < utf8.size()) {
        std::size_t next = pos;
        const auto columns = static_cast<std::size_t>(columns_of(next_utf8_code_point(utf8, next)));
        if (used + columns > width - 1) break;  // one column stays for the ellipsis
        used += columns;
        pos = next;
    }
    while (pos > 0 && utf8[pos - 1] == ' ') --pos;  // no blank before the ellipsis
    return std::string(utf8.substr(0, pos)) + "…";
}

std::string fitted(std::string_view head, std::string_view tail, std::size_t width) {
    // The head's first character and the ellipsis.
    constexpr std::size_t kLeastOfHead = 2;
    const std::size_t tail_width = display_width(tail);
    if (display_width(head) + tail_width <= width) return std::string(head) + std::string(tail);
    const std::size_t head_width = std::max(kLeastOfHead, width - std::min(width, tail_width));
    if (head_width >= width) return shortened_to(head, width);
    return shortened_to(head, head_width) + shortened_to(tail, width - head_width);
}

bool shows_nothing(std::string_view utf8) {
    for (std::size_t pos = 0; pos < utf8.size();)
        if (!invisible(next_utf8_code_point(utf8, pos))) return false;
    return true;
}

std::string printable(std::string_view utf8) {
    std::string text;
    text.reserve(utf8.size());
    while (!utf8.empty()) {
        const LineCharacter character = line_character_at(utf8);
        if (character.printable) {
            text += utf8.substr(0, character.length);
        } else {
            append_utf8(text, kReplacementCharacter);
        }
        utf8.remove_prefix(character.length);
    }
    return text;
}

std::string indented_lines(std::string_view text, std::size_t indent, std::size_t width) {
    std::string lines;
    while (display_width(text) > width) {
        std::size_t end = 0, columns = 0, last_blank = 0;
        while (end < text.size()) {
            const std::size_t length =
                std::min(line_character_at(text.substr(end)).length, text.size() - end);
            const std::size_t more = display_width(text.substr(end, length));
            if (columns + more > width && end > 0) break;
            if (text[end] == ' ') last_blank = end;
            columns += more;
            end += length;
        }
        const std::size_t cut = last_blank > 0 ? last_blank : end;
        lines += std::string(indent, ' ') + std::string(text.substr(0, cut)) + "\n";
        text.remove_prefix(last_blank > 0 ? cut + 1 : cut);
    }
    return lines + std::string(indent, ' ') + std::string(text) + "\n";
}

}  // namespace varnok::cli
