/*
 * Opens a PE image from a file or from memory and lists its resources. It looks one up by type,
 * name and language, and reads its bytes on demand. make() parses the headers through PeImage, and
 * only after a successful parse keeps the byte source, which later reads use. find() picks an
 * entry, and bytes() reads and caches it. A failed read returns nothing and is not cached, so a
 * later call tries again.
 */
#include "platform/pe/ResourceModule.h"

#include "platform/pe/ByteSource.h"
#include "platform/pe/PeError.h"
#include "platform/pe/PeImage.h"

#include <cerrno>
#include <cstring>
#include <limits>

namespace corvane::pe {

namespace {
constexpr std::uint16_t kUserDefaultLanguage = 0x0409;  // English (United States)
constexpr std::uint16_t kLangEnglish = 0x09;
}  // namespace

ResourceModule::~ResourceModule() = default;

std::unique_ptr<ResourceModule> ResourceModule::open(const std::string& path, std::string* error)
{
    auto source = FileByteSource::open(path);
    if (!source) {
        if (error)
            *error = path + ": " + std::strerror(errno);
        return nullptr;
    }
    return make(std::move(source), error);
}

std::unique_ptr<ResourceModule> ResourceModule::fromBytes(std::vector<std::uint8_t> bytes, std::string* error)
{
    return make(std::make_unique<MemoryByteSource>(std::move(bytes)), error);
}

std::unique_ptr<ResourceModule> ResourceModule::make(std::unique_ptr<ByteSource> source, std::string* error)
{
    // The module is built before parsing, so a PeError leaves nothing half-set behind. The message
    // goes to error when one is given.
    std::unique_ptr<ResourceModule> module(new ResourceModule);
    try {
        module->m_image = PeImage::read(*source);
    } catch (const PeError& e) {
        if (error)
            *error = e.what();
        return nullptr;
    }
    module->m_source = std::move(source);
    for (const auto& r : module->m_image->resources())
        module->m_entries.push_back({r.type, r.name, r.language, r.dataRva, r.size, r.codePage});
    return module;
}

std::optional<std::size_t> ResourceModule::find(const ResourceId& type, const ResourceId& name,
                                                std::uint16_t language) const
{
    // Each slot keeps the first matching entry of its kind, and the slots are tried in the order
    // listed. For example, asking for 1033 among 1031, 2057 and 0 yields the 0 entry. Without the
    // 0 entry, it yields 2057.
    std::optional<std::size_t> exact, neutral, userDefault, english, lowest;
    for (std::size_t i = 0; i < m_entries.size(); ++i) {
        const Entry& e = m_entries[i];
        if (!e.type.matches(type) || !e.name.matches(name))
            continue;
        auto keepFirst = [&](std::optional<std::size_t>& slot) {
            if (!slot)
                slot = i;
        };
        if (e.language == language)
            keepFirst(exact);
        if (e.language == 0)
            keepFirst(neutral);
        if (e.language == kUserDefaultLanguage)
            keepFirst(userDefault);
        // The low ten bits are the primary language. For example, 2057 is 0x809, and 0x809 & 0x3ff
        // is 0x09, which counts as English.
        if ((e.language & 0x3ff) == kLangEnglish)
            keepFirst(english);
        // The strict less-than keeps the earliest entry when two share the lowest language.
        if (!lowest || e.language < m_entries[*lowest].language)
            lowest = i;
    }
    for (auto* slot : {&exact, &neutral, &userDefault, &english, &lowest})
        if (*slot)
            return *slot;
    return std::nullopt;
}

std::optional<std::span<const std::uint8_t>> ResourceModule::bytes(std::size_t index) const
{
    if (index >= m_entries.size())
        return std::nullopt;
    // m_loaded holds each entry read so far, so repeated calls read the file only once per index.
    // The returned span points into that cached vector.
    auto it = m_loaded.find(index);
    if (it == m_loaded.end()) {
        const Entry& e = m_entries[index];
        std::vector<std::uint8_t> data;
        try {
            // Checked against the file before anything is allocated for it.
            std::uint64_t offset = m_image->rvaToOffset(e.dataRva, e.size, "resource data");
            data.resize(e.size);
            if (!m_source->read(offset, data.data(), data.size()))
                return std::nullopt;
        } catch (const PeError&) {
            // A span outside the file or a short read gives nothing and stores nothing in the
            // cache.
            return std::nullopt;
        }
        it = m_loaded.emplace(index, std::move(data)).first;
    }
    return std::span<const std::uint8_t>(it->second);
}

std::optional<std::span<const std::uint8_t>> ResourceModule::load(const ResourceId& type, const ResourceId& name,
                                                                  std::uint16_t language) const
{
    auto index = find(type, name, language);
    if (!index)
        return std::nullopt;
    return bytes(*index);
}

}  // namespace corvane::pe
