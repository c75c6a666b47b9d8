// The envelope of every JSON document varnok-cli writes: which program wrote it and which
// version, then the document's own fields.
#pragma once

#include <utility>

#include <nlohmann/json.hpp>

#include "cli/language/version.h"

namespace varnok::cli {

inline nlohmann::ordered_json json_document(nlohmann::ordered_json fields) {
    nlohmann::ordered_json document = {{"program", kProgramName}, {"version", kVersion}};
    for (auto& [key, value] : fields.items()) document[key] = std::move(value);
    return document;
}

}  // namespace varnok::cli
