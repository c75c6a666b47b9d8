#pragma once
// The companion's words in its user's language. The program is written with the English words;
// the catalogs (po/*.po) hold each language's, English included. A word a catalog lacks stays
// English.
#include <initializer_list>
#include <string>
#include <string_view>

namespace varnok::cli {

// Chooses the language once, before the first word is looked up: from the environment's
// LC_ALL, LC_MESSAGES, LANG and LANGUAGE on Linux, from the user's interface language on
// Windows.
void choose_message_language();

enum class MessageLanguage { kEnglish, kCzech };

// Chooses the language whatever the environment says: for tests of the words.
void use_message_language(MessageLanguage language);

// The words `english` in the chosen language.
std::string tr(const char* english);

// The form for `count` by the chosen language's plural rule, `one` and `many` the English forms.
std::string trn(const char* one, const char* many, unsigned long count);

// Marks words for the catalogs where they are kept, in a table, and looked up later with tr.
constexpr const char* tr_later(const char* english) {
    return english;
}

// `pattern` with each "{}" replaced by the next of `values`, in order: a sentence's parts in
// the place each language puts them.
std::string filled(std::string_view pattern, std::initializer_list<std::string_view> values);

}  // namespace varnok::cli
