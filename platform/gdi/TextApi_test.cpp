/*
 * Exercises the text facade through its platform calls: fonts created and selected into a DC over
 * a surface, metrics and extents, glyph pixels, alignment, ExtTextOut and DrawText layout, bad
 * arguments, system parameters, family enumeration and dialog base units. The TextDrawing fixture
 * pins the classic font files before it creates its font, so the "Tahoma" request draws with the
 * pinned Liberation Sans and the exact pixel numbers below hold on any machine. Drawing tests read
 * back the surface and compare it against white, the fill colour, to find ink. The tests without
 * the fixture set up their own pins or DCs.
 */
#include "platform/gdi/TextApi.h"

#include <climits>
#include <cstring>
#include <gtest/gtest.h>
#include <set>
#include <string>
#include <vector>

#include "platform/gdi/DeviceContext.h"
#include "platform/gdi/GdiApi.h"
#include "platform/gdi/TextLayout.h"
#include "platform/gdi/font/Font.h"

using namespace corvane::gdi;

namespace {

// inkBounds counts any pixel that is not kWhite as ink, so every drawing test clears back to this
// colour before it draws.
constexpr COLORREF kWhite = RGB(255, 255, 255);
constexpr COLORREF kRed = RGB(255, 0, 0);

// A white surface with a DC on it and the 8 point dialog font selected.
class TextDrawing : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The pins must be in place before CreateFontA. The metric expectations (13 pixel cell,
        // ascent 10, average width 6) rely on the pinned files.
        pinClassicFonts();
        surface = Surface::create(200, 80);
        ASSERT_TRUE(surface);
        surface->fill(Color(255, 255, 255));
        // The DC has origin (0, 0) and its clip is the whole surface, so DC coordinates are
        // surface pixel coordinates.
        hdc = CreateSurfaceDC(surface, {0, 0}, Region(surface->rect()));
        ASSERT_TRUE(hdc);
        font = CreateFontA(-11, 0, 0, 0, FW_NORMAL, 0, 0, 0, ANSI_CHARSET, 0, 0, 0, 0, "Tahoma");
        ASSERT_TRUE(font);
        // The DC's starting font is kept, both for TearDown to reselect and for the test that
        // checks it is the stock system font.
        previous = SelectObject(hdc, font);
        SetTextColor(hdc, kRed);
        // In transparent mode only glyph pixels change, so inkBounds measures the glyphs alone.
        SetBkMode(hdc, TRANSPARENT);
    }
    void TearDown() override
    {
        // The DC's own font is reselected first, so the font deleted next is no longer selected
        // into the DC.
        SelectObject(hdc, previous);
        DeleteObject(font);
        DeleteDC(hdc);
    }

    COLORREF at(int x, int y) const { return surface->pixel(x, y).toColorRef(); }
    // Bounding box of pixels that are not white; empty when none.
    Rect inkBounds() const
    {
        // The box starts empty and is united with the 1x1 rectangle of each non-white pixel. On
        // the 200x80 surface that is 16000 reads per call.
        Rect box;
        for (int y = 0; y < surface->height(); ++y)
            for (int x = 0; x < surface->width(); ++x)
                if (at(x, y) != kWhite)
                    box = box.united(Rect{x, y, x + 1, y + 1});
        return box;
    }
    void clear() { surface->fill(Color(255, 255, 255)); }

    std::shared_ptr<Surface> surface;
    HDC hdc = nullptr;
    HFONT font = nullptr;
    HGDIOBJ previous = nullptr;
};

