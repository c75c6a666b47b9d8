#include "report/os_memory.h"

#include "text/cp1250.h"
#include "text/number_types.h"
#include "text/text_forms.h"

namespace varnok {

namespace {

constexpr int kNtPlatform = 2;
constexpr int kWindows9xPlatform = 1;

const char* os_name(const OsVersionValues& v) {
    switch (v.major) {
        case 3:
            return "Windows NT 3.51";
        case 4:
            if (v.platform_id & 2) return "Windows NT 4.0";
            if (v.minor == 0) return "Windows 95";
            if (v.minor == 10) return "Windows 98";
            if (v.minor == 90) return "Windows ME";
            return "?";
        case 5:
            if (v.minor == 0) return "Windows 2000";
            if (v.minor == 1) return "Windows XP or .NET server";
            return "?";
        default:
            return "?";
    }
}

Extended megabytes(std::uint64_t bytes) {
    constexpr std::uint32_t kBytesPerMegabyte = 1048576;
    return static_cast<Extended>(bytes) / kBytesPerMegabyte;
}

}  // namespace

std::string os_version_text(const OsVersionValues& v) {
    const std::string name = os_name(v);
    std::int64_t build;
    if (v.platform_id == kWindows9xPlatform) {
        build = v.build & 0xFFFF;
    } else if (v.platform_id == kNtPlatform) {
        build = v.build;
    } else {
        return name;
    }
    std::string text = name + " (Build " + decimal_integer_text(build);
    if (!v.service_pack.empty()) text += ": " + v.service_pack;
    return text + ")";
}

std::string physical_memory_line(const MemoryFigures& memory, const FormatSettings& settings) {
    // The total is shown one megabyte higher: the count the system gives leaves out memory it
    // keeps for itself, and the figure reads better rounded up.
    return std::string(kPhysicalMemoryLabel) +
           grouped_whole_text(megabytes(memory.total_physical) + 1, " / ", settings) +
           grouped_whole_text(megabytes(memory.available_physical), " MB", settings);
}

std::string virtual_memory_line(const MemoryFigures& memory, const FormatSettings& settings) {
    return std::string(kVirtualMemoryLabel) +
           grouped_whole_text(megabytes(memory.total_virtual), " / ", settings) +
           grouped_whole_text(megabytes(memory.available_virtual), " MB", settings);
}

}  // namespace varnok
