#include "cli/report_command.h"
#include "cli/export/json_document.h"

#include "cli/output/text_columns.h"
#include "cli/window_words.h"
#include "report/startup_report.h"
#include "text/cp1250.h"
#include "text/report_pane.h"

namespace varnok::cli {

namespace {

// The report pane of the window as a list of lines.
class CollectedLines : public ReportPane {
  public:
    void append(std::string_view line) override {
        window_lines.push_back(cp1250_to_utf8(line));
        lines.push_back(in_message_language(line));
    }
    void remove_first() override {
        window_lines.erase(window_lines.begin());
        lines.erase(lines.begin());
    }
    void clear() override {
        window_lines.clear();
        lines.clear();
    }
    std::vector<std::string> window_lines;  // as the window writes them
    std::vector<std::string> lines;         // in the companion's language
};

}  // namespace

ReportResult run_report(SystemProbe& probe, const FormatSettings& settings) {
    CollectedLines pane;
    write_startup_report(pane, probe, settings);
    return {std::move(pane.window_lines), std::move(pane.lines), read_machine_facts()};
}

std::string report_text(const ReportResult& report, const FormatSettings& settings) {
    std::string text;
    // The window's lines are narrower than a terminal but for an uncommonly long name of the
    // system on the OS line; that one is cut at the terminal's edge (the JSON has it whole).
    for (const std::string& line : report.lines) {
        text += shortened_to(line, kLineColumns) + "\n";
    }
    text += "\n";
    for (const std::string& line : machine_facts_lines(report.facts, settings)) text += line + "\n";
    return text;
}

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
