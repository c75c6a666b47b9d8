// The parts of compare's page that are text rather than charts: the sentence naming the
// baseline, the table of the ranking with each entry's factor, spread and verdict, and the list
// of the files each measured entry's runs came from. html_page.cpp puts them on the page.
#pragma once

#include <string>

#include "cli/export/comparison.h"
#include "text/format_settings.h"

namespace varnok::cli {

// A time as the page gives it, escaped: "24,16 ms".
std::string page_time(double ms, const FormatSettings& settings);

// An entry's name as the page's table and titles give it: a measured machine's with what tells
// it apart, a reference machine's alone (its memory has a column of its own). Not escaped.
std::string page_name(const ComparedEntry& entry);

// " The baseline of the factors and verdicts is place 1, ...: the fastest measured computer."
// (or the one --baseline named), escaped.
std::string baseline_sentence(const Comparison& comparison);

// The table: place, computer, memory, median, runs, the factor against the baseline (every
// entry), then a measured entry's MAD, range (its fastest and slowest run), verdict in words
// and system. Each cell carries its heading for the narrow screen's layout.
std::string ranking_table(const Comparison& comparison, const FormatSettings& settings);

// Under a heading, each measured entry with its files: each file's runs, median and time of
// measurement, a file that disagrees with the entry's typical one marked as such. Nothing
// where no machine was measured.
std::string sources_list(const Comparison& comparison, const FormatSettings& settings);

}  // namespace varnok::cli
