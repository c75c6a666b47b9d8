/*
 * Words a warning for each ranking entry whose pooling lists disagreeing files. The verdict is
 * read from the entry, not worked out here; this code only joins the file names, medians and
 * pooled time into a sentence.
 */
#include "cli/pooling_warnings.h"

#include "cli/language/messages.h"
#include "cli/output/shown_argument.h"
#include "cli/output/utf8_forms.h"

namespace varnok::cli {

std::vector<std::string> pooling_warnings(const Comparison& comparison,
                                          const FormatSettings& settings) {
    std::vector<std::string> warnings;
    for (const ComparedEntry& entry : comparison.ranking) {
        if (entry.pooling.disagreeing.empty()) continue;
        // `source` is an index into the entry's `sources`; the disagreeing files and the typical
        // one are both given that way, so one lambda names either.
        const auto named = [&](std::size_t source) {
            return filled(tr("“{}” ({} ms)"),
                          {shown_file_name(entry.sources[source].file),
                           fixed2_utf8(entry.sources[source].median_ms, settings)});
        };
        std::string files;
        for (const std::size_t source : entry.pooling.disagreeing)
            files += (files.empty() ? "" : ", ") + named(source);
        // The number of disagreeing files picks the singular or plural sentence. Both have four
        // placeholders in the same order, matching the list of values below; a change to one must
        // be made in all three.
        warnings.push_back(filled(
            trn("the file {} of {} disagrees with its file {}: their medians differ by more "
                "than 10 %, and the U test of their runs says so; they are pooled into {} ms all "
                "the same (were they measured in different settings? give them labels: "
                "compare --label)",
                "the files {} of {} disagree with its file {}: their medians differ by more "
                "than 10 %, and the U test of their runs says so; they are pooled into {} ms all "
                "the same (were they measured in different settings? give them labels: "
                "compare --label)",
                entry.pooling.disagreeing.size()),
            {files, entry.processor + name_tail(entry), named(entry.pooling.typical),
             fixed2_utf8(entry.ms, settings)}));
    }
    return warnings;
}

}  // namespace varnok::cli
