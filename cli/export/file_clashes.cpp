#include "cli/export/file_clashes.h"

#include <map>

#include "cli/language/messages.h"
#include "cli/output/shown_argument.h"

namespace varnok::cli {

namespace {

std::string output_named(const NamedFile& output) {
    return filled(tr("the output {} “{}”"), {output.option, shown_file_name(output.path)});
}

std::string input_named(const NamedFile& input) {
    return filled(tr("the input file “{}”"), {shown_file_name(input.path)});
}

std::string file_named(const NamedFile& file) {
    return file.option.empty() ? input_named(file) : output_named(file);
}

std::string same_file_message(const std::string& output, const std::string& other) {
    return filled(tr("{} is the same file as {}; choose another name"), {output, other});
}

}  // namespace

std::optional<std::string> file_clash(const std::vector<NamedFile>& inputs,
                                      const std::vector<NamedFile>& outputs,
                                      const IdentityOf& identity_of,
                                      const std::optional<FileIdentity>& standard_output) {
    // Each file by the first name it was given: the inputs, then the outputs in their order.
    std::map<FileIdentity, const NamedFile*> named;
    for (const NamedFile& input : inputs) {
        const FileIdentity identity = identity_of(input.path);
        if (standard_output && identity == *standard_output)
            return same_file_message(tr("the standard output"), input_named(input));
        named.emplace(identity, &input);
    }
    for (const NamedFile& output : outputs) {
        const FileIdentity identity = identity_of(output.path);
        if (const auto [earlier, first] = named.emplace(identity, &output); !first)
            return same_file_message(output_named(output), file_named(*earlier->second));
        if (standard_output && identity == *standard_output)
            return same_file_message(output_named(output), tr("the standard output"));
    }
    return std::nullopt;
}

}  // namespace varnok::cli
