// Pixel rules of the primitives, the raster-operation engine and DC state.
#include "platform/gdi/Bitmap.h"
#include "platform/gdi/DeviceContext.h"
#include "platform/gdi/GdiApi.h"
#include "platform/gdi/GdiObjects.h"
#include "GdiTestSupport.h"
#include "platform/gdi/Rop3.h"

#include <gtest/gtest.h>

#include <random>

using namespace corvane::gdi;
using corvane::gdi::testing::MemoryCanvas;

// Short names for the four colours keep the expected values in the tests compact; row() compares
// canvas pixels against one of them exactly.
constexpr COLORREF W = RGB(255, 255, 255);
constexpr COLORREF K = RGB(0, 0, 0);
constexpr COLORREF R = RGB(255, 0, 0);
constexpr COLORREF B = RGB(0, 0, 255);

// Row y of the canvas as a string: '#' where the pixel equals `ink`, '.' elsewhere.
static std::string row(const MemoryCanvas& c, int y, int w, COLORREF ink)
{
    // Pixels are compared for exact equality, so a pixel of any other colour, including a near
    // match, shows as '.'. One string therefore checks both where the ink is and where it is not.
    std::string s;
    for (int x = 0; x < w; ++x)
        s += c.at(x, y) == ink ? '#' : '.';
    return s;
}

TEST(Rop3, EveryTruthTableMatchesPerBitEvaluation)
{
    // A fixed seed gives the same random operands on every run, so a failure always names the same
    // rop and pixel.
    std::mt19937 rng(42);
    std::uint32_t p[16], s[16], d[16];
    for (int i = 0; i < 16; ++i) {
        p[i] = rng();
        s[i] = rng();
        d[i] = rng();
    }
    // All 256 truth tables are checked against the definition: the result bit comes from bit
    // (P<<2)|(S<<1)|D of the rop. For example, 0xCC has bits 2, 3, 6 and 7 set, exactly the
    // indexes whose S bit is 1, so it copies the source.
    for (int rop = 0; rop < 256; ++rop) {
        std::uint32_t out[16];
        // out starts as the destination because rop3Row writes its result over the destination row
        // in place.
        std::copy(d, d + 16, out);
        rop3Row(std::uint8_t(rop), p, s, out, 16);
        for (int i = 0; i < 16; ++i) {
            std::uint32_t expected = 0;
            for (int bit = 0; bit < 32; ++bit) {
                int index = int(((p[i] >> bit) & 1) << 2 | ((s[i] >> bit) & 1) << 1 | ((d[i] >> bit) & 1));
                expected |= std::uint32_t((rop >> index) & 1) << bit;
            }
            ASSERT_EQ(out[i], expected) << "rop " << rop << " pixel " << i;
            // The single-pixel form must agree with the row form for the same operands.
            ASSERT_EQ(rop3Apply(std::uint8_t(rop), p[i], s[i], d[i]), expected) << "rop " << rop;
        }
    }
    // 0xF0 sets only indexes 4 to 7, where P is 1, so it reads no source. 0x55 sets the even
    // indexes, where D is 0, so it reads the destination.
    EXPECT_TRUE(rop3UsesSource(0xCC));
    EXPECT_FALSE(rop3UsesSource(0xF0));
    EXPECT_TRUE(rop3UsesPattern(0xB8));
    EXPECT_FALSE(rop3UsesDestination(0xCC));
    EXPECT_TRUE(rop3UsesDestination(0x55));
}

TEST(Primitives, PatBltOperations)
{
    struct Case {
        DWORD rop;
        COLORREF expected;
    };
    // Destination RGB(255,0,0), brush RGB(0,0,255).
    const Case cases[] = {
        {PATCOPY, B}, {PATINVERT, RGB(255, 0, 255)}, {DSTINVERT, RGB(0, 255, 255)}, {BLACKNESS, K}, {WHITENESS, W},
    };
    // Each case starts from a fresh red canvas and a blue brush. PATINVERT XORs 0000FF onto
    // FF0000, giving magenta, and DSTINVERT flips red to cyan.
    for (const Case& c : cases) {
        MemoryCanvas canvas(6, 4, R);
        HBRUSH brush = CreateSolidBrush(B);
        HGDIOBJ old = SelectObject(canvas.dc, brush);
        // Width 3 and height 2 from (1, 1) cover x 1 to 3 and y 1 to 2; the checks below probe
        // opposite corners and the first pixel past each edge.
        ASSERT_TRUE(PatBlt(canvas.dc, 1, 1, 3, 2, c.rop));
        EXPECT_EQ(canvas.at(1, 1), c.expected) << std::hex << c.rop;
        EXPECT_EQ(canvas.at(3, 2), c.expected) << std::hex << c.rop;
        EXPECT_EQ(canvas.at(4, 2), R) << "right edge exclusive";
        EXPECT_EQ(canvas.at(1, 3), R) << "bottom edge exclusive";
        EXPECT_EQ(canvas.at(0, 1), R);
        SelectObject(canvas.dc, old);
        DeleteObject(brush);
    }
    MemoryCanvas canvas(2, 2);
    EXPECT_FALSE(PatBlt(canvas.dc, 0, 0, 2, 2, SRCCOPY)) << "PatBlt has no source";
}

