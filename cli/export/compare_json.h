// The comparison as `varnok-cli compare --json` writes it: the counts, then the ranking with each
// entry's place.
#pragma once

#include <nlohmann/json.hpp>

#include "cli/export/comparison.h"

namespace varnok::cli {

nlohmann::ordered_json compare_json(const Comparison& comparison);

}  // namespace varnok::cli
