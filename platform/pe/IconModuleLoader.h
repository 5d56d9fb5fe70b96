#pragma once
// Loading a group icon from a module opened for its resources.
//
// The group is looked up in the module's usual language order (neutral first,
// see ResourceModule::find). Its images are then looked up in the group's own
// language first: an executable may carry icon id 1 in two languages, and a
// group means the images written beside it, not an older set in another
// language.

#include "platform/base/WinTypes.h"
#include "platform/pe/IconError.h"
#include "platform/pe/IconImage.h"

#include <cstdint>
#include <optional>
#include <string>

namespace corvane::pe {

class ResourceModule;

std::optional<IconImage> loadIconFromModule(const ResourceModule& module, std::uint16_t groupId, int width, int height,
                                            IconError* error = nullptr);

// Opens `path` as a data-file module for the one load.
std::optional<IconImage> loadIconFromModuleFile(const std::string& path, std::uint16_t groupId, int width, int height,
                                                IconError* error = nullptr);

// The same through the platform's module calls, for a module from
// LoadLibraryA (what LoadImageA works with). The group's language is found by
// asking for the group in English (United States) and in the neutral language
// and seeing which answer is the group FindResourceA gave; groups in other
// languages take their images in the usual language order.
// `groupName` is what LoadImageA receives: MAKEINTRESOURCE(id), "#id" or a name.
std::optional<IconImage> loadIconFromModuleHandle(HMODULE module, LPCSTR groupName, int width, int height,
                                                  IconError* error = nullptr);
std::optional<IconImage> loadIconFromModuleHandle(HMODULE module, std::uint16_t groupId, int width, int height,
                                                  IconError* error = nullptr);

}  // namespace corvane::pe
