/*
 * Turns the bytes or the parsed JSON of a saved measurement into a SavedResult, or throws
 * UnusableResult with a translated reason. Bytes are brought to UTF-8, checked for their encoding
 * and scanned for their shape before they are parsed; the document then goes to saved_result_from,
 * which finds the bench object and has one helper read each part of it. The first problem met ends
 * the reading, so the order of the checks decides which reason the user sees.
 */
#include "cli/export/saved_result.h"

#include <algorithm>

#include "cli/export/saved_text.h"
#include "cli/language/messages.h"
#include "cli/language/version.h"
#include "cli/measuring/bench_series.h"
#include "cli/output/measurement_label.h"
#include "cli/output/shown_argument.h"
#include "cli/output/text_columns.h"

namespace varnok::cli {

namespace {

using nlohmann::json;

// Does not return, so code after a check can rely on what was checked without an else branch.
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
    // Folds only the ASCII letters, so the outcome does not depend on the locale.
    const auto lower = [](char c) {
        return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
    };
    // The form with both ends also compares the lengths: "0a" and "A" are different here, as a
    // leading zero is not skipped.
    return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                      [&lower](char x, char y) { return lower(x) == lower(y); });
}

// The sentence `pattern` about the key at `path`, named for the first "{}".
[[noreturn]] void key_problem(const char* pattern, std::string_view path) {
    // The pattern arrives untranslated, marked by tr_later at the call, and is translated here.
    not_a_result(filled(tr(pattern), {in_quotes(path)}));
}

// The member `key` of an object, or null when it has none.
const json* member(const json& object, const char* key) {
    // On a value that is no object find gives end(), so the answer is null rather than an
    // exception. The pointer leads into the document and is valid only as long as that is.
    const auto found = object.find(key);
    return found == object.end() ? nullptr : &*found;
}

// `key` is what is looked up in the object, `path` only what the message calls it: "family" is
// reported as "machine.signature.family".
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
    // The parser keeps whole numbers from 0 up as unsigned. One above INT64_MAX, such as
    // 9223372036854775808, would turn negative in the conversion below, so it is refused; 6.0 is a
    // floating-point value and refused too.
    if (!value.is_number_integer() ||
        (value.is_number_unsigned() &&
         value.get<std::uint64_t>() > static_cast<std::uint64_t>(INT64_MAX)))
        key_problem(tr_later("the key {} is not a whole number"), path);
    return value.get<std::int64_t>();
}

// The processor's name as a line shows it; one that shows nothing (blanks of any kind,
// invisible characters, marks with nothing to combine with) names no machine.
std::string processor_name(const std::string& name, const std::string& path) {
    // Tested on the name as the file has it, before printable changes it.
    if (shows_nothing(name)) key_problem(tr_later("the key {} is empty or invisible"), path);
    return printable(name);
}

void check_program(const json& object) {
    if (required_text(object, "program", "program") != kProgramName)
        not_a_result(
            filled(tr("the key {} is not {}"), {in_quotes("program"), in_quotes(kProgramName)}));
}

