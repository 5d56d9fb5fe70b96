// The classic look's pieces at exact pixels, and a gallery snapshot of them.
#include "platform/gdi/GdiApi.h"
#include "GdiTestSupport.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace corvane::gdi;
using corvane::gdi::testing::MemoryCanvas;

namespace {

// Magenta, so any pixel still reading BG after a call was not touched. The probes at (2,2) and the
// check at (6,6) rely on this.
constexpr COLORREF BG = RGB(255, 0, 255);  // never drawn by the layer
constexpr COLORREF FACE = RGB(212, 208, 200);
// Same value as FACE in the classic scheme, so a probe that expects LIGHT cannot tell the 3-D
// light colour from the button face.
constexpr COLORREF LIGHT = RGB(212, 208, 200);
constexpr COLORREF SHADOW = RGB(128, 128, 128);
constexpr COLORREF DARK = RGB(64, 64, 64);
constexpr COLORREF WHITE = RGB(255, 255, 255);
constexpr COLORREF BLACK = RGB(0, 0, 0);

// One pixel to read back and the colour it must hold. A case lists several, so one draw is checked
// at many points.
struct Probe {
    int x, y;
    COLORREF expected;
};

// One DrawEdge call: the edge style, the BF_* flags and the pixels that prove the result.
struct EdgeCase {
    const char* name;
    UINT edge, flags;
    std::vector<Probe> probes;
};

}  // namespace

// The corners show which side wins. In the raised case (5,0) and (0,5) are both DARK, so the right
// and bottom lines are drawn over the ends of the top and left ones. (4,1) gives SHADOW from the
// inner right line.
TEST(DrawEdge, StylesAtExactPixels)
{
    // A 6 x 6 rectangle: outer ring at 0 and 5, inner ring at 1 and 4, middle 2..3.
    const EdgeCase cases[] = {
        {"raised",
         EDGE_RAISED,
         BF_RECT,
         {{0, 0, LIGHT},
          {4, 0, LIGHT},
          {5, 0, DARK},
          {0, 5, DARK},
          {5, 5, DARK},
          {1, 1, WHITE},
          {4, 1, SHADOW},
          {1, 4, SHADOW},
          {3, 1, WHITE},
          {2, 2, BG}}},
        {"sunken",
         EDGE_SUNKEN,
         BF_RECT,
         {{0, 0, SHADOW}, {5, 0, WHITE}, {0, 5, WHITE}, {1, 1, DARK}, {4, 4, LIGHT}, {2, 2, BG}}},
        {"etched", EDGE_ETCHED, BF_RECT, {{0, 0, SHADOW}, {5, 5, WHITE}, {1, 1, WHITE}, {4, 4, SHADOW}}},
        {"bump", EDGE_BUMP, BF_RECT, {{0, 0, LIGHT}, {5, 5, DARK}, {1, 1, DARK}, {4, 4, LIGHT}}},
        {"thin sunken", BDR_SUNKENOUTER, BF_RECT, {{0, 0, SHADOW}, {5, 5, WHITE}, {1, 1, BG}}},
        {"thin raised inner", BDR_RAISEDINNER, BF_RECT, {{0, 0, WHITE}, {5, 5, SHADOW}, {1, 1, BG}}},
        {"soft raised", EDGE_RAISED, BF_RECT | BF_SOFT, {{0, 0, WHITE}, {1, 1, LIGHT}, {5, 5, DARK}}},
        {"flat",
         EDGE_SUNKEN,
         BF_RECT | BF_FLAT,
         {{0, 0, SHADOW}, {5, 5, SHADOW}, {5, 0, SHADOW}, {1, 1, FACE}, {4, 4, FACE}, {2, 2, BG}}},
        {"mono", EDGE_RAISED, BF_RECT | BF_MONO, {{0, 0, BLACK}, {5, 5, BLACK}, {1, 1, WHITE}, {4, 4, WHITE}}},
        {"middle", EDGE_RAISED, BF_RECT | BF_MIDDLE, {{2, 2, FACE}, {3, 3, FACE}}},
        {"mono middle", EDGE_RAISED, BF_RECT | BF_MONO | BF_MIDDLE, {{2, 2, WHITE}}},
        {"top and left only",
         EDGE_RAISED,
         BF_TOPLEFT,
         {{5, 0, LIGHT}, {0, 5, LIGHT}, {5, 1, WHITE}, {5, 5, BG}, {5, 4, BG}}},
        {"bottom and right only",
         EDGE_SUNKEN,
         BF_BOTTOMRIGHT,
         {{0, 5, WHITE}, {5, 0, WHITE}, {0, 0, BG}, {4, 4, LIGHT}}},
        {"diagonal not drawn", EDGE_RAISED, BF_DIAGONAL | BF_RECT, {{0, 0, BG}, {5, 5, BG}}},
    };
    for (const EdgeCase& c : cases) {
        // A fresh canvas for each case, two pixels larger than the rectangle, so paint leaking
        // past the right or bottom edge lands on a BG pixel that is checked.
        MemoryCanvas canvas(8, 8, BG);
        RECT r{0, 0, 6, 6};
        // ASSERT ends the test on a failed call, so the probes never read an undrawn canvas.
        ASSERT_TRUE(DrawEdge(canvas.dc, &r, c.edge, c.flags)) << c.name;
        for (const Probe& p : c.probes)
            EXPECT_EQ(canvas.at(p.x, p.y), p.expected) << c.name << " at " << p.x << "," << p.y;
        // RECT's right and bottom are exclusive: a 6 x 6 rectangle at the origin covers 0..5, so
        // (6,6) is the first pixel outside on both axes.
        EXPECT_EQ(canvas.at(6, 6), BG) << c.name << ": nothing outside the rectangle";
        // Without BF_ADJUST the rectangle passed by pointer must come back unchanged; only left is
        // checked.
        EXPECT_EQ(r.left, 0) << c.name << ": no BF_ADJUST, rectangle unchanged";
    }
}

