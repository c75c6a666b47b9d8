// The time of a measurement, as exports record it.
#pragma once

#include <ctime>
#include <string>

namespace varnok::cli {

// ISO 8601 in UTC to the second: "2026-12-16T09:20:00Z".
std::string utc_text(std::time_t time);
std::string utc_now_text();

}  // namespace varnok::cli
