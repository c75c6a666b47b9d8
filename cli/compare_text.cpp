#include "cli/compare_text.h"

#include "cli/output/ranking_rows.h"

#include "cli/language/messages.h"

namespace varnok::cli {

std::string compare_text(const Comparison& comparison, const FormatSettings& settings) {
    std::vector<RankingRow> rows;
    for (const ComparedEntry& entry : comparison.ranking) {
        rows.push_back(
            {entry.measured, entry.processor, name_tail(entry), entry.ms,
             entry.measured ? counted(entry.runs, trn("{} run", "{} runs", entry.runs)) : "",
             entry.label.has_value()});
    }
    std::string text = filled(tr("Comparison: {}"), {comparison_summary(comparison)}) + "\n";
    text +=
        tr("Ranking by the median run time (► measured computers, others for reference):") + "\n";
    return text + ranking_rows(rows, FigureAlignment::kLeft, settings);
}

}  // namespace varnok::cli
