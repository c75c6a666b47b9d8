#include "cli/export/compare_json.h"

#include "cli/export/json_document.h"

namespace varnok::cli {

namespace {

using ordered = nlohmann::ordered_json;

const char* verdict_name(Verdict verdict) {
    switch (verdict) {
        case Verdict::kBaseline:
            return "baseline";
        case Verdict::kFaster:
            return "faster";
        case Verdict::kSlower:
            return "slower";
        case Verdict::kNoClearDifference:
            return "no_clear_difference";
        case Verdict::kTooFewRuns:
            return "too_few_runs";
    }
    return "";
}

template <typename T>
ordered or_null(const std::optional<T>& value) {
    return value ? ordered(*value) : ordered(nullptr);
}

// The judgement's figures: null where the entry is a reference machine or the baseline, or the
// figure does not exist (no interval of too few runs).
ordered judgement_json(const ComparedEntry& entry) {
    const Judgement* judged =
        entry.judgement && entry.judgement->ratio ? &*entry.judgement : nullptr;
    ordered interval = nullptr;
    if (judged && judged->ratio->interval)
        interval = {{"low", judged->ratio->interval->low}, {"high", judged->ratio->interval->high}};
    return {
        {"verdict",
         entry.judgement ? ordered(verdict_name(entry.judgement->verdict)) : ordered(nullptr)},
        {"ratio", entry.ratio},
        {"ratio_interval", interval},
        {"hodges_lehmann", judged ? ordered(judged->ratio->hodges_lehmann) : ordered(nullptr)},
        {"u", judged ? ordered(judged->test->u) : ordered(nullptr)},
        {"u_method", judged
                         ? ordered(judged->test->method == UTestMethod::kExact ? "exact" : "normal")
                         : ordered(nullptr)},
        {"p_value", judged ? ordered(judged->test->p) : ordered(nullptr)},
        {"p_adjusted", judged ? or_null(judged->adjusted_p) : ordered(nullptr)},
        {"difference_floor", judged ? ordered(judged->threshold) : ordered(nullptr)},
    };
}

ordered sources_json(const ComparedEntry& entry) {
    if (!entry.measured) return nullptr;
    ordered sources = ordered::array();
    for (std::size_t s = 0; s < entry.sources.size(); ++s) {
        const SourceFile& source = entry.sources[s];
        sources.push_back({
            {"file", source.file},
            {"measured_at",
             source.measured_at.empty() ? ordered(nullptr) : ordered(source.measured_at)},
            {"runs", source.runs},
            {"median_ms", source.median_ms},
            {"disagrees", entry.pooling.disagrees(s)},
        });
    }
    return sources;
}

}  // namespace

nlohmann::ordered_json compare_json(const Comparison& comparison) {
    ordered ranking = ordered::array();
    int place = 0;
    for (const ComparedEntry& entry : comparison.ranking) {
        const auto when_measured = [&entry](auto value) {
            return entry.measured ? ordered(value) : ordered(nullptr);
        };
        ordered item = {
            {"place", ++place},
            {"processor", entry.processor},
            {"distinction",
             entry.distinction.empty() ? ordered(nullptr) : ordered(entry.distinction)},
            {"label", or_null(entry.label)},
            {"memory", or_null(entry.memory)},
            {"median_ms", entry.ms},
            {"mad_ms", when_measured(entry.mad_ms)},
            {"min_ms", when_measured(entry.min_ms)},
            {"max_ms", when_measured(entry.max_ms)},
            {"runs", when_measured(entry.runs())},
            {"files", when_measured(entry.files())},
            {"system", or_null(entry.system)},
            {"kernels", entry.measured ? ordered(entry.kernels) : ordered(nullptr)},
            {"clock_resolution_ms", or_null(entry.clock_resolution_ms)},
            {"measured", entry.measured},
        };
        item.update(judgement_json(entry));
        item["sources"] = sources_json(entry);
        ranking.push_back(std::move(item));
    }
    return json_document({
        {"files", comparison.files},
        {"machines", comparison.machines},
        {"runs", comparison.runs},
        {"baseline", comparison.baseline + 1},
        {"significance", kSignificance},
        {"minimum_runs", kMinimumRuns},
        {"ranking", ranking},
    });
}

}  // namespace varnok::cli