TEST(Primitives, RectangleOutlineAndNullPen)
{
    MemoryCanvas c(6, 5, W);
    SelectObject(c.dc, GetStockObject(BLACK_PEN));
    HBRUSH red = CreateSolidBrush(R);
    SelectObject(c.dc, red);
    // The one-pixel black pen outlines columns 0 to 4 and rows 0 to 3. The red brush fills only
    // columns 1 to 3 inside them, and column 5 and row 4 stay white.
    Rectangle(c.dc, 0, 0, 5, 4);
    EXPECT_EQ(row(c, 0, 6, K), "#####.");
    EXPECT_EQ(row(c, 1, 6, K), "#...#.");
    EXPECT_EQ(row(c, 1, 6, R), ".###..");
    EXPECT_EQ(row(c, 3, 6, K), "#####.");
    EXPECT_EQ(row(c, 4, 6, W), "######");

    MemoryCanvas n(6, 5, W);
    // With NULL_PEN the filled area shrinks to columns 0 to 3 and rows 0 to 2.
    SelectObject(n.dc, GetStockObject(NULL_PEN));
    SelectObject(n.dc, red);
    Rectangle(n.dc, 0, 0, 5, 4);
    // Without an outline the last column and row are left out.
    EXPECT_EQ(row(n, 0, 6, R), "####..");
    EXPECT_EQ(row(n, 2, 6, R), "####..");
    EXPECT_EQ(row(n, 3, 6, R), "......");
    // Stock brushes go back into both DCs before red is deleted, because a brush still selected
    // cannot be deleted.
    SelectObject(n.dc, GetStockObject(WHITE_BRUSH));
    SelectObject(c.dc, GetStockObject(WHITE_BRUSH));
    DeleteObject(red);
}

TEST(Primitives, LinesLeaveOutTheirLastPixel)
{
    MemoryCanvas c(6, 6, W);
    MoveToEx(c.dc, 0, 0, nullptr);
    // The first LineTo paints x 0 to 3 of row 0. The second starts at (4, 0) and paints (4, 0) to
    // (4, 2), leaving out (4, 3), so row 3 stays white.
    LineTo(c.dc, 4, 0);
    LineTo(c.dc, 4, 3);
    EXPECT_EQ(row(c, 0, 6, K), "#####.") << "the corner is the second line's first pixel";
    EXPECT_EQ(row(c, 1, 6, K), "....#.");
    EXPECT_EQ(row(c, 3, 6, K), "......");
    POINT cp;
    // The current position moves to the last end point even though that pixel was not painted.
    GetCurrentPositionEx(c.dc, &cp);
    EXPECT_EQ(cp.x, 4);
    EXPECT_EQ(cp.y, 3);

    // Right to left: the start pixel is drawn, the end left out.
    MemoryCanvas d(6, 2, W);
    MoveToEx(d.dc, 5, 1, nullptr);
    // From x 5 down to x 2, painted; the end point x 1 is left out.
    LineTo(d.dc, 1, 1);
    EXPECT_EQ(row(d, 1, 6, K), "..####");

    MemoryCanvas e(5, 5, W);
    POINT pts[] = {{0, 0}, {4, 4}};
    // Two points give one segment: (0, 0) to (3, 3) are painted and (4, 4) is left out.
    Polyline(e.dc, pts, 2);
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(e.at(i, i), K);
    EXPECT_EQ(e.at(4, 4), W);
}