TEST_F(TextDrawing, MetricsAndExtentsComeFromTheSelectedFont)
{
    TEXTMETRICA tm{};
    ASSERT_TRUE(GetTextMetricsA(hdc, &tm));
    // With tmHeight 13 and tmAscent 10, the descent is 3. Later tests place baselines at cell top
    // + 10 and cells 13 pixels tall.
    EXPECT_EQ(tm.tmHeight, 13);
    EXPECT_EQ(tm.tmAscent, 10);
    EXPECT_EQ(tm.tmAveCharWidth, 6);

    char face[LF_FACESIZE];
    // 16 is the 15 characters of "Liberation Sans" plus the terminator. The face reported is the
    // one drawn, not the "Tahoma" requested.
    EXPECT_EQ(GetTextFaceA(hdc, sizeof face, face), 16);
    EXPECT_STREQ(face, "Liberation Sans");
    EXPECT_EQ(GetTextFaceA(hdc, 4, face), 4);  // cut to the buffer, terminated
    EXPECT_STREQ(face, "Lib");

    SIZE size{};
    ASSERT_TRUE(GetTextExtentPoint32A(hdc, "Background Color", 16, &size));
    EXPECT_EQ(size.cy, 13);
    SIZE part{}, rest{};
    GetTextExtentPoint32A(hdc, "Background", 10, &part);
    GetTextExtentPoint32A(hdc, " Color", 6, &rest);
    // Widths are expected to add up exactly across the split between "Background" and " Color".
    EXPECT_EQ(size.cx, part.cx + rest.cx);
    EXPECT_GT(size.cx, 70);
    EXPECT_LT(size.cx, 100);
    // A null text with zero count succeeds and measures zero wide.
    ASSERT_TRUE(GetTextExtentPoint32A(hdc, nullptr, 0, &size));
    EXPECT_EQ(size.cx, 0);
}

TEST_F(TextDrawing, FontHandlesWorkLikeOtherObjects)
{
    LOGFONTA lf{};
    // A null buffer asks only for the size of the description.
    EXPECT_EQ(GetObjectA(font, 0, nullptr), static_cast<int>(sizeof(LOGFONTA)));
    ASSERT_EQ(GetObjectA(font, sizeof lf, &lf), static_cast<int>(sizeof(LOGFONTA)));
    EXPECT_EQ(lf.lfHeight, -11);
    EXPECT_STREQ(lf.lfFaceName, "Tahoma");  // the description as asked
    EXPECT_EQ(GetObjectType(font), OBJ_FONT);
    EXPECT_EQ(GetCurrentObject(hdc, OBJ_FONT), font);

    // The DC started with the stock system font: bold, 16 pixel cell.
    EXPECT_EQ(previous, GetStockObject(SYSTEM_FONT));
    SelectObject(hdc, previous);
    TEXTMETRICA tm{};
    GetTextMetricsA(hdc, &tm);
    EXPECT_EQ(tm.tmHeight, 16);
    EXPECT_EQ(tm.tmWeight, FW_BOLD);
    // Deleting a stock object reports success, but the handle stays a valid font with its
    // description, as the next checks show.
    EXPECT_TRUE(DeleteObject(GetStockObject(DEFAULT_GUI_FONT)));  // stock objects stay
    EXPECT_EQ(GetObjectType(GetStockObject(DEFAULT_GUI_FONT)), OBJ_FONT);
    GetObjectA(GetStockObject(DEFAULT_GUI_FONT), sizeof lf, &lf);
    EXPECT_EQ(lf.lfHeight, -11);

    // A font is made from the stock GUI description and deleted, so that its handle is stale for
    // the checks below.
    HFONT gone = CreateFontIndirectA(&lf);
    ASSERT_TRUE(DeleteObject(gone));
    // A stale handle fails every use: GetObjectA returns 0 and SelectObject returns null.
    EXPECT_EQ(GetObjectA(gone, sizeof lf, &lf), 0);
    EXPECT_EQ(SelectObject(hdc, gone), nullptr);
    EXPECT_EQ(CreateFontIndirectA(nullptr), nullptr);
}

