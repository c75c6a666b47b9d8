#include <errno.h>

#include <string>

#include "cli/output/system_error_text.h"

namespace varnok::cli {

std::string system_error_text(unsigned long code) {
    // The reasons a file or a stream fails for, in Czech; any other by its number, as Windows
    // names a code it has no message for (the C library's own words would be English).
    switch (code) {
        case ENOENT:
            return "soubor nebo složka neexistuje";
        case EACCES:
            return "přístup odepřen";
        case EPERM:
            return "operace není povolena";
        case EISDIR:
            return "je to složka";
        case ENOTDIR:
            return "část cesty není složka";
        case ENOSPC:
            return "na zařízení není místo";
        case EDQUOT:
            return "překročena kvóta disku";
        case EROFS:
            return "systém souborů je jen pro čtení";
        case EEXIST:
            return "soubor už existuje";
        case ENAMETOOLONG:
            return "název souboru je příliš dlouhý";
        case ELOOP:
            return "příliš mnoho symbolických odkazů";
        case EMFILE:
        case ENFILE:
            return "příliš mnoho otevřených souborů";
        case EFBIG:
            return "soubor je příliš velký";
        case ETXTBSY:
        case EBUSY:
            return "soubor nebo zařízení se právě používá";
        case EIO:
            return "chyba vstupu a výstupu";
        case ENXIO:
        case ENODEV:
            return "zařízení neexistuje";
        case EINVAL:
            return "neplatný argument";
        case ENOMEM:
            return "nedostatek paměti";
        case EPIPE:
            return "čtenář roury skončil";
        case EAGAIN:
            return "prostředek je dočasně nedostupný";
        default:
            return "chyba systému " + std::to_string(code);
    }
}

}  // namespace varnok::cli
