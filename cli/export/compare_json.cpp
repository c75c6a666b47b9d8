#include "cli/export/compare_json.h"

#include "cli/export/json_document.h"

namespace varnok::cli {

nlohmann::ordered_json compare_json(const Comparison& comparison) {
    using ordered = nlohmann::ordered_json;
    ordered ranking = ordered::array();
    int place = 0;
    for (const ComparedEntry& entry : comparison.ranking) {
        const auto when_measured = [&entry](auto value) {
            return entry.measured ? ordered(value) : ordered(nullptr);
        };
        ranking.push_back({
            {"place", ++place},
            {"processor", entry.processor},
            {"distinction",
             entry.distinction.empty() ? ordered(nullptr) : ordered(entry.distinction)},
            {"label", entry.label ? ordered(*entry.label) : ordered(nullptr)},
            {"memory", entry.memory ? ordered(*entry.memory) : ordered(nullptr)},
            {"median_ms", entry.ms},
            {"runs", when_measured(entry.runs)},
            {"files", when_measured(entry.files)},
            {"system", entry.system ? ordered(*entry.system) : ordered(nullptr)},
            {"kernels", entry.measured ? ordered(entry.kernels) : ordered(nullptr)},
            {"clock_resolution_ms",
             entry.clock_resolution_ms ? ordered(*entry.clock_resolution_ms) : ordered(nullptr)},
            {"measured", entry.measured},
        });
    }
    return json_document({
        {"files", comparison.files},
        {"machines", comparison.machines},
        {"runs", comparison.runs},
        {"ranking", ranking},
    });
}

}  // namespace varnok::cli
