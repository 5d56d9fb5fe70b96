#pragma once
// Little-endian field reads for the icon code. Callers check the range first
// (`off < size && len <= size - off`); these only assemble the bytes.

#include <cstddef>
#include <cstdint>
#include <span>

namespace corvane::pe::iconbytes {

// True when `len` bytes starting at `off` lie inside a buffer of `size` bytes.
// Written so that no addition can overflow.
constexpr bool inRange(std::uint64_t size, std::uint64_t off, std::uint64_t len)
{
    return off <= size && len <= size - off;
}

inline std::uint16_t le16(std::span<const std::uint8_t> b, std::size_t off)
{
    return static_cast<std::uint16_t>(b[off] | (b[off + 1] << 8));
}

inline std::uint32_t le32(std::span<const std::uint8_t> b, std::size_t off)
{
    return static_cast<std::uint32_t>(b[off]) | (static_cast<std::uint32_t>(b[off + 1]) << 8)
        | (static_cast<std::uint32_t>(b[off + 2]) << 16) | (static_cast<std::uint32_t>(b[off + 3]) << 24);
}

inline std::uint32_t be32(std::span<const std::uint8_t> b, std::size_t off)
{
    return (static_cast<std::uint32_t>(b[off]) << 24) | (static_cast<std::uint32_t>(b[off + 1]) << 16)
        | (static_cast<std::uint32_t>(b[off + 2]) << 8) | static_cast<std::uint32_t>(b[off + 3]);
}

}  // namespace corvane::pe::iconbytes
