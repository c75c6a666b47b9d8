// A saved result of `varnok-cli bench --json` read back: the inverse of what bench_exports.h
// writes. Every document that is no such result is refused with the reason, before its DOM is
// built where its bytes already tell (cli/export/saved_text.h). Pure: the documents come in as
// text or parsed; cli/compare_files.h reads the files.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "cli/measuring/bench_series.h"
#include "report/cpu_identity.h"

namespace varnok::cli {

// Who measured a result: the bench JSON's `machine` object, its hardware and the system's name
// without its version (a kernel update leaves the machine the same). A file of an older version
// has no `machine`: the processor named by its ranking's own entry ("this_machine") is then the
// whole identity, and such a file pools only with files that have the same name and no `machine`.
struct SavedIdentity {
    std::string processor;                     // UTF-8, made printable; never blank
    std::optional<SignatureFields> signature;  // these three come with `machine` only
    std::optional<std::int64_t> logical_processors;
    std::optional<std::string> system;  // UTF-8, made printable: "Debian GNU/Linux 12 (bookworm)"
    bool operator==(const SavedIdentity&) const = default;
    bool named_only() const { return !signature; }
};

struct SavedResult {
    std::string file;  // the name compare was given it by
    SavedIdentity machine;
    std::string kernel;  // the system's version: the kernel release, or major.minor.build
    std::vector<double> runs_ms;
    // bench --label's, or the one compare gave the file; a result without one is unlabelled.
    std::optional<std::string> label;
    std::string measured_at;                    // as the file says it; empty in a file without it
    std::optional<double> clock_resolution_ms;  // where the file records it
};

// The system's name and its version from `machine.os` of a file that has no `machine.system`:
// "Debian GNU/Linux 12 (bookworm) 6.1.0-18-amd64" is the name, a blank and the version.
struct SystemAndKernel {
    std::string system, kernel;
};
SystemAndKernel split_os(const std::string& os);

enum class ResultProblem {
    kInvalidJson,      // the text is not JSON at all
    kNotABenchResult,  // JSON, but not what `varnok-cli bench --json` writes
    kRefused,          // a bench result whose sums were not checked or are wrong
};

// Why a document cannot be compared. what() is the Czech reason that follows the file's name:
// "není výsledek varnok-cli bench --json: chybí klíč „runs_ms“".
class UnusableResult : public std::runtime_error {
  public:
    UnusableResult(ResultProblem problem, const std::string& reason)
        : std::runtime_error(reason), problem_(problem) {}
    ResultProblem problem() const { return problem_; }

  private:
    ResultProblem problem_;
};

// A run time beyond this (about 28 hours) is no measurement of this workload...
inline constexpr double kLongestRunMs = 1e8;
// ... and one below this neither: no machine does its 15.4 million dependent multiplications in
// less.
inline constexpr double kShortestRunMs = 1.0;
// A bench result nests its arrays and objects three deep; beyond this a file is no result.
inline constexpr std::size_t kDeepestNesting = 32;
// A bench result holds its runs and some hundred values besides; a file of more values is no
// result, and is refused before its DOM (some 16 bytes a value and more) is built.
inline constexpr std::size_t kMostValues = static_cast<std::size_t>(kMaxRuns) + 4096;
// Its longest texts are names of some hundred characters; a far longer one (as the parser holds
// three copies of a text while it reads it) is no part of a result either.
inline constexpr std::size_t kLongestTextBytes = 16u << 10;

// The result in a bench object, or in the `bench` of the combined object of `varnok-cli --json`.
// Throws UnusableResult.
SavedResult saved_result_from(const nlohmann::json& document);
// The same from a file's bytes: UTF-8 (with or without a byte-order mark) or, after its
// byte-order mark, UTF-16 as a Windows shell may save what it redirects. Text in another
// encoding is told by the encoding it seems to be in, a key given twice in an object by its
// line.
SavedResult saved_result_from_text(std::string_view bytes);

}  // namespace varnok::cli
