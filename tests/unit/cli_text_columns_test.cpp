#include <gtest/gtest.h>

#include <pthread.h>

#include <functional>
#include <string>

#include "cli/output/stand_ins.h"
#include "cli/output/terminal_width.h"
#include "cli/output/text_columns.h"

namespace varnok::cli {
namespace {

TEST(TextColumns, DisplayWidthCountsColumnsNotBytes) {
    EXPECT_EQ(display_width("Pí ►█"), 5u);
    EXPECT_EQ(display_width(""), 0u);
    EXPECT_EQ(display_width("中文"), 4u);     // East Asian wide
    EXPECT_EQ(display_width("ＡＢ"), 4u);     // full-width forms
    EXPECT_EQ(display_width("e\u0301"), 1u);  // e and a combining acute
    // Emoji shown as emoji, in every block that has them; a symbol shown as text is narrow.
    EXPECT_EQ(display_width("🚀⚡✅⌚🟠🫠🀄🆗"), 16u);
    EXPECT_EQ(display_width("☺♥"), 2u);
    EXPECT_EQ(display_width("a\u200Bb"), 2u);  // a zero-width space
    EXPECT_EQ(display_width("\xFF"
                            "a"),
              2u);  // a malformed byte counts one
}

TEST(TextColumns, PaddedToAWidthOrGivenWhole) {
    EXPECT_EQ(padded_right("Pí", 4), "Pí  ");
    EXPECT_EQ(padded_left("Pí", 4), "  Pí");
    EXPECT_EQ(padded_right("中文", 5), "中文 ");
    EXPECT_EQ(padded_left("dlouhý", 3), "dlouhý");
}

TEST(TextColumns, ShortenedWithAnEllipsisWithinTheWidth) {
    EXPECT_EQ(shortened_to("Přesnost", 8), "Přesnost");
    EXPECT_EQ(shortened_to("Přesnost", 7), "Přesno…");
    EXPECT_EQ(shortened_to("Přesnost", 1), "…");
    EXPECT_EQ(shortened_to("Přesnost", 0), "");
    EXPECT_EQ(shortened_to("Intel Core i7", 12), "Intel Core…");  // no blank before the ellipsis
    // A wide character that would cross the width stays out whole.
    EXPECT_EQ(shortened_to("a中文", 4), "a中…");
    EXPECT_EQ(shortened_to("a中文", 3), "a…");
    for (std::size_t width = 0; width < 12; ++width)
        EXPECT_LE(display_width(shortened_to("x中ěy\u0301文字ab", width)), width) << width;
}

TEST(TextColumns, FittedKeepsTheTailWholeWhileTheHeadCanGive) {
    EXPECT_EQ(fitted("Intel Core", " (Linux)", 30), "Intel Core (Linux)");
    EXPECT_EQ(fitted("Intel Core i7-8700K CPU", " (Linux)", 20), "Intel Core… (Linux)");
    EXPECT_EQ(fitted("Intel Core i7-8700K CPU", " (Linux)", 21), "Intel Core i… (Linux)");
    EXPECT_EQ(fitted("Intel Core i7-8700K CPU", " (Linux)", 22), "Intel Core i7… (Linux)");
    // What tells namesakes apart stays whole, the head giving all but its first character.
    EXPECT_EQ(fitted("Intel Core i7", " (Debian GNU/Linux 12)", 24), "I… (Debian GNU/Linux 12)");
    EXPECT_EQ(fitted("Oxide Virtual Turin-like Processor", " (Debian GNU/Linux 12 (bookworm))", 37),
              "Oxi… (Debian GNU/Linux 12 (bookworm))");
    // Only a tail too long even for that is shortened, at its end.
    EXPECT_EQ(fitted("Intel Core i7", " (Debian GNU/Linux 12)", 12), "I… (Debian…");
    EXPECT_EQ(fitted("Intel Core i7", " (Linux)", 1), "…");
    for (std::size_t width = 0; width < 30; ++width)
        EXPECT_LE(display_width(fitted("中文处理器", " (Windows 10 Pro)", width)), width) << width;
}

TEST(TextColumns, PrintableReplacesWhatCouldBreakOrReorderALine) {
    EXPECT_EQ(printable("AMD Ryzen 7 5800X 8-Core"), "AMD Ryzen 7 5800X 8-Core");
    EXPECT_EQ(printable("Přesnost π ►"), "Přesnost π ►");
    EXPECT_EQ(printable("a\nb\rc\td\x1b[31m"), "a�b�c�d�[31m");
    EXPECT_EQ(printable("a\x7F"
                        "b\u0085c"),
              "a�b�c");
    EXPECT_EQ(printable("x\u202Ey\u2066z\u2028"), "x�y�z�");
    EXPECT_EQ(printable("\xC3"), "�");  // malformed UTF-8
}

struct ShorteningCase {
    const char* text;
    std::size_t columns;
    const char* expected;
};

TEST(TextColumns, ShortenedOnACharacterBoundaryEndingInAnEllipsis) {
    const ShorteningCase cases[] = {
        {"počítač", 7, "počítač"},  // fits as it is
        {"počítač", 8, "počítač"},
        {"počítač", 6, "počít…"},
        {"počítač", 3, "po…"},   // the cut falls before a two-byte character
        {"počítač", 4, "poč…"},  // and after one
        {"►█░", 2, "►…"},        // three-byte characters
        {"počítač", 1, "…"},
        {"počítač", 0, ""},
        {"", 0, ""},
    };
    for (const ShorteningCase& c : cases) {
        const std::string shortened = shortened_to(c.text, c.columns);
        EXPECT_EQ(shortened, c.expected) << c.text << " in " << c.columns;
        EXPECT_LE(display_width(shortened), c.columns) << shortened;
    }
}

struct ColumnsCase {
    std::size_t reported;
    const char* columns_variable;
    std::size_t expected;
};

TEST(TerminalWidth, TheSystemsWidthElseColumnsElseEighty) {
    const ColumnsCase cases[] = {
        {120, "40", 120},
        {0, "40", 40},
        {0, nullptr, 80},
        {0, "", 80},
        {0, "0", 80},
        {0, "-5", 80},
        {0, "40x", 80},
        {0, "wide", 80},
        // Taken at most as wide as the widest terminal laid out for, before any arithmetic.
        {0, "6148914691236517206", kWidestTerminal},
        {0, "18446744073709551615", kWidestTerminal},
        {0, "18446744073709551616", 80},  // no number of columns at all
        {65535, nullptr, kWidestTerminal},
        {0, "10000", 10000},
    };
    for (const ColumnsCase& c : cases) {
        EXPECT_EQ(columns_or_fallback(c.reported, c.columns_variable), c.expected)
            << c.reported << ", COLUMNS=" << (c.columns_variable ? c.columns_variable : "(none)");
    }
}

}  // namespace
}  // namespace varnok::cli

