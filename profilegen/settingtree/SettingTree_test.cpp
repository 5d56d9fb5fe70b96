// The setting tree's items, selection, hit tests, notifications and vetoes,
// divider, scrolling and keys, driven headlessly.

#include <gtest/gtest.h>

#include "settingtree/SettingTreeTestSupport.h"

using namespace settingtree_test;
using corvane::testing::kShift;

namespace {

// Two categories: "General" (A, B, C) and "Fonts" (D, E); "General" expanded
// when asked, so the shown rows are General, A, B, C, Fonts.
struct TwoCategories : Grid {
    explicit TwoCategories(bool expandGeneral = true, DWORD options = kProfileOptions) : Grid(options)
    {
        general = category("General", "General things.");
        a = counting(general, "Alpha");
        b = counting(general, "Beta");
        c = counting(general, "Gamma");
        fonts = category("Fonts");
        d = counting(fonts, "Delta");
        e = counting(fonts, "Epsilon");
        if (expandGeneral)
            general->Expand(TRUE);
        tree.UpdateScrollAndRepaint();
        pump();
        // This clears the STN_INSERTITEM notes from setup, so each test counts only its own
        // notifications.
        owner.notes.clear();
    }
    CSettingItem* general;
    CSettingItem* fonts;
    CountingItem *a, *b, *c, *d, *e;
};

}  // namespace

// ---- Items outside and inside a tree ------------------------------------------------------

TEST(SettingItem, WithoutTreeFlagsChangeButNothingIsDrawnOrNotified)
{
    CountingItem item("x");
    item.Expand(TRUE);
    // Outside a tree, Expand changes neither the flag nor the hook count.
    EXPECT_FALSE(item.IsExpanded());
    EXPECT_EQ(item.expands, 0);
    EXPECT_FALSE(item.IsRootLevel());
    item.Activate();
    EXPECT_TRUE(item.IsActive());
    // Without a tree, CommitChanges still clears active and sets committed, but OnCommit is not
    // called.
    item.CommitChanges();
    EXPECT_FALSE(item.IsActive());
    EXPECT_TRUE(item.IsCommitted());
    EXPECT_EQ(item.commits, 0);
    RECT rc{0, 0, 100, 100};
    // With no tree, DrawItem draws nothing and returns 0 even with a null DC.
    EXPECT_EQ(item.DrawItem(nullptr, &rc, 0, 0), 0);
    // Select calls its hook every time, changed or not.
    item.Select(TRUE);
    item.Select(TRUE);
    item.Select(FALSE);
    EXPECT_EQ(item.selects, 2);
    EXPECT_EQ(item.deselects, 1);
    // The default row height of 21 is the same pitch that Grid::rowY assumes.
    EXPECT_EQ(item.GetItemHeight(), 21);
}

TEST(SettingTreeItems, IdsCountFromOneAndFromTwoAfterDeleteAll)
{
    Grid g;
    ASSERT_TRUE(g.created);
    CSettingItem* cat = g.category("C");
    CountingItem* opt = g.counting(cat, "o");
    // IDs are given in insertion order, starting at 1.
    EXPECT_EQ(cat->GetItemID(), 1u);
    EXPECT_EQ(opt->GetItemID(), 2u);
    EXPECT_TRUE(cat->IsRootLevel());
    EXPECT_FALSE(opt->IsRootLevel());
    EXPECT_EQ(opt->GetParentItem(), cat);
    ASSERT_EQ(g.owner.count(STN_INSERTITEM), 2);
    EXPECT_EQ(g.owner.notes[1].item, opt);
    // The recorded ID is 101, the control ID Grid passed to Create.
    EXPECT_EQ(g.owner.lastId, 101u);

    g.owner.notes.clear();
    g.tree.DeleteAllItems();
    ASSERT_FALSE(g.owner.notes.empty());
    EXPECT_EQ(g.owner.notes[0].code, STN_DELETEITEM);
    EXPECT_EQ(g.owner.notes[0].item, nullptr);  // "everything goes"
    // There are three notes: the first with a null item, and the others for the category and its
    // option.
    EXPECT_EQ(g.owner.count(STN_DELETEITEM), 3);
    EXPECT_EQ(g.tree.GetRootItem()->GetFirstChild(), nullptr);
    // After DeleteAllItems the next ID is 2, neither 1 nor 3.
    EXPECT_EQ(g.category("again")->GetItemID(), 2u);
}

TEST(SettingTreeItems, InsertRefusesWhatWouldCorruptTheLinks)
{
    Grid g;
    CSettingItem* cat = g.category("C");
    EXPECT_EQ(g.tree.InsertItem(nullptr), nullptr);
    EXPECT_EQ(g.tree.InsertItem(cat), nullptr);                   // already in the tree
    EXPECT_EQ(g.tree.InsertItem(g.tree.GetRootItem()), nullptr);  // the root itself
    CountingItem stray("stray");                                  // a parent outside the tree
    auto* orphan = new CountingItem("orphan");
    EXPECT_EQ(g.tree.InsertItem(orphan, &stray), nullptr);
    // A refused item stays the caller's to delete.
    delete orphan;
    EXPECT_EQ(cat->GetNextSibling(), nullptr);
    // Only the first, accepted insert sent a note; refusals send nothing.
    EXPECT_EQ(g.owner.count(STN_INSERTITEM), 1);
}

