/*
 * Pins the exact bytes of two CP1250 texts, the reference table and the mail link. Table lines
 * with Czech letters or dashes are written in UTF-8 and go through cp(), while the link is spelt
 * out in byte escapes, so its check does not rest on the converter. The tests share no state.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "compare/mail_link.h"
#include "compare/reference_table.h"
#include "tests/unit/cp1250_text.h"
#include "text/cp1250.h"

namespace varnok {
namespace {

TEST(ReferenceTable, FortyLinesOfTenMachinesInTheirOrder) {
    const std::vector<std::string> lines = reference_table_lines();
    ASSERT_EQ(lines.size(), 40u);
    EXPECT_EQ(lines[0], "");
    EXPECT_EQ(lines[1], "      Procesor: PIII 866MHz");
    EXPECT_EQ(lines[2], cp("      Paměť:  DDR 133MHz"));
    EXPECT_EQ(lines[3], cp("      Výpočet trval 290 ms"));
    EXPECT_EQ(lines[4], cp("    ——————————"));
    // The same row without cp(): each dash must be the single byte 0x97.
    EXPECT_EQ(lines[4], "    " + std::string(10, '\x97'));
    // Entry 7 (2 260 ms) stands before entry 8 (2 170 ms): the table is not sorted.
    EXPECT_EQ(lines[27], cp("      Výpočet trval 2 260 ms"));
    EXPECT_EQ(lines[31], cp("      Výpočet trval 2 170 ms"));
    EXPECT_EQ(lines[37], cp("      Procesor: 486 66MHz"));
    EXPECT_EQ(lines[38], cp("      Paměť:  66MHz"));
    EXPECT_EQ(lines[39], cp("      Výpočet trval 12 333 ms"));
}

TEST(ReferenceTable, SeparatorRowsStandBetweenEntriesOnlyAndNoLineEndsInABlank) {
    const std::vector<std::string> lines = reference_table_lines();
    for (std::size_t i = 1; i < lines.size(); ++i) {
        const bool separator_row = i % 4 == 0;
        EXPECT_EQ(lines[i] == cp("    ——————————"), separator_row) << i;
        EXPECT_NE(lines[i].back(), ' ') << i;
    }
    // The thousands are split by an ordinary blank, never a no-break space.
    for (const std::string& line : lines) EXPECT_EQ(line.find('\xA0'), std::string::npos);
}

TEST(MailLink, IsTheRecipientSubjectAndBodyAsCp1250Bytes) {
    const std::string link = mail_link("ab@cd.ef");
    EXPECT_EQ(link,
              "mailto:ab@cd.ef?subject=V\xFDsledky testu&body=Procesor:\n\rTyp pam\xECti:\n\r"
              "V\xFDpo\xE8"
              "et trval:");
    EXPECT_EQ(link.size(), 74u + 8u);
}

TEST(MailLink, SixteenCharacterRecipientGivesNinetyCharactersEightOfThemSpecial) {
    const std::string link = mail_link("vysledky@abc.com");
    ASSERT_EQ(link.size(), 90u);
    int special = 0;
    // Four accented letters (0xFD twice, 0xEC, 0xE8) and two \n\r pairs make the eight.
    for (unsigned char c : link) special += (c >= 0x80 || c < 0x20) ? 1 : 0;
    EXPECT_EQ(special, 8);
    EXPECT_EQ(mail_link("vysledky@abc.com"), link);
}

}  // namespace
}  // namespace varnok
