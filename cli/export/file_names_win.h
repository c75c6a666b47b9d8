// A file's name as the system's file calls take it: UTF-16 on the NT family, whatever its
// characters; on 95, 98 and ME, whose wide file calls are stubs that fail, in the system's code
// page.
#pragma once

#include <windows.h>

#include <string>

namespace varnok::cli {

class SystemFileName {
  public:
    explicit SystemFileName(const std::string& utf8);

    // The name as the calls below pass it: a wchar_t or a char string by the system's family.
    const void* system_name() const;

    HANDLE open(DWORD access, DWORD share, DWORD disposition) const;
    // INVALID_FILE_ATTRIBUTES where there is no such file.
    DWORD attributes() const;
    bool set_attributes(DWORD attributes) const;
    bool remove() const;
    // MoveFile: `to` must not exist.
    bool move_to(const SystemFileName& to) const;

  private:
    std::wstring wide_;  // NT family
    std::string ansi_;   // 95, 98 and ME
};

}  // namespace varnok::cli
