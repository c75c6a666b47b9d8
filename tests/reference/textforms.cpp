// Conformance driver for the number text forms: reads lines "FORM HEX" from stdin, FORM one of
// general, fixed2, grouped, fixed11 and HEX the 80-bit value as 20 hex digits (sign and exponent,
// then the significand), and writes one line per input line: the text under the default settings
// (grouped with the suffix " MB"), or "error: ..." for a line it cannot take.
#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>

#include "text/format_settings.h"
#include "text/number_types.h"
#include "text/text_forms.h"
#include "x87/environment.h"

#ifdef _WIN32
#include <fcntl.h>
#include <io.h>
#endif

namespace {

using varnok::Extended;

constexpr std::size_t kHexDigits = 20;

struct Request {
    std::string_view form;
    Extended value = 0;
};

bool is_blank(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

// The next blank-separated field of line from pos on; empty at the end.
std::string_view next_field(std::string_view line, std::size_t& pos) {
    while (pos < line.size() && is_blank(line[pos])) ++pos;
    const std::size_t start = pos;
    while (pos < line.size() && !is_blank(line[pos])) ++pos;
    return line.substr(start, pos - start);
}

int hex_value(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Parses the hex field into value; on failure returns the error text.
std::string parse_value(std::string_view hex, Extended& value) {
    if (hex.size() != kHexDigits) {
        return "error: wrong length: " + std::to_string(hex.size()) + " hex digits, expected 20";
    }
    std::uint64_t sign_and_exponent = 0;
    std::uint64_t significand = 0;
    for (std::size_t i = 0; i < hex.size(); ++i) {
        const int digit = hex_value(hex[i]);
        if (digit < 0) {
            return "error: non-hex digit '" + std::string(1, hex[i]) + "' at position " +
                   std::to_string(i + 1);
        }
        std::uint64_t& part = i < 4 ? sign_and_exponent : significand;
        part = (part << 4) | static_cast<std::uint64_t>(digit);
    }
    value = varnok::extended_from_bits(static_cast<std::uint16_t>(sign_and_exponent), significand);
    return {};
}

std::string answer(std::string_view line) {
    std::size_t pos = 0;
    const std::string_view form = next_field(line, pos);
    const std::string_view hex = next_field(line, pos);
    if (form.empty()) return "error: missing form";
    if (form != "general" && form != "fixed2" && form != "grouped" && form != "fixed11") {
        return "error: unknown form '" + std::string(form) + "'";
    }
    if (hex.empty()) return "error: missing hex field";
    if (!next_field(line, pos).empty()) return "error: extra field after the hex value";
    Extended value = 0;
    if (std::string error = parse_value(hex, value); !error.empty()) return error;

    const varnok::FormatSettings defaults;
    if (form == "general") return varnok::general_real_text(value, defaults);
    if (form == "fixed2") return varnok::fixed2_text(value, defaults);
    if (form == "grouped") return varnok::grouped_whole_text(value, " MB", defaults);
    return varnok::fixed11_text(value);
}

}  // namespace

int main() {
    varnok::x87::reset();
#ifdef _WIN32
    // Plain "\n" line ends both ways, as on the host.
    _setmode(_fileno(stdin), _O_BINARY);
    _setmode(_fileno(stdout), _O_BINARY);
#endif
    // Byte by byte rather than fgets: a zero byte inside a line is a wrong character of that line,
    // not its end.
    constexpr std::size_t kLongestLine = 255;
    std::string line;
    bool too_long = false;
    for (int c = std::getchar(); c != EOF || !line.empty() || too_long; c = std::getchar()) {
        if (c != '\n' && c != EOF) {
            if (line.size() < kLongestLine) {
                line.push_back(static_cast<char>(c));
            } else {
                too_long = true;
            }
            continue;
        }
        std::string text = too_long ? "error: line too long" : answer(line);
        text += '\n';
        std::fwrite(text.data(), 1, text.size(), stdout);
        line.clear();
        too_long = false;
        if (c == EOF) break;
    }
    return 0;
}
