#include "iconwriter/BrowserIconPlan.h"

#include "iconwriter/GroupIconRecord.h"

#include <cstdlib>

namespace corvane::iconwriter {

namespace {

constexpr std::size_t kHeaderSize = 6;
constexpr std::size_t kEntrySize = 16;

std::uint16_t le16(std::span<const std::uint8_t> b, std::size_t off)
{
    return static_cast<std::uint16_t>(b[off] | (b[off + 1] << 8));
}

std::uint32_t le32(std::span<const std::uint8_t> b, std::size_t off)
{
    return static_cast<std::uint32_t>(le16(b, off)) | (static_cast<std::uint32_t>(le16(b, off + 2)) << 16);
}

// The depth an entry declares; older files leave the bit count 0 and give
// only a colour count.
int declaredDepth(std::uint16_t bitCount, std::uint8_t colorCount)
{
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
    if (header.size() < kHeaderSize || le16(header, 0) != 0 || le16(header, 2) != 1 || le16(header, 4) == 0)
        return std::nullopt;
    return kHeaderSize + le16(header, 4) * kEntrySize;
}

std::optional<IconFileSlice> chooseBrowserImage(std::span<const std::uint8_t> directory, std::uint64_t fileLength)
{
    const auto dirSize = iconDirectorySize(directory);
    if (!dirSize || directory.size() < *dirSize || fileLength < *dirSize)
        return std::nullopt;
    const std::size_t count = le16(directory, 4);

    std::optional<IconFileSlice> best;
    int bestDistance = 0;
    int bestDepth = 0;
    for (std::size_t i = 0; i < count; ++i) {
        const std::size_t e = kHeaderSize + i * kEntrySize;
        const int width = directory[e] == 0 ? 256 : directory[e];
        const int height = directory[e + 1] == 0 ? 256 : directory[e + 1];
        const int depth = declaredDepth(le16(directory, e + 6), directory[e + 2]);
        const IconFileSlice slice {le32(directory, e + 12), le32(directory, e + 8)};
        // A broken entry anywhere means a broken file: nothing of it is trusted.
        if (slice.size == 0 || slice.offset >= fileLength || slice.size > fileLength - slice.offset)
            return std::nullopt;
        const int distance = std::abs(width - 32) + std::abs(height - 32);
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
