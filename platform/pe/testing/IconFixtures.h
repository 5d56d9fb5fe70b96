#pragma once
// Builders for icon bytes used by the icon tests: bitmap images at any depth
// the format allows, PNG images (through libpng's writer), .ico files and
// group icon resources. Kept independent of the decoder's code.

#include <png.h>

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace corvane::pe::fixtures {

using Bytes = std::vector<std::uint8_t>;

inline void put16(Bytes& b, std::uint32_t v)
{
    b.push_back(static_cast<std::uint8_t>(v));
    b.push_back(static_cast<std::uint8_t>(v >> 8));
}

inline void put32(Bytes& b, std::uint32_t v)
{
    put16(b, v & 0xffff);
    put16(b, v >> 16);
}

inline void set32(Bytes& b, std::size_t off, std::uint32_t v)
{
    for (int i = 0; i < 4; ++i)
        b[off + static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(v >> (8 * i));
}

struct Dib {
    int width = 0;
    int height = 0;  // of the image; the header gets twice this
    int bitCount = 32;
    std::vector<std::uint32_t> palette;  // 0x00RRGGBB, written as B, G, R, 0
    std::vector<std::uint32_t> pixels;   // top-down; palette indexes at 8 bits or less, else 0xAARRGGBB
    std::vector<std::uint8_t> mask;      // top-down; 1 = AND bit set; empty = all clear
    std::uint32_t clrUsed = 0;           // written as is
};

// A BITMAPINFOHEADER image with its palette, colour rows and mask rows,
// bottom-up, each row padded to four bytes.
inline Bytes encodeDib(const Dib& d)
{
    Bytes b;
    put32(b, 40);
    put32(b, static_cast<std::uint32_t>(d.width));
    put32(b, static_cast<std::uint32_t>(d.height * 2));
    put16(b, 1);
    put16(b, static_cast<std::uint32_t>(d.bitCount));
    put32(b, 0);  // BI_RGB
    put32(b, 0);
    put32(b, 0);
    put32(b, 0);
    put32(b, d.clrUsed);
    put32(b, 0);
    for (std::uint32_t c : d.palette)
        put32(b, c & 0xffffff);
    const std::size_t xorStride = (static_cast<std::size_t>(d.width) * static_cast<std::size_t>(d.bitCount) + 31) / 32 *
                                  4;
    const std::size_t andStride = (static_cast<std::size_t>(d.width) + 31) / 32 * 4;
    for (int y = d.height - 1; y >= 0; --y) {
        Bytes row(xorStride, 0);
        for (int x = 0; x < d.width; ++x) {
            const std::uint32_t p = d.pixels[static_cast<std::size_t>(y * d.width + x)];
            const auto ux = static_cast<std::size_t>(x);
            switch (d.bitCount) {
            case 1: row[ux / 8] |= static_cast<std::uint8_t>((p & 1) << (7 - ux % 8)); break;
            case 4: row[ux / 2] |= static_cast<std::uint8_t>((p & 0xf) << (ux % 2 ? 0 : 4)); break;
            case 8: row[ux] = static_cast<std::uint8_t>(p); break;
            case 24:
                row[ux * 3] = static_cast<std::uint8_t>(p);
                row[ux * 3 + 1] = static_cast<std::uint8_t>(p >> 8);
                row[ux * 3 + 2] = static_cast<std::uint8_t>(p >> 16);
                break;
            case 32:
                row[ux * 4] = static_cast<std::uint8_t>(p);
                row[ux * 4 + 1] = static_cast<std::uint8_t>(p >> 8);
                row[ux * 4 + 2] = static_cast<std::uint8_t>(p >> 16);
                row[ux * 4 + 3] = static_cast<std::uint8_t>(p >> 24);
                break;
            }
        }
        b.insert(b.end(), row.begin(), row.end());
    }
    for (int y = d.height - 1; y >= 0; --y) {
        Bytes row(andStride, 0);
        for (int x = 0; x < d.width && !d.mask.empty(); ++x)
            if (d.mask[static_cast<std::size_t>(y * d.width + x)])
                row[static_cast<std::size_t>(x) / 8] |= static_cast<std::uint8_t>(0x80 >> (x % 8));
        b.insert(b.end(), row.begin(), row.end());
    }
    return b;
}

// A PNG of straight 0xAARRGGBB pixels, top-down.
inline Bytes encodePng(int width, int height, const std::vector<std::uint32_t>& argb)
{
    std::vector<std::uint8_t> rgba;
    for (std::uint32_t p : argb) {
        rgba.push_back(static_cast<std::uint8_t>(p >> 16));
        rgba.push_back(static_cast<std::uint8_t>(p >> 8));
        rgba.push_back(static_cast<std::uint8_t>(p));
        rgba.push_back(static_cast<std::uint8_t>(p >> 24));
    }
    png_image img;
    std::memset(&img, 0, sizeof img);
    img.version = PNG_IMAGE_VERSION;
    img.width = static_cast<png_uint_32>(width);
    img.height = static_cast<png_uint_32>(height);
    img.format = PNG_FORMAT_RGBA;
    png_alloc_size_t size = 0;
    png_image_write_to_memory(&img, nullptr, &size, 0, rgba.data(), 0, nullptr);
    Bytes out(size);
    png_image_write_to_memory(&img, out.data(), &size, 0, rgba.data(), 0, nullptr);
    out.resize(size);
    return out;
}

// Reads a PNG file into straight 0xAARRGGBB pixels; empty on failure.
inline std::vector<std::uint32_t> readPngFile(const std::string& path, int& width, int& height)
{
    png_image img;
    std::memset(&img, 0, sizeof img);
    img.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&img, path.c_str()))
        return {};
    img.format = PNG_FORMAT_RGBA;
    std::vector<std::uint8_t> buf(PNG_IMAGE_SIZE(img));
    if (!png_image_finish_read(&img, nullptr, buf.data(), 0, nullptr))
        return {};
    width = static_cast<int>(img.width);
    height = static_cast<int>(img.height);
    std::vector<std::uint32_t> out;
    for (std::size_t i = 0; i + 3 < buf.size(); i += 4)
        out.push_back((static_cast<std::uint32_t>(buf[i + 3]) << 24) | (static_cast<std::uint32_t>(buf[i]) << 16) |
                      (static_cast<std::uint32_t>(buf[i + 1]) << 8) | buf[i + 2]);
    return out;
}