std::vector<double> runs_of(const json& bench) {
    // Asked before runs_ms is required, so that a user who gave the wrong kind of output is told
    // what it is instead of which key it lacks.
    if (!member(bench, "runs_ms") && member(bench, "lines"))
        not_a_result(tr("it is a report of varnok-cli report, not a measurement"));
    if (!member(bench, "runs_ms") && member(bench, "machines") && member(bench, "ranking"))
        not_a_result(tr("it is the output of varnok-cli compare, not a measurement"));
    const json& runs = required(bench, "runs_ms", "runs_ms");
    if (!runs.is_array() || runs.empty())
        key_problem(tr_later("the key {} is not an array with items"), "runs_ms");
    // Checked before the runs are copied, which bounds the size of the vector below.
    if (runs.size() > static_cast<std::size_t>(kMaxRuns))
        not_a_result(filled(tr("{} has more runs than bench measures ({})"),
                            {in_quotes("runs_ms"), std::to_string(kMaxRuns)}));
    // Optional: a file without the count is accepted, but one that has it must agree with the
    // array.
    const json* count = member(bench, "run_count");
    if (count && !count->is_number_integer())
        key_problem(tr_later("the key {} is not a whole number"), "run_count");
    // A negative count passes the test for a whole number and is caught here, since it is not
    // unsigned; it is never converted to a size. A count of 9 beside 10 runs is refused the same
    // way.
    if (count && !(count->is_number_unsigned() && count->get<std::size_t>() == runs.size()))
        not_a_result(
            filled(tr("the key {} disagrees with the number of runs in {} ({})"),
                   {in_quotes("run_count"), in_quotes("runs_ms"), std::to_string(runs.size())}));
    std::vector<double> runs_ms;
    for (const json& run : runs) {
        // An item that is no number becomes 0, which lies below the shortest run and so fails the
        // range test with the same message.
        const double ms = run.is_number() ? run.get<double>() : 0.0;
        // Written as a negated range so that a NaN, for which both comparisons are false, is
        // refused as well. The item's number comes from the runs already accepted: after two good
        // ones the message names item 3.
        if (!(ms >= kShortestRunMs && ms <= kLongestRunMs))
            not_a_result(filled(tr("item {} in {} is not a run time in milliseconds (at least "
                                   "1, at most 100 000 000)"),
                                {std::to_string(runs_ms.size() + 1), in_quotes("runs_ms")}));
        runs_ms.push_back(ms);
    }
    return runs_ms;
}

// A missing or mistyped checks_passed means the file is no result; a false one or wrong sums mean
// a real result that must not be compared, hence the other problem kind, kRefused.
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
        // Each of the two keys may be missing on its own; the one that is there is still checked.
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

// Two sources in order of preference: the `machine` object, complete or refused, and otherwise the
// processor's name from the one ranking entry flagged as this machine. A `machine` of null counts
// as missing.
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
        // The fields of a braced list are evaluated from left to right, so with several missing
        // the first one is named.
        identity.signature =
            SignatureFields{required_integer(signature, "type", "machine.signature.type"),
                            required_integer(signature, "family", "machine.signature.family"),
                            required_integer(signature, "model", "machine.signature.model"),
                            required_integer(signature, "stepping", "machine.signature.stepping")};
        identity.logical_processors =
            required_integer(*machine, "logical_processors", "machine.logical_processors");
        // Required even where `system` replaces it below. An identity with a signature therefore
        // has a system too, which saved_result_from relies on when it splits the text.
        identity.system = printable(required_text(*machine, "os", "machine.os"));
        const json* system = member(*machine, "system");
        if (system && !system->is_string())
            key_problem(tr_later("the key {} is not text"), "machine.system");
        // The name without the version wins over `os`, so that files from before and after a
        // kernel update give the same identity.
        if (system) identity.system = printable(system->get_ref<const std::string&>());
        return identity;
    }
    // An older version: the name its ranking gave this machine.
    const json& ranking = required(bench, "ranking", "ranking");
    if (!ranking.is_array()) key_problem(tr_later("the key {} is not an array"), "ranking");
    const json* mine = nullptr;
    for (const json& entry : ranking) {
        // Items that are no objects or carry no flag are passed over, but a flag that is not a
        // boolean refuses the file.
        const json* flag = entry.is_object() ? member(entry, "this_machine") : nullptr;
        if (flag && !flag->is_boolean())
            key_problem(tr_later("the key {} is neither true nor false"), "ranking[].this_machine");
        if (flag && flag->get<bool>()) {
            // The loop runs on after a match to find a second one, as two flagged entries leave
            // the machine undecided.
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
    // The three empty members make named_only() true, and saved_result_from then looks for no
    // kernel.
    return {processor_name(required_text(*mine, "processor", "ranking[].processor"),
                           "ranking[].processor"),
            {},
            {},
            {}};
}

std::optional<std::string> label_of(const json& bench) {
    const json* label = member(bench, "label");
    // Missing and null both mean unlabelled; a text that label_problem objects to refuses the
    // whole file instead of being dropped.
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
    // A step of 0 or below is refused, not treated as unknown; only a missing or null one is.
    if (!resolution->is_number() || !(resolution->get<double>() > 0.0))
        key_problem(tr_later("the key {} is not a number above 0"), "clock_resolution_ms");
    return resolution->get<double>();
}

}  // namespace

