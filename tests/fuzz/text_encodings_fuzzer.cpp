// The program's own readers and writers of UTF-8, UTF-16 and CP1250 on any bytes: each reader
// moves on within the text, and each round trip gives back what the headers say it keeps.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "tests/fuzz/fuzz_support.h"
#include "text/cp1250.h"
#include "text/utf16_text.h"
#include "text/utf8.h"

namespace {

using varnok::fuzz::require;

// Whether the strict reader takes the whole text, character by character.
bool well_formed(std::string_view text) {
    // An empty text counts as well-formed. A length of 0 has to return before remove_prefix, since
    // removing nothing would keep the loop going for ever.
    while (!text.empty()) {
        const varnok::Utf8Character character = varnok::well_formed_utf8_character(text);
        if (character.length == 0) return false;
        text.remove_prefix(character.length);
    }
    return true;
}

// Only the lenient reader moves pos, so the strict reader is tried wherever the lenient one stops,
// not at every byte.
void check_utf8_readers(std::string_view text) {
    for (std::size_t pos = 0; pos < text.size();) {
        const std::size_t start = pos;
        const char32_t lenient = varnok::next_utf8_code_point(text, pos);
        require(pos > start && pos - start <= 4 && pos <= text.size(),
                "the lenient reader moves on by one to four bytes within the text");
        const varnok::Utf8Character strict = varnok::well_formed_utf8_character(text.substr(start));
        // Nothing well-formed starts here, so the lenient reader's code is held to no value; only
        // its step was checked.
        if (strict.length == 0) continue;
        require(strict.length == pos - start && strict.code == lenient,
                "both readers read a well-formed character alike");
        std::string written;
        varnok::append_utf8(written, strict.code);
        require(written == text.substr(start, strict.length),
                "a well-formed character is written back as it was read");
    }
}

void check_utf8_round_trips(std::string_view text) {
    const std::string back = varnok::utf16_to_utf8(varnok::utf8_to_utf16(text));
    require(well_formed(back), "UTF-8 through UTF-16 comes back well-formed");
    // The result must be well-formed for any input, but equal only for well-formed input: UTF-16
    // has no place for the bytes of a malformed sequence.
    if (well_formed(text)) require(back == text, "well-formed UTF-8 keeps through UTF-16");
    const std::string cp1250 = varnok::utf8_to_cp1250(text);
    // This holds for malformed text too, so both ways have to treat a broken sequence alike.
    require(cp1250 == varnok::utf16_to_cp1250(varnok::utf8_to_utf16(text)),
            "UTF-8 becomes the same CP1250 directly and through UTF-16");
}

// The input's bytes in pairs, low byte first.
std::u16string units_of(std::string_view bytes) {
    std::u16string units;
    // An odd last byte is dropped. Comparing pos + 1 rather than size() - 1 keeps an empty input
    // from wrapping round. The bytes 3D D8 00 give the one unit 0xD83D; without the casts to
    // unsigned char, a byte from 0x80 up could be sign-extended and spoil the other half.
    for (std::size_t pos = 0; pos + 1 < bytes.size(); pos += 2)
        units.push_back(static_cast<char16_t>(static_cast<unsigned char>(bytes[pos]) |
                                              static_cast<unsigned char>(bytes[pos + 1]) << 8));
    return units;
}

void check_utf16(std::u16string_view units) {
    std::u16string paired;  // lone surrogates as U+FFFD, which the writer gives for them
    for (std::size_t pos = 0; pos < units.size();) {
        const std::size_t start = pos;
        const char32_t code = varnok::next_utf16_code_point(units, pos);
        require(pos > start && pos - start <= 2 && pos <= units.size(),
                "the UTF-16 reader moves on by one or two units within the text");
        // A genuine U+FFFD in the units comes this way too and adds the same single unit, so it
        // needs no telling apart from a lone surrogate.
        if (code == varnok::kReplacementCharacter)
            paired += u'\uFFFD';
        else
            paired += units.substr(start, pos - start);
    }
    const std::string utf8 = varnok::utf16_to_utf8(units);
    require(well_formed(utf8), "UTF-16 becomes well-formed UTF-8");
    require(varnok::utf8_to_utf16(utf8) == paired,
            "UTF-16 keeps through UTF-8, a lone surrogate as U+FFFD");
}

// The bytes CP1250 leaves undefined come back as '?'; every other byte as itself.
void check_cp1250(std::string_view bytes) {
    std::string expected(bytes);
    // A real '?' also decodes to u'?' and is overwritten with itself, so only the undefined bytes
    // change.
    for (char& byte : expected)
        if (varnok::cp1250_detail::decode(byte) == u'?') byte = '?';
    const std::string utf8 = varnok::cp1250_to_utf8(bytes);
    require(well_formed(utf8), "CP1250 becomes well-formed UTF-8");
    require(varnok::utf8_to_cp1250(utf8) == expected, "CP1250 keeps through UTF-8");
    require(varnok::utf16_to_cp1250(varnok::cp1250_to_utf16(bytes)) == expected,
            "CP1250 keeps through UTF-16");
    require(varnok::utf8_to_utf16(utf8) == varnok::cp1250_to_utf16(bytes),
            "CP1250 becomes the same UTF-16 directly and through UTF-8");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes = varnok::fuzz::text_of(data, size);
    check_utf8_readers(bytes);
    check_utf8_round_trips(bytes);
    // The temporary string lives until the call returns, so the view check_utf16 takes of it stays
    // valid.
    check_utf16(units_of(bytes));
    check_cp1250(bytes);
    return 0;
}
