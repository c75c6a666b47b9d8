// What `varnok-cli report` found: the window's start-up report and the facts the window does not
// show. Its text and its JSON are written from it.
#pragma once

#include <string>
#include <vector>

#include "cli/machine/machine_facts.h"

namespace varnok::cli {

struct ReportResult {
    std::vector<std::string> window_lines;  // UTF-8, as the window writes them (the JSON's)
    std::vector<std::string> lines;         // the same in the companion's language (the text's)
    MachineFacts facts;
};

}  // namespace varnok::cli