TEST(Primitives, ShapesFarLargerThanTheSurfaceDrawTheirVisiblePart)
{
    MemoryCanvas c(16, 16, W);
    // A ring two million pixels tall and 8 wide: its middle crosses the
    // canvas as two vertical edges.
    SelectObject(c.dc, GetStockObject(NULL_BRUSH));
    // Rows 0 to 15 lie near the middle of a box 2,000,000 tall, where each row of the ellipse
    // spans nearly all of columns 0 to 7. Only its first and last columns are ring pixels; column
    // 8 is outside the box.
    Ellipse(c.dc, 0, -1000000, 8, 1000000);
    for (int y = 0; y < 16; ++y)
        EXPECT_EQ(row(c, y, 9, K), "#......#.") << y;
    SelectObject(c.dc, GetStockObject(WHITE_BRUSH));

    // A diagonal from a million pixels away, ending inside.
    MemoryCanvas d(16, 16, W);
    MoveToEx(d.dc, -1000000, -1000000, nullptr);
    // The diagonal is painted at (i, i) for i below 10, and the end point (10, 10) is left out.
    LineTo(d.dc, 10, 10);
    for (int i = 0; i < 16; ++i)
        EXPECT_EQ(d.at(i, i), i < 10 ? K : W) << i;
    // And one leaving the canvas for good, across most of the coordinate
    // range: drawn up to the edge (its step errors do not fit in 32 bits).
    MemoryCanvas e(16, 2, W);
    MoveToEx(e.dc, 0, 0, nullptr);
    // With dx 2,000,000,000, twice the error term exceeds 32 bits. With dy 1 the line stays on row
    // 0 for about its first billion steps, so all 16 visible pixels are on row 0 and row 1 stays
    // empty.
    LineTo(e.dc, 2000000000, 1);
    EXPECT_EQ(row(e, 0, 16, K), "################");
    EXPECT_EQ(row(e, 1, 16, K), "................");
}

TEST(Primitives, EllipsesInsideTheirBox)
{
    // The browse button's dots: Ellipse with pen and brush of one colour.
    MemoryCanvas c(6, 6, W);
    HPEN pen = CreatePen(PS_SOLID, 1, K);
    HBRUSH brush = CreateSolidBrush(K);
    SelectObject(c.dc, pen);
    SelectObject(c.dc, brush);
    // A 2 x 2 box gives rows whose span covers both columns 1 and 2, so the dot is a filled
    // square.
    Ellipse(c.dc, 1, 1, 3, 3);
    EXPECT_EQ(row(c, 0, 6, K), "......");
    EXPECT_EQ(row(c, 1, 6, K), ".##...");
    EXPECT_EQ(row(c, 2, 6, K), ".##...");
    EXPECT_EQ(row(c, 3, 6, K), "......");

    MemoryCanvas big(12, 12, W);
    SelectObject(big.dc, pen);
    SelectObject(big.dc, GetStockObject(NULL_BRUSH));
    // In an 11 x 11 box the ring reaches the box edges at the middle row and column 5. The corner
    // (0, 0) lies outside the ring, and column 11 is past the exclusive right edge.
    Ellipse(big.dc, 0, 0, 11, 11);
    EXPECT_EQ(big.at(5, 0), K);
    EXPECT_EQ(big.at(0, 5), K);
    EXPECT_EQ(big.at(10, 5), K);
    EXPECT_EQ(big.at(5, 10), K);
    EXPECT_EQ(big.at(5, 5), W) << "hollow";
    EXPECT_EQ(big.at(0, 0), W);
    EXPECT_EQ(big.at(11, 5), W);
    // Stock objects are selected back first so that DeleteObject can succeed on the pen and brush.
    SelectObject(c.dc, GetStockObject(BLACK_PEN));
    SelectObject(big.dc, GetStockObject(BLACK_PEN));
    SelectObject(c.dc, GetStockObject(WHITE_BRUSH));
    DeleteObject(pen);
    DeleteObject(brush);
}

TEST(Primitives, FrameRectInvertRectAndFocusRect)
{
    MemoryCanvas c(6, 5, W);
    RECT r{0, 0, 5, 4};
    // The frame is one pixel wide along the rectangle's inner edge: column 4 and row 3, not 5 and
    // 4.
    FrameRect(c.dc, &r, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
    EXPECT_EQ(row(c, 0, 6, K), "#####.");
    EXPECT_EQ(row(c, 2, 6, K), "#...#.");
    EXPECT_EQ(row(c, 3, 6, K), "#####.");
    RECT inv{1, 1, 3, 2};
    // Inverting x 1 to 2 of row 1 turns those two white pixels black, next to the frame's black
    // pixel at x 0.
    InvertRect(c.dc, &inv);
    EXPECT_EQ(row(c, 1, 6, K), "###.#.");

    MemoryCanvas f(6, 4, W);
    RECT fr{0, 0, 6, 4};
    // The expected rows mark the outline pixels whose x + y is even, drawn by XOR.
    DrawFocusRect(f.dc, &fr);
    EXPECT_EQ(row(f, 0, 6, K), "#.#.#.");
    EXPECT_EQ(row(f, 1, 6, K), ".....#");
    EXPECT_EQ(row(f, 2, 6, K), "#.....");
    EXPECT_EQ(row(f, 3, 6, K), ".#.#.#");
    DrawFocusRect(f.dc, &fr);  // XOR: a second draw restores
    for (int y = 0; y < 4; ++y)
        EXPECT_EQ(row(f, y, 6, W), "######");
}

TEST(Primitives, FillRectAcceptsSystemColourIndexPlusOne)
{
    MemoryCanvas c(2, 2, W);
    RECT r{0, 0, 2, 2};
    EXPECT_TRUE(FillRect(c.dc, &r, reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1)));
    EXPECT_EQ(c.at(1, 1), RGB(212, 208, 200));
}

