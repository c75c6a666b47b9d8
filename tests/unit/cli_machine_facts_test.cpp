#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "cli/machine/machine_facts.h"
#include "cli/output/text_columns.h"
#include "report/cpu_probe.h"
#include "report/linux_system_text.h"

namespace varnok::cli {
namespace {

// Leaves 0x80000002-4 holding the text, padded with zero bytes, as a processor returns them.
std::array<TCPUIDRegs, 3> brand_leaves(const std::string& text) {
    char bytes[48] = {};
    std::memcpy(bytes, text.data(), std::min<std::size_t>(text.size(), 48));
    std::array<TCPUIDRegs, 3> leaves{};
    std::uint32_t words[12];
    std::memcpy(words, bytes, 48);
    for (int i = 0; i < 3; ++i)
        leaves[i] = {words[4 * i], words[4 * i + 1], words[4 * i + 2], words[4 * i + 3]};
    return leaves;
}

// A processor's leaves as a table; a leaf it does not hold reads as zero. Notes what was asked.
class LeafTable : public LeafReader {
  public:
    explicit LeafTable(std::map<std::uint32_t, TCPUIDRegs> leaves) : leaves_(std::move(leaves)) {}
    TCPUIDRegs leaf(std::uint32_t number) const override {
        asked.push_back(number);
        const auto found = leaves_.find(number);
        return found == leaves_.end() ? TCPUIDRegs{} : found->second;
    }
    mutable std::vector<std::uint32_t> asked;

