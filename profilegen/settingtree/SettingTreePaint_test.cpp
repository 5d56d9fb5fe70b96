// What the list and info panes paint, checked at exact pixels, plus
// snapshots of a grid filled like the profile editor's first categories.

#include <gtest/gtest.h>

#include "settingtree/SettingTreeTestSupport.h"

using namespace settingtree_test;

namespace {

// Expected pixel colours; kHighlight is the selection fill checked in the selection test.
constexpr COLORREF kFace = RGB(212, 208, 200);
constexpr COLORREF kShadow = RGB(128, 128, 128);
constexpr COLORREF kWhite = RGB(255, 255, 255);
constexpr COLORREF kBlack = RGB(0, 0, 0);
constexpr COLORREF kHighlight = RGB(10, 36, 106);

// Shown rows: 0 General (expanded), 1 Alpha (edit "hello"), 2 a long label,
// 3 Parent (option with a child, expanded), 4 Child, 5 Fonts (collapsed).
struct PaintedGrid : Grid {
    // Parent is an option row with a child and both General and Parent are expanded; Fonts stays
    // collapsed with one child so it shows a plus glyph.
    explicit PaintedGrid(DWORD options = kProfileOptions) : Grid(options)
    {
        general = category("General", "General settings of the browser.");
        alpha = edit(general, "Alpha", "hello");
        longLabel = counting(general, "A label far too long to fit into its cell");
        parent = counting(general, "Parent");
        child = counting(parent, "Child");
        fonts = category("Fonts");
        counting(fonts, "Face");
        general->Expand(TRUE);
        parent->Expand(TRUE);
        tree.UpdateScrollAndRepaint();
        pump();
    }
    CSettingItem* general;
    CSettingItemEdit* alpha;
    CountingItem* longLabel;
    CountingItem* parent;
    CountingItem* child;
    CSettingItem* fonts;
};

// Measures s in font on a memory DC, restoring the DC's previous font before returning.
int TextWidth(CFont* font, const CString& s)
{
    CDC dc;
    dc.CreateCompatibleDC(nullptr);
    CFont* old = dc.SelectObject(font);
    const int w = dc.GetTextExtent(s).cx;
    dc.SelectObject(old);
    return w;
}

}  // namespace

TEST(SettingTreePaint, ExpandGlyphsArePlusOrMinusHollowOrFilled)
{
    PaintedGrid g;
    struct Probe {
        int x, y;
        COLORREF c;
        const char* what;
    } probes[] = {
        // General, expanded category at (4, 5): hollow minus over the shaded margin.
        {4, 5, kShadow, "box top left"},
        {12, 13, kShadow, "box bottom right"},
        {12, 5, kShadow, "box top right"},
        {5, 6, kFace, "hollow inside"},
        {6, 9, kBlack, "minus left"},
        {10, 9, kBlack, "minus right"},
        {11, 9, kFace, "minus ends"},
        {8, 7, kFace, "no vertical stroke"},
        // Parent, expanded option row at (4, 68): filled minus.
        {5, 69, kWhite, "filled inside"},
        {8, 72, kBlack, "filled minus"},
        {8, 70, kWhite, "filled: no vertical"},
        // Fonts, collapsed category at (4, 110): hollow plus.
        {8, 112, kBlack, "plus top"},
        {8, 116, kBlack, "plus bottom"},
        {8, 117, kFace, "plus ends"},
        {6, 114, kBlack, "plus bar"},
    };
    for (const Probe& p : probes)
        EXPECT_EQ(g.px(p.x, p.y), p.c) << p.what << " at " << p.x << "," << p.y;
    EXPECT_EQ(g.general->GetExpandRect(), CRect(4, 5, 12, 13));
    // An edit row without children has no glyph and an empty expand rectangle.
    EXPECT_TRUE(g.alpha->GetExpandRect().IsRectEmpty());
}