TEST(Brushes, PatternBrushFollowsTextAndBackgroundColoursAndBrushOrigin)
{
    // The divider bar's 8 x 8 checkerboard, words 0x5555 / 0xAAAA.
    const WORD bits[8] = {0x5555, 0xAAAA, 0x5555, 0xAAAA, 0x5555, 0xAAAA, 0x5555, 0xAAAA};
    // Each WORD is one 8-pixel row, read most significant bit first. Byte 0x55 gives 0 at even x
    // and 1 at odd x, so row 0 is red, the text colour, at even columns.
    HBITMAP pattern = CreateBitmap(8, 8, 1, 1, bits);
    HBRUSH brush = CreatePatternBrush(pattern);
    DeleteObject(pattern);  // the brush keeps its own copy
    MemoryCanvas c(8, 2, W);
    SetTextColor(c.dc, R);  // 0 bits
    SetBkColor(c.dc, B);    // 1 bits
    RECT r{0, 0, 8, 2};
    FillRect(c.dc, &r, brush);
    EXPECT_EQ(row(c, 0, 8, R), "#.#.#.#.");
    EXPECT_EQ(row(c, 0, 8, B), ".#.#.#.#");
    EXPECT_EQ(row(c, 1, 8, R), ".#.#.#.#");

    SetBrushOrgEx(c.dc, 1, 0, nullptr);  // shifts the pattern one pixel right
    FillRect(c.dc, &r, brush);
    EXPECT_EQ(row(c, 0, 8, R), ".#.#.#.#");

    // PATINVERT of the divider bar over white, through the checkerboard.
    MemoryCanvas bar(4, 2, W);
    SetTextColor(bar.dc, K);
    SetBkColor(bar.dc, W);
    SelectObject(bar.dc, brush);
    // Pattern 0 bits are black and 1 bits white. XOR with black keeps the white target, and XOR
    // with white turns it black: white at even x on row 0, and black at even x on row 1, where the
    // bits are swapped.
    PatBlt(bar.dc, 0, 0, 4, 2, PATINVERT);
    EXPECT_EQ(row(bar, 0, 4, W), "#.#.");
    EXPECT_EQ(row(bar, 1, 4, K), "#.#.");
    // The brush is deselected before it is deleted so that DeleteObject succeeds.
    SelectObject(bar.dc, GetStockObject(WHITE_BRUSH));
    DeleteObject(brush);

    // The halftone brush: 0 bits at even (x + y).
    MemoryCanvas h(4, 1, W);
    SetTextColor(h.dc, RGB(255, 255, 255));
    SetBkColor(h.dc, RGB(212, 208, 200));
    SelectObject(h.dc, GdiObjects::halftoneBrush());
    // White as the text colour paints the 0 bits, so row 0 is white at x 0 and 2 and background
    // grey between them.
    PatBlt(h.dc, 0, 0, 4, 1, PATCOPY);
    EXPECT_EQ(row(h, 0, 4, W), "#.#.");
    SelectObject(h.dc, GetStockObject(WHITE_BRUSH));
}

