/*
 * Google Test cases for Region set operations, HandleTable handle checks, and Surface creation and
 * pixel access. Two helpers measure a region. area sums the pixel counts of the rectangles, which
 * equals the true area only when disjoint holds, so the tests check disjointness next to area.
 */
#include "platform/base/HandleTable.h"
#include "platform/gdi/Region.h"
#include "platform/gdi/Surface.h"

#include <gtest/gtest.h>

using namespace corvane;
using namespace corvane::gdi;

static int area(const Region& r)
{
    int a = 0;
    for (const Rect& x : r.rects())
        a += x.width() * x.height();
    return a;
}

static bool disjoint(const Region& r)
{
    for (std::size_t i = 0; i < r.rects().size(); ++i)
        for (std::size_t j = i + 1; j < r.rects().size(); ++j)
            if (r.rects()[i].intersects(r.rects()[j]))
                return false;
    return true;
}

TEST(Region, SetOperationsKeepRectanglesDisjoint)
{
    Region r(Rect{0, 0, 10, 10});
    r.unite(Rect{5, 5, 15, 15});
    EXPECT_TRUE(disjoint(r));
    // Two 10 x 10 squares overlapping in a 5 x 5 corner cover 175 pixels.
    EXPECT_EQ(area(r), 100 + 100 - 25);
    EXPECT_EQ(r.bounds(), (Rect{0, 0, 15, 15}));
    EXPECT_TRUE(r.contains({14, 14}));
    EXPECT_FALSE(r.contains({14, 0}));

    r.subtract(Rect{2, 2, 8, 8});  // a hole
    EXPECT_TRUE(disjoint(r));
    // The 6 x 6 hole lies wholly inside the first square, so it removes 36 pixels.
    EXPECT_EQ(area(r), 175 - 36);
    EXPECT_FALSE(r.contains({3, 3}));

    r.intersect(Rect{0, 0, 5, 5});
    // Inside {0,0,5,5} the hole covers {2,2,5,5}, which is 3 x 3 = 9 of the 25 pixels.
    EXPECT_EQ(area(r), 25 - 9);

    Region a(Rect{0, 0, 4, 4}), b(Rect{2, 0, 6, 4});
    a.exclusiveOr(b);
    // Two 4 x 4 squares sharing columns 2-3 keep only columns 0-1 and 4-5, giving 8 + 8 pixels.
    EXPECT_EQ(area(a), 16);
    EXPECT_FALSE(a.contains({2, 1}));
    EXPECT_TRUE(a.contains({5, 1}));
}

TEST(Region, CutAndRejoinedRectangleIsOneRectangleAgain)
{
    Region r(Rect{0, 0, 10, 10});
    r.subtract(Rect{0, 4, 10, 6});
    r.unite(Rect{0, 4, 10, 6});
    // coalesce has to merge the three bands back into a single rectangle.
    EXPECT_EQ(r.rects().size(), 1u);
    EXPECT_TRUE(r.sameArea(Region(Rect{0, 0, 10, 10})));
    r.offset(3, -2);
    EXPECT_EQ(r.bounds(), (Rect{3, -2, 13, 8}));
}

TEST(Region, EmptyRectanglesAddNothing)
{
    // With zero width the constructor stores nothing. The rectangle passed next is inverted, so it
    // is empty as well.
    Region r(Rect{5, 5, 5, 9});
    EXPECT_TRUE(r.isEmpty());
    r.unite(Rect{3, 3, 1, 1});
    EXPECT_TRUE(r.isEmpty());
    EXPECT_EQ(r.bounds(), Rect{});
}

TEST(HandleTable, StaleForeignAndMadeUpHandlesAreRefused)
{
    // The two tables get different constructor arguments, and the test relies on a handle from t
    // not resolving in other.
    HandleTable<int> t(0x11), other(0x12);
    auto h = t.add(std::make_unique<int>(7));
    ASSERT_NE(h, 0u);
    ASSERT_NE(t.get(h), nullptr);
    EXPECT_EQ(*t.get(h), 7);
    EXPECT_EQ(other.get(h), nullptr);  // another table's handle
    EXPECT_EQ(t.get(h + 1), nullptr);  // next slot, never used
    EXPECT_EQ(t.get(0), nullptr);
    // Neither zero nor the largest possible handle value maps to an entry.
    EXPECT_EQ(t.get(~std::uintptr_t(0)), nullptr);
    EXPECT_NE(t.remove(h), nullptr);
    EXPECT_EQ(t.get(h), nullptr);
    auto h2 = t.add(std::make_unique<int>(8));  // reuses the slot with a new generation
    EXPECT_NE(h2, h);
    EXPECT_EQ(t.get(h), nullptr);
    EXPECT_EQ(t.remove(h), nullptr);
    EXPECT_EQ(*t.get(h2), 8);
}

TEST(Surface, FactoryRefusesBadSizesAndScanlineIsBoundsChecked)
{
    EXPECT_EQ(Surface::create(0, 5), nullptr);
    EXPECT_EQ(Surface::create(-1, 5), nullptr);
    // 32768 x 32768 is refused as too large, while zero and negative sizes are refused outright.
    EXPECT_EQ(Surface::create(1 << 15, 1 << 15), nullptr);
    auto s = Surface::create(3, 2);
    ASSERT_TRUE(s);
    EXPECT_EQ(s->scanline(-1), nullptr);
    EXPECT_EQ(s->scanline(2), nullptr);
    s->setPixel(5, 0, Color(1, 2, 3));  // dropped
    s->setPixel(2, 1, Color(1, 2, 3));
    EXPECT_EQ(s->scanline(1)[2], Color(1, 2, 3).value());
    // An out-of-range read returns a default Color instead of failing.
    EXPECT_EQ(s->pixel(9, 9), Color());

    auto up = Surface::create(2, 2, Surface::Format::Rgb32, Surface::RowOrder::BottomUp);
    up->setPixel(0, 0, Color(9, 9, 9));
    // In a 2 x 2 bottom-up surface, row 0 starts at index 2 of the bits, so pixel (0,0) is
    // bits()[2].
    EXPECT_EQ(up->bits()[2], Color(9, 9, 9).value());  // top row is last in memory

    auto mono = Surface::create(2, 1, Surface::Format::Monochrome);
    // The light grey must read back as white and the dark grey as black.
    mono->setPixel(0, 0, Color(200, 200, 200));
    mono->setPixel(1, 0, Color(60, 60, 60));
    EXPECT_EQ(mono->pixel(0, 0).rgb(), 0xffffffu);
    EXPECT_EQ(mono->pixel(1, 0).rgb(), 0u);
}
