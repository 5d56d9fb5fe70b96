// The check box, colour and drop-down rows in a live grid: toggling and
// committing, picking a colour through the pop-up, selecting entries, what
// each row paints, and the layout they are placed by.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "settingtree/SettingTreeTestSupport.h"

using namespace settingtree_test;

namespace {

// Pixel colours the checks compare against; kFace, kShadow and kDark are the greys seen on the 3-D
// edges of the check window and the grid's shading.
constexpr COLORREF kFace = RGB(212, 208, 200);
constexpr COLORREF kShadow = RGB(128, 128, 128);
constexpr COLORREF kDark = RGB(64, 64, 64);
constexpr COLORREF kWhite = RGB(255, 255, 255);
constexpr COLORREF kBlack = RGB(0, 0, 0);
// Same value as kShadow, named for its use as the inactive tick and text colour of a disabled
// tree.
constexpr COLORREF kGrey = RGB(128, 128, 128);
constexpr COLORREF kBlue = RGB(0, 0, 255);
constexpr COLORREF kSeaGreen = RGB(60, 179, 113);
// Sentinel for "no notification read a colour yet": it has the top byte set, which RGB() never
// produces, so it cannot equal any colour a row reports.
constexpr COLORREF kNoColour = 0xFFFFFFFF;

// Shown rows: 0 "Rows" (expanded), 1 Bold (check), 2 Italic (check with
// caption), 3 Background (colour), 4 Toolbar (drop-down), 5 Title (edit),
// 6 "Other" (collapsed, with a check row inside).
struct RowsGrid : Grid {
    // Builds both categories and expands only "Rows", so "Other" stays collapsed and its Underline
    // row exists without being shown; the notes are cleared last so each test counts only its own
    // notifications.
    explicit RowsGrid(DWORD options = kProfileOptions, int w = 480, int h = 484) : Grid(options, w, h)
    {
        rows = category("Rows", "Every kind of row.");
        bold = check(rows, "Bold");
        italic = check(rows, "Italic", TRUE, STCB_CHECKMARK | STCB_CAPTION);
        background = color(rows, "Background Color", kBlue);
        toolbar = combo(rows, "Toolbar", {"Show", "Hide", "Default"});
        title = edit(rows, "Title", "Corvane");
        other = category("Other");
        hidden = check(other, "Underline");
        // The repaint and pump come after the expansion, so the first painted frame already shows
        // rows 0 to 6.
        rows->Expand(TRUE);
        tree.UpdateScrollAndRepaint();
        pump();
        owner.notes.clear();
    }
    // A point in row n's value cell, and one in its label.
    void clickValue(int n, int dx = 150) { click(tree.GetColumn() + dx, rowY(n)); }
    // x 40 lies left of the divider, in the label cell, so the click selects without activating
    // the row's editor.
    void clickLabel(int n) { click(40, rowY(n)); }
    // Row n's value cell, short of the pane's border.
    CRect cell(int n) { return CRect(tree.GetColumn() + 5, n * 21, listClient().right - 3, n * 21 + 20); }
    // Counts only STN_ITEMCHANGED notes naming this item, so notes about other rows or of other
    // codes do not disturb a test's count.
    int changes(CSettingItem* item) const
    {
        return static_cast<int>(std::count_if(owner.notes.begin(), owner.notes.end(), [&](const NotifyOwner::Note& n) {
            return n.code == STN_ITEMCHANGED && n.item == item;
        }));
    }
    // The darkest pixel in a rectangle of the list pane.
    COLORREF darkest(const CRect& rc)
    {
        // bestSum starts at 766, one above the largest possible sum of 765, so the first pixel
        // always replaces it; an empty rectangle returns white and ties keep the first pixel in
        // row order.
        COLORREF best = kWhite;
        int bestSum = 3 * 255 + 1;
        for (int y = rc.top; y < rc.bottom; ++y)
            for (int x = rc.left; x < rc.right; ++x) {
                const COLORREF c = px(x, y);
                const int sum = GetRValue(c) + GetGValue(c) + GetBValue(c);
                if (sum < bestSum) {
                    bestSum = sum;
                    best = c;
                }
            }
        return best;
    }

