#include "cli/bench_command.h"

#include <algorithm>

#include "bench/benchmark_run.h"
#include "cli/clock.h"
#include "cli/priority.h"
#include "cli/text_columns.h"
#include "cli/utf8_forms.h"
#include "cli/version.h"
#include "text/cp1250.h"
#include "text/text_forms.h"

namespace varnok::cli {

namespace {

constexpr int kBarWidth = 40;

std::string entry_name(const RankedEntry& entry) {
    if (entry.this_machine) return "tento počítač: " + entry.processor;
    return entry.processor + ", " + entry.memory.value_or("");
}

std::string ranking_text(const std::vector<RankedEntry>& ranking, const FormatSettings& settings) {
    const auto fixed2 = [&settings](double value) { return fixed2_utf8(value, settings); };
    double longest = 0.0;
    std::size_t name_width = 0, ms_width = 0, factor_width = 0;
    for (const RankedEntry& entry : ranking) {
        longest = std::max(longest, entry.ms);
        name_width = std::max(name_width, display_width(entry_name(entry)));
        ms_width = std::max(ms_width, display_width(fixed2(entry.ms)));
        factor_width = std::max(factor_width, display_width(fixed2(entry.speedup)));
    }
    std::string text = "Pořadí podle času (činitel: kolikrát déle než tento počítač):\n";
    int place = 0;
    for (const RankedEntry& entry : ranking) {
        ++place;
        text += padded_left(std::to_string(place), 4) + (entry.this_machine ? " ► " : "   ") +
                padded_right(entry_name(entry), name_width) + "  " +
                padded_left(fixed2(entry.ms), ms_width) + " ms  " +
                padded_left(fixed2(entry.speedup), factor_width) + "×  " +
                time_bar(entry.ms, longest, kBarWidth) + "\n";
    }
    return text;
}

}  // namespace

BenchReport bench_report(int warmup, SeriesResult series, std::string priority,
                         const std::string& this_processor) {
    BenchReport report;
    report.warmup = warmup;
    report.summary = summarize(series.runs_ms);
    report.ranking = rank_machines(this_processor, report.summary.median);
    report.series = std::move(series);
    report.priority = std::move(priority);
    return report;
}

BenchReport run_bench(const Workload& workload, int warmup, int runs,
                      const std::string& this_processor, const RunStarted& run_started) {
    SeriesResult series;
    std::string priority;
    {
        const MeasuringPriority measuring;
        priority = measuring.description();
        series = run_series(workload, warmup, runs, monotonic_ms, run_started);
    }
    return bench_report(warmup, std::move(series), std::move(priority), this_processor);
}

std::string bench_text(const BenchReport& report, const FormatSettings& settings) {
    const auto fixed2 = [&settings](double value) { return fixed2_utf8(value, settings); };
    const auto ms = [&fixed2](double value) { return fixed2(value) + " ms"; };
    const Summary& s = report.summary;
    const int runs = static_cast<int>(report.series.runs_ms.size());
    std::string text;
    text += cp1250_to_utf8(e_line(double_from_bits(report.series.e_sum_bits), settings)) + "\n";
    text += cp1250_to_utf8(pi_line(settings)) + "\n";
    text += "Kontrola součtů: v pořádku, běhů celkem: " + std::to_string(runs + report.warmup) +
            " (e " + bits_text(report.series.e_sum_bits) + ", π " +
            bits_text(report.series.pi_sum_bits) + ")\n";
    text += "Běhy měřené: " + std::to_string(runs) +
            ", zahřívací: " + std::to_string(report.warmup) + "; priorita: " + report.priority +
            "\n";
    text += "Čas běhu: min " + ms(s.min) + ", medián " + ms(s.median) + ", průměr " + ms(s.mean) +
            ", max " + ms(s.max) + "\n";
    text += "Rozptyl: směrodatná odchylka " + ms(s.stdev) + ", MAD " + ms(s.mad) +
            ", variační koeficient " + fixed2(s.coefficient_of_variation() * 100) + " %\n";
    if (s.coefficient_of_variation() > kUnsteadyVariation) {
        text += "Varování: variační koeficient " + fixed2(s.coefficient_of_variation() * 100) +
                " % je vyšší než 5 %: měření rušila jiná práce počítače; uvolněte jej nebo "
                "zvyšte --runs.\n";
    }
    text += "\n" + ranking_text(report.ranking, settings);
    return text;
}

nlohmann::ordered_json bench_json(const BenchReport& report) {
    const FormatSettings point;  // "." whatever the user's settings
    nlohmann::ordered_json ranking = nlohmann::ordered_json::array();
    for (const RankedEntry& entry : report.ranking) {
        ranking.push_back({
            {"processor", entry.processor},
            {"memory", entry.memory ? nlohmann::ordered_json(*entry.memory) : nullptr},
            {"ms", entry.ms},
            {"speedup", entry.speedup},
            {"this_machine", entry.this_machine},
        });
    }
    const Summary& s = report.summary;
    return {
        {"program", "varnok-cli"},
        {"version", kVersion},
        {"warmup", report.warmup},
        {"runs_ms", report.series.runs_ms},
        {"min_ms", s.min},
        {"median_ms", s.median},
        {"mean_ms", s.mean},
        {"max_ms", s.max},
        {"stdev_ms", s.stdev},
        {"mad_ms", s.mad},
        {"e", general_real_text(double_from_bits(report.series.e_sum_bits), point)},
        {"pi", general_real_text(shown_pi(), point)},
        {"e_sum_bits", bits_text(report.series.e_sum_bits).substr(2)},
        {"pi_sum_bits", bits_text(report.series.pi_sum_bits).substr(2)},
        {"checks_passed", true},
        {"priority", report.priority},
        {"ranking", ranking},
    };
}

}  // namespace varnok::cli
