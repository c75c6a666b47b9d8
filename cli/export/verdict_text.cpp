/*
 * Turns a judgement into a translated sentence with its figures, written by the caller's format
 * settings. The verdict picks the sentence; the helpers supply the ratio, its interval and the
 * p-value. The ratio is relative to the baseline, above 1 for slower, and is turned over for a
 * faster machine so that the factor named is above 1.
 */
#include "cli/export/verdict_text.h"

#include <algorithm>
#include <cmath>

#include "cli/language/messages.h"
#include "cli/output/utf8_forms.h"

namespace varnok::cli {

namespace {

// Takes a fraction: 0.034 becomes 3.4 %.
std::string percent_text(double share, const FormatSettings& settings) {
    return fixed_utf8(share * 100.0, 1, settings) + " %";
}

// "95 % interval 1.031–1.053", in the direction the factor is given; "no interval" where the
// runs are too few for one.
std::string interval_text(const Judgement& judgement, bool inverted,
                          const FormatSettings& settings) {
    if (!judgement.ratio->interval) return tr("too few runs for an interval");
    const RatioInterval& interval = *judgement.ratio->interval;
    // Turning a ratio over also swaps its bounds: 0.80–0.95 becomes 1/0.95 to 1/0.80, that is
    // 1.053–1.250. Without the swap the interval would run from high to low.
    const double low = inverted ? 1.0 / interval.high : interval.low;
    const double high = inverted ? 1.0 / interval.low : interval.high;
    return filled(tr("95 % interval {}–{}"),
                  {ratio_text(low, settings), ratio_text(high, settings)});
}

// "1.011× the baseline (95 % interval 1.002–1.020; p = 0.41)": the figures beside a verdict
// that calls no difference.
std::string figures_text(const Judgement& judgement, const FormatSettings& settings) {
    std::string text =
        filled(tr("{}× the baseline"), {ratio_text(judgement.ratio->ratio, settings)});
    text += " (" + interval_text(judgement, false, settings);
    // The p-value may be absent here and is then left out. Its text brings its own sign, "= 0.41"
    // or "< 0.001", so the message holds none.
    if (judgement.adjusted_p)
        text += "; " + filled(tr("p {}"), {p_value_text(*judgement.adjusted_p, settings)});
    return text + ")";
}

}  // namespace

std::string p_value_text(double p, const FormatSettings& settings) {
    // This also keeps a p of 0 away from the logarithm below.
    if (p < 0.001) return "< " + fixed_utf8(0.001, 3, settings);
    // Two significant digits: 0.41, 0.034, 0.0012.
    const int decimals = std::max(2, 1 - static_cast<int>(std::floor(std::log10(p))));
    // For 0.034 the logarithm is about -1.47, its floor -2, and so 3 decimals. For 1 the sum gives
    // 1, which the minimum raises to 2: "1.00".
    return "= " + fixed_utf8(p, decimals, settings);
}

std::string ratio_text(double ratio, const FormatSettings& settings) {
    // The bound is where three decimals would round up to 10.000: 9.9994 gives "9.999", 9.9996
    // gives "10.00".
    return fixed_utf8(ratio, ratio < 9.9995 ? 3 : 2, settings);
}

std::string verdict_text(const ComparedEntry& entry, const FormatSettings& settings) {
    // The entry must carry a judgement. Every verdict but the baseline's also needs its ratio, and
    // the last three need the adjusted p-value, all read without a check.
    const Judgement& judgement = *entry.judgement;
    switch (judgement.verdict) {
        case Verdict::kBaseline:
            return tr("the baseline");
        case Verdict::kTooFewRuns:
            return filled(tr("too few runs to tell (at least {} on each side): {}"),
                          {std::to_string(kMinimumRuns), figures_text(judgement, settings)});
        case Verdict::kNoClearDifference: {
            // A p-value below the level can still end in this verdict; the sentence then names the
            // threshold the difference stayed within, so that the small p does not seem to
            // contradict it.
            const bool significant = *judgement.adjusted_p < kSignificance;
            return significant
                       ? filled(tr("no clear difference from the baseline: {}, within the {} "
                                   "by which separate measurements of one computer differ"),
                                {figures_text(judgement, settings),
                                 percent_text(judgement.threshold, settings)})
                       : filled(tr("no clear difference from the baseline: {}"),
                                {figures_text(judgement, settings)});
        }
        case Verdict::kFaster:
        case Verdict::kSlower: {
            const bool faster = judgement.verdict == Verdict::kFaster;
            // A ratio of 0.8 is told as 1.250× faster. The same flag goes to interval_text, so
            // that factor and interval point the same way.
            const double factor = faster ? 1.0 / judgement.ratio->ratio : judgement.ratio->ratio;
            return filled(faster ? tr("{}× faster than the baseline ({}; p {})")
                                 : tr("{}× slower than the baseline ({}; p {})"),
                          {ratio_text(factor, settings), interval_text(judgement, faster, settings),
                           p_value_text(*judgement.adjusted_p, settings)});
        }
    }
    return {};
}

}  // namespace varnok::cli
