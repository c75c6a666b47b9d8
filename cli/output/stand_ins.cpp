#include "cli/output/stand_ins.h"

#include <algorithm>
#include <map>
#include <vector>

#include "text/utf8.h"

namespace varnok::cli {

namespace {

struct StandIn {
    char32_t character;
    std::string_view wide;    // the readable one
    std::string_view narrow;  // of the character's one column, where the wide one has no room
};

constexpr StandIn kStandIns[] = {
    {U'►', ">", ">"}, {U'█', "#", "#"}, {U'▉', "#", "#"},   {U'▊', "#", "#"},  {U'▋', "#", "#"},
    {U'▌', "#", "#"}, {U'▍', "#", "#"}, {U'▎', "#", "#"},   {U'▏', "#", "#"},  {U'░', "-", "-"},
    {U'≈', "~", "~"}, {U'—', "-", "-"}, {U'…', "...", "."}, {U'π', "pi", "p"},
};

const StandIn* stand_in_for(char32_t c) {
    for (const StandIn& stand_in : kStandIns)
        if (stand_in.character == c) return &stand_in;
    return nullptr;
}

// The runs of blanks of a line, which pad its columns: a wide stand-in takes its extra columns
// out of the first run after it that keeps two blanks once they are taken. Runs only ever get
// shorter, and the line is read from its start to its end, so the first run that can still give
// `extra` blanks is looked for from where the last search for as many ended: the whole line
// costs one pass over its runs per width of stand-in, whatever it holds.
class BlankRuns {
  public:
    explicit BlankRuns(std::string_view line) {
        for (std::size_t pos = line.find(' '); pos != std::string_view::npos;
             pos = line.find(' ', pos)) {
            const std::size_t end = std::min(line.find_first_not_of(' ', pos), line.size());
            runs_.push_back({pos, end - pos, end - pos});
            pos = end;
        }
    }

    struct Run {
        std::size_t start, length, left;  // `left` of its `length` blanks once some are taken
    };

    // The run that starts at `pos`, where the line has a blank; asked in the line's order.
    const Run& run_at(std::size_t pos) {
        while (runs_[next_].start < pos) ++next_;
        return runs_[next_];
    }

    // Takes `extra` blanks from the first run at or after `pos` that leaves two, if there is one.
    bool take(std::size_t pos, std::size_t extra) {
        Run* run = first_run(pos, extra + 2);
        if (run == nullptr) return false;
        run->left -= extra;
        return true;
    }
    // Whether a run of two blanks or more (a column's padding) comes at or after `pos`. Taking
    // leaves such a run two blanks at least, so this holds or fails as the line had it.
    bool columns_after(std::size_t pos) { return first_run(pos, 2) != nullptr; }

  private:
    Run* first_run(std::size_t pos, std::size_t least) {
        std::size_t& cursor = cursors_[least];
        while (cursor < runs_.size() && (runs_[cursor].start < pos || runs_[cursor].left < least))
            ++cursor;
        return cursor < runs_.size() ? &runs_[cursor] : nullptr;
    }

    std::vector<Run> runs_;
    std::size_t next_ = 0;
    std::map<std::size_t, std::size_t> cursors_;  // per least length, the first run that may do
};

std::string line_with_stand_ins(std::string_view line, const std::function<bool(char32_t)>& has) {
    BlankRuns blanks(line);
    std::string out;
    for (std::size_t pos = 0; pos < line.size();) {
        if (line[pos] == ' ') {
            const BlankRuns::Run& run = blanks.run_at(pos);
            out.append(run.left, ' ');
            pos += run.length;
            continue;
        }
        const std::size_t start = pos;
        const char32_t c = next_utf8_code_point(line, pos);
        const StandIn* stand_in = c < 0x80 || has(c) ? nullptr : stand_in_for(c);
        if (stand_in == nullptr) {
            out += line.substr(start, pos - start);
        } else if (stand_in->wide.size() == 1 || blanks.take(pos, stand_in->wide.size() - 1) ||
                   !blanks.columns_after(pos)) {
            // The rest of the line gave the wide stand-in its room, or has no column to keep
            // in line.
            out += stand_in->wide;
        } else {
            out += stand_in->narrow;
        }
    }
    return out;
}

}  // namespace

std::string with_stand_ins(std::string_view utf8, const std::function<bool(char32_t)>& has) {
    std::string out;
    for (std::size_t start = 0; start <= utf8.size();) {
        const std::size_t end = std::min(utf8.find('\n', start), utf8.size());
        out += line_with_stand_ins(utf8.substr(start, end - start), has);
        if (end == utf8.size()) break;
        out += '\n';
        start = end + 1;
    }
    return out;
}

}  // namespace varnok::cli
