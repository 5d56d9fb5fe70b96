/*
 * Turns a platform-style name argument into a ResourceId, compares two ids ignoring ASCII case,
 * and renders an id as text. fromArgument accepts a small integer carried in the pointer, a "#"
 * followed by decimal digits, or UTF-8 text. It decodes the text to UTF-16 and upper-cases ASCII
 * letters, so names built here line up with names read from a resource tree under matches().
 */
#include "platform/pe/ResourceId.h"

#include <cstdint>

namespace corvane::pe {

namespace {
char16_t upperAscii(char16_t c) { return (c >= u'a' && c <= u'z') ? static_cast<char16_t>(c - 32) : c; }
}  // namespace

std::optional<ResourceId> ResourceId::fromArgument(const char* arg)
{
    if (arg == nullptr)
        return std::nullopt;
    auto value = reinterpret_cast<std::uintptr_t>(arg);
    // Any pointer value below 65536 counts as an integer id rather than an address, so such a
    // pointer is never dereferenced.
    if ((value >> 16) == 0)
        return ResourceId(static_cast<std::uint16_t>(value));
    std::string_view text(arg);
    if (text.empty())
        return std::nullopt;
    if (text[0] == '#') {
        // "#123" names the integer id 123.
        if (text.size() == 1 || text.size() > 6)
            return std::nullopt;
        unsigned id = 0;
        for (char c : text.substr(1)) {
            if (c < '0' || c > '9')
                return std::nullopt;
            id = id * 10 + unsigned(c - '0');
        }
        if (id > 0xffff)
            return std::nullopt;
        return ResourceId(static_cast<std::uint16_t>(id));
    }
    // Text is UTF-8 in this system; decode to UTF-16, keeping invalid bytes as
    // U+FFFD, and upper-case ASCII letters as the resource compiler does.
    std::u16string name;
    std::size_t i = 0;
    auto byte = [&](std::size_t k) { return static_cast<unsigned char>(text[k]); };
    while (i < text.size()) {
        unsigned c = byte(i);
        // A byte that is neither ASCII nor a valid lead byte gets extra 4: a stray continuation
        // byte (0x80 to 0xBF) or a byte from 0xF8 upward. The check below then rejects it.
        std::size_t extra = c < 0x80 ? 0 : (c >> 5) == 6 ? 1 : (c >> 4) == 14 ? 2 : (c >> 3) == 30 ? 3 : 4;
        std::uint32_t cp = extra == 0 ? c : extra == 1 ? (c & 0x1f) : extra == 2 ? (c & 0x0f) : (c & 0x07);
        // A lead byte must be followed by `extra` continuation bytes inside the text.
        bool ok = extra <= 3 && extra < text.size() - i;
        for (std::size_t k = 1; ok && k <= extra; ++k) {
            if ((byte(i + k) & 0xc0) != 0x80)
                ok = false;
            else
                cp = (cp << 6) | (byte(i + k) & 0x3f);
        }
        // A failed sequence emits one U+FFFD and advances a single byte, so any following valid
        // bytes are still decoded.
        if (!ok || cp > 0x10ffff || (cp >= 0xd800 && cp <= 0xdfff)) {
            name.push_back(u'\xfffd');
            ++i;
            continue;
        }
        // Code points above the BMP become a surrogate pair. For example, 0x1F600 minus 0x10000 is
        // 0xF600, giving 0xD83D then 0xDE00.
        if (cp >= 0x10000) {
            cp -= 0x10000;
            name.push_back(static_cast<char16_t>(0xd800 + (cp >> 10)));
            name.push_back(static_cast<char16_t>(0xdc00 + (cp & 0x3ff)));
        } else {
            name.push_back(upperAscii(static_cast<char16_t>(cp)));
        }
        i += extra + 1;
    }
    // The check applies to UTF-16 units, not input bytes, because the tree stores a name's length
    // in 16 bits.
    if (name.size() > 0xffff)
        return std::nullopt;
    return named(std::move(name));
}

bool ResourceId::matches(const ResourceId& other) const
{
    if (m_isName != other.m_isName)
        return false;
    if (!m_isName)
        return m_id == other.m_id;
    if (m_name.size() != other.m_name.size())
        return false;
    for (std::size_t i = 0; i < m_name.size(); ++i)
        if (upperAscii(m_name[i]) != upperAscii(other.m_name[i]))
            return false;
    return true;
}

std::string ResourceId::toString() const
{
    if (!m_isName)
        return std::to_string(m_id);
    std::string out;
    for (char16_t c : m_name)
        out.push_back(c < 0x80 ? static_cast<char>(c) : '?');
    return out;
}

}  // namespace corvane::pe
