#include "cli/compare_results.h"

#include <algorithm>
#include <cmath>
#include <iterator>

#include "cli/arguments.h"
#include "cli/language/messages.h"
#include "cli/language/version.h"
#include "cli/measuring/bench_series.h"
#include "cli/measuring/pooling.h"
#include "cli/measuring/ranking.h"
#include "cli/measuring/statistics.h"
#include "cli/output/measurement_label.h"
#include "cli/output/shown_argument.h"
#include "cli/output/text_columns.h"
#include "cli/saved_text.h"

namespace varnok::cli {

namespace {

using nlohmann::json;

[[noreturn]] void not_a_result(const std::string& detail) {
    throw UnusableResult(ResultProblem::kNotABenchResult,
                         filled(tr("is no result of varnok-cli bench --json: {}"), {detail}));
}

std::string in_quotes(std::string_view key) {
    return filled(tr("“{}”"), {key});
}

// Whether two texts of hexadecimal digits are the same number: a digit is the same in either
// case.
bool same_digits(std::string_view a, std::string_view b) {
    const auto lower = [](char c) {
        return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
    };
    return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                      [&lower](char x, char y) { return lower(x) == lower(y); });
}

// The sentence `pattern` about the key at `path`, named for the first "{}".
[[noreturn]] void key_problem(const char* pattern, std::string_view path) {
    not_a_result(filled(tr(pattern), {in_quotes(path)}));
}

// The member `key` of an object, or null when it has none.
const json* member(const json& object, const char* key) {
    const auto found = object.find(key);
    return found == object.end() ? nullptr : &*found;
}

const json& required(const json& object, const char* key, const std::string& path) {
    const json* value = member(object, key);
    if (!value) key_problem(tr_later("the key {} is missing"), path);
    return *value;
}

// The text itself, not a copy: a name may be as long as the file.
const std::string& required_text(const json& object, const char* key, const std::string& path) {
    const json& value = required(object, key, path);
    if (!value.is_string()) key_problem(tr_later("the key {} is not text"), path);
    return value.get_ref<const std::string&>();
}

std::int64_t required_integer(const json& object, const char* key, const std::string& path) {
    const json& value = required(object, key, path);
    if (!value.is_number_integer() ||
        (value.is_number_unsigned() &&
         value.get<std::uint64_t>() > static_cast<std::uint64_t>(INT64_MAX)))
        key_problem(tr_later("the key {} is not a whole number"), path);
    return value.get<std::int64_t>();
}

// The processor's name as a line shows it; one that shows nothing (blanks of any kind,
// invisible characters, marks with nothing to combine with) names no machine.
std::string processor_name(const std::string& name, const std::string& path) {
    if (shows_nothing(name)) key_problem(tr_later("the key {} is empty or invisible"), path);
    return printable(name);
}

void check_program(const json& object) {
    if (required_text(object, "program", "program") != kProgramName)
        not_a_result(
            filled(tr("the key {} is not {}"), {in_quotes("program"), in_quotes(kProgramName)}));
}

std::vector<double> runs_of(const json& bench) {
    if (!member(bench, "runs_ms") && member(bench, "lines"))
        not_a_result(tr("it is a report of varnok-cli report, not a measurement"));
    if (!member(bench, "runs_ms") && member(bench, "machines") && member(bench, "ranking"))
        not_a_result(tr("it is the output of varnok-cli compare, not a measurement"));
    const json& runs = required(bench, "runs_ms", "runs_ms");
    if (!runs.is_array() || runs.empty())
        key_problem(tr_later("the key {} is not an array with items"), "runs_ms");
    if (runs.size() > static_cast<std::size_t>(kMaxRuns))
        not_a_result(filled(tr("{} has more runs than bench measures ({})"),
                            {in_quotes("runs_ms"), std::to_string(kMaxRuns)}));
    const json* count = member(bench, "run_count");
    if (count && !count->is_number_integer())
        key_problem(tr_later("the key {} is not a whole number"), "run_count");
    if (count && !(count->is_number_unsigned() && count->get<std::size_t>() == runs.size()))
        not_a_result(
            filled(tr("the key {} disagrees with the number of runs in {} ({})"),
                   {in_quotes("run_count"), in_quotes("runs_ms"), std::to_string(runs.size())}));
    std::vector<double> runs_ms;
    for (const json& run : runs) {
        const double ms = run.is_number() ? run.get<double>() : 0.0;
        if (!(ms >= kShortestRunMs && ms <= kLongestRunMs))
            not_a_result(filled(tr("item {} in {} is not a run time in milliseconds (at least "
                                   "1, at most 100 000 000)"),
                                {std::to_string(runs_ms.size() + 1), in_quotes("runs_ms")}));
        runs_ms.push_back(ms);
    }
    return runs_ms;
}

void check_sums(const json& bench) {
    const json& checked = required(bench, "checks_passed", "checks_passed");
    if (!checked.is_boolean())
        key_problem(tr_later("the key {} is neither true nor false"), "checks_passed");
    if (!checked.get<bool>())
        throw UnusableResult(ResultProblem::kRefused,
                             filled(tr("cannot be compared: the sums of its runs were not "
                                       "verified ({}: false)"),
                                    {in_quotes("checks_passed")}));
    // Where the file names the sums' bits, they must be those every run gives.
    for (const auto& [key, expected] :
         {std::pair{"e_sum_bits", kExpectedEBits}, std::pair{"pi_sum_bits", kExpectedPiBits}}) {
        const json* bits = member(bench, key);
        if (!bits) continue;
        if (!bits->is_string()) key_problem(tr_later("the key {} is not text"), key);
        const std::string digits = bits_text(expected).substr(2);  // as bench writes them
        if (!same_digits(bits->get_ref<const std::string&>(), digits))
            throw UnusableResult(ResultProblem::kRefused,
                                 filled(tr("cannot be compared: the key {} is not {}, the sums "
                                           "are wrong"),
                                        {in_quotes(key), digits}));
    }
}

SavedIdentity identity_of(const json& bench) {
    const json* machine = member(bench, "machine");
    if (machine && !machine->is_null()) {
        if (!machine->is_object()) key_problem(tr_later("the key {} is not an object"), "machine");
        SavedIdentity identity;
        identity.processor = processor_name(
            required_text(*machine, "processor", "machine.processor"), "machine.processor");
        const json& signature = required(*machine, "signature", "machine.signature");
        if (!signature.is_object())
            key_problem(tr_later("the key {} is not an object"), "machine.signature");
        identity.signature =
            SignatureFields{required_integer(signature, "type", "machine.signature.type"),
                            required_integer(signature, "family", "machine.signature.family"),
                            required_integer(signature, "model", "machine.signature.model"),
                            required_integer(signature, "stepping", "machine.signature.stepping")};
        identity.logical_processors =
            required_integer(*machine, "logical_processors", "machine.logical_processors");
        identity.system = printable(required_text(*machine, "os", "machine.os"));
        const json* system = member(*machine, "system");
        if (system && !system->is_string())
            key_problem(tr_later("the key {} is not text"), "machine.system");
        if (system) identity.system = printable(system->get_ref<const std::string&>());
        return identity;
    }
    // An older version: the name its ranking gave this machine.
    const json& ranking = required(bench, "ranking", "ranking");
    if (!ranking.is_array()) key_problem(tr_later("the key {} is not an array"), "ranking");
    const json* mine = nullptr;
    for (const json& entry : ranking) {
        const json* flag = entry.is_object() ? member(entry, "this_machine") : nullptr;
        if (flag && !flag->is_boolean())
            key_problem(tr_later("the key {} is neither true nor false"), "ranking[].this_machine");
        if (flag && flag->get<bool>()) {
            if (mine)
                not_a_result(filled(tr("{} has more than one item with {}: true"),
                                    {in_quotes("ranking"), in_quotes("this_machine")}));
            mine = &entry;
        }
    }
    if (!mine)
        not_a_result(
            filled(tr("both {} and an item of {} with {}: true are missing"),
                   {in_quotes("machine"), in_quotes("ranking"), in_quotes("this_machine")}));
    return {processor_name(required_text(*mine, "processor", "ranking[].processor"),
                           "ranking[].processor"),
            {},
            {},
            {}};
}

// What tells the group apart from the others of its processor name.
std::string distinction_of(const MeasuredGroup& group, const std::vector<MeasuredGroup>& groups) {
    std::vector<const SavedIdentity*> described;  // the namesakes that carry `machine`
    bool namesake = false;
    for (const MeasuredGroup& other : groups) {
        if (other.machine.processor != group.machine.processor) continue;
        if (&other != &group) namesake = true;
        if (!other.machine.named_only()) described.push_back(&other.machine);
    }
    if (!namesake) return {};
    if (group.machine.named_only()) return tr("without facts of the machine");
    const SavedIdentity& mine = group.machine;
    const auto differs = [&described](auto field) {
        return std::any_of(described.begin(), described.end(), [&](const SavedIdentity* other) {
            return field(*other) != field(*described.front());
        });
    };
    std::vector<std::string> parts;
    if (differs([](const SavedIdentity& m) { return m.system; }) || described.size() == 1)
        parts.push_back(*mine.system);
    const auto logical =
        static_cast<std::size_t>(std::max<std::int64_t>(0, mine.logical_processors.value_or(0)));
    if (differs([](const SavedIdentity& m) { return m.logical_processors; }))
        parts.push_back(
            counted(logical, trn("{} logical processor", "{} logical processors", logical)));
    if (differs([](const SavedIdentity& m) { return m.signature; })) {
        const SignatureFields& s = *mine.signature;
        parts.push_back(filled(tr("type {}, family {}, model {}, stepping {}"),
                               {std::to_string(s.type), std::to_string(s.family),
                                std::to_string(s.model), std::to_string(s.stepping)}));
    }
    std::string text;
    for (const std::string& part : parts) text += (text.empty() ? "" : "; ") + part;
    return text;
}

std::optional<std::string> label_of(const json& bench) {
    const json* label = member(bench, "label");
    if (!label || label->is_null()) return std::nullopt;
    if (!label->is_string()) key_problem(tr_later("the key {} is not text"), "label");
    const std::string& text = label->get_ref<const std::string&>();
    if (const std::optional<std::string> problem = label_problem(text))
        not_a_result(filled(tr("the key {} is no label: {}"), {in_quotes("label"), *problem}));
    return text;
}

// The clock's step where the file records one; bench writes null where the system told none.
std::optional<double> clock_resolution_of(const json& bench) {
    const json* resolution = member(bench, "clock_resolution_ms");
    if (!resolution || resolution->is_null()) return std::nullopt;
    if (!resolution->is_number() || !(resolution->get<double>() > 0.0))
        key_problem(tr_later("the key {} is not a number above 0"), "clock_resolution_ms");
    return resolution->get<double>();
}

// Each source's runs, as a span of the entry's.
std::vector<std::span<const double>> runs_of_sources(const ComparedEntry& entry) {
    std::vector<std::span<const double>> runs;
    for (const SourceFile& source : entry.sources)
        runs.push_back(
            std::span<const double>(entry.runs_ms).subspan(source.first_run, source.runs));
    return runs;
}

// The index in the ranking of the entry the others are judged against.
std::size_t baseline_index(const std::vector<ComparedEntry>& ranking,
                           const std::vector<SavedResult>& results, const BaselineChoice& choice) {
    const auto first_measured = [&ranking](const auto& chosen) {
        const auto found = std::find_if(ranking.begin(), ranking.end(), [&](const auto& entry) {
            return entry.measured && chosen(entry);
        });
        return found == ranking.end() ? std::nullopt
                                      : std::optional<std::size_t>(found - ranking.begin());
    };
    if (choice.given.empty())
        return first_measured([](const ComparedEntry&) { return true; }).value_or(0);
    if (choice.result) {  // the entry with that file among its sources
        const std::string& file = results.at(*choice.result).file;
        return *first_measured([&file](const ComparedEntry& entry) {
            return std::any_of(entry.sources.begin(), entry.sources.end(),
                               [&file](const SourceFile& source) { return source.file == file; });
        });
    }
    const auto labelled = [&choice](const ComparedEntry& entry) {
        return entry.label == choice.given;
    };
    const std::optional<std::size_t> found = first_measured(labelled);
    if (!found)
        throw BaselineNotFound(
            filled(tr("--baseline “{}” is neither one of the compared files nor the label of a "
                      "compared computer"),
                   {shown_argument(choice.given)}));
    if (std::count_if(ranking.begin(), ranking.end(), labelled) > 1)
        throw BaselineNotFound(
            filled(tr("--baseline “{}” is the label of more than one compared computer: name one "
                      "of their files instead"),
                   {shown_argument(choice.given)}));
    return *found;
}

// Every entry's ratio to the baseline; every measured one judged against it.
void judge(Comparison& comparison) {
    std::vector<ComparedEntry>& ranking = comparison.ranking;
    const double base_ms = ranking.at(comparison.baseline).ms;
    std::vector<ComparedSide> sides;
    std::vector<std::size_t> measured;
    std::size_t base_side = 0;
    for (std::size_t e = 0; e < ranking.size(); ++e) {
        ranking[e].ratio = ranking[e].ms / base_ms;
        if (!ranking[e].measured) continue;
        if (e == comparison.baseline) base_side = sides.size();
        ComparedSide side{ranking[e].runs_ms, {}};
        if (ranking[e].sources.size() > 1)
            for (const SourceFile& source : ranking[e].sources)
                side.file_medians.push_back(source.median_ms);
        sides.push_back(std::move(side));
        measured.push_back(e);
    }
    if (sides.empty()) return;
    const std::vector<Judgement> judgements = judge_against_baseline(sides, base_side);
    for (std::size_t s = 0; s < sides.size(); ++s) ranking[measured[s]].judgement = judgements[s];
}

}  // namespace

