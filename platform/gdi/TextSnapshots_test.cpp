// Snapshots of text layouts for people to look at (build/snapshots/gdi-text-*.png),
// with checks on the parts the pictures are about.

#include <gtest/gtest.h>
#include <string>

#include "platform/gdi/GdiApi.h"
#include "GdiTestSupport.h"
#include "platform/gdi/TextApi.h"

using namespace corvane::gdi;
using corvane::gdi::testing::MemoryCanvas;
using corvane::gdi::testing::snapshotPath;

namespace {

// As in CreateFont, a negative height asks for the character height rather than the cell height.
HFONT makeFont(LONG height, LONG weight = FW_NORMAL, BOOL italic = FALSE, BOOL underline = FALSE, BOOL strike = FALSE,
               const char* face = "Tahoma")
{
    return CreateFontA(height, 0, 0, 0, weight, italic, underline, strike, ANSI_CHARSET, 0, 0, 0, 0, face);
}

void frame(HDC dc, RECT r)
{
    HBRUSH b = CreateSolidBrush(RGB(180, 180, 220));
    FrameRect(dc, &r, b);
    DeleteObject(b);
}

TEST(TextSnapshots, LayoutGallery)
{
    pinClassicFonts();
    MemoryCanvas canvas(480, 400);
    HDC dc = canvas.dc;
    HFONT normal = makeFont(-11);
    HFONT bold = makeFont(-11, FW_BOLD);
    // The first font is kept so it can be selected back before the created fonts are deleted.
    HGDIOBJ old = SelectObject(dc, normal);
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, RGB(0, 0, 0));

    // Styles of the dialog font.
    int y = 4;
    struct Style {
        const char* label;
        HFONT font;
    };
    HFONT italic = makeFont(-11, FW_NORMAL, TRUE);
    HFONT underline = makeFont(-11, FW_NORMAL, FALSE, TRUE);
    HFONT strike = makeFont(-11, FW_NORMAL, FALSE, FALSE, TRUE);
    HFONT big = makeFont(-16);
    const Style styles[] = {{"Regular: Background Color, Tab Toolbars", normal},
                            {"Bold: Your Browser Settings", bold},
                            {"Italic: Popup Blocker", italic},
                            {"Underline: Sponsor Toolbar", underline},
                            {"Strike-out: Sidebar Panes", strike},
                            {"12 point: Corvane Profile Generator", big}};
    for (const Style& s : styles) {
        SelectObject(dc, s.font);
        TextOutA(dc, 4, y, s.label, static_cast<int>(std::string(s.label).size()));
        TEXTMETRICA tm;
        GetTextMetricsA(dc, &tm);
        // Each line advances by the height of the font just used plus 2, so the larger font gets a
        // taller line.
        y += tm.tmHeight + 2;
    }
    SelectObject(dc, normal);

    // End ellipsis in shrinking cells.
    y += 4;
    for (int w : {140, 90, 60, 30, 12}) {
        RECT cell{4, y, 4 + w, y + 17};
        frame(dc, cell);
        RECT text = cell;
        // The text rect is a copy inset from the frame's left edge, so the frame keeps its own
        // rect.
        text.left += 2;
        DrawTextA(dc, "Background Color of the Window", -1, &text, DT_SINGLELINE | DT_VCENTER | DT_END_ELLIPSIS);
        y += 19;
    }

    // Alignment in 150 x 24 cells.
    const UINT aligns[] = {DT_LEFT | DT_TOP, DT_CENTER | DT_VCENTER, DT_RIGHT | DT_BOTTOM};
    // The right column starts at 4 + 6*15 + 8 = 102, below the six style lines.
    int ay = 4 + 6 * 15 + 8;
    for (UINT a : aligns) {
        RECT cell{300, ay, 450, ay + 24};
        frame(dc, cell);
        // Each alignment is combined with DT_SINGLELINE because vertical alignment applies only to
        // a single line.
        DrawTextA(dc, "Aligned", -1, &cell, DT_SINGLELINE | a);
        ay += 28;
    }

    // Prefixes and path ellipsis.
    RECT p{300, ay, 470, ay + 14};
    // Only the first prefix underlines, so "F" is underlined, the "&" before "As" is removed
    // without an underline, and "&&" shows as "&".
    DrawTextA(dc, "&File   Save &As...   Fish && Chips", -1, &p, DT_SINGLELINE);
    ay += 18;
    RECT path{300, ay, 450, ay + 14};
    frame(dc, path);
    DrawTextA(dc, "C:\\Program Files\\Corvane\\config\\preload.txt", -1, &path, DT_SINGLELINE | DT_PATH_ELLIPSIS);
    ay += 18;
    RECT utf{300, ay, 470, ay + 14};
    // The text holds one valid two-byte sequence and one byte that is not valid UTF-8 on its own.
    DrawTextA(dc, "Caf\xC3\xA9 / bad byte: Caf\xE9", -1, &utf, DT_SINGLELINE);

    // Selected row: opaque white text on the selection colour.
    y += 4;
    SetBkMode(dc, OPAQUE);
    SetBkColor(dc, RGB(10, 36, 106));
    SetTextColor(dc, RGB(255, 255, 255));
    // 14 is the byte length of " Selected Row ", leading and trailing blanks included.
    TextOutA(dc, 4, y, " Selected Row ", 14);
    // Transparent mode and black text are restored so later drawing stays unaffected.
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, RGB(0, 0, 0));
    y += 20;

    // The description pane: bold title, word-wrapped description, cut at the bottom.
    RECT pane{4, y, 300, y + 50};
    HBRUSH face = CreateSolidBrush(GetSysColor(COLOR_BTNFACE));
    FillRect(dc, &pane, face);
    DeleteObject(face);
    DrawEdge(dc, &pane, BDR_SUNKENOUTER, BF_RECT);
    RECT area{pane.left + 4, pane.top + 4, pane.right - 4, pane.bottom - 4};
    SelectObject(dc, bold);
    RECT title = area;
    // DT_CALCRECT first shrinks the title rect to the text's measured size, so the description can
    // start at title.bottom.
    DrawTextA(dc, "Background Color", -1, &title, DT_SINGLELINE | DT_CALCRECT);
    DrawTextA(dc, "Background Color", -1, &title, DT_SINGLELINE);
    SelectObject(dc, normal);
    RECT desc{area.left, title.bottom, area.right, area.bottom};
    DrawTextA(dc,
              "The colour behind the browser's toolbars and panes. Pick one of the named colours or "
              "open More Colors... for any other; this sentence runs on to show the cut at the bottom.",
              -1, &desc, DT_WORDBREAK | DT_LEFT | DT_TOP);
    // Nothing was drawn past the pane's text area.
    for (int x = pane.left + 1; x < pane.right - 1; ++x)
        EXPECT_EQ(canvas.raw(x, pane.bottom - 2), GetSysColor(COLOR_BTNFACE)) << x;

    ASSERT_TRUE(PngFile::write(canvas.surface(), snapshotPath("gdi-text-layouts.png")));
    SelectObject(dc, old);
    // The fonts are deleted only after the original font is selected again.
    for (HFONT f : {normal, bold, italic, underline, strike, big})
        DeleteObject(f);
}

}  // namespace
