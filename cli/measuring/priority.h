// A higher scheduling priority while the benchmark measures, where the system grants it without
// special rights; the previous one comes back when the object goes.
#pragma once

#include <string>

namespace varnok::cli {

class MeasuringPriority {
  public:
    MeasuringPriority();
    ~MeasuringPriority();
    MeasuringPriority(const MeasuringPriority&) = delete;
    MeasuringPriority& operator=(const MeasuringPriority&) = delete;

    // What the process got, in Czech (UTF-8), for the output.
    const std::string& description() const { return description_; }

  private:
    bool raised_ = false;
    int saved_ = 0;
    std::string description_;
};

}  // namespace varnok::cli