TEST_F(TextDrawing, GlyphsBlendInTheTextColour)
{
    ASSERT_TRUE(TextOutA(hdc, 10, 20, "Hill", 4));
    const Rect ink = inkBounds();
    // The cell starts at (10, 20); capitals rise 8 pixels above the baseline at 30.
    EXPECT_EQ(ink.top, 22);
    EXPECT_EQ(ink.bottom, 30);
    EXPECT_GE(ink.left, 10);
    EXPECT_LE(ink.left, 12);
    bool solid = false;
    for (int y = ink.top; y < ink.bottom; ++y) {
        for (int x = ink.left; x < ink.right; ++x) {
            const COLORREF c = at(x, y);
            // Every pixel lies between white and red.
            EXPECT_EQ(GetRValue(c), 255);
            EXPECT_EQ(GetGValue(c), GetBValue(c));
            solid = solid || c == kRed;
        }
    }
    // At least one pixel is fully covered, so the glyphs are not all partial coverage.
    EXPECT_TRUE(solid);

    // Opaque mode fills the text cell with the background colour.
    clear();
    SetBkMode(hdc, OPAQUE);
    SetBkColor(hdc, RGB(0, 0, 255));
    SIZE size{};
    GetTextExtentPoint32A(hdc, "Hill", 4, &size);
    TextOutA(hdc, 10, 20, "Hill", 4);
    // The opaque fill is the whole cell: extent wide, and 13 high from y 20 to 33.
    EXPECT_EQ(inkBounds(), (Rect{10, 20, 10 + size.cx, 33}));
    EXPECT_EQ(at(10, 20), RGB(0, 0, 255));
}

TEST_F(TextDrawing, AlignmentMovesTheReferencePoint)
{
    SIZE size{};
    GetTextExtentPoint32A(hdc, "Hill", 4, &size);
    SetBkMode(hdc, OPAQUE);
    SetBkColor(hdc, RGB(0, 0, 255));
    struct Case {
        UINT align;
        Rect cell;
    };
    // The reference point is (50, 40). Baseline alignment puts the cell top at 40 - ascent 10 =
    // 30. Bottom alignment puts it at 40 - 13 = 27. Centring subtracts half the extent, using
    // integer division.
    const Case cases[] = {
        {TA_LEFT | TA_TOP, {50, 40, 50 + size.cx, 53}},
        {TA_RIGHT | TA_TOP, {50 - size.cx, 40, 50, 53}},
        {TA_CENTER | TA_TOP, {50 - size.cx / 2, 40, 50 - size.cx / 2 + size.cx, 53}},
        {TA_LEFT | TA_BASELINE, {50, 30, 50 + size.cx, 43}},
        {TA_LEFT | TA_BOTTOM, {50, 27, 50 + size.cx, 40}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.align);
        clear();
        SetTextAlign(hdc, c.align);
        TextOutA(hdc, 50, 40, "Hill", 4);
        EXPECT_EQ(inkBounds(), c.cell);
    }
    // SetTextAlign returns the previous alignment, which is the last case's TA_LEFT | TA_BOTTOM.
    EXPECT_EQ(SetTextAlign(hdc, TA_LEFT | TA_UPDATECP), TA_LEFT | TA_BOTTOM);
    MoveToEx(hdc, 5, 5, nullptr);
    // With TA_UPDATECP the (100, 100) arguments are ignored. The text is drawn at the current
    // position (5, 5), and x advances by the extent while y stays put.
    TextOutA(hdc, 100, 100, "Hill", 4);
    POINT cp{};
    GetCurrentPositionEx(hdc, &cp);
    EXPECT_EQ(cp.x, 5 + size.cx);
    EXPECT_EQ(cp.y, 5);
}

