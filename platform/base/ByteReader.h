#pragma once
// A bounds-checked view of bytes that came from outside: a file, a resource, a
// fuzzer. Every read says whether the range lies inside the bytes and yields
// nothing when it does not, so a parser cannot read past the end by forgetting
// a check. Ranges are compared so that no addition can overflow.

#include "platform/base/LittleEndian.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>

namespace corvane {

// True when `len` bytes starting at `off` lie inside `size` bytes.
constexpr bool inRange(std::uint64_t size, std::uint64_t off, std::uint64_t len)
{
    return off <= size && len <= size - off;
}

class ByteReader {
public:
    explicit ByteReader(std::span<const std::uint8_t> bytes) : m_bytes(bytes) {}

    std::size_t size() const { return m_bytes.size(); }
    bool has(std::uint64_t off, std::uint64_t len) const { return inRange(m_bytes.size(), off, len); }

    std::optional<std::uint8_t> u8(std::size_t off) const
    {
        if (!has(off, 1))
            return std::nullopt;
        return m_bytes[off];
    }
    std::optional<std::uint16_t> u16(std::size_t off) const
    {
        if (!has(off, 2))
            return std::nullopt;
        return readLe16(m_bytes.data() + off);
    }
    std::optional<std::uint32_t> u32(std::size_t off) const
    {
        if (!has(off, 4))
            return std::nullopt;
        return readLe32(m_bytes.data() + off);
    }
    // Big-endian, as PNG stores its numbers.
    std::optional<std::uint32_t> be32(std::size_t off) const
    {
        if (!has(off, 4))
            return std::nullopt;
        return readBe32(m_bytes.data() + off);
    }
    // An on-disk structure of little-endian fields (alignment 1).
    template <typename T>
    std::optional<T> get(std::size_t off) const
    {
        if (!has(off, sizeof(T)))
            return std::nullopt;
        return fromBytes<T>(m_bytes.data() + off);
    }
    // The bytes [off, off + len); empty when they are not all inside.
    std::span<const std::uint8_t> span(std::size_t off, std::size_t len) const
    {
        if (!has(off, len))
            return {};
        return m_bytes.subspan(off, len);
    }

    // A NUL-terminated single-byte string starting at `off` and ending before
    // `end`; nothing when no terminator comes first.
    std::optional<std::string> cstring(std::size_t off, std::size_t end) const;
    // A NUL-terminated UTF-16LE string before `end`, as UTF-8.
    std::optional<std::string> wstring(std::size_t off, std::size_t end) const;
    // `count` UTF-16LE units as UTF-8; nothing when they are not all inside.
    std::optional<std::string> utf16(std::size_t off, std::size_t count) const;

private:
    std::span<const std::uint8_t> m_bytes;
};

}  // namespace corvane
