#pragma once
// The resource tree of an image as a model: type -> name -> language -> data.
// Existing entries refer to their bytes in the source file; staged entries own
// theirs. std::map keeps each level in the order the tree is written: named
// entries before ids, each ascending.

#include "platform/pe/ResourceId.h"

#include <cstdint>
#include <map>
#include <memory>
#include <vector>

namespace corvane::pe {

class ResourceTree {
public:
    struct Item {
        std::uint32_t codePage = 0;
        // Existing data: its RVA and size in the source image, and where its
        // bytes are in the source file when they lie in the resource section
        // being rewritten. Data outside that section (packed files) keeps its RVA.
        std::uint32_t sourceRva = 0;
        std::uint32_t size = 0;
        bool copyFromSource = false;
        std::uint64_t sourceOffset = 0;
        // Staged data (shared, so copies of a tree stay cheap).
        std::shared_ptr<const std::vector<std::uint8_t>> staged;

        bool isStaged() const { return staged != nullptr; }
        bool keepsRva() const { return !staged && !copyFromSource; }
        std::uint32_t dataSize() const { return staged ? static_cast<std::uint32_t>(staged->size()) : size; }
    };
    using Languages = std::map<std::uint16_t, Item>;
    using Names = std::map<ResourceId, Languages>;
    using Types = std::map<ResourceId, Names>;

    // Adds or replaces the entry (type, name, language).
    void set(const ResourceId& type, const ResourceId& name, std::uint16_t language, Item item);
    // Removes the entry; false when there was none.
    bool remove(const ResourceId& type, const ResourceId& name, std::uint16_t language);
    void clear() { m_types.clear(); }

    const Types& types() const { return m_types; }
    bool empty() const { return m_types.empty(); }
    std::size_t entryCount() const;

private:
    Types m_types;
};

}  // namespace corvane::pe
