#include "text/format_settings.h"

namespace varnok {

namespace {

char separator_or(const std::string& given, char fallback) {
    return given.size() == 1 ? given[0] : fallback;
}

FormatSettings& settings_in_force() {
    static FormatSettings settings;
    return settings;
}

}  // namespace

FormatSettings settings_from_raw(const RawFormatSettings& raw) {
    const FormatSettings defaults;
    FormatSettings settings;
    settings.decimal_separator = separator_or(raw.decimal_separator, defaults.decimal_separator);
    settings.thousands_separator =
        separator_or(raw.thousands_separator, defaults.thousands_separator);
    settings.time_separator = separator_or(raw.time_separator, defaults.time_separator);
    for (std::size_t i = 0; i < settings.long_month_names.size(); ++i) {
        if (!raw.long_month_names[i].empty())
            settings.long_month_names[i] = raw.long_month_names[i];
    }
    for (std::size_t i = 0; i < settings.long_day_names.size(); ++i) {
        if (!raw.long_day_names[i].empty()) settings.long_day_names[i] = raw.long_day_names[i];
    }
    return settings;
}

const FormatSettings& current_format_settings() {
    return settings_in_force();
}

void set_current_format_settings(const FormatSettings& settings) {
    settings_in_force() = settings;
}

}  // namespace varnok
