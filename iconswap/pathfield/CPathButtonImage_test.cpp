/*
 * Tests drive CPathButtonImage only through its public calls. They cover which handles are
 * released when the image is replaced or destroyed, which handles and kinds are refused, and how
 * the size is read from a bitmap or an icon mask. They also draw onto a memory canvas with a
 * chosen brush selected and check single pixels. Helpers from TestIcons make solid or masked icons
 * and bitmaps and report whether a handle is still alive.
 */
#include "iconswap/pathfield/CPathButtonImage.h"
#include "iconswap/pathfield/testing/TestIcons.h"

#include "platform/gdi/GdiObjects.h"
#include "GdiTestSupport.h"

#include <gtest/gtest.h>

using corvane::gdi::testing::MemoryCanvas;
using namespace corvane::pathfield::testing;

namespace {

// Expected colours; the canvas is filled with one of them and its brush is another, so each pixel
// shows which step painted it.
constexpr COLORREF kWhite = RGB(255, 255, 255);
constexpr COLORREF kRed = RGB(255, 0, 0);
constexpr COLORREF kFace = RGB(212, 208, 200);
constexpr COLORREF kShadow = RGB(128, 128, 128);
constexpr COLORREF kHighlight = RGB(255, 255, 255);

// A canvas whose selected brush is `brush` (the image fills with the target's brush).
struct BrushedCanvas : MemoryCanvas {
    // DrawImage fills the image area with the brush selected in the target DC, so the canvas
    // selects a solid brush of the given colour for the whole test.
    BrushedCanvas(int w, int h, COLORREF fill, COLORREF brush) : MemoryCanvas(w, h, fill)
    {
        m_brush = CreateSolidBrush(brush);
        m_old = SelectObject(dc, m_brush);
    }
    // The old object goes back in before the brush is deleted, so the DC never holds a deleted
    // brush.
    ~BrushedCanvas()
    {
        SelectObject(dc, m_old);
        DeleteObject(m_brush);
    }
    // DrawImage takes a CDC*, so the raw handle is wrapped here.
    CDC* cdc() { return CDC::FromHandle(dc); }
    HBRUSH m_brush;
    HGDIOBJ m_old;
};

// SetImage releases the held handle only when it is owned and differs from the new one.
TEST(PathButtonImageOwnership, ReplacingReleasesOnlyAnOwnedDifferentHandle)
{
    HICON first = makeSolidIcon(16, 16, kRed);
    HICON second = makeSolidIcon(16, 16, kRed);
    HICON borrowed = makeSolidIcon(16, 16, kRed);
    {
        CPathButtonImage image;
        ASSERT_TRUE(image.SetImage(first, PFI_ICON | PFI_OWNED));
        // The same handle again: kept, never released under its holder.
        EXPECT_TRUE(image.SetImage(first, PFI_ICON | PFI_OWNED));
        EXPECT_TRUE(iconAlive(first));
        EXPECT_TRUE(image.SetImage(second, PFI_ICON | PFI_OWNED));
        EXPECT_FALSE(iconAlive(first));
        // Replacing `second` releases it because it was set with PFI_OWNED; `borrowed` is set
        // without that flag.
        EXPECT_TRUE(image.SetImage(borrowed, PFI_ICON));
        EXPECT_FALSE(iconAlive(second));
    }
    // A borrowed handle outlives the object.
    EXPECT_TRUE(iconAlive(borrowed));
    DestroyIcon(borrowed);

    // An owned bitmap goes through DeleteObject rather than DestroyIcon when the image object is
    // destroyed.
    HBITMAP owned = makeBitmap(4, 4, [](int, int) { return kRed; });
    {
        CPathButtonImage image;
        ASSERT_TRUE(image.SetImage(owned, PFI_BITMAP | PFI_OWNED));
    }
    EXPECT_FALSE(bitmapAlive(owned));
}

// Every refused call must leave the held icon in place and alive.
TEST(PathButtonImageOwnership, RefusesWrongKindsAndUnmeasurableHandles)
{
    HICON held = makeSolidIcon(16, 16, kRed);
    HICON dead = makeSolidIcon(16, 16, kRed);
    DestroyIcon(dead);
    CPathButtonImage image;
    ASSERT_TRUE(image.SetImage(held, PFI_ICON | PFI_OWNED));
    struct Case {
        HANDLE handle;
        UINT flags;
    } cases[] = {
        {held, PFI_ICON | PFI_BITMAP},
        {held, PFI_OWNED},
        {dead, PFI_ICON | PFI_OWNED},
        {reinterpret_cast<HANDLE>(0x1234), PFI_BITMAP},
    };
    for (const Case& c : cases) {
        EXPECT_FALSE(image.SetImage(c.handle, c.flags)) << c.flags;
        EXPECT_EQ(image.GetImage(), held);
        EXPECT_TRUE(iconAlive(held));
    }
    // None is a valid image: nothing to draw.
    EXPECT_TRUE(image.SetImage(nullptr, PFI_ICON));
    EXPECT_FALSE(iconAlive(held));
}

TEST(PathButtonImageSize, ComesFromTheBitmapOrTheIconMask)
{
    CPathButtonImage image;
    // A colour icon has a colour bitmap, so the mask height is taken as it is.
    HICON colour = makeSolidIcon(16, 15, kRed);
    ASSERT_TRUE(image.SetImage(colour, PFI_ICON | PFI_OWNED));
    EXPECT_EQ(image.GetSize(), CSize(16, 15));

    // A monochrome icon's mask holds both its images: 32 x 64 is a 32 x 32 icon.
    HBITMAP mask = CreateBitmap(32, 64, 1, 1, nullptr);
    // No colour bitmap, so iconSize halves the mask height: 64 / 2 = 32.
    ICONINFO ii{TRUE, 0, 0, mask, nullptr};
    HICON mono = CreateIconIndirect(&ii);
    // The mask is deleted once the icon has been made from it.
    DeleteObject(mask);
    ASSERT_TRUE(mono);
    ASSERT_TRUE(image.SetImage(mono, PFI_ICON | PFI_OWNED));
    EXPECT_EQ(image.GetSize(), CSize(32, 32));

    // The bitmap is passed as owned, so the image object deletes it.
    ASSERT_TRUE(image.SetImage(makeBitmap(7, 5, [](int, int) { return kRed; }), PFI_BITMAP | PFI_OWNED));
    EXPECT_EQ(image.GetSize(), CSize(7, 5));
}

TEST(PathButtonImageDraw, CentresAndClipsToTheArea)
{
    // A 16 x 16 icon centred in 12 x 17 at (2, 2) starts at (0, 2): two
    // columns left of the area, which cuts them off.
    BrushedCanvas canvas(20, 22, kWhite, kFace);
    CPathButtonImage image;
    ASSERT_TRUE(image.SetImage(makeSolidIcon(16, 16, kRed), PFI_ICON | PFI_OWNED));
    image.DrawImage(canvas.cdc(), 2, 2, 12, 17, PFI_ICON | PFI_OWNED | PFI_CENTER);
    EXPECT_EQ(canvas.at(1, 5), kWhite);
    EXPECT_EQ(canvas.at(2, 5), kRed);
    EXPECT_EQ(canvas.at(13, 5), kRed);
    EXPECT_EQ(canvas.at(14, 5), kWhite);
    EXPECT_EQ(canvas.at(5, 1), kWhite);
    EXPECT_EQ(canvas.at(5, 2), kRed);
    EXPECT_EQ(canvas.at(5, 17), kRed);
    EXPECT_EQ(canvas.at(5, 18), kWhite);
    // DrawImage records the flags it was given once it gets past its early returns.
    EXPECT_EQ(image.GetDrawFlags(), PFI_ICON | PFI_OWNED | PFI_CENTER);
}

TEST(PathButtonImageDraw, SeeThroughIconPixelsShowTheTargetBrush)
{
    BrushedCanvas canvas(10, 10, kWhite, kFace);
    CPathButtonImage image;
    // The mask predicate keeps columns 0 to 3 opaque. The other columns show what
    // fillWithTargetBrush put down before DrawIconEx, which is the canvas brush.
    ASSERT_TRUE(image.SetImage(makeIcon(
                                   8, 8, [](int, int) { return kRed; }, [](int x, int) { return x < 4; }),
                               PFI_ICON | PFI_OWNED));
    image.DrawImage(canvas.cdc(), 1, 1, 8, 8, PFI_ICON);
    EXPECT_EQ(canvas.at(2, 3), kRed);
    EXPECT_EQ(canvas.at(6, 3), kFace);
    // Column 9 lies outside the area from 1 to 8, so it is never touched.
    EXPECT_EQ(canvas.at(9, 3), kWhite);
}

TEST(PathButtonImageDraw, EmptyAreaOrImageDrawsNothing)
{
    BrushedCanvas canvas(10, 10, kWhite, kFace);
    CPathButtonImage image;
    // There is no image yet, so this call returns at once.
    image.DrawImage(canvas.cdc(), 0, 0, 10, 10, PFI_ICON);
    ASSERT_TRUE(image.SetImage(makeSolidIcon(8, 8, kRed), PFI_ICON | PFI_OWNED));
    image.DrawImage(canvas.cdc(), 0, 0, 0, 10, PFI_ICON);
    // A zero or negative width or height also returns before anything is drawn, even with
    // PFI_STRETCH.
    image.DrawImage(canvas.cdc(), 0, 0, 10, -3, PFI_ICON | PFI_STRETCH);
    for (int y = 0; y < 10; ++y)
        for (int x = 0; x < 10; ++x)
            ASSERT_EQ(canvas.at(x, y), kWhite) << x << "," << y;
    // None of the calls got past the early return, so the draw flags keep their initial 0.
    EXPECT_EQ(image.GetDrawFlags(), 0u);
}

TEST(PathButtonImageDraw, StretchesABitmapToTheArea)
{
    // The colours are indexed as y * 2 + x, top-left first.
    const COLORREF quad[4] = {kRed, RGB(0, 255, 0), RGB(0, 0, 255), RGB(255, 255, 0)};
    BrushedCanvas canvas(8, 8, kWhite, kFace);
    CPathButtonImage image;
    ASSERT_TRUE(image.SetImage(makeBitmap(2, 2, [&](int x, int y) { return quad[y * 2 + x]; }),
                               PFI_BITMAP | PFI_OWNED));
    // With PFI_STRETCH the 2 x 2 source is drawn at 8 x 8, so each source pixel becomes a 4 x 4
    // block, and each probe lies inside its own block.
    image.DrawImage(canvas.cdc(), 0, 0, 8, 8, PFI_BITMAP | PFI_STRETCH);
    EXPECT_EQ(canvas.at(1, 1), quad[0]);
    EXPECT_EQ(canvas.at(6, 2), quad[1]);
    EXPECT_EQ(canvas.at(2, 6), quad[2]);
    EXPECT_EQ(canvas.at(7, 7), quad[3]);
}

TEST(PathButtonImageDraw, TransparentColourShowsTheFace)
{
    constexpr COLORREF kMagenta = RGB(255, 0, 255);
    constexpr COLORREF kBlue = RGB(0, 0, 255);
    auto picture = [&](int x, int) { return x < 2 ? kMagenta : kBlue; };
    {
        // No colour given: the top-left pixel's is taken, and kept.
        BrushedCanvas canvas(4, 4, kWhite, kFace);
        CPathButtonImage image;
        ASSERT_TRUE(image.SetImage(makeBitmap(4, 4, picture), PFI_BITMAP | PFI_OWNED));
        // The top-left pixel is magenta, so magenta becomes the transparent colour and stays
        // stored in the object after the draw.
        image.DrawImage(canvas.cdc(), 0, 0, 4, 4, PFI_BITMAP | PFI_TRANSPARENT);
        EXPECT_EQ(image.GetTransparentColor(), kMagenta);
        EXPECT_EQ(canvas.at(0, 0), kFace);
        EXPECT_EQ(canvas.at(1, 3), kFace);
        EXPECT_EQ(canvas.at(2, 0), kBlue);
    }
    {
        BrushedCanvas canvas(4, 4, kWhite, kFace);
        CPathButtonImage image;
        ASSERT_TRUE(image.SetImage(makeBitmap(4, 4, picture), PFI_BITMAP | PFI_OWNED));
        // SetTransparentColor returns the previous colour, which is still the no-colour value on a
        // fresh image.
        EXPECT_EQ(image.SetTransparentColor(kBlue), PFI_NO_TRANSPARENT_COLOR);
        image.DrawImage(canvas.cdc(), 0, 0, 4, 4, PFI_BITMAP | PFI_TRANSPARENT);
        // Now blue is transparent, so the magenta columns stay and the blue ones show the brush.
        EXPECT_EQ(canvas.at(0, 0), kMagenta);
        EXPECT_EQ(canvas.at(3, 3), kFace);
        // A new handle forgets the colour.
        ASSERT_TRUE(image.SetImage(makeBitmap(4, 4, picture), PFI_BITMAP | PFI_OWNED));
        EXPECT_EQ(image.GetTransparentColor(), PFI_NO_TRANSPARENT_COLOR);
    }
}

// For RGB(200, 100, 50): 30*200 + 59*100 + 11*50 = 6000 + 5900 + 550 = 12450, and 12450 / 100 =
// 124. For pure blue: 11*255 = 2805, and 2805 / 100 = 28.
TEST(PathButtonImageDraw, GreyLevelsForIconsAndBitmaps)
{
    struct Case {
        COLORREF in;
        BYTE level;  // (30 R + 59 G + 11 B) / 100, truncated
    } cases[] = {{RGB(200, 100, 50), 124}, {RGB(255, 255, 255), 255}, {RGB(0, 0, 255), 28}, {RGB(1, 1, 1), 1}};
    for (const Case& c : cases) {
        EXPECT_EQ(CPathButtonImage::GrayOf(c.in), RGB(c.level, c.level, c.level));
        const COLORREF grey = RGB(c.level, c.level, c.level);
        {
            BrushedCanvas canvas(4, 4, kWhite, kFace);
            CPathButtonImage image;
            // Icons go through a temporary grey icon built from a grey copy of the colour bitmap;
            // bitmaps are greyed after they are drawn off-screen.
            ASSERT_TRUE(image.SetImage(makeSolidIcon(4, 4, c.in), PFI_ICON | PFI_OWNED));
            // The count is taken after SetImage, so only objects made during DrawImage can change
            // it.
            const std::size_t before = corvane::gdi::GdiObjects::liveCount();
            image.DrawImage(canvas.cdc(), 0, 0, 4, 4, PFI_ICON | PFI_GRAY);
            // The icon's bitmaps, the grey copy and the temporary icon are all gone.
            EXPECT_EQ(corvane::gdi::GdiObjects::liveCount(), before);
            EXPECT_EQ(canvas.at(2, 2), grey);
        }
        {
            BrushedCanvas canvas(4, 4, kWhite, kFace);
            CPathButtonImage image;
            ASSERT_TRUE(image.SetImage(makeBitmap(4, 4, [&](int, int) { return c.in; }), PFI_BITMAP | PFI_OWNED));
            image.DrawImage(canvas.cdc(), 0, 0, 4, 4, PFI_BITMAP | PFI_GRAY);
            EXPECT_EQ(canvas.at(1, 1), grey);
        }
    }
}

TEST(PathButtonImageDraw, DisabledEmbossesTheImageAndLeavesTheFace)
{
    // An 8 x 8 icon, opaque red only in its 4 x 4 middle: the rest is filled
    // with the face and must stay face, not be embossed as a square.
    BrushedCanvas canvas(12, 12, kFace, kFace);
    CPathButtonImage image;
    ASSERT_TRUE(image.SetImage(makeIcon(
                                   8, 8, [](int, int) { return kRed; },
                                   [](int x, int y) { return x >= 2 && x < 6 && y >= 2 && y < 6; }),
                               PFI_ICON | PFI_OWNED));
    // In the one-bit copy, pixels of the colour set as its background become white and the rest
    // black. The highlight brush is painted through it one pixel right and down, then the shadow
    // brush at the place itself. These checks hold where kFace, kShadow and kHighlight match the
    // system's button face, shadow and highlight colours.
    image.DrawImage(canvas.cdc(), 2, 2, 8, 8, PFI_ICON | PFI_DISABLED);
    // The image's pixels: shadow at their place, highlight one right and one down.
    EXPECT_EQ(canvas.at(4, 4), kShadow);
    EXPECT_EQ(canvas.at(7, 7), kShadow);
    // Pixel (8, 8) is reached only by the shifted highlight pass, from icon pixel (5, 5).
    EXPECT_EQ(canvas.at(8, 8), kHighlight);
    EXPECT_EQ(canvas.at(8, 5), kHighlight);
    EXPECT_EQ(canvas.at(5, 8), kHighlight);
    // Face pixels around stay face.
    EXPECT_EQ(canvas.at(2, 2), kFace);
    EXPECT_EQ(canvas.at(9, 4), kFace);
    EXPECT_EQ(canvas.at(3, 9), kFace);
}

}  // namespace
