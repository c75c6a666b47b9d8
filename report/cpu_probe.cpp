/*
 * Makes the report's processor lines from values handed in, without asking the processor itself.
 */
#include "report/cpu_probe.h"

#include "text/text_forms.h"

namespace varnok {

Real clock_rate_mhz(std::uint64_t tick_difference) {
    constexpr std::uint32_t kTicksPerMegahertz = 500000;  // over the nominal 500 ms
    // Ticks in half a second divided by 500000 are millions per second: 1396730000 ticks give
    // 2793.46. The division is done in Extended and narrowed only when stored.
    return store_double(static_cast<Extended>(tick_difference) / kTicksPerMegahertz);
}

std::string clock_line(Real mhz, const VendorBuffer& vendor, const FormatSettings& settings) {
    return "CPU:  " + fixed2_text(mhz, settings) + " MHz  " + vendor_text(vendor);
}

std::string unmeasured_clock_line(const VendorBuffer& vendor) {
    return "CPU:  ? MHz  " + vendor_text(vendor);
}

std::string signature_line(const SignatureFields& fields) {
    return std::string(kTypeLabel) + decimal_integer_text(fields.type) +
           "  Family: " + decimal_integer_text(fields.family) +
           "  Model: " + decimal_integer_text(fields.model) +
           "  Stepping: " + decimal_integer_text(fields.stepping);
}

std::string signature_line(std::uint32_t signature) {
    return signature_line(signature_fields(signature));
}

}  // namespace varnok
