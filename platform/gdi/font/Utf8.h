#pragma once
// Character iteration for text drawing, over the base layer's UTF-8 rules:
// a byte that does not start a well-formed sequence is a character of its
// own and draws as U+FFFD. Every offset handed out lies on a character
// boundary, so text is never split inside a sequence.

#include <cstddef>
#include <string_view>

#include "platform/base/Utf8.h"

namespace corvane::gdi {

struct Utf8Char {
    char32_t codePoint;
    std::size_t length;  // bytes, at least 1
};

// The character starting at `pos` (pos < text.size()).
inline Utf8Char decodeUtf8(std::string_view text, std::size_t pos)
{
    const char* p = text.data() + pos;
    const std::size_t n = text.size() - pos;
    const std::size_t len = utf8::charLength(p, n);
    return {utf8::decode(p, n), len};
}

// Calls fn(codePoint, offset, length) for each character.
template <typename Fn>
void forEachChar(std::string_view text, Fn&& fn)
{
    std::size_t pos = 0;
    while (pos < text.size()) {
        const Utf8Char c = decodeUtf8(text, pos);
        fn(c.codePoint, pos, c.length);
        pos += c.length;
    }
}

}  // namespace corvane::gdi
