// The report pane as the benchmark run and the start-up report see it: lines of CP1250 text.
#pragma once

#include <string_view>

namespace varnok {

class ReportPane {
  public:
    virtual ~ReportPane() = default;
    virtual void append(std::string_view line) = 0;
    virtual void remove_first() = 0;
    virtual void clear() = 0;
};

}  // namespace varnok
