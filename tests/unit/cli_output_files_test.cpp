#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <vector>

#include "cli/compare_files.h"
#include "cli/export/file_clashes.h"
#include "cli/export/output_file.h"
#include "cli/export/text_file.h"
#include "cli/output/shown_argument.h"
#include "message_language_scope.h"

#ifdef _WIN32
#include "cli/export/replace_file_win.h"
#else
#include <sys/stat.h>
#include <unistd.h>
#endif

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

    // The names in the folder, sub/ among them.
    std::set<std::string> names() const {
        std::set<std::string> found;
        for (const auto& entry : std::filesystem::directory_iterator(folder_))
            found.insert(entry.path().filename().string());
        return found;
    }
    std::string bytes_of(const std::string& name) const {
        std::ifstream file(in(name), std::ios::binary);
        return {std::istreambuf_iterator<char>(file), {}};
    }

  private:
    std::filesystem::path folder_;
};

// What the system writes for "\n" in a text file.
#ifdef _WIN32
constexpr const char* kLineEnd = "\r\n";
#else
constexpr const char* kLineEnd = "\n";
#endif

struct ClashCase {
    std::vector<std::string> inputs;                           // names in the folder
    std::vector<std::pair<std::string, std::string>> outputs;  // option, name in the folder
    const char* standard_output;                               // its file, a name in the folder
    const char* clash;  // a part of the message; nullptr: no clash
};