TEST(DrawEdge, AdjustShrinksByTheLinesDrawn)
{
    MemoryCanvas canvas(10, 10);
    RECT r{0, 0, 10, 10};
    // EDGE_SUNKEN draws two lines per side, so with BF_ADJUST on all four sides the range 0..10
    // shrinks to 2..8 on both axes.
    DrawEdge(canvas.dc, &r, EDGE_SUNKEN, BF_RECT | BF_ADJUST);
    EXPECT_EQ(r.left, 2);
    EXPECT_EQ(r.top, 2);
    EXPECT_EQ(r.right, 8);
    EXPECT_EQ(r.bottom, 8);
    RECT s{0, 0, 10, 10};
    // One line (BDR_SUNKENOUTER) on the left and bottom only: left moves from 0 to 1 and bottom
    // from 10 to 9, while the undrawn top and right stay where they were.
    DrawEdge(canvas.dc, &s, BDR_SUNKENOUTER, BF_LEFT | BF_BOTTOM | BF_ADJUST);
    EXPECT_EQ(s.left, 1);
    EXPECT_EQ(s.top, 0);
    EXPECT_EQ(s.right, 10);
    EXPECT_EQ(s.bottom, 9);
}

// The box is a sunken frame: the outer ring is SHADOW at top-left and WHITE at bottom-right, the
// inner ring is DARK and LIGHT, and a WHITE well starts at (2,2). Flat uses one SHADOW line with
// white inside. Pushed and inactive fill the well with FACE, and inactive also draws the tick in
// SHADOW.
TEST(DrawFrameControl, CheckBoxStates)
{
    struct Case {
        const char* name;
        UINT state;
        std::vector<Probe> probes;
    };
    // A 14 x 14 box; the 7 x 7 tick starts at (3, 3): column 0 covers y 5..7,
    // column 6 covers y 3..5.
    const Case cases[] = {
        {"normal",
         DFCS_BUTTONCHECK,
         {{0, 0, SHADOW},
          {13, 0, WHITE},
          {1, 1, DARK},
          {12, 12, LIGHT},
          {13, 13, WHITE},
          {2, 2, WHITE},
          {3, 5, WHITE},
          {6, 7, WHITE}}},
        {"checked",
         DFCS_BUTTONCHECK | DFCS_CHECKED,
         {{3, 5, BLACK},
          {3, 7, BLACK},
          {3, 4, WHITE},
          {3, 8, WHITE},
          {9, 3, BLACK},
          {9, 5, BLACK},
          {9, 6, WHITE},
          {5, 9, BLACK},
          {6, 8, BLACK},
          {2, 2, WHITE}}},
        {"flat checked",
         DFCS_BUTTONCHECK | DFCS_FLAT | DFCS_CHECKED,
         {{0, 0, SHADOW}, {13, 13, SHADOW}, {1, 1, WHITE}, {12, 12, WHITE}, {3, 5, BLACK}, {9, 3, BLACK}}},
        {"inactive checked",
         DFCS_BUTTONCHECK | DFCS_INACTIVE | DFCS_CHECKED,
         {{2, 2, FACE}, {3, 5, SHADOW}, {9, 3, SHADOW}}},
        {"pushed", DFCS_BUTTONCHECK | DFCS_PUSHED | DFCS_CHECKED, {{2, 2, FACE}, {3, 5, BLACK}}},
    };
    // Each box is drawn on a 16 x 16 canvas, so (14,14), just past the 14 x 14 box, must stay BG.
    for (const Case& c : cases) {
        MemoryCanvas canvas(16, 16, BG);
        RECT r{0, 0, 14, 14};
        ASSERT_TRUE(DrawFrameControl(canvas.dc, &r, DFC_BUTTON, c.state)) << c.name;
        for (const Probe& p : c.probes)
            EXPECT_EQ(canvas.at(p.x, p.y), p.expected) << c.name << " at " << p.x << "," << p.y;
        EXPECT_EQ(canvas.at(14, 14), BG) << c.name;
    }
    MemoryCanvas canvas(4, 4);
    RECT r{0, 0, 4, 4};
    // A push-button state is refused with FALSE rather than drawn.
    EXPECT_FALSE(DrawFrameControl(canvas.dc, &r, DFC_BUTTON, DFCS_BUTTONPUSH)) << "not drawn by the layer";
}