struct IcoEntry {
    Bytes image;
    int width = 0;  // declared; 256 is written as 0
    int height = 0;
    std::uint16_t bitCount = 0;
};

// The directory header and the fields both entry forms share; `last` appends
// each entry's final field (a file offset in a .ico, a resource id in a group).
template <class Last>
inline Bytes buildDirectory(const std::vector<IcoEntry>& entries, Last last)
{
    Bytes b;
    put16(b, 0);
    put16(b, 1);
    put16(b, static_cast<std::uint32_t>(entries.size()));
    for (const IcoEntry& e : entries) {
        b.push_back(static_cast<std::uint8_t>(e.width & 0xff));
        b.push_back(static_cast<std::uint8_t>(e.height & 0xff));
        b.push_back(0);
        b.push_back(0);
        put16(b, 1);
        put16(b, e.bitCount);
        put32(b, static_cast<std::uint32_t>(e.image.size()));
        last(b, e);
    }
    return b;
}

// An .ico file: directory, then the images in order.
inline Bytes buildIco(const std::vector<IcoEntry>& entries)
{
    std::uint32_t offset = static_cast<std::uint32_t>(6 + 16 * entries.size());
    Bytes b = buildDirectory(entries, [&](Bytes& out, const IcoEntry& e) {
        put32(out, offset);
        offset += static_cast<std::uint32_t>(e.image.size());
    });
    for (const IcoEntry& e : entries)
        b.insert(b.end(), e.image.begin(), e.image.end());
    return b;
}

// A group icon resource naming RT_ICON ids 1, 2, ... in the entries' order.
inline Bytes buildGroup(const std::vector<IcoEntry>& entries, std::uint16_t firstId = 1)
{
    std::uint16_t id = firstId;
    return buildDirectory(entries, [&](Bytes& out, const IcoEntry&) { put16(out, id++); });
}

inline Bytes readFile(const std::filesystem::path& p)
{
    std::ifstream in(p, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), {});
}

inline void writeFile(const std::filesystem::path& p, const Bytes& b)
{
    std::ofstream out(p, std::ios::binary);
    out.write(reinterpret_cast<const char*>(b.data()), static_cast<std::streamsize>(b.size()));
}

// A repeatable colour per pixel, distinct across a 64 x 64 image.
inline std::uint32_t patternColour(int x, int y)
{
    return (static_cast<std::uint32_t>(x * 4) << 16) | (static_cast<std::uint32_t>(y * 4) << 8) |
           static_cast<std::uint32_t>((x * 7 + y * 13) & 0xff);
}

}  // namespace corvane::pe::fixtures