TEST_F(TextDrawing, ExtTextOutOpaqueAndClipped)
{
    SetBkColor(hdc, RGB(0, 128, 0));
    // No text: only the rectangle is filled (how the framework fills solid rectangles).
    RECT r{5, 5, 15, 10};
    // ETO_OPAQUE with no text fills just the rectangle in the background colour. Right and bottom
    // are exclusive, so (14, 9) is the last pixel filled.
    ASSERT_TRUE(ExtTextOutA(hdc, 0, 0, ETO_OPAQUE, &r, nullptr, 0, nullptr));
    EXPECT_EQ(inkBounds(), (Rect{5, 5, 15, 10}));
    EXPECT_EQ(at(14, 9), RGB(0, 128, 0));

    clear();
    RECT clip{10, 20, 25, 33};
    // ETO_CLIPPED keeps the glyphs inside the clip, whose right edge is 25, though "Background" is
    // wider than 15 pixels.
    ExtTextOutA(hdc, 10, 20, ETO_CLIPPED, &clip, "Background", 10, nullptr);
    const Rect ink = inkBounds();
    EXPECT_FALSE(ink.isEmpty());
    EXPECT_LE(ink.right, 25);

    // Spacing from the caller replaces the advances.
    clear();
    // Each character advances 20 pixels, so the third H starts at x 40 and its ink must end before
    // 50.
    const INT dx[] = {20, 20, 20};
    ExtTextOutA(hdc, 0, 20, 0, nullptr, "HHH", 3, dx);
    const Rect spaced = inkBounds();
    EXPECT_GE(spaced.right, 40);
    EXPECT_LE(spaced.right, 50);
}

TEST_F(TextDrawing, InvalidBytesDrawAsReplacementCharacter)
{
    // The reference image is U+FFFD encoded as UTF-8. The lone 0xFF byte, which is invalid UTF-8,
    // must produce identical pixels. 200 * 80 matches the fixture's surface.
    TextOutA(hdc, 10, 20, "\xEF\xBF\xBD", 3);
    std::vector<std::uint32_t> expected(surface->bits(), surface->bits() + 200 * 80);
    clear();
    TextOutA(hdc, 10, 20, "\xFF", 1);
    std::vector<std::uint32_t> drawn(surface->bits(), surface->bits() + 200 * 80);
    EXPECT_EQ(drawn, expected);
    EXPECT_FALSE(inkBounds().isEmpty());
}

TEST_F(TextDrawing, DrawTextLayouts)
{
    SIZE size{};
    GetTextExtentPoint32A(hdc, "Tab Toolbars", 12, &size);

    RECT calc{10, 10, 10, 10};
    // Measuring widens the zero-size rectangle to the extent and sets its bottom 13 below the top.
    // The return is the 13 pixel height.
    EXPECT_EQ(DrawTextA(hdc, "Tab Toolbars", -1, &calc, DT_CALCRECT | DT_SINGLELINE | DT_VCENTER), 13);
    EXPECT_EQ(calc.right, 10 + size.cx);
    EXPECT_EQ(calc.bottom, 23);
    EXPECT_TRUE(inkBounds().isEmpty());  // measuring draws nothing

    // Vertically centred in a 41 pixel row: the cell starts 14 pixels down.
    RECT row{0, 0, 200, 41};
    SetBkMode(hdc, OPAQUE);
    SetBkColor(hdc, RGB(0, 0, 255));
    // (41 - 13) / 2 = 14, so the cell runs from 14 to 27. With DT_VCENTER the return is 27, the
    // bottom of the drawn text measured from the rectangle's top. DT_RIGHT puts the left edge at
    // 200 - extent.
    EXPECT_EQ(DrawTextA(hdc, "Tab Toolbars", -1, &row, DT_SINGLELINE | DT_VCENTER | DT_RIGHT), 27);
    EXPECT_EQ(inkBounds(), (Rect{200 - size.cx, 14, 200, 27}));
    SetBkMode(hdc, TRANSPARENT);

    // Word wrap: the description takes several lines of 13 pixels.
    clear();
    RECT info{0, 0, 90, 80};
    const int h = DrawTextA(hdc, "Select an item to see its description.", -1, &info, DT_WORDBREAK | DT_LEFT);
    // The height is a whole number of 13 pixel lines, and at least three of them.
    EXPECT_EQ(h % 13, 0);
    EXPECT_GE(h, 39);
    EXPECT_GE(inkBounds().bottom, h - 13);
    EXPECT_LE(inkBounds().right, 90);
}

