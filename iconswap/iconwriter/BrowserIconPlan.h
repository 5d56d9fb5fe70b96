#pragma once
// What the writer puts into the browser executable, worked out without any
// platform: which bytes of the icon file make the image, and the three
// resource entries (icon 1, groups 1 and 128, all in English (United States)).
//
// The icon file must be an icon directory (reserved 0, type 1, at least one
// entry) whose entries all lie inside the file and are not empty. Of several
// images the one declared closest to 32 x 32 is taken (then the deepest
// declared colour, then the first), because the groups declare 32 x 32.
// A well-formed one-image file (entry at offset 22, L - 22 bytes) gives
// exactly the file's bytes from offset 22.

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace corvane::iconwriter {

struct IconFileSlice {
    std::uint64_t offset = 0;
    std::uint32_t size = 0;
};

struct ResourceEntry {
    std::uint16_t type = 0;
    std::uint16_t id = 0;
    std::uint16_t language = 0;
    std::vector<std::uint8_t> data;
};

constexpr std::uint16_t kRtIcon = 3;
constexpr std::uint16_t kRtGroupIcon = 14;
constexpr std::uint16_t kLanguageEnglishUs = 0x0409;

// The 6-byte header gives the size of the whole directory (header and
// entries), or nothing when it is not an icon directory.
std::optional<std::size_t> iconDirectorySize(std::span<const std::uint8_t> header);

// `directory` holds at least the file's first iconDirectorySize() bytes;
// `fileLength` is the file's length. Nothing when the file is not a usable
// icon file.
std::optional<IconFileSlice> chooseBrowserImage(std::span<const std::uint8_t> directory, std::uint64_t fileLength);

// Icon 1 with the image, then groups 1 and 128 declaring it.
std::vector<ResourceEntry> browserIconResources(std::vector<std::uint8_t> image);

}  // namespace corvane::iconwriter
