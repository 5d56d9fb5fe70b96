#pragma once
// A resource type, name or language key as the resource tree stores it: either a
// 16-bit integer id or a UTF-16 string. Named keys sort before ids; names compare
// by code unit, ids by value - the order of the tree on disk.

#include <compare>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace corvane::pe {

class ResourceId {
public:
    ResourceId() = default;
    ResourceId(std::uint16_t id) : m_id(id) {}
    static ResourceId named(std::u16string name)
    {
        ResourceId r;
        r.m_isName = true;
        r.m_name = std::move(name);
        return r;
    }

    // The platform's name argument: an integer id carried in the pointer
    // (MAKEINTRESOURCE), "#123" for the id 123, or a string that is stored
    // upper-cased (ASCII letters), as the resource compiler stores names.
    // Null, an empty string, or "#" with a bad number give nothing.
    static std::optional<ResourceId> fromArgument(const char* arg);

    bool isName() const { return m_isName; }
    std::uint16_t id() const { return m_id; }
    const std::u16string& name() const { return m_name; }
    // Case-insensitive (ASCII) match, as lookups by name are.
    bool matches(const ResourceId& other) const;
    std::string toString() const;  // "42" or the name (UTF-16 units below 0x80 kept, others as '?')

    friend bool operator==(const ResourceId&, const ResourceId&) = default;
    friend std::strong_ordering operator<=>(const ResourceId& a, const ResourceId& b)
    {
        if (a.m_isName != b.m_isName)
            return a.m_isName ? std::strong_ordering::less : std::strong_ordering::greater;
        if (a.m_isName)
            return a.m_name.compare(b.m_name) <=> 0;
        return a.m_id <=> b.m_id;
    }

private:
    bool m_isName = false;
    std::uint16_t m_id = 0;
    std::u16string m_name;
};

}  // namespace corvane::pe