    // Text drawn in black (antialiased: its darkest pixels are near black) or
    // in the grey-text colour (its darkest pixels are grey).
    static bool blackText(COLORREF c) { return GetRValue(c) < 40 && GetGValue(c) < 40 && GetBValue(c) < 40; }
    // Only the green channel is checked: 128 grey passes (110..150) while black text and white
    // background both fail.
    static bool greyText(COLORREF c) { return GetGValue(c) >= 110 && GetGValue(c) <= 150; }

    CSettingItem* rows;
    CSettingItemCheckBox* bold;
    CSettingItemCheckBox* italic;
    CSettingItemColor* background;
    CSettingItemComboBox* toolbar;
    CSettingItemEdit* title;
    CSettingItem* other;
    CSettingItemCheckBox* hidden;
};

// A row that cannot be edited, as the rows allow and this program never asks.
template <typename Row>
struct ReadOnly : Row {
    // The flag is set in the constructor, before the row is inserted or given a window, so it
    // holds from the row's first paint.
    ReadOnly() { this->m_bReadOnly = TRUE; }
};

}  // namespace

// ---- Layout ---------------------------------------------------------------------------------------

TEST(SettingTreeLayout, RowsArePlacedBeforeAnyPaint)
{
    // Built without UpdateScrollAndRepaint or pump, unlike RowsGrid, so layout results below
    // cannot come from a paint.
    Grid g;
    CSettingItem* cat = g.category("C");
    CSettingItemCheckBox* row = g.check(cat, "Check");
    cat->Expand(TRUE);
    // No paint has run since: the layout answers already.
    EXPECT_EQ(g.tree.HitTest(CPoint(40, Grid::rowY(1))), ST_HIT_LABEL);
    EXPECT_EQ(g.tree.RowAtPoint(CPoint(300, Grid::rowY(1))), row);
    // Left 155 is the divider at 150 plus the 5-pixel indent; top 21 is one row of 21 pixels;
    // bottom 41 is 21 + 20, stopping above the grid line, and the right edge reaches the client
    // edge.
    EXPECT_EQ(row->GetAttributeRect(), CRect(155, 21, g.listClient().right, 41));
    EXPECT_EQ(cat->GetExpandRect(), CRect(4, 5, 12, 13));
    // Scrolling moves the value cells at once.
    for (int i = 0; i < 40; ++i)
        g.counting(cat, "filler");
    g.tree.GetListPane()->ScrollTo(SB_THUMBTRACK, 10);
    // Scrolled by 10, row 1's top moves from 21 to 11.
    EXPECT_EQ(row->GetAttributeRect().top, 11);
    // y 12 lies in row 1's scrolled span of 11 to 31.
    EXPECT_EQ(g.tree.RowAtPoint(CPoint(300, 12)), row);
}

TEST(SettingTreeLayout, AScrollMessageFromAProgramGoesToThePositionItCarries)
{
    Grid g;
    CSettingItem* cat = g.category("C");
    for (int i = 0; i < 60; ++i)
        g.counting(cat, "row");
    cat->Expand(TRUE);
    g.tree.UpdateScrollAndRepaint();
    g.pump();
    // 61 rows (the category and its 60 children) at 21 pixels give 1281 pixels of content; the
    // largest position leaves the pane's height plus one pixel shown at the bottom.
    const int maxPos = 61 * 21 - (g.listClient().Height() + 1);
    struct Case {
        UINT code;
        int pos, expect;
    } cases[] = {
        {SB_THUMBTRACK, 42, 42}, {SB_THUMBTRACK, 200, 200}, {SB_THUMBPOSITION, 63, 63}, {SB_THUMBTRACK, 60000, maxPos}};
    for (const Case& c : cases) {
        ::SendMessageA(g.list(), WM_VSCROLL, MAKEWPARAM(c.code, c.pos), 0);
        EXPECT_EQ(g.tree.GetScrollPosition(), c.expect) << c.pos;
    }
}

