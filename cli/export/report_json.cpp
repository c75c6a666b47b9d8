#include "cli/export/report_json.h"

#include "cli/export/json_document.h"

namespace varnok::cli {

nlohmann::ordered_json report_json(const ReportResult& report) {
    const MachineFacts& facts = report.facts;
    nlohmann::ordered_json cpu = {
        {"vendor", facts.cpu.vendor},
        {"brand", facts.cpu.brand ? nlohmann::ordered_json(*facts.cpu.brand) : nullptr},
        {"type", facts.cpu.signature.type},
        {"family", facts.cpu.signature.family},
        {"model", facts.cpu.signature.model},
        {"stepping", facts.cpu.signature.stepping},
        {"logical_processors", facts.cpu.logical_processors},
        {"invariant_tsc", facts.cpu.invariant_tsc},
        {"hypervisor", facts.cpu.hypervisor},
        {"tsc_mhz", facts.counter ? nlohmann::ordered_json(facts.counter->median_mhz) : nullptr},
        {"tsc_mhz_spread",
         facts.counter ? nlohmann::ordered_json(facts.counter->spread_mhz) : nullptr},
    };
    return json_document({
        {"lines", report.window_lines},
        {"cpu", cpu},
        {"os", {{"name", facts.os.name}, {"version", facts.os.version}}},
        {"memory_mb", {{"total", facts.memory.total_mb}, {"free", facts.memory.free_mb}}},
    });
}

}  // namespace varnok::cli
