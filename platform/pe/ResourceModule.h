#pragma once
// A PE file opened for its resources only (the data-file module of the
// platform): headers and resource tree are read and checked when it opens, each
// resource's bytes when first asked for. No code of the file is ever run.

#include "platform/pe/ResourceId.h"

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace corvane::pe {

class ByteSource;
class PeImage;

class ResourceModule {
public:
    // One entry of the resource tree.
    struct Entry {
        ResourceId type;
        ResourceId name;
        std::uint16_t language = 0;
        std::uint32_t dataRva = 0;
        std::uint32_t size = 0;
        std::uint32_t codePage = 0;
    };

    // Opens and checks `path`. Null on failure, with the reason in `error`
    // (which names the table that failed) when given.
    static std::unique_ptr<ResourceModule> open(const std::string& path, std::string* error = nullptr);
    // The same over bytes in memory (tests, fuzzing).
    static std::unique_ptr<ResourceModule> fromBytes(std::vector<std::uint8_t> bytes, std::string* error = nullptr);
    ~ResourceModule();

    // The language order of find(): `language`, LANG_NEUTRAL (0), 0x0409 (the
    // user default language here, English (United States)), any English
    // language, then the lowest language id of that type and name. Names match
    // case-insensitively. Returns an index into entries().
    std::optional<std::size_t> find(const ResourceId& type, const ResourceId& name, std::uint16_t language = 0) const;

    // The entry's bytes, read on first use. The span stays valid while the
    // module lives. Empty optional when the data lies outside the file.
    std::optional<std::span<const std::uint8_t>> bytes(std::size_t index) const;

    // find() then bytes().
    std::optional<std::span<const std::uint8_t>> load(const ResourceId& type, const ResourceId& name,
                                                      std::uint16_t language = 0) const;

    const std::vector<Entry>& entries() const { return m_entries; }
    const PeImage& image() const { return *m_image; }

private:
    ResourceModule() = default;
    static std::unique_ptr<ResourceModule> make(std::unique_ptr<ByteSource> source, std::string* error);

    std::unique_ptr<ByteSource> m_source;
    std::unique_ptr<PeImage> m_image;
    std::vector<Entry> m_entries;
    mutable std::map<std::size_t, std::vector<std::uint8_t>> m_loaded;
};

}  // namespace corvane::pe
