// The bench result as files for other programs and pages: JSON (as bench --json), CSV (a header
// and the summary's row) and a Markdown table of the ranking. Numbers with a decimal point
// whatever the user's settings, so that any machine reads them alike.
#pragma once

#include <string>

#include <nlohmann/json.hpp>

#include "cli/export/bench_report.h"

namespace varnok::cli {

nlohmann::ordered_json bench_json(const BenchReport& report);
std::string bench_csv(const BenchReport& report);
std::string bench_markdown(const BenchReport& report);

// A field of a CSV row: quoted, with its quotes doubled, where it holds a comma, a quote or a
// line end.
std::string csv_field(const std::string& text);

}  // namespace varnok::cli