TEST_F(TextDrawing, WordBreakKeepsAnOverlongWordWholeOnItsOwnLine)
{
    const char* text = "ab Background_Color cd";
    SIZE word{};
    GetTextExtentPoint32A(hdc, "Background_Color", 16, &word);
    ASSERT_GT(word.cx, 40);

    // Three lines of 13 pixels; the long word is the second, cut at the edge.
    RECT box{0, 0, 40, 60};
    EXPECT_EQ(DrawTextA(hdc, text, -1, &box, DT_WORDBREAK), 39);
    const Rect ink = inkBounds();
    EXPECT_EQ(ink.right, 40);  // drawn up to the edge and clipped there
    EXPECT_GE(ink.bottom, 27);

    // Measuring widens the rectangle to the word instead of splitting it.
    RECT calc{0, 0, 40, 0};
    // Measuring with DT_WORDBREAK widens the right edge to the long word's width, here from left
    // 0, while the height stays three lines.
    EXPECT_EQ(DrawTextA(hdc, text, -1, &calc, DT_CALCRECT | DT_WORDBREAK), 39);
    EXPECT_EQ(calc.right, word.cx);
}

TEST_F(TextDrawing, DrawTextClipsToItsRectangleUnlessAskedNot)
{
    RECT small{0, 0, 30, 13};
    // Drawing clips to its rectangle by default. The second call, with DT_NOCLIP, lets "Background
    // Color" run past x 30.
    DrawTextA(hdc, "Background Color", -1, &small, DT_SINGLELINE);
    EXPECT_LE(inkBounds().right, 30);
    clear();
    DrawTextA(hdc, "Background Color", -1, &small, DT_SINGLELINE | DT_NOCLIP);
    EXPECT_GT(inkBounds().right, 30);

    // An ellipsis keeps the shortened label inside the cell.
    clear();
    RECT cell{0, 0, 50, 13};
    RECT measured = cell;
    // With DT_CALCRECT and DT_END_ELLIPSIS, the shortened label is measured, and it fits the 50
    // pixel cell.
    DrawTextA(hdc, "Background Color", -1, &measured, DT_SINGLELINE | DT_END_ELLIPSIS | DT_CALCRECT);
    EXPECT_LE(measured.right, 50);
    DrawTextA(hdc, "Background Color", -1, &cell, DT_SINGLELINE | DT_END_ELLIPSIS | DT_NOCLIP);
    EXPECT_LE(inkBounds().right, 50);
    // The three dots are drawn at the end: ink in the last few columns on the baseline row.
    bool dots = false;
    for (int x = measured.right - 4; x < measured.right; ++x)
        dots = dots || at(x, 9) != kWhite;
    EXPECT_TRUE(dots);
}

TEST_F(TextDrawing, PrefixUnderlinesTheMnemonic)
{
    RECT r{10, 10, 200, 30};
    // The ampersand is not drawn. It marks "F", which gets an underline on row 21.
    DrawTextA(hdc, "&File", -1, &r, DT_SINGLELINE);
    SIZE f{};
    GetTextExtentPoint32A(hdc, "F", 1, &f);
    // A solid line one pixel below the baseline (row 10 + 10 + 1) under "F" only.
    for (int x = 10; x < 10 + f.cx; ++x)
        EXPECT_EQ(at(x, 21), kRed) << x;
    // One pixel beyond the F's advance, row 21 stays white, so the underline covers only the
    // marked character.
    EXPECT_EQ(at(10 + f.cx + 1, 21), kWhite);

    clear();
    SIZE plain{};
    GetTextExtentPoint32A(hdc, "File", 4, &plain);
    RECT m1{0, 0, 200, 20}, m2{0, 0, 200, 20};
    DrawTextA(hdc, "&File", -1, &m1, DT_SINGLELINE | DT_CALCRECT);
    DrawTextA(hdc, "&File", -1, &m2, DT_SINGLELINE | DT_CALCRECT | DT_NOPREFIX);
    // With prefix processing the ampersand takes no width, so "&File" measures as "File". With
    // DT_NOPREFIX it is measured as a character and the text is wider.
    EXPECT_EQ(m1.right, plain.cx);
    EXPECT_GT(m2.right, plain.cx);
    DrawTextA(hdc, "&File", -1, &r, DT_SINGLELINE | DT_NOPREFIX);
    // With DT_NOPREFIX no underline is drawn, so the first column of row 21 is not red.
    EXPECT_NE(at(10, 21), kRed);
}