TEST_F(OutputFiles, AnOutputThatIsAnInputAnotherOutputOrTheStandardOutputIsNamedWithBoth) {
    const ClashCase cases[] = {
        {{"a.json"}, {{"--html", "a.json"}}, nullptr, "výstup --html „"},
        {{"b.json", "a.json"},
         {{"--html", "./a.json"}},
         nullptr,
         "a.json“ je týž soubor jako vstupní"},
        {{"a.json"}, {{"--html", "sub/../a.json"}}, nullptr, "je týž soubor jako vstupní soubor"},
        // Two exports to one file that is not there yet.
        {{},
         {{"--export-json", "same.out"}, {"--export-csv", "same.out"}},
         nullptr,
         "výstup --export-csv „"},
        {{},
         {{"--export-json", "same.out"}, {"--export-csv", "./sub/../same.out"}},
         nullptr,
         "je týž soubor jako výstup --export-json"},
        // `> b.json`: the page and the text would end in one file, or the text over an input.
        {{"a.json"},
         {{"--html", "b.json"}},
         "b.json",
         "b.json“ je týž soubor jako standardní výstup"},
        {{"a.json", "b.json"}, {}, "b.json", "standardní výstup je týž soubor jako vstupní"},
        {{"a.json"}, {{"--html", "page.html"}}, "b.json", nullptr},
        {{"a.json"}, {{"--html", "page.html"}}, nullptr, nullptr},
        {{"a.json", "b.json"}, {{"--html", "b.html"}}, nullptr, nullptr},
        {{}, {{"--export-json", "r.json"}, {"--export-csv", "r.csv"}}, nullptr, nullptr},
        {{}, {{"--export-json", "same.out"}, {"--export-csv", "sub/same.out"}}, nullptr, nullptr},
    };
    for (const ClashCase& c : cases) {
        std::vector<NamedFile> inputs, outputs;
        for (const std::string& name : c.inputs) inputs.push_back({in(name), {}});
        for (const auto& [option, name] : c.outputs) outputs.push_back({in(name), option});
        std::optional<FileIdentity> standard_output;
        if (c.standard_output) standard_output = file_identity(in(c.standard_output));
        const std::optional<std::string> clash =
            file_clash(inputs, outputs, file_identity, standard_output);
        const std::string shown = clash.value_or("(none)");
        if (c.clash == nullptr) {
            EXPECT_FALSE(clash) << shown;
        } else {
            ASSERT_TRUE(clash) << c.clash;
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
    const auto one_file = [](const std::string&) { return FileIdentity{"one"}; };
    const std::optional<std::string> clash =
        file_clash({{long_name, {}}}, {{"\x1b]0;owned\x07" + long_name, "--html"}}, one_file, {});
    EXPECT_EQ(clash, "the output --html “\\x1b]0;owned\\x07" + std::string(10, 'x') + "…" +
                         std::string(15, 'x') + ".json” is the same file as the input file “" +
                         shown_long + "”; choose another name");
    // A name of 40 characters is whole.
    const std::string forty = std::string(35, 'y') + ".json";
    EXPECT_EQ(file_clash({{forty, {}}}, {{forty, "--html"}}, one_file, {}),
              "the output --html “" + forty + "” is the same file as the input file “" + forty +
                  "”; choose another name");

    const auto unread = [](const std::string& name) {
        try {
            read_saved_results({name}, [](const std::string&) {}).results;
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

// A bench result as a file holds it: when it was measured, its runs and, where given, its label.
std::string saved_result(const std::string& measured_at, const std::string& runs,
                         const std::string& label = "null") {
    std::string text = R"({"program": "varnok-cli", "checks_passed": true, "runs_ms": )" + runs +
                       R"(, "label": )" + label +
                       R"(, "machine": {"processor": "Test CPU", "signature": {"type": 0,
        "family": 6, "model": 10, "stepping": 3}, "logical_processors": 8, "os": "Testix 1.0"})";
    if (!measured_at.empty()) text += R"(, "measured_at": ")" + measured_at + R"(")";
    return text + "}\n";
}

struct CopyCase {
    const char* what;
    std::string first, second;
    bool counted_twice;
};

// A result copied under another name is one measurement: it counts once, with a warning that
// names both files; results of the same moment with other runs, or that do not say when, are
// others.
TEST_F(OutputFiles, ACopiedResultCountsOnceWithAWarning) {
    const MessageLanguageInScope english(MessageLanguage::kEnglish);
    const std::string at = "2026-12-16T09:20:00Z";
    const auto other_machine = [](std::string text) {
        return text.replace(text.find("Test CPU"), 8, "Other CPU");
    };
    const CopyCase cases[] = {
        {"a copy", saved_result(at, "[30.5, 31.25]"), saved_result(at, "[30.5, 31.25]"), false},
        {"a copy written otherwise", saved_result(at, "[30.5, 31.25]"),
         saved_result(at, "[3.05e1, 31.250]", R"("turbo on")"), false},
        {"other runs", saved_result(at, "[30.5, 31.25]"), saved_result(at, "[30.5, 31.5]"), true},
        {"runs in another order", saved_result(at, "[30.5, 31.25]"),
         saved_result(at, "[31.25, 30.5]"), true},
        {"another moment", saved_result(at, "[30.5]"),
         saved_result("2026-12-16T09:20:01Z", "[30.5]"), true},
        {"no moment said", saved_result("", "[30.5]"), saved_result("", "[30.5]"), true},
        {"another machine", saved_result(at, "[30.5]"), other_machine(saved_result(at, "[30.5]")),
         true},
    };
    for (const CopyCase& c : cases) {
        ASSERT_FALSE(write_text_file(in("a.json"), c.first));
        ASSERT_FALSE(write_text_file(in("b.json"), c.second));
        std::vector<std::string> warnings;
        const std::vector<SavedResult> results =
            read_saved_results({in("a.json"), in("b.json")}, [&warnings](
                                                                 const std::string& warning) {
                warnings.push_back(warning);
            }).results;
        EXPECT_EQ(results.size(), c.counted_twice ? 2u : 1u) << c.what;
        ASSERT_EQ(warnings.size(), c.counted_twice ? 0u : 1u) << c.what;
        if (c.counted_twice) continue;
        EXPECT_EQ(warnings[0], "file “" + shown_file_name(in("b.json")) +
                                   "” holds the same result as “" + shown_file_name(in("a.json")) +
                                   "” given before (measured at " + at +
                                   ", the same runs); it counts once only")
            << c.what;
    }
}

// compare's labels take the place of the files' own, file by file; a file given none keeps its
// own.
TEST_F(OutputFiles, TheLabelsGivenToCompareTakeThePlaceOfTheFilesOwn) {
    ASSERT_FALSE(write_text_file(in("a.json"), saved_result("", "[30.5]", R"("turbo on")")));
    ASSERT_FALSE(write_text_file(in("b.json"), saved_result("", "[31.5]", R"("turbo on")")));
    ASSERT_FALSE(write_text_file(in("c.json"), saved_result("", "[32.5]")));
    const std::vector<SavedResult> results =
        read_saved_results({in("a.json"), in("b.json"), in("c.json")}, [](const std::string&) {},
                           {std::nullopt, "turbo off", "turbo off"})
            .results;
    ASSERT_EQ(results.size(), 3u);
    EXPECT_EQ(results[0].label, "turbo on");
    EXPECT_EQ(results[1].label, "turbo off");
    EXPECT_EQ(results[2].label, "turbo off");
    EXPECT_EQ(read_saved_results({in("c.json")}, [](const std::string&) {}).results[0].label,
              std::nullopt);
}

TEST_F(OutputFiles, EachNameIsLookedAtOnce) {
    std::vector<NamedFile> inputs;
    for (int i = 0; i < 50; ++i) inputs.push_back({in("a.json"), {}});
    const std::vector<NamedFile> outputs = {{in("x.html"), "--html"},
                                            {in("x.csv"), "--export-csv"}};
    int looks = 0;
    const auto counted = [&looks](const std::string& path) {
        ++looks;
        return file_identity(path);
    };
    EXPECT_FALSE(file_clash(inputs, outputs, counted, std::nullopt));
    EXPECT_EQ(looks, 52);
}

TEST_F(OutputFiles, AFinishedFileTakesTheOldOnesPlaceAndLeavesNothingElse) {
    const std::set<std::string> before = names();
    {
        OutputFile file(in("a.json"));
        ASSERT_FALSE(file.prepare());
        EXPECT_EQ(bytes_of("a.json"), std::string("{}") + kLineEnd);  // untouched until done
        ASSERT_FALSE(file.finish("{\"new\": 1}\n"));
    }
    EXPECT_EQ(bytes_of("a.json"), std::string("{\"new\": 1}") + kLineEnd);
    EXPECT_EQ(names(), before);
    // A file of a new name, made at once without a prepare.
    ASSERT_FALSE(write_text_file(in("c.csv"), "x\ny\n"));
    EXPECT_EQ(bytes_of("c.csv"), std::string("x") + kLineEnd + "y" + kLineEnd);
}

TEST_F(OutputFiles, AFileNeverFinishedLeavesTheFolderAsItWas) {
    const std::set<std::string> before = names();
    {
        OutputFile old_name(in("a.json")), new_name(in("new.html"));
        ASSERT_FALSE(old_name.prepare());
        ASSERT_FALSE(new_name.prepare());
        EXPECT_EQ(names().size(), before.size() + 2);  // the two new files, beside the others
    }
    EXPECT_EQ(names(), before);
    EXPECT_EQ(bytes_of("a.json"), std::string("{}") + kLineEnd);
}

TEST_F(OutputFiles, AFolderThatCannotTakeAFileFailsThePrepareWithTheSystemsReason) {
    const std::set<std::string> before = names();
    for (const std::string& name : {in("missing/x.csv"), in("sub")}) {
        OutputFile file(name);
        const std::optional<std::string> failure = file.prepare();
        ASSERT_TRUE(failure) << name;
        EXPECT_FALSE(failure->empty());
        EXPECT_TRUE(file.finish("text\n")) << name;
    }
    EXPECT_EQ(names(), before);
}

#ifndef _WIN32
TEST_F(OutputFiles, AReplacedFileKeepsItsPermissionsAndALinkStaysALink) {
    ASSERT_EQ(chmod(in("a.json").c_str(), 0640), 0);
    ASSERT_EQ(symlink("a.json", in("link.json").c_str()), 0);
    ASSERT_EQ(symlink("sub/later.json", in("dangling.json").c_str()), 0);
    ASSERT_FALSE(write_text_file(in("link.json"), "through the link\n"));
    ASSERT_FALSE(write_text_file(in("dangling.json"), "made behind it\n"));

    struct stat seen {};
    ASSERT_EQ(stat(in("a.json").c_str(), &seen), 0);
    EXPECT_EQ(seen.st_mode & 07777, 0640u);
    EXPECT_EQ(bytes_of("a.json"), "through the link\n");
    EXPECT_TRUE(std::filesystem::is_symlink(in("link.json")));
    EXPECT_TRUE(std::filesystem::is_symlink(in("dangling.json")));
    EXPECT_EQ(bytes_of("sub/later.json"), "made behind it\n");

    // A new file gets what the umask leaves of 0666, as any file the user makes.
    const mode_t mask = umask(022);
    ASSERT_FALSE(write_text_file(in("fresh.md"), "|a|\n"));
    umask(mask);
    ASSERT_EQ(stat(in("fresh.md").c_str(), &seen), 0);
    EXPECT_EQ(seen.st_mode & 07777, 0644u);
}

TEST_F(OutputFiles, ADeviceIsWrittenStraightAwayAndOnlyFilesAreRead) {
    ASSERT_FALSE(write_text_file("/dev/null", "nothing\n"));
    EXPECT_TRUE(std::filesystem::is_character_file("/dev/null"));
    ASSERT_EQ(mkfifo(in("pipe").c_str(), 0600), 0);
    for (const std::string& name : {std::string("/dev/zero"), in("pipe"), in("sub")}) {
        const FileBytes read = read_file_bytes(name, 1024);
        EXPECT_FALSE(read.bytes) << name;
        EXPECT_FALSE(read.failure.empty()) << name;
    }
    EXPECT_EQ(read_file_bytes(in("pipe"), 1024).failure, "je to zařízení nebo roura, ne soubor");
}
#endif

#ifdef _WIN32
// The standard output's file as the system knows it: a handle of a file on the disk (as `>` in
// a Windows console gives it) is the file of that name; a pipe or a console is none.
TEST_F(OutputFiles, TheStandardOutputsFileIsTheFileOfItsName) {
    const HANDLE saved = GetStdHandle(STD_OUTPUT_HANDLE);
    const HANDLE file = CreateFileA(in("out.txt").c_str(), GENERIC_WRITE, FILE_SHARE_READ, nullptr,
                                    CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(file, INVALID_HANDLE_VALUE);
    HANDLE read_end = nullptr, write_end = nullptr;
    ASSERT_TRUE(CreatePipe(&read_end, &write_end, nullptr, 0));
    SetStdHandle(STD_OUTPUT_HANDLE, file);
    const std::optional<FileIdentity> of_file = standard_output_identity();
    SetStdHandle(STD_OUTPUT_HANDLE, write_end);
    const std::optional<FileIdentity> of_pipe = standard_output_identity();
    SetStdHandle(STD_OUTPUT_HANDLE, saved);
    CloseHandle(file);
    CloseHandle(read_end);
    CloseHandle(write_end);
    ASSERT_TRUE(of_file);
    EXPECT_EQ(*of_file, file_identity(in("out.txt")));
    EXPECT_NE(*of_file, file_identity(in("a.json")));
    EXPECT_FALSE(of_pipe);
}

// The steps of 95, 98 and ME, with MoveFile failing at each step in turn: the name always ends
// with a whole file, the old one wherever the new one did not take its place.
TEST_F(OutputFiles, TheStepsWithoutMoveFileExPutTheOldFileBackWhereverAMoveFails) {
    struct Case {
        const char* target;
        int failing_move;  // 1-based; 0: none fails
        const char* expected;
    };
    const Case cases[] = {
        {"a.json", 0, "new"}, {"a.json", 1, "{}\r\n"}, {"a.json", 2, "{}\r\n"},
        {"n.json", 0, "new"}, {"n.json", 1, nullptr},
    };
    for (const Case& c : cases) {
        ASSERT_FALSE(write_text_file(in("a.json"), "{}\n"));
        std::filesystem::remove(in("n.json"));
        {
            std::ofstream made(in("new.tmp"), std::ios::binary);
            made << "new";
        }
        int moves = 0;
        const auto move = [&](const SystemFileName& from, const SystemFileName& to) {
            if (++moves == c.failing_move) {
                SetLastError(ERROR_SHARING_VIOLATION);
                return false;
            }
            return from.move_to(to);
        };
        const DWORD error =
            replace_in_steps(SystemFileName(in("new.tmp")), SystemFileName(in(c.target)),
                             SystemFileName(in("aside.old")), move);
        const std::string shown =
            std::string(c.target) + " with move " + std::to_string(c.failing_move) + " failing";
        EXPECT_EQ(error, c.failing_move ? ERROR_SHARING_VIOLATION : ERROR_SUCCESS) << shown;
        if (c.expected) {
            EXPECT_EQ(bytes_of(c.target), c.expected) << shown;
        } else {
            EXPECT_FALSE(std::filesystem::exists(in(c.target))) << shown;
        }
        EXPECT_FALSE(std::filesystem::exists(in("aside.old"))) << shown;
        // The new file stays for its owner to remove where it did not take the name.
        EXPECT_EQ(std::filesystem::exists(in("new.tmp")), c.failing_move != 0) << shown;
        std::filesystem::remove(in("new.tmp"));
    }
}
#endif

}  // namespace
}  // namespace varnok::cli
