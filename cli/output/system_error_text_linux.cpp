#include <errno.h>
#include <string.h>

#include "cli/output/system_error_text.h"

namespace varnok::cli {

std::string system_error_text(unsigned long code) {
    // The usual reasons in Czech; the rest as the C library words them.
    switch (code) {
        case ENOENT:
            return "soubor nebo složka neexistuje";
        case EACCES:
            return "přístup odepřen";
        case EISDIR:
            return "je to složka";
        case ENOTDIR:
            return "část cesty není složka";
        case ENOSPC:
            return "na zařízení není místo";
        case EROFS:
            return "systém souborů je jen pro čtení";
        default:
            return strerror(static_cast<int>(code));
    }
}

}  // namespace varnok::cli
