/*
 * Builds the fixed single-entry group directory and copies its raw memory out as the resource
 * bytes, so the byte count is the only input that varies.
 */
#include "iconwriter/GroupIconRecord.h"

#include <cstring>

namespace corvane::iconwriter {

GroupIconRecord GroupIconRecord::forImage(std::uint32_t byteCount)
{
    GroupIconRecord r{};
    r.header.idReserved = 0;
    r.header.idType = pe::ICON_DIR_TYPE_ICON;
    r.header.idCount = 1;
    r.entry.common.bWidth = 32;
    r.entry.common.bHeight = 32;
    r.entry.common.bColorCount = 0;
    r.entry.common.bReserved = 0;
    r.entry.common.wPlanes = 2;
    r.entry.common.wBitCount = 32;
    r.entry.common.dwBytesInRes = byteCount;
    r.entry.nId = 1;
    return r;
}

std::array<std::uint8_t, GroupIconRecord::kSize> GroupIconRecord::bytes() const
{
    std::array<std::uint8_t, kSize> b{};
    // Raw copy of the object in host byte order; the size assert in the header rules out padding.
    std::memcpy(b.data(), this, kSize);
    return b;
}

}  // namespace corvane::iconwriter
