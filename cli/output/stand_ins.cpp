#include "cli/output/stand_ins.h"

#include <algorithm>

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

enum class Room { kTaken, kNoColumnsAfter, kNone };

// Takes `extra` blanks out of the first run of the rest of a line that keeps two after it. A
// line with no run of two blanks has no column after this point to keep in line.
Room take_blanks(std::string& rest, std::size_t extra) {
    bool columns_after = false;
    for (std::size_t pos = rest.find(' '); pos != std::string::npos; pos = rest.find(' ', pos)) {
        const std::size_t end = std::min(rest.find_first_not_of(' ', pos), rest.size());
        if (end - pos >= 2) columns_after = true;
        if (end - pos >= extra + 2) {
            rest.erase(pos, extra);
            return Room::kTaken;
        }
        pos = end;
    }
    return columns_after ? Room::kNone : Room::kNoColumnsAfter;
}

std::string line_with_stand_ins(std::string_view line, const std::function<bool(char32_t)>& has) {
    std::string out;
    for (std::size_t pos = 0; pos < line.size();) {
        const std::size_t start = pos;
        const char32_t c = next_utf8_code_point(line, pos);
        const StandIn* stand_in = c < 0x80 || has(c) ? nullptr : stand_in_for(c);
        if (stand_in == nullptr) {
            out += line.substr(start, pos - start);
            continue;
        }
        if (stand_in->wide.size() == 1) {
            out += std::string(stand_in->wide);
            continue;
        }
        // The rest of the line decides whether the wide stand-in has room.
        std::string rest(line.substr(pos));
        const Room room = take_blanks(rest, stand_in->wide.size() - 1);
        if (room == Room::kNone) {
            out += std::string(stand_in->narrow);
            continue;
        }
        out += std::string(stand_in->wide);
        if (room == Room::kTaken) return out + line_with_stand_ins(rest, has);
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