TEST(SettingTreeItems, DeleteUnlinksFromAnyPositionAndDropsTheFocus)
{
    TwoCategories g;
    g.click(40, Grid::rowY(2));  // Beta
    ASSERT_EQ(g.tree.GetFocusedItem(), g.b);
    g.owner.notes.clear();
    CSettingItem* beta = g.b;
    g.tree.DeleteItem(beta);
    // Deleting the focused item leaves the tree with no focus.
    EXPECT_EQ(g.tree.GetFocusedItem(), nullptr);
    EXPECT_EQ(g.a->GetNextSibling(), g.c);
    ASSERT_EQ(g.owner.count(STN_DELETEITEM), 1);
    EXPECT_EQ(g.owner.notes[0].item, beta);

    g.owner.notes.clear();
    CSettingItem* general = g.general;
    g.tree.DeleteItem(general);  // first child of the root, with children
    EXPECT_EQ(g.tree.GetRootItem()->GetFirstChild(), g.fonts);
    // General and its two remaining children, Alpha and Gamma, give three notes, with the parent's
    // first.
    EXPECT_EQ(g.owner.count(STN_DELETEITEM), 3);
    EXPECT_EQ(g.owner.notes[0].item, general);

    g.tree.DeleteItem(g.e);  // last child
    EXPECT_EQ(g.d->GetNextSibling(), nullptr);
}

TEST(SettingTreeItems, CommitNotifiesOncePerActivationAndRefreshesTheSubtree)
{
    TwoCategories g;
    CountingItem* child = g.counting(g.a, "child of alpha");
    g.owner.notes.clear();
    g.a->CommitChanges();  // a new item's first commit notifies even without Activate
    g.a->CommitChanges();
    // A second commit without a new Activate is not reported.
    EXPECT_EQ(g.owner.count(STN_ITEMCHANGED), 1);
    EXPECT_EQ(g.a->commits, 1);
    EXPECT_EQ(g.a->refreshes, 1);
    EXPECT_EQ(child->refreshes, 1);
    // The refresh reaches Alpha and its child but not Alpha's sibling Beta.
    EXPECT_EQ(g.b->refreshes, 0);

    g.a->Activate();
    EXPECT_TRUE(g.a->IsActive());
    g.a->CommitChanges();
    g.a->CommitChanges();
    // One more note after Activate: only the first commit of each activation notifies.
    EXPECT_EQ(g.owner.count(STN_ITEMCHANGED), 2);
    EXPECT_EQ(g.owner.notes.back().item, g.a);
}

TEST(SettingTreeItems, TraverseStopsBelowARefusedItemAndReportsIt)
{
    TwoCategories g;
    std::vector<CSettingItem*> seen;
    struct Ctx {
        std::vector<CSettingItem*>* seen;
        CSettingItem* refuse;
    } ctx{&seen, g.general};
    BOOL r = g.tree.Traverse(
        g.tree.GetRootItem(),
        [](CSettingTree*, CSettingItem* item, LPARAM p) -> BOOL {
            auto* c = reinterpret_cast<Ctx*>(p);
            c->seen->push_back(item);
            // Returning FALSE for General makes Traverse skip its children.
            return item != c->refuse;
        },
        reinterpret_cast<LPARAM>(&ctx));
    // One refusal anywhere makes the whole traversal report FALSE.
    EXPECT_FALSE(r);
    // The root itself never reaches the callback, and the siblings after a refused item are still
    // visited.
    EXPECT_EQ(seen, (std::vector<CSettingItem*>{g.general, g.fonts, g.d, g.e}));
    // A null start item or a null callback returns FALSE at once.
    EXPECT_FALSE(g.tree.Traverse(
        nullptr, [](CSettingTree*, CSettingItem*, LPARAM) -> BOOL { return TRUE; }, 0));
    EXPECT_FALSE(g.tree.Traverse(g.tree.GetRootItem(), nullptr, 0));
}

