#include "forms/form_position.h"

#include <algorithm>

namespace varnok::forms {

POINT centred_origin(Position position, int width, int height, SystemMetrics* metrics) {
    int left = 0, top = 0, area_width = 0, area_height = 0;
    if (position == Position::kDesktopCenter) {
        area_width = metrics(SM_CXVIRTUALSCREEN);
        area_height = metrics(SM_CYVIRTUALSCREEN);
    }
    if (area_width > 0 && area_height > 0) {
        left = metrics(SM_XVIRTUALSCREEN);
        top = metrics(SM_YVIRTUALSCREEN);
    } else {
        // The primary screen: for kScreenCenter, and on systems that know no desktop.
        area_width = metrics(SM_CXSCREEN);
        area_height = metrics(SM_CYSCREEN);
    }
    // The fraction of the halved difference is dropped; never at a negative coordinate.
    return {std::max(0, left + (area_width - width) / 2),
            std::max(0, top + (area_height - height) / 2)};
}

}  // namespace varnok::forms
