// What the window's report cannot tell about the machine: the processor's brand and features,
// the counter's frequency measured precisely, the system as it names itself today and the
// memory without the old 4 GiB cap.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "report/cpu_identity.h"
#include "report/system_probe.h"
#include "text/format_settings.h"

namespace varnok::cli {

// The processor's identity (report/cpu_identity.h) with its texts in UTF-8, and the number of
// processors the system runs.
struct CpuFacts {
    std::string vendor;                // UTF-8
    std::optional<std::string> brand;  // CPUID 0x80000002-4, where the processor has them
    // The raw 4-bit fields of the signature, as the window shows them.
    SignatureFields signature;
    unsigned logical_processors = 0;
    bool time_stamp_counter = false;  // leaf 1 EDX bit 4: the counter can be read at all
    bool invariant_tsc = false;
    bool hypervisor = false;
};

// One busy-wait sample: counter ticks over a stretch of the monotonic clock.
struct CounterSample {
    std::uint64_t ticks = 0;
    double elapsed_ms = 0.0;
};

struct CounterFrequency {
    double median_mhz = 0.0;
    double spread_mhz = 0.0;  // largest less smallest sample
    int samples = 0;
};

struct OsFacts {
    std::string name;     // UTF-8: PRETTY_NAME, or the product name of Windows
    std::string version;  // the kernel release, or major.minor.build
    bool is_linux = false;
};

struct MemoryFacts {
    std::uint64_t total_mb = 0;
    std::uint64_t free_mb = 0;
};

struct MachineFacts {
    CpuFacts cpu;
    std::optional<CounterFrequency> counter;  // none without a time-stamp counter
    OsFacts os;
    MemoryFacts memory;
};

// ---- pure parts -----------------------------------------------------------------------------

CpuFacts cpu_facts_from(const CpuIdentity& identity, unsigned logical_processors);
CounterFrequency counter_frequency(std::span<const CounterSample> samples);
std::uint64_t whole_megabytes(std::uint64_t bytes);  // rounded to nearest
// The physical memory in whole megabytes, the free never above the total (Wine has told more
// free memory than there is).
MemoryFacts memory_facts(std::uint64_t total_bytes, std::uint64_t free_bytes);

// The Czech lines after the window's report (UTF-8).
std::vector<std::string> machine_facts_lines(const MachineFacts& facts,
                                             const FormatSettings& settings);

// ---- gathering ------------------------------------------------------------------------------

inline constexpr int kCounterSamples = 5;
inline constexpr double kCounterSampleMs = 100.0;

CpuFacts read_cpu_facts();
// Busy-waits kCounterSamples stretches of kCounterSampleMs on the monotonic clock.
CounterFrequency measure_counter_frequency();
OsFacts read_os_facts();
MemoryFacts read_memory_facts();
MachineFacts read_machine_facts();

// The probe behind the window's report lines on this system.
std::unique_ptr<SystemProbe> machine_probe();

}  // namespace varnok::cli
