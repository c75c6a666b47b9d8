/*
 * Judges in two passes, because Holm's adjustment needs all the p-values before any verdict can be
 * settled. The first pass fills in ratio, test and threshold and collects the p-values of entries
 * with enough runs; the second turns the adjusted values into verdicts. Judgements share the index
 * of their entries, and the baseline keeps its defaults.
 */
#include "cli/measuring/verdict.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace varnok::cli {

double process_spread(const ComparedSide& side) {
    if (side.file_medians.size() < 2) return kProcessFloor;
    const auto [low, high] =
        std::minmax_element(side.file_medians.begin(), side.file_medians.end());
    // Medians of 100, 104 and 107 give 0.07. Several files that agree closely can give less than
    // kProcessFloor.
    return *high / *low - 1.0;
}

std::vector<Judgement> judge_against_baseline(std::span<const ComparedSide> entries,
                                              std::size_t baseline) {
    if (baseline >= entries.size()) throw std::invalid_argument("no such baseline");
    const ComparedSide& base = entries[baseline];
    std::vector<Judgement> judgements(entries.size());
    std::vector<std::size_t> judged;  // those with enough runs: Holm's family
    std::vector<double> p_values;
    for (std::size_t e = 0; e < entries.size(); ++e) {
        if (e == baseline) continue;
        const ComparedSide& entry = entries[e];
        Judgement& judgement = judgements[e];
        judgement.threshold = std::max(process_spread(entry), process_spread(base));
        // Provisional: it stands wherever this pass leaves the entry early.
        judgement.verdict = Verdict::kTooFewRuns;
        if (entry.runs.empty() || base.runs.empty()) continue;
        judgement.ratio = median_ratio(entry.runs, base.runs);
        judgement.test = mann_whitney_u(entry.runs, base.runs);
        // Ratio and test are still reported for short samples, but their p-values stay out of the
        // family and so do not make the other entries' adjustment stricter.
        if (entry.runs.size() < kMinimumRuns || base.runs.size() < kMinimumRuns) continue;
        judged.push_back(e);
        p_values.push_back(judgement.test->p);
    }
    const std::vector<double> adjusted = holm_adjusted(p_values);
    for (std::size_t i = 0; i < judged.size(); ++i) {
        Judgement& judgement = judgements[judged[i]];
        judgement.adjusted_p = adjusted[i];
        const double ratio = judgement.ratio->ratio;
        const bool clear =
            adjusted[i] < kSignificance && std::fabs(ratio - 1.0) > judgement.threshold;
        // A clear ratio is never exactly 1, as the threshold is at least 0. These are times, so
        // 0.9 means faster.
        judgement.verdict = !clear        ? Verdict::kNoClearDifference
                            : ratio < 1.0 ? Verdict::kFaster
                                          : Verdict::kSlower;
    }
    return judgements;
}

}  // namespace varnok::cli
