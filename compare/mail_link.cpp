#include "compare/mail_link.h"

#include "text/cp1250.h"

namespace varnok {

std::string mail_link(std::string_view recipient) {
    // LF before CR: the order the mail programs of the day took as a line break here.
    constexpr std::string_view kLineBreak = "\n\r";
    std::string link = "mailto:";
    link += recipient;
    link += "?subject=Výsledky testu&body=Procesor:"_cp1250;
    link += kLineBreak;
    link += "Typ paměti:"_cp1250;
    link += kLineBreak;
    link += "Výpočet trval:"_cp1250;
    return link;
}

}  // namespace varnok