TEST(SettingTreeItems, VisibleHeightFollowsExpansionAndExpandReachesEveryDescendant)
{
    TwoCategories g(false);
    CountingItem* nested = g.counting(g.a, "nested");
    // A collapsed category counts only its own 21-pixel row.
    EXPECT_EQ(g.general->GetVisibleHeight(), 21);
    g.general->Expand(TRUE);
    // 4 × 21 = 84 covers General plus Alpha, Beta and Gamma; nested stays hidden under the
    // collapsed Alpha.
    EXPECT_EQ(g.general->GetVisibleHeight(), 4 * 21);
    // Expanding General calls OnExpand on every descendant, even one under a collapsed item.
    EXPECT_EQ(g.a->expands, 1);
    EXPECT_EQ(nested->expands, 1);
    g.a->Expand(TRUE);
    // Expanding Alpha adds nested: 5 × 21 = 105.
    EXPECT_EQ(g.general->GetVisibleHeight(), 5 * 21);
    g.pump();
    EXPECT_TRUE(g.tree.IsInVisibleList(nested));
    g.general->Expand(FALSE);
    // The visible list is checked only after Repaint and a pump.
    g.tree.Repaint();
    g.pump();
    EXPECT_FALSE(g.tree.IsInVisibleList(g.a));
    EXPECT_FALSE(g.tree.IsInVisibleList(nested));
}

TEST(SettingTreeFonts, ColourChangeRebuildsTheFontsAndEditorsFollow)
{
    Grid g;
    CSettingItem* cat = g.category("C");
    CSettingItemEdit* row = g.edit(cat, "Row", "text");
    // CFont converts to its HFONT, so the handles can be compared before and after the rebuild.
    const HFONT before = *CSettingTree::GetNormalFont();
    ASSERT_EQ(reinterpret_cast<HFONT>(row->SendMessage(WM_GETFONT)), before);
    // A system colour change rebuilds the shared fonts.
    g.tree.SendMessage(WM_SYSCOLORCHANGE);
    const HFONT after = *CSettingTree::GetNormalFont();
    // The editor never keeps a deleted font.
    EXPECT_EQ(reinterpret_cast<HFONT>(row->SendMessage(WM_GETFONT)), after);
    // A nonzero object type means the new handle is still a live GDI object.
    EXPECT_NE(::GetObjectType(after), 0u);
}

TEST(SettingTreeFonts, TreesShareOneNormalAndOneBoldFont)
{
    Grid g;
    CFont* normal = CSettingTree::GetNormalFont();
    CFont* bold = CSettingTree::GetBoldFont();
    ASSERT_NE(normal, nullptr);
    ASSERT_NE(bold, nullptr);
    LOGFONTA lfn{}, lfb{};
    normal->GetLogFont(&lfn);
    bold->GetLogFont(&lfb);
    // 700 is FW_BOLD, which BuildFonts sets for the bold font.
    EXPECT_EQ(lfb.lfWeight, 700);
    EXPECT_EQ(lfn.lfHeight, lfb.lfHeight);
    // Neither classic face is installed: the fallback face is asked for.
    EXPECT_STREQ(lfn.lfFaceName, "MS Sans Serif");
    {
        // A tree that is only constructed, with no Create, still shares the same fonts.
        CSettingTree second;
        EXPECT_EQ(CSettingTree::GetNormalFont(), normal);
    }
    // When the second tree goes, Grid's tree still holds the shared set, so the pointer is
    // unchanged.
    EXPECT_EQ(CSettingTree::GetNormalFont(), normal);  // still one live tree
}

// ---- Hit tests ------------------------------------------------------------------------------

TEST(SettingTreeHitTest, AroundTheDividerOnCategoryAndOptionRows)
{
    TwoCategories g;
    // Every case below is measured against a divider at x = 150.
    ASSERT_EQ(g.tree.GetColumn(), 150);
    struct Case {
        int row, x, y;
        int hit;
    } cases[] = {
        {1, 144, 10, ST_HIT_LABEL},   {1, 145, 10, ST_HIT_DIVIDER},   {1, 150, 10, ST_HIT_DIVIDER},
        {1, 155, 10, ST_HIT_DIVIDER}, {1, 156, 10, ST_HIT_ATTRIBUTE}, {0, 145, 10, ST_HIT_LABEL},
        {0, 155, 10, ST_HIT_LABEL},   {0, 156, 10, ST_HIT_ATTRIBUTE}, {0, 4, 5, ST_HIT_EXPAND},
        {0, 11, 12, ST_HIT_EXPAND},   {0, 12, 8, ST_HIT_LABEL},       {0, 8, 13, ST_HIT_LABEL},
        {1, 8, 8, ST_HIT_LABEL},       // an option row without children has no glyph
        {5, 100, 10, ST_HIT_NOWHERE},  // below the last row
    };
    for (const Case& c : cases)
        EXPECT_EQ(g.tree.HitTest(CPoint(c.x, c.row * 21 + c.y)), c.hit)
            << "row " << c.row << " x " << c.x << " y " << c.y;
    // y 21 is the first pixel of row 1 and y 20 the last pixel of row 0.
    EXPECT_EQ(g.tree.RowAtPoint(CPoint(0, 21)), g.a);
    EXPECT_EQ(g.tree.RowAtPoint(CPoint(0, 20)), g.general);
}

// ---- Selection moves -------------------------------------------------------------------------

