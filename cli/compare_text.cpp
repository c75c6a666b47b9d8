/*
 * Lays a finished comparison out as text in two passes over the same ranking. The first collects a
 * row for every entry and hands them to ranking_rows; the second skips the reference machines and
 * writes a block of indented lines for each measured one. Places are the ranking's indices plus
 * one in both parts, so a block's number leads back to its row. Nothing is computed here beyond
 * that: ratios, verdicts and spreads arrive in the entries.
 */
#include "cli/compare_text.h"

#include <cmath>

#include "cli/export/verdict_text.h"
#include "cli/language/messages.h"
#include "cli/output/ranking_rows.h"
#include "cli/output/shown_argument.h"
#include "cli/output/text_columns.h"
#include "cli/output/utf8_forms.h"

namespace varnok::cli {

namespace {

// The lines under a measured machine's name start under the name: after its place (four
// columns) and the mark.
constexpr std::size_t kDetailIndent = 7;

std::string ms_text(double ms, const FormatSettings& settings) {
    return fixed2_utf8(ms, settings) + " ms";
}

std::string spread_text(const ComparedEntry& entry, const FormatSettings& settings) {
    // Median and MAD bring their unit from ms_text; the two ends of the range come bare, as the
    // pattern has one "ms" for both.
    return filled(tr("median {}, MAD {}, range {}–{} ms; {}, {}"),
                  {ms_text(entry.ms, settings), ms_text(entry.mad_ms, settings),
                   fixed2_utf8(entry.min_ms, settings), fixed2_utf8(entry.max_ms, settings),
                   counted(entry.runs(), trn("{} run", "{} runs", entry.runs())),
                   counted(entry.files(), trn("{} file", "{} files", entry.files()))});
}

std::string source_text(const SourceFile& source, const FormatSettings& settings) {
    return source_description(source, shown_file_name(source.file),
                              shown_argument(source.measured_at), settings);
}

std::string baseline_heading(const Comparison& comparison) {
    const std::string place = std::to_string(comparison.baseline + 1);
    return filled(comparison.baseline_named
                      ? tr("Measured computers against the baseline, place {} (--baseline):")
                      : tr("Measured computers against the baseline, place {} (the fastest "
                           "measured):"),
                  {place});
}

}  // namespace

std::string compare_text(const Comparison& comparison, const FormatSettings& settings,
                         bool show_files) {
    std::vector<RankingRow> rows;
    for (const ComparedEntry& entry : comparison.ranking) {
        const std::string tail = name_tail(entry);
        // A ratio of 1.5 is shown as "1.50×". The last value is true just for a measured entry
        // that has a tail.
        rows.push_back({entry.measured, entry.processor, tail, entry.ms,
                        fixed2_utf8(entry.ratio, settings) + "×", entry.measured && !tail.empty()});
    }
    std::string text = filled(tr("Comparison: {}"), {comparison_summary(comparison)}) + "\n";
    text += filled(tr("Ranking by the median run time (► measured computers, others for "
                      "reference;\nfactor: how many times longer than the baseline, place {}):"),
                   {std::to_string(comparison.baseline + 1)}) +
            "\n";
    text += ranking_rows(rows, FigureAlignment::kRight, settings);
    text += "\n" + baseline_heading(comparison) + "\n";
    // What is left of a line after the indent, so that indent and text together keep to
    // kLineColumns.
    const std::size_t width = kLineColumns - kDetailIndent;
    for (std::size_t place = 0; place < comparison.ranking.size(); ++place) {
        const ComparedEntry& entry = comparison.ranking[place];
        if (!entry.measured) continue;
        // The name whole, on as many lines as it needs, the place and the mark before it.
        const std::string place_and_mark = padded_left(std::to_string(place + 1), 4) + " ► ";
        // indented_lines indents the first line too; cutting those seven spaces off makes room for
        // the place and mark, which take 4 + 3 columns. The cut falls on plain spaces, so counting
        // bytes is right here, though "►" itself is several bytes long. A change to the padding or
        // the mark has to change kDetailIndent as well.
        text += place_and_mark +
                indented_lines(entry.processor + name_tail(entry), kDetailIndent, width)
                    .substr(kDetailIndent);
        // A reference machine never gets here, but the judgement is optional and is checked before
        // its text is asked for.
        if (entry.judgement)
            text += indented_lines(verdict_text(entry, settings), kDetailIndent, width);
        text += indented_lines(spread_text(entry, settings), kDetailIndent, width);
        // Files stand two columns further in and get two columns less, which leaves the right edge
        // where it was.
        if (show_files)
            for (const SourceFile& source : entry.sources)
                text += indented_lines(source_text(source, settings), kDetailIndent + 2, width - 2);
    }
    return text;
}

}  // namespace varnok::cli
