#include "platform/base/LargeBlockCache.h"

#include <cstdlib>
#include <mutex>

namespace corvane {

namespace {

// Each block starts with a header that tells its real size, since a block
// taken from the cache may be larger than the request it serves and the
// caller only knows what it asked for.
struct alignas(std::max_align_t) Header {
    std::size_t size;  // usable bytes after the header
};

struct Kept {
    Header* block;
    std::size_t size;
};

std::mutex g_lock;
Kept g_kept[LargeBlockCache::kMaxBlocks];
std::size_t g_count = 0;
std::size_t g_bytes = 0;

}  // namespace

void* LargeBlockCache::allocate(std::size_t bytes)
{
    {
        std::lock_guard<std::mutex> guard(g_lock);
        // The smallest kept block that fits, unless it would waste more than
        // half of itself: a small array must not pin a large block.
        std::size_t best = g_count;
        for (std::size_t i = 0; i < g_count; ++i)
            if (g_kept[i].size >= bytes && g_kept[i].size / 2 <= bytes &&
                (best == g_count || g_kept[i].size < g_kept[best].size))
                best = i;
        if (best < g_count) {
            Header* h = g_kept[best].block;
            g_bytes -= g_kept[best].size;
            g_kept[best] = g_kept[--g_count];
            return h + 1;
        }
    }
    if (bytes > static_cast<std::size_t>(-1) - sizeof(Header))
        throw std::bad_alloc();
    auto* h = static_cast<Header*>(std::malloc(sizeof(Header) + bytes));
    if (!h)
        throw std::bad_alloc();
    h->size = bytes;
    return h + 1;
}

void LargeBlockCache::deallocate(void* block, std::size_t) noexcept
{
    if (!block)
        return;
    Header* h = static_cast<Header*>(block) - 1;
    if (h->size > kMaxKept) {
        std::free(h);
        return;
    }
    std::lock_guard<std::mutex> guard(g_lock);
    // Larger blocks cost more faults to make again: when the cache is full,
    // smaller ones make room for this one (an array that grew by doubling
    // leaves a trail of small blocks before its large one comes back).
    while (g_count == kMaxBlocks || h->size > kMaxKept - g_bytes) {
        std::size_t smallest = 0;
        for (std::size_t i = 1; i < g_count; ++i)
            if (g_kept[i].size < g_kept[smallest].size)
                smallest = i;
        if (g_count == 0 || g_kept[smallest].size >= h->size) {
            std::free(h);
            return;
        }
        std::free(g_kept[smallest].block);
        g_bytes -= g_kept[smallest].size;
        g_kept[smallest] = g_kept[--g_count];
    }
    g_kept[g_count++] = {h, h->size};
    g_bytes += h->size;
}

void LargeBlockCache::release() noexcept
{
    std::lock_guard<std::mutex> guard(g_lock);
    for (std::size_t i = 0; i < g_count; ++i)
        std::free(g_kept[i].block);
    g_count = 0;
    g_bytes = 0;
}

std::size_t LargeBlockCache::kept() noexcept
{
    std::lock_guard<std::mutex> guard(g_lock);
    return g_bytes;
}

}  // namespace corvane
