#pragma once
// Loading an icon at a requested size, from an .ico file or from a module's
// group icon: read the directory, choose the image that suits the size best
// (IconDirectory::choose), decode it (IconDecoder) and scale it with a box
// filter (IconImage::scaled).
//
// Sizes: 1..IconImage::kMaxDimension, or 0 for "the chosen image's own size"
// in that dimension. A 16 x 15 request picks a 16 x 16 image and squeezes it.

#include "platform/pe/IconError.h"
#include "platform/pe/IconImage.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>

namespace corvane::pe {

// Gives the bytes of RT_ICON resource `id`, or nothing when the module has no
// such resource. The bytes must stay valid until the load returns.
using IconResourceSource = std::function<std::optional<std::span<const std::uint8_t>>(std::uint16_t id)>;

// An .ico file held in memory. Each image's bytes run from its offset to the
// end of the file; the image's own header says how many it needs, so a wrong
// declared byte count does no harm.
std::optional<IconImage> loadIconFromIcoBytes(std::span<const std::uint8_t> file, int width, int height,
                                              IconError* error = nullptr);

// An .ico file on disk. Files whose first bytes are not an icon directory are
// refused before the rest is read, and so are files too big to be an icon.
std::optional<IconImage> loadIconFromIcoFile(const std::string& path, int width, int height,
                                             IconError* error = nullptr);

// A group icon resource whose images come from `source`. The byte count of
// each image is that of its RT_ICON resource, not the group's declaration.
std::optional<IconImage> loadIconFromGroup(std::span<const std::uint8_t> group, const IconResourceSource& source,
                                           int width, int height, IconError* error = nullptr);

// Largest .ico file loadIconFromIcoFile reads. Sixteen 1024 x 1024 32-bit
// images fit; anything bigger is not an icon anyone draws.
constexpr std::uintmax_t kMaxIconFileSize = 64u * 1024u * 1024u;

}  // namespace corvane::pe
