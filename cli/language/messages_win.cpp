// The catalogs compiled into the program, chosen by the user's interface language. Windows 2000
// and later tell it (GetUserDefaultUILanguage); 95, 98, ME and NT 4.0 only the user's default
// language, which stands in for it there.
#include <windows.h>

#include <string>

#include "cli/language/catalog.h"
#include "cli/language/messages.h"
#include "system/windows_family.h"

namespace varnok::cli {

namespace {

const Catalog* chosen = &kEnglishCatalog;

LANGID user_interface_language() {
    using LanguageCall = LANGID WINAPI();
#ifdef VARNOK_CLI_FORCE_NO_UI_LANGUAGE
    // A test build: the call taken as missing, as on the systems before 2000.
    LanguageCall* const call = nullptr;
#else
    auto* const call = system_function<LanguageCall>("kernel32.dll", "GetUserDefaultUILanguage");
#endif
    return call ? call() : GetUserDefaultLangID();
}

}  // namespace

void choose_message_language() {
    chosen =
        PRIMARYLANGID(user_interface_language()) == LANG_CZECH ? &kCzechCatalog : &kEnglishCatalog;
}

void use_message_language(MessageLanguage language) {
    chosen = language == MessageLanguage::kCzech ? &kCzechCatalog : &kEnglishCatalog;
}

std::string tr(const char* english) {
    const char* text = catalog_text(*chosen, english, 1);
    return text ? text : english;
}

std::string trn(const char* one, const char* many, unsigned long count) {
    const char* text = catalog_text(*chosen, one, count);
    return text ? text : count == 1 ? one : many;
}

}  // namespace varnok::cli
