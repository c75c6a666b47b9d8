#pragma once
// A message catalog compiled into the program from its .po file (scripts/po_catalog.py), for a
// system without gettext.

namespace varnok::cli {

struct CatalogEntry {
    const char* english;         // the message's English words (gettext's msgid)
    const char* english_plural;  // its English plural, or nullptr
    const char* const* forms;    // the translation; for a plural one form per plural class
};

struct Catalog {
    const CatalogEntry* entries;  // ordered by `english`, byte by byte
    unsigned long size;
    unsigned long forms;                                // how many plural forms the language has
    unsigned long (*plural_form)(unsigned long count);  // the catalog's plural rule
};

extern const Catalog kEnglishCatalog;
extern const Catalog kCzechCatalog;

// The translation of `english` (for `count`, when it is plural) or nullptr where the catalog has
// none: then the English words are used.
const char* catalog_text(const Catalog& catalog, const char* english, unsigned long count);

}  // namespace varnok::cli
