#include <errno.h>
#include <fcntl.h>
#include <limits.h>
#include <pthread.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <utility>

#include "cli/export/output_file.h"
#include "cli/export/temporary_files.h"
#include "cli/output/system_error_text.h"

namespace varnok::cli {

namespace {

// A symbolic link is followed this often at most, as the system itself follows them.
constexpr int kMostLinks = 40;

std::string error_text(int error) {
    return system_error_text(static_cast<unsigned long>(error));
}

std::string folder_of(const std::string& path) {
    const std::size_t slash = path.find_last_of('/');
    if (slash == std::string::npos) return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

// The file a name leads to once every symbolic link is followed: the link stays and the file
// behind it is replaced. A link to no file yet leads to the name the file will have.
std::string file_behind(const std::string& path) {
    char resolved[PATH_MAX];
    if (realpath(path.c_str(), resolved) != nullptr) return resolved;
    std::string name = path;
    for (int hop = 0; hop < kMostLinks; ++hop) {
        char target[PATH_MAX];
        const ssize_t length = readlink(name.c_str(), target, sizeof target - 1);
        if (length < 0) break;
        const std::string link(target, static_cast<std::size_t>(length));
        name = link.starts_with('/') ? link : folder_of(name) + "/" + link;
    }
    return name;
}

// A new file's permissions: what creating it with 0666 would give under the process's umask.
mode_t new_file_mode() {
    const mode_t mask = umask(0);
    umask(mask);
    return 0666 & ~mask;
}

bool write_whole(int file, std::string_view text) {
    while (!text.empty()) {
        const ssize_t written = write(file, text.data(), text.size());
        if (written < 0 && errno == EINTR) continue;
        if (written < 0) return false;
        text.remove_prefix(static_cast<std::size_t>(written));
    }
    return true;
}

// The text to a device or pipe, which has no folder to replace it in.
std::optional<std::string> write_to_stream(const std::string& path, std::string_view text) {
    const int file = open(path.c_str(), O_WRONLY | O_CLOEXEC);
    if (file < 0) return error_text(errno);
    if (!write_whole(file, text)) {
        const int error = errno;
        close(file);
        return error_text(error);
    }
    if (close(file) != 0) return error_text(errno);
    return std::nullopt;
}

}  // namespace

struct OutputFile::Pending {
    bool stream = false;   // the name is a device or a pipe: written straight away
    std::string target;    // the file replaced: the name with its links followed
    std::string new_file;  // beside it, while it is ours
    int file = -1;
    bool existed = false;
    struct stat old {};

    ~Pending() {
        if (file >= 0) close(file);
        if (!new_file.empty()) {
            unlink(new_file.c_str());
            let_go_on_interrupt(new_file.c_str());
        }
    }
};

OutputFile::OutputFile(std::string utf8_path) : path_(std::move(utf8_path)) {}

OutputFile::~OutputFile() = default;

std::optional<std::string> OutputFile::prepare() {
    if (pending_) return std::nullopt;
    auto pending = std::make_unique<Pending>();
    struct stat seen {};
    if (stat(path_.c_str(), &seen) == 0 && !S_ISREG(seen.st_mode)) {
        if (S_ISDIR(seen.st_mode)) return error_text(EISDIR);
        if (access(path_.c_str(), W_OK) != 0) return error_text(errno);
        pending->stream = true;
        pending_ = std::move(pending);
        return std::nullopt;
    }
    pending->target = file_behind(path_);
    pending->existed = stat(pending->target.c_str(), &pending->old) == 0;
    // A file that could not be written over stays as it is, as an open for writing would.
    if (pending->existed && access(pending->target.c_str(), W_OK) != 0) return error_text(errno);
    // The ending signals wait while the file is made and named for removal: one between the
    // two would leave the file behind.
    sigset_t ending{}, before{};
    sigemptyset(&ending);
    for (int signal_number : {SIGINT, SIGTERM, SIGHUP}) sigaddset(&ending, signal_number);
    pthread_sigmask(SIG_BLOCK, &ending, &before);
    std::string name = folder_of(pending->target) + "/.varnok-cli-XXXXXX";
    pending->file = mkostemp(name.data(), O_CLOEXEC);
    const int error = errno;
    if (pending->file >= 0) {
        pending->new_file = std::move(name);
        remove_on_interrupt(pending->new_file.c_str());
    }
    pthread_sigmask(SIG_SETMASK, &before, nullptr);
    if (pending->file < 0) return error_text(error);
    pending_ = std::move(pending);
    return std::nullopt;
}

std::optional<std::string> OutputFile::finish(std::string_view text) {
    if (const auto failure = prepare()) return failure;
    const std::unique_ptr<Pending> pending = std::move(pending_);
    if (pending->stream) return write_to_stream(path_, text);
    const auto failed = [](int error) { return std::optional<std::string>(error_text(error)); };
    if (!write_whole(pending->file, text)) return failed(errno);
    if (pending->existed) {
        // The replaced file's owner where the process may give it (root may), and its mode.
        if (fchown(pending->file, pending->old.st_uid, pending->old.st_gid) != 0) {
        }
        if (fchmod(pending->file, pending->old.st_mode & 07777) != 0) return failed(errno);
    } else if (fchmod(pending->file, new_file_mode()) != 0) {
        return failed(errno);
    }
    if (fsync(pending->file) != 0) return failed(errno);
    const int file = std::exchange(pending->file, -1);
    if (close(file) != 0) return failed(errno);
    if (rename(pending->new_file.c_str(), pending->target.c_str()) != 0) return failed(errno);
    let_go_on_interrupt(pending->new_file.c_str());
    pending->new_file.clear();
    // The new name on the disk too: a crash now finds one file or the other, whole.
    const int folder = open(folder_of(pending->target).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folder >= 0) {
        fsync(folder);
        close(folder);
    }
    return std::nullopt;
}

std::optional<std::string> write_text_file(const std::string& utf8_path, std::string_view text) {
    OutputFile file(utf8_path);
    return file.finish(text);
}

}  // namespace varnok::cli
