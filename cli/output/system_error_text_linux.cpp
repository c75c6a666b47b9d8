/*
 * Turns an errno value into one line of text in the language of the messages. A failure on a
 * standard stream goes through standard_stream_error_text, which answers the codes that mean
 * something particular there and hands the rest to system_error_text. Neither reads errno itself:
 * the caller passes the value, taken before another library call can change it.
 */
#include <errno.h>

#include <string>

#include "cli/language/messages.h"
#include "cli/output/system_error_text.h"

namespace varnok::cli {

std::string system_error_text(unsigned long code) {
    // The reasons a file or a stream fails for, from the catalogs; any other by its number, as
    // Windows names a code it has no message for (the C library's words follow no catalog).
    switch (code) {
        case ENOENT:
            return tr("no such file or folder");
        case EACCES:
            return tr("permission denied");
        case EPERM:
            return tr("operation not permitted");
        case EISDIR:
            return tr("it is a folder");
        case ENOTDIR:
            return tr("a part of the path is not a folder");
        case ENOSPC:
            return tr("no space left on the device");
        case EDQUOT:
            return tr("disk quota exceeded");
        case EROFS:
            return tr("the file system is read-only");
        case EEXIST:
            return tr("the file exists already");
        case ENAMETOOLONG:
            return tr("the file name is too long");
        case ELOOP:
            return tr("too many symbolic links");
        // The limit of the process (EMFILE) and that of the whole system (ENFILE) read the same to
        // the user.
        case EMFILE:
        case ENFILE:
            return tr("too many open files");
        case EFBIG:
            return tr("the file is too large");
        case ETXTBSY:
        case EBUSY:
            return tr("the file or device is in use");
        case EIO:
            return tr("input/output error");
        case ENXIO:
        case ENODEV:
            return tr("no such device");
        case EINVAL:
            return tr("invalid argument");
        case ENOMEM:
            return tr("not enough memory");
        case EPIPE:
            return tr("the pipe's reader has ended");
        // On Linux EWOULDBLOCK is the same number, so a case of its own would not compile.
        case EAGAIN:
            return tr("the resource is temporarily unavailable");
        default:
            return filled(tr("system error {}"), {std::to_string(code)});
    }
}

std::string standard_stream_error_text(StandardStream stream, unsigned long code) {
    const bool input = stream == StandardStream::kInput;
    // EBADF has no case in system_error_text, which would show it only as a number.
    if (code == EBADF)
        return input ? tr("the standard input is closed") : tr("the standard output is closed");
    // For the input, EPIPE goes on to the general text.
    if (code == EPIPE && !input) return tr("the reader of the output went away");
    return system_error_text(code);
}

}  // namespace varnok::cli
