/*
 * Loads a group icon from a module, either through a parsed ResourceModule or through the
 * platform's resource calls on an HMODULE. Both paths first get the group's bytes. They then build
 * an IconResourceSource that looks up each RT_ICON by id, in the group's language when that is
 * known, and hand both to loadIconFromGroup. loadIconFromModuleFile opens a ResourceModule for a
 * single load and reports FileUnreadable when it can't.
 */
#include "platform/pe/IconModuleLoader.h"

#include "platform/pe/IconLoader.h"
#include "platform/pe/PeApi.h"
#include "platform/pe/ResourceModule.h"

namespace corvane::pe {

namespace {

// The numeric RT_ICON and RT_GROUP_ICON types, for ResourceModule, which takes a ResourceId rather
// than the platform macros.
constexpr std::uint16_t kRtIcon = 3;
constexpr std::uint16_t kRtGroupIcon = 14;

// A found resource's bytes through the platform calls; nothing when any step fails.
std::optional<std::span<const std::uint8_t>> resourceBytes(HMODULE module, HRSRC found)
{
    if (!found)
        return std::nullopt;
    // LockResource is only called when LoadResource succeeded. A null pointer gives nothing
    // whatever the size, and a size of 0 gives an empty span.
    const HGLOBAL loaded = LoadResource(module, found);
    const void* data = loaded ? LockResource(loaded) : nullptr;
    const DWORD size = SizeofResource(module, found);
    if (!data)
        return std::nullopt;
    return std::span<const std::uint8_t>(static_cast<const std::uint8_t*>(data), size);
}

}  // namespace

std::optional<IconImage> loadIconFromModuleHandle(HMODULE module, std::uint16_t groupId, int width, int height,
                                                  IconError* error)
{
    // The numeric id goes through MAKEINTRESOURCE, so both overloads share one lookup.
    return loadIconFromModuleHandle(module, MAKEINTRESOURCE(groupId), width, height, error);
}

std::optional<IconImage> loadIconFromModuleHandle(HMODULE module, LPCSTR groupName, int width, int height,
                                                  IconError* error)
{
    // A failure at any step, including a null module, is reported as ResourceNotFound.
    const auto group = resourceBytes(module, FindResourceA(module, groupName, RT_GROUP_ICON));
    if (!group) {
        setIconError(error, IconError::ResourceNotFound);
        return std::nullopt;
    }
    // A language whose lookup lands on the very same bytes is the group's.
    std::optional<WORD> language;
    // Only these two languages are tried, English (United States) first. If neither lookup returns
    // the same pointer, language stays empty and the images fall back to FindResourceA.
    for (const WORD candidate :
         {MAKELANGID(LANG_ENGLISH, SUBLANG_ENGLISH_US), MAKELANGID(LANG_NEUTRAL, SUBLANG_NEUTRAL)}) {
        const auto same = resourceBytes(module, FindResourceExA(module, RT_GROUP_ICON, groupName, candidate));
        if (same && same->data() == group->data()) {
            language = candidate;
            break;
        }
    }
    // Captures module and language by reference, and is used only during loadIconFromGroup.
    const IconResourceSource source = [&](std::uint16_t id) {
        return resourceBytes(module, language ? FindResourceExA(module, RT_ICON, MAKEINTRESOURCE(id), *language)
                                              : FindResourceA(module, MAKEINTRESOURCE(id), RT_ICON));
    };
    return loadIconFromGroup(*group, source, width, height, error);
}

std::optional<IconImage> loadIconFromModule(const ResourceModule& module, std::uint16_t groupId, int width, int height,
                                            IconError* error)
{
    const auto groupIndex = module.find(ResourceId(kRtGroupIcon), ResourceId(groupId));
    if (!groupIndex) {
        setIconError(error, IconError::ResourceNotFound);
        return std::nullopt;
    }
    const auto group = module.bytes(*groupIndex);
    // A group that is found but whose bytes can't be had is reported as ImageOutOfBounds, not
    // ResourceNotFound.
    if (!group) {
        setIconError(error, IconError::ImageOutOfBounds);
        return std::nullopt;
    }
    // The group's entry gives the language, and each image is loaded in it through module.load.
    const std::uint16_t language = module.entries()[*groupIndex].language;
    const IconResourceSource source = [&](std::uint16_t id) {
        return module.load(ResourceId(kRtIcon), ResourceId(id), language);
    };
    return loadIconFromGroup(*group, source, width, height, error);
}

std::optional<IconImage> loadIconFromModuleFile(const std::string& path, std::uint16_t groupId, int width, int height,
                                                IconError* error)
{
    const auto module = ResourceModule::open(path);
    if (!module) {
        setIconError(error, IconError::FileUnreadable);
        return std::nullopt;
    }
    return loadIconFromModule(*module, groupId, width, height, error);
}

}  // namespace corvane::pe
