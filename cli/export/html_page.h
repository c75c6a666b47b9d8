// The page of `varnok-cli compare --html`: one self-contained HTML file (UTF-8, Czech) with the
// ranking as a table and two inline SVG charts. No script, no style sheet or picture from
// elsewhere, no link: it shows the same offline in any browser.
#pragma once

#include <string>
#include <string_view>

#include "cli/export/comparison.h"
#include "text/format_settings.h"

namespace varnok::cli {

// The text with &, <, >, " and ' as character references: safe in an element and in a quoted
// attribute, of HTML and of SVG within it.
std::string html_escaped(std::string_view utf8);

// The page: a title, the summary naming the baseline and how it was chosen, the table of the
// ranking (page_table.h: place, machine, memory, median, runs, factor against the baseline; a
// measured machine's MAD, range, verdict and system with its versions), the files of each
// measured machine, then the measured machines' runs on one axis (a strip each,
// <g class="strip">: a mark, <line class="run">, per run, a longer one at the median and, for
// a judged machine, its interval as a band, <rect class="interval">; the baseline's median a
// <line class="baseline"> across the strips), then every machine's median as a bar (<rect>) on
// a logarithmic axis, in the table's order. Czech as its language says, with the decimal comma,
// whoever made it; dark colours on a screen that prefers them; in print no heading apart from its
// chart; it fits the browser's width from a telephone's up, long names wrapped in the table and
// broken onto lines in the charts.
std::string compare_html(const Comparison& comparison);

}  // namespace varnok::cli