TEST(SettingTreeSelection, MovesAlongTheShownRowsAndNotifyOnlyOnChange)
{
    enum Op { First, Last, Prev, Next };
    struct Case {
        int start;  // index into the shown rows, -1 for none
        Op op;
        int expectFocus;
        bool moved;
        bool notified;
    } cases[] = {
        {-1, Next, 0, true, true},  {-1, Prev, 4, true, true}, {4, Next, 4, false, false},
        {0, Prev, 0, false, false}, {1, Next, 2, true, true},  {2, Prev, 1, true, true},
        {2, First, 0, true, true},  {2, Last, 4, true, true},  {0, First, 0, true, false},
    };
    for (const Case& c : cases) {
        // Each case gets a fresh fixture, so no selection carries over.
        TwoCategories g;
        CSettingItem* rows[] = {g.general, g.a, g.b, g.c, g.fonts};
        if (c.start >= 0) {
            g.click(40, Grid::rowY(c.start));
            ASSERT_EQ(g.tree.GetFocusedItem(), rows[c.start]);
        }
        g.owner.notes.clear();
        CSettingItem* r = nullptr;
        switch (c.op) {
        case First: r = g.tree.SelectFirstVisible(); break;
        case Last: r = g.tree.SelectLastVisible(); break;
        case Prev: r = g.tree.SelectPrevVisible(); break;
        case Next: r = g.tree.SelectNextVisible(); break;
        }
        SCOPED_TRACE(testing::Message() << "start " << c.start << " op " << c.op);
        EXPECT_EQ(r, c.moved ? rows[c.expectFocus] : nullptr);
        EXPECT_EQ(g.tree.GetFocusedItem(), rows[c.expectFocus]);
        EXPECT_EQ(g.owner.count(STN_SELCHANGE), c.notified ? 1 : 0);
        for (int i = 0; i < 5; ++i)
            EXPECT_EQ(rows[i]->IsSelected() != FALSE, i == c.expectFocus) << "row " << i;
    }
}

TEST(SettingTreeSelection, ClickBelowTheRowsClearsAndAlwaysNotifies)
{
    TwoCategories g;
    // With nothing selected, a click below the rows still sends STN_SELCHANGE, with a null item.
    g.click(300, 400);  // nothing selected yet
    ASSERT_EQ(g.owner.count(STN_SELCHANGE), 1);
    EXPECT_EQ(g.owner.notes.back().item, nullptr);
    g.click(40, Grid::rowY(1));
    EXPECT_TRUE(g.a->IsSelected());
    g.owner.notes.clear();
    g.click(300, 400);
    EXPECT_EQ(g.tree.GetFocusedItem(), nullptr);
    EXPECT_FALSE(g.a->IsSelected());
    // Exactly one note is sent, and the click below the rows also clears Alpha's selected flag.
    ASSERT_EQ(g.owner.codes(), std::vector<int>{STN_SELCHANGE});
    EXPECT_EQ(g.owner.notes[0].item, nullptr);
}

TEST(SettingTreeSelection, SelChangeIsSentWhileTheOldRowIsStillFocused)
{
    TwoCategories g;
    g.click(40, Grid::rowY(1));
    g.owner.notes.clear();
    g.click(40, Grid::rowY(2));
    ASSERT_EQ(g.owner.count(STN_SELCHANGE), 1);
    EXPECT_EQ(g.owner.notes[0].item, g.b);
    // Alpha is still focused when the note leaves, so the owner sees both the old and the new row.
    EXPECT_EQ(g.owner.notes[0].focusedAtSend, g.a);
    g.owner.notes.clear();
    g.click(40, Grid::rowY(2));  // same row again: nothing to report
    EXPECT_EQ(g.owner.count(STN_SELCHANGE), 0);
}

TEST(SettingTreeSelection, CollapsingTheCategoryOfTheSelectedRowClearsTheSelection)
{
    TwoCategories g;
    g.click(40, Grid::rowY(2));  // Beta
    g.owner.notes.clear();
    // (8, 9) lies inside General's expand glyph.
    g.click(8, 9);  // General's glyph
    EXPECT_FALSE(g.general->IsExpanded());
    EXPECT_EQ(g.tree.GetFocusedItem(), nullptr);
    EXPECT_FALSE(g.b->IsSelected());
    // The collapse is announced first; the cleared selection follows with a null item.
    ASSERT_EQ(g.owner.codes(), (std::vector<int>{STN_ITEMEXPANDING, STN_SELCHANGE}));
    EXPECT_EQ(g.owner.notes[1].item, nullptr);
    EXPECT_EQ(g.tree.GetFirstVisible()->GetNextVisible(), g.fonts);
}

// ---- Vetoes -----------------------------------------------------------------------------------

