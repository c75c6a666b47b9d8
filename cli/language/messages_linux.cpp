// The C library's gettext, with the catalogs installed beside the program: share/locale next to
// the folder the program is in (/usr/share/locale for /usr/bin/varnok-cli).
#include <libintl.h>
#include <unistd.h>

#include <clocale>
#include <cstdlib>
#include <string>

#include "cli/language/messages.h"

namespace varnok::cli {

namespace {

constexpr const char* kDomain = "varnok-cli";

std::string catalog_folder() {
    std::string program(4096, '\0');
    const ssize_t length = readlink("/proc/self/exe", program.data(), program.size());
    if (length <= 0) return "/usr/share/locale";
    program.resize(static_cast<std::size_t>(length));
    const std::size_t slash = program.rfind('/');
    return program.substr(0, slash == std::string::npos ? 0 : slash) + "/../share/locale";
}

void bind_catalogs() {
    bindtextdomain(kDomain, catalog_folder().c_str());
    bind_textdomain_codeset(kDomain, "UTF-8");
}

}  // namespace

void choose_message_language() {
    // Only the messages' category: numbers, dates and the character set are read on their own.
    std::setlocale(LC_MESSAGES, "");
    bind_catalogs();
}

void use_message_language(MessageLanguage language) {
    const bool czech = language == MessageLanguage::kCzech;
    setenv("LANGUAGE", czech ? "cs" : "en", 1);
    std::setlocale(LC_MESSAGES, czech ? "cs_CZ.UTF-8" : "C");
    bind_catalogs();
}

std::string tr(const char* english) {
    return dgettext(kDomain, english);
}

std::string trn(const char* one, const char* many, unsigned long count) {
    return dngettext(kDomain, one, many, count);
}

}  // namespace varnok::cli
