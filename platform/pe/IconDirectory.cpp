/*
 * Reads the 6-byte header that .ico files and group icon resources share, then the fixed-size
 * entry table after it, into IconDirEntry records. parseFile and parseGroup both go through parse,
 * which differs between the two only in entry size and in keeping either the image offset or the
 * resource id. fileDirectorySize reads only the header, so a caller can learn how many bytes the
 * whole .ico directory spans before reading it. choose ranks entries by what a caller-supplied
 * probe reports for each image, not by these declared fields.
 */
#include "platform/pe/IconDirectory.h"

#include "platform/base/ByteReader.h"
#include "platform/pe/IconFormat.h"

#include <algorithm>

namespace corvane::pe {

namespace {

// A byte tops out at 255, so 0 encodes 256: 0 gives 256, 48 gives 48.
int declaredDimension(std::uint8_t b) { return b == 0 ? 256 : b; }

// Checks the shared 6-byte header; returns the declared entry count.
std::optional<std::size_t> parseHeader(const ByteReader& r, IconError* error)
{
    // An empty result means the bytes end before the header, as with only 5 bytes.
    const auto header = r.get<IconDirHeader>(0);
    if (!header) {
        setIconError(error, IconError::Truncated);
        return std::nullopt;
    }
    // A cursor directory (type 2) is refused here as well.
    if (header->idReserved != 0 || header->idType != ICON_DIR_TYPE_ICON) {
        setIconError(error, IconError::NotAnIcon);
        return std::nullopt;
    }
    // Refusing an empty table means every parsed directory holds at least one entry.
    if (header->idCount == 0) {
        setIconError(error, IconError::NoImages);
        return std::nullopt;
    }
    return header->idCount;
}

// imageOffset and resourceId stay 0; the caller fills in whichever its entry form carries.
IconDirEntry fromCommon(const IconDirEntryCommon& c)
{
    IconDirEntry e;
    e.width = declaredDimension(c.bWidth);
    e.height = declaredDimension(c.bHeight);
    e.colorCount = c.bColorCount;
    e.planes = c.wPlanes;
    e.bitCount = c.wBitCount;
    e.bytesInRes = c.dwBytesInRes;
    return e;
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

std::optional<std::size_t> IconDirectory::fileDirectorySize(std::span<const std::uint8_t> header, IconError* error)
{
    // Only the header is checked, so 6 bytes are enough even when the entries are not yet read.
    const auto count = parseHeader(ByteReader(header), error);
    if (!count)
        return std::nullopt;
    // Two entries give 6 + 2 * 16 = 38 bytes.
    return fileDirectorySize(*count);
}

// The two forms share all but their entry size and last field: a .ico entry
// ends with the image's file offset, a group entry with its resource id.
std::optional<IconDirectory> IconDirectory::parse(std::span<const std::uint8_t> bytes, Kind kind, IconError* error)
{
    const ByteReader r(bytes);
    const auto count = parseHeader(r, error);
    if (!count)
        return std::nullopt;
    const std::size_t entrySize = kind == Kind::File ? kFileEntrySize : kGroupEntrySize;
    // The whole table is checked once, before the loop, so each get below is known to succeed. Two
    // group entries need 6 + 2 * 14 = 34 bytes, so 33 bytes is Truncated.
    if (!r.has(kHeaderSize, static_cast<std::uint64_t>(*count) * entrySize)) {
        setIconError(error, IconError::Truncated);
        return std::nullopt;
    }
    IconDirectory dir;
    dir.m_kind = kind;
    dir.m_entries.reserve(*count);
    for (std::size_t i = 0; i < *count; ++i) {
        const std::size_t off = kHeaderSize + i * entrySize;
        if (kind == Kind::File) {
            // Dereferenced without a check; the has() test above guarantees the entry lies within
            // the bytes.
            const auto raw = *r.get<IconFileDirEntry>(off);
            IconDirEntry e = fromCommon(raw.common);
            e.imageOffset = raw.dwImageOffset;
            dir.m_entries.push_back(e);
        } else {
            const auto raw = *r.get<GroupIconDirEntry>(off);
            IconDirEntry e = fromCommon(raw.common);
            e.resourceId = raw.nId;
            dir.m_entries.push_back(e);
        }
    }
    return dir;
}

std::optional<std::size_t> IconDirectory::choose(
    int width, int height, const std::function<std::optional<IconImageInfo>(std::size_t)>& probe) const
{
    // The usual icon size stands in for a dimension left to the image.
    constexpr int kDefaultSize = 32;
    // Requested sides of 0 or less become 32, and the larger side is the target: 16 x 15 aims at
    // 16, 0 x 0 at 32.
    const int target = std::max(width > 0 ? width : kDefaultSize, height > 0 ? height : kDefaultSize);

    std::optional<std::size_t> best;
    int bestSize = 0;
    int bestBits = 0;
    for (std::size_t i = 0; i < m_entries.size(); ++i) {
        const auto info = probe(i);
        if (!info)
            continue;
        // A 16 x 48 image counts as 48.
        const int size = std::max(info->width, info->height);
        const int bits = info->bitCount;
        // The first readable entry becomes the baseline; later entries must beat it.
        if (!best) {
            best = i;
            bestSize = size;
            bestBits = bits;
            continue;
        }
        // With target 40 and sizes 16, 32, 48: 32 replaces 16 because both fit and it is larger,
        // and 48 loses because it does not fit while 32 does.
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
            // Depth decides only between equal sizes.
            better = bits > bestBits;  // strictly deeper, so the first wins ties
        }
        if (better) {
            best = i;
            bestSize = size;
            bestBits = bits;
        }
    }
    // Empty when the probe reported nothing for every entry.
    return best;
}

}  // namespace corvane::pe
