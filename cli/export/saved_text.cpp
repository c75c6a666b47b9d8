#include "cli/export/saved_text.h"

#include <algorithm>
#include <array>
#include <set>
#include <vector>

#include <nlohmann/json.hpp>

#include "cli/language/messages.h"
#include "text/utf16_text.h"
#include "text/utf8.h"

namespace varnok::cli {

namespace {

using namespace std::string_view_literals;

constexpr std::string_view kUtf32LittleMark = "\xFF\xFE\0\0"sv, kUtf32BigMark = "\0\0\xFE\xFF"sv;

// The UTF-16 after its byte-order mark as UTF-8, converted a slice at a time: the units of one
// slice are all that is kept beside the bytes and the text made of them.
std::string utf16_as_utf8(std::string_view bytes, bool little) {
    constexpr std::size_t kSliceUnits = 1 << 15;
    std::string text;
    std::u16string slice;
    slice.reserve(kSliceUnits + 1);
    for (std::size_t pos = 2; pos + 1 < bytes.size(); pos += 2) {
        const auto first = static_cast<unsigned char>(bytes[pos]);
        const auto second = static_cast<unsigned char>(bytes[pos + 1]);
        slice.push_back(static_cast<char16_t>(little ? first | second << 8 : first << 8 | second));
        // A slice ends after a unit that is no lead surrogate, so no pair is cut in two.
        const bool lead_surrogate = slice.back() >= 0xD800 && slice.back() <= 0xDBFF;
        if (slice.size() >= kSliceUnits && !lead_surrogate) {
            text += utf16_to_utf8(slice);
            slice.clear();
        }
    }
    return text + utf16_to_utf8(slice);
}

// The wide encoding the text seems to be in, from where its zero bytes fall: a JSON text in
// UTF-8 has none at all, and the ASCII of one in UTF-16 or UTF-32 has them in every second or
// in three of every four places. The start of the text tells.
std::optional<std::string> wide_encoding(std::string_view text) {
    if (text.starts_with(kUtf32LittleMark)) return "UTF-32 LE";
    if (text.starts_with(kUtf32BigMark)) return "UTF-32 BE";
    const std::string_view start = text.substr(0, 1 << 16);
    std::array<std::size_t, 4> zeros{};  // by the place within four bytes
    for (std::size_t i = 0; i < start.size(); ++i)
        if (start[i] == '\0') ++zeros[i % 4];
    const std::size_t quads = (start.size() + 3) / 4;
    // Zero in at least half of the text's bytes at place `i` of four.
    const auto zero_at = [&](std::size_t i) { return zeros[i] > 0 && 2 * zeros[i] >= quads; };
    const auto pattern = [&](bool a, bool b, bool c, bool d) {
        return zero_at(0) == a && zero_at(1) == b && zero_at(2) == c && zero_at(3) == d;
    };
    if (pattern(false, true, true, true)) return "UTF-32 LE";
    if (pattern(true, true, true, false)) return "UTF-32 BE";
    const std::string unmarked = tr("{} without a byte-order mark");
    if (pattern(false, true, false, true)) return filled(unmarked, {"UTF-16 LE"});
    if (pattern(true, false, true, false)) return filled(unmarked, {"UTF-16 BE"});
    return std::nullopt;
}

// A key as the document means it: its escapes read ("\u0070rocessor" is "processor").
std::string key_meant(std::string_view spelt) {
    if (spelt.find('\\') == std::string_view::npos) return std::string(spelt);
    try {
        return nlohmann::json::parse("\"" + std::string(spelt) + "\"").get<std::string>();
    } catch (const nlohmann::json::exception&) {
        return std::string(spelt);  // the parse of the whole document names what is wrong
    }
}

bool starts_a_scalar(std::string_view text, std::size_t pos) {
    if (std::string_view("-0123456789tfn").find(text[pos]) == std::string_view::npos) return false;
    return pos == 0 || std::string_view("[,: \t\r\n").find(text[pos - 1]) != std::string_view::npos;
}

}  // namespace

std::string_view utf8_text(std::string_view bytes, std::string& converted) {
    if (bytes.starts_with(kUtf32LittleMark)) return bytes;  // no UTF-16, whatever it begins with
    const bool little = bytes.starts_with("\xFF\xFE"), big = bytes.starts_with("\xFE\xFF");
    if (!little && !big) return bytes;
    converted = utf16_as_utf8(bytes, little);
    return converted;
}

std::optional<std::string> foreign_encoding(std::string_view text) {
    const char* const pattern =
        tr_later("is in neither UTF-8 nor UTF-16 with a byte-order mark: it seems to be in {}");
    if (const std::optional<std::string> wide = wide_encoding(text))
        return filled(tr(pattern), {*wide});
    for (std::size_t pos = 0; pos < text.size();) {
        const std::size_t length = well_formed_utf8_character(text.substr(pos)).length;
        if (length == 0) {
            return filled(
                tr(pattern),
                {filled(tr("an 8-bit code page such as Latin-1 or Windows-1250 (a byte that is "
                           "not UTF-8 at {})"),
                        {place_of(text, pos)})});
        }
        pos += length;
    }
    return std::nullopt;
}

std::string place_of(std::string_view text, std::size_t offset) {
    offset = std::min(offset, text.size());
    std::size_t line = 1, column = 1;
    for (std::size_t pos = 0; pos < offset; ++pos) {
        if (text[pos] == '\n') {
            ++line;
            column = 1;
        } else if ((static_cast<unsigned char>(text[pos]) & 0xC0) != 0x80) {
            ++column;
        }
    }
    return filled(tr("line {}, column {}"), {std::to_string(line), std::to_string(column)});
}

DocumentShape document_shape(std::string_view text, const ShapeLimits& limits) {
    struct Open {
        bool object = false;
        bool key_next = false;  // in an object, after "{" or ","
        std::set<std::string> keys;
    };
    std::vector<Open> open;
    DocumentShape shape;
    std::size_t line = 1;
    for (std::size_t pos = 0; pos < text.size(); ++pos) {
        const char c = text[pos];
        if (c == '\n') {
            ++line;
        } else if (c == '"') {
            const std::size_t start = pos + 1, start_line = line;
            for (bool escaped = false; ++pos < text.size();) {
                if (text[pos] == '\n') ++line;
                if (escaped) {
                    escaped = false;
                } else if (text[pos] == '\\') {
                    escaped = true;
                } else if (text[pos] == '"') {
                    break;
                }
            }
            if (pos - start > shape.longest_text) {
                shape.longest_text = pos - start;
                shape.longest_text_line = start_line;
            }
            if (!open.empty() && open.back().key_next) {
                open.back().key_next = false;
                std::string key = key_meant(text.substr(start, pos - start));
                if (!open.back().keys.insert(key).second && !shape.repeated)
                    shape.repeated = RepeatedKey{std::move(key), start_line};
            } else {
                ++shape.values;
            }
        } else if (c == '{' || c == '[') {
            ++shape.values;
            open.push_back({c == '{', c == '{', {}});
            shape.deepest = std::max(shape.deepest, open.size());
        } else if (c == '}' || c == ']') {
            if (!open.empty()) open.pop_back();
        } else if (c == ',') {
            if (!open.empty() && open.back().object) open.back().key_next = true;
        } else if (starts_a_scalar(text, pos)) {
            ++shape.values;
        }
        if (shape.beyond(limits)) break;
    }
    return shape;
}

}  // namespace varnok::cli
