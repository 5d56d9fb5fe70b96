// The edit row: its text box, the focus and commit rules, and how the row
// shows its value (plain, password, multi-line).

#include <gtest/gtest.h>

#include "settingtree/SettingTreeTestSupport.h"

using namespace settingtree_test;

namespace {

// Text is antialiased: ink is any dark pixel.
bool IsInk(COLORREF c) { return GetRValue(c) < 100 && GetGValue(c) < 100 && GetBValue(c) < 100; }

// General: Alpha ("one"), Beta ("two"), expanded.
struct EditGrid : Grid {
    // Builds the rows, expands them, repaints and pumps, then clears the owner's notes so each
    // test counts only the notifications it causes. The category is row 0, Alpha is row 1 and Beta
    // is row 2.
    EditGrid(DWORD alphaOptions = 0, const char* alphaValue = "one", const char* betaValue = "two")
    {
        general = category("General");
        alpha = edit(general, "Alpha", alphaValue, alphaOptions);
        beta = edit(general, "Beta", betaValue);
        general->Expand(TRUE);
        tree.UpdateScrollAndRepaint();
        pump();
        owner.notes.clear();
    }
    // x = 300 lies in the value column, inside the range that firstInkRow and the password test
    // scan.
    void open(int row) { click(300, Grid::rowY(row)); }
    // The first row (relative to `top`) with ink in the value column of [top, bottom).
    int firstInkRow(int top, int bottom)
    {
        // Scans x from 155 to 299, one pixel row at a time, so the first hit is the topmost inked
        // line. Returns -1 when the band is blank.
        for (int y = top; y < bottom; ++y)
            for (int x = 155; x < 300; ++x)
                if (IsInk(px(x, y)))
                    return y - top;
        return -1;
    }
    CSettingItem* general;
    CSettingItemEdit* alpha;
    CSettingItemEdit* beta;
};

// Category "Many" with 30 edit rows ("Row 0"... valued "v"), expanded and
// painted: more rows than the list shows.
std::vector<CSettingItemEdit*> AddManyRows(Grid& g)
{
    CSettingItem* cat = g.category("Many");
    std::vector<CSettingItemEdit*> rows;
    for (int i = 0; i < 30; ++i)
        rows.push_back(g.edit(cat, ("Row " + std::to_string(i)).c_str(), "v"));
    // Expanding before the repaint makes all 30 rows count toward the list's layout and scroll
    // range.
    cat->Expand(TRUE);
    g.tree.UpdateScrollAndRepaint();
    g.pump();
    return rows;
}

}  // namespace

TEST(SettingItemEdit, CreateNeedsATreeAndWorksOnce)
{
    Grid g;
    CSettingItemEdit loose;
    // An item that is not in a tree cannot create its box.
    EXPECT_FALSE(loose.CreateEditItem(0, 0));
    EXPECT_EQ(loose.m_hWnd, nullptr);

    CSettingItem* cat = g.category("C");
    auto* row = new CSettingItemEdit;
    g.tree.InsertItem(row, cat);
    ASSERT_TRUE(row->CreateEditItem(STE_NUMERIC, 0));
    HWND box = row->m_hWnd;
    // A second create fails and keeps the first window.
    EXPECT_FALSE(row->CreateEditItem(0, 0));
    EXPECT_EQ(row->m_hWnd, box);
    EXPECT_EQ(::GetParent(box), g.list());
    // The box's control ID is the item's ID, and it starts hidden until the row is opened.
    EXPECT_EQ(::GetDlgCtrlID(box), static_cast<int>(row->GetItemID()));
    EXPECT_FALSE(::IsWindowVisible(box));
    const DWORD style = static_cast<DWORD>(::GetWindowLongA(box, GWL_STYLE));
    EXPECT_TRUE(style & ES_NUMBER);
    EXPECT_TRUE(style & ES_AUTOHSCROLL);
    EXPECT_FALSE(style & ES_PASSWORD);
    EXPECT_TRUE(::GetWindowLongA(box, GWL_EXSTYLE) & WS_EX_CLIENTEDGE);
    EXPECT_EQ(row->GetEditOptions(), STE_NUMERIC);
}

