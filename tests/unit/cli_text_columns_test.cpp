#include <gtest/gtest.h>

#include <string>

#include "cli/terminal_width.h"
#include "cli/text_columns.h"

namespace varnok::cli {
namespace {

TEST(TextColumns, DisplayWidthCountsCharactersNotBytes) {
    EXPECT_EQ(display_width("Pí ►█"), 5u);
    EXPECT_EQ(display_width("…"), 1u);
    EXPECT_EQ(display_width(""), 0u);
}

TEST(TextColumns, PaddingFillsUpToTheWidthAndLeavesAWiderTextAlone) {
    EXPECT_EQ(padded_left("π", 3), "  π");
    EXPECT_EQ(padded_right("π", 3), "π  ");
    EXPECT_EQ(padded_left("čtyři", 3), "čtyři");
    EXPECT_EQ(padded_right("čtyři", 3), "čtyři");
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
        {120, "40", 120}, {0, "40", 40}, {0, nullptr, 80}, {0, "", 80},
        {0, "0", 80},     {0, "-5", 80}, {0, "40x", 80},   {0, "wide", 80},
    };
    for (const ColumnsCase& c : cases) {
        EXPECT_EQ(columns_or_fallback(c.reported, c.columns_variable), c.expected)
            << c.reported << ", COLUMNS=" << (c.columns_variable ? c.columns_variable : "(none)");
    }
}

}  // namespace
}  // namespace varnok::cli
