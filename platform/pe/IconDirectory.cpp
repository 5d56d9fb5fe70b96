#include "platform/pe/IconDirectory.h"

#include "platform/pe/IconBytes.h"

#include <algorithm>

namespace corvane::pe {

using iconbytes::inRange;
using iconbytes::le16;
using iconbytes::le32;

namespace {

constexpr std::uint16_t kTypeIcon = 1;

int declaredDimension(std::uint8_t b) { return b == 0 ? 256 : b; }

// Checks the shared 6-byte header and that `entrySize`-byte entries for the
// declared count fit; returns the count.
std::optional<std::size_t> parseHeader(std::span<const std::uint8_t> bytes, std::size_t entrySize, IconError* error)
{
    if (bytes.size() < IconDirectory::kHeaderSize) {
        setIconError(error, IconError::Truncated);
        return std::nullopt;
    }
    if (le16(bytes, 0) != 0 || le16(bytes, 2) != kTypeIcon) {
        setIconError(error, IconError::NotAnIcon);
        return std::nullopt;
    }
    const std::size_t count = le16(bytes, 4);
    if (count == 0) {
        setIconError(error, IconError::NoImages);
        return std::nullopt;
    }
    if (!inRange(bytes.size(), IconDirectory::kHeaderSize, static_cast<std::uint64_t>(count) * entrySize)) {
        setIconError(error, IconError::Truncated);
        return std::nullopt;
    }
    return count;
}

}  // namespace

std::optional<IconDirectory> IconDirectory::parseFile(std::span<const std::uint8_t> bytes, IconError* error)
{
    return parse(bytes, Kind::File, error);
}

std::optional<IconDirectory> IconDirectory::parseGroup(std::span<const std::uint8_t> bytes, IconError* error)
{
    return parse(bytes, Kind::Group, error);
}

// The two forms share all but their entry size and last field: a .ico entry
// ends with the image's file offset, a group entry with its resource id.
std::optional<IconDirectory> IconDirectory::parse(std::span<const std::uint8_t> bytes, Kind kind, IconError* error)
{
    const std::size_t entrySize = kind == Kind::File ? kFileEntrySize : kGroupEntrySize;
    const auto count = parseHeader(bytes, entrySize, error);
    if (!count)
        return std::nullopt;
    IconDirectory dir;
    dir.m_kind = kind;
    dir.m_entries.reserve(*count);
    for (std::size_t i = 0; i < *count; ++i) {
        const std::size_t off = kHeaderSize + i * entrySize;
        IconDirEntry e;
        e.width = declaredDimension(bytes[off]);
        e.height = declaredDimension(bytes[off + 1]);
        e.colorCount = bytes[off + 2];
        e.planes = le16(bytes, off + 4);
        e.bitCount = le16(bytes, off + 6);
        e.bytesInRes = le32(bytes, off + 8);
        if (kind == Kind::File)
            e.imageOffset = le32(bytes, off + 12);
        else
            e.resourceId = le16(bytes, off + 12);
        dir.m_entries.push_back(e);
    }
    return dir;
}

std::optional<std::size_t> IconDirectory::choose(
    int width, int height, const std::function<std::optional<IconImageInfo>(std::size_t)>& probe) const
{
    // The usual icon size stands in for a dimension left to the image.
    constexpr int kDefaultSize = 32;
    const int target = std::max(width > 0 ? width : kDefaultSize, height > 0 ? height : kDefaultSize);

    std::optional<std::size_t> best;
    int bestSize = 0;
    int bestBits = 0;
    for (std::size_t i = 0; i < m_entries.size(); ++i) {
        const auto info = probe(i);
        if (!info)
            continue;
        const int size = std::max(info->width, info->height);
        const int bits = info->bitCount;
        if (!best) {
            best = i;
            bestSize = size;
            bestBits = bits;
            continue;
        }
        const bool fits = size <= target;
        const bool bestFits = bestSize <= target;
        bool better;
        if (size != bestSize) {
            if (fits != bestFits)
                better = fits;
            else if (fits)
                better = size > bestSize;  // the largest that fits
            else
                better = size < bestSize;  // else the smallest above
        } else {
            better = bits > bestBits;  // strictly deeper, so the first wins ties
        }
        if (better) {
            best = i;
            bestSize = size;
            bestBits = bits;
        }
    }
    return best;
}

}  // namespace corvane::pe
