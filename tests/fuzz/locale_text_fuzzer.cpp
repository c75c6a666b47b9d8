// The console's text for the user's locale on any text: the stand-ins for what a character set
// lacks, the conversion into an ISO-8859-2 locale's set, and text in columns (printable, widths,
// shortened, padded, fitted). The first byte chooses what the set lacks and the width to fit.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "cli/output/locale_charset_linux.h"
#include "cli/output/stand_ins.h"
#include "cli/output/text_columns.h"
#include "tests/fuzz/fuzz_support.h"
#include "text/charset_text_linux.h"
#include "text/utf8.h"

namespace {

using namespace varnok::cli;
using varnok::fuzz::require;

// The characters the stand-ins are for, as stand_ins.h lists them.
constexpr std::u32string_view kStoodIn = U"►█▉▊▋▌▍▎▏░≈—…π";
// Those whose stand-in is wider than themselves ("...", "pi").
constexpr std::u32string_view kWiderStandIn = U"…π";

// The set's characters: all of them, ASCII alone, or each of the others by a hash of its value.
std::function<bool(char32_t)> set_of(unsigned char choice) {
    switch (choice % 3) {
        case 0:
            return [](char32_t) { return true; };
        case 1:
            return [](char32_t c) { return c < 0x80; };
        default:
            return [choice](char32_t c) {
                return c < 0x80 || ((c * 2654435761u) >> (choice % 29)) & 1;
            };
    }
}

// Whether every character of the line that gets a stand-in wider than itself has a run of two
// blanks somewhere after it: each then takes its extra columns from such a run, or is stood in
// for by one column, and the line keeps its width.
bool wide_stand_ins_have_room(std::string_view line, const std::function<bool(char32_t)>& has) {
    const std::size_t last_run = line.rfind("  ");
    for (std::size_t pos = 0; pos < line.size();) {
        const std::size_t start = pos;
        const char32_t c = varnok::next_utf8_code_point(line, pos);
        if (!has(c) && kWiderStandIn.find(c) != std::u32string_view::npos &&
            (last_run == std::string_view::npos || last_run < start))
            return false;
    }
    return true;
}

void check_stand_ins(std::string_view text, const std::function<bool(char32_t)>& has) {
    const std::string out = with_stand_ins(text, has);
    require(out.size() <= text.size(), "no stand-in is longer than its character");
    bool stood_in = false;
    for (std::size_t pos = 0; pos < text.size();) {
        const char32_t c = varnok::next_utf8_code_point(text, pos);
        stood_in = stood_in || (!has(c) && kStoodIn.find(c) != std::u32string_view::npos);
    }
    if (!stood_in) require(out == text, "a text the set can show stays as it is");
    for (std::size_t pos = 0; pos < out.size();) {
        const char32_t c = varnok::next_utf8_code_point(out, pos);
        require(has(c) || kStoodIn.find(c) == std::u32string_view::npos,
                "every character the set lacks and that has a stand-in is stood in for", out);
    }
    const std::vector<std::string_view> before = varnok::fuzz::parts_between(text, '\n'),
                                        after = varnok::fuzz::parts_between(out, '\n');
    require(before.size() == after.size(), "the stand-ins keep the lines");
    for (std::size_t i = 0; i < before.size(); ++i)
        if (wide_stand_ins_have_room(before[i], has))
            require(display_width(after[i]) == display_width(before[i]),
                    "a line with room for its stand-ins keeps its width", after[i]);
}

// The text made of characters ISO-8859-2 has: ASCII and the Czech letters.
std::string latin2_text(std::string_view bytes) {
    static const std::u32string_view kLetters = U" aAzZ09.,-áčďéěíňóřšťúůýžÁČĎÉĚÍŇÓŘŠŤÚŮÝŽ§°";
    std::string text;
    for (const char byte : bytes)
        varnok::append_utf8(text, kLetters[static_cast<unsigned char>(byte) % kLetters.size()]);
    return text;
}

void check_locale_text(std::string_view text) {
    const std::string shown = text_for_locale(text);
    require(shown.size() <= 4 * text.size() + 4, "the locale's text stays near the text's size");
    const std::string czech = latin2_text(text);
    const std::optional<std::string> back =
        varnok::text_in_charset(text_for_locale(czech), "ISO-8859-2", "UTF-8");
    require(back && *back == czech, "text the locale's set has keeps through it", czech);
}

void check_columns(std::string_view text, std::size_t width) {
    const std::string shown = printable(text);
    require(printable(shown) == shown, "printable text stays printable");
    for (std::string_view rest = shown; !rest.empty();) {
        const LineCharacter character = line_character_at(rest);
        require(character.printable, "printable text holds only printable characters", shown);
        rest.remove_prefix(character.length);
    }
    const std::size_t text_width = display_width(text);
    const std::string shortened = shortened_to(text, width);
    require(display_width(shortened) <= width, "shortened text fits its width", shortened);
    if (text_width <= width) {
        require(shortened == text, "text that fits is not shortened");
    } else if (width > 0) {
        constexpr std::string_view kEllipsis = "…";
        require(shortened.ends_with(kEllipsis), "shortened text ends with the ellipsis");
        const std::string_view kept(shortened.data(), shortened.size() - kEllipsis.size());
        require(text.starts_with(kept), "shortened text keeps the text's start");
        require(!kept.ends_with(' '), "no blank before the ellipsis");
    }
    const std::size_t padded_width = std::max(width, text_width);
    const std::string right = padded_right(std::string(text), width);
    const std::string left = padded_left(std::string(text), width);
    require(display_width(right) == padded_width && right.starts_with(text),
            "padded on the right to its width");
    require(display_width(left) == padded_width && left.ends_with(text),
            "padded on the left to its width");
    // Split after a whole character: the halves' widths then add up to the text's.
    std::size_t half = 0;
    while (half < text.size() / 2) varnok::next_utf8_code_point(text, half);
    const std::string_view head = text.substr(0, half), tail = text.substr(half);
    const std::string fit = fitted(head, tail, width);
    require(display_width(fit) <= width || text_width <= width, "head and tail fit their width",
            fit);
    if (text_width <= width) require(fit == text, "head and tail that fit stay whole");
}

}  // namespace

void varnok::fuzz::set_up_target() {
    // The console's locale is read once, from the environment: a set other than UTF-8.
    setenv("LC_ALL", "cs_CZ.ISO-8859-2", 1);
    require(text_for_locale("č") == "\xE8", "the locale cs_CZ.ISO-8859-2 is installed");
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    const unsigned char choice = data[0];
    const std::string_view text = varnok::fuzz::text_of(data + 1, size - 1);
    check_stand_ins(text, set_of(choice));
    check_locale_text(text);
    check_columns(text, choice % 90);
    return 0;
}
