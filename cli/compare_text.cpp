#include "cli/compare_text.h"

#include "cli/output/ranking_rows.h"

namespace varnok::cli {

std::string compare_text(const Comparison& comparison, const FormatSettings& settings) {
    std::vector<RankingRow> rows;
    for (const ComparedEntry& entry : comparison.ranking) {
        rows.push_back({entry.measured, entry.processor, name_tail(entry), entry.ms,
                        entry.measured ? counted(entry.runs, "běh", "běhy", "běhů") : ""});
    }
    std::string text = "Porovnání: " + comparison_summary(comparison) + "\n";
    text += "Pořadí podle mediánu času běhu (► změřené počítače, ostatní jsou referenční):\n";
    return text + ranking_rows(rows, FigureAlignment::kLeft, settings);
}

}  // namespace varnok::cli