TEST(SettingItemEdit, EnterCommitsExactlyOnceAndHidesTheBox)
{
    EditGrid g;
    g.open(1);
    ASSERT_TRUE(::IsWindowVisible(g.alpha->m_hWnd));
    EXPECT_EQ(::GetFocus(), g.alpha->m_hWnd);
    EXPECT_TRUE(g.alpha->IsEditorFocused());
    EXPECT_TRUE(g.alpha->IsActive());
    // The box sits over the value cell.
    CRect box;
    ::GetWindowRect(g.alpha->m_hWnd, &box);
    ::ScreenToClient(g.list(), reinterpret_cast<POINT*>(&box.left));
    ::ScreenToClient(g.list(), reinterpret_cast<POINT*>(&box.right));
    EXPECT_EQ(box, g.alpha->GetAttributeRect());

    // The caret starts at the beginning with nothing selected.
    g.session.type("new ");
    g.pump();
    CString typed;
    g.alpha->GetWindowText(typed);
    // Typing "new " in front of "one" shows that the caret starts at the beginning with nothing
    // selected; a selection would have been replaced.
    EXPECT_STREQ(typed, "new one");
    g.alpha->SetWindowText("changed");
    g.key(VK_RETURN);
    EXPECT_EQ(g.owner.count(STN_ITEMCHANGED), 1);
    EXPECT_EQ(g.owner.notes.back().item, g.alpha);
    EXPECT_FALSE(::IsWindowVisible(g.alpha->m_hWnd));
    EXPECT_FALSE(g.alpha->IsActive());
    CString text;
    g.alpha->GetWindowText(text);
    EXPECT_STREQ(text, "changed");

    g.key(VK_RETURN);  // the hidden box still has the focus: nothing more
    EXPECT_EQ(g.owner.count(STN_ITEMCHANGED), 1);
}

TEST(SettingItemEdit, ClickingAnotherRowCommitsBeforeTheSelectionMoves)
{
    EditGrid g;
    g.open(1);
    g.owner.notes.clear();
    g.click(40, Grid::rowY(2));
    // The commit notification comes before the selection change, and each names its own row.
    ASSERT_EQ(g.owner.codes(), (std::vector<int>{STN_ITEMCHANGED, STN_SELCHANGE}));
    EXPECT_EQ(g.owner.notes[0].item, g.alpha);
    EXPECT_EQ(g.owner.notes[1].item, g.beta);
    EXPECT_FALSE(::IsWindowVisible(g.alpha->m_hWnd));
    EXPECT_FALSE(g.alpha->IsEditorFocused());
}

TEST(SettingItemEdit, ScrollingWhileEditingCommits)
{
    Grid g;
    const std::vector<CSettingItemEdit*> rows = AddManyRows(g);
    // Row 2 on screen is rows[1], because row 0 is the category.
    g.click(300, Grid::rowY(2));
    ASSERT_EQ(::GetFocus(), rows[1]->m_hWnd);
    g.owner.notes.clear();
    g.session.wheel(g.session.toScreen(g.list(), 300, 100), -120);
    g.pump();
    // One wheel notch of -120 scrolls by exactly one 21-pixel row.
    EXPECT_EQ(g.tree.GetScrollPosition(), 21);
    EXPECT_EQ(g.owner.count(STN_ITEMCHANGED), 1);
    EXPECT_FALSE(::IsWindowVisible(rows[1]->m_hWnd));
}

TEST(SettingItemEdit, OpeningAPartlyShownRowScrollsFirstAndKeepsTheEditorOpen)
{
    Grid g;
    const std::vector<CSettingItemEdit*> rows = AddManyRows(g);
    const int h = g.listClient().Height();
    // Example: a 200-pixel list gives row 9, which spans 189 to 210 and is cut by the edge. The
    // click at 197 hits it, and it holds rows[8] because row 0 is the category.
    const int row = h / 21;  // the row cut by the bottom edge
    CSettingItemEdit* target = rows[row - 1];
    g.owner.notes.clear();
    g.click(300, h - 3);
    EXPECT_GT(g.tree.GetScrollPosition(), 0);
    EXPECT_EQ(g.tree.GetFocusedItem(), target);
    EXPECT_EQ(::GetFocus(), target->m_hWnd);
    EXPECT_TRUE(::IsWindowVisible(target->m_hWnd));
    EXPECT_EQ(g.owner.count(STN_ITEMCHANGED), 0);
    // The box sits over the row where it is now drawn.
    CRect box;
    ::GetWindowRect(target->m_hWnd, &box);
    POINT tl{box.left, box.top};
    ::ScreenToClient(g.list(), &tl);
    // After the scroll, the box's top must equal the row's location minus the scroll position.
    EXPECT_EQ(tl.y, target->GetLocation().y - g.tree.GetScrollPosition());
}

