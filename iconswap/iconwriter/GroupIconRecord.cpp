#include "iconwriter/GroupIconRecord.h"

namespace corvane::iconwriter {

std::array<std::uint8_t, GroupIconRecord::kSize> GroupIconRecord::bytes() const
{
    std::array<std::uint8_t, kSize> b {};
    auto put16 = [&](std::size_t off, std::uint16_t v) {
        b[off] = static_cast<std::uint8_t>(v);
        b[off + 1] = static_cast<std::uint8_t>(v >> 8);
    };
    put16(0, reserved);
    put16(2, type);
    put16(4, count);
    b[6] = width;
    b[7] = height;
    b[8] = colorCount;
    b[9] = entryReserved;
    put16(10, planes);
    put16(12, bitCount);
    put16(14, static_cast<std::uint16_t>(bytesInRes));
    put16(16, static_cast<std::uint16_t>(bytesInRes >> 16));
    put16(18, id);
    return b;
}

}  // namespace corvane::iconwriter
