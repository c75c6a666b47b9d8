#include "report/cpu_probe.h"

#include <algorithm>

#include "text/text_forms.h"

namespace varnok {

VendorBuffer vendor_buffer(std::uint32_t ebx, std::uint32_t edx, std::uint32_t ecx) {
    return register_bytes(std::array<std::uint32_t, 3>{ebx, edx, ecx});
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
    const SignatureFields fields = signature_fields(signature);
    return std::string(kTypeLabel) + decimal_integer_text(fields.type) +
           "  Family: " + decimal_integer_text(fields.family) +
           "  Model: " + decimal_integer_text(fields.model) +
           "  Stepping: " + decimal_integer_text(fields.stepping);
}

}  // namespace varnok
