/*
 * Evaluates ternary raster operations on 32-bit words. rop3Apply computes any truth table bitwise.
 * rop3Row applies one table across a row. It first tries a switch of common codes written as
 * direct expressions. Otherwise it calls rop3Apply for each pixel, with inputs the table ignores
 * replaced by zero.
 */
#include "platform/gdi/Rop3.h"

#include "platform/gdi/GdiApi.h"

#include <cstring>

namespace corvane::gdi {

std::uint32_t rop3Apply(std::uint8_t rop, std::uint32_t p, std::uint32_t s, std::uint32_t d)
{
    // Sum of minterms: each set bit i of the table contributes the pixels whose
    // (P, S, D) bits spell i.
    std::uint32_t result = 0;
    // For example, 0xCC has bits 2, 3, 6 and 7 set, and each of those has S=1, so the four terms
    // OR together to exactly s.
    for (int i = 0; i < 8; ++i) {
        if (!((rop >> i) & 1))
            continue;
        std::uint32_t term = (i & 4) ? p : ~p;
        term &= (i & 2) ? s : ~s;
        term &= (i & 1) ? d : ~d;
        result |= term;
    }
    return result;
}

void rop3Row(std::uint8_t rop, const std::uint32_t* pat, const std::uint32_t* src, std::uint32_t* dst, int count)
{
    // Zero or negative counts touch nothing, so pat, src and dst are not read.
    if (count <= 0)
        return;
    switch (rop) {
    case rop3Index(BLACKNESS): std::memset(dst, 0, std::size_t(count) * 4); return;
    case rop3Index(WHITENESS):
        for (int i = 0; i < count; ++i)
            dst[i] = 0xffffffffu;
        return;
    case 0xAA:  // destination unchanged
        return;
    // memmove rather than memcpy, so src and dst may overlap, as when a surface is copied onto
    // itself.
    case rop3Index(SRCCOPY): std::memmove(dst, src, std::size_t(count) * 4); return;
    case rop3Index(NOTSRCCOPY):
        for (int i = 0; i < count; ++i)
            dst[i] = ~src[i];
        return;
    case rop3Index(SRCAND):
        for (int i = 0; i < count; ++i)
            dst[i] &= src[i];
        return;
    case rop3Index(SRCPAINT):
        for (int i = 0; i < count; ++i)
            dst[i] |= src[i];
        return;
    case rop3Index(SRCINVERT):
        for (int i = 0; i < count; ++i)
            dst[i] ^= src[i];
        return;
    case rop3Index(SRCERASE):
        // Keeps source bits only where the destination bit is 0.
        for (int i = 0; i < count; ++i)
            dst[i] = src[i] & ~dst[i];
        return;
    case rop3Index(NOTSRCERASE):
        for (int i = 0; i < count; ++i)
            dst[i] = ~(src[i] | dst[i]);
        return;
    case rop3Index(MERGEPAINT):
        for (int i = 0; i < count; ++i)
            dst[i] |= ~src[i];
        return;
    case rop3Index(DSTINVERT):
        for (int i = 0; i < count; ++i)
            dst[i] = ~dst[i];
        return;
    case rop3Index(PATCOPY): std::memmove(dst, pat, std::size_t(count) * 4); return;
    case rop3Index(PATINVERT):
        for (int i = 0; i < count; ++i)
            dst[i] ^= pat[i];
        return;
    case rop3Index(MERGECOPY):
        for (int i = 0; i < count; ++i)
            dst[i] = pat[i] & src[i];
        return;
    case 0xB8:  // destination where the source is 1, pattern where it is 0
        for (int i = 0; i < count; ++i)
            dst[i] = (src[i] & dst[i]) | (~src[i] & pat[i]);
        return;
    case 0xE2:  // pattern where the source is 1, destination where it is 0
        for (int i = 0; i < count; ++i)
            dst[i] = (src[i] & pat[i]) | (~src[i] & dst[i]);
        return;
    default: break;
    }
    // Any other code goes through the general truth table. An input the table ignores is passed as
    // 0, so its pointer is never dereferenced and may be null.
    const bool usesP = rop3UsesPattern(rop);
    const bool usesS = rop3UsesSource(rop);
    for (int i = 0; i < count; ++i)
        dst[i] = rop3Apply(rop, usesP ? pat[i] : 0, usesS ? src[i] : 0, dst[i]);
}

}  // namespace corvane::gdi
