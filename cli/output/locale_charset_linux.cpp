#include "cli/output/locale_charset_linux.h"

#include <langinfo.h>
#include <locale.h>

#include <map>

#include "cli/output/stand_ins.h"
#include "text/charset_text_linux.h"
#include "text/utf8.h"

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
        // Our own stand-ins first, which keep the columns in line; iconv takes its stand-ins
        // for the rest from the calling thread's locale.
        const std::string stood_in =
            with_stand_ins(utf8, [this](char32_t c) { return set_has(c); });
        const locale_t previous = uselocale(locale_);
        std::optional<std::string> text = text_in_charset(stood_in, "UTF-8", charset_);
        uselocale(previous);
        return text ? std::move(*text) : stood_in;
    }

  private:
    // Whether the set has the character: it comes back from the set as it went in.
    bool set_has(char32_t c) const {
        if (const auto known = has_.find(c); known != has_.end()) return known->second;
        std::string one;
        append_utf8(one, c);
        const std::optional<std::string> there = text_in_charset(one, "UTF-8", charset_);
        const std::optional<std::string> back =
            there ? text_in_charset(*there, charset_, "UTF-8") : std::nullopt;
        return has_[c] = back && *back == one;
    }

    locale_t locale_;
    std::string charset_;
    mutable std::map<char32_t, bool> has_;  // one thread writes the console at a time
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
