#pragma once
// Copying a text out to a caller's fixed buffer, the way the facade's
// Get...A functions return names and paths.

#include "platform/base/WinTypes.h"

#include <algorithm>
#include <cstring>
#include <string_view>

namespace corvane::user {

// Copies as much of `text` as fits into `out` (`size` bytes, the terminating
// zero included) and returns the bytes copied; 0 without a buffer.
inline int copyToBuffer(std::string_view text, LPSTR out, int size)
{
    if (!out || size <= 0)
        return 0;
    const std::size_t n = std::min<std::size_t>(text.size(), static_cast<std::size_t>(size - 1));
    std::memcpy(out, text.data(), n);
    out[n] = 0;
    return static_cast<int>(n);
}

}  // namespace corvane::user
