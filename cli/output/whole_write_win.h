// One write of text to a file or pipe, however many parts WriteFile takes it in.
#pragma once

#include <windows.h>

#include <string_view>

namespace varnok::cli {

// ERROR_SUCCESS once every byte is written, or the system's error code of the failed write.
DWORD write_whole(HANDLE handle, std::string_view bytes);

}  // namespace varnok::cli
