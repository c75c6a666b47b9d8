#include "cli/export/html_page.h"

#include <algorithm>
#include <cstdio>

#include "cli/language/messages.h"
#include "cli/output/text_columns.h"
#include "cli/output/utf8_forms.h"
#include "cli/version.h"

namespace varnok::cli {

namespace {

// The chart's geometry in pixels: the names, the bars' room, the times after the bars.
constexpr int kNamesWidth = 330, kBarsWidth = 480, kTimesWidth = 110;
constexpr int kRowHeight = 24, kBarHeight = 16, kTopMargin = 8;
constexpr int kLabelGap = 8;  // between a name and its bar
constexpr std::size_t kChartNameColumns = 44;
// A name's width in the chart's 13-pixel sans-serif: about 7 pixels a column on average, up to
// 12 for the widest letters. A name that could be wider than its column is given the average
// width (at most the column's), to which the browser fits its letters.
constexpr double kAverageColumnPixels = 7.0, kWidestColumnPixels = 12.0;

// The page's words, looked up with tr.
const char* const kLanguageCode = tr_later("en");  // the page's lang: the language's own code
const char* const kTitle = tr_later("Varnok: a comparison of measured results");
const char* const kSummaryTail = tr_later(
    ". Measured computers (►) have the median of all their runs; the others are the Varnok "
    "window's reference computers.");
const char* const kChartHeading = tr_later("Median run time");
const char* const kChartLabel = tr_later("Median run time, bars in proportion to the time");
const char* const kFootnote =
    tr_later("A shorter time is better. The bars are in proportion to the time.");
// The table's columns: heading and kind (a number is right-aligned and keeps its unit).
struct Column {
    const char* heading;
    const char* kind;
};
constexpr Column kColumns[] = {{tr_later("Place"), "number"}, {tr_later("Computer"), "name"},
                               {tr_later("Memory"), "text"},  {tr_later("Median run"), "number"},
                               {tr_later("Runs"), "number"},  {tr_later("System"), "text"}};
const char* const kUnknownMemory = tr_later("unknown memory");
const char* const kUnknownSystem = tr_later("unknown system");
const char* const kNone = "—";

// A long name wraps anywhere rather than widen the page, other text at its blanks; a number
// keeps its unit on its line; the chart is as wide as the page allows, scaled as a whole. On a
// narrow screen each row of the table is a block of its cells, each named by its heading.
const char* const kStyle =
    "body{font-family:sans-serif;margin:1.5em;color:#222}"
    "table{border-collapse:collapse;margin:1em 0}"
    "th,td{border:1px solid #bbb;padding:.25em .6em;text-align:left;overflow-wrap:break-word}"
    "td.name{overflow-wrap:anywhere}"
    "td.number{text-align:right;font-variant-numeric:tabular-nums;white-space:nowrap}"
    "tr.measured{font-weight:bold;background:#eef4ff}"
    "svg{max-width:100%;height:auto}"
    "svg text{font-family:sans-serif;font-size:13px;fill:#222}"
    "rect.reference{fill:#9a9a9a}rect.measured{fill:#2c6fd1}"
    "@media (max-width:40em){body{margin:.5em}thead{display:none}"
    "table,tbody,tr,td{display:block}tr{margin:0 0 .5em;border:1px solid #bbb}"
    "td,td.number{border:0;padding:.1em .4em;text-align:left}"
    "td::before{content:attr(data-label) \": \";font-weight:normal;color:#555}}";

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

// The name with what tells it apart; a reference machine's memory has a column of its own.
std::string row_name(const ComparedEntry& entry) {
    return entry.measured ? entry.processor + name_tail(entry) : entry.processor;
}

// The name's length in the chart: what the browser fits it to where it could overflow its column.
std::string label_length(const std::string& label) {
    const auto columns = static_cast<double>(display_width(label));
    constexpr double kRoom = kNamesWidth - 2 * kLabelGap;  // a gap at the chart's edge too
    if (columns * kWidestColumnPixels <= kRoom) return {};
    return " textLength=\"" + pixels(std::min(kRoom, columns * kAverageColumnPixels)) +
           "\" lengthAdjust=\"spacingAndGlyphs\"";
}

std::string system_cell(const ComparedEntry& entry) {
    if (!entry.measured) return kNone;
    const std::string detail = system_detail(entry);
    return detail.empty() ? tr(kUnknownSystem) : html_escaped(detail);
}

std::string table_html(const Comparison& comparison, const FormatSettings& settings) {
    std::string html = "<table>\n<thead><tr>";
    for (const Column& column : kColumns) html += "<th>" + tr(column.heading) + "</th>";
    html += "</tr></thead>\n<tbody>\n";
    int place = 0;
    for (const ComparedEntry& entry : comparison.ranking) {
        const std::string runs =
            entry.measured ? std::to_string(entry.runs) + " (" +
                                 counted(entry.files, trn("{} file", "{} files", entry.files)) + ")"
                           : std::string(kNone);
        const std::string cells[] = {
            std::to_string(++place),
            (entry.measured ? "► " : "") + html_escaped(row_name(entry)),
            entry.memory ? html_escaped(*entry.memory) : tr(kUnknownMemory),
            html_escaped(fixed2_utf8(entry.ms, settings)) + " ms",
            runs,
            system_cell(entry),
        };
        html += entry.measured ? "<tr class=\"measured\">" : "<tr class=\"reference\">";
        for (std::size_t i = 0; i < std::size(cells); ++i) {
            html += "<td class=\"" + std::string(kColumns[i].kind) + "\" data-label=\"" +
                    tr(kColumns[i].heading) + "\">" + cells[i] + "</td>";
        }
        html += "</tr>\n";
    }
    return html + "</tbody>\n</table>\n";
}

std::string chart_svg(const Comparison& comparison, const FormatSettings& settings) {
    double longest = 0.0;
    for (const ComparedEntry& entry : comparison.ranking) longest = std::max(longest, entry.ms);
    const int width = kNamesWidth + kBarsWidth + kTimesWidth;
    const int height = kTopMargin * 2 + kRowHeight * static_cast<int>(comparison.ranking.size());
    std::string svg = "<svg width=\"" + std::to_string(width) + "\" height=\"" +
                      std::to_string(height) + "\" viewBox=\"0 0 " + std::to_string(width) + " " +
                      std::to_string(height) + "\" role=\"img\" aria-label=\"" + tr(kChartLabel) +
                      "\">\n";
    int row = 0;
    for (const ComparedEntry& entry : comparison.ranking) {
        const int top = kTopMargin + kRowHeight * row++;
        const double bar = longest > 0.0 ? entry.ms / longest * kBarsWidth : 0.0;
        const std::string name = html_escaped(row_name(entry));
        const std::string time = html_escaped(fixed2_utf8(entry.ms, settings)) + " ms";
        const std::string baseline = std::to_string(top + kRowHeight / 2 + 4);
        const char* const kind = entry.measured ? "measured" : "reference";
        svg += "<g class=\"" + std::string(kind) + "\">";
        const std::string label = (entry.measured ? "► " : "") +
                                  fitted(entry.processor, name_tail(entry), kChartNameColumns);
        svg += "<text x=\"" + std::to_string(kNamesWidth - kLabelGap) + "\" y=\"" + baseline +
               "\" text-anchor=\"end\"" + label_length(label) + ">" + html_escaped(label) +
               "</text>";
        svg += "<rect class=\"" + std::string(kind) + "\" x=\"" + std::to_string(kNamesWidth) +
               "\" y=\"" + std::to_string(top + (kRowHeight - kBarHeight) / 2) + "\" width=\"" +
               pixels(bar) + "\" height=\"" + std::to_string(kBarHeight) + "\"><title>" + name +
               ": " + time + "</title></rect>";
        svg += "<text x=\"" + pixels(kNamesWidth + bar + 6) + "\" y=\"" + baseline + "\">" + time +
               "</text></g>\n";
    }
    return svg + "</svg>\n";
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
    html += "<p>" + html_escaped(comparison_summary(comparison)) + tr(kSummaryTail) + "</p>\n";
    html += table_html(comparison, settings);
    html += "<h2>" + tr(kChartHeading) + "</h2>\n";
    html += chart_svg(comparison, settings);
    html += "<p>" + tr(kFootnote) + "</p>\n</body>\n</html>\n";
    return html;
}

}  // namespace varnok::cli
