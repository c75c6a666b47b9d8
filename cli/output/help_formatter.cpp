#include "cli/output/help_formatter.h"

#include <CLI/CLI.hpp>

#include <algorithm>
#include <vector>

#include "cli/output/terminal_width.h"
#include "cli/output/text_columns.h"

namespace varnok::cli {

namespace {

// The least room a continued line keeps for its text, whatever its indent.
constexpr std::size_t kLeastRoom = 20;

class CharacterColumnFormatter : public CLI::Formatter {
  public:
    // As CLI::detail::format_help lays out a name and its description, but in characters: the
    // description at the column width, or on the next line after a name that reaches it.
    std::string make_option(const CLI::Option* option, bool is_positional) const override {
        std::string text =
            "  " + make_option_name(option, is_positional) + make_option_opts(option);
        const std::string description = make_option_desc(option);
        const std::size_t column = get_column_width();
        if (!description.empty()) {
            const std::size_t used = display_width(text);
            if (used < column)
                text.append(column - used, ' ');
            else
                text += "\n" + std::string(column, ' ');
            for (const char c : description) {
                text += c;
                if (c == '\n') text.append(column, ' ');
            }
        }
        return text + "\n";
    }
};

// Where a continued line begins: under the description of an option's line ("  --runs ČÍSLO"
// and two blanks or more before it), else under the line's own first character.
std::size_t hanging_indent(std::string_view line) {
    const std::size_t indent = line.find_first_not_of(' ');
    if (indent == std::string_view::npos || indent == 0) return 0;
    const std::size_t gap = line.find("  ", indent);
    if (gap == std::string_view::npos) return indent;
    const std::size_t description = line.find_first_not_of(' ', gap);
    if (description == std::string_view::npos) return indent;
    return display_width(line.substr(0, description));
}

// The words of a line's text, split at single blanks (runs of blanks keep one).
std::vector<std::string_view> words_of(std::string_view text) {
    std::vector<std::string_view> words;
    for (std::size_t start = 0; start < text.size();) {
        const std::size_t end = std::min(text.find(' ', start), text.size());
        if (end > start) words.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    return words;
}

// As much of the start of `word` as fits `room` columns (at least one character).
std::size_t fitting_bytes(std::string_view word, std::size_t room) {
    std::size_t pos = 0;
    while (pos < word.size()) {
        std::size_t next = pos + line_character_at(word.substr(pos)).length;
        if (pos > 0 && display_width(word.substr(0, next)) > room) break;
        pos = next;
    }
    return pos;
}

std::string wrapped_line(std::string_view line, std::size_t limit) {
    if (display_width(line) <= limit) return std::string(line);
    const std::size_t hang = std::min(hanging_indent(line), limit - std::min(limit, kLeastRoom));
    // The first line keeps its text as it is up to where the wrapped text begins.
    const std::size_t lead_bytes = [&] {
        std::size_t bytes = line.find_first_not_of(' ');
        const std::size_t gap = line.find("  ", bytes);
        if (bytes != 0 && gap != std::string_view::npos) bytes = line.find_first_not_of(' ', gap);
        return bytes == std::string_view::npos ? line.size() : bytes;
    }();
    std::string out(line.substr(0, lead_bytes));
    std::size_t used = display_width(out);
    if (used > limit) {  // a name wider than the room: its text starts on a line of its own
        out = std::string(line.substr(0, lead_bytes));
        used = limit + 1;
    }
    bool line_has_text = false;
    for (std::string_view word : words_of(line.substr(lead_bytes))) {
        while (!word.empty()) {
            const std::size_t width = display_width(word);
            const std::size_t gap = line_has_text ? 1 : 0;
            if (used + gap + width <= limit) {
                out += std::string(gap, ' ') + std::string(word);
                used += gap + width;
                line_has_text = true;
                break;
            }
            if (line_has_text || used > hang) {
                out += "\n" + std::string(hang, ' ');
                used = hang;
                line_has_text = false;
                continue;
            }
            const std::size_t bytes = fitting_bytes(word, limit - used);
            out += std::string(word.substr(0, bytes));
            word.remove_prefix(bytes);
            used = limit;
            line_has_text = true;
        }
    }
    return out;
}

}  // namespace

std::shared_ptr<CLI::FormatterBase> help_formatter() {
    return std::make_shared<CharacterColumnFormatter>();
}

std::string wrapped_help(std::string_view help, std::size_t columns) {
    const std::size_t limit =
        std::max<std::size_t>(within_widest_terminal(columns), kLeastRoom + 1) - 1;
    std::string out;
    for (std::size_t start = 0; start < help.size();) {
        const std::size_t end = std::min(help.find('\n', start), help.size());
        std::string_view line = help.substr(start, end - start);
        while (!line.empty() && line.back() == ' ') line.remove_suffix(1);
        out += wrapped_line(line, limit);
        if (end < help.size()) out += "\n";
        start = end + 1;
    }
    return out;
}

}  // namespace varnok::cli
