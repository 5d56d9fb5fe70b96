/*
 * Opens the file as a PE resource module and checks, in order, that its section data fits inside
 * the file, and that icon groups 1 and 128 each exist and name only icon images that exist and are
 * not empty. The first problem found is returned as text; an empty string means every check
 * passed.
 */
#include "monkey/programs/ExecutableCheck.h"

#include "platform/pe/PeImage.h"
#include "platform/pe/ResourceModule.h"

#include <cstdint>

namespace monkey {

namespace {
constexpr std::uint16_t kIconType = 3;
constexpr std::uint16_t kGroupIconType = 14;
}  // namespace

std::string checkExecutable(const std::string& path)
{
    std::string error;
    auto module = corvane::pe::ResourceModule::open(path, &error);
    if (!module)
        return "not a PE file any more: " + error;
    const corvane::pe::PeImage& image = module->image();
    if (image.endOfSectionData() > image.sourceSize())
        return "cut short: the sections end at " + std::to_string(image.endOfSectionData()) + ", the file at " +
               std::to_string(image.sourceSize());
    for (std::uint16_t group : {std::uint16_t(1), std::uint16_t(128)}) {
        auto bytes = module->load(kGroupIconType, group);
        if (!bytes || bytes->size() < 6)
            return "icon group " + std::to_string(group) + " is missing";
        const std::uint8_t* p = bytes->data();
        // A group starts with a six-byte header whose entry count sits little-endian at bytes 4
        // and 5. Each following entry is 14 bytes, with its icon ID at bytes 12 and 13. Example: a
        // count of 2 needs at least 6 + 2 × 14 = 34 bytes.
        const std::size_t count = static_cast<std::size_t>(p[4] | (p[5] << 8));
        if (count == 0 || bytes->size() < 6 + count * 14)
            return "icon group " + std::to_string(group) + " is cut short";
        for (std::size_t i = 0; i < count; ++i) {
            const std::uint8_t* e = p + 6 + i * 14;
            const std::uint16_t id = static_cast<std::uint16_t>(e[12] | (e[13] << 8));
            auto image = module->load(kIconType, id);
            if (!image || image->empty())
                return "icon group " + std::to_string(group) + " names icon " + std::to_string(id) +
                       ", which is missing";
        }
    }
    return {};
}

}  // namespace monkey
