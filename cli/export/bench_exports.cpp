/*
 * Writes one bench report in three forms: a CSV header with one row, a JSON document and a
 * Markdown ranking table. CSV and JSON are for programs and keep a decimal point and fixed English
 * keys, while the Markdown takes its headings and decimal mark from the user's language. The
 * functions only read the report and do not depend on one another. Values that may be absent
 * become an empty field in CSV and null in JSON, so columns and keys stay in place; just the JSON
 * parts on threads and minimum time are left out altogether.
 */
#include "cli/export/bench_exports.h"

#include <cstdio>
#include <vector>

#include "bench/benchmark_run.h"
#include "cli/export/json_document.h"
#include "cli/language/messages.h"
#include "cli/language/version.h"
#include "cli/output/measurement_label.h"
#include "text/text_forms.h"

namespace varnok::cli {

namespace {

// Shortest text that reads back as the same double.
std::string number_text(double value) {
    char text[32];
    // Tries one more significant digit until the text reads back equal; 17 are enough for any
    // finite double. 0.1 is done at one digit. 1500 gives "2e+03" at one, which reads as 2000, and
    // "1.5e+03" at two, which is kept, so round values can appear with an exponent.
    for (int digits = 1; digits <= 17; ++digits) {
        std::snprintf(text, sizeof text, "%.*g", digits, value);
        if (std::strtod(text, nullptr) == value) break;
    }
    return text;
}

std::string fixed2_point(double value) {
    char text[32];
    std::snprintf(text, sizeof text, "%.2f", value);
    return text;
}

// Two decimals with the decimal mark of the table's language: the Markdown is read by people,
// in the language of its headings.
std::string markdown_number(double value) {
    const std::string point = fixed2_point(value);
    // Cuts "12.34" into "12" and "34"; the translated pattern supplies the mark between them, so a
    // language with a decimal comma needs only its own pattern.
    const std::size_t mark = point.find('.');
    return filled(tr("{}.{}"), {point.substr(0, mark), point.substr(mark + 1)});
}

std::string optional_number(const std::optional<double>& value) {
    return value ? number_text(*value) : std::string();
}

// A cell of a Markdown table: the characters that would end or format it escaped.
std::string markdown_cell(const std::string& text) {
    std::string out;
    for (char c : text) {
        // The backslash is escaped as well, or one in the text would be read as the start of an
        // escape. "A_1|B" becomes "A\_1\|B". A line break would end the table row and is turned
        // into a space.
        if (c == '|' || c == '\\' || c == '*' || c == '_' || c == '`' || c == '<') out += '\\';
        out += c == '\n' ? ' ' : c;
    }
    return out;
}

}  // namespace

std::string csv_field(const std::string& text) {
    // Text without a comma, quote or line break goes out as it is; the rest is put in quotes.
    if (text.find_first_of(",\"\r\n") == std::string::npos) return text;
    std::string quoted = "\"";
    // A quote inside is doubled, as a single one would close the field: the text X "2", new
    // becomes "X ""2"", new".
    for (char c : text) quoted += c == '"' ? std::string("\"\"") : std::string(1, c);
    return quoted + "\"";
}

std::string bench_csv(const BenchReport& report) {
    const Summary& s = report.summary;
    // The order has to match the header line returned below, name for name. Nothing checks this,
    // so a new column needs its value and its name at the same position in both.
    const std::vector<std::string> fields = {
        "varnok-cli",
        kVersion,
        report.measured_at,
        report.label.value_or(""),
        report.machine.processor,
        std::to_string(report.machine.logical_processors),
        report.machine.os,
        std::to_string(report.warmup),
        std::to_string(report.series.runs_ms.size()),
        number_text(s.median),
        number_text(s.mean),
        number_text(s.min),
        number_text(s.max),
        optional_number(s.stdev),
        number_text(s.mad),
        optional_number(s.coefficient_of_variation()),
        std::to_string(s.outlier_runs.size()),
        report.priority_setting.outcome,
        report.priority_setting.before,
        report.priority_setting.during,
    };
    std::string row;
    // An empty row marks the first field, which gets no comma before it. This works because that
    // field is the program's name and not empty; an empty first value would lose its separator.
    for (const std::string& field : fields) row += (row.empty() ? "" : ",") + csv_field(field);
    return "program,version,measured_at,label,processor,logical_processors,os,warmup,runs,median_"
           "ms,"
           "mean_ms,min_ms,max_ms,stdev_ms,mad_ms,coefficient_of_variation,outliers,priority,"
           "priority_before,priority_during\n" +
           row + "\n";
}

nlohmann::ordered_json bench_json(const BenchReport& report) {
    const FormatSettings point;  // "." whatever the user's settings
    nlohmann::ordered_json ranking = nlohmann::ordered_json::array();
    for (const RankedEntry& entry : report.ranking) {
        // A list made up of pairs with a string first becomes a JSON object, so each entry is one
        // object in the array.
        ranking.push_back({
            {"processor", entry.processor},
            {"memory", entry.memory ? nlohmann::ordered_json(*entry.memory) : nullptr},
            {"ms", entry.ms},
            {"speedup", entry.speedup},
            {"this_machine", entry.this_machine},
        });
    }
    const Summary& s = report.summary;
    // Spells out the type in both branches, since a number and a null have no common type
    // otherwise. It serves figures that may be undefined for a series, such as the standard
    // deviation.
    const auto number_or_null = [](const std::optional<double>& value) {
        return value ? nlohmann::ordered_json(*value) : nlohmann::ordered_json(nullptr);
    };
    const MachineIdentity& machine = report.machine;
    // Keys come out in the order written here, as ordered_json keeps it. A clock resolution of 0
    // or less counts as unknown and is written as null. "e" is made from the bits of the series'
    // sum, whereas "pi" comes from shown_pi(); the sums themselves are given as text from
    // bits_text without its first two characters.
    nlohmann::ordered_json json = json_document({
        {"measured_at", report.measured_at},
        {"label", report.label ? nlohmann::ordered_json(*report.label) : nullptr},
        {"machine",
         {{"processor", machine.processor},
          {"signature",
           {{"type", machine.signature.type},
            {"family", machine.signature.family},
            {"model", machine.signature.model},
            {"stepping", machine.signature.stepping}}},
          {"logical_processors", machine.logical_processors},
          {"os", machine.os},
          {"system", machine.system},
          {"kernel", machine.kernel}}},
        {"warmup", report.warmup},
        {"run_count", report.series.runs_ms.size()},
        {"runs_ms", report.series.runs_ms},
        {"clock_resolution_ms", report.clock_resolution_ms > 0.0
                                    ? nlohmann::ordered_json(report.clock_resolution_ms)
                                    : nullptr},
        {"min_ms", s.min},
        {"median_ms", s.median},
        {"mean_ms", s.mean},
        {"max_ms", s.max},
        {"stdev_ms", number_or_null(s.stdev)},
        {"mad_ms", s.mad},
        {"coefficient_of_variation", number_or_null(s.coefficient_of_variation())},
        {"outliers", s.outlier_runs.size()},
        {"e", general_real_text(double_from_bits(report.series.e_sum_bits), point)},
        {"pi", general_real_text(shown_pi(), point)},
        {"e_sum_bits", bits_text(report.series.e_sum_bits).substr(2)},
        {"pi_sum_bits", bits_text(report.series.pi_sum_bits).substr(2)},
        {"checks_passed", true},
        {"priority", report.priority_in_english},
        {"priority_setting",
         {{"outcome", report.priority_setting.outcome},
          {"before", report.priority_setting.before},
          {"during", report.priority_setting.during}}},
        {"ranking", ranking},
    });
    // Assigning to a new key appends it, so this object follows "ranking". Its absence tells a
    // reader that no parallel run was made.
    if (report.parallel) {
        const ParallelReport& parallel = *report.parallel;
        json["threads"] = {
            {"count", parallel.threads},
            {"runs_per_thread", parallel.runs_per_thread},
            {"median_ms", parallel.median_ms},
            {"workloads_per_second", parallel.workloads_per_second},
            {"single_thread_workloads_per_second", parallel.single_thread_workloads_per_second},
            {"scaling", parallel.scaling},
            {"allowed_processors", parallel.allowed_processors},
            {"more_threads_than_processors", parallel.more_threads_than_processors()},
        };
    }
    // Written when a minimum time above 0 was set; "reached" is the reverse of the series' flag
    // for having stopped short of it.
    if (report.min_time_s > 0.0) {
        json["min_time"] = {
            {"seconds", report.min_time_s},
            {"reached", !report.series.stopped_short_of_min_time},
        };
    }
    return json;
}

std::string bench_markdown(const BenchReport& report) {
    std::string text =
        tr("| Place | Computer | Median [ms] | Factor |\n") + "|---:|:---|---:|---:|\n";
    // Places are counted in the order of the report's ranking, which is not sorted again here;
    // entries of equal time still get different places.
    int place = 0;
    for (const RankedEntry& entry : report.ranking) {
        // The asterisks for bold are added outside markdown_cell, which would escape them. The
        // processor and label pass through it, since they are free text that may hold a "|" and
        // break the columns.
        const std::string name =
            entry.this_machine
                ? "**" +
                      filled(tr("this computer: {}"),
                             {markdown_cell(entry.processor + label_tail(report.label))}) +
                      "**"
                : markdown_cell(entry.processor + ", " + entry.memory.value_or(""));
        // A finished row reads like "| 2 | **this computer: X** | 12.34 | 1.50 |", with both
        // figures rounded to two decimals, unlike the full precision of the other two forms.
        text += "| " + std::to_string(++place) + " | " + name + " | " + markdown_number(entry.ms) +
                " | " + markdown_number(entry.speedup) + " |\n";
    }
    return text;
}

}  // namespace varnok::cli
