/*
 * Keeps one file name in the form the running Windows takes and picks the wide or the ANSI call to
 * match. The constructor converts once; the other methods ask for the family again and rely on the
 * same answer, since ansi_ is filled on 95, 98 and ME only.
 */
#include "cli/export/file_names_win.h"

#include "system/windows_family.h"
#include "text/utf16_text.h"

namespace varnok::cli {

SystemFileName::SystemFileName(const std::string& utf8) {
    const std::u16string utf16 = utf8_to_utf16(utf8);
    wide_.assign(utf16.begin(), utf16.end());
    if (!windows_9x_family()) return;
    // With -1 the length counts the closing zero: "a.txt" gives 6, and the last resize leaves 5. A
    // failed conversion gives 0, and the name ends up empty.
    const int length =
        WideCharToMultiByte(CP_ACP, 0, wide_.c_str(), -1, nullptr, 0, nullptr, nullptr);
    ansi_.assign(static_cast<std::size_t>(length > 0 ? length : 1), '\0');
    WideCharToMultiByte(CP_ACP, 0, wide_.c_str(), -1, ansi_.data(), length, nullptr, nullptr);
    ansi_.resize(ansi_.size() - 1);
}

// The pointer is valid only while this object lives.
const void* SystemFileName::system_name() const {
    if (windows_9x_family()) return ansi_.c_str();
    return wide_.c_str();
}

// INVALID_HANDLE_VALUE on failure; otherwise the caller must close the handle.
HANDLE SystemFileName::open(DWORD access, DWORD share, DWORD disposition) const {
    if (windows_9x_family())
        return CreateFileA(ansi_.c_str(), access, share, nullptr, disposition,
                           FILE_ATTRIBUTE_NORMAL, nullptr);
    return CreateFileW(wide_.c_str(), access, share, nullptr, disposition, FILE_ATTRIBUTE_NORMAL,
                       nullptr);
}

DWORD SystemFileName::attributes() const {
    return windows_9x_family() ? GetFileAttributesA(ansi_.c_str())
                               : GetFileAttributesW(wide_.c_str());
}

bool SystemFileName::set_attributes(DWORD attributes) const {
    return (windows_9x_family() ? SetFileAttributesA(ansi_.c_str(), attributes)
                                : SetFileAttributesW(wide_.c_str(), attributes)) != 0;
}

// DeleteFile refuses a read-only file, so that attribute has to be cleared first.
bool SystemFileName::remove() const {
    return (windows_9x_family() ? DeleteFileA(ansi_.c_str()) : DeleteFileW(wide_.c_str())) != 0;
}

bool SystemFileName::move_to(const SystemFileName& to) const {
    return (windows_9x_family() ? MoveFileA(ansi_.c_str(), to.ansi_.c_str())
                                : MoveFileW(wide_.c_str(), to.wide_.c_str())) != 0;
}

}  // namespace varnok::cli