TEST_F(TextDrawing, UnderlineAndStrikeOutFonts)
{
    // The underline and strikeout arguments are both TRUE. Dots leave rows 16, 17 and 21 free of
    // glyph ink, so red there comes from the decorations.
    HFONT decorated = CreateFontA(-11, 0, 0, 0, FW_NORMAL, 0, TRUE, TRUE, 0, 0, 0, 0, 0, "Tahoma");
    SelectObject(hdc, decorated);
    SIZE size{};
    GetTextExtentPoint32A(hdc, "....", 4, &size);
    TextOutA(hdc, 10, 10, "....", 4);
    int underline = 0, strike = 0;
    for (int x = 10; x < 10 + size.cx; ++x) {
        // The baseline is at 10 + 10 = 20, so the underline is expected on row 21.
        underline += at(x, 21) == kRed;
        strike += at(x, 17) == kRed || at(x, 16) == kRed;
    }
    EXPECT_EQ(underline, size.cx);
    // Each column adds at most one to strike, so strike >= size.cx means every column has
    // strikeout on row 16 or 17.
    EXPECT_GE(strike, size.cx);
    SelectObject(hdc, font);
    DeleteObject(decorated);
}

TEST_F(TextDrawing, MonochromeTargetsGetOnlyBlackAndWhite)
{
    // On a monochrome surface the blended glyph edges must come out as pure black or white. The
    // set holds exactly both values, so the text drew and nothing in between was stored.
    auto mono = Surface::create(60, 20, Surface::Format::Monochrome);
    mono->fill(Color(255, 255, 255));
    HDC monoDC = CreateSurfaceDC(mono, {0, 0}, Region(mono->rect()));
    SelectObject(monoDC, font);
    SetBkMode(monoDC, TRANSPARENT);
    SetTextColor(monoDC, RGB(0, 0, 0));
    TextOutA(monoDC, 0, 0, "Hill", 4);
    std::set<std::uint32_t> values;
    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 60; ++x)
            values.insert(mono->pixel(x, y).rgb());
    EXPECT_EQ(values, (std::set<std::uint32_t>{0x000000, 0xFFFFFF}));
    DeleteDC(monoDC);
}

