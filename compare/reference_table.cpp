#include "compare/reference_table.h"

#include <array>
#include <string_view>

#include "text/cp1250.h"

namespace varnok {

namespace {

struct ReferenceMachine {
    std::string_view processor;
    std::string_view memory;
    std::string_view milliseconds;  // thousands separated by an ordinary blank
};

// In the order they were measured, not sorted by time.
constexpr std::array<ReferenceMachine, 10> kMachines = {{
    {"PIII 866MHz", "DDR 133MHz", "290"},
    {"Athlon 1GHz", "DDR 266MHz", "445"},
    {"Duron 1GHz", "DDR 266MHz", "455"},
    {"Celeron 450MHz", "SDR 100MHz", "570"},
    {"Celeron 366MHz", "SDR 66MHz", "685"},
    {"P II 350MHz", "SDR 100MHz", "715"},
    {"AMD 266MHz", "SDR 66MHz", "2 260"},
    {"P 133MHz", "EDO 66MHz", "2 170"},
    {"486 100MHz", "70ns 66MHz", "7 470"},
    {"486 66MHz", "66MHz", "12 333"},
}};

}  // namespace

std::vector<std::string> reference_table_lines() {
    std::vector<std::string> lines = {""};
    for (const ReferenceMachine& machine : kMachines) {
        if (&machine != &kMachines.front()) lines.emplace_back("    ——————————"_cp1250);
        lines.push_back("      Procesor: " + std::string(machine.processor));
        lines.push_back(std::string("      Paměť:  "_cp1250) + std::string(machine.memory));
        lines.push_back(std::string("      Výpočet trval "_cp1250) +
                        std::string(machine.milliseconds) + " ms");
    }
    return lines;
}

}  // namespace varnok