TEST(SettingTreeVeto, TheOwnerCanStopExpandingDraggingAndActivating)
{
    struct Case {
        int code;
        bool veto;
    } cases[] = {{STN_ITEMEXPANDING, false}, {STN_ITEMEXPANDING, true},   {STN_DIVIDERDRAG, false},
                 {STN_DIVIDERDRAG, true},    {STN_ITEMACTIVATING, false}, {STN_ITEMACTIVATING, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "code " << c.code << " veto " << c.veto);
        TwoCategories g;
        // A reply of 1 vetoes the action; 0 lets it go ahead.
        g.owner.replies[c.code] = c.veto ? 1 : 0;
        if (c.code == STN_ITEMEXPANDING) {
            // Fonts' row spans y 84 to 104, so rowY(4) - 1 = 93 is 9 pixels into it, the same
            // offset as General's glyph at (8, 9).
            g.click(8, Grid::rowY(4) - 1);  // Fonts' glyph
            EXPECT_EQ(g.fonts->IsExpanded() != FALSE, !c.veto);
            EXPECT_EQ(g.tree.GetFocusedItem(), nullptr);  // a glyph click never selects
            ASSERT_EQ(g.owner.count(STN_ITEMEXPANDING), 1);
            EXPECT_EQ(g.owner.notes[0].item, g.fonts);
        } else if (c.code == STN_DIVIDERDRAG) {
            // Pressing on the divider of an option row asks the owner before a drag starts.
            g.session.press(g.session.toScreen(g.list(), 150, Grid::rowY(1)));
            g.pump();
            EXPECT_EQ(g.tree.GetListPane()->IsDragging() != FALSE, !c.veto);
            EXPECT_EQ(g.owner.count(STN_DIVIDERDRAG), 1);
            // A divider-drag note carries no item.
            EXPECT_EQ(g.owner.notes[0].item, nullptr);
            g.session.release(g.session.toScreen(g.list(), 150, Grid::rowY(1)));
            g.pump();
            EXPECT_FALSE(g.tree.GetListPane()->IsDragging());
        } else {
            g.click(300, Grid::rowY(1));  // Alpha's value cell
            // Alpha is focused even when its activation is vetoed; only OnActivate is skipped.
            EXPECT_EQ(g.tree.GetFocusedItem(), g.a);
            EXPECT_EQ(g.owner.count(STN_ITEMACTIVATING), 1);
            EXPECT_EQ(g.a->activations, c.veto ? 0 : 1);
        }
    }
}

TEST(SettingTreeVeto, ADestroyedNotifyWindowIsNeverReached)
{
    TwoCategories g;
    {
        NotifyOwner other;
        other.CreateOwner(50, 50);
        g.tree.SetNotify(TRUE, &other);
    }  // gone, object and window
    g.click(8, Grid::rowY(4) - 1);
    // With the notify target gone, the expand goes ahead unasked.
    EXPECT_TRUE(g.fonts->IsExpanded());  // nobody to veto
}

TEST(SettingTreeVeto, WithoutTheNotifyOptionNothingIsSentOrCancelled)
{
    TwoCategories g;
    // Turning notification off also turns off the vetoes: scripted replies are never read.
    g.tree.SetNotify(FALSE, &g.owner);
    g.owner.replies = {{STN_ITEMEXPANDING, 1}, {STN_ITEMACTIVATING, 1}, {STN_DIVIDERDRAG, 1}};
    g.click(8, Grid::rowY(4) - 1);
    EXPECT_TRUE(g.fonts->IsExpanded());
    g.click(300, Grid::rowY(1));
    EXPECT_EQ(g.a->activations, 1);
    EXPECT_TRUE(g.owner.notes.empty());
}

TEST(SettingTreeClicks, CategoryValueColumnSelectsButNeverActivates)
{
    TwoCategories g;
    // x 300 is past the divider, in General's value column.
    g.click(300, Grid::rowY(0));
    EXPECT_EQ(g.tree.GetFocusedItem(), g.general);
    EXPECT_EQ(g.owner.count(STN_ITEMACTIVATING), 0);
    EXPECT_TRUE(g.general->IsExpanded());  // a single click does not toggle
}

TEST(SettingTreeClicks, DoubleClickOnACategoryLabelSelectsAndToggles)
{
    TwoCategories g;
    g.doubleClick(60, Grid::rowY(4));  // Fonts
    EXPECT_EQ(g.tree.GetFocusedItem(), g.fonts);
    EXPECT_TRUE(g.fonts->IsExpanded());
    // At least one expanding note is checked, not an exact count.
    EXPECT_GE(g.owner.count(STN_ITEMEXPANDING), 1);
}

