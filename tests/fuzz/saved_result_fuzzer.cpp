// A saved result's bytes, whatever they are, through the reader; what it accepts through
// compare's ranking, its text, its JSON and its page. The reader refuses with UnusableResult and
// nothing else; what it accepts is a result the rest can take whole.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "cli/arguments.h"
#include "cli/compare_results.h"
#include "cli/compare_text.h"
#include "cli/export/compare_json.h"
#include "cli/export/html_page.h"
#include "cli/export/json_text.h"
#include "cli/measuring/ranking.h"
#include "cli/output/text_columns.h"
#include "tests/fuzz/fuzz_support.h"
#include "tests/fuzz/heap_peak.h"
#include "text/utf8.h"

namespace {

using namespace varnok::cli;
using varnok::fuzz::require;

// Text counts as printable when printable() finds nothing in it to change.
bool is_printable(std::string_view text) {
    return printable(text) == text;
}

// No machine runs the workload in less: 15.4 million dependent multiplications.
constexpr double kShortestRunMs = 1.0;
// What reading a file may take at most, beyond its bytes' own copy: a small multiple of its size.
constexpr std::size_t kHeapPerByte = 4, kHeapForAnyFile = 256 * 1024;

// White space and the characters that show nothing at all (format characters, the default
// ignorable code points, the fillers): a name of nothing else is an invisible row.
bool invisible(char32_t c) {
    // Both ends belong to a range, so a single character is a pair of equal ends.
    constexpr std::pair<char32_t, char32_t> kInvisible[] = {
        {0x0009, 0x000D},   {0x0020, 0x0020},   {0x0085, 0x0085},  {0x00A0, 0x00A0},
        {0x00AD, 0x00AD},   {0x034F, 0x034F},   {0x061C, 0x061C},  {0x115F, 0x1160},
        {0x1680, 0x1680},   {0x17B4, 0x17B5},   {0x180B, 0x180F},  {0x2000, 0x200F},
        {0x2028, 0x202F},   {0x205F, 0x206F},   {0x3000, 0x3000},  {0x3164, 0x3164},
        {0xFE00, 0xFE0F},   {0xFEFF, 0xFEFF},   {0xFFA0, 0xFFA0},  {0xFFF0, 0xFFF8},
        {0x1BCA0, 0x1BCA3}, {0x1D173, 0x1D17A}, {0xE0000, 0xE0FFF}};
    return std::any_of(std::begin(kInvisible), std::end(kInvisible),
                       [c](const auto& range) { return c >= range.first && c <= range.second; });
}

// An empty name counts as blank too: the loop finds no visible character in it.
bool blank_in_any_sense(std::string_view name) {
    for (std::size_t pos = 0; pos < name.size();)
        if (!invisible(varnok::next_utf8_code_point(name, pos))) return false;
    return true;
}

// Whether an object of the JSON text has a key twice. Only for text in UTF-8.
bool has_duplicate_key(std::string_view text) {
    // A stack, so that a key is compared only with those of its own object: {"a":1,"b":{"a":2}}
    // has no duplicate, {"a":1,"a":2} has one. The tree the parser builds is dropped; only what
    // the callback notes counts. Malformed text throws nothing here, as the parse is told not to.
    std::vector<std::set<std::string>> objects;  // the keys of each open object
    bool duplicate = false;
    const nlohmann::json::parser_callback_t note_keys =
        [&](int, nlohmann::json::parse_event_t event, nlohmann::json& parsed) {
            using event_t = nlohmann::json::parse_event_t;
            if (event == event_t::object_start) objects.emplace_back();
            if (event == event_t::object_end && !objects.empty()) objects.pop_back();
            if (event == event_t::key && !objects.empty() &&
                !objects.back().insert(parsed.get<std::string>()).second)
                duplicate = true;
            return true;
        };
    (void)nlohmann::json::parse(text, note_keys, false);
    return duplicate;
}

// Runs before any comparison, because check_ranking relies on the range of run times established
// here.
void check_accepted(const SavedResult& result) {
    require(!result.runs_ms.empty() && result.runs_ms.size() <= static_cast<std::size_t>(kMaxRuns),
            "an accepted result has 1 to kMaxRuns runs");
    // Stated as what must hold, so that a NaN, for which both comparisons are false, fails as
    // well.
    for (const double ms : result.runs_ms)
        require(ms >= kShortestRunMs && ms <= kLongestRunMs,
                "every accepted run time is 1 ms at least and kLongestRunMs at most");
    const std::string& name = result.machine.processor;
    require(!blank_in_any_sense(name), "the processor's name is not blank in any sense", name);
    require(is_printable(name), "the processor's name is printable", name);
    require(!result.machine.system || is_printable(*result.machine.system),
            "the system's name is printable");
    require(is_printable(result.kernel), "the kernel's version is printable", result.kernel);
}

// Recounts files, runs and extreme times from the results themselves and holds the comparison's
// own figures against them.
void check_ranking(const Comparison& comparison, const std::vector<SavedResult>& results) {
    require(comparison.files == results.size(), "the comparison counts every file");
    std::size_t runs = 0;
    // Each starts at the opposite end of the accepted range, so the first run replaces it or
    // equals it.
    double fastest = kLongestRunMs, slowest = 0.0;
    for (const SavedResult& result : results) {
        runs += result.runs_ms.size();
        for (const double ms : result.runs_ms) {
            fastest = std::min(fastest, ms);
            slowest = std::max(slowest, ms);
        }
    }
    require(comparison.runs == runs, "the comparison counts every run");
    require(comparison.ranking.size() == reference_entries().size() + comparison.machines,
            "the ranking holds the reference machines and each measured group once");
    std::size_t measured = 0, measured_runs = 0, measured_files = 0;
    for (std::size_t i = 0; i < comparison.ranking.size(); ++i) {
        const ComparedEntry& entry = comparison.ranking[i];
        // Equal times may stand in either order.
        require(i == 0 || comparison.ranking[i - 1].ms <= entry.ms, "the ranking is fastest first");
        if (!entry.measured) continue;
        ++measured;
        measured_runs += entry.runs();
        measured_files += entry.files();
        // The bounds are those of all the files' runs together, so they are wider than or equal to
        // the group's own.
        require(entry.ms >= fastest && entry.ms <= slowest,
                "a group's median lies within the runs' times");
    }
    // The sums over the groups show a file that was left out or put into two groups, which the
    // totals checked above would not.
    require(measured == comparison.machines && measured_runs == runs &&
                measured_files == results.size(),
            "the measured groups share out every file and run");
}

void check_text(const Comparison& comparison) {
    const std::string text = compare_text(comparison, varnok::FormatSettings{});
    for (const std::string_view line : varnok::fuzz::parts_between(text, '\n')) {
        require(display_width(line) <= kLineColumns, "every line of compare's text fits", line);
        require(is_printable(line), "every line of compare's text is printable", line);
    }
}

// The parse throws on malformed JSON and nothing here catches it, so broken output ends the target
// just as a failed property does.
void check_json(const Comparison& comparison) {
    const std::string text = json_text(compare_json(comparison));
    const nlohmann::json back = nlohmann::json::parse(text);
    require(back.at("ranking").size() == comparison.ranking.size(),
            "compare's JSON holds every entry of the ranking");
    for (std::size_t i = 0; i < comparison.ranking.size(); ++i)
        require(back["ranking"][i].at("processor").get<std::string>() ==
                    comparison.ranking[i].processor,
                "compare's JSON keeps each name as it is");
}

// Counts without overlap, "aa" in "aaaa" twice. The part must not be empty: the search would then
// never move on.
std::size_t occurrences(std::string_view text, std::string_view part) {
    std::size_t count = 0;
    for (std::size_t pos = text.find(part); pos != std::string_view::npos;
         pos = text.find(part, pos + part.size()))
        ++count;
    return count;
}

void check_page(const Comparison& comparison) {
    const std::string page = compare_html(comparison);
    // Names go into the page as well, so this also fails if one containing such a tag were written
    // unescaped.
    require(occurrences(page, "<script") == 0, "the page has no script");
    require(occurrences(page, "<rect class=\"measured\"") +
                    occurrences(page, "<rect class=\"reference\"") ==
                comparison.ranking.size(),
            "the page's chart has one bar per row");
    // A band for each judged entry with an interval: never the baseline, never a reference.
    std::size_t intervals = 0;
    // Each entry adds 1 or 0. The tests run from the outer optional to the inner one, since the
    // inner exists only within it.
    for (const ComparedEntry& entry : comparison.ranking)
        intervals += entry.judgement && entry.judgement->ratio && entry.judgement->ratio->interval;
    require(occurrences(page, "<rect class=\"interval\"") == intervals,
            "the runs' chart has a band for each interval");
    for (const ComparedEntry& entry : comparison.ranking) {
        const std::string escaped = html_escaped(entry.processor);
        // The ampersand is not in the list, because the entities that replace these characters
        // begin with it.
        require(escaped.find_first_of("<>\"'") == std::string::npos,
                "an escaped name has no markup characters", escaped);
        require(page.find(escaped) != std::string::npos, "the page's table names every machine",
                entry.processor);
    }
}

// One comparison serves all four checks, so the text, the JSON and the page are held against the
// same ranking that check_ranking has just verified.
void check_comparison(const std::vector<SavedResult>& results) {
    const Comparison comparison = compare_results(results);
    check_ranking(comparison, results);
    check_text(comparison);
    check_json(comparison);
    check_page(comparison);
}

}  // namespace