// The arrow is a filled triangle. For up, the apex is (7,5) and the base row y = 8 runs from x 4
// to 10: four rows deep and seven wide. Down, left and right mirror it around (7,7). Pushed moves
// the arrow one pixel right and down, so (8,6) turns black and (7,5) becomes FACE, and it draws a
// flat SHADOW frame.
TEST(DrawFrameControl, ScrollArrows)
{
    struct Case {
        const char* name;
        UINT state;
        std::vector<Probe> probes;
    };
    // A 16 x 16 button: the arrow is 7 wide and 4 deep around (7, 7).
    const Case cases[] = {
        {"up",
         DFCS_SCROLLUP,
         {{0, 0, LIGHT},
          {15, 15, DARK},
          {1, 1, WHITE},
          {14, 14, SHADOW},
          {7, 5, BLACK},
          {6, 5, FACE},
          {4, 8, BLACK},
          {10, 8, BLACK},
          {3, 8, FACE},
          {7, 9, FACE},
          {7, 4, FACE}}},
        {"down", DFCS_SCROLLDOWN, {{7, 9, BLACK}, {6, 9, FACE}, {4, 6, BLACK}, {10, 6, BLACK}, {7, 10, FACE}}},
        {"left", DFCS_SCROLLLEFT, {{5, 7, BLACK}, {5, 6, FACE}, {8, 4, BLACK}, {8, 10, BLACK}, {4, 7, FACE}}},
        {"right", DFCS_SCROLLRIGHT, {{9, 7, BLACK}, {9, 6, FACE}, {6, 4, BLACK}, {6, 10, BLACK}}},
        {"up pushed",
         DFCS_SCROLLUP | DFCS_PUSHED,
         {{0, 0, SHADOW}, {15, 15, SHADOW}, {1, 1, FACE}, {8, 6, BLACK}, {7, 5, FACE}}},
        {"up flat", DFCS_SCROLLUP | DFCS_FLAT, {{0, 0, SHADOW}, {15, 15, SHADOW}, {7, 5, BLACK}}},
        {"up inactive", DFCS_SCROLLUP | DFCS_INACTIVE, {{7, 5, SHADOW}, {8, 6, SHADOW}, {11, 9, WHITE}}},
    };
    // Inactive arrows are SHADOW with a WHITE copy offset one pixel right and down, which is why
    // (11,9), one step past the base end (10,8), is white.
    for (const Case& c : cases) {
        // A 17 x 17 canvas leaves one pixel beyond the 16 x 16 button, read at (16,16).
        MemoryCanvas canvas(17, 17, BG);
        RECT r{0, 0, 16, 16};
        ASSERT_TRUE(DrawFrameControl(canvas.dc, &r, DFC_SCROLL, c.state)) << c.name;
        for (const Probe& p : c.probes)
            EXPECT_EQ(canvas.at(p.x, p.y), p.expected) << c.name << " at " << p.x << "," << p.y;
        EXPECT_EQ(canvas.at(16, 16), BG) << c.name;
    }
}

