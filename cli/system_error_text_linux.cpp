#include <string.h>

#include "cli/system_error_text.h"

namespace varnok::cli {

std::string system_error_text(unsigned long code) {
    return strerror(static_cast<int>(code));
}

}  // namespace varnok::cli
