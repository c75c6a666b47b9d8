#include "cli/measuring/utc_time.h"

namespace varnok::cli {

std::string utc_text(std::time_t time) {
    const std::tm* parts = std::gmtime(&time);  // one thread reads the clock
    if (parts == nullptr) return "1970-01-01T00:00:00Z";
    char text[32];
    const std::size_t length = std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%SZ", parts);
    return std::string(text, length);
}

std::string utc_now_text() {
    return utc_text(std::time(nullptr));
}

}  // namespace varnok::cli
