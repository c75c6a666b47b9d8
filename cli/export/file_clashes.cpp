#include "cli/export/file_clashes.h"

#include "cli/output/text_columns.h"

namespace varnok::cli {

namespace {

// The Czech words of the messages.
std::string output_named(const NamedFile& output) {
    return "výstup " + output.option + " „" + printable(output.path) + "“";
}

std::string input_named(const NamedFile& input) {
    return "vstupní soubor „" + printable(input.path) + "“";
}

const char* const kIsTheSameFileAs = " je týž soubor jako ";
const char* const kChooseAnother = "; zvolte jiný název";

}  // namespace

std::optional<std::string> file_clash(const std::vector<NamedFile>& inputs,
                                      const std::vector<NamedFile>& outputs,
                                      const SameFile& same_file) {
    for (std::size_t i = 0; i < outputs.size(); ++i) {
        const NamedFile& output = outputs[i];
        for (const NamedFile& input : inputs) {
            if (same_file(output.path, input.path))
                return output_named(output) + kIsTheSameFileAs + input_named(input) +
                       kChooseAnother;
        }
        for (std::size_t earlier = 0; earlier < i; ++earlier) {
            if (same_file(output.path, outputs[earlier].path))
                return output_named(output) + kIsTheSameFileAs + output_named(outputs[earlier]) +
                       kChooseAnother;
        }
    }
    return std::nullopt;
}

}  // namespace varnok::cli