TEST(SettingTreePaint, GridLinesShadingAndCells)
{
    PaintedGrid g;
    struct Probe {
        int x, y;
        COLORREF c;
        const char* what;
    } probes[] = {
        {100, 20, kShadow, "category bottom line"},
        {300, 20, kShadow, "bottom line runs to the right"},
        {100, 41, kShadow, "option bottom line"},
        {16, 30, kShadow, "margin line"},
        {16, 300, kShadow, "margin line below the rows"},
        {150, 30, kShadow, "divider on an option row"},
        {150, 10, kFace, "no divider on a category row"},
        {300, 10, kFace, "category shading"},
        {300, 30, kWhite, "value cell"},
        {140, 30, kWhite, "label cell"},
        {8, 30, kFace, "shaded margin"},
        {300, 300, kWhite, "below the rows"},
        {0, 300, kShadow, "sunken edge left"},
        {g.listClient().right - 1, 300, kWhite, "sunken edge right"},
    };
    for (const Probe& p : probes)
        EXPECT_EQ(g.px(p.x, p.y), p.c) << p.what << " at " << p.x << "," << p.y;

    g.tree.EnableWindow(FALSE);
    g.pump();
    // Once disabled, the empty area below the rows fills with face instead of white.
    EXPECT_EQ(g.px(300, 300), kFace) << "disabled: the empty part is button face";
    EXPECT_EQ(g.px(300, 10), kFace) << "disabled: categories shaded";

    // Built with only STO_INFOPANE, without the profile options, so categories and the margin are
    // not shaded.
    PaintedGrid plain(STO_INFOPANE);
    EXPECT_EQ(plain.px(300, 10), kWhite) << "category without shading";
    EXPECT_EQ(plain.px(8, 30), kWhite) << "margin without shading";
}

TEST(SettingTreePaint, LabelsIndentBoldCategoriesAndEllipsis)
{
    PaintedGrid g;
    // 21 is the 16-pixel margin plus the 5-pixel indent.
    EXPECT_EQ(g.general->GetLabelRect().left, 21);
    EXPECT_EQ(g.alpha->GetLabelRect().left, 21);
    // One level below an option row adds another 16: 16 + 16 + 5 = 37; the child is row 4, so its
    // location's y is 4 * 21 = 84.
    EXPECT_EQ(g.child->GetLabelRect().left, 37);  // one level below an option row
    EXPECT_EQ(g.child->GetLocation(), CPoint(16, 84));
    // Category labels are measured in the bold font, option labels in the normal one.
    EXPECT_EQ(g.general->GetLabelRect().Width(), TextWidth(CSettingTree::GetBoldFont(), "General"));
    EXPECT_EQ(g.alpha->GetLabelRect().Width(), TextWidth(CSettingTree::GetNormalFont(), "Alpha"));
    EXPECT_GT(TextWidth(CSettingTree::GetBoldFont(), "General"), TextWidth(CSettingTree::GetNormalFont(), "General"));
    // The long label is cut to its cell (which ends at the divider).
    const CRect rc = g.longLabel->GetLabelRect();
    // The cut text ends before the divider at x 150.
    EXPECT_LE(rc.right, 149);
    EXPECT_GT(rc.right, 100);
    EXPECT_EQ(g.px(149, 52), kWhite);
    // A blank label draws no text and keeps an empty rectangle.
    g.longLabel->SetLabelText("   ");
    g.tree.Repaint();
    g.pump();
    // A label of only spaces draws no text and its rectangle becomes empty.
    EXPECT_TRUE(g.longLabel->GetLabelRect().IsRectEmpty());
    EXPECT_EQ(g.px(150, 52), kShadow);  // its lines are still there
}

TEST(SettingTreePaint, ShortenLabelKeepsTheFirstCharacterAndWholeCharacters)
{
    Grid g;
    CDC dc;
    dc.CreateCompatibleDC(nullptr);
    CFont* old = dc.SelectObject(CSettingTree::GetNormalFont());
    // Widths are measured in the tree's normal font, the one ShortenLabel is given.
    auto w = [&](const char* s) { return dc.GetTextExtent(CString(s)).cx; };
    struct Case {
        const char* text;
        int width;
        const char* expect;
    } cases[] = {
        {"", 0, ""},
        {"Short", w("Short") + 1, "Short"},
        {"Short", w("Short"), nullptr},  // one pixel short of the margin
        {"W", 3, "W..."},
        {"WWWW", 1, "W..."},
        {"\xC3\x84\xC3\x96\xC3\x9C\xC3\x84\xC3\x96\xC3\x9C", w("\xC3\x84\xC3\x96...") + 1, "\xC3\x84\xC3\x96..."},
    };
    for (const Case& c : cases) {
        const CString r = CSettingItem::ShortenLabel(&dc, c.text, c.width, 1);
        if (c.expect) {
            EXPECT_STREQ(r, c.expect) << c.text;
        } else {
            // Where no exact result is given, only the trailing dots and the fit within width
            // minus the margin are checked.
            EXPECT_EQ(r.Right(3), CString("...")) << c.text;
            EXPECT_LE(dc.GetTextExtent(r).cx + 1, c.width) << c.text;
        }
    }
    dc.SelectObject(old);
}

