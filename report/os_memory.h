// The operating-system line and the two memory lines of the start-up report, as pure functions
// of the version values the run time reads once at start-up and of the four memory counts.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "text/cp1250.h"
#include "text/format_settings.h"

namespace varnok {

struct OsVersionValues {
    std::int32_t platform_id = 0;  // 1: Windows 95/98/ME, 2: NT family, 0: Win32s
    std::int32_t major = 0;
    std::int32_t minor = 0;
    std::int32_t build = 0;    // all 32 bits as the system gives them
    std::string service_pack;  // up to the first zero byte, at most 128 characters
};

// Byte counts. Windows gives 32-bit counts (GlobalMemoryStatus); Linux counts go beyond 4 GiB.
// Every count converts exactly to extended, so the lines are the same for the same figures.
struct MemoryFigures {
    std::uint64_t total_physical = 0;
    std::uint64_t available_physical = 0;
    std::uint64_t total_virtual = 0;
    std::uint64_t available_virtual = 0;
};

// The operating-system text without the "OS: " prefix.
std::string os_version_text(const OsVersionValues& version);

// "Paměť celkem/volná = 1 024 / 512 MB" and its virtual counterpart, CP1250.
inline constexpr std::string_view kPhysicalMemoryLabel = "Paměť celkem/volná = "_cp1250;
inline constexpr std::string_view kVirtualMemoryLabel = "Virtul. celkem/volná = "_cp1250;
std::string physical_memory_line(const MemoryFigures& memory, const FormatSettings& settings);
std::string virtual_memory_line(const MemoryFigures& memory, const FormatSettings& settings);

}  // namespace varnok
