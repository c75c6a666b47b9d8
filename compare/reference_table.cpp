#include "compare/reference_table.h"

#include <array>

#include "text/cp1250.h"
#include "text/text_forms.h"

namespace varnok {

namespace {

constexpr std::array<ReferenceMachine, 10> kMachines = {{
    {"PIII 866MHz", "DDR 133MHz", 290},
    {"Athlon 1GHz", "DDR 266MHz", 445},
    {"Duron 1GHz", "DDR 266MHz", 455},
    {"Celeron 450MHz", "SDR 100MHz", 570},
    {"Celeron 366MHz", "SDR 66MHz", 685},
    {"P II 350MHz", "SDR 100MHz", 715},
    {"AMD 266MHz", "SDR 66MHz", 2260},
    {"P 133MHz", "EDO 66MHz", 2170},
    {"486 100MHz", "70ns 66MHz", 7470},
    {"486 66MHz", "66MHz", 12333},
}};

}  // namespace

std::span<const ReferenceMachine> reference_machines() {
    return kMachines;
}

std::string reference_time_text(int milliseconds) {
    std::string digits = decimal_integer_text(milliseconds);
    for (int at = static_cast<int>(digits.size()) - 3; at > 0; at -= 3) digits.insert(at, " ");
    return digits;
}

std::vector<std::string> reference_table_lines() {
    std::vector<std::string> lines = {""};
    for (const ReferenceMachine& machine : kMachines) {
        if (&machine != &kMachines.front()) lines.emplace_back("    ——————————"_cp1250);
        lines.push_back("      Procesor: " + std::string(machine.processor));
        lines.push_back(std::string("      Paměť:  "_cp1250) + std::string(machine.memory));
        lines.push_back(std::string("      Výpočet trval "_cp1250) +
                        reference_time_text(machine.milliseconds) + " ms");
    }
    return lines;
}

}  // namespace varnok