TEST(SettingTreeClicks, CursorOverTheDividerAndOverGlyphs)
{
    TwoCategories g;
    HCURSOR arrow = ::LoadCursorA(nullptr, IDC_ARROW);
    struct Case {
        int x, y;
        HCURSOR expect;
    } cases[] = {
        {150, Grid::rowY(1), g.tree.GetListPane()->GetDividerCursor()},
        {8, 9, g.tree.GetListPane()->GetHandCursor()},
        {150, Grid::rowY(0), arrow},  // categories have no divider
        {60, Grid::rowY(1), arrow},
    };
    // A null cursor would make a case match by accident, so both are checked first.
    ASSERT_NE(cases[0].expect, nullptr);
    ASSERT_NE(cases[1].expect, nullptr);
    for (const Case& c : cases) {
        g.session.move(g.session.toScreen(g.list(), c.x, c.y));
        g.pump();
        EXPECT_EQ(::GetCursor(), c.expect) << c.x << "," << c.y;
    }
}

// ---- Divider ----------------------------------------------------------------------------------

TEST(SettingTreeDivider, SetColumnClampsToTheTreeWidth)
{
    Grid g(kProfileOptions, 300, 200);
    struct Case {
        int in, out;
    } cases[] = {{5, 16}, {16, 16}, {150, 150}, {283, 283}, {284, 284}, {295, 284}, {-40, 16}};
    for (const Case& c : cases) {
        g.tree.SetColumn(c.in);
        EXPECT_EQ(g.tree.GetColumn(), c.out) << c.in;
    }
}

TEST(SettingTreeDivider, DragReleaseIsClampedToThePaneLimits)
{
    struct Case {
        int releaseX;
        int expect;  // -1: client width - 25
    } cases[] = {{10, 41}, {41, 41}, {220, 220}, {2000, -1}};
    for (const Case& c : cases) {
        TwoCategories g;
        const int w = g.listClient().Width();
        const POINT from = g.session.toScreen(g.list(), 152, Grid::rowY(2));
        g.session.press(from);
        g.pump();
        ASSERT_TRUE(g.tree.GetListPane()->IsDragging());
        // Pressing at 152, inside the divider band, starts the drag at the current column, 150,
        // not at the press point.
        EXPECT_EQ(g.tree.GetListPane()->GetDragX(), 150);
        g.session.move(g.session.toScreen(g.list(), 200, Grid::rowY(2)));
        g.pump();
        EXPECT_EQ(g.tree.GetListPane()->GetDragX(), 200);
        EXPECT_EQ(g.tree.GetColumn(), 150);  // only the release stores it
        g.session.release(g.session.toScreen(g.list(), c.releaseX, Grid::rowY(2)));
        g.pump();
        // A release at 2000 clamps to the client width minus 25.
        EXPECT_EQ(g.tree.GetColumn(), c.expect < 0 ? w - 25 : c.expect) << c.releaseX;
        EXPECT_GE(g.a->moves, 1);  // editors follow the divider
    }
}

TEST(SettingTreeDivider, LosingTheMouseEndsADragWithoutMovingTheDivider)
{
    TwoCategories g;
    g.session.press(g.session.toScreen(g.list(), 150, Grid::rowY(1)));
    g.session.move(g.session.toScreen(g.list(), 250, Grid::rowY(1)));
    g.pump();
    ASSERT_TRUE(g.tree.GetListPane()->IsDragging());
    // Another window taking the mouse capture ends the drag.
    g.owner.SetCapture();
    g.pump();
    EXPECT_FALSE(g.tree.GetListPane()->IsDragging());
    // The divider keeps its old column; the move to 250 is dropped.
    EXPECT_EQ(g.tree.GetColumn(), 150);
    ::ReleaseCapture();
}

TEST(SettingTreeDivider, DoubleClickSizesToTheWidestShownOptionLabel)
{
    TwoCategories g;
    int widestOption = 0;
    for (CSettingItem* r :
         {static_cast<CSettingItem*>(g.a), static_cast<CSettingItem*>(g.b), static_cast<CSettingItem*>(g.c)})
        widestOption = std::max(widestOption, static_cast<int>(r->GetLabelRect().right));
    ASSERT_GT(widestOption, 21);
    EXPECT_EQ(g.tree.GetWidestLabelRect().right, widestOption);  // category labels do not count
    g.doubleClick(150, Grid::rowY(1));
    // The double-click puts the column 5 pixels past the widest option label.
    EXPECT_EQ(g.tree.GetColumn(), widestOption + 5);

    // A label as wide as the widest cell: never beyond client width - 25.
    g.a->SetLabelText(std::string(300, 'i').c_str());
    g.tree.SetColumn(g.listClient().Width() - 3);
    g.pump();
    // This makes sure the wide label would push the column past the limit, so the clamp is
    // exercised.
    ASSERT_GT(g.tree.GetWidestLabelRect().right + 5, g.listClient().Width() - 25);
    g.doubleClick(g.tree.GetColumn(), Grid::rowY(1));
    // The column is clamped to client width minus 25 instead.
    EXPECT_EQ(g.tree.GetColumn(), g.listClient().Width() - 25);
}

// ---- Visibility and scrolling -------------------------------------------------------------------