// After the bench object is chosen, everything is read from it alone. The `file` member stays
// empty here.
SavedResult saved_result_from(const nlohmann::json& document) {
    if (!document.is_object()) not_a_result(tr("it holds JSON other than an object"));
    check_program(document);
    const json* bench = &document;
    if (const json* inner = member(document, "bench")) {  // the combined `varnok-cli --json`
        if (!inner->is_object()) key_problem(tr_later("the key {} is not an object"), "bench");
        bench = inner;
        // In the combined form both the outer and the inner object have to name the program.
        check_program(*bench);
    }
    SavedResult result;
    // The runs come first because runs_of recognises the outputs of report and compare; any other
    // helper would complain of a missing key before that.
    result.runs_ms = runs_of(*bench);
    check_sums(*bench);
    result.machine = identity_of(*bench);
    result.label = label_of(*bench);
    result.clock_resolution_ms = clock_resolution_of(*bench);
    // The time is kept only for display here, so one that is not text is left out instead of
    // refusing the file.
    if (const json* measured_at = member(*bench, "measured_at");
        measured_at && measured_at->is_string())
        result.measured_at = measured_at->get<std::string>();
    const json* machine = member(*bench, "machine");
    // A signature is set only from a `machine` object, so past this test `machine` is not null and
    // may be dereferenced below.
    if (!result.machine.named_only()) {
        const json* kernel = member(*machine, "kernel");
        // Checked before the branch, so a kernel that is not text refuses the file even where
        // `system` is missing and the kernel would come from `os`.
        if (kernel && !kernel->is_string())
            key_problem(tr_later("the key {} is not text"), "machine.kernel");
        if (member(*machine, "system")) {
            // The system named on its own; the kernel only where the file gives one.
            if (kernel) result.kernel = printable(kernel->get_ref<const std::string&>());
        } else {  // a file from before `system` and `kernel`: both from `os`
            // Without `system` the identity still holds the whole `os` text. Cutting the version
            // off here makes it comparable with the identity of a newer file.
            const SystemAndKernel parts = split_os(*result.machine.system);
            result.machine.system = parts.system;
            result.kernel = parts.kernel;
        }
    }
    return result;
}

SavedResult saved_result_from_text(std::string_view bytes) {
    // Declared outside the conversion because `text` may be a view into it, and `text` is used
    // down to the last check.
    std::string converted;
    const std::string_view text = utf8_text(bytes, converted);
    // A text of blanks and line ends alone is called empty; the parser would report an error at
    // some position instead.
    if (text.find_first_not_of(" \t\r\n") == std::string::npos)
        throw UnusableResult(ResultProblem::kInvalidJson, tr("is no valid JSON: it is empty"));
    if (const std::optional<std::string> encoding = foreign_encoding(text))
        throw UnusableResult(ResultProblem::kInvalidJson, *encoding);
    // The scan comes before the parse so that a file too deep, too full or with too long a text is
    // refused before memory is spent on its tree.
    const DocumentShape shape =
        document_shape(text, {kDeepestNesting, kMostValues, kLongestTextBytes});
    // The limits themselves are allowed: 32 levels pass and 33 are refused.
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
        // parse_error derives from json::exception, so its handler has to stand first. Its byte is
        // counted from 1 and is turned into an offset from 0: byte 1 becomes 0, and a 0 stays 0
        // instead of wrapping around.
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
    // Reached only with no key repeated. The parser keeps a single value for such a key without a
    // word, so the tree could not show it; the scan's finding is reported after the parse, and a
    // syntax error therefore comes first.
    return saved_result_from(document);
}

SystemAndKernel split_os(const std::string& os) {
    // The name may hold blanks but the version must not, so the last blank divides them: "A B 1.2"
    // gives "A B" and "1.2".
    const std::size_t blank = os.find_last_of(' ');
    // Without a blank the whole text is the system's name and the kernel stays empty.
    if (blank == std::string::npos) return {os, {}};
    return {os.substr(0, blank), os.substr(blank + 1)};
}

}  // namespace varnok::cli