// Checks a few entries of the classic table and the brush rules. Each colour index has one shared
// brush, and an unknown index gives null. DeleteObject on a system brush reports success but
// leaves the brush usable, as GetObject still reads its colour.
TEST(SysColors, ClassicSchemeAndBrushes)
{
    EXPECT_EQ(GetSysColor(COLOR_BTNFACE), RGB(212, 208, 200));
    EXPECT_EQ(GetSysColor(COLOR_3DDKSHADOW), RGB(64, 64, 64));
    EXPECT_EQ(GetSysColor(COLOR_HIGHLIGHT), RGB(10, 36, 106));
    EXPECT_EQ(GetSysColor(COLOR_INFOBK), RGB(255, 255, 225));
    EXPECT_EQ(GetSysColor(COLOR_GRADIENTACTIVECAPTION), RGB(166, 202, 240));
    EXPECT_EQ(GetSysColorBrush(COLOR_BTNFACE), GetSysColorBrush(COLOR_BTNFACE)) << "one shared brush";
    EXPECT_EQ(GetSysColorBrush(99), nullptr);
    EXPECT_TRUE(DeleteObject(GetSysColorBrush(COLOR_WINDOW)));
    LOGBRUSH lb{};
    ASSERT_EQ(GetObject(GetSysColorBrush(COLOR_WINDOW), sizeof lb, &lb), int(sizeof lb));
    EXPECT_EQ(lb.lbColor, RGB(255, 255, 255)) << "still alive after DeleteObject";
}