namespace {
struct LongList : Grid {
    LongList()
    {
        general = category("General");
        for (int i = 0; i < 40; ++i)
            rows.push_back(counting(general, ("Row " + std::to_string(i)).c_str()));
        fonts = category("Fonts");
        hidden = counting(fonts, "Hidden");
        general->Expand(TRUE);
        tree.UpdateScrollAndRepaint();
        pump();
        owner.notes.clear();
    }
    // Shown rows: General, 40 rows, Fonts = 42 rows, 882 pixels; Hidden stays collapsed under
    // Fonts.
    int total() const { return 21 * 42; }
    CSettingItem* general;
    CSettingItem* fonts;
    CountingItem* hidden;
    std::vector<CountingItem*> rows;
};
}  // namespace

TEST(SettingTreeScroll, RangeIsTheShownHeightAndPageTheClientHeightPlusOne)
{
    LongList g;
    SCROLLINFO si{};
    si.cbSize = sizeof si;
    si.fMask = SIF_ALL;
    ASSERT_TRUE(::GetScrollInfo(g.list(), SB_VERT, &si));
    EXPECT_EQ(si.nMin, 0);
    // The range runs 0 to 882, and the page is one pixel more than the client height.
    EXPECT_EQ(si.nMax, g.total());
    EXPECT_EQ(static_cast<int>(si.nPage), g.listClient().Height() + 1);

    g.tree.GetListPane()->ScrollTo(SB_THUMBTRACK, 100000);
    // Thumb tracking clamps to the largest position, 882 minus the page.
    EXPECT_EQ(g.tree.GetScrollPosition(), g.total() - (g.listClient().Height() + 1));
    g.tree.GetListPane()->ScrollTo(SB_PAGEUP, 0);
    // Page up subtracts one full page from that position.
    EXPECT_EQ(g.tree.GetScrollPosition(), g.total() - 2 * (g.listClient().Height() + 1));
    g.tree.GetListPane()->ScrollTo(SB_THUMBTRACK, -50);
    // A negative position clamps to 0.
    EXPECT_EQ(g.tree.GetScrollPosition(), 0);

    // Collapsing near the end keeps the position inside the new range.
    g.tree.GetListPane()->ScrollTo(SB_THUMBTRACK, 100000);
    g.general->Expand(FALSE);
    g.tree.UpdateScrollAndRepaint();
    // Two rows, 42 pixels, now fit in the pane, so the position falls back to 0.
    EXPECT_EQ(g.tree.GetScrollPosition(), 0);
}

TEST(SettingTreeScroll, OneWheelNotchIsOneRowWhateverTheDelta)
{
    LongList g;
    struct Step {
        int delta;
        int expect;
    } steps[] = {{-120, 21}, {-360, 42}, {-1, 63}, {120, 42}, {600, 21}, {1, 0}, {120, 0}};
    g.click(40, Grid::rowY(1));  // the wheel goes to the focus window
    const POINT at = g.session.toScreen(g.list(), 200, 100);
    for (const Step& s : steps) {
        g.session.wheel(at, s.delta);
        g.pump();
        EXPECT_EQ(g.tree.GetScrollPosition(), s.expect) << s.delta;
    }
}

TEST(SettingTreeScroll, WheelDoesNothingWhenTheContentFits)
{
    TwoCategories g;
    g.click(40, Grid::rowY(1));
    g.session.wheel(g.session.toScreen(g.list(), 200, 50), -120);
    g.pump();
    // 42 + 3 rows fit in the pane, so there is no scroll range and the wheel has no effect.
    EXPECT_EQ(g.tree.GetScrollPosition(), 0);
}

TEST(SettingTreeScroll, EnsureVisibleExpandsCollapsedAncestorsAndScrolls)
{
    LongList g;
    ASSERT_FALSE(g.tree.IsInVisibleList(g.hidden));
    g.tree.EnsureVisible(g.hidden);
    EXPECT_TRUE(g.fonts->IsExpanded());
    EXPECT_TRUE(g.tree.IsInVisibleList(g.hidden));
    // One row of space stays below the row.
    const int h = g.listClient().Height();
    const int top = g.hidden->GetLocation().y;
    // The bottom edge of Hidden's row plus one spare row is brought into view: top + 42 - h. This
    // is capped at the new largest position, 43 rows × 21 = 903 minus the page (h + 1).
    EXPECT_EQ(g.tree.GetScrollPosition(), std::min(top + 42 - h, 43 * 21 - (h + 1)));

    g.tree.EnsureVisible(g.rows[2]);  // above the shown part: its top comes first
    // A row above the view is scrolled so that its top is the first shown line.
    EXPECT_EQ(g.tree.GetScrollPosition(), g.rows[2]->GetLocation().y);
    const int before = g.tree.GetScrollPosition();
    g.tree.EnsureVisible(g.rows[4]);  // already on screen: stays
    EXPECT_EQ(g.tree.GetScrollPosition(), before);
}