TEST(SettingTreeLayout, MouseAndKeyboardTellTheOwnerWhileTheOldRowIsFocused)
{
    struct Case {
        const char* what;
        std::function<void(RowsGrid&)> act;
        int from, to;  // shown rows
    } cases[] = {
        {"click", [](RowsGrid& g) { g.clickLabel(5); }, 1, 5},
        {"Down", [](RowsGrid& g) { g.key(VK_DOWN); }, 1, 2},
        {"Up", [](RowsGrid& g) { g.key(VK_UP); }, 1, 0},
        {"End", [](RowsGrid& g) { g.key(VK_END); }, 1, 6},
        {"Home", [](RowsGrid& g) { g.key(VK_HOME); }, 1, 0},
        {"Tab", [](RowsGrid& g) { g.key(VK_TAB); }, 1, 2},
        {"double-click", [](RowsGrid& g) { g.doubleClick(60, Grid::rowY(6)); }, 1, 6},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A fresh grid with STO_NOTIFY for each case, so one action's focus change cannot leak
        // into the next.
        RowsGrid g(kProfileOptions | STO_NOTIFY);
        // Copied before acting, because the double-click on "Other" may expand it and change the
        // shown rows.
        std::vector<CSettingItem*> shown(g.tree.GetShownRows().begin(), g.tree.GetShownRows().end());
        // Starts every case focused on Bold (row 1); Up and Home lead to row 0, End to row 6, the
        // last shown row while "Other" is collapsed.
        g.clickLabel(c.from);
        g.owner.notes.clear();
        c.act(g);
        // The first selection-change note is the one sent for this action, since notes were
        // cleared just before it.
        auto it = std::find_if(g.owner.notes.begin(), g.owner.notes.end(),
                               [](const NotifyOwner::Note& n) { return n.code == STN_SELCHANGE; });
        ASSERT_NE(it, g.owner.notes.end());
        EXPECT_EQ(it->item, shown[c.to]);
        // focusedAtSend equal to the old row proves the owner is told before focus moves; the next
        // check proves it moves afterwards.
        EXPECT_EQ(it->focusedAtSend, shown[c.from]);
        EXPECT_EQ(g.tree.GetFocusedItem(), shown[c.to]);
    }
}

// ---- Check box row ----------------------------------------------------------------------------------

