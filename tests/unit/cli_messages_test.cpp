// The companion's words from its catalogs: each language's, its plural rule, English where a
// catalog has no translation. The other tests of the companion check its Czech words: they run
// with the Czech catalog, as a user in a Czech locale sees them.
#include <gtest/gtest.h>

#include <string>

#include "cli/language/messages.h"
#include "message_language_scope.h"

namespace varnok::cli {
namespace {

class CzechMessages : public testing::Environment {
    void SetUp() override { use_message_language(MessageLanguage::kCzech); }
};
const testing::Environment* const kCzechMessages =
    testing::AddGlobalTestEnvironment(new CzechMessages);

using LanguageInScope = MessageLanguageInScope;

struct WordsCase {
    MessageLanguage language;
    const char* english;
    const char* expected;
};

TEST(CliMessages, WordsComeFromTheChosenLanguagesCatalog) {
    const WordsCase cases[] = {
        {MessageLanguage::kCzech, "yes", "ano"},
        {MessageLanguage::kCzech, "Commands", "Příkazy"},
        {MessageLanguage::kCzech, "the key {} is not text", "klíč {} není text"},
        {MessageLanguage::kEnglish, "yes", "yes"},
        {MessageLanguage::kEnglish, "the key {} is not text", "the key {} is not text"},
        // Not in any catalog: the English words, never an empty line.
        {MessageLanguage::kCzech, "words no catalog has", "words no catalog has"},
        {MessageLanguage::kEnglish, "words no catalog has", "words no catalog has"},
    };
    for (const WordsCase& c : cases) {
        const LanguageInScope scope(c.language);
        EXPECT_EQ(tr(c.english), c.expected) << c.english;
    }
}

struct PluralCase {
    unsigned long count;
    const char* czech;
    const char* english;
};

TEST(CliMessages, PluralsFollowEachCatalogsRule) {
    const PluralCase cases[] = {
        {0, "{} běhů", "{} runs"},  {1, "{} běh", "{} run"},     {2, "{} běhy", "{} runs"},
        {4, "{} běhy", "{} runs"},  {5, "{} běhů", "{} runs"},   {21, "{} běhů", "{} runs"},
        {22, "{} běhů", "{} runs"}, {101, "{} běhů", "{} runs"},
    };
    for (const PluralCase& c : cases) {
        {
            const LanguageInScope scope(MessageLanguage::kCzech);
            EXPECT_EQ(trn("{} run", "{} runs", c.count), c.czech) << c.count;
        }
        const LanguageInScope scope(MessageLanguage::kEnglish);
        EXPECT_EQ(trn("{} run", "{} runs", c.count), c.english) << c.count;
    }
    // A plural no catalog has: the English form for the count.
    EXPECT_EQ(trn("{} thing", "{} things", 1), "{} thing");
    EXPECT_EQ(trn("{} thing", "{} things", 3), "{} things");
}

TEST(CliMessages, FilledPutsEachValueInItsPlaceInOrder) {
    EXPECT_EQ(filled("{} of {} runs", {"2", "10"}), "2 of 10 runs");
    EXPECT_EQ(filled("„{}“", {"a{}b"}), "„a{}b“");  // a value is not filled in again
    EXPECT_EQ(filled("{} and {}", {"one"}), "one and {}");
    EXPECT_EQ(filled("no places", {"x"}), "no places");
}

}  // namespace
}  // namespace varnok::cli