SavedResult saved_result_from(const nlohmann::json& document) {
    if (!document.is_object()) not_a_result(tr("it holds JSON other than an object"));
    check_program(document);
    const json* bench = &document;
    if (const json* inner = member(document, "bench")) {  // the combined `varnok-cli --json`
        if (!inner->is_object()) key_problem(tr_later("the key {} is not an object"), "bench");
        bench = inner;
        check_program(*bench);
    }
    SavedResult result;
    result.runs_ms = runs_of(*bench);
    check_sums(*bench);
    result.machine = identity_of(*bench);
    result.label = label_of(*bench);
    result.clock_resolution_ms = clock_resolution_of(*bench);
    if (const json* measured_at = member(*bench, "measured_at");
        measured_at && measured_at->is_string())
        result.measured_at = measured_at->get<std::string>();
    const json* machine = member(*bench, "machine");
    if (!result.machine.named_only()) {
        const json* kernel = member(*machine, "kernel");
        if (kernel && !kernel->is_string())
            key_problem(tr_later("the key {} is not text"), "machine.kernel");
        if (member(*machine, "system")) {
            // The system named on its own; the kernel only where the file gives one.
            if (kernel) result.kernel = printable(kernel->get_ref<const std::string&>());
        } else {  // a file from before `system` and `kernel`: both from `os`
            const SystemAndKernel parts = split_os(*result.machine.system);
            result.machine.system = parts.system;
            result.kernel = parts.kernel;
        }
    }
    return result;
}

