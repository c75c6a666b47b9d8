// Code page 1250 (Central European) is the program's text encoding. Sources are UTF-8; the
// literals become CP1250 bytes at compile time through the _cp1250 suffix, and text meets the
// Win32 wide calls through the UTF-16 converters below.
#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <string_view>

#include "text/utf8.h"

namespace varnok {

namespace cp1250_detail {

// Unicode code points of the bytes 0x80..0xFF; 0 marks a byte the code page leaves undefined.
inline constexpr std::array<char16_t, 128> kHighHalf = {
    0x20AC, 0,      0x201A, 0,      0x201E, 0x2026, 0x2020, 0x2021, 0,      0x2030, 0x0160, 0x2039,
    0x015A, 0x0164, 0x017D, 0x0179, 0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0,      0x2122, 0x0161, 0x203A, 0x015B, 0x0165, 0x017E, 0x017A, 0x00A0, 0x02C7, 0x02D8, 0x0141,
    0x00A4, 0x0104, 0x00A6, 0x00A7, 0x00A8, 0x00A9, 0x015E, 0x00AB, 0x00AC, 0x00AD, 0x00AE, 0x017B,
    0x00B0, 0x00B1, 0x02DB, 0x0142, 0x00B4, 0x00B5, 0x00B6, 0x00B7, 0x00B8, 0x0105, 0x015F, 0x00BB,
    0x013D, 0x02DD, 0x013E, 0x017C, 0x0154, 0x00C1, 0x00C2, 0x0102, 0x00C4, 0x0139, 0x0106, 0x00C7,
    0x010C, 0x00C9, 0x0118, 0x00CB, 0x011A, 0x00CD, 0x00CE, 0x010E, 0x0110, 0x0143, 0x0147, 0x00D3,
    0x00D4, 0x0150, 0x00D6, 0x00D7, 0x0158, 0x016E, 0x00DA, 0x0170, 0x00DC, 0x00DD, 0x0162, 0x00DF,
    0x0155, 0x00E1, 0x00E2, 0x0103, 0x00E4, 0x013A, 0x0107, 0x00E7, 0x010D, 0x00E9, 0x0119, 0x00EB,
    0x011B, 0x00ED, 0x00EE, 0x010F, 0x0111, 0x0144, 0x0148, 0x00F3, 0x00F4, 0x0151, 0x00F6, 0x00F7,
    0x0159, 0x016F, 0x00FA, 0x0171, 0x00FC, 0x00FD, 0x0163, 0x02D9,
};

inline constexpr char kReplacement = '?';

constexpr char encode(char32_t code_point) {
    if (code_point < 0x80) return static_cast<char>(code_point);
    for (std::size_t i = 0; i < kHighHalf.size(); ++i) {
        if (kHighHalf[i] != 0 && kHighHalf[i] == code_point) return static_cast<char>(0x80 + i);
    }
    return kReplacement;
}

constexpr char16_t decode(char byte) {
    const auto b = static_cast<unsigned char>(byte);
    if (b < 0x80) return b;
    const char16_t unit = kHighHalf[b - 0x80];
    return unit != 0 ? unit : u'?';
}

template <std::size_t N>
struct Utf8Literal {
    char bytes[N]{};
    constexpr Utf8Literal(const char (&text)[N]) {
        for (std::size_t i = 0; i < N; ++i) bytes[i] = text[i];
    }
    constexpr std::string_view view() const { return {bytes, N - 1}; }
};

template <std::size_t N>
struct Cp1250Bytes {
    char bytes[N]{};
    std::size_t size = 0;
};

template <Utf8Literal S>
constexpr auto encode_literal() {
    Cp1250Bytes<sizeof(S.bytes)> out{};
    const std::string_view in = S.view();
    std::size_t pos = 0;
    while (pos < in.size()) out.bytes[out.size++] = encode(next_utf8_code_point(in, pos));
    return out;
}

template <Utf8Literal S>
inline constexpr auto kEncoded = encode_literal<S>();

}  // namespace cp1250_detail

// "Přesnost"_cp1250 is the CP1250 form of a UTF-8 literal, made by the compiler.
template <cp1250_detail::Utf8Literal S>
constexpr std::string_view operator""_cp1250() {
    const auto& encoded = cp1250_detail::kEncoded<S>;
    return {encoded.bytes, encoded.size};
}

std::u16string cp1250_to_utf16(std::string_view text);
std::string utf16_to_cp1250(std::u16string_view text);
std::string utf8_to_cp1250(std::string_view text);
std::string cp1250_to_utf8(std::string_view text);

}  // namespace varnok
