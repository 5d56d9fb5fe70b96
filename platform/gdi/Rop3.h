#pragma once
// The ternary raster operations. A ROP3 code's low byte of the index (bits
// 16-23 of the platform's DWORD value) is a truth table: bit i of it is the
// result for pattern P = bit 2 of i, source S = bit 1, destination D = bit 0
// (P = 0xF0, S = 0xCC, D = 0xAA). The engine applies it bitwise to whole pixels,
// so every one of the 256 operations works, with fast paths for common ones.

#include <cstdint>

namespace corvane::gdi {

// The truth-table byte of a platform raster-operation DWORD (e.g. 0x00CC0020 -> 0xCC).
constexpr std::uint8_t rop3Index(std::uint32_t rop) { return std::uint8_t(rop >> 16); }

// Does the operation read the source / the pattern / the destination?
constexpr bool rop3UsesSource(std::uint8_t rop) { return ((rop >> 2) & 0x33) != (rop & 0x33); }
constexpr bool rop3UsesPattern(std::uint8_t rop) { return ((rop >> 4) & 0x0F) != (rop & 0x0F); }
constexpr bool rop3UsesDestination(std::uint8_t rop) { return ((rop >> 1) & 0x55) != (rop & 0x55); }

// One pixel (or any 32 bits) through the truth table.
std::uint32_t rop3Apply(std::uint8_t rop, std::uint32_t p, std::uint32_t s, std::uint32_t d);

// A row: dst[i] = rop(pat[i], src[i], dst[i]). pat or src may be null when the
// operation does not use them.
void rop3Row(std::uint8_t rop, const std::uint32_t* pat, const std::uint32_t* src, std::uint32_t* dst, int count);

}  // namespace corvane::gdi