SavedResult saved_result_from_text(std::string_view bytes) {
    std::string converted;
    const std::string_view text = utf8_text(bytes, converted);
    if (text.find_first_not_of(" \t\r\n") == std::string::npos)
        throw UnusableResult(ResultProblem::kInvalidJson, tr("is no valid JSON: it is empty"));
    if (const std::optional<std::string> encoding = foreign_encoding(text))
        throw UnusableResult(ResultProblem::kInvalidJson, *encoding);
    const DocumentShape shape =
        document_shape(text, {kDeepestNesting, kMostValues, kLongestTextBytes});
    if (shape.deepest > kDeepestNesting)
        throw UnusableResult(ResultProblem::kNotABenchResult,
                             filled(tr("is no result of varnok-cli bench --json: arrays and "
                                       "objects are nested deeper than {} levels"),
                                    {std::to_string(kDeepestNesting)}));
    if (shape.values > kMostValues)
        not_a_result(filled(tr("it holds more than {} values, more than any bench result"),
                            {std::to_string(kMostValues)}));
    if (shape.longest_text > kLongestTextBytes)
        not_a_result(
            filled(tr("it holds a text of more than {} bytes, on line {}"),
                   {std::to_string(kLongestTextBytes), std::to_string(shape.longest_text_line)}));
    json document;
    try {
        document = json::parse(text);  // skips a UTF-8 byte-order mark
    } catch (const json::parse_error& error) {
        throw UnusableResult(ResultProblem::kInvalidJson,
                             filled(tr("is no valid JSON: an error at {}"),
                                    {place_of(text, error.byte > 0 ? error.byte - 1 : 0)}));
    } catch (const json::exception&) {
        throw UnusableResult(ResultProblem::kInvalidJson,
                             tr("is no valid JSON: it holds a number out of range"));
    }
    // Which of the two would count is no guess to make.
    if (shape.repeated)
        not_a_result(filled(tr("the key {} is given twice, the second time on line {}"),
                            {in_quotes(shown_argument(shape.repeated->key)),
                             std::to_string(shape.repeated->line)}));
    return saved_result_from(document);
}