TEST(SettingTreePaint, SelectionRectangleOnOptionAndCategoryRows)
{
    PaintedGrid g;
    g.click(60, Grid::rowY(2));  // the long label row, no text under x 21
    struct Probe {
        int x, y;
        COLORREF c;
        const char* what;
    } option[] = {
        {17, 43, kHighlight, "left edge after the margin line"},
        {149, 43, kHighlight, "up to the divider"},
        {150, 43, kShadow, "divider line"},
        {17, 61, kHighlight, "last row above the line"},
        {17, 62, kShadow, "bottom line"},
        {300, 50, kWhite, "value cell untouched"},
        {17, 22, kWhite, "other rows untouched"},
    };
    for (const Probe& p : option)
        EXPECT_EQ(g.px(p.x, p.y), p.c) << p.what << " at " << p.x << "," << p.y;

    // A click in a category's value column still selects it, and the highlight then spans the
    // whole row to 3 short of the client edge.
    g.click(300, Grid::rowY(5));  // Fonts, in its value column
    EXPECT_EQ(g.tree.GetFocusedItem(), g.fonts);
    EXPECT_EQ(g.px(300, 110), kHighlight) << "a category's highlight spans the row";
    EXPECT_EQ(g.px(g.listClient().right - 3, 110), kHighlight);
    EXPECT_EQ(g.px(300, 125), kShadow) << "bottom line";
    EXPECT_EQ(g.px(300, 50), kWhite) << "the old selection is gone";
}

TEST(SettingTreePaint, DragBarInvertsThroughACheckerboard)
{
    PaintedGrid g;
    // The press lands on the divider at x 150, starting a drag that the move carries to x 200.
    g.session.press(g.session.toScreen(g.list(), 150, Grid::rowY(2)));
    g.session.move(g.session.toScreen(g.list(), 200, Grid::rowY(2)));
    g.pump();
    ASSERT_TRUE(g.tree.GetListPane()->IsDragging());
    // The bar covers x 198..201; its pattern starts at its top left corner.
    for (int y = 44; y < 60; ++y) {
        for (int x = 198; x < 202; ++x) {
            // Even rows use 0xAA and odd rows 0x55, read from bit 7 at x 198; e.g. at y 44 the
            // bits give black at 198, white at 199, black at 200, white at 201.
            const bool set = (((y % 2) ? 0x55 : 0xAA) >> (7 - (x - 198))) & 1;
            EXPECT_EQ(g.px(x, y), set ? kBlack : kWhite) << x << "," << y;
        }
    }
    // The bar is exactly four pixels wide, 198 to 201.
    EXPECT_EQ(g.px(197, 50), kWhite);
    EXPECT_EQ(g.px(202, 50), kWhite);
    g.session.release(g.session.toScreen(g.list(), 200, Grid::rowY(2)));
    g.pump();
    EXPECT_EQ(g.px(199, 50), kWhite) << "the bar goes with the drag";
    // After release the bar is erased and the divider is drawn at x 200.
    EXPECT_EQ(g.px(200, 30), kShadow) << "the divider line moved";
}

TEST(SettingTreePaint, InfoPaneShowsTitleAndDescriptionOrNothing)
{
    PaintedGrid g;
    HWND info = g.info();
    CRect rc;
    ::GetClientRect(info, &rc);
    ASSERT_EQ(rc.Height(), 50);
    // Counts pixels of one colour inside a 4-pixel inset, between rows top and bottom.
    auto inked = [&](int top, int bottom, COLORREF ink) {
        int n = 0;
        for (int y = top; y < bottom; ++y)
            for (int x = 4; x < rc.right - 4; ++x)
                n += g.session.pixel(info, x, y) == ink;
        return n;
    };
    // Nothing selected, no placeholder option: only the face and the border.
    EXPECT_EQ(inked(4, 46, kBlack), 0);
    // x 0 is the pane's shadow border; inside it the pane is face.
    EXPECT_EQ(g.session.pixel(info, 0, 20), kShadow);
    EXPECT_EQ(g.session.pixel(info, 100, 20), kFace);

    g.click(60, Grid::rowY(0));  // General: title plus description
    // The title is drawn in the band from y 4 to 16, the description from 18 to 45.
    const int titleInk = inked(4, 17, kBlack);
    const int bodyInk = inked(18, 46, kBlack);
    EXPECT_GT(titleInk, 0);
    EXPECT_GT(bodyInk, 0);

    g.tree.EnableWindow(FALSE);
    g.pump();
    // Disabled, the pane draws its text in grey instead of black.
    EXPECT_EQ(inked(4, 46, kBlack), 0) << "disabled: grey text";
    EXPECT_GT(inked(4, 46, RGB(128, 128, 128)), 0);

    // With STO_PLACEHOLDERTEXT an empty selection still shows text in the info pane.
    PaintedGrid placeholder(kProfileOptions | STO_PLACEHOLDERTEXT);
    HWND info2 = placeholder.info();
    int n = 0;
    for (int y = 4; y < 46; ++y)
        for (int x = 4; x < 200; ++x)
            n += placeholder.session.pixel(info2, x, y) == kBlack;
    EXPECT_GT(n, 0) << "placeholder texts";
}

