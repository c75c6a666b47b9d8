/*
 * Looks a message up by binary search over the English words, then picks its form for the count. A
 * null result sends the caller back to the English words.
 */
#include "cli/language/catalog.h"

#include <algorithm>
#include <cstring>

namespace varnok::cli {

const char* catalog_text(const Catalog& catalog, const char* english, unsigned long count) {
    const CatalogEntry* end = catalog.entries + catalog.size;
    const CatalogEntry* found = std::lower_bound(catalog.entries, end, english,
                                                 [](const CatalogEntry& entry, const char* key) {
                                                     return std::strcmp(entry.english, key) < 0;
                                                 });
    if (found == end || std::strcmp(found->english, english) != 0) return nullptr;
    // An entry without an English plural takes form 0 whatever the count, so its plural rule is
    // not asked.
    const unsigned long form = found->english_plural ? catalog.plural_form(count) : 0;
    if (form >= catalog.forms) return nullptr;
    const char* text = found->forms[form];
    return text && *text ? text : nullptr;
}

}  // namespace varnok::cli
