/*
 * Reads the files given to compare one after another and keeps one result per distinct
 * measurement. A name is first resolved to a file identity, so a repeated file is dropped before
 * it is read again; the others are read under a size limit, parsed, and checked against the
 * results kept so far. A map from identity to result index lets the baseline be found under
 * whichever name it was given. Repeats lead to a warning, a failure to read or parse to an
 * exception.
 */
#include "cli/compare_files.h"

#include <algorithm>
#include <map>
#include <stdexcept>

#include "cli/arguments.h"
#include "cli/export/text_file.h"
#include "cli/output/shown_argument.h"

#include "cli/language/messages.h"

namespace varnok::cli {

namespace {

// The sentence `pattern` about the file: its name for the first "{}".
std::string file_named(const std::string& file, const char* pattern, std::string_view detail = "") {
    return filled(tr(pattern), {shown_file_name(file), detail});
}

std::string file_bytes(const std::string& file) {
    FileBytes read = file == kStandardInput ? read_standard_input_bytes(kLargestResultFile)
                                            : read_file_bytes(file, kLargestResultFile);
    if (!read.bytes)
        throw std::runtime_error(
            file_named(file, tr_later("file “{}” cannot be read: {}"), read.failure));
    // Exactly 16 MiB still passes; one byte more is refused here, before the text is parsed.
    if (read.bytes->size() > kLargestResultFile)
        throw std::runtime_error(file_named(
            file, tr_later("file “{}” is no result of varnok-cli bench --json: it is larger "
                           "than 16 MiB")));
    return std::move(*read.bytes);
}

// The file behind a name; "-" is the standard input, whatever file may be called so.
FileIdentity identity_of(const std::string& file) {
    return file == kStandardInput ? FileIdentity{"standard input"} : file_identity(file);
}

}  // namespace

ReadResults read_saved_results(const std::vector<std::string>& files,
                               const std::function<void(const std::string&)>& warn,
                               const std::vector<std::optional<std::string>>& labels,
                               const std::string& baseline) {
    ReadResults read;
    std::vector<SavedResult>& results = read.results;
    const std::optional<FileIdentity> baseline_file =
        baseline.empty() ? std::nullopt : std::optional(identity_of(baseline));
    // Each file by the first name it was given, and the result that holds its runs: one look at
    // each name, however many there are.
    struct Seen {
        // Points into `files`, which stays unchanged for the whole call, so the name need not be
        // copied.
        const std::string* name;
        std::size_t result;
    };
    std::map<FileIdentity, Seen> seen;
    // A copy made with another name is another file with the same measurement in it: the same
    // machine, moment and runs.
    for (std::size_t index = 0; index < files.size(); ++index) {
        const std::string& file = files[index];
        const FileIdentity identity = identity_of(file);
        // results.size() is the index this file's result gets if it is kept. For an identity
        // already in the map, emplace leaves the earlier entry as it was.
        const auto [earlier, first] = seen.emplace(identity, Seen{&file, results.size()});
        // With no baseline given the optional is empty and equals no identity. This stands before
        // the skip below, so that a second name of the baseline file counts too.
        if (identity == baseline_file) read.baseline_result = earlier->second.result;
        if (!first) {
            warn(file_named(file,
                            tr_later("file “{}” is the same as “{}” given before; it counts "
                                     "once only"),
                            shown_file_name(*earlier->second.name)));
            continue;
        }
        const std::string bytes = file_bytes(file);
        SavedResult result;
        try {
            result = saved_result_from_text(bytes);
        } catch (const UnusableResult& unusable) {
            throw std::runtime_error(file_named(file, tr_later("file “{}” {}"), unusable.what()));
        }
        // A result without `measured_at` is not taken for a copy. The label is not compared: a
        // copy given another label is dropped together with that label.
        const auto copied =
            std::find_if(results.begin(), results.end(), [&](const SavedResult& earlier) {
                return !result.measured_at.empty() && earlier.measured_at == result.measured_at &&
                       earlier.machine == result.machine && earlier.runs_ms == result.runs_ms;
            });
        if (copied != results.end()) {
            // The index entered above assumed a new result. Say a.json is result 0 and b.json its
            // copy: b.json was entered as 1 and becomes 0 here, so that b.json as the baseline, or
            // given once more, leads to the runs that were kept.
            earlier->second.result = static_cast<std::size_t>(copied - results.begin());
            if (identity == baseline_file) read.baseline_result = earlier->second.result;
            warn(filled(tr("file “{}” holds the same result as “{}” given before (measured at {}, "
                           "the same runs); it counts once only"),
                        {shown_file_name(file), shown_file_name(copied->file),
                         shown_argument(result.measured_at)}));
            continue;
        }
        // `index` counts the files given, not the results kept, so a skipped file does not shift
        // the later labels. Where the list is too short or has no value, the file's own label
        // stays.
        if (index < labels.size() && labels[index]) result.label = labels[index];
        result.file = file;
        results.push_back(std::move(result));
    }
    return read;
}

}  // namespace varnok::cli