  private:
    std::map<std::uint32_t, TCPUIDRegs> leaves_;
};

// Leaves 0 and 1 and, where there is a brand or a power leaf's EDX, the extended leaves up to
// 0x80000008 that hold them.
LeafTable processor_leaves(const TCPUIDRegs& leaf0, const TCPUIDRegs& leaf1,
                           const std::optional<std::string>& brand, std::uint32_t power_leaf_edx) {
    std::map<std::uint32_t, TCPUIDRegs> leaves{{0, leaf0}, {1, leaf1}};
    if (brand || power_leaf_edx != 0) {
        leaves[0x80000000u] = {0x80000008u, 0, 0, 0};
        const std::array<TCPUIDRegs, 3> brand_registers = brand_leaves(brand.value_or(""));
        for (std::uint32_t i = 0; i < 3; ++i) leaves[0x80000002u + i] = brand_registers[i];
        leaves[0x80000007u] = {0, 0, 0, power_leaf_edx};
    }
    return LeafTable(std::move(leaves));
}

CpuFacts facts_of_leaves(const TCPUIDRegs& leaf0, const TCPUIDRegs& leaf1,
                         const std::optional<std::string>& brand, std::uint32_t power_leaf_edx,
                         unsigned logical_processors) {
    return cpu_facts_from(decode(processor_leaves(leaf0, leaf1, brand, power_leaf_edx)),
                          logical_processors);
}

TEST(MachineFacts, BrandStringUpToTheZeroByteWithoutItsPaddingBlanks) {
    // Intel pads its brand strings on the left, AMD on the right.
    EXPECT_EQ(brand_text(brand_leaves("       Intel(R) Pentium(R) 4 CPU 2.80GHz")),
              "Intel(R) Pentium(R) 4 CPU 2.80GHz");
    EXPECT_EQ(brand_text(brand_leaves("AMD EPYC 7763 64-Core Processor                ")),
              "AMD EPYC 7763 64-Core Processor");
    // All 48 bytes used, no zero byte.
    const std::string full(48, 'X');
    EXPECT_EQ(brand_text(brand_leaves(full)), full);
    EXPECT_EQ(brand_text(brand_leaves("")), "");
}

TEST(MachineFacts, CpuFieldsFromTheRegistersOfARealProcessor) {
    // An AMD EPYC (Zen 3) under a hypervisor: leaf 0 "AuthenticAMD", leaf 1 EAX 0x00A00F11 (family
    // 15 + extended 10, model 1, stepping 1), ECX bit 31 set; invariant TSC in 0x80000007 EDX.
    const TCPUIDRegs leaf0{0x10, 0x68747541, 0x444D4163, 0x69746E65};
    const TCPUIDRegs leaf1{0x00A00F11, 0x00020800, 0xFED83203, 0x178BFBFF};
    const CpuFacts facts = facts_of_leaves(leaf0, leaf1, "AMD EPYC 7763", 0x00000100, 2);
    EXPECT_EQ(facts.vendor, "AuthenticAMD");
    EXPECT_EQ(facts.brand, "AMD EPYC 7763");
    EXPECT_EQ(facts.signature.type, 0);
    EXPECT_EQ(facts.signature.family, 15);  // the 4-bit field, as the window shows it
    EXPECT_EQ(facts.signature.model, 1);
    EXPECT_EQ(facts.signature.stepping, 1);
    EXPECT_EQ(facts.logical_processors, 2u);
    EXPECT_TRUE(facts.invariant_tsc);
    EXPECT_TRUE(facts.hypervisor);

    // A Pentium III (0x683) on bare metal: no brand leaves, no invariant counter.
    const CpuFacts p3 = facts_of_leaves({2, 0x756E6547, 0x6C65746E, 0x49656E69},
                                        {0x00000683, 0, 0, 0x0383FBFF}, std::nullopt, 0, 1);
    EXPECT_EQ(p3.vendor, "GenuineIntel");
    EXPECT_FALSE(p3.brand.has_value());
    EXPECT_EQ(p3.signature.family, 6);
    EXPECT_EQ(p3.signature.model, 8);
    EXPECT_EQ(p3.signature.stepping, 3);
    EXPECT_FALSE(p3.invariant_tsc);
    EXPECT_FALSE(p3.hypervisor);
}

// Leaf 0 and leaf 1 of processors from the reference table's era to today, and what both the
// window's signature line and the companion's facts make of them: one decoder for both.
struct RealProcessor {
    const char* name;
    TCPUIDRegs leaf0, leaf1;
    const char* vendor;
    const char* signature_line;
    bool time_stamp_counter;
};

constexpr TCPUIDRegs kIntelLeaf0{1, 0x756E6547, 0x6C65746E, 0x49656E69};  // "GenuineIntel"
constexpr TCPUIDRegs kAmdLeaf0{1, 0x68747541, 0x444D4163, 0x69746E65};    // "AuthenticAMD"

class RealProcessors : public testing::TestWithParam<RealProcessor> {};

TEST_P(RealProcessors, TheSignatureDecodedAlikeForTheWindowAndTheCompanion) {
    const RealProcessor& p = GetParam();
    const CpuFacts facts = facts_of_leaves(p.leaf0, p.leaf1, std::nullopt, 0, 1);
    EXPECT_EQ(facts.vendor, p.vendor);
    EXPECT_EQ(signature_line(p.leaf1.EAX), p.signature_line);
    EXPECT_EQ("Typ: " + std::to_string(facts.signature.type) +
                  "  Family: " + std::to_string(facts.signature.family) +
                  "  Model: " + std::to_string(facts.signature.model) +
                  "  Stepping: " + std::to_string(facts.signature.stepping),
              p.signature_line);
    EXPECT_EQ(facts.time_stamp_counter, p.time_stamp_counter);
    EXPECT_FALSE(facts.brand.has_value());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RealProcessors,
    testing::Values(
        // An i486 DX4 of the later steppings, which have CPUID but no time-stamp counter.
        RealProcessor{"i486_dx4",
                      {1, 0x756E6547, 0x6C65746E, 0x49656E69},
                      {0x480, 0, 0, 0x3},
                      "GenuineIntel",
                      "Typ: 0  Family: 4  Model: 8  Stepping: 0",
                      false},
        // A Pentium 133 (P54C): the counter, no brand string.
        RealProcessor{"pentium",
                      kIntelLeaf0,
                      {0x52C, 0, 0, 0x1BF},
                      "GenuineIntel",
                      "Typ: 0  Family: 5  Model: 2  Stepping: 12",
                      true},
        // A Pentium III 866 (Coppermine).
        RealProcessor{"pentium_iii",
                      {3, 0x756E6547, 0x6C65746E, 0x49656E69},
                      {0x683, 0, 0, 0x0383F9FF},
                      "GenuineIntel",
                      "Typ: 0  Family: 6  Model: 8  Stepping: 3",
                      true},
        // An Athlon 1 GHz (Thunderbird).
        RealProcessor{"athlon",
                      kAmdLeaf0,
                      {0x642, 0, 0, 0x0183F9FF},
                      "AuthenticAMD",
                      "Typ: 0  Family: 6  Model: 4  Stepping: 2",
                      true},
        // A Core i7-8700K: extended model 9 is not among the fields shown.
        RealProcessor{"core_i7_8700k",
                      {0x16, 0x756E6547, 0x6C65746E, 0x49656E69},
                      {0x906EA, 0, 0x7FFAFBFF, 0xBFEBFBFF},
                      "GenuineIntel",
                      "Typ: 0  Family: 6  Model: 14  Stepping: 10",
                      true},
        // A Ryzen 9 7950X: family 15 + extended 10, shown as the 4-bit field.
        RealProcessor{"ryzen_9_7950x",
                      {0x10, 0x68747541, 0x444D4163, 0x69746E65},
                      {0xA60F12, 0, 0x7ED8320B, 0x178BFBFF},
                      "AuthenticAMD",
                      "Typ: 0  Family: 15  Model: 1  Stepping: 2",
                      true}),
    [](const testing::TestParamInfo<RealProcessor>& info) { return std::string(info.param.name); });

TEST(CpuIdentity, LeavesBeyondTheHighestAreNotAskedAndCountAsZero) {
    // Leaf 0 says there is no leaf 1; the extended range ends before the brand's last leaf.
    const LeafTable leaves({{0, {0, 0x756E6547, 0x6C65746E, 0x49656E69}},
                            {1, {0x683, 0, 0x80000000u, 0x10}},
                            {0x80000000u, {0x80000003u, 0, 0, 0}},
                            {0x80000002u, brand_leaves("Pentium")[0]},
                            {0x80000007u, {0, 0, 0, 0x100}}});
    const CpuIdentity identity = decode(leaves);
    EXPECT_EQ(vendor_text(identity.vendor), "GenuineIntel");
    EXPECT_EQ(identity.signature, SignatureFields{});
    EXPECT_FALSE(identity.time_stamp_counter);
    EXPECT_FALSE(identity.hypervisor);
    EXPECT_FALSE(identity.brand.has_value());
    EXPECT_FALSE(identity.invariant_tsc);
    EXPECT_EQ(leaves.asked, (std::vector<std::uint32_t>{0, 0x80000000u}));
}

TEST(CpuIdentity, AnExtendedHighestLeafBelowTheRangeMeansNoExtendedLeaves) {
    // Processors without the extended range answer 0x80000000 with some basic leaf's values.
    const LeafTable leaves({{0, {2, 0x756E6547, 0x6C65746E, 0x49656E69}},
                            {1, {0x683, 0, 0, 0x0383FBFF}},
                            {0x80000000u, {0x00000002u, 0, 0, 0}},
                            {0x80000007u, {0, 0, 0, 0x100}}});
    const CpuIdentity identity = decode(leaves);
    EXPECT_EQ(identity.signature, (SignatureFields{0, 6, 8, 3}));
    EXPECT_TRUE(identity.time_stamp_counter);
    EXPECT_FALSE(identity.invariant_tsc);
    EXPECT_EQ(leaves.asked, (std::vector<std::uint32_t>{0, 0x80000000u, 1}));
}

TEST(CpuIdentity, TheWindowsLeavesDecodeAsTheCompanionsDo) {
    const TCPUIDRegs leaf0{0x16, 0x756E6547, 0x6C65746E, 0x49656E69};
    const TCPUIDRegs leaf1{0x906EA, 0, 0xFFFAFBFF, 0xBFEBFBFF};
    const CpuIdentity window =
        basic_identity(vendor_buffer(leaf0.EBX, leaf0.EDX, leaf0.ECX), leaf1);
    const CpuIdentity companion = decode(processor_leaves(leaf0, leaf1, std::nullopt, 0));
    EXPECT_EQ(window.vendor, companion.vendor);
    EXPECT_EQ(window.signature, companion.signature);
    EXPECT_EQ(window.time_stamp_counter, companion.time_stamp_counter);
    EXPECT_TRUE(companion.hypervisor);
    EXPECT_EQ(window.hypervisor, companion.hypervisor);
}

TEST(MachineFacts, CounterFrequencyIsTheMedianOfTheSamplesWithTheirSpread) {
    const CounterSample samples[] = {
        {300'000'000, 100.0},  // 3000 MHz
        {300'300'000, 100.0},  // 3003
        {330'000'000, 110.0},  // 3000
        {299'000'000, 100.0},  // 2990
        {301'000'000, 100.0},  // 3010
    };
    const CounterFrequency frequency = counter_frequency(samples);
    EXPECT_DOUBLE_EQ(frequency.median_mhz, 3000.0);
    EXPECT_DOUBLE_EQ(frequency.spread_mhz, 20.0);
    EXPECT_EQ(frequency.samples, 5);
}

TEST(MachineFacts, WholeMegabytesRoundToNearestWithoutA4GiBCap) {
    EXPECT_EQ(whole_megabytes(0), 0u);
    EXPECT_EQ(whole_megabytes((1u << 19) - 1), 0u);
    EXPECT_EQ(whole_megabytes(1u << 19), 1u);
    EXPECT_EQ(whole_megabytes(std::uint64_t{64} << 30), 65536u);
    // Free memory never above the total, whatever the system told.
    const MemoryFacts told_more =
        memory_facts(std::uint64_t{3625} << 20, std::uint64_t{23584} << 20);
    EXPECT_EQ(told_more.total_mb, 3625u);
    EXPECT_EQ(told_more.free_mb, 3625u);
    const MemoryFacts usual = memory_facts(std::uint64_t{24106} << 20, std::uint64_t{23570} << 20);
    EXPECT_EQ(usual.free_mb, 23570u);
}

TEST(MachineFacts, CzechLinesInTheUsersForms) {
    MachineFacts facts;
    facts.cpu = facts_of_leaves({0, 0x68747541, 0x444D4163, 0x69746E65}, {0x00A00F11, 0, 0, 0x10},
                                "AMD EPYC 7763", 0x100, 16);
    facts.counter = CounterFrequency{2445.4049, 0.125, 5};
    facts.os = {"Debian GNU/Linux 12 (bookworm)", "6.1.0-28-amd64", true};
    facts.memory = {65536, 61234};
    FormatSettings czech;
    czech.decimal_separator = ',';
    czech.thousands_separator = '\xA0';
    const std::vector<std::string> expected = {
        "Procesor: AMD EPYC 7763",
        "Logické procesory: 16",
        "Invariantní čítač TSC: ano",
        "Hypervizor: ne",
        "Frekvence čítače TSC: 2445,40 MHz (medián 5× 100 ms, rozptyl 0,13 MHz)",
        "Operační systém: Debian GNU/Linux 12 (bookworm), jádro 6.1.0-28-amd64",
        "Fyzická paměť celkem/volná: 65\u00A0536 / 61\u00A0234 MB",
    };
    EXPECT_EQ(machine_facts_lines(facts, czech), expected);

    facts.cpu.brand.reset();
    facts.counter.reset();
    facts.os = {"Windows 10 Pro", "10.0.19045", false};
    const std::vector<std::string> windows = machine_facts_lines(facts, FormatSettings{});
    EXPECT_EQ(windows[0], "Procesor: (značku procesor neuvádí)");
    EXPECT_EQ(windows[4], "Frekvence čítače TSC: (procesor čítač nemá)");
    EXPECT_EQ(windows[5], "Operační systém: Windows 10 Pro, verze 10.0.19045");
}

TEST(MachineFacts, EveryLineFitsEightyColumnsWithTheLongestNames) {
    MachineFacts facts;
    // A brand of all 48 characters CPUID has room for.
    facts.cpu = facts_of_leaves({0, 0x68747541, 0x444D4163, 0x69746E65}, {0x00A00F11, 0, 0, 0x10},
                                "AMD Ryzen Threadripper PRO 7995WX 96-Cores @5GHz", 0x100, 192);
    ASSERT_EQ(facts.cpu.brand->size(), 48u);
    facts.counter = CounterFrequency{5123.4567, 987.654, 5};
    facts.os = {"Oracle Linux Server 9.4 for Exadata Database Machine (extended support)",
                "5.15.0-208.159.3.2.el9uek.x86_64", true};
    facts.memory = {12345678, 12345678};
    FormatSettings czech;
    czech.decimal_separator = ',';
    czech.thousands_separator = '\xA0';
    const std::vector<std::string> lines = machine_facts_lines(facts, czech);
    for (const std::string& line : lines) EXPECT_LT(display_width(line), kTextColumns) << line;
    EXPECT_EQ(lines[0], "Procesor: " + *facts.cpu.brand);
    // A long system name gives way to the kernel's release, which shows whole.
    EXPECT_EQ(lines[5].rfind("Operační systém: Oracle Linux Server ", 0), 0u) << lines[5];
    EXPECT_NE(lines[5].find("…, jádro 5.15.0-208.159.3.2.el9uek.x86_64"), std::string::npos)
        << lines[5];
}

TEST(LinuxSystemText, PrettyNameOfOsRelease) {
    EXPECT_EQ(os_release_pretty_name("NAME=\"Debian GNU/Linux\"\n"
                                     "PRETTY_NAME=\"Debian GNU/Linux 12 (bookworm)\"\n"
                                     "VERSION_ID=\"12\"\n"),
              "Debian GNU/Linux 12 (bookworm)");
    EXPECT_EQ(os_release_pretty_name("PRETTY_NAME='Arch Linux'"), "Arch Linux");
    EXPECT_EQ(os_release_pretty_name("  PRETTY_NAME=Plain\n"), "Plain");
    EXPECT_EQ(os_release_pretty_name("PRETTY_NAME=\"Say \\\"hi\\\" \\$HOME\"\n"),
              "Say \"hi\" $HOME");
    // Absent: the file's own rule says "Linux".
    EXPECT_EQ(os_release_pretty_name("NAME=Foo\nVERSION=1\n"), "Linux");
    EXPECT_EQ(os_release_pretty_name(""), "Linux");
}

TEST(LinuxSystemText, OsLineKeepsTheWindowsPattern) {
    EXPECT_EQ(linux_os_text("Debian GNU/Linux 12 (bookworm)", "6.1.0-28-amd64"),
              "Debian GNU/Linux 12 (bookworm) (Linux 6.1.0-28-amd64)");
}

TEST(LinuxSystemText, KilobyteFiguresOfProcFiles) {
    const char* meminfo =
        "MemTotal:       24683520 kB\nMemFree:        20000000 kB\nMemAvailable:   23000000 kB\n";
    EXPECT_EQ(proc_kilobytes(meminfo, "MemTotal"), std::uint64_t{24683520} * 1024);
    EXPECT_EQ(proc_kilobytes(meminfo, "MemAvailable"), std::uint64_t{23000000} * 1024);
    EXPECT_EQ(proc_kilobytes(meminfo, "Mem"), std::nullopt);  // a prefix is not the key
    EXPECT_EQ(proc_kilobytes(meminfo, "SwapTotal"), std::nullopt);
    EXPECT_EQ(proc_kilobytes("VmSize:\t  10236 kB\n", "VmSize"), std::uint64_t{10236} * 1024);
}

}  // namespace
}  // namespace varnok::cli
