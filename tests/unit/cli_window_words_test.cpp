// The lines the companion shares with the window: the window's figures with the companion's
// words, and in Czech the window's lines unchanged.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "bench/benchmark_run.h"
#include "cli/window_words.h"
#include "message_language_scope.h"
#include "report/cpu_probe.h"
#include "report/os_memory.h"
#include "report/precision_demo.h"
#include "report/startup_report.h"
#include "text/cp1250.h"

namespace varnok::cli {
namespace {

struct SharedLineCase {
    std::string window;  // CP1250, as the window writes it
    const char* english;
};

std::vector<SharedLineCase> shared_lines() {
    const FormatSettings settings{};
    const MemoryFigures memory{536'281'088, 300'000'000, 2'147'352'576, 2'000'000'000};
    return {
        {std::string(kPrecisionHeading), "Precision of the Real type"},
        {std::string(kNoCpuidLine), "CPUID not available"},
        {signature_line(0x00000632), "Type: 0  Family: 6  Model: 3  Stepping: 2"},
        {physical_memory_line(memory, settings), "Memory total/free = 512 / 286 MB"},
        {virtual_memory_line(memory, settings), "Virtual total/free = 2,048 / 1,907 MB"},
        {pi_line(settings), "Pi = 3.14159265358979"},
        // Lines with no words of a language keep the window's text in both.
        {subtract_thirds_line(settings), "X=X-1/3      -1.29535054557706E-16"},
        {clock_line(2793.46, vendor_buffer(0x756E6547, 0x49656E69, 0x6C65746E), settings),
         "CPU:  2793.46 MHz  GenuineIntel"},
        {e_line(2.718281828459045, settings), "e  = 2.71828182845905"},
        {"OS: Windows 95 (Build 950)", "OS: Windows 95 (Build 950)"},
    };
}

TEST(CliWindowWords, EnglishWordsWithTheWindowsFigures) {
    const MessageLanguageInScope english(MessageLanguage::kEnglish);
    for (const SharedLineCase& c : shared_lines()) {
        EXPECT_EQ(in_message_language(c.window), c.english) << cp1250_to_utf8(c.window);
    }
}

TEST(CliWindowWords, CzechGivesTheWindowsLinesUnchanged) {
    const MessageLanguageInScope czech(MessageLanguage::kCzech);
    for (const SharedLineCase& c : shared_lines()) {
        if (c.window == kNoCpuidLine) continue;  // the window's one English line
        EXPECT_EQ(in_message_language(c.window), cp1250_to_utf8(c.window))
            << cp1250_to_utf8(c.window);
    }
    EXPECT_EQ(in_message_language(kNoCpuidLine), "CPUID není k dispozici");
}

struct FaultCase {
    x87::Fault fault;
    const char* czech;
};

TEST(CliWindowWords, TheErrorBoxMessageInEachLanguage) {
    const FaultCase cases[] = {
        {x87::Fault::kOverflow, "Přetečení v plovoucí čárce."},
        {x87::Fault::kDivisionByZero, "Dělení nulou v plovoucí čárce."},
        {x87::Fault::kInvalidOperation, "Neplatná operace v plovoucí čárce."},
    };
    for (const FaultCase& c : cases) {
        {
            // In English the companion writes what the window's box shows.
            const MessageLanguageInScope english(MessageLanguage::kEnglish);
            EXPECT_EQ(fault_text(c.fault), std::string(x87::fault_message(c.fault)) + ".");
        }
        const MessageLanguageInScope czech(MessageLanguage::kCzech);
        EXPECT_EQ(fault_text(c.fault), c.czech);
    }
}

}  // namespace
}  // namespace varnok::cli