TEST(SettingTreeScroll, KeyboardMovesKeepTheSelectionOnScreen)
{
    LongList g;
    g.click(40, Grid::rowY(1));
    for (int i = 0; i < 30; ++i)
        g.key(VK_DOWN);
    CSettingItem* f = g.tree.GetFocusedItem();
    // The click focused rows[0] (shown row 1), and 30 Down presses reach rows[30].
    ASSERT_EQ(f, g.rows[30]);
    const int y = f->GetLocation().y - g.tree.GetScrollPosition();
    EXPECT_GE(y, 0);
    // The whole 21-pixel row lies within the client height.
    EXPECT_LE(y + 21, g.listClient().Height());
}

// ---- Keys ----------------------------------------------------------------------------------------

TEST(SettingTreeKeys, ArrowsHomeEndAndExpansionKeys)
{
    TwoCategories g;
    g.click(40, Grid::rowY(2));  // Beta
    g.owner.notes.clear();

    g.key(VK_DOWN);
    EXPECT_EQ(g.tree.GetFocusedItem(), g.c);
    g.key(VK_UP);
    EXPECT_EQ(g.tree.GetFocusedItem(), g.b);
    g.key(VK_END);
    EXPECT_EQ(g.tree.GetFocusedItem(), g.fonts);
    g.key(VK_HOME);
    EXPECT_EQ(g.tree.GetFocusedItem(), g.general);
    // Four moves, four notes.
    EXPECT_EQ(g.owner.count(STN_SELCHANGE), 4);

    // Left on a row without children asks, then moves up.
    g.click(40, Grid::rowY(2));
    g.owner.notes.clear();
    g.key(VK_LEFT);
    // Left on Beta, which has no children, asks to collapse it first, then moves up to Alpha.
    EXPECT_EQ(g.owner.codes(), (std::vector<int>{STN_ITEMEXPANDING, STN_SELCHANGE}));
    EXPECT_EQ(g.owner.notes[0].item, g.b);
    EXPECT_EQ(g.tree.GetFocusedItem(), g.a);

    // Right on a collapsed category expands it and keeps the selection.
    g.key(VK_END);
    ASSERT_EQ(g.tree.GetFocusedItem(), g.fonts);
    g.key(VK_RIGHT);
    EXPECT_TRUE(g.fonts->IsExpanded());
    EXPECT_EQ(g.tree.GetFocusedItem(), g.fonts);
    // Right again (already expanded) moves down; Left on it collapses.
    g.key(VK_RIGHT);
    EXPECT_EQ(g.tree.GetFocusedItem(), g.d);
    g.key(VK_UP);
    g.key(VK_LEFT);
    EXPECT_FALSE(g.fonts->IsExpanded());
    EXPECT_EQ(g.tree.GetFocusedItem(), g.fonts);

    // A vetoed Right acts as Down.
    g.key(VK_HOME);
    // General is focused after Home, so Left collapses it.
    g.key(VK_LEFT);  // collapse General
    ASSERT_FALSE(g.general->IsExpanded());
    g.owner.replies[STN_ITEMEXPANDING] = 1;
    g.key(VK_RIGHT);
    EXPECT_FALSE(g.general->IsExpanded());
    // With the expand vetoed, Right moves down, and the next shown row under the collapsed General
    // is Fonts.
    EXPECT_EQ(g.tree.GetFocusedItem(), g.fonts);
}

TEST(SettingTreeKeys, TabAndEnterActivateOptionRowsOnly)
{
    TwoCategories g;
    g.click(40, Grid::rowY(1));  // Alpha
    g.key(VK_TAB);
    EXPECT_EQ(g.tree.GetFocusedItem(), g.b);
    // Tab moves to the next row and activates it.
    EXPECT_EQ(g.b->activations, 1);
    g.key(VK_TAB, kShift);
    EXPECT_EQ(g.tree.GetFocusedItem(), g.a);
    // Shift+Tab moves back and activates Alpha again.
    EXPECT_EQ(g.a->activations, 1);
    g.key(VK_RETURN);
    // Enter activates the focused row where it is.
    EXPECT_EQ(g.a->activations, 2);

    g.click(40, Grid::rowY(0));  // the category
    g.key(VK_RETURN);
    g.key(VK_TAB);
    // On a category, Enter and Tab leave the focus where it is.
    EXPECT_EQ(g.tree.GetFocusedItem(), g.general);
}

TEST(SettingTreeKeys, DisabledTreeIgnoresMouseAndKeys)
{
    TwoCategories g;
    g.tree.EnableWindow(FALSE);
    g.click(40, Grid::rowY(1));
    g.key(VK_DOWN);
    g.click(8, 9);
    EXPECT_EQ(g.tree.GetFocusedItem(), nullptr);
    EXPECT_TRUE(g.general->IsExpanded());
    // Keys and clicks on a disabled tree send no notifications at all.
    EXPECT_TRUE(g.owner.notes.empty());
}
