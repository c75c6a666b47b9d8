/*
 * Builds the textual fragments of the page as HTML strings: a time, an entry's name, the baseline
 * sentence, the ranking table and the list of source files. Nothing is kept between calls; each
 * result depends on the comparison and the settings passed in. An entry's place is its index in
 * the ranking plus one throughout, so the sentence, the table and the list agree on the numbers.
 * Text is escaped once, at the point where it enters the markup, which is why page_name hands back
 * plain text and its callers here escape it.
 */
#include "cli/export/page_table.h"

#include <iterator>
#include <type_traits>

#include "cli/export/html_page.h"
#include "cli/export/verdict_text.h"
#include "cli/language/messages.h"
#include "cli/output/text_columns.h"
#include "cli/output/utf8_forms.h"

namespace varnok::cli {

namespace {

// The table's columns: heading and kind (a number is right-aligned and keeps its unit on its
// line; figures are right-aligned too but may wrap at their blanks, so that the table fits a
// tablet's width). The figures a reader compares come first, the long words of the verdict and
// the system last.
struct Column {
    // Marked with tr_later and translated by tr only when the table is written.
    const char* heading;
    // Written out as the class of each body cell in the column.
    const char* kind;
};
// The order is tied to the cells array in ranking_table, which is matched to it by index; a column
// moved here has to be moved there too.
constexpr Column kColumns[] = {{tr_later("Place"), "number"},    {tr_later("Computer"), "name"},
                               {tr_later("Memory"), "text"},     {tr_later("Median run"), "number"},
                               {tr_later("Runs"), "figures"},    {tr_later("Factor"), "number"},
                               {tr_later("MAD"), "number"},      {tr_later("Range"), "figures"},
                               {tr_later("Verdict"), "verdict"}, {tr_later("System"), "text"}};
const char* const kUnknownMemory = tr_later("unknown memory");
const char* const kUnknownSystem = tr_later("unknown system");
// Also a marker: ranking_table compares finished cells with this text to find the empty ones, so a
// helper with nothing to show has to return exactly this.
const char* const kNone = "—";

const char* const kFilesHeading = tr_later("Files of the measured computers");
const char* const kFilesIntro = tr_later(
    "Where each measured computer's runs come from: its files as compare was given "
    "them, with their runs, medians and times of measurement.");

// A reference entry gets the dash, while a measured one whose details are empty says that its
// system is unknown.
std::string system_cell(const ComparedEntry& entry) {
    if (!entry.measured) return kNone;
    const std::string detail = system_detail(entry);
    return detail.empty() ? tr(kUnknownSystem) : html_escaped(detail);
}

// Twelve runs pooled from two files read "12 (2 files)" in English; the number of files also
// chooses the plural form.
std::string runs_cell(const ComparedEntry& entry) {
    if (!entry.measured) return kNone;
    return std::to_string(entry.runs()) + " (" +
           counted(entry.files(), trn("{} file", "{} files", entry.files())) + ")";
}

std::string range_cell(const ComparedEntry& entry, const FormatSettings& settings) {
    // The entity is appended after the escaping, which would otherwise turn its ampersand into
    // visible text.
    return html_escaped(fixed2_utf8(entry.min_ms, settings) + "–" +
                        fixed2_utf8(entry.max_ms, settings)) +
           "&nbsp;ms";  // the line may break after the dash, never before the unit
}

// Depends on the judgement alone, not on whether the entry was measured; without one the cell is
// the dash.
std::string verdict_cell(const ComparedEntry& entry, const FormatSettings& settings) {
    return entry.judgement ? html_escaped(verdict_text(entry, settings)) : kNone;
}

// A file as the list gives it: its whole name, which came from the command line and may hold
// anything, made printable; its runs, median and time of measurement.
std::string source_item(const SourceFile& source, const FormatSettings& settings) {
    return source_description(source, printable(source.file), printable(source.measured_at),
                              settings);
}

// One outer list item with a nested list of files, in the order of entry.sources. The place is
// already counted from 1 by the caller.
std::string entry_sources(const ComparedEntry& entry, std::size_t place,
                          const FormatSettings& settings) {
    std::string html = "<li><span class=\"entry\">" + std::to_string(place) + ". ► " +
                       html_escaped(page_name(entry)) + "</span>\n<ul>\n";
    for (std::size_t i = 0; i < entry.sources.size(); ++i) {
        // The pooling speaks of files by their index in entry.sources, so the two have to stay in
        // the same order.
        const bool disagrees = entry.pooling.disagrees(i);
        html += disagrees ? "<li class=\"disagreeing\">" : "<li>";
        html += html_escaped(source_item(entry.sources[i], settings));
        // The typical file's index is checked before it is used; where it points past the sources,
        // the item keeps its class but gets no explanation.
        if (disagrees && entry.pooling.typical < entry.sources.size()) {
            const std::string typical = printable(entry.sources[entry.pooling.typical].file);
            html += " <strong>" +
                    html_escaped(filled(tr("disagrees with “{}” beyond their spread, pooled "
                                           "all the same"),
                                        {typical})) +
                    "</strong>";
        }
        html += "</li>\n";
    }
    return html + "</ul></li>\n";
}

}  // namespace

std::string page_time(double ms, const FormatSettings& settings) {
    return html_escaped(fixed2_utf8(ms, settings)) + " ms";
}

std::string page_name(const ComparedEntry& entry) {
    return entry.measured ? entry.processor + name_tail(entry) : entry.processor;
}

std::string baseline_sentence(const Comparison& comparison) {
    // The baseline is an index from 0, so index 0 is shown as place 1. An index past the end, as
    // with an empty ranking, gives no sentence at all.
    if (comparison.baseline >= comparison.ranking.size()) return {};
    const std::string place = std::to_string(comparison.baseline + 1);
    const std::string name = page_name(comparison.ranking[comparison.baseline]);
    // The leading blank lets the sentence follow another one. The name goes in unescaped because
    // the whole filled sentence is escaped here, and doing both would show entities to the reader.
    return " " + html_escaped(filled(comparison.baseline_named
                                         ? tr("The factors and verdicts are against the baseline, "
                                              "place {}: {}, as --baseline named it.")
                                         : tr("The factors and verdicts are against the baseline, "
                                              "place {}: {}, the fastest measured computer."),
                                     {place, name}));
}

std::string ranking_table(const Comparison& comparison, const FormatSettings& settings) {
    std::string html = "<table>\n<thead><tr>";
    for (const Column& column : kColumns) html += "<th>" + tr(column.heading) + "</th>";
    html += "</tr></thead>\n<tbody>\n";
    int place = 0;
    for (const ComparedEntry& entry : comparison.ranking) {
        const bool measured = entry.measured;
        // Each cell is finished HTML, escaped by its helper or on the spot, since the loop below
        // writes it as it stands.
        const std::string cells[] = {
            std::to_string(++place),
            (measured ? "► " : "") + html_escaped(page_name(entry)),
            entry.memory ? html_escaped(*entry.memory) : tr(kUnknownMemory),
            page_time(entry.ms, settings),
            runs_cell(entry),
            html_escaped(ratio_text(entry.ratio, settings)) + "×",
            measured ? page_time(entry.mad_ms, settings) : kNone,
            measured ? range_cell(entry, settings) : kNone,
            verdict_cell(entry, settings),
            system_cell(entry),
        };
        // Catches a cell or a column added on one side only; it compares the counts, so two
        // swapped cells would still compile.
        static_assert(std::extent_v<decltype(cells)> == std::size(kColumns));
        html += measured ? "<tr class=\"measured\">" : "<tr class=\"reference\">";
        for (std::size_t i = 0; i < std::size(cells); ++i) {
            // A cell with nothing to say is left out of the narrow screen's blocks.
            const std::string none = cells[i] == kNone ? " none" : "";
            // For a reference entry's MAD this gives the class "number none" and the translated
            // heading as data-label.
            html += "<td class=\"" + std::string(kColumns[i].kind) + none + "\" data-label=\"" +
                    tr(kColumns[i].heading) + "\">" + cells[i] + "</td>";
        }
        html += "</tr>\n";
    }
    return html + "</tbody>\n</table>\n";
}

std::string sources_list(const Comparison& comparison, const FormatSettings& settings) {
    std::string items;
    // The place counts reference entries too, though they are not listed: with a reference machine
    // second, the measured ones around it appear as 1 and 3, as in the table.
    for (std::size_t place = 0; place < comparison.ranking.size(); ++place) {
        const ComparedEntry& entry = comparison.ranking[place];
        if (entry.measured) items += entry_sources(entry, place + 1, settings);
    }
    // Returns before the heading is written, so a page without measured entries has no empty
    // section.
    if (items.empty()) return {};
    return "<h2>" + tr(kFilesHeading) + "</h2>\n<p>" + tr(kFilesIntro) +
           "</p>\n<ul class=\"sources\">\n" + items + "</ul>\n";
}

}  // namespace varnok::cli
