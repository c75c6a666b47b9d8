#include "cli/export/html_page.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <optional>
#include <utility>
#include <vector>

#include "cli/export/chart_axes.h"
#include "cli/export/page_table.h"
#include "cli/language/messages.h"
#include "cli/language/version.h"
#include "cli/output/text_columns.h"
#include "cli/output/utf8_forms.h"

namespace varnok::cli {

namespace {

// The charts' geometry in pixels: the names, the plot's room, the times after it.
constexpr int kNamesWidth = 340, kPlotWidth = 480, kTimesWidth = 100;
constexpr int kChartWidth = kNamesWidth + kPlotWidth + kTimesWidth;
constexpr int kLineHeight = 15, kRowPadding = 9, kBarHeight = 16, kTopMargin = 8;
constexpr int kAxisHeight = 30;  // the axis line, its ticks and their labels under the rows
constexpr int kLabelGap = 8;     // between a name and its row's plot
constexpr int kUnitGap = 32;     // from the axis' end to its unit, clear of the last tick's label
constexpr int kRunMarkHeight = 14, kMedianMarkHeight = 24, kIntervalHeight = 20;
// A name's room in the chart's 13-pixel sans-serif, counted at the widest letters' 13 pixels a
// column, so that no name can reach past the chart's edge: up to four lines of it, shortened
// with "…" where even four are not enough.
constexpr int kWidestColumnPixels = 13;
constexpr std::size_t kNameLineColumns = (kNamesWidth - 2 * kLabelGap) / kWidestColumnPixels;
constexpr std::size_t kNameLines = 4;

// The page's words, looked up with tr.
const char* const kLanguageCode = tr_later("en");  // the page's lang: the language's own code
const char* const kTitle = tr_later("Varnok: a comparison of measured results");
const char* const kSummaryTail = tr_later(
    ". Measured computers (►) have the median of all their runs; the others are the Varnok "
    "window's reference computers.");
const char* const kRunsHeading = tr_later("Runs of the measured computers");
const char* const kRunsLabel = tr_later(
    "Each run of each measured computer as a mark on one axis, the median as a "
    "longer line");
const char* const kRunsFootnote = tr_later(
    "Each short mark is one run, the long mark is the median. The dashed line across the "
    "rows is the baseline's median; the band behind a computer's runs is the 95 % interval "
    "of its ratio to the baseline, drawn as times. The axis spans the measured runs only, so "
    "that small differences show.");
const char* const kBaselineMedian = tr_later("The baseline's median");
const char* const kChartHeading = tr_later("Median run time");
const char* const kChartLabel = tr_later("Median run time, bars on a logarithmic axis");
const char* const kFootnote = tr_later(
    "A shorter time is better. The axis of the bars is logarithmic: each labelled "
    "time is ten times the one before.");

// A long name wraps anywhere rather than widen the page, other text at its blanks; a number
// keeps its unit on its line; the charts are as wide as the page allows, scaled as a whole.
// Where the page is narrower than the table's ten columns need (a tablet's screen, a
// telephone's, paper), each row of the table is a block of its cells, each named by its
// heading, the cells with nothing to say left out.
// A dark screen gets dark colours; paper always the light ones, with no heading left alone at
// a page's foot and no chart, nor a row's block, split between pages.
const char* const kStyle =
    "html{background:#fff}"
    "body{font-family:sans-serif;margin:1.5em;color:#222}"
    "table{border-collapse:collapse;margin:1em 0}"
    "th,td{border:1px solid #bbb;padding:.25em .6em;text-align:left;overflow-wrap:break-word}"
    "td.name,ul.sources li{overflow-wrap:anywhere}"
    "li.disagreeing strong{color:#b03020}"
    "td.number,td.figures{text-align:right;font-variant-numeric:tabular-nums}"
    "td.number{white-space:nowrap}td.verdict{min-width:9em}"
    "ul.sources{list-style:none;padding-left:0}"
    "tr.measured{font-weight:bold;background:#eef4ff}"
    "h1,h2{break-after:avoid;page-break-after:avoid}"
    "svg{display:block;max-width:100%;height:auto;break-inside:avoid;page-break-inside:avoid}"
    "svg text{font-family:sans-serif;font-size:13px;fill:#222}"
    "rect.reference{fill:#9a9a9a}rect.measured{fill:#2c6fd1}"
    "line.run{stroke:#2c6fd1;stroke-width:2;stroke-opacity:.55}"
    "line.median{stroke:#c0392b;stroke-width:3}"
    "rect.interval{fill:#f0a030;fill-opacity:.35;stroke:#c87800;stroke-width:1}"
    "line.baseline{stroke:#222;stroke-width:1.5;stroke-dasharray:5 3}"
    "line.axis{stroke:#666}line.tick{stroke:#ccc}"
    "@media screen and (prefers-color-scheme:dark){html{background:#121417}"
    "body{color:#e2e2e2}th,td{border-color:#555}tr.measured{background:#1c2a44}"
    "li.disagreeing strong{color:#ff8a70}"
    "svg text{fill:#e2e2e2}rect.reference{fill:#6f6f6f}rect.measured{fill:#5b9bf0}"
    "line.run{stroke:#7fb2ff}line.median{stroke:#ff8a70}"
    "rect.interval{fill:#f0a030;fill-opacity:.3;stroke:#ffb84d}line.baseline{stroke:#e2e2e2}"
    "line.axis{stroke:#aaa}line.tick{stroke:#444}}"
    "@media (max-width:64em){body{margin:.5em}thead{display:none}"
    "table,tbody,tr,td{display:block}"
    "tr{margin:0 0 .5em;border:1px solid #bbb;break-inside:avoid;page-break-inside:avoid}"
    "td,td.number,td.figures{border:0;padding:.1em .4em;text-align:left}td.none{display:none}"
    "td::before{content:attr(data-label) \": \";font-weight:normal;color:#555}}"
    "@media screen and (max-width:64em) and (prefers-color-scheme:dark){td::before{color:#aaa}}";

// The page's own forms, those of its language, whatever the settings of the user who made it.
FormatSettings page_settings() {
    FormatSettings page;
    page.decimal_separator = tr(kLanguageCode) == "cs" ? ',' : '.';
    return page;
}

// A length in pixels with three decimals, whatever the user's settings.
std::string pixels(double value) {
    char text[32];
    std::snprintf(text, sizeof text, "%.3f", value);
    return text;
}

// The text in lines of at most `columns` columns broken at its blanks, at most `most` of them:
// a word too long for a line, and whatever the last line cannot hold, shortened with "…".
std::vector<std::string> wrapped(std::string_view text, std::size_t columns, std::size_t most) {
    std::vector<std::string> lines;
    std::string line;
    std::size_t at = 0;
    while (at < text.size() && lines.size() < most) {
        const std::size_t end = std::min(text.find(' ', at), text.size());
        const std::string_view word = text.substr(at, end - at);
        const std::string joined =
            line.empty() ? std::string(word) : line + " " + std::string(word);
        if (display_width(joined) <= columns) {
            line = joined;
            at = end + 1;
            continue;
        }
        if (lines.size() + 1 == most) {  // the last line: what is left, shortened
            line =
                fitted(line.empty() ? text.substr(at) : line + " " + std::string(text.substr(at)),
                       "", columns);
            at = text.size();
            break;
        }
        if (line.empty()) {  // a word longer than a line: shortened on a line of its own
            line = fitted(word, "", columns);
            at = end + 1;
        }
        lines.push_back(line);
        line.clear();
    }
    if (!line.empty() && lines.size() < most) lines.push_back(line);
    return lines;
}

// The name as the chart shows it, in lines that fit its column: what tells it apart (its label,
// its system) whole on lines of its own where it needs them, the processor's name in the lines
// left, shortened where they are not enough; on one line where all of it fits.
std::vector<std::string> label_lines(const ComparedEntry& entry) {
    const std::string head = (entry.measured ? "► " : "") + entry.processor;
    std::string tail = entry.measured ? name_tail(entry) : std::string();
    tail.erase(0, tail.find_first_not_of(' '));
    if (display_width(head + " " + tail) <= kNameLineColumns)
        return {tail.empty() ? head : head + " " + tail};
    const std::vector<std::string> tail_lines = wrapped(tail, kNameLineColumns, kNameLines - 1);
    std::vector<std::string> lines =
        wrapped(head, kNameLineColumns, std::max<std::size_t>(1, kNameLines - tail_lines.size()));
    if (lines.empty()) lines.emplace_back();
    auto rest = tail_lines.begin();
    if (rest != tail_lines.end() && display_width(lines.back() + " " + *rest) <= kNameLineColumns)
        lines.back() += " " + *rest++;
    lines.insert(lines.end(), rest, tail_lines.end());
    return lines;
}

int row_height(std::size_t lines) {
    return static_cast<int>(lines) * kLineHeight + kRowPadding;
}

// The name's lines, right-aligned to the column, centred on the row's middle.
std::string name_text(const std::vector<std::string>& lines, int middle) {
    const int first_baseline = middle + 4 - static_cast<int>(lines.size() - 1) * kLineHeight / 2;
    std::string svg = "<text x=\"" + std::to_string(kNamesWidth - kLabelGap) + "\" y=\"" +
                      std::to_string(first_baseline) + "\" text-anchor=\"end\">";
    for (std::size_t i = 0; i < lines.size(); ++i) {
        svg += lines.size() == 1 ? html_escaped(lines[i])
                                 : "<tspan x=\"" + std::to_string(kNamesWidth - kLabelGap) +
                                       "\" dy=\"" + (i == 0 ? "0" : std::to_string(kLineHeight)) +
                                       "\">" + html_escaped(lines[i]) + "</tspan>";
    }
    return svg + "</text>";
}

std::string svg_start(int height, const char* label) {
    const std::string width = std::to_string(kChartWidth), tall = std::to_string(height);
    return "<svg width=\"" + width + "\" height=\"" + tall + "\" viewBox=\"0 0 " + width + " " +
           tall + "\" role=\"img\" aria-label=\"" + tr(label) + "\">\n";
}

std::string line(const char* kind, double x1, double y1, double x2, double y2) {
    return "<line class=\"" + std::string(kind) + "\" x1=\"" + pixels(x1) + "\" y1=\"" +
           pixels(y1) + "\" x2=\"" + pixels(x2) + "\" y2=\"" + pixels(y2) + "\"/>";
}

// The axis under the rows: its line, a tick through the rows at each labelled value, the unit.
std::string axis_svg(const std::vector<std::pair<double, std::string>>& ticks, int rows_bottom) {
    std::string svg = "<g class=\"axis\">";
    const double bottom = rows_bottom + 4.0;
    for (const auto& [x, label] : ticks) {
        svg += line("tick", kNamesWidth + x, kTopMargin, kNamesWidth + x, bottom + 4);
        svg += "<text x=\"" + pixels(kNamesWidth + x) + "\" y=\"" +
               std::to_string(rows_bottom + 22) + "\" text-anchor=\"middle\">" +
               html_escaped(label) + "</text>";
    }
    svg += line("axis", kNamesWidth, bottom, kNamesWidth + kPlotWidth, bottom);
    svg += "<text x=\"" + std::to_string(kNamesWidth + kPlotWidth + kUnitGap) + "\" y=\"" +
           std::to_string(rows_bottom + 22) + "\">ms</text>";
    return svg + "</g>\n";
}

// The times an entry's 95 % interval of its ratio to the baseline stands for: the baseline's
// median times the interval's ends. None for the baseline and where the runs are too few.
std::optional<std::pair<double, double>> interval_ms(const ComparedEntry& entry,
                                                     double baseline_ms) {
    if (!entry.judgement || !entry.judgement->ratio || !entry.judgement->ratio->interval)
        return std::nullopt;
    const RatioInterval& interval = *entry.judgement->ratio->interval;
    return std::pair{baseline_ms * interval.low, baseline_ms * interval.high};
}

// The measured machines' runs on one linear axis from the fastest run to the slowest (or
// further, to hold every interval): the baseline's median a line across all the rows, each
// judged entry's interval a band behind its runs, so that two entries a few tenths of a per
// cent apart are seen to be apart or to overlap.
std::string runs_svg(const Comparison& comparison, const FormatSettings& settings) {
    if (comparison.baseline >= comparison.ranking.size()) return {};
    const double baseline_ms = comparison.ranking[comparison.baseline].ms;
    double smallest = baseline_ms, largest = baseline_ms;
    bool any = false;
    for (const ComparedEntry& entry : comparison.ranking) {
        for (const double run : entry.runs_ms) {
            smallest = std::min(smallest, run);
            largest = std::max(largest, run);
            any = true;
        }
        if (const auto interval = interval_ms(entry, baseline_ms)) {
            smallest = std::min(smallest, interval->first);
            largest = std::max(largest, interval->second);
        }
    }
    if (!any) return {};
    const LinearAxis axis = linear_axis(smallest, largest);
    const auto x_of = [&axis](double ms) { return kNamesWidth + position(axis, ms, kPlotWidth); };
    std::string rows;
    int top = kTopMargin;
    for (const ComparedEntry& entry : comparison.ranking) {
        if (!entry.measured || entry.runs_ms.empty()) continue;
        const std::vector<std::string> lines = label_lines(entry);
        const int height = row_height(lines.size());
        const double middle = top + height / 2.0;
        rows += "<g class=\"strip\"><title>" + html_escaped(page_name(entry)) + ": " +
                page_time(entry.ms, settings) + "</title>";
        rows += name_text(lines, static_cast<int>(middle));
        if (const auto interval = interval_ms(entry, baseline_ms)) {
            const double low = x_of(interval->first), high = x_of(interval->second);
            rows += "<rect class=\"interval\" x=\"" + pixels(low) + "\" y=\"" +
                    pixels(middle - kIntervalHeight / 2.0) + "\" width=\"" + pixels(high - low) +
                    "\" height=\"" + std::to_string(kIntervalHeight) + "\"/>";
        }
        for (const double run : entry.runs_ms) {
            const double x = x_of(run);
            rows += line("run", x, middle - kRunMarkHeight / 2.0, x, middle + kRunMarkHeight / 2.0);
        }
        const double median = x_of(entry.ms);
        rows += line("median", median, middle - kMedianMarkHeight / 2.0, median,
                     middle + kMedianMarkHeight / 2.0);
        rows += "<text x=\"" + std::to_string(kNamesWidth + kPlotWidth + kLabelGap) + "\" y=\"" +
                std::to_string(static_cast<int>(middle) + 4) + "\">" +
                page_time(entry.ms, settings) + "</text></g>\n";
        top += height;
    }
    // Drawn after the rows, so that no band hides it.
    const std::string reference =
        "<g class=\"baseline\"><title>" + html_escaped(tr(kBaselineMedian)) + ": " +
        page_time(baseline_ms, settings) + "</title>" +
        line("baseline", x_of(baseline_ms), kTopMargin, x_of(baseline_ms), top) + "</g>\n";
    std::vector<std::pair<double, std::string>> ticks;
    for (const double tick : axis.ticks)
        ticks.emplace_back(position(axis, tick, kPlotWidth),
                           fixed_utf8(tick, axis.decimals, settings));
    return "<h2>" + tr(kRunsHeading) + "</h2>\n" +
           svg_start(top + kAxisHeight + kTopMargin, kRunsLabel) + axis_svg(ticks, top) + rows +
           reference + "</svg>\n<p>" + tr(kRunsFootnote) + "</p>\n";
}

// Every machine's median as a bar on a logarithmic axis, so that the measured machines, tens
// of times faster than the reference ones, keep bars of a length of their own.
std::string chart_svg(const Comparison& comparison, const FormatSettings& settings) {
    if (comparison.ranking.empty()) return {};
    double smallest = comparison.ranking.front().ms, largest = smallest;
    for (const ComparedEntry& entry : comparison.ranking) {
        smallest = std::min(smallest, entry.ms);
        largest = std::max(largest, entry.ms);
    }
    const LogAxis axis = log_axis(smallest, largest);
    std::string rows;
    int top = kTopMargin;
    for (const ComparedEntry& entry : comparison.ranking) {
        const std::vector<std::string> lines = label_lines(entry);
        const int height = row_height(lines.size());
        const int middle = top + height / 2;
        const double bar = position(axis, entry.ms, kPlotWidth);
        const std::string time = page_time(entry.ms, settings);
        const char* const kind = entry.measured ? "measured" : "reference";
        rows += "<g class=\"" + std::string(kind) + "\">" + name_text(lines, middle);
        rows += "<rect class=\"" + std::string(kind) + "\" x=\"" + std::to_string(kNamesWidth) +
                "\" y=\"" + std::to_string(middle - kBarHeight / 2) + "\" width=\"" + pixels(bar) +
                "\" height=\"" + std::to_string(kBarHeight) + "\"><title>" +
                html_escaped(page_name(entry)) + ": " + time + "</title></rect>";
        rows += "<text x=\"" + pixels(kNamesWidth + bar + 6) + "\" y=\"" +
                std::to_string(middle + 4) + "\">" + time + "</text></g>\n";
        top += height;
    }
    std::vector<std::pair<double, std::string>> ticks;
    for (const double tick : axis.ticks) {
        const int decimals = tick < 1.0 ? static_cast<int>(std::lround(-std::log10(tick))) : 0;
        ticks.emplace_back(position(axis, tick, kPlotWidth), fixed_utf8(tick, decimals, settings));
    }
    return svg_start(top + kAxisHeight + kTopMargin, kChartLabel) + axis_svg(ticks, top) + rows +
           "</svg>\n";
}

}  // namespace

std::string html_escaped(std::string_view utf8) {
    std::string html;
    html.reserve(utf8.size());
    for (const char c : utf8) {
        switch (c) {
            case '&':
                html += "&amp;";
                break;
            case '<':
                html += "&lt;";
                break;
            case '>':
                html += "&gt;";
                break;
            case '"':
                html += "&quot;";
                break;
            case '\'':
                html += "&#39;";
                break;
            default:
                html += c;
        }
    }
    return html;
}

std::string compare_html(const Comparison& comparison) {
    const FormatSettings settings = page_settings();
    std::string html = "<!DOCTYPE html>\n<html lang=\"" + tr(kLanguageCode) +
                       "\">\n<head>\n<meta charset=\"utf-8\">\n";
    html += "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">\n";
    html += "<meta name=\"generator\" content=\"varnok-cli " + std::string(kVersion) + "\">\n";
    html += "<title>" + tr(kTitle) + "</title>\n<style>" + kStyle + "</style>\n";
    html += "</head>\n<body>\n<h1>" + tr(kTitle) + "</h1>\n";
    html += "<p>" + html_escaped(comparison_summary(comparison)) + tr(kSummaryTail) +
            baseline_sentence(comparison) + "</p>\n";
    html += ranking_table(comparison, settings);
    html += sources_list(comparison, settings);
    html += runs_svg(comparison, settings);
    html += "<h2>" + tr(kChartHeading) + "</h2>\n";
    html += chart_svg(comparison, settings);
    html += "<p>" + tr(kFootnote) + "</p>\n</body>\n</html>\n";
    return html;
}

}  // namespace varnok::cli
