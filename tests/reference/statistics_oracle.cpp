// The companion's Mann–Whitney U test for the reference test (compare_mann_whitney.py), which
// checks it against SciPy. Reads cases from standard input, two lines each:
//     x BITS BITS ...
//     y BITS BITS ...
// every value a double as 16 hexadecimal digits of its bits, so that no decimal conversion of
// either side stands between the two; answers each case with one line
//     U_BITS P_BITS exact|asymptotic
// or "error: WHY" for a malformed case.
#include <cstdint>
#include <cstdio>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "cli/measuring/mann_whitney.h"
#include "text/number_types.h"

namespace {

bool read_sample(const std::string& line, char name, std::vector<double>& sample) {
    std::istringstream words(line);
    std::string word;
    if (!(words >> word) || word != std::string(1, name)) return false;
    sample.clear();
    while (words >> word) {
        if (word.size() != 16 || word.find_first_not_of("0123456789abcdefABCDEF") != word.npos)
            return false;
        sample.push_back(varnok::double_from_bits(std::stoull(word, nullptr, 16)));
    }
    return !sample.empty();
}

std::string bits_of(double value) {
    char text[17];
    std::snprintf(text, sizeof text, "%016llx",
                  static_cast<unsigned long long>(varnok::double_bits(value)));
    return text;
}

}  // namespace

int main() {
    std::string x_line, y_line;
    std::vector<double> x, y;
    while (std::getline(std::cin, x_line)) {
        if (!std::getline(std::cin, y_line) || !read_sample(x_line, 'x', x) ||
            !read_sample(y_line, 'y', y)) {
            std::cout << "error: a case is a line \"x BITS...\" and a line \"y BITS...\"\n";
            continue;
        }
        const varnok::cli::UTest test = varnok::cli::mann_whitney_u(x, y);
        std::cout << bits_of(test.u) << ' ' << bits_of(test.p) << ' '
                  << (test.method == varnok::cli::UTestMethod::kExact ? "exact" : "asymptotic")
                  << '\n';
    }
    return 0;
}
