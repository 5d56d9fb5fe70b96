// Build step: turns PNG drawings into the bytes of one .ico file, written as a
// C++ array, so the program carries its icon as data.
//
//   icon_data_writer OUT.cpp SYMBOL BITS:FILE.png [BITS:FILE.png ...]
//   icon_data_writer OUT.ico - BITS:FILE.png [...]     (the .ico file itself)
//
// Each image becomes a classic entry (bitmap header, colour pixels bottom-up,
// one-bit mask): 32 bits keep the PNG's alpha, 24 bits drop it and leave the
// mask (alpha below half) to cut out the background.

#include "platform/gdi/PngFile.h"

#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

namespace {

void put16(std::vector<std::uint8_t>& out, unsigned v)
{
    out.push_back(static_cast<std::uint8_t>(v & 0xff));
    out.push_back(static_cast<std::uint8_t>((v >> 8) & 0xff));
}

void put32(std::vector<std::uint8_t>& out, std::uint32_t v)
{
    put16(out, v & 0xffff);
    put16(out, v >> 16);
}

struct Entry {
    int width = 0;
    int height = 0;
    int bits = 0;
    std::vector<std::uint8_t> image;
};

bool encode(const corvane::gdi::Surface& s, int bits, Entry& e)
{
    e.width = s.width();
    e.height = s.height();
    e.bits = bits;
    if (e.width <= 0 || e.width > 256 || e.height <= 0 || e.height > 256 || (bits != 24 && bits != 32))
        return false;
    const std::size_t colourStride = ((static_cast<std::size_t>(e.width) * bits / 8) + 3) & ~std::size_t(3);
    const std::size_t maskStride = ((static_cast<std::size_t>(e.width) + 31) / 32) * 4;
    std::vector<std::uint8_t>& out = e.image;
    put32(out, 40);
    put32(out, static_cast<std::uint32_t>(e.width));
    put32(out, static_cast<std::uint32_t>(e.height * 2));
    put16(out, 1);
    put16(out, static_cast<unsigned>(bits));
    put32(out, 0);
    put32(out, static_cast<std::uint32_t>((colourStride + maskStride) * static_cast<std::size_t>(e.height)));
    for (int i = 0; i < 4; ++i)
        put32(out, 0);
    for (int y = e.height - 1; y >= 0; --y) {
        const std::uint32_t* row = s.scanline(y);
        std::size_t written = 0;
        for (int x = 0; x < e.width; ++x) {
            const std::uint32_t p = row[x];
            const std::uint8_t a = static_cast<std::uint8_t>(p >> 24);
            out.push_back(static_cast<std::uint8_t>(p & 0xff));
            out.push_back(static_cast<std::uint8_t>((p >> 8) & 0xff));
            out.push_back(static_cast<std::uint8_t>((p >> 16) & 0xff));
            written += 3;
            if (bits == 32) {
                out.push_back(a);
                ++written;
            }
        }
        out.insert(out.end(), colourStride - written, 0);
    }
    for (int y = e.height - 1; y >= 0; --y) {
        const std::uint32_t* row = s.scanline(y);
        std::vector<std::uint8_t> mask(maskStride, 0);
        for (int x = 0; x < e.width; ++x)
            if ((row[x] >> 24) < 128)
                mask[static_cast<std::size_t>(x / 8)] |= static_cast<std::uint8_t>(0x80 >> (x % 8));
        out.insert(out.end(), mask.begin(), mask.end());
    }
    return true;
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc < 4) {
        std::cerr << "usage: icon_data_writer OUT.cpp SYMBOL BITS:FILE.png...\n";
        return 2;
    }
    const std::string outPath = argv[1];
    const std::string symbol = argv[2];
    std::vector<Entry> entries;
    for (int i = 3; i < argc; ++i) {
        const std::string arg = argv[i];
        const auto colon = arg.find(':');
        if (colon == std::string::npos) {
            std::cerr << "icon_data_writer: expected BITS:FILE, got " << arg << "\n";
            return 2;
        }
        const int bits = std::stoi(arg.substr(0, colon));
        auto surface = corvane::gdi::PngFile::read(arg.substr(colon + 1));
        Entry e;
        if (!surface || !encode(*surface, bits, e)) {
            std::cerr << "icon_data_writer: cannot use " << arg << "\n";
            return 1;
        }
        entries.push_back(std::move(e));
    }
    std::vector<std::uint8_t> ico;
    put16(ico, 0);
    put16(ico, 1);
    put16(ico, static_cast<unsigned>(entries.size()));
    std::uint32_t offset = static_cast<std::uint32_t>(6 + 16 * entries.size());
    for (const Entry& e : entries) {
        ico.push_back(static_cast<std::uint8_t>(e.width == 256 ? 0 : e.width));
        ico.push_back(static_cast<std::uint8_t>(e.height == 256 ? 0 : e.height));
        ico.push_back(0);
        ico.push_back(0);
        put16(ico, 1);
        put16(ico, static_cast<unsigned>(e.bits));
        put32(ico, static_cast<std::uint32_t>(e.image.size()));
        put32(ico, offset);
        offset += static_cast<std::uint32_t>(e.image.size());
    }
    for (const Entry& e : entries)
        ico.insert(ico.end(), e.image.begin(), e.image.end());

    const std::string tmp = outPath + ".tmp";
    if (symbol == "-") {
        std::ofstream out(tmp, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(ico.data()), static_cast<std::streamsize>(ico.size()));
        if (!out) {
            std::remove(tmp.c_str());
            return 1;
        }
    } else {
        std::ofstream out(tmp, std::ios::trunc);
        out << "// Generated by icon_data_writer from the PNG drawings in res/icons. Do not edit.\n"
            << "#include <cstddef>\n#include <cstdint>\n\n"
            << "extern const std::uint8_t " << symbol << "[];\n"
            << "extern const std::size_t " << symbol << "Size;\n"
            << "const std::uint8_t " << symbol << "[] = {";
        for (std::size_t i = 0; i < ico.size(); ++i) {
            if (i % 16 == 0)
                out << "\n    ";
            out << static_cast<unsigned>(ico[i]) << ",";
        }
        out << "\n};\nconst std::size_t " << symbol << "Size = sizeof " << symbol << ";\n";
        if (!out) {
            std::remove(tmp.c_str());
            return 1;
        }
    }
    return std::rename(tmp.c_str(), outPath.c_str()) == 0 ? 0 : 1;
}
