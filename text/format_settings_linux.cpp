#include "text/format_settings_linux.h"

#include <langinfo.h>
#include <locale.h>

#include "text/charset_text_linux.h"
#include "text/cp1250.h"
#include "text/format_settings.h"

namespace varnok {

namespace {

constexpr char kNoBreakSpace = '\xA0';  // in CP1250

// One category of the environment's locale on its own, as setlocale(LC_ALL, "") would take it,
// without changing the process's own locale.
class CategoryLocale {
  public:
    // `charset_item`: the category's own character set (_NL_NUMERIC_CODESET, ...), in which its
    // items are written whatever LC_CTYPE says.
    CategoryLocale(int category_mask, nl_item charset_item)
        : locale_(newlocale(category_mask, "", static_cast<locale_t>(0))),
          charset_(locale_ != static_cast<locale_t>(0) ? nl_langinfo_l(charset_item, locale_)
                                                       : "UTF-8") {}
    ~CategoryLocale() {
        if (locale_ != static_cast<locale_t>(0)) freelocale(locale_);
    }
    CategoryLocale(const CategoryLocale&) = delete;
    CategoryLocale& operator=(const CategoryLocale&) = delete;

    std::string item(nl_item which) const {
        if (locale_ == static_cast<locale_t>(0)) return {};
        return locale_item_in_cp1250(in_utf8(nl_langinfo_l(which, locale_)));
    }

  private:
    // An item of a set iconv does not know stays as it is: a byte outside ASCII then makes it
    // unusable, and the default applies.
    std::string in_utf8(std::string_view text) const {
        if (is_utf8_charset(charset_)) return std::string(text);
        return text_in_charset(text, charset_, "UTF-8").value_or(std::string(text));
    }

    locale_t locale_;
    std::string charset_;
};

}  // namespace

std::string locale_item_in_cp1250(std::string_view utf8) {
    // Locales that group digits with a narrow or thin no-break space (cs_CZ, fr_FR, ...) mean a
    // blank that does not break: CP1250 has the no-break space for it, which Windows uses too.
    for (std::string_view space : {"\u202F", "\u2009", "\u2007"}) {
        if (utf8 == space) return std::string(1, kNoBreakSpace);
    }
    const std::string text = utf8_to_cp1250(utf8);
    // A character outside the code page comes back as "?", which the item did not say.
    if (text.find('?') != std::string::npos && utf8.find('?') == std::string_view::npos) return {};
    return text;
}

char thousands_separator_for(std::string_view locale_separator, char decimal_separator) {
    if (locale_separator.size() == 1 && locale_separator[0] != decimal_separator) {
        return locale_separator[0];
    }
    return decimal_separator != kNoBreakSpace ? kNoBreakSpace : ',';
}

FormatSettings read_user_format_settings() {
    const CategoryLocale numeric(LC_NUMERIC_MASK, _NL_NUMERIC_CODESET);
    const CategoryLocale time(LC_TIME_MASK, _NL_TIME_CODESET);
    RawFormatSettings raw;
    raw.decimal_separator = numeric.item(RADIXCHAR);
    raw.thousands_separator = numeric.item(THOUSEP);
    raw.time_separator = ":";
    for (int month = 0; month < 12; ++month) raw.long_month_names[month] = time.item(MON_1 + month);
    // DAY_1 is Sunday, as ours.
    for (int day = 0; day < 7; ++day) raw.long_day_names[day] = time.item(DAY_1 + day);
    FormatSettings settings = settings_from_raw(raw);
    settings.thousands_separator =
        thousands_separator_for(raw.thousands_separator, settings.decimal_separator);
    return settings;
}

}  // namespace varnok
