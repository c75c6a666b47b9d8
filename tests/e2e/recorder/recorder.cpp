// recorder stands in for the mail program and the web browser in the end-to-end tests: the
// shell starts it for a link, and it appends its whole command line to received.log next to
// itself, one line per start:
//     ansi=HEX lossy=0|1 utf16=HEX
// ansi is the command line in the ANSI code page, two hex digits per byte, as a program of the
// program's own kind would read it; lossy tells that some character has no byte there. utf16
// is what actually arrived, four hex digits per UTF-16 unit. Hex keeps line breaks and
// quotes of the link from mixing with the log's own lines.
#include <windows.h>

#include <string>
#include <string_view>

namespace {

constexpr char kDigits[] = "0123456789abcdef";

std::string hex_bytes(std::string_view bytes) {
    std::string out;
    for (char c : bytes) {
        const auto b = static_cast<unsigned char>(c);
        out.push_back(kDigits[b >> 4]);
        out.push_back(kDigits[b & 0x0F]);
    }
    return out;
}

std::string hex_units(std::wstring_view units) {
    std::string out;
    for (wchar_t unit : units) {
        for (int shift = 12; shift >= 0; shift -= 4) out.push_back(kDigits[(unit >> shift) & 0x0F]);
    }
    return out;
}

std::string record_line(std::wstring_view command_line) {
    std::string ansi;
    BOOL lossy = FALSE;
    if (!command_line.empty()) {
        const int length = static_cast<int>(command_line.size());
        const int size = WideCharToMultiByte(CP_ACP, 0, command_line.data(), length, nullptr, 0,
                                             nullptr, nullptr);
        ansi.resize(size);
        WideCharToMultiByte(CP_ACP, 0, command_line.data(), length, ansi.data(), size, nullptr,
                            &lossy);
    }
    return "ansi=" + hex_bytes(ansi) + " lossy=" + (lossy ? "1" : "0") +
           " utf16=" + hex_units(command_line) + "\n";
}

std::wstring log_path() {
    std::wstring path(MAX_PATH, L'\0');
    const DWORD length = GetModuleFileNameW(nullptr, path.data(), MAX_PATH);
    path.resize(length);
    path.erase(path.find_last_of(L'\\') + 1);
    return path + L"received.log";
}

}  // namespace

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int) {
    const std::string line = record_line(GetCommandLineW());
    // Append only: two links may start two recorders at once, and each line must stay whole.
    HANDLE log =
        CreateFileW(log_path().c_str(), FILE_APPEND_DATA, FILE_SHARE_READ | FILE_SHARE_WRITE,
                    nullptr, OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (log == INVALID_HANDLE_VALUE) return 1;
    DWORD written = 0;
    const BOOL ok = WriteFile(log, line.data(), static_cast<DWORD>(line.size()), &written, nullptr);
    CloseHandle(log);
    return ok && written == line.size() ? 0 : 1;
}
