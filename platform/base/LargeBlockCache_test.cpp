#include "platform/base/CStringArray.h"
#include "platform/base/LargeBlockCache.h"

#include <gtest/gtest.h>

#include <string>

using corvane::LargeBlockCache;

TEST(LargeBlockCache, ReusesFittingBlocksWithinItsBound)
{
    LargeBlockCache::release();
    constexpr std::size_t kBig = 4 * LargeBlockCache::kLarge;
    void* a = LargeBlockCache::allocate(kBig);
    LargeBlockCache::deallocate(a, kBig);
    EXPECT_EQ(LargeBlockCache::kept(), kBig);
    // A block more than twice the request stays for a larger one.
    void* small = LargeBlockCache::allocate(kBig / 4);
    EXPECT_NE(small, a);
    // One that fits is handed out again, also to a request a little smaller.
    void* again = LargeBlockCache::allocate(kBig - 100);
    EXPECT_EQ(again, a);
    EXPECT_EQ(LargeBlockCache::kept(), 0u);
    LargeBlockCache::deallocate(small, kBig / 4);
    LargeBlockCache::deallocate(again, kBig - 100);
    EXPECT_EQ(LargeBlockCache::kept(), kBig + kBig / 4);

    // Never more than kMaxKept bytes, and the largest blocks are the ones kept.
    constexpr std::size_t kHuge = LargeBlockCache::kMaxKept / 2;
    void* blocks[3];
    for (void*& b : blocks)
        b = LargeBlockCache::allocate(kHuge);
    for (void* b : blocks)
        LargeBlockCache::deallocate(b, kHuge);
    EXPECT_EQ(LargeBlockCache::kept(), 2 * kHuge);
    LargeBlockCache::release();
    EXPECT_EQ(LargeBlockCache::kept(), 0u);

    // Never more than kMaxBlocks blocks: a full cache lets its smallest go.
    constexpr std::size_t kSmall = LargeBlockCache::kLarge;
    void* many[LargeBlockCache::kMaxBlocks + 1];
    for (void*& b : many)
        b = LargeBlockCache::allocate(kSmall);
    for (std::size_t i = 0; i < LargeBlockCache::kMaxBlocks; ++i)
        LargeBlockCache::deallocate(many[i], kSmall);
    LargeBlockCache::deallocate(many[LargeBlockCache::kMaxBlocks], kSmall);  // no room, none smaller
    EXPECT_EQ(LargeBlockCache::kept(), LargeBlockCache::kMaxBlocks * kSmall);
    void* larger = LargeBlockCache::allocate(3 * kSmall);
    LargeBlockCache::deallocate(larger, 3 * kSmall);
    EXPECT_EQ(LargeBlockCache::kept(), (LargeBlockCache::kMaxBlocks + 2) * kSmall);
    LargeBlockCache::release();
}

TEST(LargeBlockCache, ArraysOnRecycledStorageHoldTheirOwnStrings)
{
    LargeBlockCache::release();
    auto fill = [](CStringArray& list, const char* stem, int count) {
        for (int i = 0; i < count; ++i)
            list.Add(CString((std::string(stem) + std::to_string(i)).c_str()));
    };
    constexpr int kCount = 20000;  // well past kLarge bytes of elements
    {
        CStringArray first;
        fill(first, "a string long enough to sit on the heap of its own, number ", kCount);
    }
    EXPECT_GT(LargeBlockCache::kept(), 0u);
    CStringArray second;
    fill(second, "short ", kCount);
    ASSERT_EQ(second.GetSize(), kCount);
    for (int i : {0, 1, kCount / 2, kCount - 1})
        EXPECT_EQ(second[i], CString(("short " + std::to_string(i)).c_str()));
    LargeBlockCache::release();
}
