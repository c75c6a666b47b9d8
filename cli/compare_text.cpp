#include "cli/compare_text.h"

#include <algorithm>

#include "cli/output/text_columns.h"
#include "cli/ranking.h"
#include "cli/utf8_forms.h"

namespace varnok::cli {

namespace {

constexpr std::size_t kLeastBar = 12, kMostBar = 40;

std::string runs_text(const ComparedEntry& entry) {
    return entry.measured ? counted(entry.runs, "běh", "běhy", "běhů") : "";
}

}  // namespace

std::string compare_text(const Comparison& comparison, const FormatSettings& settings) {
    const auto ms_text = [&settings](double ms) { return fixed2_utf8(ms, settings); };
    double longest = 0.0;
    std::size_t name_width = 0, ms_width = 0, runs_width = 0;
    for (const ComparedEntry& entry : comparison.ranking) {
        longest = std::max(longest, entry.ms);
        name_width = std::max(name_width, display_width(entry.processor + name_tail(entry)));
        ms_width = std::max(ms_width, display_width(ms_text(entry.ms)));
        runs_width = std::max(runs_width, display_width(runs_text(entry)));
    }
    const std::size_t place_width =
        std::max<std::size_t>(4, std::to_string(comparison.ranking.size()).size());
    // Everything of a row but the name and the bar: place, marker, gaps, time and runs.
    const std::size_t fixed =
        place_width + 3 + 2 + ms_width + 3 + (runs_width > 0 ? 2 + runs_width : 0) + 2;
    const std::size_t room = kCompareLineColumns > fixed ? kCompareLineColumns - fixed : 0;
    // Short names leave a longer bar; long ones are shortened to leave the shortest bar.
    const std::size_t bar_width =
        std::min(room, std::clamp(room > name_width ? room - name_width : 0, kLeastBar, kMostBar));
    name_width = std::min(name_width, room - bar_width);

    std::string text = "Porovnání: " + comparison_summary(comparison) + "\n";
    text += "Pořadí podle mediánu času běhu (► změřené počítače, ostatní jsou referenční):\n";
    int place = 0;
    for (const ComparedEntry& entry : comparison.ranking) {
        std::string row =
            padded_left(std::to_string(++place), place_width) + (entry.measured ? " ► " : "   ") +
            padded_right(fitted(entry.processor, name_tail(entry), name_width), name_width) + "  " +
            padded_left(ms_text(entry.ms), ms_width) + " ms";
        if (runs_width > 0) row += "  " + padded_right(runs_text(entry), runs_width);
        row += "  " + time_bar(entry.ms, longest, static_cast<int>(bar_width));
        text += row + "\n";
    }
    return text;
}

}  // namespace varnok::cli
