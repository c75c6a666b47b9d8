#include <windows.h>

#include <cstdio>
#include <utility>

#include "cli/export/file_names_win.h"
#include "cli/export/output_file.h"
#include "cli/export/replace_file_win.h"
#include "cli/export/temporary_files.h"
#include "cli/output/line_ends.h"
#include "cli/output/system_error_text.h"
#include "cli/output/whole_write_win.h"

namespace varnok::cli {

namespace {

// Attributes a replaced file keeps; a read-only one is not replaced at all.
constexpr DWORD kKeptAttributes = FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM |
                                  FILE_ATTRIBUTE_ARCHIVE | FILE_ATTRIBUTE_NOT_CONTENT_INDEXED;
// New names tried before giving up, should other files have taken them.
constexpr int kNamesTried = 100;

// The folder part of a name, with its separator: "" for a name in the current folder.
std::string folder_part(const std::string& path) {
    const std::size_t end = path.find_last_of("\\/:");
    return end == std::string::npos ? std::string() : path.substr(0, end + 1);
}

// A name of the program's own in the folder: "~varnok-cli-1f4-0.tmp".
std::string own_name(const std::string& folder, unsigned attempt, const char* kind) {
    char name[64];
    std::snprintf(name, sizeof name, "~varnok-cli-%lx-%u.%s",
                  static_cast<unsigned long>(GetCurrentProcessId()), attempt, kind);
    return folder + name;
}

unsigned next_attempt() {
    static unsigned made = 0;
    return made++;
}

std::optional<std::string> failure(DWORD error) {
    return system_error_text(error);
}

// Whether an existing name is a device or a pipe ("NUL", "CON", "\\.\pipe\x"), which is written
// straight away.
bool is_stream(const SystemFileName& name) {
    const HANDLE file = name.open(0, FILE_SHARE_READ | FILE_SHARE_WRITE, OPEN_EXISTING);
    if (file == INVALID_HANDLE_VALUE) return false;
    const bool stream = GetFileType(file) != FILE_TYPE_DISK;
    CloseHandle(file);
    return stream;
}

std::optional<std::string> write_to(const SystemFileName& name, DWORD disposition,
                                    std::string_view text, bool flush) {
    const HANDLE file = name.open(GENERIC_WRITE, 0, disposition);
    if (file == INVALID_HANDLE_VALUE) return failure(GetLastError());
    DWORD error = write_whole(file, with_crlf_line_ends(text));
    if (error == ERROR_SUCCESS && flush && !FlushFileBuffers(file)) error = GetLastError();
    if (!CloseHandle(file) && error == ERROR_SUCCESS) error = GetLastError();
    if (error != ERROR_SUCCESS) return failure(error);
    return std::nullopt;
}

}  // namespace

struct OutputFile::Pending {
    explicit Pending(const std::string& path) : target(path) {}
    SystemFileName target;
    bool stream = false;
    DWORD old_attributes = INVALID_FILE_ATTRIBUTES;
    std::optional<SystemFileName> new_file, aside;  // while the new file is ours

    ~Pending() {
        if (!new_file) return;
        new_file->remove();
        let_go_on_interrupt(new_file->system_name());
    }
};

OutputFile::OutputFile(std::string utf8_path) : path_(std::move(utf8_path)) {}

OutputFile::~OutputFile() = default;

std::optional<std::string> OutputFile::prepare() {
    if (pending_) return std::nullopt;
    auto pending = std::make_unique<Pending>(path_);
    pending->old_attributes = pending->target.attributes();
    if (pending->old_attributes != INVALID_FILE_ATTRIBUTES) {
        // As creating the file over them would fail.
        if (pending->old_attributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_READONLY))
            return failure(ERROR_ACCESS_DENIED);
    }
    if (is_stream(pending->target)) {
        pending->stream = true;
        pending_ = std::move(pending);
        return std::nullopt;
    }
    const std::string folder = folder_part(path_);
    DWORD error = ERROR_FILE_EXISTS;
    for (int tried = 0; tried < kNamesTried && error == ERROR_FILE_EXISTS; ++tried) {
        const unsigned attempt = next_attempt();
        // Named for removal before the file is made: a Ctrl-C between the two would leave it.
        const SystemFileName& name = pending->new_file.emplace(own_name(folder, attempt, "tmp"));
        remove_on_interrupt(name.system_name());
        const HANDLE file = name.open(GENERIC_WRITE, 0, CREATE_NEW);
        if (file == INVALID_HANDLE_VALUE) {
            error = GetLastError();
            let_go_on_interrupt(name.system_name());
            pending->new_file.reset();
            continue;
        }
        CloseHandle(file);
        pending->aside.emplace(own_name(folder, attempt, "old"));
        pending_ = std::move(pending);
        return std::nullopt;
    }
    return failure(error);
}

std::optional<std::string> OutputFile::finish(std::string_view text) {
    if (const auto failed = prepare()) return failed;
    const std::unique_ptr<Pending> pending = std::move(pending_);
    if (pending->stream) return write_to(pending->target, OPEN_EXISTING, text, false);
    if (const auto failed = write_to(*pending->new_file, TRUNCATE_EXISTING, text, true))
        return failed;
    if (pending->old_attributes != INVALID_FILE_ATTRIBUTES &&
        (pending->old_attributes & kKeptAttributes) != 0)
        pending->new_file->set_attributes(pending->old_attributes & kKeptAttributes);
    const DWORD error = put_in_place(*pending->new_file, pending->target, *pending->aside);
    if (error != ERROR_SUCCESS) return failure(error);
    let_go_on_interrupt(pending->new_file->system_name());
    pending->new_file.reset();
    return std::nullopt;
}

std::optional<std::string> write_text_file(const std::string& utf8_path, std::string_view text) {
    OutputFile file(utf8_path);
    return file.finish(text);
}

}  // namespace varnok::cli
