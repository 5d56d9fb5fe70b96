/*
 * Bounds-checked string reads for ByteReader. Each method checks its range first and returns
 * nullopt rather than a partial string. wstring() finds the terminator and then hands the units
 * before it to utf16() for conversion.
 */
#include "platform/base/ByteReader.h"

#include "platform/base/Utf8.h"

namespace corvane {

std::optional<std::string> ByteReader::cstring(std::size_t off, std::size_t end) const
{
    // off >= end also rejects an empty range, so off == end yields nothing.
    if (end > m_bytes.size() || off >= end)
        return std::nullopt;
    for (std::size_t i = off; i < end; ++i) {
        // The terminator is not included: "ab\0" read from offset 0 gives "ab".
        if (m_bytes[i] == 0)
            return std::string(reinterpret_cast<const char*>(m_bytes.data() + off), i - off);
    }
    return std::nullopt;
}

std::optional<std::string> ByteReader::utf16(std::size_t off, std::size_t count) const
{
    // Compared before doubling, so that a huge count cannot wrap the byte length.
    if (count > m_bytes.size() / 2 || !has(off, count * 2))
        return std::nullopt;
    std::string out;
    out.reserve(count);
    const std::uint8_t* p = m_bytes.data() + off;
    for (std::size_t i = 0; i < count; ++i) {
        char32_t unit = readLe16(p + 2 * i);
        if (unit >= 0xD800 && unit < 0xDC00 && i + 1 < count) {
            char32_t low = readLe16(p + 2 * (i + 1));
            if (low >= 0xDC00 && low < 0xE000) {
                // For D83D followed by DE00: 0x10000 + (0x3D << 10) + 0x000 = 0x1F400, which is
                // not quite it; the low unit's offset is 0xDE00 - 0xDC00 = 0x200, so the result is
                // 0x10000 + 0xF400 + 0x200 = U+1F600.
                utf8::append(out, 0x10000 + ((unit - 0xD800) << 10) + (low - 0xDC00));
                ++i;
                continue;
            }
        }
        // An unpaired surrogate has no UTF-8 form: append writes U+FFFD.
        utf8::append(out, unit);
    }
    return out;
}

std::optional<std::string> ByteReader::wstring(std::size_t off, std::size_t end) const
{
    if (end > m_bytes.size() || off >= end)
        return std::nullopt;
    // The condition end - i >= 2 makes sure both bytes of a unit lie before end. A trailing odd
    // byte is never read, and a search that reaches end without finding a zero unit yields
    // nothing.
    for (std::size_t i = off; end - i >= 2; i += 2) {
        if (m_bytes[i] == 0 && m_bytes[i + 1] == 0)
            return utf16(off, (i - off) / 2);
    }
    return std::nullopt;
}

}  // namespace corvane
