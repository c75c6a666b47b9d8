// Linked with the companion's words built as on Windows 95, 98, ME and NT 4.0, which cannot tell
// the user's interface language: the user's default language stands in for it. Run with the
// language the user's settings give ("cs" or "en"); the words must be that language's.
#include <cstdio>
#include <cstring>
#include <string>

#include "cli/language/messages.h"

int main(int argc, char** argv) {
    if (argc != 2 || (std::strcmp(argv[1], "cs") != 0 && std::strcmp(argv[1], "en") != 0)) {
        std::fprintf(stderr, "usage: interface_language_fallback cs|en\n");
        return 2;
    }
    varnok::cli::choose_message_language();
    const std::string words = varnok::cli::tr("yes");
    const std::string expected = std::strcmp(argv[1], "cs") == 0 ? "ano" : "yes";
    std::printf("the words of %s: \"%s\"\n", argv[1], words.c_str());
    return words == expected ? 0 : 1;
}
