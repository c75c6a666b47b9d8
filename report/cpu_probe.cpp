#include "report/cpu_probe.h"

#include <algorithm>

#include "text/text_forms.h"

namespace varnok {

VendorBuffer vendor_buffer(std::uint32_t ebx, std::uint32_t edx, std::uint32_t ecx) {
    VendorBuffer vendor{};
    const std::uint32_t words[3] = {ebx, edx, ecx};
    for (int w = 0; w < 3; ++w) {
        for (int b = 0; b < 4; ++b)
            vendor[w * 4 + b] = static_cast<char>((words[w] >> (8 * b)) & 0xFF);
    }
    return vendor;
}

std::string vendor_text(const VendorBuffer& vendor) {
    return std::string(vendor.begin(), std::find(vendor.begin(), vendor.end(), '\0'));
}

Real clock_rate_mhz(std::uint64_t tick_difference) {
    constexpr std::uint32_t kTicksPerMegahertz = 500000;  // over the nominal 500 ms
    return store_double(static_cast<Extended>(tick_difference) / kTicksPerMegahertz);
}

std::string clock_line(Real mhz, const VendorBuffer& vendor, const FormatSettings& settings) {
    return "CPU:  " + fixed2_text(mhz, settings) + " MHz  " + vendor_text(vendor);
}

std::string unmeasured_clock_line(const VendorBuffer& vendor) {
    return "CPU:  ? MHz  " + vendor_text(vendor);
}

std::string signature_line(std::uint32_t signature) {
    const auto field = [signature](int shift, std::uint32_t mask) {
        return decimal_integer_text((signature >> shift) & mask);
    };
    return "Typ: " + field(12, 0x3) + "  Family: " + field(8, 0xF) + "  Model: " + field(4, 0xF) +
           "  Stepping: " + field(0, 0xF);
}

}  // namespace varnok