std::vector<MeasuredGroup> group_results(const std::vector<SavedResult>& results) {
    std::vector<MeasuredGroup> groups;
    for (const SavedResult& result : results) {
        auto group = std::find_if(groups.begin(), groups.end(), [&](const MeasuredGroup& g) {
            return g.machine == result.machine && g.label == result.label;
        });
        if (group == groups.end()) {
            groups.emplace_back();
            group = std::prev(groups.end());
            group->machine = result.machine;
            group->label = result.label;
        }
        if (result.clock_resolution_ms)
            group->clock_resolution_ms =
                std::max(group->clock_resolution_ms.value_or(0.0), *result.clock_resolution_ms);
        group->sources.push_back({result.file, result.measured_at, group->runs_ms.size(),
                                  result.runs_ms.size(), median_of(result.runs_ms)});
        group->runs_ms.insert(group->runs_ms.end(), result.runs_ms.begin(), result.runs_ms.end());
        ++group->files;
        if (!result.kernel.empty() && std::find(group->kernels.begin(), group->kernels.end(),
                                                result.kernel) == group->kernels.end())
            group->kernels.push_back(result.kernel);
    }
    for (MeasuredGroup& group : groups) {
        group.median_ms = median_of(group.runs_ms);
        group.distinction = distinction_of(group, groups);
    }
    return groups;
}