TEST(SettingCheckRow, TogglesOnReleaseInTheMarkAndCommitsOnTheNextMove)
{
    struct Case {
        const char* what;
        // A pointer to a RowsGrid member, so each case picks its row from its own fresh grid.
        CSettingItemCheckBox* RowsGrid::*row;
        int shown;
        // Offsets from the value cell's left edge; 5 and 8 both fall inside the 14-pixel mark, 60
        // well beside it.
        std::vector<int> clickX;  // in the check window
        bool toggled;
    } cases[] = {
        {"one toggle", &RowsGrid::bold, 1, {5}, true},
        {"two toggles", &RowsGrid::bold, 1, {5, 8}, false},
        {"beside the mark, no caption", &RowsGrid::bold, 1, {60}, false},
        {"on the caption", &RowsGrid::italic, 2, {60}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        RowsGrid g;
        CSettingItemCheckBox* row = g.*c.row;
        const BOOL before = row->GetCheck();
        // This first selection change also sends each check row's one-time commit, so those notes
        // are cleared before anything is counted.
        g.clickLabel(5);  // every never-activated check row commits on this first move
        g.clickLabel(c.shown);
        // Return on the selected row activates it, showing the row's own check window and giving
        // it focus.
        g.key(VK_RETURN);
        ASSERT_TRUE(row->IsWindowVisible());
        ASSERT_EQ(::GetFocus(), row->m_hWnd);
        g.owner.notes.clear();
        for (int x : c.clickX)
            g.click(row->GetAttributeRect().left + x, c.shown * 21 + 10);
        EXPECT_EQ(g.owner.count(STN_ITEMCHANGED), 0);  // toggling alone tells nobody
        // Moving the selection away commits: exactly one note is sent even when two toggles left
        // the value unchanged.
        g.clickLabel(5);
        EXPECT_EQ(row->GetCheck() != before, c.toggled);
        EXPECT_EQ(g.changes(row), 1);
        EXPECT_FALSE(row->IsWindowVisible());
    }
}

TEST(SettingCheckRow, ANeverActivatedRowCommitsOnceOnTheFirstSelectionChange)
{
    RowsGrid g;
    // Row 5 is the Title edit row; moving there is the tree's first selection change.
    g.clickLabel(5);
    EXPECT_EQ(g.changes(g.bold), 1);
    EXPECT_EQ(g.changes(g.italic), 1);
    EXPECT_EQ(g.changes(g.hidden), 1);  // inside a collapsed category too
    g.owner.notes.clear();
    // Later selection changes, by mouse or by key, send no further commits for the check rows.
    g.clickLabel(3);
    g.key(VK_DOWN);
    EXPECT_EQ(g.changes(g.bold), 0);
}

TEST(SettingCheckRow, TheFirstReleaseOnAFreshWindowToggles)
{
    RowsGrid g;
    // Shown and clicked before it ever painted: the mark's rectangle comes
    // from the window's size, not from a paint.
    g.bold->OnActivate();
    ASSERT_TRUE(g.bold->IsWindowVisible());
    ::SendMessageA(g.bold->m_hWnd, WM_LBUTTONUP, 0, MAKELPARAM(5, 10));
    EXPECT_TRUE(g.bold->GetCheck());
    ::SendMessageA(g.bold->m_hWnd, WM_LBUTTONUP, 0, MAKELPARAM(40, 10));  // beside it
    EXPECT_TRUE(g.bold->GetCheck());
}

TEST(SettingCheckRow, FlatMarkInTheListAndSunkenMarkInTheWindow)
{
    RowsGrid g;
    // The list's flat mark at the value cell's left, 3 below its top.
    const CRect c2 = g.cell(2);  // Italic, checked
    // For row 2 the cell's top is 42, so the 14-pixel box runs from y 45 to 58 at the cell's left.
    const CRect box(c2.left, c2.top + 3, c2.left + 14, c2.top + 17);
    EXPECT_EQ(g.px(box.left, box.top), kShadow);
    EXPECT_EQ(g.px(box.right - 1, box.bottom - 1), kShadow);
    // The frame is one pixel wide: its corners are shadow, the pixel just inside is white.
    EXPECT_EQ(g.px(box.left + 1, box.top + 1), kWhite);
    EXPECT_EQ(g.darkest(box), kBlack);  // the tick
    // Searching only inside the frame shows the black comes from the tick, not from the frame.
    EXPECT_EQ(g.darkest(CRect(box.left + 1, box.top + 1, box.right - 1, box.bottom - 1)), kBlack);
    const CRect c1 = g.cell(1);  // Bold, unchecked: no tick
    // Bold's inner 12 x 12 area is all white: an unchecked mark draws no tick.
    EXPECT_EQ(g.darkest(CRect(c1.left + 1, c1.top + 4, c1.left + 13, c1.top + 16)), kWhite);
    // "Checked" next to the mark on the row with a caption.
    EXPECT_TRUE(RowsGrid::blackText(g.darkest(CRect(box.right + 5, c2.top, box.right + 60, c2.bottom))));

    // The window's 3-D mark: 14 x 14 at (1, 4), two-pixel sunken edge.
    g.clickLabel(2);
    g.key(VK_RETURN);
    ASSERT_TRUE(g.italic->IsWindowVisible());
    g.pump();
    HWND w = g.italic->m_hWnd;
    // The two-pixel sunken edge: shadow outside and dark grey inside on the top left, white
    // outside and face inside on the bottom right.
    EXPECT_EQ(g.session.pixel(w, 1, 4), kShadow);
    EXPECT_EQ(g.session.pixel(w, 2, 5), kDark);
    EXPECT_EQ(g.session.pixel(w, 14, 17), kWhite);
    EXPECT_EQ(g.session.pixel(w, 13, 16), kFace);
    EXPECT_EQ(g.session.pixel(w, 0, 0), kWhite);   // window background
    EXPECT_EQ(g.session.pixel(w, 4, 11), kBlack);  // tick
    // Snapshot of the list with the check window open over row 2.
    g.session.snapshot(g.list(), snapshotPath("rows-check-open.png"));
}

TEST(SettingCheckRow, ADisabledTreeDrawsMarkAndCaptionInactive)
{
    RowsGrid g;
    // A disabled tree repaints every row with inactive colours.
    g.tree.EnableWindow(FALSE);
    g.pump();
    const CRect c2 = g.cell(2);
    const CRect inner(c2.left + 1, c2.top + 4, c2.left + 13, c2.top + 16);
    // The tick turns grey and the box's background becomes face where an enabled tree paints
    // white.
    EXPECT_EQ(g.darkest(inner), kGrey);  // the tick, inactive
    EXPECT_EQ(g.px(inner.left, inner.top), kFace);
    // The caption starts 19 pixels in, the 14-pixel box plus the 5-pixel gap, and is drawn in grey
    // text.
    EXPECT_TRUE(RowsGrid::greyText(g.darkest(CRect(c2.left + 19, c2.top, c2.left + 80, c2.bottom))));  // the caption
}

// ---- Colour row ---------------------------------------------------------------------------------------

TEST(SettingColorRow, TextInBothFormsAndGreyWhenItCannotBeEdited)
{
    struct Case {
        COLORREF color;
        DWORD options;
        const char* text;
    } cases[] = {
        {RGB(0, 0, 255), 0, "RGB (0, 0, 255)"},
        {RGB(18, 52, 86), 0, "RGB (18, 52, 86)"},
        {RGB(0, 0, 255), STCL_HEXTEXT, "#0000FF"},
        {RGB(18, 52, 86), STCL_HEXTEXT, "#123456"},
    };
    // Decimal form by default, hex with STCL_HEXTEXT; RGB(18, 52, 86) is 0x12, 0x34, 0x56 per
    // channel, hence "#123456".
    for (const Case& c : cases)
        EXPECT_STREQ(CSettingItemColor::FormatColor(c.color, c.options), c.text);

    Grid g;
    CSettingItem* cat = g.category("C");
    auto* normal = g.color(cat, "Normal", kBlue);
    // Built by hand instead of through a helper so that the read-only flag is already set when the
    // row is inserted.
    auto* locked = new ReadOnly<CSettingItemColor>;
    g.tree.InsertItem(locked, cat);
    locked->SetLabelText("Locked");
    locked->CreateColorWindow(0, kBlue, 0);
    cat->Expand(TRUE);
    g.pump();
    (void)normal;
    // Scans from x 175, where the text starts 20 pixels into the cell, to 274, and picks the pixel
    // lowest in green, the channel greyText tests.
    auto darkestText = [&](int row) {
        COLORREF best = kWhite;
        for (int y = row * 21; y < row * 21 + 20; ++y)
            for (int x = 155 + 20; x < 155 + 120; ++x)
                if (GetGValue(g.px(x, y)) < GetGValue(best))
                    best = g.px(x, y);
        return best;
    };
    EXPECT_TRUE(RowsGrid::blackText(darkestText(1)));
    EXPECT_TRUE(RowsGrid::greyText(darkestText(2)));
    // Even a read-only row paints its swatch in the stored colour; only the text turns grey.
    EXPECT_EQ(g.px(155 + 5, 2 * 21 + 8), kBlue);  // the swatch keeps its colour
}

TEST(SettingColorRow, SwatchAndFrameAtExactPixels)
{
    RowsGrid g;
    const CRect c = g.cell(3);
    // The one-pixel shadow frame spans x 0 to 15 and y 2 to 17 of the cell, i.e. 16 x 16.
    EXPECT_EQ(g.px(c.left, c.top + 2), kShadow);
    EXPECT_EQ(g.px(c.left + 15, c.top + 17), kShadow);
    // The swatch fills the frame's inside, x 1 to 14 and y 3 to 16.
    EXPECT_EQ(g.px(c.left + 1, c.top + 3), kBlue);
    EXPECT_EQ(g.px(c.left + 14, c.top + 16), kBlue);
    // Just right of the frame and just above it the cell stays white.
    EXPECT_EQ(g.px(c.left + 16, c.top + 2), kWhite);
    EXPECT_EQ(g.px(c.left, c.top + 1), kWhite);
    // The text starts 20 pixels in.
    EXPECT_EQ(g.darkest(CRect(c.left + 16, c.top, c.left + 20, c.bottom)), kWhite);
    EXPECT_TRUE(RowsGrid::blackText(g.darkest(CRect(c.left + 20, c.top, c.left + 40, c.bottom))));
    // A stored colour shows at the next repaint.
    g.background->SetColorValue(kSeaGreen);
    g.tree.Repaint();
    g.pump();
    EXPECT_EQ(g.px(c.left + 5, c.top + 8), kSeaGreen);
}

namespace {

// An owner that reads the colour row's value when the row reports a change.
COLORREF g_colourAtNotify = kNoColour;

class ColourReadingOwner : public NotifyOwner {
public:
    // Reads the row's value while the change note is being handled, then forwards to NotifyOwner
    // so the note is still recorded.
    BOOL OnNotify(WPARAM w, LPARAM l, LRESULT* r) override
    {
        auto* nm = reinterpret_cast<NMSETTINGTREE*>(l);
        if (static_cast<int>(nm->hdr.code) == STN_ITEMCHANGED)
            if (auto* row = dynamic_cast<CSettingItemColor*>(nm->pItem))
                g_colourAtNotify = row->GetColorValue();
        return NotifyOwner::OnNotify(w, l, r);
    }
};

}  // namespace

TEST(SettingColorRow, APickStoresThenCommitsOnce)
{
    RowsGrid g;
    ColourReadingOwner reader;
    reader.CreateOwner(50, 50);
    // Notes now go to reader, so the count below reads reader.notes rather than g.owner's.
    g.tree.SetNotify(TRUE, &reader);
    g_colourAtNotify = kNoColour;
    g.clickValue(3);  // selects, activates, and the release opens the pop-up
    CSettingColorPopup* popup = g.background->GetOpenPopup();
    ASSERT_NE(popup, nullptr);
    auto changed = [&] {
        int n = 0;
        for (const auto& note : reader.notes)
            n += note.code == STN_ITEMCHANGED && note.item == g.background;
        return n;
    };
    EXPECT_EQ(changed(), 0);  // opening commits nothing
    // The row's own window stays hidden while its pop-up is open.
    EXPECT_FALSE(g.background->IsWindowVisible());
    // Cell 19 is the one the checks below show to be kSeaGreen; the click lands 9 pixels inside
    // its top-left corner.
    const CRect cell = popup->GetCellRect(19);
    g.session.click(g.session.toScreen(popup->m_hWnd, cell.left + 9, cell.top + 9));
    g.pump();
    EXPECT_EQ(g.background->GetColorValue(), kSeaGreen);
    EXPECT_EQ(changed(), 1);
    // The value already held the picked colour when the owner was told, so the row stores before
    // it commits.
    EXPECT_EQ(g_colourAtNotify, kSeaGreen);
    EXPECT_EQ(g.background->GetOpenPopup(), nullptr);
    // The swatch in row 3 repaints with the new colour.
    EXPECT_EQ(g.px(g.cell(3).left + 5, g.cell(3).top + 8), kSeaGreen);
}

TEST(SettingColorRow, AbandoningSendsNothingAndRestoresALivePreview)
{
    // Runs once without and once with STCL_LIVEPREVIEW; only the latter changes the value while
    // hovering.
    for (DWORD options : {DWORD{0}, STCL_LIVEPREVIEW}) {
        SCOPED_TRACE(options);
        Grid g;
        CSettingItem* cat = g.category("C");
        auto* row = g.color(cat, "Colour", kBlue, options);
        cat->Expand(TRUE);
        g.pump();
        g.owner.notes.clear();
        // x 300 is row 1's value cell; selecting, activating and releasing there opens the pop-up.
        g.click(300, Grid::rowY(1));
        CSettingColorPopup* popup = row->GetOpenPopup();
        ASSERT_NE(popup, nullptr);
        const CRect cell = popup->GetCellRect(19);
        // A move only, no click, so any change of value is the preview alone.
        g.session.move(g.session.toScreen(popup->m_hWnd, cell.left + 9, cell.top + 9));
        g.pump();
        EXPECT_EQ(row->GetColorValue(), options ? kSeaGreen : kBlue);  // the preview follows the pointer
        // Escape abandons the pop-up: the original colour returns, no change note is sent, and the
        // pop-up pointer is cleared.
        g.key(VK_ESCAPE);
        EXPECT_EQ(row->GetColorValue(), kBlue);
        EXPECT_EQ(g.owner.count(STN_ITEMCHANGED), 0);
        EXPECT_EQ(row->GetOpenPopup(), nullptr);
    }
}

TEST(SettingColorRow, APopupGoneWithoutAnAnswerLeavesTheRowUsable)
{
    Grid g;
    CSettingItem* cat = g.category("C");
    auto* row = g.color(cat, "Colour", kBlue);
    cat->Expand(TRUE);
    g.pump();
    g.click(300, Grid::rowY(1));
    CSettingColorPopup* popup = row->GetOpenPopup();
    ASSERT_NE(popup, nullptr);
    ::DestroyWindow(popup->m_hWnd);
    g.pump();
    // The row drops its pointer to the destroyed pop-up.
    EXPECT_EQ(row->GetOpenPopup(), nullptr);
    // Selecting the category row first makes the next click on row 1 select, activate and open the
    // pop-up anew.
    g.click(40, Grid::rowY(0));
    g.click(300, Grid::rowY(1));
    ASSERT_NE(row->GetOpenPopup(), nullptr);
    // The reopened pop-up still closes on Escape.
    g.key(VK_ESCAPE);
    EXPECT_EQ(row->GetOpenPopup(), nullptr);
}

// ---- Drop-down row ------------------------------------------------------------------------------------------

TEST(SettingComboRow, SortedEntriesAndSelectionByPrefix)
{
    RowsGrid g;
    std::vector<std::string> order;
    // Entries are read in list order; they were added as Show, Hide, Default and come out sorted.
    for (int i = 0; i < g.toolbar->GetCount(); ++i) {
        CString s;
        g.toolbar->GetLBText(i, s);
        order.emplace_back(s.View());
    }
    EXPECT_EQ(order, (std::vector<std::string>{"Default", "Hide", "Show"}));
    struct Case {
        const char* text;
        int position;
    } cases[] = {{"Hide", 1}, {"s", 2}, {"DEF", 0}, {"nothing", 0}, {"", 0}};
    for (const Case& c : cases) {
        g.toolbar->SelectString(-1, c.text);
        EXPECT_EQ(g.toolbar->GetCurSel(), c.position) << c.text;
    }
    g.toolbar->SelectString(-1, "Hide");
    g.tree.Repaint();
    g.pump();
    // The selected entry is drawn as the row's value; no selection draws nothing.
    EXPECT_TRUE(RowsGrid::blackText(g.darkest(g.cell(4))));
    // -1 clears the selection, after which cell 4 holds no ink.
    g.toolbar->SetCurSel(-1);
    g.tree.Repaint();
    g.pump();
    EXPECT_EQ(g.darkest(g.cell(4)), kWhite);
}

TEST(SettingComboRow, ActivationDropsAHundredPixelsAndOnlyAMoveInsideTheTreeCommits)
{
    RowsGrid g;
    // Moving to row 5 first sends the check rows' one-time commits, which are cleared before
    // counting.
    g.clickLabel(5);
    g.owner.notes.clear();
    g.clickValue(4);
    ASSERT_EQ(::GetFocus(), g.toolbar->m_hWnd);
    CRect dropped;
    g.toolbar->GetDroppedControlRect(&dropped);
    // The dropped rectangle is the cell's height plus 100 pixels of list.
    EXPECT_EQ(dropped.Height(), g.toolbar->GetAttributeRect().Height() + 100);
    // Focus to a window outside the tree: nothing is committed.
    NotifyOwner elsewhere;
    // A separate top-level window, outside the tree.
    elsewhere.CreateOwner(40, 40);
    elsewhere.SetFocus();
    g.pump();
    // Focus leaving for a window outside the tree commits nothing, and the box still reports
    // itself as the focused editor.
    EXPECT_EQ(g.changes(g.toolbar), 0);
    EXPECT_TRUE(g.toolbar->IsEditorFocused());
    // Back in the box, then another row of the tree: one commit.
    g.toolbar->SetFocus();
    g.pump();
    // A selection change inside the tree commits exactly once and hides the box.
    g.clickLabel(5);
    EXPECT_EQ(g.changes(g.toolbar), 1);
    EXPECT_FALSE(g.toolbar->IsWindowVisible());
}

// ---- Snapshots ---------------------------------------------------------------------------------------------

TEST(SettingTreeRowsSnapshot, GridComboPopupAndColourDialog)
{
    RowsGrid g;
    // A selection is set so the first snapshot shows a value in the Toolbar row.
    g.toolbar->SelectString(-1, "Show");
    g.tree.Repaint();
    g.pump();
    CRect wr;
    g.owner.GetWindowRect(&wr);
    EXPECT_TRUE(snapshotScreen(g.session, wr, snapshotPath("rows-grid.png")));

    // The drop-down open with its list.
    g.clickValue(4);
    // The click activates the box; ShowDropDown opens its list for the snapshot.
    g.toolbar->ShowDropDown(TRUE);
    g.pump();
    EXPECT_TRUE(g.toolbar->GetDroppedState());
    EXPECT_TRUE(snapshotScreen(g.session, wr, snapshotPath("rows-combo-open.png")));
    // The list is closed again before the colour row is clicked.
    g.toolbar->ShowDropDown(FALSE);

    // The pop-up over the colour row, a cell hovered.
    g.clickValue(3);
    CSettingColorPopup* popup = g.background->GetOpenPopup();
    ASSERT_NE(popup, nullptr);
    // Cell 21 is hovered so the snapshot shows a hovered cell.
    const CRect cell = popup->GetCellRect(21);
    g.session.move(g.session.toScreen(popup->m_hWnd, cell.left + 9, cell.top + 9));
    g.pump();
    CRect pr;
    popup->GetWindowRect(&pr);
    // The shot grows to take in the pop-up plus a 10-pixel margin wherever the pop-up reaches
    // beyond the owner window.
    CRect shot(wr.left, wr.top, std::max(wr.right, pr.right + 10), std::max(wr.bottom, pr.bottom + 10));
    EXPECT_TRUE(snapshotScreen(g.session, shot, snapshotPath("rows-popup.png")));

    // "More Colors..." and its dialog.
    const CRect more = popup->GetCustomRect();
    bool shotTaken = false;
    // Queued before the click that opens the dialog; it takes the active window as the dialog,
    // shoots it together with the owner, then posts IDCANCEL to close it.
    g.session.then([&] {
        HWND dialog = ::GetActiveWindow();
        g.pump();
        CRect dr;
        ::GetWindowRect(dialog, &dr);
        dr.UnionRect(&dr, &wr);
        shotTaken = snapshotScreen(g.session, dr, snapshotPath("rows-colordialog.png"));
        ::PostMessageA(dialog, WM_COMMAND, IDCANCEL, 0);
    });
    g.session.click(g.session.toScreen(popup->m_hWnd, more.left + 20, more.top + 8));
    g.pump();
    EXPECT_TRUE(shotTaken);
    // Cancelling the dialog leaves the row's colour unchanged.
    EXPECT_EQ(g.background->GetColorValue(), kBlue);
}
