#include <errno.h>
#include <gtest/gtest.h>

#include "cli/output/system_error_text.h"

namespace varnok::cli {
namespace {

// The reasons in Czech, or, for a code with no Czech words, its number: never the C library's
// English.
TEST(SystemErrorText, CzechOrTheNumber) {
    const struct {
        int code;
        const char* text;
    } cases[] = {
        {ENOENT, "soubor nebo složka neexistuje"},
        {ELOOP, "příliš mnoho symbolických odkazů"},
        {ENAMETOOLONG, "název souboru je příliš dlouhý"},
        {EEXIST, "soubor už existuje"},
        {EXDEV, "chyba systému 18"},
        {EHWPOISON, "chyba systému 133"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(system_error_text(static_cast<unsigned long>(c.code)), c.text) << c.code;
}

}  // namespace
}  // namespace varnok::cli
