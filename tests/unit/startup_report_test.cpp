/*
 * Drives the start-up report with a scripted machine and compares the captured lines character by
 * character. One fake answers both the processor and the system questions, so its single call list
 * shows the order across the two. The full report runs first, then its branches for a missing
 * CPUID, an unreadable counter and other separators. After that the formatting functions are
 * checked on their own with register values and tick counts, and at the end the real CPUID and
 * time-stamp instructions run.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "report/cpuid_x86.h"
#include "report/precision_demo.h"
#include "report/startup_report.h"
#include "tests/unit/cp1250_text.h"
#include "text/cp1250.h"

namespace varnok {
namespace {

class LinesPane : public ReportPane {
  public:
    // Copies the text, so the stored line does not depend on how long the caller's view stays
    // valid.
    void append(std::string_view line) override { lines.emplace_back(line); }
    // FAIL marks the test as failed but returns only from this override; the report keeps writing
    // afterwards.
    void remove_first() override { FAIL() << "the start-up report only appends"; }
    void clear() override { FAIL() << "the start-up report only appends"; }
    std::vector<std::string> lines;
};

// A machine of our choosing; it records the order in which it is asked.
class FakeProbe : public ProcessorProbe, public SystemProbe {
  public:
    bool CPUIDAvailable() override {
        calls.push_back("available");
        return has_cpuid;
    }
    void GetCPUIDSignature(TCPUIDRegs& r) override {
        calls.push_back("signature");
        r = regs;
    }
    std::optional<std::uint64_t> measure_cpu_ticks(const TCPUIDRegs&) override {
        calls.push_back("speed");
        return ticks;
    }
    void GetCPUVendor(VendorBuffer& v) override {
        calls.push_back("vendor");
        v = vendor_buffer(0x756E6547, 0x49656E69, 0x6C65746E);  // "GenuineIntel"
    }
    std::string os_text() override {
        calls.push_back("os");
        return os_version_text({2, 5, 1, 2600, "Service Pack 1"});
    }
    MemoryFigures memory_status() override {
        calls.push_back("memory");
        // In units of 1,048,576 bytes the physical total is 511.44 and is expected as 512, while
        // the free 286.10 is expected as 286. The virtual pair is 2047.88 and 1907.35, shown as
        // 2,048 and 1,907.
        return {536'281'088, 300'000'000, 2'147'352'576, 2'000'000'000};
    }

    // These defaults describe a machine that answers everything; a test changes them before it
    // writes the report.
    bool has_cpuid = true;
    // 0x632 reads from the lowest hex digit up: stepping 2, model 3, family 6, and type 0 in the
    // two bits above.
    TCPUIDRegs regs{0x00000632, 0, 0, 0x10};
    // Counted over half a second: 1,396,728,000 * 2 / 1,000,000 = 2793.456, printed as 2793.46. An
    // empty value means no measurement.
    std::optional<std::uint64_t> ticks = 1'396'728'000;
    std::vector<std::string> calls;
};

// Parentheses matter: braces would build a two-character string from 15 and the dash byte.
const std::string kSeparator(15, '\x97');

TEST(StartupReport, ElevenLinesWithCpuid) {
    LinesPane pane;
    FakeProbe probe;
    write_startup_report(pane, probe, probe, FormatSettings{});
    const std::vector<std::string> expected = {
        cp("Přesnost typu Real"),
        "X=X-1/3      -1.29535054557706E-16",
        "X=2/3-1/2    -2.77555756156289E-17",
        "X=X/2          5.42101086242752E-20",
        kSeparator,
        "CPU:  2793.46 MHz  GenuineIntel",
        "Typ: 0  Family: 6  Model: 3  Stepping: 2",
        kSeparator,
        "OS: Windows XP or .NET server (Build 2600: Service Pack 1)",
        cp("Paměť celkem/volná = 512 / 286 MB"),
        cp("Virtul. celkem/volná = 2,048 / 1,907 MB"),
    };
    EXPECT_EQ(pane.lines, expected);
    const std::vector<std::string> order = {"available", "signature", "speed",
                                            "vendor",    "os",        "memory"};
    EXPECT_EQ(probe.calls, order);
}

TEST(StartupReport, TenLinesWithoutCpuidAndNoMeasurement) {
    LinesPane pane;
    FakeProbe probe;
    probe.has_cpuid = false;
    write_startup_report(pane, probe, probe, FormatSettings{});
    // Fatal on a mismatch, because the lines below index into the vector. One line replaces the
    // clock and signature lines, hence ten instead of eleven.
    ASSERT_EQ(pane.lines.size(), 10u);
    EXPECT_EQ(pane.lines[5], "CPUID not available");
    EXPECT_EQ(pane.lines[6], kSeparator);
    // Without CPUID, the signature, speed and vendor must not even be asked for.
    EXPECT_EQ(probe.calls, (std::vector<std::string>{"available", "os", "memory"}));
}

TEST(StartupReport, UnreadableCounterGivesAClockLineWithoutAFigure) {
    LinesPane pane;
    FakeProbe probe;
    probe.ticks.reset();
    write_processor_section(pane, probe, probe, FormatSettings{});
    EXPECT_EQ(pane.lines, (std::vector<std::string>{"CPU:  ? MHz  GenuineIntel",
                                                    "Typ: 0  Family: 6  Model: 3  Stepping: 2"}));
}

TEST(StartupReport, DecimalCommaAndBlankGrouping) {
    LinesPane pane;
    FakeProbe probe;
    FormatSettings czech;
    czech.decimal_separator = ',';
    czech.thousands_separator = '\xA0';
    write_startup_report(pane, probe, probe, czech);
    EXPECT_EQ(pane.lines[1], "X=X-1/3      -1,29535054557706E-16");
    EXPECT_EQ(pane.lines[5], "CPU:  2793,46 MHz  GenuineIntel");
    // The blank is written in UTF-8 for cp and reaches the pane as the single byte A0. The
    // literals are split after it because a hex escape would otherwise swallow the digits that
    // follow. Only the memory figures are grouped; the clock's 2793,46 is not.
    EXPECT_EQ(pane.lines[10], cp("Virtul. celkem/volná = 2\xC2\xA0"
                                 "048 / 1\xC2\xA0"
                                 "907 MB"));
}

// The stored values behind the precision lines: each storage decision shows in the bits.
TEST(PrecisionDemo, ValuesComeFromTheStatedStoresAndPrecisions) {
    // Exact comparison works because 4779 needs just 13 bits. The value is about
    // -1.29535054557706E-16, the figure in the first precision line.
    EXPECT_EQ(subtract_thirds(), -4779.0 * 0x1p-65);
    EXPECT_EQ(two_thirds_minus_half(), -0x1p-55L);
    EXPECT_EQ(smallest_visible_half(), 0x1p-64);
}

struct SignatureCase {
    const char* processor;
    std::uint32_t eax;
    const char* line;
};

class Signature : public testing::TestWithParam<SignatureCase> {};

TEST_P(Signature, ShowsTypeFamilyModelAndSteppingOnly) {
    EXPECT_EQ(signature_line(GetParam().eax), GetParam().line) << GetParam().processor;
}

INSTANTIATE_TEST_SUITE_P(
    RealProcessors, Signature,
    testing::Values(
        SignatureCase{"Pentium III (Coppermine)", 0x00000683,
                      "Typ: 0  Family: 6  Model: 8  Stepping: 3"},
        SignatureCase{"OverDrive type 1", 0x00001632, "Typ: 1  Family: 6  Model: 3  Stepping: 2"},
        // Family 15 with extended family and model bits: bits 14-31 never show.
        SignatureCase{"Athlon 64 (K8)", 0x00020F32, "Typ: 0  Family: 15  Model: 3  Stepping: 2"},
        SignatureCase{"Zen 4 (family 0x19)", 0x00A60F12,
                      "Typ: 0  Family: 15  Model: 1  Stepping: 2"},
        SignatureCase{"486DX", 0x00000400, "Typ: 0  Family: 4  Model: 0  Stepping: 0"}));

TEST(Vendor, TwelveBytesFromEbxEdxEcx) {
    // Each register gives its lowest byte first: 0x68747541 holds 41 75 74 68, "Auth".
    EXPECT_EQ(vendor_text(vendor_buffer(0x68747541, 0x69746E65, 0x444D4163)), "AuthenticAMD");
}

TEST(Vendor, ZeroByteCutsTheText) {
    // The bytes after the zero are all non-zero, so the text has to stop at the first zero rather
    // than merely lose trailing ones.
    EXPECT_EQ(vendor_text(vendor_buffer(0x00434241, 0x48474645, 0x4C4B4A49)), "ABC");
    EXPECT_EQ(vendor_text(vendor_buffer(0, 0, 0)), "");
}

struct ClockCase {
    std::uint64_t ticks;
    const char* line;
};

class Clock : public testing::TestWithParam<ClockCase> {};

TEST_P(Clock, TicksOverHalfASecondInMegahertz) {
    const VendorBuffer vendor = vendor_buffer(0x68747541, 0x69746E65, 0x444D4163);
    EXPECT_EQ(clock_line(clock_rate_mhz(GetParam().ticks), vendor, FormatSettings{}),
              GetParam().line);
}

// Cut to 32 bits, 5,000,000,000 ticks would show 1410.07 MHz and 4,294,967,296 would show 0.00. A
// measured zero prints as 0.00, unlike the "?" of a missing measurement.
INSTANTIATE_TEST_SUITE_P(
    Differences, Clock,
    testing::Values(ClockCase{1'396'728'000, "CPU:  2793.46 MHz  AuthenticAMD"},
                    // Past 2^32 ticks the full 64-bit difference counts.
                    ClockCase{5'000'000'000, "CPU:  10000.00 MHz  AuthenticAMD"},
                    ClockCase{4'294'967'296, "CPU:  8589.93 MHz  AuthenticAMD"},
                    ClockCase{0, "CPU:  0.00 MHz  AuthenticAMD"}));

// This machine has CPUID: the probe's instructions run for real.
TEST(CpuidInstructions, WorkOnThisProcessor) {
    ASSERT_TRUE(CPUIDAvailable());
    // Starts zeroed, so a call that wrote nothing would give an empty text and fail the length
    // check.
    VendorBuffer vendor{};
    GetCPUVendor(vendor);
    EXPECT_EQ(vendor_text(vendor).size(), 12u);
    TCPUIDRegs regs;
    GetCPUIDSignature(regs);
    EXPECT_NE(regs.EAX, 0u);
    // The first reading is stored in its own statement, since the order in which function
    // arguments are evaluated is not fixed.
    const std::uint64_t a = read_time_stamp_counter();
    EXPECT_GT(read_time_stamp_counter(), a);
}

}  // namespace
}  // namespace varnok