TEST(DcState, OriginClipAndSaveRestore)
{
    MemoryCanvas c(10, 10, W);
    HBRUSH red = CreateSolidBrush(R);
    RECT all{0, 0, 10, 10};

    int level = SaveDC(c.dc);
    // The first SaveDC on a fresh DC returns level 1.
    EXPECT_EQ(level, 1);
    SetViewportOrgEx(c.dc, 2, 3, nullptr);
    OffsetViewportOrgEx(c.dc, 1, 0, nullptr);  // origin (3, 3)
    // The clip is given in logical units: 0 to 4 becomes device 3 to 7. Excluding logical (1, 1),
    // device (4, 4), leaves more than one rectangle, hence COMPLEXREGION.
    EXPECT_EQ(IntersectClipRect(c.dc, 0, 0, 4, 4), SIMPLEREGION);
    EXPECT_EQ(ExcludeClipRect(c.dc, 1, 1, 2, 2), COMPLEXREGION);
    RECT box;
    // The clip box is reported in logical units, so it reads 0 to 4 rather than 3 to 7.
    GetClipBox(c.dc, &box);
    EXPECT_EQ(box.left, 0);
    EXPECT_EQ(box.right, 4);
    FillRect(c.dc, &all, red);
    EXPECT_EQ(c.raw(3, 3), R);
    EXPECT_EQ(c.raw(6, 6), R);
    EXPECT_EQ(c.raw(4, 4), W) << "excluded";
    EXPECT_EQ(c.raw(7, 7), W) << "outside the clip";
    EXPECT_EQ(c.raw(2, 3), W);
    EXPECT_EQ(c.at(0, 0), R) << "GetPixel reads logical coordinates";
    EXPECT_EQ(c.at(4, 4), 0xFFFFFFFFu) << "GetPixel outside the clip";

    // The one saved state comes back with origin (0, 0) and no clip; a second call finds the saved
    // stack empty.
    EXPECT_TRUE(RestoreDC(c.dc, -1));
    EXPECT_FALSE(RestoreDC(c.dc, -1)) << "nothing left to restore";
    POINT org;
    GetViewportOrgEx(c.dc, &org);
    EXPECT_EQ(org.x, 0);
    FillRect(c.dc, &all, red);
    EXPECT_EQ(c.at(9, 9), R) << "clip gone after RestoreDC";

    // SelectClipRgn copies the region (device units, unaffected by the viewport).
    MemoryCanvas d(10, 10, W);
    SetViewportOrgEx(d.dc, 5, 5, nullptr);
    HRGN rgn = CreateRectRgn(0, 0, 2, 2);
    EXPECT_EQ(SelectClipRgn(d.dc, rgn), SIMPLEREGION);
    OffsetRgn(rgn, 8, 8);  // later changes to the region don't move the clip
    DeleteObject(rgn);
    RECT logical{-5, -5, 5, 5};
    // Logical -5 to 5 maps to device 0 to 10 through the origin (5, 5). The clip keeps device 0 to
    // 1 only, where the region was when it was selected.
    FillRect(d.dc, &logical, red);
    EXPECT_EQ(d.raw(0, 0), R);
    EXPECT_EQ(d.raw(1, 1), R);
    EXPECT_EQ(d.raw(2, 2), W);
    // A null region removes the clip, and the result is reported as a simple region.
    EXPECT_EQ(SelectClipRgn(d.dc, nullptr), SIMPLEREGION);
    DeleteObject(red);
}

