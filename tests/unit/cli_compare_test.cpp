/*
 * Builds bench results as JSON objects in memory, reads them back as saved results and checks what
 * compare makes of them: groups, ranking, verdicts, warnings and the text, JSON and HTML written
 * from them. Most tests take the same path: `machine` and `bench_document` give a document,
 * `saved_result_from` or `saved_result_from_text` reads it, `group_results` or `compare_results`
 * pools and ranks, and one of the writers renders the comparison. Expected words are Czech except
 * where a test puts English in scope. The expected orders depend on the order in which documents
 * are listed, because groups and pooled runs keep it. No data is shared between tests; each builds
 * its own from the helpers.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <span>
#include <string>
#include <tuple>
#include <vector>

#include "cli/bench_command.h"
#include "cli/coarse_clock.h"
#include "cli/compare_results.h"
#include "cli/compare_text.h"
#include "cli/export/bench_exports.h"
#include "cli/export/chart_axes.h"
#include "cli/export/compare_json.h"
#include "cli/export/html_page.h"
#include "cli/export/verdict_text.h"
#include "cli/measuring/pooling.h"
#include "cli/output/text_columns.h"
#include "cli/pooling_warnings.h"
#include "message_language_scope.h"
#include "seeded_noise.h"
#include "text/utf16_text.h"

namespace varnok::cli {
namespace {

using nlohmann::json;

// The defaults give two calls with the same processor the same identity, so a test passes just the
// facts it wants to differ. `os` is the system and the kernel joined by a blank, here "Debian
// GNU/Linux 12 6.1.0-18-amd64"; changing either argument changes `os` with it.
json machine(const std::string& processor, const std::string& system = "Debian GNU/Linux 12",
             int logical_processors = 8, int model = 10,
             const std::string& kernel = "6.1.0-18-amd64") {
    return {{"processor", processor},
            {"signature", {{"type", 0}, {"family", 6}, {"model", model}, {"stepping", 3}}},
            {"logical_processors", logical_processors},
            {"os", system + " " + kernel},
            {"system", system},
            {"kernel", kernel}};
}

// `machine` as bench --json wrote it before it had `system` and `kernel`.
json machine_with_os_only(const std::string& processor, const std::string& os) {
    // The two keys are erased, not set to null or "", so that the reader meets them as absent.
    // `os` has to be overwritten as well, because the copied object's `os` is made of the default
    // system and kernel.
    json object = machine(processor);
    object.erase("system");
    object.erase("kernel");
    object["os"] = os;
    return object;
}

// A bench result as `varnok-cli bench --json` writes it: with `machine`, or (null) as an older
// version wrote it, which names this machine only in its ranking.
json bench_document(std::vector<double> runs_ms, const json& machine_object,
                    const std::string& ranked_name = "Test CPU") {
    // `runs_ms` must not be empty, since `front()` of an empty vector is undefined; tests that
    // need an empty array replace the key afterwards. `median_ms` is simply the first run: for
    // {30, 31, 32} it says 30, while the tests expect 31, so a reader that trusted this key
    // instead of computing from the runs would fail them. The second entry of `ranking` is this
    // machine's own, and tests change it by its index 1.
    json document = {
        {"program", "varnok-cli"},
        {"version", "1.2.0"},
        {"warmup", 1},
        {"runs_ms", runs_ms},
        {"median_ms", runs_ms.front()},
        {"e_sum_bits", "4005bf0a8b14576a"},
        {"pi_sum_bits", "400921f6161da961"},
        {"checks_passed", true},
        {"ranking",
         {{{"processor", "PIII 866MHz"},
           {"memory", "DDR 133MHz"},
           {"ms", 290},
           {"this_machine", false}},
          {{"processor", ranked_name}, {"memory", nullptr}, {"ms", 300}, {"this_machine", true}}}},
    };
    // A null argument leaves the key out altogether. Writing `"machine": null` would be a
    // different document from the older format that the tests want to imitate.
    if (!machine_object.is_null()) document["machine"] = machine_object;
    return document;
}

// Keeps the order of the documents. Tests rely on it: a group stands where its first file stood,
// and its pooled runs follow the files' order.
std::vector<SavedResult> results_of(const std::vector<json>& documents) {
    std::vector<SavedResult> results;
    for (const json& document : documents) results.push_back(saved_result_from(document));
    return results;
}

TEST(CompareResults, FilesOfOneMachinePoolTheirRunsAndTakeTheMedianOfAll) {
    const std::vector<MeasuredGroup> groups =
        group_results(results_of({bench_document({10.0, 11.0}, machine("Intel Core i7")),
                                  bench_document({20.0, 30.0, 40.0}, machine("Intel Core i7"))}));
    // An ASSERT, not an EXPECT, because the lines below index the vector; with fewer groups they
    // would read past its end.
    ASSERT_EQ(groups.size(), 1u);
    EXPECT_EQ(groups[0].sources.size(), 2u);
    EXPECT_EQ(groups[0].runs_ms, (std::vector<double>{10.0, 11.0, 20.0, 30.0, 40.0}));
    // The median of the pooled runs, not the mean of the files' medians (20.25).
    EXPECT_EQ(groups[0].median_ms, 20.0);
    // Empty because no other group has this processor's name, so nothing is needed to tell it
    // apart, even though two files went into it.
    EXPECT_EQ(groups[0].distinction, "");
    EXPECT_EQ(groups[0].machine.system, "Debian GNU/Linux 12");
    EXPECT_EQ(groups[0].machine.logical_processors, 8);
}

// Pooling needs the whole identity to agree, not just the processor's name. The first and fourth
// files agree and pool; the second has the same processor under another system and stays apart. A
// distinction is given to namesakes alone, so the one AMD entry has none.
TEST(CompareResults, DifferentIdentitiesStayApartAndSayWhatTellsThemApart) {
    const std::vector<MeasuredGroup> groups = group_results(results_of({
        bench_document({30.0}, machine("Intel Core i7", "Debian GNU/Linux 12")),
        bench_document({40.0}, machine("Intel Core i7", "Windows 10 Pro")),
        bench_document({50.0}, machine("AMD Ryzen 7")),
        bench_document({32.0}, machine("Intel Core i7", "Debian GNU/Linux 12")),
    }));
    ASSERT_EQ(groups.size(), 3u);
    EXPECT_EQ(groups[0].runs_ms, (std::vector<double>{30.0, 32.0}));
    // With an even count the median is the mean of the middle two: (30 + 32) / 2 = 31.
    EXPECT_EQ(groups[0].median_ms, 31.0);
    EXPECT_EQ(groups[0].distinction, "Debian GNU/Linux 12");
    EXPECT_EQ(groups[1].distinction, "Windows 10 Pro");
    EXPECT_EQ(groups[2].machine.processor, "AMD Ryzen 7");
    EXPECT_EQ(groups[2].distinction, "");

    // The same system, a different signature or count of logical processors.
    const std::vector<MeasuredGroup> twins = group_results(results_of({
        bench_document({30.0}, machine("Intel Core i7", "Linux", 8, 10)),
        bench_document({30.0}, machine("Intel Core i7", "Linux", 4, 10)),
        bench_document({30.0}, machine("Intel Core i7", "Linux", 8, 11)),
    }));
    // The system is the same in all three, so it tells nothing apart and is left out of the
    // distinction. The first two differ in the count of processors and the first and third in the
    // model, so both facts are given for each of the three, even where one of them is shared with
    // a neighbour. The Czech plural follows the count: "4 logické procesory" but "8 logických
    // procesorů".
    ASSERT_EQ(twins.size(), 3u);
    EXPECT_EQ(twins[0].distinction, "8 logických procesorů; typ 0, family 6, model 10, stepping 3");
    EXPECT_EQ(twins[1].distinction, "4 logické procesory; typ 0, family 6, model 10, stepping 3");
    EXPECT_EQ(twins[2].distinction, "8 logických procesorů; typ 0, family 6, model 11, stepping 3");
}

// A kernel update leaves the machine what it was: its files pool, and the detail names every
// kernel they were measured under. A file from before `system` has it within `os`.
TEST(CompareResults, OneMachineWhateverItsKernelWithTheKernelsInTheDetail) {
    // Four files, two machines. The third file has just `os`, and it pools with the first two only
    // if its last word is split off as the kernel and the rest equals their `system` to the
    // letter. The Windows file has the same processor, so the system is what keeps it apart.
    const Comparison comparison = compare_results(results_of({
        bench_document(
            {30.0}, machine("AMD EPYC", "Debian GNU/Linux 12 (bookworm)", 8, 10, "6.1.0-17-amd64")),
        bench_document(
            {32.0}, machine("AMD EPYC", "Debian GNU/Linux 12 (bookworm)", 8, 10, "6.1.0-18-amd64")),
        bench_document({34.0}, machine_with_os_only(
                                   "AMD EPYC", "Debian GNU/Linux 12 (bookworm) 6.1.0-17-amd64")),
        bench_document({50.0}, machine("AMD EPYC", "Windows 10 Pro", 8, 10, "10.0.19045")),
    }));
    EXPECT_EQ(comparison.machines, 2u);
    // The ranking holds reference machines too, so the measured entry is searched for and not
    // assumed to stand at a fixed place. The search from `measured + 1` further down finds the
    // next one in the same way.
    const auto measured = std::find_if(comparison.ranking.begin(), comparison.ranking.end(),
                                       [](const ComparedEntry& e) { return e.measured; });
    ASSERT_NE(measured, comparison.ranking.end());
    EXPECT_EQ(measured->runs(), 3u);
    // The median of 30, 32 and 34. Had the older file not been pooled, it would be 31 from two
    // runs.
    EXPECT_EQ(measured->ms, 32.0);
    EXPECT_EQ(measured->distinction, "Debian GNU/Linux 12 (bookworm)");
    // Three files but two kernels: 6.1.0-17 occurs twice and is named once. The kernels are no
    // part of `distinction` above, which names the system alone.
    EXPECT_EQ(system_detail(*measured),
              "Debian GNU/Linux 12 (bookworm), jádro 6.1.0-17-amd64, 6.1.0-18-amd64");
    const auto windows = std::find_if(measured + 1, comparison.ranking.end(),
                                      [](const ComparedEntry& e) { return e.measured; });
    ASSERT_NE(windows, comparison.ranking.end());
    // The same field is called "verze" for Windows where Linux has "jádro".
    EXPECT_EQ(system_detail(*windows), "Windows 10 Pro, verze 10.0.19045");
    const nlohmann::ordered_json ranked = compare_json(comparison);
    // The JSON's ranking is in the order of the comparison's, so an iterator's offset in one is an
    // index in the other.
    const auto place = static_cast<std::size_t>(measured - comparison.ranking.begin());
    EXPECT_EQ(ranked["ranking"][place]["system"], "Debian GNU/Linux 12 (bookworm)");
    EXPECT_EQ(ranked["ranking"][place]["kernels"],
              nlohmann::json({"6.1.0-17-amd64", "6.1.0-18-amd64"}));
    EXPECT_EQ(ranked["ranking"].back()["kernels"], nullptr);  // a reference machine
}

// A file without `machine` takes the processor's name from its own entry in `ranking`. Two such
// files pool by that name, but neither pools with the third file, which has the same name and a
// full identity: a name alone does not prove that it is the same machine.
TEST(CompareResults, AnOlderFileWithoutMachineIsNamedByItsRankingAlone) {
    const std::vector<MeasuredGroup> groups = group_results(results_of({
        bench_document({30.0, 34.0}, nullptr, "AMD EPYC"),
        bench_document({32.0}, nullptr, "AMD EPYC"),
        bench_document({50.0}, machine("AMD EPYC", "Windows 11")),
    }));
    ASSERT_EQ(groups.size(), 2u);
    EXPECT_TRUE(groups[0].machine.named_only());
    EXPECT_EQ(groups[0].machine.processor, "AMD EPYC");
    // The pooled runs stay in file order, 30, 34, 32, and are not sorted in place for the median,
    // which is 32.
    EXPECT_EQ(groups[0].runs_ms, (std::vector<double>{30.0, 34.0, 32.0}));
    EXPECT_EQ(groups[0].median_ms, 32.0);
    // An entry known by name alone has no fact to show beside its namesake, so the distinction
    // says just that.
    EXPECT_EQ(groups[0].distinction, "bez údajů o stroji");
    EXPECT_FALSE(groups[1].machine.named_only());
    EXPECT_EQ(groups[1].distinction, "Windows 11");
}

// The nested `bench` object is read as if it had been the whole file. The `report` object beside
// it has the same `program` and must not be mistaken for the result.
TEST(CompareResults, TheCombinedObjectOfVarnokCliJsonGivesItsBench) {
    const json combined = {{"program", "varnok-cli"},
                           {"version", "1.2.0"},
                           {"report", {{"program", "varnok-cli"}}},
                           {"bench", bench_document({25.0, 27.0}, machine("Intel Core i7"))}};
    const SavedResult result = saved_result_from(combined);
    EXPECT_EQ(result.machine.processor, "Intel Core i7");
    EXPECT_EQ(result.runs_ms, (std::vector<double>{25.0, 27.0}));
}

// Ties the reader to the real writer: the document comes from `bench_report` and `bench_json`, not
// from `bench_document`. If a key is renamed on one side only, this test fails while those with
// handmade documents could still pass.
TEST(CompareResults, WhatBenchJsonWritesTodayIsAccepted) {
    // The expected bit constants are used because a result whose sums differ from them is refused.
    // 30.25 and 31.5 have exact binary forms, so comparing them for equality after the way through
    // text is sound.
    SeriesResult series{{30.25, 31.5}, kExpectedEBits, kExpectedPiBits};
    MachineIdentity machine;
    machine.processor = "Test CPU";
    machine.signature.family = 6;
    machine.logical_processors = 4;
    machine.os = "Testix 1.0";
    machine.system = "Testix";
    machine.kernel = "1.0";
    // The object is dumped and parsed again, so that what is read is what a file's text would give
    // and not values that were never written out.
    const json document = json::parse(
        bench_json(bench_report(1, std::move(series), "nice 0", machine, "2026-12-16T09:20:00Z"))
            .dump());
    const SavedResult result = saved_result_from(document);
    EXPECT_EQ(result.machine.processor, "Test CPU");
    EXPECT_FALSE(result.machine.named_only());
    EXPECT_EQ(result.machine.signature->family, 6);
    EXPECT_EQ(result.machine.logical_processors, 4);
    EXPECT_EQ(result.machine.system, "Testix");
    EXPECT_EQ(result.kernel, "1.0");
    EXPECT_EQ(result.runs_ms, (std::vector<double>{30.25, 31.5}));
}

// A file that names the system but not the kernel keeps the system's name whole: it is not
// split as the `os` of a file from before `system`.
TEST(CompareResults, ASystemWithoutItsKernelStaysWhole) {
    // `os` still ends in the default kernel after `kernel` is erased. The empty kernel expected
    // below therefore also shows that `os` is not consulted once `system` is there.
    json object = machine("Test CPU", "Debian GNU/Linux 12 (bookworm)");
    object.erase("kernel");
    const SavedResult result = saved_result_from(bench_document({30.0}, object));
    EXPECT_EQ(result.machine.system, "Debian GNU/Linux 12 (bookworm)");
    EXPECT_EQ(result.kernel, "");
}

TEST(CompareResults, BytesInUtf8WithOrWithoutAMarkOrInUtf16AfterItsMark) {
    // `dump()` writes characters beyond ASCII as they are, in UTF-8, so "Čip π" puts multibyte
    // sequences into the text and the test covers more than plain ASCII.
    const std::string text = bench_document({30.0}, machine("Čip π")).dump();
    EXPECT_EQ(saved_result_from_text(text).machine.processor, "Čip π");
    EXPECT_EQ(saved_result_from_text("\xEF\xBB\xBF" + text).machine.processor, "Čip π");
    // As a Windows shell may save a redirected output: UTF-16 after its byte-order mark.
    std::string little, big;
    // The mark U+FEFF goes through the same loop as the text, so each string begins with the mark
    // in its own byte order: FF FE in `little`, FE FF in `big`.
    for (const char16_t unit : u"\uFEFF" + utf8_to_utf16(text)) {
        // The braces append a list of characters, which keeps zero bytes. The opening brace,
        // U+007B, becomes 7B 00 here and 00 7B in the line below; appending it as a C string would
        // lose the zeros.
        little += {static_cast<char>(unit & 0xFF), static_cast<char>(unit >> 8)};
        big += {static_cast<char>(unit >> 8), static_cast<char>(unit & 0xFF)};
    }
    EXPECT_EQ(saved_result_from_text(little).machine.processor, "Čip π");
    EXPECT_EQ(saved_result_from_text(big).machine.processor, "Čip π");
}

// One input that must be refused. `what` only labels a failure; `problem` is compared exactly and
// `reason` is searched for within the message, so the wording around it may change without
// touching the case.
struct RefusedCase {
    const char* what;
    std::string text;
    ResultProblem problem;
    const char* reason;  // a part of the Czech reason
};

// Takes the document by value, so the caller's base object stays as it was and can serve the next
// case. It sets a key of the top level only, adding it or replacing what was there; nested keys
// need a copy of their own.
json with(json document, const std::string& key, const json& value) {
    document[key] = value;
    return document;
}

// Works on a copy too. Erasing a key the document does not have does nothing, so a misspelt key
// would leave a good document, which the test then reports as accepted.
json without(json document, const std::string& key) {
    document.erase(key);
    return document;
}

// Each case starts from a document that is fit for use and spoils one thing, so that the reason
// given can only be about that thing. The ones written as plain text are those a JSON object could
// not express.
std::vector<RefusedCase> refused_cases() {
    const json good = bench_document({30.0, 31.0}, machine("Intel Core i7"));
    const json old = bench_document({30.0}, nullptr);
    // The key to spoil lies within `machine`, which `without` does not reach.
    json no_processor = good;
    no_processor["machine"].erase("processor");
    json blank_processor = good;
    blank_processor["machine"]["processor"] = "  ";
    json no_own_entry = old;
    // Index 1 is the entry of the measuring machine in `bench_document`. With no entry marked as
    // its own, an older file says nothing about which machine it measured.
    no_own_entry["ranking"][1]["this_machine"] = false;
    return {
        {"not JSON", "runs: 30 ms", ResultProblem::kInvalidJson,
         "není platný JSON: chyba na řádku 1, sloupci 1"},
        {"cut short", "{\n  \"program\": \"varnok-cli\",\n", ResultProblem::kInvalidJson,
         "řádku 3"},
        {"empty", " \n", ResultProblem::kInvalidJson, "není platný JSON: je prázdný"},
        {"not an object", "[30.0, 31.0]", ResultProblem::kNotABenchResult, "jiný JSON než objekt"},
        {"no program", without(good, "program").dump(), ResultProblem::kNotABenchResult,
         "chybí klíč „program“"},
        {"wrong program", with(good, "program", "hyperfine").dump(),
         ResultProblem::kNotABenchResult, "„program“ není „varnok-cli“"},
        {"report", json{{"program", "varnok-cli"}, {"lines", json::array()}}.dump(),
         ResultProblem::kNotABenchResult, "zpráva varnok-cli report"},
        {"no runs", without(good, "runs_ms").dump(), ResultProblem::kNotABenchResult,
         "chybí klíč „runs_ms“"},
        {"no runs at all", with(good, "runs_ms", json::array()).dump(),
         ResultProblem::kNotABenchResult, "„runs_ms“ není neprázdné pole"},
        {"runs not numbers", with(good, "runs_ms", {30.0, "31"}).dump(),
         ResultProblem::kNotABenchResult, "položka 2 v „runs_ms“"},
        {"run of no time", with(good, "runs_ms", {0.0}).dump(), ResultProblem::kNotABenchResult,
         "položka 1 v „runs_ms“"},
        {"negative run", with(good, "runs_ms", {30.0, -1.0}).dump(),
         ResultProblem::kNotABenchResult, "položka 2 v „runs_ms“"},
        {"endless run", with(good, "runs_ms", {1e300}).dump(), ResultProblem::kNotABenchResult,
         "položka 1 v „runs_ms“"},
        {"checks not said", without(good, "checks_passed").dump(), ResultProblem::kNotABenchResult,
         "chybí klíč „checks_passed“"},
        {"checks failed", with(good, "checks_passed", false).dump(), ResultProblem::kRefused,
         "součty jeho běhů nebyly ověřeny"},
        {"wrong e sum", with(good, "e_sum_bits", "4005bf0a8b14576b").dump(),
         ResultProblem::kRefused, "„e_sum_bits“ není 4005bf0a8b14576a"},
        {"machine not an object", with(good, "machine", "Intel").dump(),
         ResultProblem::kNotABenchResult, "„machine“ není objekt"},
        {"machine without processor", no_processor.dump(), ResultProblem::kNotABenchResult,
         "chybí klíč „machine.processor“"},
        {"old without own entry", no_own_entry.dump(), ResultProblem::kNotABenchResult,
         "„this_machine“: true"},
        {"bench not an object", json{{"program", "varnok-cli"}, {"bench", 1}}.dump(),
         ResultProblem::kNotABenchResult, "„bench“ není objekt"},
        {"number beyond double", "{\"program\": \"varnok-cli\", \"runs_ms\": [1e999]}",
         ResultProblem::kInvalidJson, "není platný JSON"},
        // What is read must agree with itself.
        {"run count not the runs'", with(good, "run_count", 3).dump(),
         ResultProblem::kNotABenchResult, "„run_count“ nesouhlasí s počtem běhů v „runs_ms“ (2)"},
        {"more runs than bench measures",
         with(good, "runs_ms", std::vector<double>(10001, 30.0)).dump(),
         ResultProblem::kNotABenchResult, "víc běhů, než bench měří (10000)"},
        {"blank processor", blank_processor.dump(), ResultProblem::kNotABenchResult,
         "klíč „machine.processor“ je prázdný"},
        // A label, where a file has one, is one that bench would have taken.
        {"label not text", with(good, "label", 7).dump(), ResultProblem::kNotABenchResult,
         "klíč „label“ není text"},
        {"blank label", with(good, "label", " \u200b ").dump(), ResultProblem::kNotABenchResult,
         "klíč „label“ není označení: je prázdné nebo nic neukazuje"},
        {"label too long", with(good, "label", std::string(65, 'x')).dump(),
         ResultProblem::kNotABenchResult, "není označení: je delší než 64 znaků"},
        {"label breaking the line", with(good, "label", "a\nb").dump(),
         ResultProblem::kNotABenchResult, "není označení: obsahuje řídicí znak"},
        {"clock of no step", with(good, "clock_resolution_ms", 0).dump(),
         ResultProblem::kNotABenchResult, "„clock_resolution_ms“ není číslo větší než 0"},
        {"clock step as text", with(good, "clock_resolution_ms", "1e-6").dump(),
         ResultProblem::kNotABenchResult, "„clock_resolution_ms“ není číslo větší než 0"},
        {"compare's output",
         json{{"program", "varnok-cli"}, {"files", 2}, {"machines", 1}, {"ranking", json::array()}}
             .dump(),
         ResultProblem::kNotABenchResult, "je to výstup varnok-cli compare, ne měření"},
        // Nothing but brackets: refused before it is parsed.
        {"nested deep", std::string(15u << 20, '['), ResultProblem::kNotABenchResult,
         "vnořené hlouběji než 32 úrovní"},
    };
}

TEST(CompareResults, WhatIsNotAUsableBenchResultIsRefusedWithItsReason) {
    // No language is set here, so the reasons are matched in Czech. The loop runs through all
    // cases even after a failure, because the checks in it are not fatal ones.
    for (const RefusedCase& refused : refused_cases()) {
        try {
            // The result is dropped on purpose: coming back from this call at all is the failure.
            // An exception of another type is not caught here and fails the test as a whole.
            saved_result_from_text(refused.text);
            ADD_FAILURE() << refused.what << ": accepted";
        } catch (const UnusableResult& unusable) {
            // The kind of problem is checked apart from the words, since a message could contain
            // the right phrase and still be of the wrong kind.
            EXPECT_EQ(unusable.problem(), refused.problem)
                << refused.what << ": " << unusable.what();
            EXPECT_NE(std::string(unusable.what()).find(refused.reason), std::string::npos)
                << refused.what << ": " << unusable.what();
        }
    }
}

// The text's UTF-16 code units as bytes, little- or big-endian, without a byte-order mark.
std::string utf16_bytes(const std::string& utf8, bool little) {
    std::string bytes;
    for (const char16_t unit : utf8_to_utf16(utf8)) {
        // The `& 0xFF` and the shift split one unit into two bytes: "p", U+0070, gives low 70 and
        // high 00. `std::string{low, high}` is a list of two characters, so a zero byte is kept as
        // a byte and does not end the string.
        const char low = static_cast<char>(unit & 0xFF), high = static_cast<char>(unit >> 8);
        bytes += little ? std::string{low, high} : std::string{high, low};
    }
    return bytes;
}

// The text's code points as UTF-32 (ASCII text only).
std::string utf32_bytes(const std::string& ascii, bool little) {
    std::string bytes;
    // One `char` is taken for one code point, hence the limit to ASCII. "p" becomes 70 00 00 00 in
    // little-endian order and 00 00 00 70 in big-endian; a UTF-8 sequence would come out as
    // several wrong code points.
    for (const char c : ascii)
        bytes += little ? std::string{c, '\0', '\0', '\0'} : std::string{'\0', '\0', '\0', c};
    return bytes;
}

// Unlike a `RefusedCase`, the reason is compared whole, so any change in the English wording
// shows. `text` is a `std::string` because the UTF-16 and UTF-32 cases contain zero bytes.
struct ExactRefusal {
    const char* what;
    std::string text;
    std::string reason;  // the whole English reason after the file's name
};

// Checks the wording itself: that a wrong type is named as such, that positions are counted
// properly and that the guess at the encoding fits. The phrases shared by many cases are put
// together from the pieces below, so a change of wording is made in one place.
std::vector<ExactRefusal> exact_refusals() {
    const json good = bench_document({30.0, 31.0}, machine("Intel Core i7"));
    const std::string not_a_result = "is no result of varnok-cli bench --json: ";
    const std::string no_run_time =
        " in “runs_ms” is not a run time in milliseconds (at least 1, at most 100 000 000)";
    const std::string other_encoding =
        "is in neither UTF-8 nor UTF-16 with a byte-order mark: it seems to be in ";
    // One value before the loop and `kMostValues` in it: the numbers alone are one more than may
    // be read.
    std::string numbers = "[1";
    for (std::size_t i = 0; i < kMostValues; ++i) numbers += ",1";
    numbers += "]";
    std::vector<ExactRefusal> cases = {
        // Nothing runs the workload in under a millisecond.
        {"the least double", with(good, "runs_ms", {5e-324}).dump(),
         not_a_result + "item 1" + no_run_time},
        {"just under 1 ms", with(good, "runs_ms", {30.0, 0.999}).dump(),
         not_a_result + "item 2" + no_run_time},
        // Wrong types are named as wrong types.
        {"run count a fraction", with(good, "run_count", 2.0).dump(),
         not_a_result + "the key “run_count” is not a whole number"},
        {"run count text", with(good, "run_count", "2").dump(),
         not_a_result + "the key “run_count” is not a whole number"},
        {"run count true", with(good, "run_count", true).dump(),
         not_a_result + "the key “run_count” is not a whole number"},
        {"e sum a number", with(good, "e_sum_bits", 4005).dump(),
         not_a_result + "the key “e_sum_bits” is not text"},
        {"pi sum null", with(good, "pi_sum_bits", nullptr).dump(),
         not_a_result + "the key “pi_sum_bits” is not text"},
        // A key given twice: which one would count is no guess to make.
        {"program twice", "{\"program\": \"varnok-cli\",\n \"program\": \"varnok-cli\"}",
         not_a_result + "the key “program” is given twice, the second time on line 2"},
        {"deeper, spelt with an escape",
         "{\"a\": [1, {\"k\": 1,\n\n \"\\u006b\": 2}],\n \"program\": \"varnok-cli\"}",
         not_a_result + "the key “k” is given twice, the second time on line 3"},
        // What is not UTF-8 says what it seems to be.
        {"UTF-16 LE unmarked", utf16_bytes(good.dump(), true),
         other_encoding + "UTF-16 LE without a byte-order mark"},
        {"UTF-16 BE unmarked", utf16_bytes(good.dump(), false),
         other_encoding + "UTF-16 BE without a byte-order mark"},
        {"UTF-32 LE marked", std::string("\xFF\xFE\0\0", 4) + utf32_bytes(good.dump(), true),
         other_encoding + "UTF-32 LE"},
        {"UTF-32 BE unmarked", utf32_bytes(good.dump(), false), other_encoding + "UTF-32 BE"},
        {"Latin-1", "{\"program\": \"varnok-cli\",\n \"x\": \"Pr\xE9\"}",
         other_encoding + "an 8-bit code page such as Latin-1 or Windows-1250 (a byte that is "
                          "not UTF-8 at line 2, column 10)"},
        {"CP1250", "{\"x\": \"\xC8ip\"}",
         other_encoding + "an 8-bit code page such as Latin-1 or Windows-1250 (a byte that is "
                          "not UTF-8 at line 1, column 8)"},
        // Far more values than any result: refused before a DOM is made of them.
        {"a mass of numbers", numbers,
         not_a_result + "it holds more than 14096 values, more than any bench result"},
    };
    json long_text = good;
    // One byte beyond the limit; a name of exactly the limit is accepted in a test further down,
    // so the two fix the boundary from both sides.
    long_text["machine"]["processor"] = std::string(kLongestTextBytes + 1, 'W');
    cases.push_back({"a text beyond any name", "{\n" + long_text.dump().substr(1),
                     not_a_result + "it holds a text of more than 16384 bytes, on line 2"});
    // A processor's name that shows nothing is no name, whatever the blanks it is made of.
    for (const char* invisible :
         {"\u200B", "\uFEFF", "\u00A0", "\u3000", "\u2003\u2009\u202F", "\u0301\u0308", "\u00AD",
          "\u3164", "\u2800", "\u202E", "\t \u200D", "\U000E0041"}) {
        // None of these names draws anything: wide and narrow blanks, zero-width characters, a
        // reversal of direction, accents with no letter under them. A check for ASCII blanks would
        // let them through, and the ranking would then show a row with no name.
        json named = good;
        named["machine"]["processor"] = invisible;
        cases.push_back({"invisible name", named.dump(),
                         not_a_result + "the key “machine.processor” is empty or invisible"});
    }
    json old = bench_document({30.0}, nullptr);
    // The same rule holds for the name an older file has in its ranking, and the message points to
    // that key instead of `machine.processor`.
    old["ranking"][1]["processor"] = "\u200B\u200B";
    cases.push_back({"invisible name of an older file", old.dump(),
                     not_a_result + "the key “ranking[].processor” is empty or invisible"});
    // The invisible name set above is still there, so this document has two faults. That
    // `this_machine` is the one named shows it is checked before the name: until it is known to be
    // a boolean, the machine's own entry cannot be picked.
    old["ranking"][1]["this_machine"] = "true";
    cases.push_back({"this machine as text", old.dump(),
                     not_a_result + "the key “ranking[].this_machine” is neither true nor false"});
    return cases;
}

TEST(CompareResults, WhatIsRefusedIsNamedInWordsThatSayWhy) {
    // Must stand before the loop: the expected reasons are English, while the other tests of this
    // group expect Czech.
    const MessageLanguageInScope english(MessageLanguage::kEnglish);
    for (const ExactRefusal& refused : exact_refusals()) {
        try {
            saved_result_from_text(refused.text);
            ADD_FAILURE() << refused.what << ": accepted";
        } catch (const UnusableResult& unusable) {
            // Compares the text, not the pointers, because one side is a `std::string`. The label
            // is added to a failure since the two messages alone may not show which input was
            // meant.
            EXPECT_EQ(unusable.what(), refused.reason) << refused.what;
        }
    }
}

// What is right is taken however it is written: the sums' digits in either case, a run of
// 1 ms, a name with a visible character among its blanks, a name as long as a text may be.
TEST(CompareResults, WhatIsRightIsTakenHoweverItIsWritten) {
    // Takes the edges that are still allowed: a run of exactly 1 ms, and a name with one visible
    // letter between blanks. The name is expected back with its blanks, as it is kept whole and
    // not trimmed.
    const json good = bench_document({1.0, 31.0}, machine("\u00A0\u200BZ\u3000"));
    json upper = with(good, "e_sum_bits", "4005BF0A8B14576A");
    upper["pi_sum_bits"] = "400921F6161DA961";
    const SavedResult result = saved_result_from_text(upper.dump());
    EXPECT_EQ(result.runs_ms, (std::vector<double>{1.0, 31.0}));
    EXPECT_EQ(result.machine.processor, "\u00A0\u200BZ\u3000");
    // The counterpart of the refused 3 and 2.0: an integer equal to the number of runs in
    // `runs_ms`.
    EXPECT_EQ(saved_result_from_text(with(good, "run_count", 2).dump()).runs_ms.size(), 2u);
    // Exactly `kLongestTextBytes` bytes, one fewer than the text that is refused above.
    const std::string longest(kLongestTextBytes, 'W');
    EXPECT_EQ(
        saved_result_from_text(bench_document({30.0}, machine(longest)).dump()).machine.processor,
        longest);
    // A wrong sum in capitals is still wrong.
    EXPECT_THROW(saved_result_from_text(with(good, "e_sum_bits", "4005BF0A8B14576B").dump()),
                 UnusableResult);
}

// The ranking mixes three measured entries with ten reference machines. Files are given slowest
// first, so the expected order can only come from sorting by median. Where a measured machine ties
// with a reference one, as "Tied CPU" does with the PIII at 290 ms, the reference machine comes
// first.
TEST(CompareRanking, MeasuredMachinesAmongTheReferenceMachinesFastestFirst) {
    const Comparison comparison = compare_results(results_of({
        bench_document({500.0, 510.0}, machine("Slow CPU")),
        bench_document({30.0, 31.0, 32.0}, machine("Fast CPU")),
        bench_document({290.0}, machine("Tied CPU")),
    }));
    EXPECT_EQ(comparison.files, 3u);
    EXPECT_EQ(comparison.machines, 3u);
    // Two runs, three and one. `files` and `machines` are equal here merely because no two files
    // share a machine.
    EXPECT_EQ(comparison.runs, 6u);
    // Czech counts take one form for 2 to 4 and another from 5 on: "3 soubory" but "6 běhů".
    EXPECT_EQ(comparison_summary(comparison), "3 soubory, 3 změřené počítače, 6 běhů");
    std::vector<std::string> names;
    for (const ComparedEntry& entry : comparison.ranking) names.push_back(entry.processor);
    EXPECT_EQ(names, (std::vector<std::string>{"Fast CPU", "PIII 866MHz", "Tied CPU", "Athlon 1GHz",
                                               "Duron 1GHz", "Slow CPU", "Celeron 450MHz",
                                               "Celeron 366MHz", "P II 350MHz", "P 133MHz",
                                               "AMD 266MHz", "486 100MHz", "486 66MHz"}));
    EXPECT_TRUE(comparison.ranking[0].measured);
    EXPECT_EQ(comparison.ranking[0].ms, 31.0);
    EXPECT_EQ(comparison.ranking[0].runs(), 3u);
    EXPECT_FALSE(comparison.ranking[1].measured);
    EXPECT_EQ(comparison.ranking[1].memory, "DDR 133MHz");
    // The mean of 500 and 510, which puts the entry sixth, between the Duron and the faster
    // Celeron.
    EXPECT_EQ(comparison.ranking[5].ms, 505.0);

    const nlohmann::ordered_json ranked = compare_json(comparison);
    EXPECT_EQ(ranked["ranking"].size(), 13u);
    // `place` counts from 1, whereas the array's index counts from 0.
    EXPECT_EQ(ranked["ranking"][0]["place"], 1);
    EXPECT_EQ(ranked["ranking"][0]["runs"], 3);
    // A reference machine has no runs of its own, and the JSON says so with null, not with 0.
    EXPECT_EQ(ranked["ranking"][1]["runs"], nullptr);
    // Index 12 is the last of the 13 entries, the slowest reference machine.
    EXPECT_EQ(ranked["ranking"][12]["median_ms"], 12333.0);
}

std::vector<std::string> lines_of(const std::string& text) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    // Each pass takes one line and moves `start` past its line end, so blank lines are kept as
    // empty strings, which `ranking_lines` needs.
    for (std::size_t end; (end = text.find('\n', start)) != std::string::npos; start = end + 1)
        lines.push_back(text.substr(start, end - start));
    // After the loop `start` is just past the last line end. Anything left behind it would be a
    // line without an end, which is not in `lines`; this check keeps such a tail from going
    // unnoticed. Empty text passes and gives no lines.
    EXPECT_EQ(start, text.size()) << "the text ends with a line end";
    return lines;
}

// The ranking's lines of compare's text: the summary, the two lines of its heading and its
// rows, up to the blank line before the verdicts.
std::vector<std::string> ranking_lines(const std::string& text) {
    std::vector<std::string> lines = lines_of(text);
    const auto blank = std::find(lines.begin(), lines.end(), "");
    // EXPECT and not ASSERT, because the fatal form returns without a value and so cannot be used
    // in a function that returns one. With no blank line found, the erase below has an empty range
    // and the full text is returned.
    EXPECT_NE(blank, lines.end()) << text;
    lines.erase(blank, lines.end());
    return lines;
}

TEST(CompareText, EveryLineFitsEightyColumnsWhateverTheNames) {
    const std::string long_name(200, 'X');
    // Numbers are expected with a decimal comma. Tests that pass a default `FormatSettings` expect
    // a point instead.
    FormatSettings czech;
    czech.decimal_separator = ',';
    // Four names that strain the layout each in its own way: an endless word, characters two
    // columns wide, a long system beside a namesake, and control characters. The Chinese name is
    // 30 characters but 60 columns, so cutting by characters or bytes would break the table. The
    // last median lies just below the limit for a run and needs the widest column for times.
    const Comparison comparison = compare_results(results_of({
        bench_document({36.42}, machine("Intel(R) Core(TM) i7-8700K CPU @ 3.70GHz " + long_name)),
        bench_document({40.0},
                       machine("中文处理器中文处理器中文处理器中文处理器中文处理器中文处理器",
                               "Windows 10 Pro")),
        bench_document({50.0},
                       machine("中文处理器中文处理器中文处理器中文处理器中文处理器中文处理器",
                               "Debian GNU/Linux 12 (bookworm) " + long_name)),
        bench_document({99999999.0}, machine("Line\nbreak\x1b[2J")),
    }));
    const std::string text = compare_text(comparison, czech);
    // Strictly fewer than `kTextColumns`, so the last column stays free. This covers the verdicts
    // below the ranking as well as its rows.
    for (const std::string& line : lines_of(text))
        EXPECT_LT(display_width(line), kTextColumns) << line;
    const std::vector<std::string> lines = ranking_lines(text);
    // The heading, 14 rows and the long system, whole on four lines of its own.
    ASSERT_EQ(lines.size(), 3u + 14u + 4u) << text;
    EXPECT_EQ(lines[0], "Porovnání: 4 soubory, 4 změřené počítače, 4 běhy");
    // The long word is cut with an ellipsis here, since no namesake needs telling apart from this
    // entry; the name is whole only beneath the ranking.
    EXPECT_TRUE(lines[3].starts_with("   1 ► Intel(R) Core(TM) i7-8700K CPU… ")) << lines[3];
    EXPECT_NE(lines[3].find("36,42 ms        1,00× "), std::string::npos) << lines[3];
    // Namesakes keep what tells them apart, never cut.
    EXPECT_NE(lines[4].find("… (Windows 10 Pro)"), std::string::npos) << lines[4];
    EXPECT_EQ(lines[6], "       (Debian GNU/Linux 12 (bookworm)");
    // The 200 letters are broken into 72, 72 and 56: behind seven blanks of indent 72 letters end
    // at column 79, the last one allowed. With the line that holds "(Debian GNU/Linux 12
    // (bookworm)" these are the four extra lines counted above.
    EXPECT_EQ(lines[9], "       " + long_name.substr(0, 56) + ")");
    EXPECT_NE(lines[10].find("   4   PIII 866MHz, DDR 133MHz"), std::string::npos) << lines[10];
    // The marker stands before measured machines and not before reference ones.
    EXPECT_EQ(lines[10].find("►"), std::string::npos) << lines[10];
    // The line end and the escape character each become one replacement character. Left in, the
    // first would split the row and the second could start a command to the terminal.
    EXPECT_NE(lines.back().find("► Line�break�[2J"), std::string::npos) << lines.back();
    EXPECT_NE(lines.back().find("99999999,00 ms"), std::string::npos) << lines.back();
    // Beneath the ranking each measured machine's name is whole, however long (broken at its
    // blanks or, in a word longer than a line, anywhere).
    std::string verdicts = text.substr(text.find("\n\n") + 2);
    // Breaking may put a line end and an indent anywhere in a long name. With all blanks gone from
    // the text, the name can be compared whole, which is why the expected strings below are
    // written without blanks too. "základ" follows the first name directly, as the fastest entry
    // is the baseline.
    std::erase_if(verdicts, [](char c) { return c == ' ' || c == '\n'; });
    EXPECT_NE(verdicts.find("@3.70GHz" + long_name + "základ"), std::string::npos) << text;
    EXPECT_NE(verdicts.find("(DebianGNU/Linux12(bookworm)" + long_name + ")"), std::string::npos)
        << text;
}

// Namesakes are told apart by their systems, whole: the processor's name gives way.
TEST(CompareText, NamesakesKeepWhatTellsThemApartInTheTextAndTheChart) {
    const std::string name = "Oxide Virtual Turin-like Processor";
    const Comparison comparison = compare_results(results_of({
        bench_document({36.0}, machine(name, "Debian GNU/Linux 12 (bookworm)")),
        bench_document({37.0}, machine(name, "Debian GNU/Linux 13 (trixie)")),
    }));
    // The two systems differ only near their end, "12 (bookworm)" against "13 (trixie)", so
    // cutting them even a little could leave two rows that read the same.
    const std::string text = compare_text(comparison, FormatSettings{});
    for (const char* system :
         {" (Debian GNU/Linux 12 (bookworm))", " (Debian GNU/Linux 13 (trixie))"})
        EXPECT_NE(text.find(system), std::string::npos) << system << "\n" << text;
    // The expected pieces run up to `</text>`, so nothing, such as an ellipsis, may follow the
    // system in the label.
    const std::string page = compare_html(comparison);
    // In the chart each on lines of its own under the name, broken at a blank, not cut.
    for (const char* system :
         {"<tspan x=\"332\" dy=\"15\">(Debian GNU/Linux 12</tspan><tspan x=\"332\" "
          "dy=\"15\">(bookworm))</tspan></text>",
          "<tspan x=\"332\" dy=\"15\">(Debian GNU/Linux 13</tspan><tspan x=\"332\" "
          "dy=\"15\">(trixie))</tspan></text>"})
        EXPECT_NE(page.find(system), std::string::npos) << system << "\n" << page;
}

TEST(CompareText, TheBarTakesTheRoomTheNamesLeaveAndIsProportionalToTheTime) {
    // One entry with a median of 35 ms against a slowest of 12333 ms: both ends of the bar's scale
    // are in one table.
    const Comparison comparison =
        compare_results(results_of({bench_document({30.0, 40.0}, machine("CPU"))}));
    const std::vector<std::string> lines =
        ranking_lines(compare_text(comparison, FormatSettings{}));
    // Three lines of heading, one measured machine and ten reference machines.
    ASSERT_EQ(lines.size(), 14u);
    EXPECT_EQ(lines[1],
              "Pořadí podle mediánu času běhu (► změřené počítače, ostatní jsou referenční;");
    EXPECT_EQ(lines[2], "činitel: kolikrát déle než základ, místo 1):");
    EXPECT_TRUE(lines[3].starts_with("   1 ► CPU ")) << lines[3];
    // 35 / 12333 * 22 is about 0.06 of a column. The bar is still drawn, as the thinnest mark, and
    // does not round away to nothing.
    EXPECT_TRUE(lines[3].ends_with(" 35.00 ms    1.00×  ▏")) << lines[3];
    // The longest name (the Celeron's with its memory) leaves 22 columns short of the last one,
    // which the slowest machine fills.
    std::string full_bar;
    // Built by appending, as the block takes three bytes in UTF-8 and so cannot be repeated with
    // the constructor that takes a single `char`.
    for (int i = 0; i < 22; ++i) full_bar += "█";
    // The factor is 12333 / 35 = 352.37, against the measured machine, which is the baseline here.
    EXPECT_EQ(lines.back(), "  11   486 66MHz, 66MHz            12333.00 ms  352.37×  " + full_bar);
    EXPECT_EQ(display_width(lines.back()), kLineColumns);  // off the last column
    // Row 9 of the ranking, since the rows begin at `lines[3]`. Its factor is 2260 / 35 = 64.57,
    // and the bar of 4.03 columns is drawn as four full blocks.
    EXPECT_TRUE(lines[11].ends_with(" 2260.00 ms   64.57×  ████"))
        << lines[11];  // 2260/12333*22 = 4.03
}

TEST(ComparePage, HtmlEscapingOfEverythingThatCameFromAFile) {
    // The five characters with a meaning in markup each have their entity. An ampersand has to be
    // replaced before the others, or in the same pass, otherwise the entities just written would
    // be escaped again.
    EXPECT_EQ(html_escaped("<b>\"AT&T\" 'x'</b>"),
              "&lt;b&gt;&quot;AT&amp;T&quot; &#39;x&#39;&lt;/b&gt;");
    // Carries both kinds of quote as well as tags, because a name also goes into places where a
    // quote would end an attribute. The system's name below brings a tag of its own.
    const std::string hostile = "<script>alert(\"x\")</script><img src='http://e.x/a.png'> & co";
    const Comparison comparison = compare_results(
        results_of({bench_document({30.0}, machine(hostile, "<os onload=\"x\">"))}));
    FormatSettings czech;
    czech.decimal_separator = ',';
    const std::string page = compare_html(comparison);
    // Searches the whole page, so this also states that the page has no script or image element of
    // its own.
    EXPECT_EQ(page.find("<script"), std::string::npos);
    EXPECT_EQ(page.find("<img"), std::string::npos);
    EXPECT_EQ(page.find("<os"), std::string::npos);
    EXPECT_EQ(page.find("'http"), std::string::npos);
    // The absence of raw tags would hold as well if the name had been dropped. This line shows
    // that the name is on the page, in its escaped form.
    EXPECT_NE(page.find("&lt;script&gt;alert(&quot;x&quot;)&lt;/script&gt;&lt;img src=&#39;http"),
              std::string::npos);
    EXPECT_NE(page.find("&amp; co"), std::string::npos);
    // The encoding is declared first thing in the head, ahead of any text from a file.
    EXPECT_TRUE(
        page.starts_with("<!DOCTYPE html>\n<html lang=\"cs\">\n<head>\n<meta charset=\"utf-8\">"));
    EXPECT_NE(page.find("<title>"), std::string::npos);
    // `compare_html` is given no format settings and still writes a decimal comma, in keeping with
    // the page's language, `cs`.
    EXPECT_NE(page.find("30,00 ms"), std::string::npos);
}

// A name of any length: whole in the table (where it wraps) and in the bar's title, fitted to
// its column in the chart; the systems in a column of their own.
TEST(ComparePage, LongNamesFitTheirColumnInTheChartAndStayWholeInTheTable) {
    // 300 characters in all: a short word and one of 291 letters. The blank between them is the
    // one place where the chart's label can break without splitting a word.
    const std::string long_name = "Procesor " + std::string(291, 'W');
    const Comparison comparison = compare_results(results_of({bench_document(
        {30.0}, machine(long_name, "Debian GNU/Linux 12", 8, 10, "6.1.0-18-amd64"))}));
    const std::string page = compare_html(comparison);
    EXPECT_NE(page.find("data-label=\"Počítač\">► " + long_name + "</td>"), std::string::npos);
    EXPECT_NE(page.find("<title>" + long_name + ": 30,00 ms</title>"), std::string::npos);
    // In the chart on two lines, the second shortened, its letters as the font has them.
    EXPECT_EQ(page.find("textLength"), std::string::npos);
    EXPECT_EQ(page.find("letter-spacing"), std::string::npos);
    std::string shortened;
    // The second line of the label has room for 23 of these wide letters and the ellipsis. A
    // change of the font's widths or of the column's size changes this count.
    for (int i = 0; i < 23; ++i) shortened += 'W';
    const std::string label =
        "<text x=\"332\" y=\"24\" text-anchor=\"end\"><tspan x=\"332\" "
        "dy=\"0\">► Procesor</tspan><tspan x=\"332\" dy=\"15\">" +
        shortened + "…</tspan></text>";
    EXPECT_NE(page.find(label), std::string::npos) << page;
    // Short names are on one line.
    EXPECT_NE(page.find("text-anchor=\"end\">486 66MHz</text>"), std::string::npos);
    EXPECT_NE(
        page.find("data-label=\"Systém\">Debian GNU/Linux 12, jádro 6.1.0-18-amd64</td></tr>"),
        std::string::npos);
    // The rules that let the page keep long names whole: long words may break, numbers stay on one
    // line, and charts shrink with the window.
    for (const char* rule :
         {"overflow-wrap:anywhere", "white-space:nowrap", "max-width:100%", "name=\"viewport\""})
        EXPECT_NE(page.find(rule), std::string::npos) << rule;
}

// The bars on a logarithmic axis from 100 ms (a power of ten at least half below the fastest
// machine, the PIII's 290 ms) to 20000 ms (the first 1, 2 or 5 times a power of ten that holds
// the slowest, 12333 ms) over 480 pixels.
TEST(ComparePage, OneBarPerRowInTheTablesOrderWithWidthsOnALogarithmicAxis) {
    const Comparison comparison =
        compare_results(results_of({bench_document({616.65}, machine("Měřený"))}));
    const std::string page = compare_html(comparison);
    std::vector<double> widths;
    // Counts each rectangle on the page, which works because a single measured entry has no
    // interval band; with a second judged entry the runs' chart would add rectangles. `++at` steps
    // past the match, or the same one would be found for ever.
    for (std::size_t at = 0; (at = page.find("<rect ", at)) != std::string::npos; ++at) {
        // 7 is the length of `width="`, so `width` points at the first digit of the value.
        const std::size_t width = page.find("width=\"", at) + 7;
        widths.push_back(std::stod(page.substr(width, page.find('"', width) - width)));
    }
    ASSERT_EQ(widths.size(), comparison.ranking.size());
    // 20000 / 100 = 200 gives the divisor. The measured 616.65 ms comes to log10(6.1665) /
    // log10(200) * 480, about 164.8 pixels; a time of 100 ms would have no bar at all and 20000 ms
    // the full 480.
    for (std::size_t i = 0; i < widths.size(); ++i)
        EXPECT_NEAR(widths[i], std::log10(comparison.ranking[i].ms / 100) / std::log10(200) * 480,
                    1e-3)
            << i;
    for (const char* tick : {">100</text>", ">1000</text>", ">10000</text>", ">20000</text>"})
        EXPECT_NE(page.find(tick), std::string::npos) << tick;
    // Place 5, as four reference machines are faster than 616.65 ms.
    EXPECT_NE(page.find("<tr class=\"measured\"><td class=\"number\" data-label=\"Pořadí\">5</td>"
                        "<td class=\"name\" data-label=\"Počítač\">► Měřený</td>"),
              std::string::npos)
        << page;
}

// The axes: round ticks over the runs with room at the ends, decades on the logarithmic one.
TEST(ChartAxes, TicksAtRoundValuesAndPositionsAlongTheWidth) {
    // `smallest` and `largest` are the input; the rest is the axis expected from them.
    struct Case {
        double smallest, largest;
        double low, high, step;
        int decimals;
        std::vector<double> ticks;
    };
    // For 20 to 80 the margin is 8 % of 60, which is 4.8, so the axis runs from 15.2 to 84.8, and
    // the ticks are the multiples of 10 within it. With all runs at 24 the range is zero and a
    // margin in per cent of it would be too; instead 0.06 ms is added on each side, half a per
    // cent of 24 between them.
    const Case cases[] = {
        // 0.25 ms of runs and 8 % more at each end: steps of 0.05 ms.
        {23.95, 24.20, 23.93, 24.22, 0.05, 2, {23.95, 24.0, 24.05, 24.1, 24.15, 24.2}},
        {20.0, 80.0, 15.2, 84.8, 10.0, 0, {20.0, 30.0, 40.0, 50.0, 60.0, 70.0, 80.0}},
        // All runs alike: half a per cent around them.
        {24.0, 24.0, 23.94, 24.06, 0.02, 2, {23.94, 23.96, 23.98, 24.0, 24.02, 24.04, 24.06}},
    };
    for (const Case& c : cases) {
        const LinearAxis axis = linear_axis(c.smallest, c.largest);
        // Compared with a tolerance, since values such as 23.93 and the steps of 0.05 have no
        // exact binary form.
        EXPECT_NEAR(axis.low, c.low, 1e-9) << c.smallest;
        EXPECT_NEAR(axis.high, c.high, 1e-9) << c.smallest;
        EXPECT_DOUBLE_EQ(axis.step, c.step) << c.smallest;
        EXPECT_EQ(axis.decimals, c.decimals) << c.smallest;
        // Fatal, because the loop below indexes the axis's ticks by the expected count.
        ASSERT_EQ(axis.ticks.size(), c.ticks.size()) << c.smallest;
        for (std::size_t i = 0; i < c.ticks.size(); ++i)
            EXPECT_NEAR(axis.ticks[i], c.ticks[i], 1e-9) << c.smallest << " " << i;
        // The ends of the axis, not the first and last tick, map to 0 and to the full width: in
        // the first case the tick at 23.95 lies a little inside the left edge at 23.93.
        EXPECT_DOUBLE_EQ(position(axis, axis.low, 480), 0);
        EXPECT_DOUBLE_EQ(position(axis, axis.high, 480), 480);
    }
    const LogAxis log = log_axis(24.16, 12333);
    // The axis starts at 10, since 10 is at most half of 24.16, and ends at 20000, the first round
    // value that holds 12333. Ticks are the powers of ten and then the end itself. The position of
    // 100 is one decade of log10(2000) = 3.3, about 145 pixels.
    EXPECT_EQ(log.ticks, (std::vector<double>{10, 100, 1000, 10000, 20000}));
    EXPECT_DOUBLE_EQ(position(log, 100, 480), 480 / std::log10(2000));
    // Here the end is 5000, the round value above 4000. The line below shows the same for times
    // under 1 ms: 0.1 is at most half of 0.3, and 1 is above 0.9.
    EXPECT_EQ(log_axis(290, 4000).ticks, (std::vector<double>{100, 1000, 5000}));
    EXPECT_EQ(log_axis(0.3, 0.9).ticks, (std::vector<double>{0.1, 1}));
}

// The label is JSON and not a string, so a test can also write the null that stands for no label.
json labelled(json document, const json& label) {
    document["label"] = label;
    return document;
}

// Settings of one machine are entries of their own; a file without a label (or with null, as
// bench writes it) is unlabelled, and unlabelled files pool as before.
TEST(CompareResults, OneMachinesLabelsAreEntriesOfTheirOwn) {
    const json epyc = machine("AMD EPYC 7B13 64-Core Processor");
    // Five files of one machine give three entries. "turbo off" stays first although it is slower
    // than "turbo on": grouping keeps the order of the files, and sorting by time is left to the
    // ranking.
    const std::vector<MeasuredGroup> groups = group_results(results_of({
        labelled(bench_document({30.0, 31.0}, epyc), "turbo off"),
        labelled(bench_document({20.0}, epyc), "turbo on"),
        bench_document({25.0}, epyc),
        labelled(bench_document({32.0}, epyc), "turbo off"),
        labelled(bench_document({26.0}, epyc), nullptr),
    }));
    ASSERT_EQ(groups.size(), 3u);
    EXPECT_EQ(groups[0].label, "turbo off");
    EXPECT_EQ(groups[0].runs_ms, (std::vector<double>{30.0, 31.0, 32.0}));
    EXPECT_EQ(groups[1].label, "turbo on");
    // `nullopt`, not an empty string: the file with a null label and the one without the key are
    // both unlabelled and share this entry.
    EXPECT_EQ(groups[2].label, std::nullopt);
    EXPECT_EQ(groups[2].runs_ms, (std::vector<double>{25.0, 26.0}));
    // One machine's facts: nothing but the label tells them apart.
    for (const MeasuredGroup& group : groups)
        EXPECT_EQ(group.distinction, "") << group.sources.size();
}

// The label is never cut: the processor's name gives way to it, as to a namesake's system, and
// every output of compare names it.
TEST(CompareText, LabelsTellOneMachinesSettingsApartInEveryOutput) {
    const std::string name = "AMD EPYC 7B13 64-Core Processor with a long name that fills a line";
    const std::string label = "turbo off, governor performance, SMT off, pinned to core 3";
    // Two settings of one machine, and a namesake under another system without a label. The first
    // two need the label to be told apart and the third needs the system, so the rows have to
    // carry both.
    const Comparison comparison = compare_results(results_of({
        labelled(bench_document({24.16}, machine(name)), label),
        labelled(bench_document({24.26}, machine(name)), "turbo on"),
        bench_document({24.30}, machine(name, "Windows 10 Pro")),
    }));
    const std::vector<std::string> lines = lines_of(compare_text(comparison, FormatSettings{}));
    ASSERT_GE(lines.size(), 7u);
    for (const std::string& line : lines) EXPECT_LT(display_width(line), kTextColumns) << line;
    // Too long for the name's column: whole on lines of its own beneath the name.
    EXPECT_TRUE(lines[3].starts_with("   1 ► AMD EPYC 7B13 64-Core Processor with… ")) << lines[3];
    // The row's tail goes on two lines: the label of 58 characters and the start of the system,
    // then the rest of the system, broken at a blank and indented like the first.
    EXPECT_EQ(lines[4], "       „" + label + "“ (Debian");
    EXPECT_EQ(lines[5], "       GNU/Linux 12)");
    // A short label fits beside its name, so it stays in the row and the processor's name is cut
    // down to "AMD…" to make room.
    EXPECT_TRUE(lines[6].starts_with("   2 ► AMD… „turbo on“ (Debian GNU/Linux 12) ")) << lines[6];
    EXPECT_NE(lines[7].find("… (Windows 10 Pro)"), std::string::npos) << lines[7];
    // An entry without a label shows no pair of quotes, which could be taken for an empty label.
    EXPECT_EQ(lines[7].find("„"), std::string::npos) << lines[7];

    const nlohmann::ordered_json ranked = compare_json(comparison);
    EXPECT_EQ(ranked["ranking"][0]["label"], label);
    EXPECT_EQ(ranked["ranking"][1]["label"], "turbo on");
    // Null for a measured entry without a label, the same as for a reference machine below;
    // `measured` is what tells those two apart.
    EXPECT_EQ(ranked["ranking"][2]["label"], nullptr);
    EXPECT_EQ(ranked["ranking"][3]["label"], nullptr);  // a reference machine

    const std::string page = compare_html(comparison);
    EXPECT_NE(page.find("data-label=\"Počítač\">► " + name + " „turbo on“ (Debian GNU/Linux 12)"),
              std::string::npos);
    EXPECT_NE(page.find("► " + name + " „" + label + "“ (Debian GNU/Linux 12)</td>"),
              std::string::npos);
}

json measured(json document, const std::optional<double>& resolution_ms) {
    // With no resolution given the key stays absent, as in a file that does not say how fine its
    // clock was. Writing 0 instead would make the file one that is refused.
    if (resolution_ms) document["clock_resolution_ms"] = *resolution_ms;
    return document;
}

// The inner optional stands for a file that does not record its clock, so a case can mix files
// that say and files that do not.
struct ClockCase {
    const char* what;
    std::vector<std::optional<double>> resolutions_ms;  // one file each, of runs of 30 ms
    bool warned;
};

// A clock is coarse when its step is above a hundredth of the median; an entry of several files
// is as coarse as the coarsest of them; files that do not say are not warned of.
TEST(CompareWarnings, ACoarseClockIsWarnedOfOncePerEntry) {
    // The median is 30 ms in each case, so the limit is 0.3 ms: a step of 0.3 passes and 0.31 is
    // warned of. Where one file steps by 1e-6 and the other by 1.0, the coarser one decides. A
    // file that is silent neither causes a warning nor hides its neighbour's.
    const ClockCase cases[] = {
        {"nanoseconds", {1e-6}, false},
        {"the performance counter", {1e-4}, false},
        {"a hundredth", {0.3}, false},
        {"above a hundredth", {0.31}, true},
        {"the old tick of Windows", {15.625}, true},
        {"a fine file and a coarse one", {1e-6, 1.0}, true},
        {"not recorded", {std::nullopt}, false},
        {"not recorded and coarse", {std::nullopt, 0.5}, true},
    };
    for (const ClockCase& c : cases) {
        // All files of a case name the same machine and so pool into one entry, which is why at
        // most one warning is expected even from two files.
        std::vector<json> documents;
        for (const std::optional<double>& resolution : c.resolutions_ms)
            documents.push_back(measured(bench_document({30.0}, machine("Test CPU")), resolution));
        const Comparison comparison = compare_results(results_of(documents));
        const std::vector<std::string> warnings = coarse_clock_warnings(comparison, {});
        EXPECT_EQ(warnings.size(), c.warned ? 1u : 0u) << c.what;
    }
    FormatSettings czech;
    czech.decimal_separator = ',';
    // One coarse entry and one fine: a step of 15.625 ms against a limit of 0.242, and 1e-6
    // against 0.3. The whole list is compared below, so a warning about the second would fail too.
    const Comparison two = compare_results(results_of({
        measured(labelled(bench_document({24.2}, machine("Test CPU")), "turbo on"), 15.625),
        measured(bench_document({30.0}, machine("Other CPU")), 1e-6),
    }));
    EXPECT_EQ(coarse_clock_warnings(two, czech),
              std::vector<std::string>{
                  "hodiny počítače Test CPU „turbo on“ jdou po krocích 15,6 ms, víc než setina "
                  "jeho mediánu 24,20 ms: jeho běhy tak malé rozdíly nerozliší"});
    // The JSON keeps the full 15.625, while the warning's text rounds it to 15,6.
    EXPECT_EQ(compare_json(two)["ranking"][0]["clock_resolution_ms"], 15.625);
}

// Results of one machine, each file given a name and a label as compare gives them.
std::vector<SavedResult> named_results(
    const std::vector<std::tuple<std::string, std::optional<std::string>, std::vector<double>>>&
        files) {
    std::vector<SavedResult> results;
    for (const auto& [name, label, runs] : files) {
        json document = bench_document(runs, machine("Test CPU"));
        if (label) document["label"] = *label;
        results.push_back(saved_result_from(document));
        // The name is set after reading, because it is no part of the document; the warnings and
        // the choice of a baseline rely on it.
        results.back().file = name;
    }
    return results;
}

// Runs 0.01 ms apart, so the medians are easy to foresee: `steady(24.0, 10)` runs from 24.00 to
// 24.09 with a median of 24.045. `count` must not be 0 when the runs go to `bench_document`, which
// needs a first one.
std::vector<double> steady(double first, std::size_t count) {
    std::vector<double> runs;
    for (std::size_t i = 0; i < count; ++i) runs.push_back(first + 0.01 * static_cast<double>(i));
    return runs;
}

// The fastest measured entry by default; one named by a file (any of its entry's files, or a
// copy of one) or by a label; a name that is neither, or a label of several machines, refused.
TEST(CompareVerdicts, TheBaselineIsTheFastestMeasuredOrTheOneNamed) {
    // Four files, three entries: the two labelled "turbo off" pool. Either of their names, or the
    // label, should therefore lead to the same baseline.
    const std::vector<SavedResult> results = named_results({
        {"on.json", "turbo on", steady(24.0, 10)},
        {"off.json", "turbo off", steady(26.0, 10)},
        {"off2.json", "turbo off", steady(26.5, 10)},
        {"plain.json", std::nullopt, steady(30.0, 10)},
    });
    // Returns the baseline's label, with "(none)" for the unlabelled entry, and checks on the way
    // that the chosen entry is judged as the baseline and has a ratio of exactly 1. `at` throws on
    // an index out of range instead of reading beyond the ranking.
    const auto base_of = [&results](const BaselineChoice& choice) {
        const Comparison comparison = compare_results(results, choice);
        const ComparedEntry& base = comparison.ranking.at(comparison.baseline);
        EXPECT_EQ(base.judgement->verdict, Verdict::kBaseline);
        EXPECT_EQ(base.ratio, 1.0);
        return base.label.value_or("(none)");
    };
    EXPECT_EQ(base_of({}), "turbo on");
    EXPECT_EQ(base_of({"turbo off", std::nullopt}), "turbo off");
    // The number is the file's place in `results`, counted from 0: "off2.json" is the third file.
    // Its entry's first file is "off.json", so this shows that any of an entry's files will do.
    EXPECT_EQ(base_of({"off2.json", 2}), "turbo off");
    EXPECT_EQ(base_of({"plain.json", 3}), "(none)");
    // Tells a baseline taken by default from one asked for; the page words its summary by this
    // difference.
    EXPECT_FALSE(compare_results(results).baseline_named);
    EXPECT_TRUE(compare_results(results, {"turbo off", std::nullopt}).baseline_named);

    // Gives the refusal's message, or "(taken)" where the name was accepted, so that one
    // comparison of strings covers both outcomes.
    const auto refusal = [](const std::vector<SavedResult>& of, const std::string& given) {
        try {
            compare_results(of, {given, std::nullopt});
        } catch (const BaselineNotFound& refused) {
            return std::string(refused.what());
        }
        return std::string("(taken)");
    };
    // "turbo" begins two of the labels but equals none: labels are matched whole, not by their
    // beginning.
    EXPECT_EQ(refusal(results, "turbo"),
              "--baseline „turbo“ není ani jeden z porovnávaných souborů, ani označení "
              "porovnávaného počítače");
    // Works on a copy, with a second machine that also has the label "turbo on". The label now
    // fits two entries, and picking either would be a guess, so the message asks for a file's name
    // instead.
    std::vector<SavedResult> two_machines = results;
    two_machines.push_back(saved_result_from(
        labelled(bench_document(steady(20.0, 10), machine("Other CPU")), "turbo on")));
    EXPECT_EQ(refusal(two_machines, "turbo on"),
              "--baseline „turbo on“ je označení více než jednoho porovnávaného počítače: "
              "uveďte místo něj jeden z jejich souborů");
}

// Every entry's factor against the baseline, the reference machines' too; each measured one's
// spread and files; and a verdict: 10 runs 2 % apart from each other are slower, 8 are too few.
TEST(CompareVerdicts, EachEntryHasItsRatioSpreadFilesAndVerdict) {
    // "b" is in two files, so its entry pools 20 runs with a median of (36.09 + 36.50) / 2 =
    // 36.295. "d" has a median of 36.035 and therefore ranks before it, though it is listed last.
    // The baseline "a" has a median of 30.
    const Comparison comparison = compare_results(
        named_results({{"a.json", "a", {30.0, 30.2, 29.8, 30.1, 29.9, 30.0, 30.3, 29.7, 30.0}},
                       {"b.json", "b", steady(36.0, 10)},
                       {"c.json", "b", steady(36.5, 10)},
                       {"d.json", "d", steady(36.0, 8)}}));
    std::vector<const ComparedEntry*> measured;
    for (const ComparedEntry& entry : comparison.ranking) {
        // Holds for each entry, reference machines included: their factor is taken against the
        // measured baseline although they have no verdict.
        EXPECT_DOUBLE_EQ(entry.ratio, entry.ms / 30.0) << entry.processor;
        if (entry.measured) {
            measured.push_back(&entry);
        } else {
            EXPECT_FALSE(entry.judgement.has_value()) << entry.processor;
        }
    }
    ASSERT_EQ(measured.size(), 3u);
    const ComparedEntry& a = *measured[0];
    EXPECT_EQ(a.judgement->verdict, Verdict::kBaseline);
    EXPECT_EQ(a.min_ms, 29.7);
    EXPECT_EQ(a.max_ms, 30.3);
    // The deviations from 30, sorted, are 0, 0, 0, 0.1, 0.1, 0.2, 0.2, 0.3, 0.3, and the fifth is
    // the median. The tolerance is for the subtraction, which is not exact in binary.
    EXPECT_NEAR(a.mad_ms, 0.1, 1e-12);
    const ComparedEntry& d = *measured[1];
    EXPECT_EQ(d.label, "d");
    // Eight runs, one below the nine that each side needs. No adjusted p is set, so the entry does
    // not count in the correction for several comparisons either.
    EXPECT_EQ(d.judgement->verdict, Verdict::kTooFewRuns);
    EXPECT_FALSE(d.judgement->adjusted_p.has_value());
    const ComparedEntry& b = *measured[2];
    EXPECT_EQ(b.judgement->verdict, Verdict::kSlower);
    ASSERT_EQ(b.sources.size(), 2u);
    EXPECT_EQ(b.sources[1].file, "c.json");
    // The index of the file's first run within the entry's pooled `runs_ms`: the ten runs of
    // "b.json" take 0 to 9. The runs of a file can be found again by this and `runs`.
    EXPECT_EQ(b.sources[1].first_run, 10u);
    EXPECT_EQ(b.sources[1].runs, 10u);
    // The median of the second file by itself, (36.54 + 36.55) / 2, and not the pooled one.
    EXPECT_DOUBLE_EQ(b.sources[1].median_ms, 36.545);
    // The larger of the two sides' spreads: the baseline's one file stands for the floor, above
    // the 36.545 / 36.045 - 1 = 1.39 % of b's two files.
    EXPECT_EQ(b.judgement->threshold, kProcessFloor);
    // Holm over the two judged: the one with enough runs only.
    EXPECT_EQ(*b.judgement->adjusted_p, b.judgement->test->p);

    const nlohmann::ordered_json json = compare_json(comparison);
    // A place counted from 1, like `place`; `comparison.baseline` is an index from 0.
    EXPECT_EQ(json["baseline"], 1);
    EXPECT_EQ(json["ranking"][0]["verdict"], "baseline");
    EXPECT_EQ(json["ranking"][0]["ratio_interval"], nullptr);
    EXPECT_EQ(json["ranking"][2]["verdict"], "slower");
    EXPECT_EQ(json["ranking"][2]["sources"][1]["file"], "c.json");
    EXPECT_EQ(json["ranking"][3]["verdict"], nullptr);  // a reference machine
    // A reference machine has a ratio but no verdict and no sources, and these are null.
    EXPECT_DOUBLE_EQ(json["ranking"][3]["ratio"].get<double>(), 290.0 / 30.0);
    EXPECT_EQ(json["ranking"][3]["sources"], nullptr);
}

// `typical` and `disagreeing` are indices into `files`, so the same data in another order has
// other expected values, as two of the cases below show.
struct PoolingCase {
    const char* what;
    std::vector<std::vector<double>> files;
    std::size_t typical;
    std::vector<std::size_t> disagreeing;
};

// A file disagrees only where its median is more than 5 % from the typical file's and the U
// test says so; the typical file is the one of the middle median.
TEST(Pooling, FilesThatMeasuredSomethingElseAreFound) {
    // A fixed seed, so that each run of the test sees the same numbers. The calls draw from one
    // source in turn, and a braced list is evaluated from left to right, so inserting a case
    // before others changes the numbers they get.
    SeededNoise noise(37);
    const std::vector<double> quiet = noise.times(10, 24.16, 0.005);
    const std::vector<double> loaded = noise.times(30, 72.39, 0.02);
    // With two files the faster is the typical one, whichever was given first. With three it is
    // the middle: of about 24.2, 24.5 and 72.4 that is 24.5, index 2. 26.1 against 24.16 is 8 %
    // apart and not reported. 24 against 30 is 25 % apart, but one run on each side is too little
    // for the U test to confirm it.
    const PoolingCase cases[] = {
        {"one file", {quiet}, 0, {}},
        {"alike", {quiet, noise.times(10, 24.3, 0.005), noise.times(10, 24.0, 0.005)}, 0, {}},
        {"a loaded processor", {quiet, loaded}, 0, {1}},
        {"the loaded one given first", {loaded, quiet}, 1, {0}},
        {"three, one loaded", {quiet, loaded, noise.times(12, 24.5, 0.005)}, 2, {1}},
        {"8 % apart: processes may differ so", {quiet, noise.times(10, 26.1, 0.005)}, 0, {}},
        {"far apart but one run each", {{24.0}, {30.0}}, 0, {}},
    };
    for (const PoolingCase& c : cases) {
        // The spans only view the vectors of `c.files`, which live as long as the table of cases;
        // nothing is copied.
        std::vector<std::span<const double>> files(c.files.begin(), c.files.end());
        const PoolingCheck check = check_pooling(files);
        // A single file has nothing to be compared with, so what `typical` holds then is left
        // open.
        if (c.files.size() > 1) {
            EXPECT_EQ(check.typical, c.typical) << c.what;
        }
        EXPECT_EQ(check.disagreeing, c.disagreeing) << c.what;
    }
}

TEST(Pooling, TheWarningNamesTheFilesAndTheirMedians) {
    FormatSettings czech;
    czech.decimal_separator = ',';
    const std::vector<double> loaded = steady(72.0, 31);
    // The file labelled "x" is an entry of its own. It has steady runs as well, but it is not
    // checked against the other two and must not appear in the warning.
    const Comparison comparison =
        compare_results(named_results({{"quiet.json", std::nullopt, steady(24.1, 10)},
                                       {"loaded.json", std::nullopt, loaded},
                                       {"other.json", "x", steady(24.0, 10)}}));
    // The loaded file has 31 runs, 72.00 to 72.30, with a median of 72.15. Pooled with the ten
    // quiet ones there are 41, and the 21st is the 11th of the loaded file, 72.10. The warning
    // states this figure because it is the one the ranking shows, far from the quiet file's own.
    EXPECT_EQ(pooling_warnings(comparison, czech),
              std::vector<std::string>{
                  "soubor „loaded.json“ (72,15 ms) počítače Test CPU nesouhlasí s jeho souborem "
                  "„quiet.json“ (24,15 ms): jejich mediány se liší o víc než 10 % a test U "
                  "jejich běhů to potvrzuje; přesto jsou sloučeny do 72,10 ms (byly změřeny v "
                  "jiném nastavení? dejte jim označení: compare --label)"});
    const nlohmann::ordered_json json = compare_json(comparison);
    for (const auto& entry : json["ranking"]) {
        // Skips the reference machines and the entry "x", which leaves the one entry made of two
        // files. Its sources are in the order the files were given.
        if (!entry["measured"] || entry["label"] == "x") continue;
        EXPECT_EQ(entry["sources"][0]["disagrees"], false);
        EXPECT_EQ(entry["sources"][1]["disagrees"], true);
    }
}

// Puts a judgement together by hand, so that the wording can be tested without finding runs that
// lead to each verdict. The arguments need not fit one another; nothing is computed from runs
// here.
Judgement judged(Verdict verdict, double ratio, std::optional<RatioInterval> interval,
                 std::optional<double> adjusted_p, double threshold = kProcessFloor) {
    Judgement judgement;
    judgement.verdict = verdict;
    judgement.ratio = MedianRatio{ratio, ratio, interval};
    // Where no adjusted p is given the test still gets one, 0.5. The wording for too few runs is
    // expected to show no p-value at all, so this figure would stand out if it were used.
    judgement.test = UTest{0.0, adjusted_p.value_or(0.5), UTestMethod::kExact};
    judgement.adjusted_p = adjusted_p;
    judgement.threshold = threshold;
    return judgement;
}

// The words of each verdict: a faster one's factor and interval turned round, a significant
// difference within the floor said to be one, too few runs without a p-value.
TEST(CompareVerdicts, EachVerdictInWords) {
    FormatSettings czech;
    czech.decimal_separator = ',';
    // A faster entry is told by the reciprocal: 1 / 0.8 = 1.250. The ends of its interval change
    // places, since 1 / 0.78125 = 1.280 is now the lower and 1 / 0.75 = 1.333 the upper. Factors
    // have three decimals below 10 and two for 12.5. The addition about separate measurements
    // comes with the p-value below 0.001 but not with 0.518, where there is no significant
    // difference to explain away.
    const struct {
        Judgement judgement;
        const char* words;
    } cases[] = {
        {judged(Verdict::kSlower, 1.0415, RatioInterval{1.0383, 1.0430}, 8.5e-17),
         "1,042× pomalejší než základ (95% interval 1,038–1,043; p < 0,001)"},
        {judged(Verdict::kFaster, 0.8, RatioInterval{0.75, 0.78125}, 0.0123),
         "1,250× rychlejší než základ (95% interval 1,280–1,333; p = 0,012)"},
        {judged(Verdict::kNoClearDifference, 1.0013, RatioInterval{0.9984, 1.0026}, 0.518),
         "žádný jasný rozdíl oproti základu: 1,001násobek základu (95% interval 0,998–1,003; "
         "p = 0,52)"},
        {judged(Verdict::kNoClearDifference, 1.0104, RatioInterval{1.007, 1.0109}, 8.9e-13),
         "žádný jasný rozdíl oproti základu: 1,010násobek základu (95% interval 1,007–1,011; "
         "p < 0,001), v mezích 5,0 %, o které se liší samostatná měření jednoho počítače"},
        {judged(Verdict::kTooFewRuns, 1.1108, std::nullopt, std::nullopt),
         "příliš málo běhů na úsudek (aspoň 9 na každé straně): 1,111násobek základu (na "
         "interval je běhů příliš málo)"},
        {judged(Verdict::kSlower, 12.5, RatioInterval{12.25, 12.75}, 0.0001),
         "12,50× pomalejší než základ (95% interval 12,25–12,75; p < 0,001)"},
    };
    for (const auto& c : cases) {
        // Only these two fields are set, so the wording must depend on nothing else in the entry.
        ComparedEntry entry;
        entry.measured = true;
        entry.judgement = c.judgement;
        EXPECT_EQ(verdict_text(entry, czech), c.words);
    }
    // Small p-values keep two significant digits, 0.0034, while 1 is written with two decimals.
    // Below 0.001 the table above expects "< 0,001" instead of a figure.
    EXPECT_EQ(p_value_text(0.0034, {}), "= 0.0034");
    EXPECT_EQ(p_value_text(1.0, {}), "= 1.00");
}

// Machines that differ only in their stepping or their count of processors read apart, their
// names whole where the column has room.
TEST(CompareText, TwinsReadApartInEightyColumns) {
    // A copy that differs from the first machine in nothing but its stepping, 2 instead of 3.
    // `machine` has no parameter for it, so it is changed afterwards.
    json stepping = machine("AMD EPYC", "Linux");
    stepping["signature"]["stepping"] = 2;
    const Comparison comparison = compare_results(results_of({
        bench_document({24.16}, machine("AMD EPYC", "Linux", 8)),
        bench_document({24.26}, machine("AMD EPYC", "Linux", 4)),
        bench_document({24.30}, stepping),
    }));
    const std::vector<std::string> rows = ranking_lines(compare_text(comparison, {}));
    std::vector<std::string> measured;
    for (const std::string& row : rows) {
        EXPECT_LT(display_width(row), kTextColumns) << row;
        // Gathers the rows of the measured machines with their continuation lines, which begin
        // with seven blanks. A reference row has its place number within those columns and so does
        // not match, and in the heading the marker follows a bracket, not a blank.
        if (row.find(" ► ") != std::string::npos || row.starts_with("       "))
            measured.push_back(row);
    }
    // Built in a lambda that is called at once, so that `all` can be const.
    const std::string all = [&measured] {
        std::string joined;
        for (const std::string& row : measured) joined += row + "\n";
        return joined;
    }();
    for (const char* distinction :
         {"8 logických procesorů; typ 0, family 6, model 10, stepping 3",
          "4 logické procesory; typ 0, family 6, model 10, stepping 3",
          "8 logických procesorů; typ 0, family 6, model 10, stepping 2"}) {
        // A distinction may be broken over two lines. Line ends are turned into blanks and then
        // each run of blanks is reduced to its last one, which undoes the break and the indent:
        // "family 6,\n       model 10" reads "family 6, model 10" again.
        std::string flat = all;
        std::replace(flat.begin(), flat.end(), '\n', ' ');
        std::string squeezed;
        for (std::size_t i = 0; i < flat.size(); ++i)
            if (!(flat[i] == ' ' && i + 1 < flat.size() && flat[i + 1] == ' ')) squeezed += flat[i];
        EXPECT_NE(squeezed.find(distinction), std::string::npos) << distinction << "\n" << all;
    }
    for (const std::string& row : measured) {
        if (row.find(" ► ") != std::string::npos) {
            // A blank right after the name shows that it was not cut, since an ellipsis would
            // stand there otherwise.
            EXPECT_NE(row.find("► AMD EPYC "), std::string::npos) << row;
        }
    }
}

// The cells of the page's table, row by row, as the page writes them: "data-label" and content.
std::vector<std::vector<std::pair<std::string, std::string>>> table_cells(const std::string& page) {
    std::vector<std::vector<std::pair<std::string, std::string>>> rows;
    // Starting at `<tbody>` leaves out the heading's row, which has no such cells.
    const std::size_t body = page.find("<tbody>"), end = page.find("</tbody>");
    // A search that finds nothing returns `npos`, the greatest value, so `at < end` also ends the
    // loop after the last row.
    for (std::size_t at = page.find("<tr", body); at < end; at = page.find("<tr", at + 1)) {
        rows.emplace_back();
        const std::size_t row_end = page.find("</tr>", at);
        for (std::size_t cell = page.find("<td", at); cell < row_end;
             cell = page.find("<td", cell + 1)) {
            // 12 is the length of `data-label="`. Each cell must have this attribute, or the label
            // of a later cell would be read in its place.
            const std::size_t label = page.find("data-label=\"", cell) + 12;
            // The content begins after the first `>` behind `<td`, so no attribute of the cell may
            // contain that character. It is returned as written, with its entities, and the tests
            // compare it in that form.
            const std::size_t content = page.find('>', cell) + 1;
            rows.back().emplace_back(page.substr(label, page.find('"', label) - label),
                                     page.substr(content, page.find("</td>", cell) - content));
        }
    }
    return rows;
}

std::string cell_of(const std::vector<std::pair<std::string, std::string>>& row,
                    const std::string& heading) {
    for (const auto& [label, content] : row)
        if (label == heading) return content;
    // A missing cell gives a text that no page would contain, so the failed comparison names the
    // heading that was not found.
    return "(no cell " + heading + ")";
}

// Every row's factor against the baseline; a measured one's MAD, range and verdict in words,
// the reference machines' left empty; the summary names the baseline and how it was chosen.
TEST(ComparePage, EachRowGivesItsFactorAndAMeasuredOneItsSpreadAndVerdict) {
    // Nine runs, the fewest that can be judged, in a spread of 1 % about 30. The second entry has
    // the same runs times 1.2, so its median, range and MAD are 1.2 times as large: 36, 35.64 to
    // 36.36, and 0.12.
    const std::vector<double> a = {30.0, 30.2, 29.8, 30.1, 29.9, 30.0, 30.3, 29.7, 30.0};
    std::vector<double> b;  // 1.2 times a's: 20 % slower
    for (const double run : a) b.push_back(run * 1.2);
    const std::vector<SavedResult> results =
        named_results({{"a.json", "a", a}, {"b.json", "b", b}});
    const Comparison comparison = compare_results(results);
    const std::string page = compare_html(comparison);
    const auto rows = table_cells(page);
    // One row for each entry in the ranking's order, so a row's index is also the index in
    // `comparison.ranking`.
    ASSERT_EQ(rows.size(), comparison.ranking.size());
    for (const auto& row : rows) ASSERT_EQ(row.size(), 10u) << cell_of(row, "Počítač");

    EXPECT_EQ(cell_of(rows[0], "Počítač"), "► Test CPU „a“");
    EXPECT_EQ(cell_of(rows[0], "Činitel"), "1,000×");
    EXPECT_EQ(cell_of(rows[0], "MAD"), "0,10 ms");
    EXPECT_EQ(cell_of(rows[0], "Rozpětí"), "29,70–30,30&nbsp;ms");
    EXPECT_EQ(cell_of(rows[0], "Verdikt"), "základ");
    EXPECT_EQ(cell_of(rows[0], "Běhy"), "9 (1 soubor)");

    EXPECT_EQ(cell_of(rows[1], "Počítač"), "► Test CPU „b“");
    EXPECT_EQ(cell_of(rows[1], "Činitel"), "1,200×");
    EXPECT_EQ(cell_of(rows[1], "MAD"), "0,12 ms");
    EXPECT_EQ(cell_of(rows[1], "Rozpětí"), "35,64–36,36&nbsp;ms");
    const std::string verdict = cell_of(rows[1], "Verdikt");
    // Only the beginning of the interval is fixed: its exact ends come from the runs' scatter,
    // while the factor 1,200 and the wording do not.
    EXPECT_TRUE(verdict.starts_with("1,200× pomalejší než základ (95% interval 1,1")) << verdict;
    // The sign in "p < 0,001" comes from the program itself and is escaped like any other text.
    EXPECT_TRUE(verdict.ends_with("; p &lt; 0,001)")) << verdict;

    // A reference machine: its factor, nothing else of a measurement, each such cell marked to
    // be left out of the narrow screen's blocks.
    EXPECT_EQ(cell_of(rows[2], "Počítač"), "PIII 866MHz");
    EXPECT_EQ(cell_of(rows[2], "Činitel"), "9,667×");       // 290 / 30
    EXPECT_EQ(cell_of(rows.back(), "Činitel"), "411,10×");  // 12333 / 30
    for (const char* empty : {"MAD", "Rozpětí", "Verdikt", "Běhy"})
        EXPECT_EQ(cell_of(rows[2], empty), "—") << empty;
    EXPECT_NE(page.find("<td class=\"verdict none\" data-label=\"Verdikt\">—</td>"),
              std::string::npos);
    // The class `none` marks cells with nothing in them. On the baseline's cell, which says
    // "základ", it would hide a verdict that is there.
    EXPECT_EQ(page.find("<td class=\"verdict none\" data-label=\"Verdikt\">základ"),
              std::string::npos);

    EXPECT_NE(page.find("Činitele a verdikty jsou vůči základu, místu 1: Test CPU „a“, "
                        "nejrychlejšímu změřenému počítači.</p>"),
              std::string::npos);
    // With "b" named, the faster entry keeps place 1 but is no longer the baseline: its factor
    // falls to 30 / 36 = 0.833, and the summary points to place 2 and to the option.
    const std::string named = compare_html(compare_results(results, {"b", std::nullopt}));
    EXPECT_NE(named.find("Činitele a verdikty jsou vůči základu, místu 2: Test CPU „b“, jak jej "
                         "určil --baseline.</p>"),
              std::string::npos);
    EXPECT_EQ(cell_of(table_cells(named)[0], "Činitel"), "0,833×");
}

// An empty `measured_at` or `label` means that the key is left out, not that it is written empty;
// a blank label would be refused.
SavedResult saved_file(const std::string& file, std::vector<double> runs,
                       const std::string& measured_at, const std::string& label = "") {
    json document = bench_document(std::move(runs), machine("Test CPU"));
    if (!measured_at.empty()) document["measured_at"] = measured_at;
    if (!label.empty()) document["label"] = label;
    SavedResult result = saved_result_from(document);
    result.file = file;
    return result;
}

// Each measured entry is traced to its files: names whole as the command line gave them (made
// printable and escaped), runs, medians, times of measurement; a disagreeing file marked.
TEST(ComparePage, EachMeasuredEntryIsTracedToItsFilesWithTheDisagreeingOnesMarked) {
    // A file's name is no part of the JSON and is not checked on reading, so it may hold markup,
    // quotes and control characters, and it is the page that has to make it harmless.
    const std::string hostile = "<b>&'x\"\x1b[2J" + std::string(60, 'n') + ".json";
    // The first two files pool and disagree; the third has a label and is an entry by itself. Its
    // time of measurement is text that no clock would give, and it is expected on the page as it
    // is, though escaped. `\a` is used because a hexadecimal escape would take the digits of 2027
    // as part of itself.
    const Comparison comparison = compare_results({
        saved_file("quiet.json", steady(24.1, 10), "2027-01-02T10:00:00Z"),
        saved_file(hostile, steady(72.0, 31), ""),
        saved_file("other.json", steady(24.0, 10), "<i>\a2027</i>", "x"),
    });
    const std::string page = compare_html(comparison);
    const std::size_t list = page.find("<h2>Soubory změřených počítačů</h2>");
    ASSERT_NE(list, std::string::npos) << page;
    const std::string sources = page.substr(list, page.find("</ul>\n</ul>", list) - list);
    // The control character has become U+FFFD, the bytes EF BF BD, and the markup entities; the
    // sixty letters show that the name is not shortened here.
    const std::string escaped_name =
        "&lt;b&gt;&amp;&#39;x&quot;\xEF\xBF\xBD[2J" + std::string(60, 'n') + ".json";
    // "x" comes first with 24.05 ms, as the pooled entry's median is 72.10 although one of its
    // files is as quick. Within an entry the files keep their given order, and a file without a
    // time of measurement says so instead of leaving a gap.
    const std::string expected[] = {
        "<li><span class=\"entry\">1. ► Test CPU „x“</span>\n<ul>\n"
        "<li>„other.json“: 10 běhů, medián 24,05 ms, změřeno &lt;i&gt;\xEF\xBF\xBD"
        "2027&lt;/i&gt;</li>\n</ul></li>",
        "<li><span class=\"entry\">2. ► Test CPU</span>\n<ul>\n"
        "<li>„quiet.json“: 10 běhů, medián 24,15 ms, změřeno 2027-01-02T10:00:00Z</li>\n"
        "<li class=\"disagreeing\">„" +
            escaped_name +
            "“: 31 běhů, medián 72,15 ms, bez času měření <strong>nesouhlasí se souborem "
            "„quiet.json“ víc, než odpovídá jejich rozptylu; přesto je sloučen</strong></li>",
    };
    for (const std::string& item : expected)
        EXPECT_NE(sources.find(item), std::string::npos) << item << "\n---\n" << sources;
    // Nothing of the names and dates acts as markup or reaches the page as a control character.
    for (const char* raw : {"<b>", "<i>", "\x1b", "\a", "'x"})
        EXPECT_EQ(page.find(raw), std::string::npos) << raw;
    // The first mark after "quiet.json" is also the last in the list, so there is exactly one from
    // there on.
    EXPECT_EQ(sources.find("class=\"disagreeing\"", sources.find("quiet.json") + 1),
              sources.rfind("class=\"disagreeing\""));  // the loaded file only
}

struct Drawn {
    double x = 0.0, width = 0.0;
};

// The runs' chart (the page's first SVG): the baseline's line and each strip's interval band,
// by the strip's title.
struct RunsChart {
    // No value means that the page draws no baseline. In `bands` a strip without an interval is
    // still listed, with an empty second part, so the number of strips can be checked apart from
    // the number of bands.
    std::optional<Drawn> baseline;
    double baseline_top = 0.0, baseline_bottom = 0.0;
    std::vector<std::pair<std::string, std::optional<Drawn>>> bands;
};

// The leading blank in the search keeps `x` from matching the end of a longer name such as `cx`,
// and the 3 counts that blank, the equals sign and the quote. The element at `at` must have the
// attribute; otherwise the value of a later element is returned.
double attribute(const std::string& svg, std::size_t at, const std::string& name) {
    const std::size_t value = svg.find(" " + name + "=\"", at) + name.size() + 3;
    return std::stod(svg.substr(value, svg.find('"', value) - value));
}

RunsChart runs_chart(const std::string& page) {
    // Cuts out the first SVG, so that the rectangles of the bar chart further down cannot be taken
    // for interval bands.
    const std::size_t start = page.find("<svg"), end = page.find("</svg>", start);
    const std::string svg = page.substr(start, end - start);
    RunsChart chart;
    for (std::size_t at = svg.find("<g class=\"strip\">"); at != std::string::npos;
         at = svg.find("<g class=\"strip\">", at + 1)) {
        const std::size_t title = svg.find("<title>", at) + 7;
        const std::size_t group_end = svg.find("</g>", at);
        const std::size_t band = svg.find("<rect class=\"interval\"", at);
        // The title runs up to its first colon, which leaves the entry's name. The band found may
        // belong to a later strip, or be `npos`; both lie at or beyond `group_end`, and the strip
        // is then recorded as having none.
        chart.bands.emplace_back(svg.substr(title, svg.find(':', title) - title),
                                 band < group_end
                                     ? std::optional<Drawn>(Drawn{attribute(svg, band, "x"),
                                                                  attribute(svg, band, "width")})
                                     : std::nullopt);
    }
    if (const std::size_t line = svg.find("<line class=\"baseline\""); line != std::string::npos) {
        chart.baseline = Drawn{attribute(svg, line, "x1"), 0.0};
        chart.baseline_top = attribute(svg, line, "y1");
        chart.baseline_bottom = attribute(svg, line, "y2");
        // Equal ends make the line vertical, so a single x is enough to describe it.
        EXPECT_EQ(attribute(svg, line, "x2"), chart.baseline->x);
    }
    return chart;
}

// The baseline's median is a line across every strip, each judged entry's 95 % interval a band
// at the baseline's median times the interval's ends, on the axis that holds the runs and the
// bands: an entry 0.5 % slower in quiet runs is clear of the line, one whose runs straddle the
// baseline's is across it.
TEST(ComparePage, TheBaselinesMedianAndEachIntervalAreDrawnAtTheirTimes) {
    // Medians are 24.01 for A, about 24.13 for B and 24.055 for C, so the ranking is A, C, B. B
    // has A's small scatter and lies clear of it; C's runs reach from 23.90 to 24.25, on both
    // sides of A's.
    const std::vector<double> a = {24.00, 24.02, 24.04, 23.98, 24.01,
                                   24.03, 23.99, 24.00, 24.02, 24.01};
    std::vector<double> b;
    for (const double run : a) b.push_back(run * 1.005);
    const std::vector<double> c = {23.90, 24.25, 24.06, 24.00, 24.15,
                                   23.95, 24.20, 24.10, 24.05, 23.92};
    const Comparison comparison = compare_results(
        named_results({{"a.json", "A", a}, {"b.json", "B", b}, {"c.json", "C", c}}));
    const ComparedEntry& base = comparison.ranking.at(comparison.baseline);
    ASSERT_EQ(base.label, "A");
    const RunsChart chart = runs_chart(compare_html(comparison));
    ASSERT_TRUE(chart.baseline.has_value());
    ASSERT_EQ(chart.bands.size(), 3u);

    // The axis the chart must have: over every run and every band's ends.
    double smallest = base.ms, largest = base.ms;
    std::vector<std::pair<double, double>> interval_ms;  // of B and C, as ranked
    for (const ComparedEntry& entry : comparison.ranking) {
        if (!entry.measured) continue;
        for (const double run : entry.runs_ms) {
            smallest = std::min(smallest, run);
            largest = std::max(largest, run);
        }
        // The baseline's runs count for the axis, but it has no interval against itself, so the
        // rest of the loop is not for it.
        if (&entry == &base) continue;
        ASSERT_TRUE(entry.judgement->ratio->interval.has_value()) << *entry.label;
        const RatioInterval& interval = *entry.judgement->ratio->interval;
        // The interval is one of ratios; multiplied by the baseline's median it becomes
        // milliseconds, which the axis can place.
        interval_ms.emplace_back(base.ms * interval.low, base.ms * interval.high);
        smallest = std::min(smallest, interval_ms.back().first);
        largest = std::max(largest, interval_ms.back().second);
    }
    const LinearAxis axis = linear_axis(smallest, largest);
    // The plot begins 340 pixels from the left, after the names, and is 480 wide.
    const auto x_of = [&axis](double ms) { return 340 + position(axis, ms, 480); };

    EXPECT_NEAR(chart.baseline->x, x_of(base.ms), 1e-3);
    EXPECT_EQ(chart.baseline_top, 8);                               // from the first strip's top
    EXPECT_GT(chart.baseline_bottom, chart.baseline_top + 3 * 15);  // past three strips
    // Counts the bands met so far and serves as the index into `interval_ms`. This works because
    // the strips come in the ranking's order, the order in which the intervals were collected.
    std::size_t judged = 0;
    for (const auto& [title, band] : chart.bands) {
        if (title == "Test CPU „A“") {
            EXPECT_FALSE(band.has_value()) << "the baseline has no interval";
            continue;
        }
        ASSERT_TRUE(band.has_value()) << title;
        const auto [low, high] = interval_ms.at(judged++);
        EXPECT_NEAR(band->x, x_of(low), 1e-3) << title;
        EXPECT_NEAR(band->x + band->width, x_of(high), 1e-3) << title;
        if (title == "Test CPU „B“") {
            // 0.5 % slower in runs 0.1 % apart: the whole band more than 10 pixels clear.
            EXPECT_GT(band->x, chart.baseline->x + 10) << title;
        } else {
            EXPECT_EQ(title, "Test CPU „C“");
            EXPECT_LT(band->x, chart.baseline->x) << title;
            EXPECT_GT(band->x + band->width, chart.baseline->x) << title;
        }
    }
    // Both judged entries were really met; without this a chart that left one out could pass the
    // loop.
    EXPECT_EQ(judged, 2u);
}

// Too few runs for an interval: the strip has its runs, no band.
TEST(ComparePage, NoBandWhereTheRunsAreTooFewForAnInterval) {
    // Three runs on each side are too few for a 95 % interval. The medians exist all the same, so
    // the baseline's line is still expected at the end.
    const Comparison comparison = compare_results(
        named_results({{"a.json", "A", {24.0, 24.1, 24.2}}, {"b.json", "B", {25.0, 25.1, 25.2}}}));
    const RunsChart chart = runs_chart(compare_html(comparison));
    ASSERT_EQ(chart.bands.size(), 2u);
    for (const auto& [title, band] : chart.bands) EXPECT_FALSE(band.has_value()) << title;
    EXPECT_TRUE(chart.baseline.has_value());
}

}  // namespace
}  // namespace varnok::cli
