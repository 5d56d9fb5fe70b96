/*
 * Builds whole .ico files in memory. Little-endian writers emit 16- and 32-bit fields, and icoFile
 * lays out the icon header, one directory entry, a 40-byte bitmap header, 32-bit pixels and an
 * all-zero mask.
 */
#pragma once
// Icon files made in memory for the monkey's program folder and its tests.

#include <cstdint>
#include <string>

namespace monkey {

namespace ico {
inline void put16(std::string& out, unsigned v)
{
    out += static_cast<char>(v & 0xff);
    out += static_cast<char>((v >> 8) & 0xff);
}

inline void put32(std::string& out, std::uint32_t v)
{
    ico::put16(out, v & 0xffff);
    ico::put16(out, v >> 16);
}

}  // namespace ico

// An .ico file of one square 32-bit image with a diagonal pattern.
inline std::string icoFile(int size)
{
    // The mask holds one bit per pixel, with rows padded to four bytes: 32 pixels give 4 bytes a
    // row, 48 give 8. For size 32 the image takes 40 + 4096 + 128 = 4264 bytes.
    const std::uint32_t maskRow = static_cast<std::uint32_t>((size + 31) / 32 * 4);
    const std::uint32_t imageBytes = 40 + static_cast<std::uint32_t>(size * size * 4) + maskRow * size;
    std::string out;
    ico::put16(out, 0);
    ico::put16(out, 1);
    ico::put16(out, 1);
    // In an icon directory entry, a width or height byte of 0 stands for 256.
    out += static_cast<char>(size >= 256 ? 0 : size);
    out += static_cast<char>(size >= 256 ? 0 : size);
    out += '\0';
    out += '\0';
    ico::put16(out, 1);
    ico::put16(out, 32);
    ico::put32(out, imageBytes);
    // The image starts at byte 22, just past the 6-byte header and the single 16-byte entry.
    ico::put32(out, 22);
    ico::put32(out, 40);
    ico::put32(out, static_cast<std::uint32_t>(size));
    // The bitmap height counts both the colour rows and the mask rows, so it is twice the size.
    ico::put32(out, static_cast<std::uint32_t>(size * 2));
    ico::put16(out, 1);
    ico::put16(out, 32);
    ico::put32(out, 0);
    ico::put32(out, static_cast<std::uint32_t>(size * size * 4) + maskRow * size);
    for (int i = 0; i < 4; ++i)
        ico::put32(out, 0);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x)
            ico::put32(out, ((x + y) % 7 == 0) ? 0xff1060c0u : 0xffe0d020u);
    out += std::string(maskRow * static_cast<std::uint32_t>(size), '\0');
    return out;
}

}  // namespace monkey
