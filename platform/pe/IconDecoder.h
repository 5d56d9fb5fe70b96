#pragma once
// Decoding one icon image as it sits in an .ico file or an RT_ICON resource:
// either a device-independent bitmap (BITMAPINFOHEADER, optional palette,
// XOR colour rows, AND mask rows; the header's height counts both halves) at
// 1, 4, 8, 24 or 32 bits without compression, or a PNG stream.
//
// The decoder reads only what the image's own header asks for and checks it
// against the bytes it is given; trailing bytes are ignored.

#include "platform/pe/IconDirectory.h"
#include "platform/pe/IconError.h"
#include "platform/pe/IconImage.h"

#include <cstdint>
#include <optional>
#include <span>

namespace corvane::pe {

// Size and colour depth from the image's header alone (cheap; no pixels).
std::optional<IconImageInfo> probeIconImage(std::span<const std::uint8_t> bytes, IconError* error = nullptr);

// The full image at its own size.
std::optional<IconImage> decodeIconImage(std::span<const std::uint8_t> bytes, IconError* error = nullptr);

}  // namespace corvane::pe
