#include "cli/compare_files.h"

#include <cerrno>
#include <cstring>
#include <fstream>
#include <stdexcept>

#include "cli/text_columns.h"

namespace varnok::cli {

namespace {

std::string file_named(const std::string& file) {
    return "soubor „" + printable(file) + "“ ";
}

// The system's reason, in Czech where it is one of the usual ones.
std::string reason_of(int error, bool writing) {
    switch (error) {
        case ENOENT:
            return writing ? "složka neexistuje" : "soubor neexistuje";
        case EACCES:
            return "přístup odepřen";
        case EISDIR:
            return "je to složka";
        case 0:
            return "neznámá chyba";
        default:
            return std::strerror(error);
    }
}

[[noreturn]] void cannot_read(const std::string& file, int error) {
    throw std::runtime_error(file_named(file) + "nelze číst: " + reason_of(error, false));
}

[[noreturn]] void cannot_write(const std::string& file, int error) {
    throw std::runtime_error(file_named(file) + "nelze zapsat: " + reason_of(error, true));
}

std::string file_bytes(const std::string& file) {
    errno = 0;
    std::ifstream in(file, std::ios::binary);
    if (!in) cannot_read(file, errno);
    std::string bytes;
    char chunk[65536];
    while (in) {
        errno = 0;
        in.read(chunk, sizeof chunk);
        if (in.bad()) cannot_read(file, errno);
        bytes.append(chunk, static_cast<std::size_t>(in.gcount()));
        if (bytes.size() > kLargestResultFile)
            throw std::runtime_error(file_named(file) +
                                     "není výsledek varnok-cli bench --json: je větší než 16 MiB");
    }
    return bytes;
}

}  // namespace

std::vector<SavedResult> read_saved_results(const std::vector<std::string>& files) {
    std::vector<SavedResult> results;
    for (const std::string& file : files) {
        const std::string bytes = file_bytes(file);
        try {
            results.push_back(saved_result_from_text(bytes));
        } catch (const UnusableResult& unusable) {
            throw std::runtime_error(file_named(file) + unusable.what());
        }
    }
    return results;
}

void write_file(const std::string& file, std::string_view bytes) {
    errno = 0;
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    if (!out) cannot_write(file, errno);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    out.flush();
    const int error = errno;
    out.close();
    if (!out) cannot_write(file, error ? error : errno);
}

}  // namespace varnok::cli
