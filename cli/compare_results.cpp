/*
 * Pools saved results into groups, puts the groups among the reference machines and judges them
 * against one baseline. group_results joins the runs and notes where each file's runs start;
 * compare_results turns the groups into entries, sorts them by time, and only then picks the
 * baseline, which is an index into the sorted ranking. judge comes last, as it needs that index
 * for the ratios and verdicts. The steps share the ranking's order, so a new step that reorders
 * entries has to come before the baseline is chosen.
 */
#include "cli/compare_results.h"

#include <algorithm>
#include <cmath>
#include <iterator>

#include "cli/language/messages.h"
#include "cli/measuring/pooling.h"
#include "cli/measuring/ranking.h"
#include "cli/measuring/statistics.h"
#include "cli/output/shown_argument.h"

namespace varnok::cli {

namespace {

// What tells the group apart from the others of its processor name.
std::string distinction_of(const MeasuredGroup& group, const std::vector<MeasuredGroup>& groups) {
    std::vector<const SavedIdentity*> described;  // the namesakes that carry `machine`
    bool namesake = false;
    for (const MeasuredGroup& other : groups) {
        if (other.machine.processor != group.machine.processor) continue;
        // Told apart by address, so `group` has to be an element of `groups` itself; a copy would
        // count as its own namesake.
        if (&other != &group) namesake = true;
        if (!other.machine.named_only()) described.push_back(&other.machine);
    }
    if (!namesake) return {};
    if (group.machine.named_only()) return tr("without facts of the machine");
    const SavedIdentity& mine = group.machine;
    // Comparing with the first one is enough: if none differs from it, all are equal. The list has
    // a first element, because a group that gets this far carries facts and is in it.
    const auto differs = [&described](auto field) {
        return std::any_of(described.begin(), described.end(), [&](const SavedIdentity* other) {
            return field(*other) != field(*described.front());
        });
    };
    std::vector<std::string> parts;
    // When this is the only namesake with facts, nothing can differ and the text would stay empty,
    // so the system is named anyway. Groups of one machine under different labels differ in no
    // field here and get an empty distinction; their labels tell them apart.
    if (differs([](const SavedIdentity& m) { return m.system; }) || described.size() == 1)
        parts.push_back(*mine.system);
    // A missing or negative count becomes 0 before the cast, which would otherwise wrap a negative
    // one to a huge number.
    const auto logical =
        static_cast<std::size_t>(std::max<std::int64_t>(0, mine.logical_processors.value_or(0)));
    if (differs([](const SavedIdentity& m) { return m.logical_processors; }))
        parts.push_back(
            counted(logical, trn("{} logical processor", "{} logical processors", logical)));
    if (differs([](const SavedIdentity& m) { return m.signature; })) {
        const SignatureFields& s = *mine.signature;
        parts.push_back(filled(tr("type {}, family {}, model {}, stepping {}"),
                               {std::to_string(s.type), std::to_string(s.family),
                                std::to_string(s.model), std::to_string(s.stepping)}));
    }
    std::string text;
    for (const std::string& part : parts) text += (text.empty() ? "" : "; ") + part;
    return text;
}

// Each source's runs, as a span of the entry's.
std::vector<std::span<const double>> runs_of_sources(const ComparedEntry& entry) {
    // The spans look into the entry's own `runs_ms` and hold only while that vector is unchanged.
    // Files of 5 and 3 runs give the spans 0 to 4 and 5 to 7.
    std::vector<std::span<const double>> runs;
    for (const SourceFile& source : entry.sources)
        runs.push_back(
            std::span<const double>(entry.runs_ms).subspan(source.first_run, source.runs));
    return runs;
}

// The index in the ranking of the entry the others are judged against.
std::size_t baseline_index(const std::vector<ComparedEntry>& ranking,
                           const std::vector<SavedResult>& results, const BaselineChoice& choice) {
    // The ranking is already sorted by time, so the first match is also the fastest one.
    const auto first_measured = [&ranking](const auto& chosen) {
        const auto found = std::find_if(ranking.begin(), ranking.end(), [&](const auto& entry) {
            return entry.measured && chosen(entry);
        });
        return found == ranking.end() ? std::nullopt
                                      : std::optional<std::size_t>(found - ranking.begin());
    };
    // With no measured entry at all, index 0, the fastest reference machine, serves as the base
    // for the ratios.
    if (choice.given.empty())
        return first_measured([](const ComparedEntry&) { return true; }).value_or(0);
    if (choice.result) {  // the entry with that file among its sources
        // Results have been pooled by now, so the index leads to a file name and that name to the
        // entry. The search finds one without a check, since group_results lists each result's
        // file as a source of some group.
        const std::string& file = results.at(*choice.result).file;
        return *first_measured([&file](const ComparedEntry& entry) {
            return std::any_of(entry.sources.begin(), entry.sources.end(),
                               [&file](const SourceFile& source) { return source.file == file; });
        });
    }
    const auto labelled = [&choice](const ComparedEntry& entry) {
        return entry.label == choice.given;
    };
    const std::optional<std::size_t> found = first_measured(labelled);
    if (!found)
        throw BaselineNotFound(
            filled(tr("--baseline “{}” is neither one of the compared files nor the label of a "
                      "compared computer"),
                   {shown_argument(choice.given)}));
    // One label can stand on several machines, as groups are formed by machine and label together.
    // Taking the fastest of them silently would hide that the choice was ambiguous.
    if (std::count_if(ranking.begin(), ranking.end(), labelled) > 1)
        throw BaselineNotFound(
            filled(tr("--baseline “{}” is the label of more than one compared computer: name one "
                      "of their files instead"),
                   {shown_argument(choice.given)}));
    return *found;
}

// Every entry's ratio to the baseline; every measured one judged against it.
void judge(Comparison& comparison) {
    std::vector<ComparedEntry>& ranking = comparison.ranking;
    const double base_ms = ranking.at(comparison.baseline).ms;
    std::vector<ComparedSide> sides;
    std::vector<std::size_t> measured;
    // Sides hold the measured entries alone, so their indices differ from the ranking's. With
    // measured entries at 1 and 3 and the baseline at 3, `measured` is {1, 3} and `base_side` is
    // 1.
    std::size_t base_side = 0;
    for (std::size_t e = 0; e < ranking.size(); ++e) {
        // A base of 1000 ms gives an entry of 1500 ms the ratio 1.5; one faster than a named
        // baseline falls below 1.
        ranking[e].ratio = ranking[e].ms / base_ms;
        if (!ranking[e].measured) continue;
        if (e == comparison.baseline) base_side = sides.size();
        ComparedSide side{ranking[e].runs_ms, {}};
        for (const SourceFile& source : ranking[e].sources)
            side.file_medians.push_back(source.median_ms);
        sides.push_back(std::move(side));
        measured.push_back(e);
    }
    // Without measured entries there is no baseline side to judge against; the ratios are already
    // set.
    if (sides.empty()) return;
    const std::vector<Judgement> judgements = judge_against_baseline(sides, base_side);
    for (std::size_t s = 0; s < sides.size(); ++s) ranking[measured[s]].judgement = judgements[s];
}

}  // namespace

std::vector<MeasuredGroup> group_results(const std::vector<SavedResult>& results) {
    std::vector<MeasuredGroup> groups;
    for (const SavedResult& result : results) {
        auto group = std::find_if(groups.begin(), groups.end(), [&](const MeasuredGroup& g) {
            return g.machine == result.machine && g.label == result.label;
        });
        if (group == groups.end()) {
            // Adding an element can move the vector's storage and invalidates the end iterator
            // that find_if returned, so `group` is taken anew.
            groups.emplace_back();
            group = std::prev(groups.end());
            group->machine = result.machine;
            group->label = result.label;
        }
        if (result.clock_resolution_ms)
            group->clock_resolution_ms =
                std::max(group->clock_resolution_ms.value_or(0.0), *result.clock_resolution_ms);
        // Has to come before the insert below: the size of `runs_ms` at this point is the offset
        // of this file's first run.
        group->sources.push_back({result.file, result.measured_at, group->runs_ms.size(),
                                  result.runs_ms.size(), median_of(result.runs_ms)});
        group->runs_ms.insert(group->runs_ms.end(), result.runs_ms.begin(), result.runs_ms.end());
        if (!result.kernel.empty() && std::find(group->kernels.begin(), group->kernels.end(),
                                                result.kernel) == group->kernels.end())
            group->kernels.push_back(result.kernel);
    }
    // A second pass, because the median needs all of a group's runs and the distinction all the
    // groups. The median is that of the pooled runs: 10, 11, 12 from one file and 20, 20 from
    // another give 12, not a mean of the file medians 11 and 20.
    for (MeasuredGroup& group : groups) {
        group.median_ms = median_of(group.runs_ms);
        group.distinction = distinction_of(group, groups);
    }
    return groups;
}

Comparison compare_results(const std::vector<SavedResult>& results,
                           const BaselineChoice& baseline) {
    Comparison comparison;
    comparison.files = results.size();
    // The reference machines go in before the groups; the stable sort below relies on this for
    // entries of equal time.
    for (const RankedEntry& reference : reference_entries()) {
        ComparedEntry entry;
        entry.processor = reference.processor;
        entry.memory = reference.memory;
        entry.ms = reference.ms;
        comparison.ranking.push_back(std::move(entry));
    }
    for (MeasuredGroup& group : group_results(results)) {
        comparison.runs += group.runs_ms.size();
        ++comparison.machines;
        ComparedEntry entry;
        entry.processor = std::move(group.machine.processor);
        entry.distinction = std::move(group.distinction);
        entry.label = std::move(group.label);
        entry.clock_resolution_ms = group.clock_resolution_ms;
        entry.ms = group.median_ms;
        // Summarized while the group still has its runs; a few lines on they are moved into the
        // entry.
        const Summary spread = summarize(group.runs_ms);
        entry.mad_ms = spread.mad;
        entry.min_ms = spread.min;
        entry.max_ms = spread.max;
        entry.runs_ms = std::move(group.runs_ms);
        entry.sources = std::move(group.sources);
        // Both `runs_ms` and `sources` must be in the entry by now, since the spans are cut from
        // the one by the offsets in the other.
        entry.pooling = check_pooling(runs_of_sources(entry));
        entry.system = group.machine.system;
        entry.kernels = std::move(group.kernels);
        entry.measured = true;
        comparison.ranking.push_back(std::move(entry));
    }
    std::stable_sort(comparison.ranking.begin(), comparison.ranking.end(),
                     [](const ComparedEntry& a, const ComparedEntry& b) { return a.ms < b.ms; });
    comparison.baseline = baseline_index(comparison.ranking, results, baseline);
    comparison.baseline_named = !baseline.given.empty();
    judge(comparison);
    return comparison;
}

}  // namespace varnok::cli
