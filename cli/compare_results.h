// `varnok-cli compare`: saved results of `varnok-cli bench --json` (as cli/export/saved_result.h
// reads them) grouped by the machine that measured them (their runs pooled) and ranked together
// with the reference machines. Pure: cli/compare_files.h reads and writes the files.
#pragma once

#include <cstddef>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "cli/export/comparison.h"
#include "cli/export/saved_result.h"

namespace varnok::cli {

struct MeasuredGroup {
    SavedIdentity machine;
    std::optional<std::string> label;  // a group is one machine's results of one label
    // What tells this group apart from others of the same processor name (their system, ...);
    // empty when no other group has its name.
    std::string distinction;
    std::vector<double> runs_ms;       // every run of its files, in the files' order
    double median_ms = 0.0;            // the median of all those runs
    std::vector<SourceFile> sources;   // its files, in their order
    std::vector<std::string> kernels;  // the systems' versions its files were measured under
    std::optional<double> clock_resolution_ms;  // the coarsest its files record
};

// Results of the same identity and label pooled, the groups in the order their machines first
// appear.
std::vector<MeasuredGroup> group_results(const std::vector<SavedResult>& results);

// Which entry the others are judged against.
struct BaselineChoice {
    std::string given;  // as given to --baseline; empty: the fastest measured entry
    // Where `given` names one of the files: the result that holds its runs. Else it is a label.
    std::optional<std::size_t> result;
};

// A --baseline that names no file and no single entry's label. what() is the reason.
class BaselineNotFound : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// The groups among the ten reference machines, fastest first. Equal times keep the reference
// machines first, then the groups in their order. Each entry's ratio to the baseline, each
// measured one's verdict against it. Throws BaselineNotFound.
Comparison compare_results(const std::vector<SavedResult>& results,
                           const BaselineChoice& baseline = {});

}  // namespace varnok::cli
