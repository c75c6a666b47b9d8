#include "cli/export/comparison.h"

#include <algorithm>

#include "cli/language/messages.h"
#include "cli/output/measurement_label.h"
#include "cli/output/utf8_forms.h"

namespace varnok::cli {

std::string system_detail(const ComparedEntry& entry) {
    if (!entry.system) return {};
    std::string detail = *entry.system;
    // A Linux kernel's release has a dash or a letter in it; Windows' version is digits and dots.
    const bool linux_kernel = std::any_of(
        entry.kernels.begin(), entry.kernels.end(),
        [](const auto& k) { return k.find_first_not_of("0123456789.") != std::string::npos; });
    for (std::size_t i = 0; i < entry.kernels.size(); ++i)
        detail += i > 0 ? ", " + entry.kernels[i]
                        : filled(linux_kernel ? tr(", kernel {}") : tr(", version {}"),
                                 {entry.kernels[i]});
    return detail;
}

std::string name_tail(const ComparedEntry& entry) {
    if (entry.memory) return ", " + *entry.memory;
    return label_tail(entry.label) +
           (entry.distinction.empty() ? "" : " (" + entry.distinction + ")");
}

std::string source_description(const SourceFile& source, const std::string& shown_name,
                               const std::string& shown_time, const FormatSettings& settings) {
    const std::string runs = counted(source.runs, trn("{} run", "{} runs", source.runs));
    const std::string median = fixed2_utf8(source.median_ms, settings) + " ms";
    return source.measured_at.empty()
               ? filled(tr("“{}”: {}, median {}, with no time of measurement"),
                        {shown_name, runs, median})
               : filled(tr("“{}”: {}, median {}, measured at {}"),
                        {shown_name, runs, median, shown_time});
}

std::string counted(std::size_t count, const std::string& form) {
    return filled(form, {std::to_string(count)});
}

std::string comparison_summary(const Comparison& comparison) {
    return filled(tr("{}, {}, {}"),
                  {counted(comparison.files, trn("{} file", "{} files", comparison.files)),
                   counted(comparison.machines, trn("{} measured computer", "{} measured computers",
                                                    comparison.machines)),
                   counted(comparison.runs, trn("{} run", "{} runs", comparison.runs))});
}

}  // namespace varnok::cli
