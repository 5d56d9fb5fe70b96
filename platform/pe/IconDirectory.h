#pragma once
// The directory at the head of an icon: either an .ico file's ICONDIR with
// 16-byte entries that point at images inside the file, or a module's
// RT_GROUP_ICON resource (GRPICONDIR) with 14-byte entries that name RT_ICON
// resources by id. Both start with the same 6-byte header
// (reserved 0, type 1 for icons, entry count).

#include "platform/pe/IconError.h"
#include "platform/pe/IconFormat.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <vector>

namespace corvane::pe {

struct IconDirEntry {
    int width = 0;   // declared; a 0 byte stands for 256
    int height = 0;  // declared; a 0 byte stands for 256
    std::uint8_t colorCount = 0;
    std::uint16_t planes = 0;
    std::uint16_t bitCount = 0;
    std::uint32_t bytesInRes = 0;   // declared byte count of the image
    std::uint32_t imageOffset = 0;  // .ico files: where the image starts in the file
    std::uint16_t resourceId = 0;   // groups: the RT_ICON id of the image
};

// What an image's own header says about it (see IconDecoder).
struct IconImageInfo {
    int width = 0;
    int height = 0;
    int bitCount = 0;
    bool png = false;
};

class IconDirectory {
public:
    enum class Kind { File, Group };

    static constexpr std::size_t kHeaderSize = sizeof(IconDirHeader);
    static constexpr std::size_t kFileEntrySize = sizeof(IconFileDirEntry);
    static constexpr std::size_t kGroupEntrySize = sizeof(GroupIconDirEntry);

    // An .ico file's directory. The images' offsets are not checked here;
    // the loader checks each against the file when it reads the image.
    static std::optional<IconDirectory> parseFile(std::span<const std::uint8_t> bytes, IconError* error = nullptr);

    // A group icon resource.
    static std::optional<IconDirectory> parseGroup(std::span<const std::uint8_t> bytes, IconError* error = nullptr);

    // Bytes an .ico file's directory occupies for `count` entries.
    static std::size_t fileDirectorySize(std::size_t count) { return kHeaderSize + count * kFileEntrySize; }
    // Bytes the .ico directory that `header` (its first 6 bytes or more)
    // declares; nothing when it is not an icon directory with images.
    static std::optional<std::size_t> fileDirectorySize(std::span<const std::uint8_t> header,
                                                        IconError* error = nullptr);

    Kind kind() const { return m_kind; }
    const std::vector<IconDirEntry>& entries() const { return m_entries; }

    // The entry to use for an image of width x height (0 meaning the image's
    // own size, aimed at the usual 32). Each entry's real header, as
    // `probe(index)` reports it, overrides its declaration; an entry without a
    // readable header is passed over. Sizes compare by the larger of width
    // and height, so a 16 x 15 request takes a 16 x 16 image: the largest
    // image not bigger than the request, else the smallest bigger one; among
    // equal sizes the deepest colour, then the first listed. Nothing when no
    // entry can be probed.
    std::optional<std::size_t> choose(int width, int height,
                                      const std::function<std::optional<IconImageInfo>(std::size_t)>& probe) const;

private:
    static std::optional<IconDirectory> parse(std::span<const std::uint8_t> bytes, Kind kind, IconError* error);

    Kind m_kind = Kind::File;
    std::vector<IconDirEntry> m_entries;
};

}  // namespace corvane::pe
