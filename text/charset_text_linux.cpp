#include "text/charset_text_linux.h"

#include <errno.h>
#include <iconv.h>

#include <array>
#include <cctype>

namespace varnok {

namespace {

class Converter {
  public:
    Converter(const std::string& from, const std::string& to)
        : handle_(iconv_open((to + "//TRANSLIT").c_str(), from.c_str())) {}
    ~Converter() {
        if (opened()) iconv_close(handle_);
    }
    Converter(const Converter&) = delete;
    Converter& operator=(const Converter&) = delete;

    bool opened() const { return handle_ != reinterpret_cast<iconv_t>(-1); }
    iconv_t handle() const { return handle_; }

  private:
    iconv_t handle_;
};

bool is_continuation_byte(char byte) {
    return (static_cast<unsigned char>(byte) & 0xC0) == 0x80;
}

}  // namespace

bool is_utf8_charset(std::string_view name) {
    std::string letters;
    for (char c : name) {
        if (std::isalnum(static_cast<unsigned char>(c))) {
            letters += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        }
    }
    return letters == "UTF8";
}

std::optional<std::string> text_in_charset(std::string_view text, const std::string& from,
                                           const std::string& to) {
    const Converter converter(from, to);
    if (!converter.opened()) return std::nullopt;
    const bool from_utf8 = is_utf8_charset(from);
    std::string converted;
    std::array<char, 256> buffer;
    // iconv takes a non-const input pointer but does not write through it.
    char* in = const_cast<char*>(text.data());
    std::size_t in_left = text.size();
    while (in_left > 0) {
        char* out = buffer.data();
        std::size_t out_left = buffer.size();
        const std::size_t result = iconv(converter.handle(), &in, &in_left, &out, &out_left);
        converted.append(buffer.data(), buffer.size() - out_left);
        if (result != static_cast<std::size_t>(-1) || errno == E2BIG) continue;
        // A byte that begins no character of `from` (EILSEQ), or a character cut off at the
        // end (EINVAL): "?" for it, and on after it.
        converted += '?';
        ++in;
        --in_left;
        while (from_utf8 && in_left > 0 && is_continuation_byte(*in)) {
            ++in;
            --in_left;
        }
    }
    // What a stateful set still owes at the end (a shift back to its initial state).
    char* out = buffer.data();
    std::size_t out_left = buffer.size();
    iconv(converter.handle(), nullptr, nullptr, &out, &out_left);
    converted.append(buffer.data(), buffer.size() - out_left);
    return converted;
}

}  // namespace varnok
