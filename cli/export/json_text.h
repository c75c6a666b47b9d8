// A JSON object as the program writes it: indented by two, UTF-8, ended by a line end.
#pragma once

#include <string>

#include <nlohmann/json.hpp>

namespace varnok::cli {

inline std::string json_text(const nlohmann::ordered_json& object) {
    // Every text in it is valid UTF-8 already; a stray byte would still not stop the output.
    return object.dump(2, ' ', false, nlohmann::ordered_json::error_handler_t::replace) + "\n";
}

}  // namespace varnok::cli
