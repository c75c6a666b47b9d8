// What Linux says about itself, as the report needs it: pure readers of the text files the
// system keeps (/etc/os-release, /proc/meminfo, /proc/self/status), so tests can feed them.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace varnok {

// PRETTY_NAME of an os-release file, unquoted and unescaped (UTF-8); "Linux" when it is absent,
// as the file's own rules say.
std::string os_release_pretty_name(std::string_view os_release);

// "Debian GNU/Linux 12 (bookworm) (Linux 6.1.0-28-amd64)", CP1250: the window's OS line
// pattern with what Linux says.
std::string linux_os_text(std::string_view pretty_name_utf8, std::string_view kernel_release);

// A "Key:   123 kB" line of /proc/meminfo or /proc/self/status, in bytes.
std::optional<std::uint64_t> proc_kilobytes(std::string_view proc_text, std::string_view key);

}  // namespace varnok
