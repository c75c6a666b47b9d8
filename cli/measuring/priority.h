// A higher scheduling priority while the benchmark measures, where the system grants it without
// special rights; the previous one comes back when the object goes.
#pragma once

#include <string>

namespace varnok::cli {

// The priority for programs that read the results: what became of the request, and the
// priority before and while measuring in the system's own terms ("nice 0", "normal", "high").
struct PrioritySetting {
    std::string outcome = "not_asked";  // "raised", "refused", "unknown" or "not_asked"
    std::string before, during;         // empty where not known
};

// Looks words up: tr for the user's language, or english_words for what programs read, which
// must read the same in every language and locale.
using WordsOf = std::string (*)(const char* english);
inline std::string english_words(const char* english) {
    return english;
}

class MeasuringPriority {
  public:
    MeasuringPriority();
    ~MeasuringPriority();
    MeasuringPriority(const MeasuringPriority&) = delete;
    MeasuringPriority& operator=(const MeasuringPriority&) = delete;

    // What the process got, in the user's language (UTF-8), for the output; in English for the
    // JSON.
    const std::string& description() const { return description_; }
    const std::string& english_description() const { return english_description_; }
    const PrioritySetting& setting() const { return setting_; }

  private:
    bool raised_ = false;
    int saved_ = 0;
    std::string description_, english_description_;
    PrioritySetting setting_;
};

}  // namespace varnok::cli
