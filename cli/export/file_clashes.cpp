#include "cli/export/file_clashes.h"

#include "cli/output/shown_argument.h"

#include "cli/language/messages.h"

namespace varnok::cli {

namespace {

std::string output_named(const NamedFile& output) {
    return filled(tr("the output {} “{}”"), {output.option, shown_file_name(output.path)});
}

std::string input_named(const NamedFile& input) {
    return filled(tr("the input file “{}”"), {shown_file_name(input.path)});
}

std::string same_file_message(const std::string& output, const std::string& other) {
    return filled(tr("{} is the same file as {}; choose another name"), {output, other});
}

}  // namespace

std::optional<std::string> file_clash(const std::vector<NamedFile>& inputs,
                                      const std::vector<NamedFile>& outputs,
                                      const SameFile& same_file) {
    for (std::size_t i = 0; i < outputs.size(); ++i) {
        const NamedFile& output = outputs[i];
        for (const NamedFile& input : inputs) {
            if (same_file(output.path, input.path))
                return same_file_message(output_named(output), input_named(input));
        }
        for (std::size_t earlier = 0; earlier < i; ++earlier) {
            if (same_file(output.path, outputs[earlier].path))
                return same_file_message(output_named(output), output_named(outputs[earlier]));
        }
    }
    return std::nullopt;
}

}  // namespace varnok::cli
