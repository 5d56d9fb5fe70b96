/*
 * Edits the three-level map: set creates any missing level and overwrites an existing item, remove
 * prunes the levels it empties, and entryCount counts the language leaves.
 */
#include "platform/pe/ResourceTree.h"

namespace corvane::pe {

void ResourceTree::set(const ResourceId& type, const ResourceId& name, std::uint16_t language, Item item)
{
    m_types[type][name][language] = std::move(item);
}

bool ResourceTree::remove(const ResourceId& type, const ResourceId& name, std::uint16_t language)
{
    auto t = m_types.find(type);
    if (t == m_types.end())
        return false;
    auto n = t->second.find(name);
    if (n == t->second.end())
        return false;
    // erase returns 0 when the language was absent, and then nothing in the tree changes.
    if (n->second.erase(language) == 0)
        return false;
    // Empty directories are not written: drop them with their last entry.
    if (n->second.empty())
        t->second.erase(n);
    if (t->second.empty())
        m_types.erase(t);
    return true;
}

std::size_t ResourceTree::entryCount() const
{
    std::size_t count = 0;
    for (const auto& [type, names] : m_types)
        for (const auto& [name, langs] : names)
            count += langs.size();
    return count;
}

}  // namespace corvane::pe
