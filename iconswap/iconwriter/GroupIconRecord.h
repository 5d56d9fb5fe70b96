#pragma once
// The group icon directory the writer puts into groups 1 and 128: one entry
// that names icon resource 1. Every field but the byte count is fixed; the
// record declares a 32 x 32 image at 32 bits, 2 planes, whatever the icon file
// holds, as the browser's installer has always written it.

#include <array>
#include <cstdint>

namespace corvane::iconwriter {

struct GroupIconRecord {
    static constexpr std::size_t kSize = 20;

    std::uint16_t reserved = 0;
    std::uint16_t type = 1;  // icon
    std::uint16_t count = 1;
    std::uint8_t width = 32;
    std::uint8_t height = 32;
    std::uint8_t colorCount = 0;
    std::uint8_t entryReserved = 0;
    std::uint16_t planes = 2;
    std::uint16_t bitCount = 32;
    std::uint32_t bytesInRes = 0;
    std::uint16_t id = 1;

    static GroupIconRecord forImage(std::uint32_t byteCount)
    {
        GroupIconRecord r;
        r.bytesInRes = byteCount;
        return r;
    }

    // Little-endian, packed on 2-byte boundaries with no padding.
    std::array<std::uint8_t, kSize> bytes() const;
};

}  // namespace corvane::iconwriter
