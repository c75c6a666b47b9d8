// The report as `varnok-cli report --json` writes it: the window's lines, the processor, the
// system and the memory.
#pragma once

#include <nlohmann/json.hpp>

#include "cli/export/report_result.h"

namespace varnok::cli {

nlohmann::ordered_json report_json(const ReportResult& report);

}  // namespace varnok::cli
