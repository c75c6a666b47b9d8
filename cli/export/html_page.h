// The page of `varnok-cli compare --html`: one self-contained HTML file (UTF-8, Czech) with the
// ranking as a table and as an inline SVG bar chart. No script, no style sheet or picture from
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

// The page: a title, the summary, the table of the ranking (place, machine, memory, median,
// runs, a measured machine's system with its versions) and the chart, one bar (<rect>) per row
// in the table's order, each as long as its time relative to the longest and labelled with its
// name and time. Czech as its language says, with the decimal comma, whoever made it; it fits
// the browser's width from a telephone's up, long names wrapped in the table and fitted to
// their column in the chart.
std::string compare_html(const Comparison& comparison);

}  // namespace varnok::cli
