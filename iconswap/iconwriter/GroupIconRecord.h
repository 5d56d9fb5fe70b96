#pragma once
// The group icon directory the writer puts into groups 1 and 128: one entry
// that names icon resource 1. Every field but the byte count is fixed; the
// record declares a 32 x 32 image at 32 bits, 2 planes, whatever the icon file
// holds, as the browser's installer has always written it.

#include "platform/pe/IconFormat.h"

#include <array>
#include <cstdint>

namespace corvane::iconwriter {

struct GroupIconRecord {
    pe::IconDirHeader header;
    pe::GroupIconDirEntry entry;

    static constexpr std::size_t kSize = sizeof(pe::IconDirHeader) + sizeof(pe::GroupIconDirEntry);

    static GroupIconRecord forImage(std::uint32_t byteCount);

    // The record as the resource stores it.
    std::array<std::uint8_t, kSize> bytes() const;
};
static_assert(sizeof(GroupIconRecord) == 20);

}  // namespace corvane::iconwriter
