#include "cli/report_command.h"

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

}  // namespace varnok::cli
