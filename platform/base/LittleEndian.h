#pragma once
// Little-endian values as the file formats store them. A `LittleEndian<T>`
// field has alignment 1 and the format's byte order on any host, so an on-disk
// structure made of them can be copied straight from or to a file's bytes.

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <type_traits>

namespace corvane {

template <typename T>
struct LittleEndian {
    static_assert(std::is_unsigned_v<T>);
    std::uint8_t bytes[sizeof(T)];

    T value() const
    {
        T v = 0;
        for (std::size_t i = 0; i < sizeof(T); ++i)
            v = static_cast<T>(v | (static_cast<T>(bytes[i]) << (8 * i)));
        return v;
    }
    void set(T v)
    {
        for (std::size_t i = 0; i < sizeof(T); ++i)
            bytes[i] = static_cast<std::uint8_t>(v >> (8 * i));
    }
    operator T() const { return value(); }
    LittleEndian& operator=(T v)
    {
        set(v);
        return *this;
    }
};
using le16 = LittleEndian<std::uint16_t>;
using le32 = LittleEndian<std::uint32_t>;
using le64 = LittleEndian<std::uint64_t>;

// Raw assembly for callers that checked the range themselves; anything that
// reads outside bytes goes through ByteReader instead.
inline std::uint16_t readLe16(const std::uint8_t* p) { return static_cast<std::uint16_t>(p[0] | (p[1] << 8)); }
inline std::uint32_t readLe32(const std::uint8_t* p)
{
    return static_cast<std::uint32_t>(p[0]) | (static_cast<std::uint32_t>(p[1]) << 8) |
           (static_cast<std::uint32_t>(p[2]) << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
}
inline std::uint32_t readBe32(const std::uint8_t* p)
{
    return (static_cast<std::uint32_t>(p[0]) << 24) | (static_cast<std::uint32_t>(p[1]) << 16) |
           (static_cast<std::uint32_t>(p[2]) << 8) | static_cast<std::uint32_t>(p[3]);
}
inline void writeLe16(std::uint8_t* p, std::uint16_t v)
{
    p[0] = static_cast<std::uint8_t>(v);
    p[1] = static_cast<std::uint8_t>(v >> 8);
}
inline void writeLe32(std::uint8_t* p, std::uint32_t v)
{
    for (int i = 0; i < 4; ++i)
        p[i] = static_cast<std::uint8_t>(v >> (8 * i));
}

// An on-disk structure copied from `p`, which must hold sizeof(T) bytes.
template <typename T>
inline T fromBytes(const std::uint8_t* p)
{
    static_assert(std::is_trivially_copyable_v<T> && alignof(T) == 1);
    T t;
    std::memcpy(&t, p, sizeof t);
    return t;
}

}  // namespace corvane
