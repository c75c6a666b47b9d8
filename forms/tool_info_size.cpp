#include "forms/tool_info_size.h"

#include <commctrl.h>

#include "system/windows_family.h"

namespace varnok::forms {

UINT tool_info_size(DllGetVersionFunction* get_version) {
    if (!get_version) return TTTOOLINFOW_V1_SIZE;
    DLLVERSIONINFO version{};
    version.cbSize = sizeof version;
    if (FAILED(get_version(&version))) return TTTOOLINFOW_V1_SIZE;
    const bool from_4_70 =
        version.dwMajorVersion > 4 || (version.dwMajorVersion == 4 && version.dwMinorVersion >= 70);
    // The longer size ends at lParam; XP's comctl32 6.0 added one more member, which the
    // versions before it refuse.
    return from_4_70 ? TTTOOLINFOW_V2_SIZE : TTTOOLINFOW_V1_SIZE;
}

UINT tool_info_size() {
    static const UINT size =
        tool_info_size(system_function<DllGetVersionFunction>("comctl32.dll", "DllGetVersion"));
    return size;
}

}  // namespace varnok::forms
