#include <errno.h>
#include <fcntl.h>
#include <limits.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>

#include "cli/export/text_file.h"
#include "cli/language/messages.h"
#include "cli/output/system_error_text.h"

namespace varnok::cli {

namespace {

std::string error_text(int error) {
    return system_error_text(static_cast<unsigned long>(error));
}

std::optional<std::string> real_path(const std::string& path) {
    char resolved[PATH_MAX];
    if (realpath(path.c_str(), resolved) == nullptr) return std::nullopt;
    return std::string(resolved);
}

// Where a file of this name would be: its folder's real path and its own name.
std::string place_of(const std::string& path) {
    const std::size_t slash = path.find_last_of('/');
    const std::string folder =
        slash == std::string::npos ? "." : (slash == 0 ? "/" : path.substr(0, slash));
    const std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
    const auto real_folder = real_path(folder);
    return (real_folder ? *real_folder : folder) + "/" + name;
}

FileIdentity identity_of(const struct stat& file) {
    return {"file " + std::to_string(file.st_dev) + ":" + std::to_string(file.st_ino)};
}

std::string input_error_text(unsigned long error) {
    return standard_stream_error_text(StandardStream::kInput, error);
}

// What the descriptor holds from where it is to its end, at most `limit` + 1 bytes; a failed
// read named by `reason`.
FileBytes bytes_of(int descriptor, std::size_t limit,
                   std::string (*reason)(unsigned long) = system_error_text) {
    std::string bytes;
    char chunk[65536];
    while (bytes.size() <= limit) {
        const ssize_t got = read(descriptor, chunk, sizeof chunk);
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) return {std::nullopt, reason(static_cast<unsigned long>(errno))};
        if (got == 0) break;
        bytes.append(chunk, static_cast<std::size_t>(got));
    }
    if (bytes.size() > limit + 1) bytes.resize(limit + 1);
    return {std::move(bytes), {}};
}

}  // namespace

FileBytes read_file_bytes(const std::string& utf8_path, std::size_t limit) {
    // Not blocking: a named pipe with no writer would hold the open forever.
    const int file = open(utf8_path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (file < 0) return {std::nullopt, error_text(errno)};
    const auto fail = [file](std::string reason) {
        close(file);
        return FileBytes{std::nullopt, std::move(reason)};
    };
    struct stat seen {};
    if (fstat(file, &seen) != 0) return fail(error_text(errno));
    if (S_ISDIR(seen.st_mode)) return fail(error_text(EISDIR));
    if (!S_ISREG(seen.st_mode)) return fail(tr("it is a device or a pipe, not a file"));
    FileBytes read = bytes_of(file, limit);
    close(file);
    return read;
}

FileBytes read_standard_input_bytes(std::size_t limit) {
    return bytes_of(STDIN_FILENO, limit, input_error_text);
}

FileIdentity file_identity(const std::string& utf8_path) {
    struct stat file {};
    if (stat(utf8_path.c_str(), &file) == 0) return identity_of(file);
    return {"place " + place_of(utf8_path)};
}

std::optional<FileIdentity> standard_output_identity() {
    struct stat file {};
    if (fstat(STDOUT_FILENO, &file) != 0 || !S_ISREG(file.st_mode)) return std::nullopt;
    return identity_of(file);
}

}  // namespace varnok::cli
