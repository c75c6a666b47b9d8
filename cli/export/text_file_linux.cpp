#include <errno.h>
#include <fcntl.h>
#include <limits.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include "cli/export/text_file.h"
#include "cli/output/system_error_text.h"

namespace varnok::cli {

namespace {

std::optional<std::string> real_path(const std::string& path) {
    char resolved[PATH_MAX];
    if (realpath(path.c_str(), resolved) == nullptr) return std::nullopt;
    return std::string(resolved);
}

// Where a file of this name is or would be: its folder's real path and its own name.
std::string place_of(const std::string& path) {
    if (const auto whole = real_path(path)) return *whole;
    const std::size_t slash = path.find_last_of('/');
    const std::string folder =
        slash == std::string::npos ? "." : (slash == 0 ? "/" : path.substr(0, slash));
    const std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
    const auto real_folder = real_path(folder);
    return (real_folder ? *real_folder : folder) + "/" + name;
}

}  // namespace

std::optional<std::string> write_text_file(const std::string& utf8_path, std::string_view text) {
    const int file = open(utf8_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    if (file < 0) return system_error_text(static_cast<unsigned long>(errno));
    while (!text.empty()) {
        const ssize_t written = write(file, text.data(), text.size());
        if (written < 0 && errno == EINTR) continue;
        if (written < 0) {
            const int error = errno;
            close(file);
            return system_error_text(static_cast<unsigned long>(error));
        }
        text.remove_prefix(static_cast<std::size_t>(written));
    }
    if (close(file) != 0) return system_error_text(static_cast<unsigned long>(errno));
    return std::nullopt;
}

FileBytes read_file_bytes(const std::string& utf8_path, std::size_t limit) {
    const int file = open(utf8_path.c_str(), O_RDONLY | O_CLOEXEC);
    if (file < 0) return {std::nullopt, system_error_text(static_cast<unsigned long>(errno))};
    std::string bytes;
    char chunk[65536];
    while (bytes.size() <= limit) {
        const ssize_t got = read(file, chunk, sizeof chunk);
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) {
            const int error = errno;
            close(file);
            return {std::nullopt, system_error_text(static_cast<unsigned long>(error))};
        }
        if (got == 0) break;
        bytes.append(chunk, static_cast<std::size_t>(got));
    }
    close(file);
    if (bytes.size() > limit + 1) bytes.resize(limit + 1);
    return {std::move(bytes), {}};
}

bool same_file(const std::string& utf8_a, const std::string& utf8_b) {
    struct stat a {
    }, b{};
    if (stat(utf8_a.c_str(), &a) == 0 && stat(utf8_b.c_str(), &b) == 0)
        return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
    return place_of(utf8_a) == place_of(utf8_b);
}

}  // namespace varnok::cli