// ---- Snapshots -------------------------------------------------------------------------------

namespace {

// The first categories of the profile editor, text rows as edit rows.
struct ProfileLikeGrid : Grid {
    ProfileLikeGrid()
    {
        // The three categories start collapsed; expandAll opens them together.
        CSettingItem* c1 = category("Your Browser Settings", "Browser Name, Background & Selection Colors, Home Page.");
        browserName = edit(c1, "Browser Name", "Corvane");
        edit(c1, "Start Page URL", "https://start.corvane.example/");
        edit(c1, "Tracking URL", "");
        edit(c1, "Auto-Update Text", "A new version is ready");
        edit(c1, "Session Text", "");
        info(c1, "Background Color", "Set the background color for your browser.");
        info(c1, "Selection Color", "Set the highlight color for a selected item.");
        edit(c1, "Add Login Text (1)", "Sign in");
        edit(c1, "Add Login Text (2)", "");
        edit(c1, "Update Text (1)", "Downloading");
        edit(c1, "Update Text (2)", "");
        edit(c1, "Update Text (3)", "");
        CSettingItem* c2 = category("Browser Font", "Font Face, Height, Width, Styles");
        fontFace = edit(c2, "Font Face", "Liberation Sans");
        fontFace->SetInfoText("Set Font Face.");
        edit(c2, "Font Height", "12")->SetInfoText("Set Font Height.");
        edit(c2, "Font Width", "0")->SetInfoText("Set Font Width.");
        info(c2, "Bold", "Check sets bold style.");
        info(c2, "Italic", "Check sets italic style.");
        info(c2, "Underline", "Check sets underline style.");
        CSettingItem* c3 = category("Browser Toolbars", "Show/Hide Browser toolbar settings.");
        info(c3, "All", "Show/Hide All Toolbars.");
        info(c3, "Navigation", "Show/Hide Navigation Toolbar.");
        info(c3, "Sponsor", "Show/Hide Sponsor Toolbar.");
        categories = {c1, c2, c3};
        pump();
    }
    // An info-only row: a counting row given info text.
    CSettingItem* info(CSettingItem* parent, const char* label, const char* text)
    {
        CSettingItem* item = counting(parent, label);
        item->SetInfoText(text);
        return item;
    }
    void expandAll()
    {
        for (CSettingItem* c : categories)
            c->Expand(TRUE);
        tree.UpdateScrollAndRepaint();
        pump();
    }
    bool snap(const char* name) { return session.snapshot(owner.m_hWnd, snapshotPath(name)); }
    std::vector<CSettingItem*> categories;
    CSettingItemEdit* browserName;
    CSettingItemEdit* fontFace;
};

}  // namespace

TEST(SettingTreeSnapshots, ProfileLikeGridInItsStates)
{
    ProfileLikeGrid g;
    EXPECT_TRUE(g.snap("settingtree-collapsed.png"));

    g.expandAll();
    // After expanding, the first category's 12 rows are shown rows 1 to 12, the second category is
    // row 13 and Font Face row 14.
    g.click(60, Grid::rowY(14));  // "Font Face" under the second category
    EXPECT_EQ(g.tree.GetFocusedItem(), g.fontFace);
    EXPECT_TRUE(g.snap("settingtree-expanded.png"));

    g.session.advance(1000);
    // Drags the divider from 150 to 230 on row 3 and shoots the grid mid-drag, before the release.
    g.session.press(g.session.toScreen(g.list(), 150, Grid::rowY(3)));
    g.session.move(g.session.toScreen(g.list(), 230, Grid::rowY(3)));
    g.pump();
    EXPECT_TRUE(g.snap("settingtree-drag.png"));
    g.session.release(g.session.toScreen(g.list(), 230, Grid::rowY(3)));
    g.pump();

    // x 300 is in Browser Name's value cell, so the click opens its edit box.
    g.click(300, Grid::rowY(1));  // Browser Name's value: the edit box opens
    EXPECT_TRUE(::IsWindowVisible(g.browserName->m_hWnd));
    EXPECT_TRUE(g.snap("settingtree-edit.png"));
}
