// What `varnok-cli compare` found: the measured machines ranked among the reference machines.
// Its text, its JSON and its page are written from it.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

namespace varnok::cli {

struct ComparedEntry {
    std::string processor;              // UTF-8, printable
    std::string distinction;            // measured machines: see MeasuredGroup (compare_results.h)
    std::optional<std::string> memory;  // reference machines: their memory kind
    double ms = 0.0;                    // the group's median, the reference machine's time
    std::vector<double> runs_ms;        // measured machines: every pooled run, file by file
    std::size_t runs = 0, files = 0;    // measured machines: pooled runs and their files
    std::optional<std::string> system;  // measured machines with `machine`: the system's name
    std::vector<std::string> kernels;   // and its versions they were measured under
    std::optional<std::string> label;   // measured machines: the label of its results
    std::optional<double> clock_resolution_ms;  // the coarsest clock its files record
    bool measured = false;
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
};

// "3 runs": the count put in the form of the noun that goes with it (trn's, with "{}").
std::string counted(std::size_t count, const std::string& form);

// "2 files, 1 measured computer, 20 runs"
std::string comparison_summary(const Comparison& comparison);

}  // namespace varnok::cli