// Reads the bytes under a heap limit. A refusal ends the input there; an accepted result is
// checked by itself, then in three comparisons.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes = varnok::fuzz::text_of(data, size);
    SavedResult result;
    {
        // Counting stops at the end of this block, so the later checks and comparisons are not
        // charged to the reader. The result is declared outside because it must outlive the block.
        const varnok::fuzz::HeapPeak heap;
        const auto check_heap = [&heap, size] {
            // The first size allows for the copy of the bytes. For a file of 1000 bytes the limit
            // is 1000 + 4000 + 262144 = 267144.
            require(heap.bytes() <= size + kHeapPerByte * size + kHeapForAnyFile,
                    "reading a file takes a small multiple of its size",
                    std::to_string(heap.bytes()) + " bytes for " + std::to_string(size));
        };
        try {
            // Only UnusableResult is caught: any other exception leaves the function and ends the
            // target as a failure.
            result = saved_result_from_text(bytes);
        } catch (const UnusableResult& refused) {
            check_heap();
            // The heap limit holds for refused files too, which is why it is checked on both ways
            // out.
            require(*refused.what() != '\0', "a refusal gives its reason");
            return 0;
        }
        check_heap();
    }
    check_accepted(result);
    // Text that begins with a UTF-16 byte order mark is passed over, since has_duplicate_key can
    // judge UTF-8 only.
    if (!bytes.starts_with("\xFF\xFE") && !bytes.starts_with("\xFE\xFF"))
        require(!has_duplicate_key(bytes), "a document with a key twice is refused");
    // Alone, twice (one group of two files), and beside namesakes: one without facts of the
    // machine and one measured under another system, whose rows must be told apart.
    SavedResult named_only = result, other_system = result;
    named_only.machine.signature.reset();
    named_only.machine.logical_processors.reset();
    named_only.machine.system.reset();
    // The suffix makes the system differ from the result's own in every case, even when the result
    // names none.
    other_system.machine.system = result.machine.system.value_or("") + " (another)";
    // Missing facts are filled in, so this copy has a signature and a processor count whatever the
    // input left out.
    other_system.machine.signature = result.machine.signature.value_or(varnok::SignatureFields{});
    other_system.machine.logical_processors = result.machine.logical_processors.value_or(1);
    check_comparison({result});
    // Counts must double though the contents are the same: a result of 5 runs has to give 2 files
    // and 10 runs.
    check_comparison({result, result});
    check_comparison({result, named_only, other_system});
    return 0;
}