namespace varnok::cli {
namespace {

// A character set of the first 384 code points, as ISO-8859-2 lacks "►", "…", "π" and blocks.
bool latin_only(char32_t c) {
    return c < 0x180;
}

TEST(StandIns, ReadableAsciiThatKeepsTheColumnsInLine) {
    const struct {
        const char* text;
        const char* expected;
    } cases[] = {
        // A cut name in a row: the ellipsis's two more columns come out of the padding.
        {"   1 ► Oxide Virtual…     32,48 ms  █▌", "   1 > Oxide Virtual...   32,48 ms  ##"},
        {"   2   PIII 866MHz         290,00 ms  █░", "   2   PIII 866MHz         290,00 ms  #-"},
        // No column after it: the readable stand-in as it is.
        {"Součty: e 0x4005, π 0x4009", "Součty: e 0x4005, pi 0x4009"},
        // A column after it, but no padding to spare: one column stands in.
        {"a…  b", "a.  b"},
        {"zbývá ≈ 1,0 s — x", "zbývá ~ 1,0 s - x"},
        {"x…    y\nπ  z", "x...  y\np  z"},
    };
    for (const auto& c : cases) {
        const std::string shown = with_stand_ins(c.text, latin_only);
        EXPECT_EQ(shown, c.expected) << c.text;
    }
    // A set that has them all keeps them.
    EXPECT_EQ(with_stand_ins("► … π █", [](char32_t) { return true; }), "► … π █");
}

// `work` on a thread of its own with a stack of `bytes`.
void on_a_stack_of(std::size_t bytes, std::function<void()> work) {
    pthread_attr_t attributes;
    ASSERT_EQ(pthread_attr_init(&attributes), 0);
    ASSERT_EQ(pthread_attr_setstacksize(&attributes, bytes), 0);
    pthread_t thread;
    const auto start = [](void* given) -> void* {
        (*static_cast<std::function<void()>*>(given))();
        return nullptr;
    };
    ASSERT_EQ(pthread_create(&thread, &attributes, start, &work), 0);
    pthread_join(thread, nullptr);
    pthread_attr_destroy(&attributes);
}

// A message may name a file of a hundred kilobytes of "π   ": each π takes its column from the
// blanks after it, and a line of any length is one pass that keeps to a small stack (the
// Windows exe's is 2 MiB, a thread's may be less).
TEST(StandIns, ALineOfAnyLengthInOnePassOnASmallStack) {
    std::string line, expected;
    for (int i = 0; i < 20000; ++i) {
        line += "π   ";
        expected += "pi  ";
    }
    line += "… x  y";  // no padding of four left: one column
    expected += ". x  y";
    std::string shown;
    on_a_stack_of(256u << 10, [&] { shown = with_stand_ins(line, latin_only); });
    EXPECT_EQ(shown, expected);
}

}  // namespace
}  // namespace varnok::cli
