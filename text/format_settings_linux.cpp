#include "text/format_settings_linux.h"

#include <langinfo.h>
#include <locale.h>

#include "text/cp1250.h"

namespace varnok {

std::string locale_item_in_cp1250(std::string_view utf8) {
    // Locales that group digits with a narrow or thin no-break space (cs_CZ, fr_FR, ...) mean a
    // blank that does not break: CP1250 has the no-break space for it, which Windows uses too.
    for (std::string_view space : {"\u202F", "\u2009", "\u2007"}) {
        if (utf8 == space) return std::string(1, '\xA0');
    }
    const std::string text = utf8_to_cp1250(utf8);
    // A character outside the code page comes back as "?", which the item did not say.
    if (text.find('?') != std::string::npos && utf8.find('?') == std::string_view::npos) return {};
    return text;
}

namespace {

// One category of the environment's locale on its own, as setlocale(LC_ALL, "") would take it,
// without changing the process's own locale.
class CategoryLocale {
  public:
    explicit CategoryLocale(int category_mask)
        : locale_(newlocale(category_mask, "", static_cast<locale_t>(0))) {}
    ~CategoryLocale() {
        if (locale_ != static_cast<locale_t>(0)) freelocale(locale_);
    }
    CategoryLocale(const CategoryLocale&) = delete;
    CategoryLocale& operator=(const CategoryLocale&) = delete;

    std::string item(nl_item which) const {
        if (locale_ == static_cast<locale_t>(0)) return {};
        return locale_item_in_cp1250(nl_langinfo_l(which, locale_));
    }

  private:
    locale_t locale_;
};

}  // namespace

FormatSettings read_user_format_settings() {
    const CategoryLocale numeric(LC_NUMERIC_MASK);
    const CategoryLocale time(LC_TIME_MASK);
    RawFormatSettings raw;
    raw.decimal_separator = numeric.item(RADIXCHAR);
    raw.thousands_separator = numeric.item(THOUSEP);
    raw.time_separator = ":";
    for (int month = 0; month < 12; ++month) raw.long_month_names[month] = time.item(MON_1 + month);
    // DAY_1 is Sunday, as ours.
    for (int day = 0; day < 7; ++day) raw.long_day_names[day] = time.item(DAY_1 + day);
    return settings_from_raw(raw);
}

}  // namespace varnok
