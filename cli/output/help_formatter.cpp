#include "cli/output/help_formatter.h"

#include <CLI/CLI.hpp>

#include "cli/output/text_columns.h"

namespace varnok::cli {

namespace {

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

}  // namespace

std::shared_ptr<CLI::FormatterBase> help_formatter() {
    return std::make_shared<CharacterColumnFormatter>();
}

}  // namespace varnok::cli
