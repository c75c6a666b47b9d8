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

class MeasuringPriority {
  public:
    MeasuringPriority();
    ~MeasuringPriority();
    MeasuringPriority(const MeasuringPriority&) = delete;
    MeasuringPriority& operator=(const MeasuringPriority&) = delete;

    // What the process got, in Czech (UTF-8), for the output.
    const std::string& description() const { return description_; }
    const PrioritySetting& setting() const { return setting_; }

  private:
    bool raised_ = false;
    int saved_ = 0;
    std::string description_;
    PrioritySetting setting_;
};

}  // namespace varnok::cli