Comparison compare_results(const std::vector<SavedResult>& results,
                           const BaselineChoice& baseline) {
    Comparison comparison;
    comparison.files = results.size();
    for (const RankedEntry& reference : reference_entries()) {
        ComparedEntry entry;
        entry.processor = reference.processor;
        entry.memory = reference.memory;
        entry.ms = reference.ms;
        comparison.ranking.push_back(std::move(entry));
    }
    for (MeasuredGroup& group : group_results(results)) {
        comparison.runs += group.runs_ms.size();
        ++comparison.machines;
        ComparedEntry entry;
        entry.processor = std::move(group.machine.processor);
        entry.distinction = std::move(group.distinction);
        entry.label = std::move(group.label);
        entry.clock_resolution_ms = group.clock_resolution_ms;
        entry.ms = group.median_ms;
        entry.runs = group.runs_ms.size();
        const Summary spread = summarize(group.runs_ms);
        entry.mad_ms = spread.mad;
        entry.min_ms = spread.min;
        entry.max_ms = spread.max;
        entry.runs_ms = std::move(group.runs_ms);
        entry.files = group.files;
        entry.sources = std::move(group.sources);
        entry.pooling = check_pooling(runs_of_sources(entry));
        entry.system = group.machine.system;
        entry.kernels = std::move(group.kernels);
        entry.measured = true;
        comparison.ranking.push_back(std::move(entry));
    }
    std::stable_sort(comparison.ranking.begin(), comparison.ranking.end(),
                     [](const ComparedEntry& a, const ComparedEntry& b) { return a.ms < b.ms; });
    comparison.baseline = baseline_index(comparison.ranking, results, baseline);
    comparison.baseline_named = !baseline.given.empty();
    judge(comparison);
    return comparison;
}

SystemAndKernel split_os(const std::string& os) {
    const std::size_t blank = os.find_last_of(' ');
    if (blank == std::string::npos) return {os, {}};
    return {os.substr(0, blank), os.substr(blank + 1)};
}

}  // namespace varnok::cli
