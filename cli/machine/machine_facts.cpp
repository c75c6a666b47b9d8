/*
 * Reads what the processor, the system and the memory tell about the machine and words it as
 * report lines. read_machine_facts starts with the processor, since its time-stamp flag decides
 * whether the counter's frequency is measured at all; the system and memory figures come from
 * functions each platform supplies. Arithmetic and wording work on plain values, apart from the
 * functions that touch the hardware.
 */
#include "cli/machine/machine_facts.h"

#include <algorithm>
#include <thread>

#include "cli/language/messages.h"
#include "cli/measuring/clock.h"
#include "cli/measuring/statistics.h"
#include "cli/output/text_columns.h"
#include "cli/output/utf8_forms.h"
#include "report/cpuid_x86.h"
#include "report/machine_probe.h"
#include "text/cp1250.h"
#include "text/text_forms.h"

namespace varnok::cli {

namespace {

std::string yes_no(bool value) {
    return value ? tr("yes") : tr("no");
}

}  // namespace

// Vendor and brand are converted from CP1250, because the texts in CpuFacts are UTF-8. A missing
// brand stays none, and machine_facts_lines then puts a phrase in its place.
CpuFacts cpu_facts_from(const CpuIdentity& identity, unsigned logical_processors) {
    CpuFacts facts;
    facts.vendor = cp1250_to_utf8(vendor_text(identity.vendor));
    if (identity.brand) facts.brand = cp1250_to_utf8(*identity.brand);
    facts.signature = identity.signature;
    facts.logical_processors = logical_processors;
    facts.time_stamp_counter = identity.time_stamp_counter;
    facts.invariant_tsc = identity.invariant_tsc;
    facts.hypervisor = identity.hypervisor;
    return facts;
}

// Ticks divided by microseconds are MHz: 300,000,000 ticks over 100 ms give 3e8 / 1e5 = 3000. A
// sample without elapsed time is dropped before it can divide by zero, so the returned count can
// be smaller than the number of samples given; with none left, all fields are zero.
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

// Half a megabyte (2^19 bytes) is added before the shift cuts the fraction off: 1.5 MiB becomes 2,
// one byte less becomes 1.
std::uint64_t whole_megabytes(std::uint64_t bytes) {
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
    // Widths count screen columns, not bytes, which differ for accented letters in UTF-8. The
    // inner min below keeps the unsigned subtraction from wrapping when label and version alone
    // fill the line; the name then gets 0 columns.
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
        // The defaults leave time_stamp_counter false, so read_machine_facts does not go on to
        // measure a counter.
        CpuFacts none;
        none.logical_processors = std::thread::hardware_concurrency();
        return none;
    }
    return cpu_facts_from(decode(ProcessorLeaves{}), std::thread::hardware_concurrency());
}

// In each sample the clock is read before the first ticks and again after the last, so the elapsed
// time encloses the counted stretch. That second reading also means a wait that overran 100 ms is
// divided by its real length.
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

std::unique_ptr<SystemProbe> machine_probe() {
    return std::make_unique<MachineProbe>();
}

}  // namespace varnok::cli
