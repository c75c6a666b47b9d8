#include <gtest/gtest.h>

#include <string>

#include "cli/output/console_code_page_win.h"

namespace varnok::cli {
namespace {

struct CodePageCase {
    unsigned code_page;
    std::string utf8;
    std::string bytes;
};

class ConsoleCodePages : public testing::TestWithParam<CodePageCase> {};

TEST_P(ConsoleCodePages, KeepWhatThePageHasAndReplaceTheRest) {
    EXPECT_EQ(console_code_page_text(GetParam().utf8, GetParam().code_page), GetParam().bytes)
        << "code page " << GetParam().code_page;
}

constexpr const char* kPangram = "Příliš žluťoučký kůň úpěl ďábelské ódy";
constexpr const char* kCapitalPangram = "PŘÍLIŠ ŽLUŤOUČKÝ KŮŇ ÚPĚL ĎÁBELSKÉ ÓDY";

INSTANTIATE_TEST_SUITE_P(
    Cases, ConsoleCodePages,
    testing::Values(
        // A Czech console of the 95/98/ME family (DOS Latin 2) has every Czech letter.
        CodePageCase{852, kPangram,
                     "P\xFD\xA1li\xE7 \xA7lu\x9Cou\x9Fk\xEC k\x85\xE5 \xA3p\xD8l \xD4\xA0"
                     "belsk\x82 \xA2"
                     "dy"},
        CodePageCase{852, kCapitalPangram,
                     "P\xFC\xD6LI\xE6 \xA6LU\x9BOU\xACK\xED K\xDE\xD5 \xE9P\xB7L \xD2\xB5"
                     "BELSK\x90 \xE0"
                     "DY"},
        CodePageCase{1250, kPangram,
                     "P\xF8\xEDli\x9A \x9Elu\x9Dou\xE8k\xFD k\xF9\xF2 \xFAp\xECl \xEF\xE1"
                     "belsk\xE9 \xF3"
                     "dy"},
        CodePageCase{1250, kCapitalPangram,
                     "P\xD8\xCDLI\x8A \x8ELU\x8DOU\xC8K\xDD K\xD9\xD2 \xDAP\xCCL \xCF\xC1"
                     "BELSK\xC9 \xD3"
                     "DY"},
        // The American page has the acute vowels but no háček or ring: the system's nearest
        // letter stands in.
        CodePageCase{437, "Paměť celkem/volná", "Pamet celkem/voln\xA0"},
        CodePageCase{437, "Příliš žluťoučký kůň", "Pr\xA1lis zlutoucky kun"},
        // The bars of the ranking: the full block is in both DOS pages, the eighth block in none.
        CodePageCase{852, "█▏", "\xDB?"}, CodePageCase{437, "█▏", "\xDB?"},
        CodePageCase{852, "X=X-1/3      -1.29535054557706E-16\n",
                     "X=X-1/3      -1.29535054557706E-16\n"},
        CodePageCase{852, "", ""},
        // A malformed byte is a character no page has.
        CodePageCase{852, "a\xFFz", "a?z"},
        // No such code page: the text as it came, rather than nothing.
        CodePageCase{12345, "Paměť", "Paměť"}));

}  // namespace
}  // namespace varnok::cli