TEST(DcState, SurfaceDcDrawsAtItsOriginInsideItsVisibleRegion)
{
    auto surface = Surface::create(20, 20);
    surface->fill(Color(255, 255, 255));
    Region visible(Rect{5, 5, 15, 15});
    visible.subtract(Rect{10, 5, 15, 10});  // a sibling covers the top right
    // Logical (0, 0) maps to surface (5, 5). Painting is limited to the visible region, 5 to 15
    // without the top right quarter 10 to 15 by 5 to 10.
    HDC dc = CreateSurfaceDC(surface, {5, 5}, visible);
    ASSERT_NE(dc, nullptr);
    RECT r{0, 0, 100, 100};
    FillRect(dc, &r, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
    EXPECT_EQ(surface->pixel(5, 5).rgb(), 0u);
    EXPECT_EQ(surface->pixel(14, 14).rgb(), 0u);
    EXPECT_EQ(surface->pixel(12, 7).rgb(), 0xffffffu) << "covered by the sibling";
    EXPECT_EQ(surface->pixel(4, 5).rgb(), 0xffffffu);
    EXPECT_EQ(surface->pixel(15, 15).rgb(), 0xffffffu);
    EXPECT_EQ(GetPixel(dc, 0, 0), K);
    // Logical (7, 2) is surface (12, 7), inside the removed quarter.
    EXPECT_EQ(GetPixel(dc, 7, 2), 0xFFFFFFFFu) << "outside the visible region";

    ASSERT_TRUE(SetSurfaceDCOrigin(dc, {0, 0}));
    ASSERT_TRUE(SetSurfaceDCVisibleRegion(dc, Region(Rect{0, 0, 2, 2})));
    // After the origin and region are replaced, logical (1, 1) is surface (1, 1) and lies inside
    // the new region.
    SetPixel(dc, 1, 1, RGB(1, 2, 3));
    EXPECT_EQ(surface->pixel(1, 1).toColorRef(), RGB(1, 2, 3));
    EXPECT_TRUE(DeleteDC(dc));
    // The second DeleteDC fails because the handle is already gone.
    EXPECT_FALSE(DeleteDC(dc));
}

TEST(Blits, CopyStretchAndMirror)
{
    MemoryCanvas src(2, 2, W);
    SetPixel(src.dc, 0, 0, R);
    SetPixel(src.dc, 1, 1, B);
    MemoryCanvas dst(6, 6, K);
    ASSERT_TRUE(BitBlt(dst.dc, 1, 1, 2, 2, src.dc, 0, 0, SRCCOPY));
    EXPECT_EQ(dst.at(1, 1), R);
    EXPECT_EQ(dst.at(2, 2), B);
    EXPECT_EQ(dst.at(3, 3), K);

    // Each source pixel covers 2 x 2 destination pixels, by nearest pixel. Destination x 0 and 1
    // take source 0, and x 2 and 3 take source 1.
    StretchBlt(dst.dc, 0, 0, 4, 4, src.dc, 0, 0, 2, 2, SRCCOPY);
    EXPECT_EQ(row(dst, 0, 6, R), "##....");
    EXPECT_EQ(row(dst, 1, 6, R), "##....");
    EXPECT_EQ(row(dst, 3, 6, B), "..##..");

    // Width -2 at x 2 mirrors onto x 0 to 1: x 0 takes source x 1 and x 1 takes source x 0. That
    // gives white then red on row 0, and blue at x 0 on row 1.
    StretchBlt(dst.dc, 2, 0, -2, 2, src.dc, 0, 0, 2, 2, SRCCOPY);  // mirrored onto x 0..1
    EXPECT_EQ(dst.at(0, 0), W);
    EXPECT_EQ(dst.at(1, 0), R);
    EXPECT_EQ(dst.at(0, 1), B);

    // A source partly outside its bitmap leaves those destination pixels alone.
    MemoryCanvas out(4, 1, K);
    // Source x runs from -1 to 2. Only destination x 1 and 2 map into the 2-pixel source, so x 0
    // and 3 keep their black.
    BitBlt(out.dc, 0, 0, 4, 1, src.dc, -1, 0, SRCCOPY);
    EXPECT_EQ(row(out, 0, 4, K), "#..#");

    // Overlapping copy within one bitmap.
    MemoryCanvas self(4, 1, W);
    SetPixel(self.dc, 0, 0, R);
    SetPixel(self.dc, 1, 0, B);
    // Destination x 1 to 3 reads source x 0 to 2 of the same row. (2, 0) must get the original
    // blue, not the red just written to (1, 0).
    BitBlt(self.dc, 1, 0, 3, 1, self.dc, 0, 0, SRCCOPY);
    EXPECT_EQ(self.at(1, 0), R);
    EXPECT_EQ(self.at(2, 0), B);
}

TEST(Blits, MonochromeColourConversions)
{
    // Colour -> monochrome: pixels equal to the source's background colour become 1.
    MemoryCanvas colour(3, 1, R);
    SetPixel(colour.dc, 1, 0, B);
    SetBkColor(colour.dc, R);
    MemoryCanvas mono(3, 1, K, true);
    // Red equals the source's background colour and becomes 1 (white); blue becomes 0 (black).
    BitBlt(mono.dc, 0, 0, 3, 1, colour.dc, 0, 0, SRCCOPY);
    EXPECT_EQ(row(mono, 0, 3, W), "#.#");

    // Monochrome -> colour: 0 bits in the destination's text colour, 1 bits in its background colour.
    MemoryCanvas back(3, 1, W);
    SetTextColor(back.dc, RGB(10, 20, 30));
    SetBkColor(back.dc, RGB(40, 50, 60));
    // The mono pixel at x 0 is white (1) and takes the background colour; the one at x 1 is black
    // (0) and takes the text colour.
    BitBlt(back.dc, 0, 0, 3, 1, mono.dc, 0, 0, SRCCOPY);
    EXPECT_EQ(back.at(0, 0), RGB(40, 50, 60));
    EXPECT_EQ(back.at(1, 0), RGB(10, 20, 30));

    // The emboss step: 0xB8074A paints the brush where the image is black and
    // keeps the target where it is white.
    MemoryCanvas target(3, 1, RGB(212, 208, 200));
    SetTextColor(target.dc, K);
    SetBkColor(target.dc, W);
    HBRUSH shadow = CreateSolidBrush(RGB(128, 128, 128));
    SelectObject(target.dc, shadow);
    // Bits 16 to 23 hold the truth table 0xB8. Its bits give D where S is 1 and P where S is 0.
    // With black text and white background the mono source turns into black or white, so white
    // keeps the target and black takes the grey brush.
    BitBlt(target.dc, 0, 0, 3, 1, mono.dc, 0, 0, 0x00B8074A);
    EXPECT_EQ(target.at(0, 0), RGB(212, 208, 200));
    EXPECT_EQ(target.at(1, 0), RGB(128, 128, 128));
    EXPECT_EQ(target.at(2, 0), RGB(212, 208, 200));
    SelectObject(target.dc, GetStockObject(WHITE_BRUSH));
    DeleteObject(shadow);

    // Drawing on a monochrome bitmap quantises colours.
    RECT r{0, 0, 3, 1};
    HBRUSH light = CreateSolidBrush(RGB(200, 200, 200));
    FillRect(mono.dc, &r, light);
    // Light grey 200, 200, 200 comes out white on the monochrome bitmap.
    EXPECT_EQ(mono.at(1, 0), W);
    DeleteObject(light);
}

TEST(Objects, StaleAndForeignHandlesAreRefused)
{
    HBRUSH brush = CreateSolidBrush(R);
    ASSERT_TRUE(DeleteObject(brush));
    EXPECT_FALSE(DeleteObject(brush));
    MemoryCanvas c(2, 2, W);
    // A deleted handle is refused everywhere it is used: selecting it returns null and filling
    // with it fails.
    EXPECT_EQ(SelectObject(c.dc, brush), nullptr);
    RECT r{0, 0, 2, 2};
    EXPECT_FALSE(FillRect(c.dc, &r, brush));
    EXPECT_EQ(GetObjectType(brush), 0u);
    // Handles of the wrong kind are refused: a DC where an object is expected, and a bitmap where
    // a DC is expected.
    EXPECT_EQ(SelectObject(c.dc, reinterpret_cast<HGDIOBJ>(c.dc)), nullptr) << "a DC is not a GDI object";
    EXPECT_EQ(GetPixel(reinterpret_cast<HDC>(c.bitmap), 0, 0), 0xFFFFFFFFu) << "a bitmap is not a DC";
    EXPECT_TRUE(DeleteObject(GetStockObject(BLACK_BRUSH))) << "stock objects stay";
    EXPECT_EQ(GetObjectType(GetStockObject(BLACK_BRUSH)), OBJ_BRUSH);

    // A bitmap selected into a DC can't be deleted; it can once deselected.
    EXPECT_FALSE(DeleteObject(c.bitmap));
    HBITMAP other = CreateBitmap(1, 1, 1, 32, nullptr);
    HDC second = CreateCompatibleDC(nullptr);
    EXPECT_EQ(SelectObject(second, c.bitmap), nullptr) << "already selected elsewhere";
    DeleteDC(second);
    DeleteObject(other);
}

TEST(Objects, SelectedPenOrBrushSurvivesDeleteObject)
{
    struct Case {
        const char* name;
        UINT type;
        HGDIOBJ (*make)();
        HGDIOBJ stock;
    };
    const Case cases[] = {
        {"pen", OBJ_PEN, [] { return HGDIOBJ(CreatePen(PS_SOLID, 1, R)); }, GetStockObject(BLACK_PEN)},
        {"brush", OBJ_BRUSH, [] { return HGDIOBJ(CreateSolidBrush(R)); }, GetStockObject(WHITE_BRUSH)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MemoryCanvas canvas(6, 6, W);
        HGDIOBJ obj = c.make();
        // The pen draws the outline, the brush the inside: pixel (2, 2) is
        // red only while the red one is selected and alive.
        const int probe = c.type == OBJ_PEN ? 0 : 2;
        SelectObject(canvas.dc, obj);
        // DeleteObject fails while the object is selected, and the handle keeps its type and stays
        // current in the DC.
        EXPECT_FALSE(DeleteObject(obj));
        EXPECT_EQ(GetObjectType(obj), c.type);
        EXPECT_EQ(GetCurrentObject(canvas.dc, c.type), obj);
        // Rectangle(0, 0, 5, 5) puts the pen on (0, 0) and the brush on (2, 2), matching the
        // probe.
        Rectangle(canvas.dc, 0, 0, 5, 5);
        EXPECT_EQ(canvas.at(probe, probe), R);

        // Kept by SaveDC for RestoreDC to bring back counts as selected too.
        const int level = SaveDC(canvas.dc);
        SelectObject(canvas.dc, c.stock);
        EXPECT_FALSE(DeleteObject(obj));
        // Restoring to the saved level selects the object again.
        RestoreDC(canvas.dc, level);
        EXPECT_EQ(GetCurrentObject(canvas.dc, c.type), obj);

        // Selected out, or with its DC gone, it can be deleted.
        SelectObject(canvas.dc, c.stock);
        EXPECT_TRUE(DeleteObject(obj));
        EXPECT_EQ(GetObjectType(obj), 0u);

        HGDIOBJ again = c.make();
        HDC dc = CreateCompatibleDC(nullptr);
        SelectObject(dc, again);
        DeleteDC(dc);
        // Deleting the DC releases its selection, so the object can be deleted.
        EXPECT_TRUE(DeleteObject(again));
    }
}

TEST(Bitmaps, DibSectionBitsAndGetDIBits)
{
    BITMAPINFO bi{};
    bi.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    bi.bmiHeader.biWidth = 3;
    // A positive height makes the DIB bottom-up: memory starts with the bottom row, which is
    // logical row 1 here.
    bi.bmiHeader.biHeight = 2;  // bottom-up
    bi.bmiHeader.biPlanes = 1;
    bi.bmiHeader.biBitCount = 32;
    void* bits = nullptr;
    HBITMAP dib = CreateDIBSection(nullptr, &bi, DIB_RGB_COLORS, &bits, nullptr, 0);
    ASSERT_NE(dib, nullptr);
    ASSERT_NE(bits, nullptr);
    // The low byte of a 32-bit pixel is blue, so 0x00112233 reads back as red 0x11, green 0x22 and
    // blue 0x33.
    static_cast<std::uint32_t*>(bits)[0] = 0x00112233;  // bottom-left pixel
    HDC dc = CreateCompatibleDC(nullptr);
    SelectObject(dc, dib);
    EXPECT_EQ(GetPixel(dc, 0, 1), RGB(0x11, 0x22, 0x33));
    SetPixel(dc, 2, 0, RGB(1, 2, 3));
    // Index 5 is memory row 1 (the top row), pixel 2: 1 x 3 + 2.
    EXPECT_EQ(static_cast<std::uint32_t*>(bits)[5], 0x00010203u) << "top-right pixel is last in memory";

    DIBSECTION ds{};
    EXPECT_EQ(GetObject(dib, sizeof ds, &ds), int(sizeof ds));
    EXPECT_EQ(ds.dsBm.bmBits, bits);
    EXPECT_EQ(ds.dsBm.bmBitsPixel, 32);

    // 24 bits per pixel, rows padded to 4 bytes, bottom-up.
    BITMAPINFO q{};
    q.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    // With no buffer, GetDIBits fills in the header, reporting 32 bits per pixel, and returns the
    // 2 scan lines.
    EXPECT_EQ(GetDIBits(dc, dib, 0, 2, nullptr, &q, DIB_RGB_COLORS), 2);
    EXPECT_EQ(q.bmiHeader.biBitCount, 32);
    q.bmiHeader.biBitCount = 24;
    unsigned char out[24] = {};
    // Each 24-bit row holds 3 pixels of 3 bytes, blue first: 9 bytes padded to 12. The bottom row
    // comes first, so the top row starts at byte 12.
    EXPECT_EQ(GetDIBits(dc, dib, 0, 2, out, &q, DIB_RGB_COLORS), 2);
    EXPECT_EQ(out[0], 0x33);
    EXPECT_EQ(out[2], 0x11);
    EXPECT_EQ(out[12 + 6], 3);  // top row second, third pixel blue
    EXPECT_EQ(out[12 + 8], 1);
    EXPECT_EQ(out[9], 0) << "padding";

    bi.bmiHeader.biBitCount = 7;
    // 7 bits per pixel is refused, and the bits pointer is set to null.
    EXPECT_EQ(CreateDIBSection(nullptr, &bi, DIB_RGB_COLORS, &bits, nullptr, 0), nullptr);
    EXPECT_EQ(bits, nullptr);
    DeleteDC(dc);
    EXPECT_TRUE(DeleteObject(dib));
}

TEST(Regions, CombineAndQuery)
{
    HRGN a = CreateRectRgn(0, 0, 10, 10);
    HRGN b = CreateRectRgn(5, 0, 15, 10);
    HRGN d = CreateRectRgn(0, 0, 0, 0);
    // 0 to 10 joined with 5 to 15 is the single rectangle 0 to 15.
    EXPECT_EQ(CombineRgn(d, a, b, RGN_OR), SIMPLEREGION);
    RECT box;
    GetRgnBox(d, &box);
    EXPECT_EQ(box.right, 15);
    // The difference leaves x 0 to 5, right edge exclusive, so x 5 is outside and x 4 inside.
    EXPECT_EQ(CombineRgn(d, a, b, RGN_DIFF), SIMPLEREGION);
    EXPECT_FALSE(PtInRegion(d, 5, 5));
    EXPECT_TRUE(PtInRegion(d, 4, 5));
    // XOR leaves two rectangles, x 0 to 5 and 10 to 15.
    EXPECT_EQ(CombineRgn(d, a, b, RGN_XOR), COMPLEXREGION);
    EXPECT_EQ(CombineRgn(a, a, b, RGN_AND), SIMPLEREGION) << "destination may be a source";
    GetRgnBox(a, &box);
    EXPECT_EQ(box.left, 5);
    // The intersection 5 to 10 moved by (1, 1) becomes 6 to 11, so it now holds (10, 10).
    EXPECT_EQ(OffsetRgn(a, 1, 1), SIMPLEREGION);
    EXPECT_TRUE(PtInRegion(a, 10, 10));
    HBRUSH brush = CreateSolidBrush(R);
    // A brush handle given as a region makes the combine fail with ERROR.
    EXPECT_EQ(CombineRgn(d, a, reinterpret_cast<HRGN>(brush), RGN_OR), ERROR);
    DeleteObject(brush);
    DeleteObject(a);
    DeleteObject(b);
    DeleteObject(d);
}
