/*
 * Splits byte strings into UTF-8 characters and converts between code points and bytes. charLength
 * is the core: decode, countChars, byteOffset, charIndex and isBoundary all step through text with
 * it, so a byte that starts no well-formed sequence is always treated as a one-byte character.
 */
#include "platform/base/Utf8.h"

#include <cstdint>
#include <cstring>

namespace corvane::utf8 {

namespace {

inline unsigned char byteAt(const char* p, std::size_t i) { return static_cast<unsigned char>(p[i]); }
// Continuation bytes are 10xxxxxx, 0x80 to 0xBF.
inline bool isContinuation(unsigned char b) { return (b & 0xC0) == 0x80; }

}  // namespace

std::size_t charLength(const char* p, std::size_t size)
{
    unsigned char b0 = byteAt(p, 0);
    if (b0 < 0x80)
        return 1;
    // The ranges of the second byte exclude overlong forms (E0, F0),
    // surrogates (ED) and values beyond U+10FFFF (F4).
    std::size_t need;
    // The second byte must lie in [lo, hi]; only E0, ED, F0 and F4 narrow the usual 80..BF range.
    // For example, E0 80 80 is an overlong form and fails because 0x80 is below 0xA0.
    unsigned char lo = 0x80, hi = 0xBF;
    if (b0 >= 0xC2 && b0 <= 0xDF) {
        need = 2;
    } else if (b0 >= 0xE0 && b0 <= 0xEF) {
        need = 3;
        if (b0 == 0xE0)
            lo = 0xA0;
        else if (b0 == 0xED)
            hi = 0x9F;
    } else if (b0 >= 0xF0 && b0 <= 0xF4) {
        need = 4;
        if (b0 == 0xF0)
            lo = 0x90;
        else if (b0 == 0xF4)
            hi = 0x8F;
    } else {
        // 80..C1 and F5..FF never start a sequence.
        return 1;
    }
    // A sequence cut short by the end of the input counts as its first byte alone.
    if (size < need)
        return 1;
    unsigned char b1 = byteAt(p, 1);
    if (b1 < lo || b1 > hi)
        return 1;
    for (std::size_t i = 2; i < need; ++i) {
        if (!isContinuation(byteAt(p, i)))
            return 1;
    }
    return need;
}

char32_t decode(const char* p, std::size_t size)
{
    std::size_t n = charLength(p, size);
    unsigned char b0 = byteAt(p, 0);
    if (n == 1)
        return b0 < 0x80 ? char32_t(b0) : char32_t(0xFFFD);
    // Masks off the length bits of the first byte: 0x1F for two bytes, 0x0F for three, 0x07 for
    // four. For C3 A9 this gives 0x03, then (0x03 << 6) | 0x29 = U+00E9.
    char32_t cp = b0 & (0xFF >> (n + 1));
    for (std::size_t i = 1; i < n; ++i)
        cp = (cp << 6) | (byteAt(p, i) & 0x3F);
    return cp;
}

void append(std::string& out, char32_t cp)
{
    if ((cp >= 0xD800 && cp < 0xE000) || cp > 0x10FFFF)
        cp = 0xFFFD;
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        // For U+20AC: 0xE0 | 0x2, 0x80 | 0x02, 0x80 | 0x2C gives E2 82 AC.
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

bool isAscii(std::string_view s)
{
    const char* p = s.data();
    std::size_t n = s.size();
    // Eight bytes at a time: any high bit makes the string non-ASCII.
    while (n >= 8) {
        std::uint64_t w;
        // memcpy reads the eight bytes without needing them to be aligned.
        std::memcpy(&w, p, 8);
        if (w & 0x8080808080808080ull)
            return false;
        p += 8;
        n -= 8;
    }
    while (n > 0) {
        if (byteAt(p, 0) & 0x80)
            return false;
        ++p;
        --n;
    }
    return true;
}

std::size_t countChars(std::string_view s)
{
    std::size_t count = 0;
    // Each step advances at least one byte, so the loop always ends at s.size().
    for (std::size_t i = 0; i < s.size(); ++count)
        i += charLength(s.data() + i, s.size() - i);
    return count;
}

std::size_t byteOffset(std::string_view s, std::size_t index)
{
    std::size_t i = 0;
    while (index > 0 && i < s.size()) {
        i += charLength(s.data() + i, s.size() - i);
        --index;
    }
    return i;
}

std::size_t charIndex(std::string_view s, std::size_t bytes)
{
    if (bytes > s.size())
        bytes = s.size();
    return countChars(s.substr(0, bytes));
}

bool isBoundary(std::string_view s, std::size_t offset)
{
    // Offsets past the end are never boundaries.
    if (offset >= s.size())
        return offset == s.size();
    // Only continuation bytes can sit inside a character, and only when one of
    // the three bytes before them starts a sequence long enough to cover them.
    // A byte that is not a continuation byte always starts a character.
    if (!isContinuation(byteAt(s.data(), offset)))
        return true;
    // The loop stops at the start of the string, so a continuation byte in the first three bytes
    // with no lead byte before it stands alone.
    for (std::size_t k = 1; k <= 3 && k <= offset; ++k) {
        unsigned char b = byteAt(s.data(), offset - k);
        if (isContinuation(b))
            continue;
        // The byte at the offset is inside the sequence only when that sequence is longer than k.
        // For E2 82 AC with offset 2, k = 2 finds E2, whose length 3 exceeds 2, so this is not a
        // boundary.
        return charLength(s.data() + offset - k, s.size() - (offset - k)) <= k;
    }
    return true;
}

}  // namespace corvane::utf8
