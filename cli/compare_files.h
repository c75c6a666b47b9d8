// The files of `varnok-cli compare`: the saved results read. Each failure throws
// std::runtime_error with the Czech line for stderr after "varnok-cli: ", naming the file:
// "soubor „x.json“ nelze číst: soubor neexistuje".
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "cli/compare_results.h"

namespace varnok::cli {

// A bench result is some kilobytes; a file beyond this is no result (and /dev/zero no file).
inline constexpr std::size_t kLargestResultFile = 16u << 20;

// The results in the files' order; the first file that cannot be read or used ends it. A file
// named again (as "./a.json", through a link), or a copy of a result given before (the same
// machine, `measured_at` and runs), counts once: `warn` is told the Czech warning. `labels`,
// where given, are those compare was given for the files, in their order: one in place of the
// file's own. `baseline`, where given, is compare's --baseline: where it names one of the files
// (by any of its names), the index of the result that holds that file's runs is returned too.
struct ReadResults {
    std::vector<SavedResult> results;
    std::optional<std::size_t> baseline_result;
};
ReadResults read_saved_results(const std::vector<std::string>& files,
                               const std::function<void(const std::string&)>& warn,
                               const std::vector<std::optional<std::string>>& labels = {},
                               const std::string& baseline = {});

}  // namespace varnok::cli
