#include "report/linux_system_text.h"

#include <cctype>

#include "text/cp1250.h"

namespace varnok {

namespace {

// One value of an os-release assignment: shell-like quoting, backslash escapes inside quotes.
std::string unquoted(std::string_view value) {
    if (value.empty() || (value.front() != '"' && value.front() != '\'')) return std::string(value);
    const char quote = value.front();
    std::string text;
    for (std::size_t i = 1; i < value.size(); ++i) {
        const char c = value[i];
        if (c == quote) break;
        if (c == '\\' && quote == '"' && i + 1 < value.size()) {
            text += value[++i];
            continue;
        }
        text += c;
    }
    return text;
}

std::string_view trimmed(std::string_view text) {
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front())))
        text.remove_prefix(1);
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back())))
        text.remove_suffix(1);
    return text;
}

// Calls `line` for each line of the text.
template <typename Visit>
void for_each_line(std::string_view text, Visit line) {
    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        line(text.substr(0, end));
        if (end == std::string_view::npos) break;
        text.remove_prefix(end + 1);
    }
}

}  // namespace

std::string os_release_pretty_name(std::string_view os_release) {
    std::string name = "Linux";
    for_each_line(os_release, [&name](std::string_view line) {
        line = trimmed(line);
        constexpr std::string_view kKey = "PRETTY_NAME=";
        if (line.substr(0, kKey.size()) == kKey) name = unquoted(line.substr(kKey.size()));
    });
    return name;
}

std::string linux_os_text(std::string_view pretty_name_utf8, std::string_view kernel_release) {
    return utf8_to_cp1250(pretty_name_utf8) + " (Linux " + std::string(kernel_release) + ")";
}

std::optional<std::uint64_t> proc_kilobytes(std::string_view proc_text, std::string_view key) {
    std::optional<std::uint64_t> bytes;
    for_each_line(proc_text, [&](std::string_view line) {
        if (bytes || line.substr(0, key.size()) != key || line.size() <= key.size() ||
            line[key.size()] != ':')
            return;
        std::string_view rest = trimmed(line.substr(key.size() + 1));
        std::uint64_t kilobytes = 0;
        std::size_t digits = 0;
        while (digits < rest.size() && std::isdigit(static_cast<unsigned char>(rest[digits])))
            kilobytes = kilobytes * 10 + static_cast<std::uint64_t>(rest[digits++] - '0');
        if (digits > 0) bytes = kilobytes * 1024;
    });
    return bytes;
}

}  // namespace varnok
