#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "cli/compare_files.h"
#include "cli/export/file_clashes.h"
#include "cli/export/text_file.h"
#include "message_language_scope.h"

namespace varnok::cli {
namespace {

// A folder of its own with the saved result a.json and the folder sub/ in it.
class OutputFiles : public testing::Test {
  protected:
    void SetUp() override {
        folder_ = std::filesystem::temp_directory_path() /
                  ("varnok-output-files-" +
                   std::to_string(testing::UnitTest::GetInstance()->random_seed()));
        std::filesystem::create_directories(folder_ / "sub");
        ASSERT_FALSE(write_text_file(in("a.json"), "{}\n"));
        ASSERT_FALSE(write_text_file(in("b.json"), "{}\n"));
    }
    void TearDown() override { std::filesystem::remove_all(folder_); }
    std::string in(const std::string& name) const { return (folder_ / name).string(); }

  private:
    std::filesystem::path folder_;
};

struct ClashCase {
    std::vector<std::string> inputs;                           // names in the folder
    std::vector<std::pair<std::string, std::string>> outputs;  // option, name in the folder
    const char* clash;  // a part of the message; nullptr: no clash
};

TEST_F(OutputFiles, AnOutputThatIsAnInputOrAnotherOutputIsNamedWithBoth) {
    const ClashCase cases[] = {
        {{"a.json"}, {{"--html", "a.json"}}, "výstup --html „"},
        {{"b.json", "a.json"}, {{"--html", "./a.json"}}, "a.json“ je týž soubor jako vstupní"},
        {{"a.json"}, {{"--html", "sub/../a.json"}}, "je týž soubor jako vstupní soubor"},
        // Two exports to one file that is not there yet.
        {{},
         {{"--export-json", "same.out"}, {"--export-csv", "same.out"}},
         "výstup --export-csv „"},
        {{},
         {{"--export-json", "same.out"}, {"--export-csv", "./sub/../same.out"}},
         "je týž soubor jako výstup --export-json"},
        {{"a.json"}, {{"--html", "page.html"}}, nullptr},
        {{"a.json", "b.json"}, {{"--html", "b.html"}}, nullptr},
        {{}, {{"--export-json", "r.json"}, {"--export-csv", "r.csv"}}, nullptr},
        {{}, {{"--export-json", "same.out"}, {"--export-csv", "sub/same.out"}}, nullptr},
    };
    for (const ClashCase& c : cases) {
        std::vector<NamedFile> inputs, outputs;
        for (const std::string& name : c.inputs) inputs.push_back({in(name), {}});
        for (const auto& [option, name] : c.outputs) outputs.push_back({in(name), option});
        const std::optional<std::string> clash = file_clash(inputs, outputs, same_file);
        const std::string shown = clash.value_or("(none)");
        if (c.clash == nullptr) {
            EXPECT_FALSE(clash) << shown;
        } else {
            ASSERT_TRUE(clash) << c.outputs.back().second;
            EXPECT_NE(clash->find(c.clash), std::string::npos) << shown;
            EXPECT_NE(clash->find("zvolte jiný název"), std::string::npos) << shown;
        }
    }
}

// A file's name in a message, however long or odd, is shown as an argument is, escaped where it
// is no printable text, but a long one as its first and last 20 characters: the message stays
// one short line, and the end of a long path still names the file.
TEST_F(OutputFiles, MessagesShowFileNamesShortAndEscaped) {
    const MessageLanguageInScope english(MessageLanguage::kEnglish);
    const std::string long_name = std::string(100000, 'x') + ".json";
    const std::string shown_long = std::string(20, 'x') + "…" + std::string(15, 'x') + ".json";
    const auto always_the_same = [](const std::string&, const std::string&) { return true; };
    const std::optional<std::string> clash = file_clash(
        {{long_name, {}}}, {{"\x1b]0;owned\x07" + long_name, "--html"}}, always_the_same);
    EXPECT_EQ(clash, "the output --html “\\x1b]0;owned\\x07" + std::string(10, 'x') + "…" +
                         std::string(15, 'x') + ".json” is the same file as the input file “" +
                         shown_long + "”; choose another name");
    // A name of 40 characters is whole.
    const std::string forty = std::string(35, 'y') + ".json";
    EXPECT_EQ(file_clash({{forty, {}}}, {{forty, "--html"}}, always_the_same),
              "the output --html “" + forty + "” is the same file as the input file “" + forty +
                  "”; choose another name");

    const auto unread = [](const std::string& name) {
        try {
            read_saved_results({name}, [](const std::string&) {});
        } catch (const std::runtime_error& error) {
            return std::string(error.what());
        }
        return std::string("(read)");
    };
    EXPECT_TRUE(unread(long_name).starts_with("file “" + shown_long + "” cannot be read: "))
        << unread(long_name).substr(0, 200);
    EXPECT_TRUE(
        unread("\x1b[2Jmissing.json").starts_with("file “\\x1b[2Jmissing.json” cannot be read: "))
        << unread("\x1b[2Jmissing.json");
}

}  // namespace
}  // namespace varnok::cli
