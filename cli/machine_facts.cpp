/*
 * Decodes raw CPUID registers into processor facts, times the counter against the monotonic clock
 * and words all the facts as report lines. read_cpu_facts asks only for leaves the processor has
 * and hands the registers to cpu_facts_from, which touches no hardware. read_machine_facts needs
 * those facts first, because they say whether there is a counter to measure; the system and memory
 * figures come from platform functions.
 */
#include "cli/machine_facts.h"

#include <algorithm>
#include <thread>

#include "cli/language/messages.h"
#include "cli/measuring/clock.h"
#include "cli/measuring/statistics.h"
#include "cli/output/text_columns.h"
#include "cli/output/utf8_forms.h"
#include "report/cpuid_x86.h"
#include "text/cp1250.h"
#include "text/text_forms.h"

namespace varnok::cli {

namespace {

constexpr std::uint32_t kBrandFirstLeaf = 0x80000002u;
constexpr std::uint32_t kBrandLastLeaf = 0x80000004u;
constexpr std::uint32_t kPowerLeaf = 0x80000007u;
constexpr std::uint32_t kInvariantTscBit = 1u << 8;  // leaf 0x80000007, EDX
constexpr std::uint32_t kHypervisorBit = 1u << 31;   // leaf 1, ECX

std::string yes_no(bool value) {
    return value ? tr("yes") : tr("no");
}

}  // namespace

// The brand is 48 bytes of text spread over three leaves of four registers. It ends at the first
// zero byte, or after all 48 if there is none, and loses the blanks on both sides; an all-blank
// text gives an empty string.
std::string brand_from_registers(std::span<const TCPUIDRegs, 3> leaves) {
    std::array<std::uint32_t, 12> words{};
    for (std::size_t leaf = 0; leaf < leaves.size(); ++leaf) {
        const TCPUIDRegs& regs = leaves[leaf];
        // The registers must be taken in this order, EAX to EDX, or the text comes out scrambled.
        // EDX of the last leaf lands in word 2 * 4 + 3 = 11, the end of the array.
        for (std::size_t r = 0; const std::uint32_t word : {regs.EAX, regs.EBX, regs.ECX, regs.EDX})
            words[leaf * 4 + r++] = word;
    }
    const auto bytes = register_bytes(words);
    std::string brand(bytes.begin(), std::find(bytes.begin(), bytes.end(), '\0'));
    const std::size_t first = brand.find_first_not_of(' ');
    if (first == std::string::npos) return {};
    // For "  CPU 3 GHz " the first letter is at 2 and the last at 10, so 10 - 2 + 1 = 9 characters
    // are kept.
    return brand.substr(first, brand.find_last_not_of(' ') - first + 1);
}

CpuFacts cpu_facts_from(const TCPUIDRegs& leaf0, const TCPUIDRegs& leaf1,
                        std::optional<std::string> brand, std::uint32_t power_leaf_edx,
                        unsigned logical_processors) {
    CpuFacts facts;
    // CPUID spells the vendor across EBX, EDX and ECX, in that order and not the alphabetical one.
    facts.vendor = cp1250_to_utf8(vendor_text(vendor_buffer(leaf0.EBX, leaf0.EDX, leaf0.ECX)));
    // An empty brand is stored as none, so that the report says there is no brand and does not
    // print a blank.
    if (brand && !brand->empty()) facts.brand = cp1250_to_utf8(*brand);
    const SignatureFields signature = signature_fields(leaf1.EAX);
    facts.type = signature.type;
    facts.family = signature.family;
    facts.model = signature.model;
    facts.stepping = signature.stepping;
    facts.logical_processors = logical_processors;
    facts.time_stamp_counter = has_time_stamp_counter(leaf1);
    facts.invariant_tsc = (power_leaf_edx & kInvariantTscBit) != 0;
    facts.hypervisor = (leaf1.ECX & kHypervisorBit) != 0;
    return facts;
}

// Each usable sample becomes MHz as ticks per microsecond: 250,000,000 ticks in 100 ms are 2.5e8 /
// 1e5 = 2500. Samples of 2499, 2500 and 2503 then give a median of 2500 and a spread of 4. Samples
// with no elapsed time are left out, and if none remain the result is all zeros.
CounterFrequency counter_frequency(std::span<const CounterSample> samples) {
    std::vector<double> mhz;
    for (const CounterSample& sample : samples) {
        if (sample.elapsed_ms > 0.0)
            mhz.push_back(static_cast<double>(sample.ticks) / (sample.elapsed_ms * 1e3));
    }
    if (mhz.empty()) return {};
    const auto [low, high] = std::minmax_element(mhz.begin(), mhz.end());
    return {median_of(mhz), *high - *low, static_cast<int>(mhz.size())};
}

std::uint64_t whole_megabytes(std::uint64_t bytes) {
    // Adding 2^19 first turns the shift's rounding down into rounding to nearest: 700 KiB gives 1,
    // 500 KiB gives 0.
    return (bytes + (std::uint64_t{1} << 19)) >> 20;
}

MemoryFacts memory_facts(std::uint64_t total_bytes, std::uint64_t free_bytes) {
    return {whole_megabytes(total_bytes), whole_megabytes(std::min(free_bytes, total_bytes))};
}

std::vector<std::string> machine_facts_lines(const MachineFacts& facts,
                                             const FormatSettings& settings) {
    const auto fixed2 = [&settings](double value) { return fixed2_utf8(value, settings); };
    const auto megabytes = [&settings](std::uint64_t mb, std::string_view suffix) {
        return cp1250_to_utf8(grouped_whole_text(static_cast<Extended>(mb), suffix, settings));
    };
    std::vector<std::string> lines;
    lines.push_back(filled(tr("Processor: {}"),
                           {facts.cpu.brand.value_or(tr("(the processor gives no brand)"))}));
    lines.push_back(
        filled(tr("Logical processors: {}"), {std::to_string(facts.cpu.logical_processors)}));
    lines.push_back(filled(tr("Invariant TSC counter: {}"), {yes_no(facts.cpu.invariant_tsc)}));
    lines.push_back(filled(tr("Hypervisor: {}"), {yes_no(facts.cpu.hypervisor)}));
    if (facts.counter) {
        lines.push_back(
            filled(tr("TSC counter frequency: {} MHz (median of {}× {} ms, spread {} MHz)"),
                   {fixed2(facts.counter->median_mhz), std::to_string(facts.counter->samples),
                    std::to_string(static_cast<int>(kCounterSampleMs)),
                    fixed2(facts.counter->spread_mhz)}));
    } else {
        lines.push_back(tr("TSC counter frequency: (the processor has no counter)"));
    }
    // A long name of the system is shortened so that the version still shows on the line.
    const std::string os_label = tr("Operating system: ");
    const std::string os_version =
        filled(facts.os.is_linux ? tr(", kernel {}") : tr(", version {}"), {facts.os.version});
    // The name gets the columns that label and version leave over. When those two already exceed
    // the line, min makes the difference 0, where a plain unsigned subtraction would wrap to a
    // huge width.
    const std::size_t taken = display_width(os_label) + display_width(os_version);
    lines.push_back(os_label +
                    shortened_to(facts.os.name, kLineColumns - std::min(kLineColumns, taken)) +
                    os_version);
    lines.push_back(tr("Physical memory total/free: ") + megabytes(facts.memory.total_mb, " / ") +
                    megabytes(facts.memory.free_mb, " MB"));
    return lines;
}

CpuFacts read_cpu_facts() {
    // An i486 without CPUID: nothing to read, and no counter (the report says "CPUID not
    // available").
    if (!CPUIDAvailable()) {
        CpuFacts none;
        none.logical_processors = std::thread::hardware_concurrency();
        return none;
    }
    const TCPUIDRegs leaf0 = cpuid_leaf(0);
    const TCPUIDRegs leaf1 = cpuid_leaf(1);
    // The highest extended leaf is asked first, since a leaf beyond it returns nothing meaningful.
    // With 0x80000004 the brand can be read but the power leaf cannot, and the zero used for it
    // reads as no invariant counter.
    const std::uint32_t highest_extended = cpuid_leaf(0x80000000u).EAX;
    std::optional<std::string> brand;
    if (highest_extended >= kBrandLastLeaf) {
        const TCPUIDRegs leaves[3] = {cpuid_leaf(kBrandFirstLeaf), cpuid_leaf(kBrandFirstLeaf + 1),
                                      cpuid_leaf(kBrandLastLeaf)};
        brand = brand_from_registers(leaves);
    }
    const std::uint32_t power_edx = highest_extended >= kPowerLeaf ? cpuid_leaf(kPowerLeaf).EDX : 0;
    return cpu_facts_from(leaf0, leaf1, brand, power_edx, std::thread::hardware_concurrency());
}

// The clock readings lie outside the counter readings, so elapsed time covers the whole counted
// stretch. The end is read afresh and not taken from the loop, so a delay after the wait is
// counted in the time too.
CounterFrequency measure_counter_frequency() {
    std::vector<CounterSample> samples;
    for (int i = 0; i < kCounterSamples; ++i) {
        const double start_ms = monotonic_ms();
        const std::uint64_t start_ticks = read_time_stamp_counter();
        double now = start_ms;
        while (now - start_ms < kCounterSampleMs) now = monotonic_ms();
        const std::uint64_t ticks = read_time_stamp_counter() - start_ticks;
        samples.push_back({ticks, monotonic_ms() - start_ms});
    }
    return counter_frequency(samples);
}

MachineFacts read_machine_facts() {
    MachineFacts facts;
    facts.cpu = read_cpu_facts();
    if (facts.cpu.time_stamp_counter) facts.counter = measure_counter_frequency();
    facts.os = read_os_facts();
    facts.memory = read_memory_facts();
    return facts;
}

}  // namespace varnok::cli
