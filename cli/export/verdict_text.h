// A measured machine's verdict against the baseline in words, as compare's text and its page
// give it, with the figures behind it.
#pragma once

#include <string>

#include "cli/export/comparison.h"
#include "text/format_settings.h"

namespace varnok::cli {

// The verdict in words: "1.042× slower than the baseline (95 % interval 1.031–1.053;
// p = 0.002)", "no clear difference from the baseline: 1.004× the baseline (95 % interval
// 0.998–1.010; p = 0.41)".
std::string verdict_text(const ComparedEntry& entry, const FormatSettings& settings);

// A p-value as the verdict gives it: two significant digits, "< 0.001" below a thousandth.
std::string p_value_text(double p, const FormatSettings& settings);

// A ratio near 1 with three decimals, one of ten or more with two: "1.004", "11.98".
std::string ratio_text(double ratio, const FormatSettings& settings);

}  // namespace varnok::cli