TEST(SettingItemEdit, FocusLeavingTheTreeCommitsNothing)
{
    EditGrid g;
    NotifyOwner other;
    other.CreateOwner(100, 100);
    g.open(1);
    g.owner.notes.clear();
    // Moves focus to another top-level window, away from the tree.
    other.SetFocus();
    g.pump();
    EXPECT_EQ(g.owner.count(STN_ITEMCHANGED), 0);
    EXPECT_TRUE(g.alpha->IsEditorFocused());
    EXPECT_TRUE(g.alpha->IsActive());
}

TEST(SettingItemEdit, ClickingTheOpenRowsValueAgainKeepsTheEditorOpen)
{
    EditGrid g;
    g.open(1);
    g.open(1);  // the click lands on the box itself, not on the pane
    EXPECT_TRUE(::IsWindowVisible(g.alpha->m_hWnd));
    EXPECT_EQ(::GetFocus(), g.alpha->m_hWnd);
}

TEST(SettingItemEdit, PasswordRowsShowOneStarPerCharacter)
{
    EditGrid g(STE_PASSWORD, "abc", "***");
    EXPECT_TRUE(::GetWindowLongA(g.alpha->m_hWnd, GWL_STYLE) & ES_PASSWORD);
    // Alpha's cell (row 1) looks exactly like Beta's (row 2), which holds "***".
    int inked = 0;
    // Compares the 20-pixel-high value cells of rows 1 and 2 pixel by pixel from x = 151. Any
    // difference would show that the real text was drawn.
    for (int y = 0; y < 20; ++y) {
        for (int x = 151; x < 300; ++x) {
            const COLORREF a = g.px(x, 21 + y);
            ASSERT_EQ(a, g.px(x, 42 + y)) << x << "," << y;
            inked += IsInk(a);
        }
    }
    EXPECT_GT(inked, 0);
    CString text;
    g.alpha->GetWindowText(text);
    EXPECT_STREQ(text, "abc");
}

TEST(SettingItemEdit, MultiLineRowsAreTallAndDrawFromTheTop)
{
    EditGrid g(STE_MULTILINE, "X", "X");
    // A multi-line row is 75 pixels tall, so Beta starts below the 21-pixel category plus 75.
    EXPECT_EQ(g.alpha->GetItemHeight(), 75);
    EXPECT_EQ(g.beta->GetLocation().y, 21 + 75);
    EXPECT_TRUE(::GetWindowLongA(g.alpha->m_hWnd, GWL_STYLE) & ES_MULTILINE);
    const int multiTop = g.firstInkRow(21, 21 + 75);
    const int singleTop = g.firstInkRow(96, 96 + 21);
    ASSERT_GE(multiTop, 0);
    ASSERT_GE(singleTop, 0);
    EXPECT_LT(multiTop, singleTop);  // top-aligned against vertically centred
    // All ink must lie in the first 25 pixels of the 75-pixel cell.
    EXPECT_EQ(g.firstInkRow(21 + 25, 21 + 75), -1) << "nothing in the lower part of the tall cell";
    SCROLLINFO si{};
    si.cbSize = sizeof si;
    si.fMask = SIF_RANGE;
    ::GetScrollInfo(g.list(), SB_VERT, &si);
    // 117 is the category, the tall row and Beta: 21 + 75 + 21.
    EXPECT_EQ(si.nMax, 21 + 75 + 21) << "the scroll range counts the tall row";
}

TEST(SettingItemEdit, EnterInAMultiLineBoxCommitsInsteadOfBreakingTheLine)
{
    EditGrid g(STE_MULTILINE, "first");
    g.open(1);
    ASSERT_EQ(::GetFocus(), g.alpha->m_hWnd);
    g.key(VK_RETURN);
    EXPECT_EQ(g.owner.count(STN_ITEMCHANGED), 1);
    CString text;
    g.alpha->GetWindowText(text);
    // The text is unchanged: Return committed without inserting a line break.
    EXPECT_STREQ(text, "first");
}

TEST(SettingItemEdit, DeletingAnOpenRowDestroysItsBoxWithoutACommit)
{
    EditGrid g;
    g.open(1);
    HWND box = g.alpha->m_hWnd;
    g.owner.notes.clear();
    g.tree.DeleteItem(g.alpha);
    g.pump();
    EXPECT_FALSE(::IsWindow(box));
    // Deleting the item destroys its open box without sending STN_ITEMCHANGED.
    EXPECT_EQ(g.owner.count(STN_ITEMCHANGED), 0);
    EXPECT_EQ(g.owner.count(STN_DELETEITEM), 1);
}
