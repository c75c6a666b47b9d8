// Uniscribe as on Windows 95, 98, ME and NT 4.0, which have no usp10.dll: linked in place of the
// one that looks the functions up, so that the window layer takes its way without it.
#include "forms/uniscribe.h"

namespace varnok::forms {

const Uniscribe& uniscribe() {
    static const Uniscribe missing;
    return missing;
}

}  // namespace varnok::forms
