#include "platform/pe/IconModuleLoader.h"

#include "platform/pe/IconLoader.h"
#include "platform/pe/ResourceModule.h"

namespace corvane::pe {

namespace {

constexpr std::uint16_t kRtIcon = 3;
constexpr std::uint16_t kRtGroupIcon = 14;

}  // namespace

std::optional<IconImage> loadIconFromModule(
    const ResourceModule& module, std::uint16_t groupId, int width, int height, IconError* error)
{
    const auto groupIndex = module.find(ResourceId(kRtGroupIcon), ResourceId(groupId));
    if (!groupIndex) {
        setIconError(error, IconError::ResourceNotFound);
        return std::nullopt;
    }
    const auto group = module.bytes(*groupIndex);
    if (!group) {
        setIconError(error, IconError::ImageOutOfBounds);
        return std::nullopt;
    }
    const std::uint16_t language = module.entries()[*groupIndex].language;
    const IconResourceSource source = [&](std::uint16_t id) { return module.load(ResourceId(kRtIcon), ResourceId(id), language); };
    return loadIconFromGroup(*group, source, width, height, error);
}

std::optional<IconImage> loadIconFromModuleFile(
    const std::string& path, std::uint16_t groupId, int width, int height, IconError* error)
{
    const auto module = ResourceModule::open(path);
    if (!module) {
        setIconError(error, IconError::FileUnreadable);
        return std::nullopt;
    }
    return loadIconFromModule(*module, groupId, width, height, error);
}

}  // namespace corvane::pe
