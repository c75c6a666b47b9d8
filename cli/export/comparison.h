// What `varnok-cli compare` found: the measured machines ranked among the reference machines.
// Its text, its JSON and its page are written from it.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "cli/measuring/pooling.h"
#include "cli/measuring/verdict.h"
#include "text/format_settings.h"

namespace varnok::cli {

// A file whose runs a measured entry holds.
struct SourceFile {
    std::string file;                     // its name as compare was given it
    std::string measured_at;              // as the file says it; empty in a file without it
    std::size_t first_run = 0, runs = 0;  // its runs' place among the entry's runs_ms
    double median_ms = 0.0;
};

struct ComparedEntry {
    std::string processor;              // UTF-8, printable
    std::string distinction;            // measured machines: see MeasuredGroup (compare_results.h)
    std::optional<std::string> memory;  // reference machines: their memory kind
    double ms = 0.0;                    // the group's median, the reference machine's time
    std::vector<double> runs_ms;        // measured machines: every pooled run, file by file
    std::optional<std::string> system;  // measured machines with `machine`: the system's name
    std::vector<std::string> kernels;   // and its versions they were measured under
    std::optional<std::string> label;   // measured machines: the label of its results
    std::optional<double> clock_resolution_ms;  // the coarsest clock its files record
    bool measured = false;
    // Measured machines: the spread of the pooled runs and where they came from.
    double mad_ms = 0.0, min_ms = 0.0, max_ms = 0.0;
    std::vector<SourceFile> sources;
    // Which of the sources disagree with the entry's typical one beyond their spread
    // (cli/measuring/pooling.h): pooled all the same, and warned of.
    PoolingCheck pooling;
    // Every entry: its time over the baseline's median. Measured machines: the judgement
    // against the baseline (kBaseline for the baseline itself).
    double ratio = 0.0;
    std::optional<Judgement> judgement;

    // Measured machines: their pooled runs and the files they came from.
    std::size_t runs() const { return runs_ms.size(); }
    std::size_t files() const { return sources.size(); }
};

// A measured machine's system with its versions: "Debian GNU/Linux 12, jádro 6.1.0-17, 6.1.0-18"
// (Linux) or "Windows 10 Pro, verze 10.0.19045"; empty for the others.
std::string system_detail(const ComparedEntry& entry);

// What follows the processor's name where one column names the machine: ", DDR 133MHz" for a
// reference machine; for a measured one its label, " “turbo off”", and " (Windows 10 Pro)"
// where it has a namesake; else nothing.
std::string name_tail(const ComparedEntry& entry);

struct Comparison {
    std::size_t files = 0;
    std::size_t machines = 0;  // measured groups
    std::size_t runs = 0;      // every run of every file
    std::vector<ComparedEntry> ranking;
    std::size_t baseline = 0;     // the baseline's index in the ranking
    bool baseline_named = false;  // by --baseline, rather than the fastest measured
};

// A file of a measured entry in words: "“a.json”: 10 runs, median 24.04 ms, measured at
// 2027-01-04T12:08:00Z", with its name and time as the caller shows them (shortened in a line
// of text, whole on the page).
std::string source_description(const SourceFile& source, const std::string& shown_name,
                               const std::string& shown_time, const FormatSettings& settings);

// "3 runs": the count put in the form of the noun that goes with it (trn's, with "{}").
std::string counted(std::size_t count, const std::string& form);

// "2 files, 1 measured computer, 20 runs"
std::string comparison_summary(const Comparison& comparison);

}  // namespace varnok::cli
