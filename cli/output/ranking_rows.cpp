#include "cli/output/ranking_rows.h"

#include <algorithm>

#include "cli/measuring/ranking.h"
#include "cli/output/text_columns.h"
#include "cli/output/utf8_forms.h"

namespace varnok::cli {

namespace {

constexpr std::size_t kLeastPlaceWidth = 4;
constexpr std::string_view kMark = " ► ", kNoMark = "   ";
constexpr std::string_view kGap = "  ", kMs = " ms";
constexpr std::size_t kLeastBar = 10, kMostBar = 40;

}  // namespace

std::string ranking_rows(const std::vector<RankingRow>& rows, FigureAlignment figures,
                         const FormatSettings& settings) {
    const auto ms_text = [&settings](double ms) { return fixed2_utf8(ms, settings); };
    double longest = 0.0;
    std::size_t name_width = 0, ms_width = 0, figure_width = 0;
    for (const RankingRow& row : rows) {
        longest = std::max(longest, row.ms);
        name_width = std::max(name_width, display_width(row.name + row.tail));
        ms_width = std::max(ms_width, display_width(ms_text(row.ms)));
        figure_width = std::max(figure_width, display_width(row.figure));
    }
    const std::size_t place_width = std::max(kLeastPlaceWidth, std::to_string(rows.size()).size());
    // Everything of a row but the name and the bar.
    const std::size_t fixed = place_width + display_width(kMark) + kGap.size() + ms_width +
                              kMs.size() + (figure_width > 0 ? kGap.size() + figure_width : 0) +
                              kGap.size();
    const std::size_t room = kLineColumns > fixed ? kLineColumns - fixed : 0;
    // Short names leave a longer bar; long ones are shortened to leave the shortest bar.
    const std::size_t bar_width =
        std::min(room, std::clamp(room > name_width ? room - name_width : 0, kLeastBar, kMostBar));
    name_width = std::min(name_width, room - bar_width);

    std::string text;
    int place = 0;
    const std::size_t name_column = place_width + display_width(kMark);
    for (const RankingRow& row : rows) {
        // "A…" at least before the tail; a tail that would be cut then goes beneath.
        const bool tail_beneath =
            row.whole_tail && display_width(row.tail) + 2 > name_width && !row.tail.empty();
        const std::string name = tail_beneath ? shortened_to(row.name, name_width)
                                              : fitted(row.name, row.tail, name_width);
        std::string line = padded_left(std::to_string(++place), place_width) +
                           std::string(row.marked ? kMark : kNoMark) +
                           padded_right(name, name_width) + std::string(kGap) +
                           padded_left(ms_text(row.ms), ms_width) + std::string(kMs);
        if (figure_width > 0) {
            line += std::string(kGap) + (figures == FigureAlignment::kRight
                                             ? padded_left(row.figure, figure_width)
                                             : padded_right(row.figure, figure_width));
        }
        text += line + std::string(kGap) + time_bar(row.ms, longest, static_cast<int>(bar_width)) +
                "\n";
        if (tail_beneath) {
            const std::string_view tail =
                std::string_view(row.tail).substr(row.tail.starts_with(' '));
            text += indented_lines(tail, name_column, kLineColumns - name_column);
        }
    }
    return text;
}

}  // namespace varnok::cli