TEST(TextApiErrors, BadArgumentsFailThePlatformWay)
{
    SIZE size;
    RECT r{0, 0, 10, 10};
    TEXTMETRICA tm;
    EXPECT_FALSE(TextOutA(nullptr, 0, 0, "a", 1));
    EXPECT_FALSE(GetTextExtentPoint32A(nullptr, "a", 1, &size));
    // A null DC fails and sets ERROR_INVALID_HANDLE. 0x1234 is a handle this layer never issued,
    // and it fails the same way.
    EXPECT_EQ(GetLastError(), ERROR_INVALID_HANDLE);
    EXPECT_FALSE(GetTextMetricsA(reinterpret_cast<HDC>(0x1234), &tm));
    EXPECT_EQ(DrawTextA(nullptr, "a", 1, &r, 0), 0);

    auto surface = Surface::create(10, 10);
    HDC hdc = CreateSurfaceDC(surface, {0, 0}, Region(surface->rect()));
    EXPECT_EQ(DrawTextA(hdc, "a", 1, nullptr, 0), 0);
    // TextOutA and GetTextExtentPoint32A refuse a count of -1, while DrawTextA takes -1 as a
    // terminated string.
    EXPECT_FALSE(TextOutA(hdc, 0, 0, "a", -1));
    EXPECT_FALSE(TextOutA(hdc, 0, 0, nullptr, 3));
    EXPECT_FALSE(GetTextExtentPoint32A(hdc, "a", -1, &size));
    EXPECT_EQ(GetLastError(), ERROR_INVALID_PARAMETER);
    EXPECT_FALSE(GetTextExtentPoint32A(hdc, "a", 1, nullptr));
    // Extreme coordinates and spacing saturate instead of overflowing.
    RECT huge{INT_MIN, INT_MIN, INT_MAX, INT_MAX};
    EXPECT_GT(DrawTextA(hdc, "a b c", -1, &huge, DT_WORDBREAK | DT_CENTER), 0);
    RECT calc{INT_MAX - 1, INT_MAX - 1, INT_MAX, INT_MAX};
    // The rectangle starts at INT_MAX - 1. Its measured right edge must not wrap below its left.
    DrawTextA(hdc, "abc", -1, &calc, DT_CALCRECT);
    EXPECT_GE(calc.right, calc.left);
    // Starting at INT_MAX, these advances would overflow an int if they were added unchecked. The
    // call must still succeed.
    const INT dx[] = {INT_MAX, INT_MAX, INT_MIN};
    EXPECT_TRUE(ExtTextOutA(hdc, INT_MAX, INT_MIN, 0, nullptr, "abc", 3, dx));
    DeleteDC(hdc);
    EXPECT_FALSE(TextOutA(hdc, 0, 0, "a", 1));  // a deleted DC is refused
}

TEST(SystemFonts, NonClientMetricsOfTheClassicScheme)
{
    // Pinning first makes the message font below draw with Liberation Sans.
    pinClassicFonts();
    NONCLIENTMETRICSA ncm{};
    ncm.cbSize = sizeof ncm;
    ASSERT_TRUE(SystemParametersInfoA(SPI_GETNONCLIENTMETRICS, sizeof ncm, &ncm, 0));
    // cbSize is left unchanged on success.
    EXPECT_EQ(ncm.cbSize, sizeof ncm);
    for (const LOGFONTA* lf : {&ncm.lfCaptionFont, &ncm.lfMenuFont, &ncm.lfStatusFont, &ncm.lfMessageFont}) {
        EXPECT_STREQ(lf->lfFaceName, "Tahoma");
        EXPECT_EQ(lf->lfHeight, -11);
        EXPECT_LE(lf->lfCharSet, 2);
    }
    EXPECT_EQ(ncm.lfCaptionFont.lfWeight, FW_BOLD);
    EXPECT_EQ(ncm.lfMenuFont.lfWeight, FW_NORMAL);

    // The message font as the colour pop-up creates it: drawn with Liberation Sans.
    HFONT message = CreateFontIndirectA(&ncm.lfMessageFont);
    // The description keeps "Tahoma", but the Font object reports the face it draws with and the
    // same 13 pixel cell as the fixture's font.
    EXPECT_EQ(fontFromHandle(message)->faceName(), "Liberation Sans");
    EXPECT_EQ(fontFromHandle(message)->textMetrics().tmHeight, 13);
    DeleteObject(message);

    ncm.cbSize = 12;
    // A cbSize of 12 is refused, and so is a null buffer.
    EXPECT_FALSE(SystemParametersInfoA(SPI_GETNONCLIENTMETRICS, 12, &ncm, 0));
    EXPECT_FALSE(SystemParametersInfoA(SPI_GETNONCLIENTMETRICS, 0, nullptr, 0));
    EXPECT_FALSE(SystemParametersInfoA(0x7777, 0, nullptr, 0));  // no handler for other actions
}

