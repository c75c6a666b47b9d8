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

// A closed standard stream and a reader gone are said in words, not as a bad descriptor's number;
// any other reason as for a file.
TEST(SystemErrorText, TheStandardStreamsFailuresInWords) {
    const struct {
        StandardStream stream;
        int code;
        const char* text;
    } cases[] = {
        {StandardStream::kOutput, EBADF, "standardní výstup je zavřený"},
        {StandardStream::kInput, EBADF, "standardní vstup je zavřený"},
        {StandardStream::kOutput, EPIPE, "čtenář výstupu odešel"},
        {StandardStream::kOutput, ENOSPC, "na zařízení není místo"},
        {StandardStream::kInput, EIO, "chyba vstupu a výstupu"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(standard_stream_error_text(c.stream, static_cast<unsigned long>(c.code)), c.text)
            << c.code;
}

}  // namespace
}  // namespace varnok::cli
