#include "cli/output/locale_charset_linux.h"

#include <langinfo.h>
#include <locale.h>

#include "text/charset_text_linux.h"

namespace varnok::cli {

namespace {

// The name iconv and the C library give ASCII, the set of the C and POSIX locales.
constexpr std::string_view kAsciiCharset = "ANSI_X3.4-1968";

// LC_CTYPE of the environment, read once and kept for the process's life: its set, and its
// stand-ins for the characters the set lacks.
class UserCharacterSet {
  public:
    UserCharacterSet()
        : locale_(newlocale(LC_CTYPE_MASK, "", static_cast<locale_t>(0))),
          charset_(locale_ != static_cast<locale_t>(0) ? nl_langinfo_l(CODESET, locale_) : "") {}
    ~UserCharacterSet() {
        if (locale_ != static_cast<locale_t>(0)) freelocale(locale_);
    }
    UserCharacterSet(const UserCharacterSet&) = delete;
    UserCharacterSet& operator=(const UserCharacterSet&) = delete;

    // UTF-8 stays: in a UTF-8 locale, in the C and POSIX locales, and where the environment
    // names a locale the C library does not have (no set then).
    bool keeps_utf8() const {
        return charset_.empty() || charset_ == kAsciiCharset || is_utf8_charset(charset_);
    }

    std::string converted(std::string_view utf8) const {
        // iconv takes its stand-ins from the calling thread's locale.
        const locale_t previous = uselocale(locale_);
        std::optional<std::string> text = text_in_charset(utf8, "UTF-8", charset_);
        uselocale(previous);
        return text ? std::move(*text) : std::string(utf8);
    }

  private:
    locale_t locale_;
    std::string charset_;
};

const UserCharacterSet& user_character_set() {
    static const UserCharacterSet set;
    return set;
}

}  // namespace

std::string text_for_locale(std::string_view utf8) {
    const UserCharacterSet& set = user_character_set();
    return set.keeps_utf8() ? std::string(utf8) : set.converted(utf8);
}

}  // namespace varnok::cli