// The enumeration callback, with lParam carrying the output vector. The LOGFONTA is read as an
// ENUMLOGFONTA to reach the style name, and each call records "face/style". Returning 1 asks for
// more entries.
int collect(const LOGFONTA* lf, const TEXTMETRICA*, DWORD type, LPARAM lParam)
{
    auto* out = reinterpret_cast<std::vector<std::string>*>(lParam);
    const auto* elf = reinterpret_cast<const ENUMLOGFONTA*>(lf);
    out->push_back(std::string(lf->lfFaceName) + "/" + reinterpret_cast<const char*>(elf->elfStyle));
    EXPECT_EQ(type, TRUETYPE_FONTTYPE);
    return 1;
}

// The callback counts its calls and returns 0 to stop the enumeration after the first one.
int stopAtFirst(const LOGFONTA*, const TEXTMETRICA*, DWORD, LPARAM lParam)
{
    ++*reinterpret_cast<int*>(lParam);
    return 0;
}

TEST(SystemFonts, EnumerationAnswersAboutInstalledFamiliesOnly)
{
    std::vector<std::string> seen;
    // Faces that resolve only through a fallback are not enumerated. No callback runs, and the
    // result is 1.
    EXPECT_EQ(EnumFontFamiliesA(nullptr, "Tahoma", collect, reinterpret_cast<LPARAM>(&seen)), 1);
    EXPECT_EQ(EnumFontFamiliesA(nullptr, "MS Sans Serif", collect, reinterpret_cast<LPARAM>(&seen)), 1);
    EXPECT_TRUE(seen.empty());

    // The family name matches regardless of case, and each style comes as its own entry.
    EnumFontFamiliesA(nullptr, "liberation sans", collect, reinterpret_cast<LPARAM>(&seen));
    std::set<std::string> styles(seen.begin(), seen.end());
    EXPECT_TRUE(styles.count("Liberation Sans/Regular"));
    EXPECT_TRUE(styles.count("Liberation Sans/Bold"));

    seen.clear();
    // A null family lists one entry per installed family, as the size check below confirms.
    EnumFontFamiliesA(nullptr, nullptr, collect, reinterpret_cast<LPARAM>(&seen));
    std::set<std::string> families;
    for (const std::string& s : seen)
        families.insert(s.substr(0, s.find('/')));
    EXPECT_TRUE(families.count("Liberation Sans"));
    EXPECT_TRUE(families.count("DejaVu Sans"));
    EXPECT_FALSE(families.count("Tahoma"));
    EXPECT_EQ(families.size(), seen.size());  // one entry per family

    int calls = 0;
    // The enumeration returns the callback's last value, 0, after a single call.
    EXPECT_EQ(EnumFontFamiliesA(nullptr, "Liberation Sans", stopAtFirst, reinterpret_cast<LPARAM>(&calls)), 0);
    EXPECT_EQ(calls, 1);

    LOGFONTA lf{};
    std::strcpy(lf.lfFaceName, "Liberation Sans");
    calls = 0;
    EXPECT_EQ(EnumFontFamiliesExA(nullptr, &lf, stopAtFirst, reinterpret_cast<LPARAM>(&calls), 0), 0);
    EXPECT_EQ(calls, 1);
}

TEST(SystemFonts, DialogBaseUnitsOfTheDialogFont)
{
    pinClassicFonts();
    HFONT dlg = CreateFontA(-11, 0, 0, 0, FW_NORMAL, 0, 0, 0, 0, 0, 0, 0, 0, "MS Shell Dlg");
    const SIZE units = dialogBaseUnits(dlg);
    // The dialog face gives base units of 6 by 13, the same as the fixture font's average width
    // and cell height.
    EXPECT_EQ(units.cx, 6);
    EXPECT_EQ(units.cy, 13);
    DeleteObject(dlg);
    // A null handle falls back to the stock system font, whose cell height is 16.
    EXPECT_EQ(dialogBaseUnits(nullptr).cy, 16);  // the system font
}

}  // namespace
