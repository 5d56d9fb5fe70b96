#pragma once
// Large blocks of memory kept for reuse. A block the allocator has just handed
// back to the system must be faulted in page by page when it is asked for again,
// and on this kind of machine that costs more than filling it: loading a 100 MB
// profile into fresh arrays spent as long on page faults as on reading the
// file. The arrays of a document that goes away leave their storage here, and
// the next load (an Open or a Refresh) takes it back without a fault.
//
// Only blocks of at least kLarge bytes (what the C library maps apart from its
// heap and unmaps again when freed) pass through the cache, and it holds at
// most kMaxBlocks blocks of kMaxKept bytes in all, preferring the largest;
// smaller requests and the blocks it lets go use the C library's allocator.
// Thread-safe.

#include <cstddef>
#include <cstdint>
#include <new>

namespace corvane {

class LargeBlockCache {
public:
    static constexpr std::size_t kLarge = std::size_t{128} << 10;
    static constexpr std::size_t kMaxKept = std::size_t{256} << 20;
    static constexpr std::size_t kMaxBlocks = 32;

    // A block of at least `bytes` bytes, aligned for any type; throws
    // std::bad_alloc as operator new does.
    static void* allocate(std::size_t bytes);
    // Gives back a block from allocate() of the same `bytes`.
    static void deallocate(void* block, std::size_t bytes) noexcept;
    // Returns every kept block to the system (for tests and low memory).
    static void release() noexcept;
    // Bytes kept at the moment.
    static std::size_t kept() noexcept;
};

// std::allocator, except that large requests go through LargeBlockCache.
template <typename T>
struct LargeBlockAllocator {
    static_assert(alignof(T) <= alignof(std::max_align_t), "blocks are aligned as malloc aligns them");
    using value_type = T;
    LargeBlockAllocator() = default;
    template <typename U>
    LargeBlockAllocator(const LargeBlockAllocator<U>&) noexcept  // NOLINT: rebinding converts implicitly
    {
    }
    T* allocate(std::size_t n)
    {
        if (n > static_cast<std::size_t>(-1) / sizeof(T))
            throw std::bad_array_new_length();
        std::size_t bytes = n * sizeof(T);
        if (bytes >= LargeBlockCache::kLarge)
            return static_cast<T*>(LargeBlockCache::allocate(bytes));
        return static_cast<T*>(::operator new(bytes));
    }
    void deallocate(T* p, std::size_t n) noexcept
    {
        std::size_t bytes = n * sizeof(T);
        if (bytes >= LargeBlockCache::kLarge)
            LargeBlockCache::deallocate(p, bytes);
        else
            ::operator delete(p);
    }
    template <typename U>
    bool operator==(const LargeBlockAllocator<U>&) const noexcept
    {
        return true;
    }
};

}  // namespace corvane
