#pragma once
// UTF-8 is the system code page. A "character" is one well-formed UTF-8
// sequence; any byte that does not start one is a character of its own, so
// every byte string splits into characters and no byte is ever lost.

#include <cstddef>
#include <string>
#include <string_view>

namespace corvane::utf8 {

// Length in bytes (1 to 4) of the character starting at p[0]; `size` > 0 is
// the number of bytes available. Overlong forms, surrogates and values above
// U+10FFFF are not well formed: their first byte counts alone.
std::size_t charLength(const char* p, std::size_t size);

// The code point of the character at p[0], or U+FFFD for an invalid byte.
char32_t decode(const char* p, std::size_t size);

// Appends the UTF-8 form of code point cp to out; a surrogate or a value
// beyond U+10FFFF has none and is appended as U+FFFD.
void append(std::string& out, char32_t cp);

// True when no byte has its high bit set (then bytes and characters coincide).
bool isAscii(std::string_view s);

// Number of characters in s.
std::size_t countChars(std::string_view s);

// Byte offset of character `index` in s; s.size() when index is at or past
// the end.
std::size_t byteOffset(std::string_view s, std::size_t index);

// Number of characters in the first `bytes` bytes of s; `bytes` must fall on a
// character boundary.
std::size_t charIndex(std::string_view s, std::size_t bytes);

// True when `offset` starts a character (or is s.size()).
bool isBoundary(std::string_view s, std::size_t offset);

}  // namespace corvane::utf8
