// `varnok-cli report`: the window's start-up report, then what the window cannot tell.
#pragma once

#include <string>

#include "cli/export/report_result.h"
#include "report/system_probe.h"
#include "text/format_settings.h"

namespace varnok::cli {

// The window's lines through the same code and the same measurement, then the facts.
ReportResult run_report(SystemProbe& probe, const FormatSettings& settings);

std::string report_text(const ReportResult& report, const FormatSettings& settings);

}  // namespace varnok::cli
