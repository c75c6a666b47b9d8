// `varnok-cli report`: the window's start-up report, then what the window cannot tell.
#pragma once

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "cli/machine_facts.h"
#include "report/system_probe.h"
#include "text/format_settings.h"

namespace varnok::cli {

struct ReportResult {
    std::vector<std::string> window_lines;  // UTF-8, as the window writes them (the JSON's)
    std::vector<std::string> lines;         // the same in the companion's language (the text's)
    MachineFacts facts;
};

// The window's lines through the same code and the same measurement, then the facts.
ReportResult run_report(SystemProbe& probe, const FormatSettings& settings);

std::string report_text(const ReportResult& report, const FormatSettings& settings);
nlohmann::ordered_json report_json(const ReportResult& report);

}  // namespace varnok::cli
