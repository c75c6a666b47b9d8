#include "cli/export/html_page.h"

#include <algorithm>
#include <cstdio>

#include "cli/output/text_columns.h"
#include "cli/utf8_forms.h"
#include "cli/version.h"

namespace varnok::cli {

namespace {

// The chart's geometry in pixels: the names, the bars' room, the times after the bars.
constexpr int kNamesWidth = 330, kBarsWidth = 480, kTimesWidth = 110;
constexpr int kRowHeight = 24, kBarHeight = 16, kTopMargin = 8;
constexpr std::size_t kChartNameColumns = 44;

const char* const kTitle = "Varnok: porovnání výsledků měření";

const char* const kStyle =
    "body{font-family:sans-serif;margin:1.5em;color:#222}"
    "table{border-collapse:collapse;margin:1em 0}"
    "th,td{border:1px solid #bbb;padding:.25em .6em;text-align:left}"
    "td.number{text-align:right;font-variant-numeric:tabular-nums}"
    "tr.measured{font-weight:bold;background:#eef4ff}"
    "svg text{font-family:sans-serif;font-size:13px;fill:#222}"
    "rect.reference{fill:#9a9a9a}rect.measured{fill:#2c6fd1}";

// A length in pixels with three decimals, whatever the user's settings.
std::string pixels(double value) {
    char text[32];
    std::snprintf(text, sizeof text, "%.3f", value);
    return text;
}

std::string row_name(const ComparedEntry& entry) {
    return entry.distinction.empty() ? entry.processor
                                     : entry.processor + " (" + entry.distinction + ")";
}

std::string table_html(const Comparison& comparison, const FormatSettings& settings) {
    std::string html =
        "<table>\n<thead><tr><th>Pořadí</th><th>Počítač</th><th>Paměť</th>"
        "<th>Medián běhu</th><th>Běhy</th></tr></thead>\n<tbody>\n";
    int place = 0;
    for (const ComparedEntry& entry : comparison.ranking) {
        html += entry.measured ? "<tr class=\"measured\">" : "<tr class=\"reference\">";
        html += "<td class=\"number\">" + std::to_string(++place) + "</td>";
        html += "<td>" + std::string(entry.measured ? "► " : "") + html_escaped(row_name(entry)) +
                "</td>";
        html += "<td>" + (entry.memory ? html_escaped(*entry.memory) : "neznámá") + "</td>";
        html +=
            "<td class=\"number\">" + html_escaped(fixed2_utf8(entry.ms, settings)) + " ms</td>";
        html += "<td class=\"number\">" +
                (entry.measured ? std::to_string(entry.runs) + " (" +
                                      counted(entry.files, "soubor", "soubory", "souborů") + ")"
                                : std::string("—")) +
                "</td></tr>\n";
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
                      std::to_string(height) +
                      "\" role=\"img\" aria-label=\"Medián času běhu, sloupce úměrné času\">\n";
    int row = 0;
    for (const ComparedEntry& entry : comparison.ranking) {
        const int top = kTopMargin + kRowHeight * row++;
        const double bar = longest > 0.0 ? entry.ms / longest * kBarsWidth : 0.0;
        const std::string name = html_escaped(row_name(entry));
        const std::string time = html_escaped(fixed2_utf8(entry.ms, settings)) + " ms";
        const std::string baseline = std::to_string(top + kRowHeight / 2 + 4);
        const char* const kind = entry.measured ? "measured" : "reference";
        svg += "<g class=\"" + std::string(kind) + "\">";
        svg += "<text x=\"" + std::to_string(kNamesWidth - 8) + "\" y=\"" + baseline +
               "\" text-anchor=\"end\">" + (entry.measured ? "► " : "") +
               html_escaped(fitted(entry.processor, name_tail(entry), kChartNameColumns)) +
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

std::string compare_html(const Comparison& comparison, const FormatSettings& settings) {
    std::string html = "<!DOCTYPE html>\n<html lang=\"cs\">\n<head>\n<meta charset=\"utf-8\">\n";
    html += "<meta name=\"generator\" content=\"varnok-cli " + std::string(kVersion) + "\">\n";
    html += "<title>" + std::string(kTitle) + "</title>\n<style>" + kStyle + "</style>\n";
    html += "</head>\n<body>\n<h1>" + std::string(kTitle) + "</h1>\n";
    html += "<p>" + html_escaped(comparison_summary(comparison)) +
            ". Změřené počítače (►) mají medián všech svých běhů; ostatní jsou referenční "
            "počítače okna Varnok.</p>\n";
    html += table_html(comparison, settings);
    html += "<h2>Medián času běhu</h2>\n";
    html += chart_svg(comparison, settings);
    html += "<p>Kratší čas je lepší. Sloupce jsou úměrné času.</p>\n</body>\n</html>\n";
    return html;
}

}  // namespace varnok::cli
