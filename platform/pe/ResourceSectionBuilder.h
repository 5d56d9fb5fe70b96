#pragma once
// Lays out a resource section for a tree, as the platform's tools do: the
// directory tables (root, then each type's, then each name's), the name strings,
// the data entries, then the data, each item 8-byte aligned. The tables are
// built in memory; the data is only placed, to be streamed by the writer.

#include "platform/pe/ResourceTree.h"

#include <cstdint>
#include <vector>

namespace corvane::pe {

class ResourceSectionBuilder {
public:
    struct Placement {
        std::uint32_t offset = 0;  // in the section
        const ResourceTree::Item* item = nullptr;
    };

    // `sectionRva` is where the section will be in memory: data entries carry RVAs.
    // Throws PeError when the section would not fit in 32 bits.
    ResourceSectionBuilder(const ResourceTree& tree, std::uint32_t sectionRva);

    const std::vector<std::uint8_t>& tables() const { return m_tables; }
    const std::vector<Placement>& placements() const { return m_placements; }
    // Bytes the section holds (its VirtualSize); the raw size is this rounded
    // up to the file alignment.
    std::uint32_t size() const { return m_size; }

private:
    std::vector<std::uint8_t> m_tables;
    std::vector<Placement> m_placements;
    std::uint32_t m_size = 0;
};

}  // namespace corvane::pe
