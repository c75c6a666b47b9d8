// A saved result's bytes, whatever they are, through the reader; what it accepts through
// compare's ranking, its text, its JSON and its page. The reader refuses with UnusableResult and
// nothing else; what it accepts is a result the rest can take whole.
#include <algorithm>
#include <cstddef>
#include <cstdint>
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

namespace {

using namespace varnok::cli;
using varnok::fuzz::require;

bool is_printable(std::string_view text) {
    return printable(text) == text;
}

void check_accepted(const SavedResult& result) {
    require(!result.runs_ms.empty() && result.runs_ms.size() <= static_cast<std::size_t>(kMaxRuns),
            "an accepted result has 1 to kMaxRuns runs");
    for (const double ms : result.runs_ms)
        require(ms > 0.0 && ms <= kLongestRunMs,
                "every accepted run time is above 0 and at most "
                "kLongestRunMs");
    const std::string& name = result.machine.processor;
    require(name.find_first_not_of(" \t") != std::string::npos, "the processor's name is not blank",
            name);
    require(is_printable(name), "the processor's name is printable", name);
    require(!result.machine.system || is_printable(*result.machine.system),
            "the system's name is printable");
    require(is_printable(result.kernel), "the kernel's version is printable", result.kernel);
}

void check_ranking(const Comparison& comparison, const std::vector<SavedResult>& results) {
    require(comparison.files == results.size(), "the comparison counts every file");
    std::size_t runs = 0;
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
        require(i == 0 || comparison.ranking[i - 1].ms <= entry.ms, "the ranking is fastest first");
        if (!entry.measured) continue;
        ++measured;
        measured_runs += entry.runs;
        measured_files += entry.files;
        require(entry.ms >= fastest && entry.ms <= slowest,
                "a group's median lies within the runs' times");
    }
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

std::size_t occurrences(std::string_view text, std::string_view part) {
    std::size_t count = 0;
    for (std::size_t pos = text.find(part); pos != std::string_view::npos;
         pos = text.find(part, pos + part.size()))
        ++count;
    return count;
}

void check_page(const Comparison& comparison) {
    const std::string page = compare_html(comparison);
    require(occurrences(page, "<script") == 0, "the page has no script");
    require(occurrences(page, "<rect") == comparison.ranking.size(),
            "the page's chart has one bar per row");
    for (const ComparedEntry& entry : comparison.ranking) {
        const std::string escaped = html_escaped(entry.processor);
        require(escaped.find_first_of("<>\"'") == std::string::npos,
                "an escaped name has no markup characters", escaped);
        require(page.find(escaped) != std::string::npos, "the page's table names every machine",
                entry.processor);
    }
}

void check_comparison(const std::vector<SavedResult>& results) {
    const Comparison comparison = compare_results(results);
    check_ranking(comparison, results);
    check_text(comparison);
    check_json(comparison);
    check_page(comparison);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    SavedResult result;
    try {
        result = saved_result_from_text(varnok::fuzz::text_of(data, size));
    } catch (const UnusableResult& refused) {
        require(*refused.what() != '\0', "a refusal gives its reason");
        return 0;
    }
    check_accepted(result);
    // Alone, twice (one group of two files), and beside namesakes: one without facts of the
    // machine and one measured under another system, whose rows must be told apart.
    SavedResult named_only = result, other_system = result;
    named_only.machine.signature.reset();
    named_only.machine.logical_processors.reset();
    named_only.machine.system.reset();
    other_system.machine.system = result.machine.system.value_or("") + " (another)";
    other_system.machine.signature = result.machine.signature.value_or(varnok::SignatureFields{});
    other_system.machine.logical_processors = result.machine.logical_processors.value_or(1);
    check_comparison({result});
    check_comparison({result, result});
    check_comparison({result, named_only, other_system});
    return 0;
}
