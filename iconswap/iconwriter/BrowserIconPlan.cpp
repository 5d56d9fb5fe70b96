/*
 * Decides from the icon file's bytes alone which image the writer takes and which resource entries
 * carry it. chooseBrowserImage refuses the whole file if any entry is empty or runs past
 * fileLength, and otherwise keeps the entry nearest 32 x 32. browserIconResources then wraps those
 * bytes together with a GroupIconRecord.
 */
#include "iconwriter/BrowserIconPlan.h"

#include "iconwriter/GroupIconRecord.h"
#include "platform/pe/IconDirectory.h"

#include <cstdlib>

namespace corvane::iconwriter {

namespace {

// The depth an entry declares; older files leave the bit count 0 and give
// only a colour count.
int declaredDepth(std::uint16_t bitCount, std::uint8_t colorCount)
{
    // A nonzero bit count wins; otherwise 16 colours give 4, and any count but 0, 2 or 16 gives 8.
    if (bitCount != 0)
        return bitCount;
    switch (colorCount) {
    case 0: return 0;
    case 2: return 1;
    case 16: return 4;
    default: return 8;
    }
}

}  // namespace

std::optional<std::size_t> iconDirectorySize(std::span<const std::uint8_t> header)
{
    return pe::IconDirectory::fileDirectorySize(header);
}

std::optional<IconFileSlice> chooseBrowserImage(std::span<const std::uint8_t> directory, std::uint64_t fileLength)
{
    const auto dir = pe::IconDirectory::parseFile(directory);
    if (!dir || fileLength < pe::IconDirectory::fileDirectorySize(dir->entries().size()))
        return std::nullopt;

    std::optional<IconFileSlice> best;
    int bestDistance = 0;
    int bestDepth = 0;
    for (const pe::IconDirEntry& entry : dir->entries()) {
        const int depth = declaredDepth(entry.bitCount, entry.colorCount);
        // Testing offset < fileLength first keeps fileLength - offset from wrapping, so offsets or
        // sizes near 4 GB are refused rather than passed.
        const IconFileSlice slice{entry.imageOffset, entry.bytesInRes};
        // A broken entry anywhere means a broken file: nothing of it is trusted.
        if (slice.size == 0 || slice.offset >= fileLength || slice.size > fileLength - slice.offset)
            return std::nullopt;
        // A 48 x 48 and a 16 x 16 entry both score 32 here, so depth decides between them.
        const int distance = std::abs(entry.width - 32) + std::abs(entry.height - 32);
        // Only a strictly deeper image replaces one at equal distance, so the first of equals
        // stays.
        if (!best || distance < bestDistance || (distance == bestDistance && depth > bestDepth)) {
            best = slice;
            bestDistance = distance;
            bestDepth = depth;
        }
    }
    return best;
}

std::vector<ResourceEntry> browserIconResources(std::vector<std::uint8_t> image)
{
    const auto record = GroupIconRecord::forImage(static_cast<std::uint32_t>(image.size())).bytes();
    std::vector<ResourceEntry> entries;
    entries.push_back({kRtIcon, 1, kLanguageEnglishUs, std::move(image)});
    entries.push_back({kRtGroupIcon, 1, kLanguageEnglishUs, {record.begin(), record.end()}});
    entries.push_back({kRtGroupIcon, 128, kLanguageEnglishUs, {record.begin(), record.end()}});
    return entries;
}

}  // namespace corvane::iconwriter
