/*
 * Lays out a resource section in two passes over the tree. The first pass adds up the sizes of all
 * directories and of each distinct name string, which fixes where the strings, the data entries
 * and the data begin. The second pass fills a zeroed table buffer with directories, strings and
 * data entries, and gives each copied or staged item an 8-byte-aligned offset after the tables.
 * Items that keep their source RVA get a data entry but take no room. Placements point into the
 * given tree, so the tree must outlive them.
 */
#include "platform/pe/ResourceSectionBuilder.h"

#include "platform/pe/PeError.h"
#include "platform/pe/PeFormat.h"

#include <cstring>
#include <map>

namespace corvane::pe {

namespace {

// Directory entries OR their offsets with a high-bit flag, so every table offset and every data
// end is kept at or below this value.
constexpr std::uint64_t kLimit = 0x7fffffff;

// Rounds up to a multiple of a, e.g. alignUp(78, 4) = 80; a must be nonzero.
std::uint64_t alignUp(std::uint64_t v, std::uint64_t a) { return (v + a - 1) / a * a; }

// One directory header followed by its entries; with the format's 16-byte header and 8-byte
// entries, a directory of 2 entries takes 32 bytes.
std::uint64_t directorySize(std::size_t entries)
{
    return sizeof(ImageResourceDirectory) + std::uint64_t(entries) * sizeof(ImageResourceDirectoryEntry);
}

// Gives the two counts a directory header needs, named keys and id keys.
template <typename Map>
std::pair<std::uint16_t, std::uint16_t> countEntries(const Map& map)
{
    std::uint16_t named = 0, ids = 0;
    for (const auto& [key, value] : map)
        ++(key.isName() ? named : ids);
    return {named, ids};
}

}  // namespace

ResourceSectionBuilder::ResourceSectionBuilder(const ResourceTree& tree, std::uint32_t sectionRva)
{
    const auto& types = tree.types();
    // Pass 1: sizes of every region.
    std::uint64_t dirBytes = directorySize(types.size());
    // Each type adds one name directory, and each name adds one language directory. A tree with
    // one id type, one string name and one language needs 3 directories of 24 bytes, 72 bytes in
    // all.
    for (const auto& [type, names] : types) {
        dirBytes += directorySize(names.size());
        for (const auto& [name, langs] : names)
            dirBytes += directorySize(langs.size());
    }
    // Each distinct name string once, in the order of first use.
    std::map<std::u16string, std::uint32_t> stringOffsets;
    std::vector<const std::u16string*> strings;
    std::uint64_t stringBytes = 0;
    auto addString = [&](const ResourceId& id) {
        // The placeholder 0 only marks the string as seen; its real offset is filled in when the
        // strings are written. A name used under several types is stored once.
        if (id.isName() && stringOffsets.emplace(id.name(), 0).second) {
            strings.push_back(&id.name());
            stringBytes += 2 + 2 * std::uint64_t(id.name().size());
        }
    };
    for (const auto& [type, names] : types) {
        addString(type);
        for (const auto& [name, langs] : names)
            addString(name);
    }
    std::uint64_t entryCount = tree.entryCount();
    std::uint64_t stringsAt = dirBytes;
    // Continuing the example, a two-character name takes 2 + 4 = 6 bytes, so the strings end at
    // 78. The data entries start at 80, and the single 16-byte entry ends at 96, which is already
    // 8-aligned, so the data starts at 96.
    std::uint64_t dataEntriesAt = alignUp(stringsAt + stringBytes, 4);
    std::uint64_t dataAt = alignUp(dataEntriesAt + entryCount * sizeof(ImageResourceDataEntry), 8);
    if (dataAt > kLimit)
        throw PeError("resource directory: too large");
    // Only the tables are held in memory; the data bytes are streamed later from the placements.
    m_tables.assign(dataAt, 0);

    // Strings.
    std::uint64_t at = stringsAt;
    for (const std::u16string* s : strings) {
        stringOffsets[*s] = static_cast<std::uint32_t>(at);
        writeLe16(&m_tables[at], static_cast<std::uint16_t>(s->size()));
        for (std::size_t i = 0; i < s->size(); ++i)
            writeLe16(&m_tables[at + 2 + 2 * i], static_cast<std::uint16_t>((*s)[i]));
        at += 2 + 2 * s->size();
    }

    // Data placement, in tree order.
    std::uint64_t dataEnd = dataAt;
    std::uint64_t nextDataEntry = dataEntriesAt;
    auto placeItem = [&](const ResourceTree::Item& item) {
        std::uint32_t entryOffset = static_cast<std::uint32_t>(nextDataEntry);
        nextDataEntry += sizeof(ImageResourceDataEntry);
        ImageResourceDataEntry e{};
        e.Size = item.dataSize();
        e.CodePage = item.codePage;
        // Data outside the rewritten section keeps its RVA and takes no room in this section.
        if (item.keepsRva()) {
            e.OffsetToData = item.sourceRva;
        } else {
            dataEnd = alignUp(dataEnd, 8);
            if (dataEnd > kLimit || item.dataSize() > kLimit - dataEnd)
                throw PeError("resource directory: too large");
            e.OffsetToData = static_cast<std::uint32_t>(sectionRva + dataEnd);
            // The section offset fits 31 bits, but the RVA written here must also fit 32 bits once
            // the section's own address is added.
            if (std::uint64_t(sectionRva) + dataEnd + item.dataSize() > 0xffffffffu)
                throw PeError("resource directory: data beyond the 32-bit address space");
            // dataEnd only grows, so the placements come out in ascending offset order and in tree
            // order.
            m_placements.push_back({static_cast<std::uint32_t>(dataEnd), &item});
            dataEnd += item.dataSize();
        }
        std::memcpy(&m_tables[entryOffset], &e, sizeof e);
        return entryOffset;
    };

    // Directories: root, then the type directories, then the name directories.
    auto nameField = [&](const ResourceId& id) -> std::uint32_t {
        return id.isName() ? (stringOffsets[id.name()] | IMAGE_RESOURCE_NAME_IS_STRING) : id.id();
    };
    auto writeDirectory = [&](std::uint64_t offset, std::uint16_t named, std::uint16_t ids) {
        ImageResourceDirectory d{};
        d.NumberOfNamedEntries = named;
        d.NumberOfIdEntries = ids;
        std::memcpy(&m_tables[offset], &d, sizeof d);
    };
    auto writeEntry = [&](std::uint64_t offset, std::uint32_t name, std::uint32_t data) {
        ImageResourceDirectoryEntry e{};
        e.Name = name;
        e.OffsetToData = data;
        std::memcpy(&m_tables[offset], &e, sizeof e);
    };

    // Directories are written in the same order as their sizes were added in pass 1, so the last
    // name directory ends exactly where the strings begin.
    std::uint64_t next = 0;
    std::uint64_t root = next;
    next += directorySize(types.size());
    auto [rootNamed, rootIds] = countEntries(types);
    writeDirectory(root, rootNamed, rootIds);
    std::vector<std::uint64_t> typeDirs;
    std::size_t t = 0;
    for (const auto& [type, names] : types) {
        typeDirs.push_back(next);
        writeEntry(root + sizeof(ImageResourceDirectory) + t * 8, nameField(type),
                   static_cast<std::uint32_t>(next) | IMAGE_RESOURCE_DATA_IS_DIRECTORY);
        auto [named, ids] = countEntries(names);
        writeDirectory(next, named, ids);
        next += directorySize(names.size());
        ++t;
    }
    t = 0;
    for (const auto& [type, names] : types) {
        std::size_t n = 0;
        for (const auto& [name, langs] : names) {
            writeEntry(typeDirs[t] + sizeof(ImageResourceDirectory) + n * 8, nameField(name),
                       static_cast<std::uint32_t>(next) | IMAGE_RESOURCE_DATA_IS_DIRECTORY);
            // Languages are numbers, so a language directory holds id entries only, and each entry
            // points straight at a data entry, without the directory flag.
            writeDirectory(next, 0, static_cast<std::uint16_t>(langs.size()));
            std::size_t l = 0;
            for (const auto& [lang, item] : langs) {
                std::uint32_t entry = placeItem(item);
                writeEntry(next + sizeof(ImageResourceDirectory) + l * 8, lang, entry);
                ++l;
            }
            next += directorySize(langs.size());
            ++n;
        }
        ++t;
    }
    // The end of the last placed item, or the start of the data region when every item keeps its
    // RVA.
    m_size = static_cast<std::uint32_t>(dataEnd);
}

}  // namespace corvane::pe