TEST(Gallery, EdgesFrameControlsAndPatterns)
{
    // Filled with FACE so the pieces appear on the colour they are drawn against. The PNG is for
    // looking at; only two of its values are compared.
    MemoryCanvas canvas(400, 150, FACE);
    const UINT edges[] = {EDGE_RAISED,     EDGE_SUNKEN,     EDGE_ETCHED,     EDGE_BUMP,
                          BDR_RAISEDOUTER, BDR_SUNKENOUTER, BDR_RAISEDINNER, BDR_SUNKENINNER};
    const UINT flags[] = {BF_RECT, BF_RECT | BF_SOFT, BF_RECT | BF_FLAT, BF_RECT | BF_MONO | BF_MIDDLE};
    for (int i = 0; i < 8; ++i)
        for (int j = 0; j < 4; ++j) {
            // Cell (i,j) is 24 x 16 on a 30 x 22 pitch: column i picks the edge style and row j
            // the flag set. For example, i = 2, j = 1 covers (68,30)..(92,46).
            RECT r{8 + i * 30, 8 + j * 22, 8 + i * 30 + 24, 8 + j * 22 + 16};
            DrawEdge(canvas.dc, &r, edges[i], flags[j]);
        }
    const UINT checks[] = {0,
                           DFCS_CHECKED,
                           DFCS_FLAT,
                           DFCS_FLAT | DFCS_CHECKED,
                           DFCS_INACTIVE | DFCS_CHECKED,
                           DFCS_PUSHED,
                           DFCS_PUSHED | DFCS_CHECKED};
    for (int i = 0; i < 7; ++i) {
        // Seven 14 x 14 check boxes 20 pixels apart on one row, each DFCS_BUTTONCHECK plus one
        // state combination.
        RECT r{8 + i * 20, 100, 8 + i * 20 + 14, 114};
        DrawFrameControl(canvas.dc, &r, DFC_BUTTON, DFCS_BUTTONCHECK | checks[i]);
    }
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 3; ++j) {
            const UINT extra[] = {0, DFCS_PUSHED, DFCS_INACTIVE};
            // i goes into the low bits of the state as the arrow direction, and j picks plain,
            // pushed or inactive. Groups are 76 pixels apart and arrows 18 apart within a group;
            // for example, i = 1, j = 2 spans x 330..346.
            RECT r{160 + i * 18 + j * 76, 100, 160 + i * 18 + j * 76 + 16, 116};
            DrawFrameControl(canvas.dc, &r, DFC_SCROLL, UINT(i) | extra[j]);
        }
    // The divider bar through the checkerboard, the halftone fill, a focus rectangle.
    const WORD bits[8] = {0x5555, 0xAAAA, 0x5555, 0xAAAA, 0x5555, 0xAAAA, 0x5555, 0xAAAA};
    // A one-bit 8 x 8 bitmap. As a pattern brush its bits take the DC's text and background
    // colours, which is why both are set before each PatBlt.
    HBITMAP pattern = CreateBitmap(8, 8, 1, 1, bits);
    HBRUSH checker = CreatePatternBrush(pattern);
    HGDIOBJ old = SelectObject(canvas.dc, checker);
    SetTextColor(canvas.dc, BLACK);
    SetBkColor(canvas.dc, WHITE);
    // PATINVERT XORs the black and white pattern into the FACE pixels for the divider bar. PATCOPY
    // then paints the white-and-face halftone square.
    PatBlt(canvas.dc, 260, 8, 4, 80, PATINVERT);
    SetTextColor(canvas.dc, WHITE);
    SetBkColor(canvas.dc, FACE);
    PatBlt(canvas.dc, 280, 8, 18, 18, PATCOPY);
    // The original brush goes back into the DC before the pattern brush and its bitmap are
    // deleted, so the DC never holds a deleted object.
    SelectObject(canvas.dc, old);
    DeleteObject(checker);
    DeleteObject(pattern);
    RECT focus{280, 40, 340, 60};
    DrawFocusRect(canvas.dc, &focus);
    RECT r{8, 124, 140, 144};
    // BF_ADJUST moves r in by two pixels per side, to (10,126)..(138,142), and the fill covers
    // exactly that inside.
    DrawEdge(canvas.dc, &r, EDGE_SUNKEN, BF_RECT | BF_ADJUST);
    FillRect(canvas.dc, &r, GetSysColorBrush(COLOR_WINDOW));
    // Writes the snapshot, then reads it back. The pixel and width comparisons check the round
    // trip, not the picture.
    ASSERT_TRUE(PngFile::write(canvas.surface(), corvane::gdi::testing::snapshotPath("gdi-gallery.png")));
    auto back = PngFile::read(corvane::gdi::testing::snapshotPath("gdi-gallery.png"));
    ASSERT_TRUE(back);
    EXPECT_EQ(back->pixel(8, 8).rgb(), canvas.surface().pixel(8, 8).rgb());
    EXPECT_EQ(back->width(), 400);
}

// A missing file, a file holding only the opening bytes of a PNG header, and a write into a
// missing directory must each fail with null or false.
TEST(PngFile, RefusesMissingAndCorruptFiles)
{
    EXPECT_EQ(PngFile::read("/nonexistent/x.png"), nullptr);
    std::string path = corvane::gdi::testing::snapshotPath("gdi-corrupt.png");
    FILE* f = std::fopen(path.c_str(), "wb");
    ASSERT_TRUE(f);
    const unsigned char head[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n', 0, 0, 0, 13, 'I', 'H', 'D', 'R', 1};
    std::fwrite(head, 1, sizeof head, f);
    std::fclose(f);
    EXPECT_EQ(PngFile::read(path), nullptr);
    std::remove(path.c_str());
    auto s = Surface::create(2, 2);
    EXPECT_FALSE(PngFile::write(*s, "/nonexistent/dir/x.png"));
}
