// The catalogue as the user sees it in a fresh tree: categories and rows in
// display order, their texts, ids, editors and start values.

#include "editor/OptionCatalogue.h"
#include "editor/testing/EditorFixture.h"

#include <string>
#include <vector>

using namespace editor_test;

namespace {

// "label|info|kind" with kinds c(ategory), e(dit), k (colour), x (check box),
// t(oolbar), b(lock level), - (blank line).
const std::vector<std::vector<std::string>> kExpected = {
    {"Your Browser Settings|Browser Name, Background & Selection Colors, Home Page.|c", "Browser Name||e",
     "Start Page URL||e", "Tracking URL||e", "Auto-Update Text||e", "Session Text||e",
     "Background Color|Set the background color for your browser.|k",
     "Selection Color|Set the highlight color for a selected item.|k", "Add Login Text (1)||e", "Add Login Text (2)||e",
     "Update Text (1)||e", "Update Text (2)||e", "Update Text (3)||e"},
    {"Browser Font|Font Face, Height, Width, Styles|c", "Font Face|Set Font Face.|e", "Font Height|Set Font Height.|e",
     "Font Width|Set Font Width.|e", "Bold|Check sets bold style.|x", "Italic|Check sets italic style.|x",
     "Underline|Check sets underline style.|x"},
    {"Browser Toolbars|Show/Hide Browser toolbar settings.|c", "All|Show/Hide All Toolbars.|t",
     "Navigation|Show/Hide Navigation Toolbar.|t", "Sponsor|Show/Hide Sponsor Toolbar.|t",
     "Search|Show/Hide Search Toolbar.|t", "Print|Show/Hide Print Toolbar.|t"},
    {"Tab Toolbars|Show/Hide Tab Toolbars.|c", "All|Show/Hide All Toolbars.|t", "Blocker|Show/Hide Blocker Toolbar.|t",
     "Search|Show/Hide Search Toolbar.|t", "Print|Show/Hide Print Toolbar.|t",
     "Add Login|Show/Hide Add Login Toolbar.|t", "Update|Show/Hide Update Toolbar.|t"},
    {"Navigation Button Text|Choose Your Button Labels|c", "Submit|Set the button text.|e",
     "Back|Set the button text.|e", "Forward|Set the button text.|e", "Refresh|Set the button text.|e",
     "Stop|Set the button text.|e", "Home Page|Set the button text.|e", "New Tab|Set the button text.|e",
     "Sidebar|Set the button text.|e", "Tools|Set the button text.|e"},
    {"Navigation Button Images|Select the image filename in the images folder.|c", "Back|Set Back button image.|e",
     "Forward|Set Forward button image.|e", "Refresh|Set Refresh button image.|e", "Stop|Set Stop button image.|e",
     "Home Page|Set Home Page button image.|e", "New Tab|Set New Tab button image.|e",
     "Sidebar|Set Sidebar button image.|e", "Internet Options|Set Internet Options button image.|e",
     "Favorites|Set Favorites button image.|e"},
    {"Popup Blocker Settings|Popup Default Level, Blocker Text, Images|c",
     "Block Level (Default)|Set the default level for the popup blocker.|b", "0|Set the text for block level 0.|e",
     "1|Set the text for block level 1.|e", "2|Set the text for block leve 2.|e", "3|Set the text for block leve 3.|e",
     "Blocked|Set text when popup is blocked.|e"},
    {"Popup Blocker Images|Select an image for each popup blocker setting.|c", "1|Image for 'global blocking'.|e",
     "2|Image for 'page blocking'.|e", "Button 2|Image for 'set global blocking'.|e"},
    {"Sidebar Settings|Change text for each sidebar.|c", "Pane 1 URL|Set the URL for Pane 1 in the sidebar.|e",
     "Pane 1|Set text for Pane 1.|e", "Pane 2|Set text for Pane 2.|e", "Pane 3|Set text for Pane 3.|e",
     "Pane 4|Set text for Pane 4.|e"},
    {"Sidebar Images|Change each image in the sidebar.|c", "Image 1|Set icon in Pane 1.|e",
     "Image 2|Set icon in Pane 2.|e", "Image 3|Set icon in Pane 3.|e", "Image 4|Set icon in Pane 4.|e"},
    {"Sponsor Toolbar|Sponsor URL, Button URL, Header, and Tooltip Links|c",
     "Source URL|Set the URL for loading Sponsor content.|e", "Image Height|Set Image Height for Sponsor Toolbar.|e",
     "Image Width|Set Image Width for Sponsor Toolbar.|e", "Link URL|Set the URL destination when button is pushed.|e",
     "Sponsor Text|Set the text for the Sponsor toolbar.|e",
     "Link Header|Set the header text for the Sponsor tooltip.|e", "Title1||e", "Link1||e", "Title2||e", "Link2||e",
     "Title3||e", "Link3||e", "Title4||e", "Link4||e", "||-"},
};

// Names an item's editor by the first of the four casts that succeeds; an item of none of the four
// editor types is taken for a category.
std::string kindOf(CSettingItem* item)
{
    if (dynamic_cast<CSettingItemColor*>(item))
        return "k";
    if (dynamic_cast<CSettingItemCheckBox*>(item))
        return "x";
    // The block-level drop-down holds four entries, "0" to "3", and a toolbar drop-down holds
    // three, so the entry count alone tells the two apart.
    if (auto* combo = dynamic_cast<CSettingItemComboBox*>(item))
        return combo->GetCount() == 4 ? "b" : "t";
    // An edit item that owns no window is reported as "-", the marker the expected table uses for
    // the blank last row.
    if (auto* edit = dynamic_cast<CSettingItemEdit*>(item))
        return edit->GetSafeHwnd() ? "e" : "-";
    return "c";  // a plain item: a category
}

// Builds the same "label|info|kind" string that the expected table holds, so a mismatch shows the
// texts and the kind together.
std::string describe(CSettingItem* item)
{
    return std::string(item->GetLabelText()) + "|" + std::string(item->GetInfoText()) + "|" + kindOf(item);
}

CString windowText(CWnd* wnd)
{
    CString s;
    wnd->GetWindowText(s);
    return s;
}

// Each test gets its own owner window, setting tree and row list, with the catalogue already built
// and pending messages processed.
class CatalogueTest : public EditorTest {
protected:
    void SetUp() override
    {
        EditorTest::SetUp();
        // The tree needs a parent; a visible 500 by 600 popup gives it one and lets its rows be
        // laid out and clicked.
        ASSERT_TRUE(owner.CreateEx(0, AfxRegisterWndClass(0), "Owner", WS_POPUP | WS_VISIBLE, 0, 0, 500, 600, nullptr,
                                   nullptr));
        ASSERT_TRUE(tree.Create(WS_CHILD | WS_VISIBLE, CRect(0, 0, 500, 600), &owner, 0x19, 101));
        // Build runs against a fresh tree and an empty row list in every test, so ids start at 1
        // and no test sees another test's changes.
        OptionCatalogue::Build(tree, rows);
        // Processing pending messages here lets the editors' creation finish before any test reads
        // or clicks them.
        session.pump();
    }
    void TearDown() override
    {
        // Destroying the owner also destroys the tree's windows, which are its children.
        owner.DestroyWindow();
        EditorTest::TearDown();
    }
    CWnd owner;
    CSettingTree tree;
    ProfileRows rows;
};

}  // namespace

TEST_F(CatalogueTest, CategoriesAndRowsInTableOrderWithTheirTexts)
{
    std::vector<std::vector<std::string>> seen;
    // Ids are handed out in insertion order across categories and rows alike: "Your Browser
    // Settings" gets 1, its "Browser Name" row gets 2, and "Browser Font" follows that category's
    // twelve rows as 14.
    UINT expectedId = 1;
    int valueRows = 0;
    for (CSettingItem* cat = tree.GetRootItem()->GetFirstChild(); cat; cat = cat->GetNextSibling()) {
        EXPECT_EQ(cat->GetItemID(), expectedId++);
        // Every category starts collapsed, which is why the blank-row test expands its category
        // before clicking.
        EXPECT_FALSE(cat->IsExpanded()) << cat->GetLabelText();
        seen.push_back({describe(cat)});
        for (CSettingItem* row = cat->GetFirstChild(); row; row = row->GetNextSibling()) {
            EXPECT_EQ(row->GetItemID(), expectedId++) << row->GetLabelText();  // ids in insertion order
            // Rows never have children, so the tree is two levels deep.
            EXPECT_EQ(row->GetFirstChild(), nullptr);
            seen.back().push_back(describe(row));
            // Only the blank line is left out of this count, so it should match the number of
            // value rows.
            valueRows += kindOf(row) != "-";
        }
    }
    EXPECT_EQ(seen, kExpected);
    // Eleven categories plus eighty rows, which are seventy-nine value rows and the blank line, so
    // the last id handed out is 91.
    EXPECT_EQ(expectedId - 1, 11u + 80u);
    // Seventy-nine equals kProfileRowCount, one ProfileRow for each value row.
    EXPECT_EQ(valueRows, 79);
    EXPECT_TRUE(rows.IsComplete());
}

// Checks each ProfileRow's start value through whichever editor the row list returns, trying edit,
// colour, check box and drop-down in that order.
TEST_F(CatalogueTest, RowsStartWithTheirStartValues)
{
    for (int i = 0; i < kProfileRowCount; ++i) {
        const auto row = static_cast<ProfileRow>(i);
        SCOPED_TRACE(i);
        if (CSettingItemEdit* edit = rows.Edit(row)) {
            EXPECT_EQ(windowText(edit), "");
        } else if (CSettingItemColor* color = rows.Color(row)) {
            // Colour rows start at blue with black as the automatic colour, and they format as the
            // text below.
            EXPECT_EQ(color->GetColorValue(), RGB(0, 0, 255));
            EXPECT_EQ(color->GetAutomaticColor(), RGB(0, 0, 0));
            EXPECT_EQ(CSettingItemColor::FormatColor(color->GetColorValue(), color->GetColorOptions()),
                      "RGB (0, 0, 255)");
        } else if (CSettingItemCheckBox* check = rows.CheckBox(row)) {
            // Check boxes start unchecked, drawn as a check mark, with "Checked" and "UnChecked"
            // as their texts.
            EXPECT_FALSE(check->GetCheck());
            EXPECT_EQ(check->GetCheckOptions(), STCB_CHECKMARK);
            EXPECT_EQ(check->GetCheckedText(), "Checked");
            EXPECT_EQ(check->GetUnCheckedText(), "UnChecked");
        } else {
            CSettingItemComboBox* combo = rows.ComboBox(row);
            // A row with none of the four editors stops the test here.
            ASSERT_NE(combo, nullptr);
            std::string list;
            // Each entry is followed by a comma, so four entries read as "0,1,2,3,".
            for (int n = 0; n < combo->GetCount(); ++n) {
                CString entry;
                combo->GetLBText(n, entry);
                list += std::string(entry) + ",";
            }
            // BlockLevel is the only drop-down with numeric entries, and it starts on "2"; the
            // toolbar rows start on "Default".
            if (row == ProfileRow::BlockLevel) {
                EXPECT_EQ(list, "0,1,2,3,");
                EXPECT_EQ(windowText(combo), "2");
            } else {
                EXPECT_EQ(list, "Default,Hide,Show,");  // sorted, whatever the order of adding
                EXPECT_EQ(windowText(combo), "Default");
            }
        }
    }
}

// Clicks the value cell of the blank last row and checks that it becomes the focused item while
// keyboard focus stays on the list pane.
TEST_F(CatalogueTest, TheBlankLastRowOpensNoEditor)
{
    // The last category is "Sponsor Toolbar", and its last row is the blank line, each found by
    // walking siblings to the end.
    CSettingItem* sponsor = tree.GetRootItem()->GetFirstChild();
    while (sponsor->GetNextSibling())
        sponsor = sponsor->GetNextSibling();
    CSettingItem* last = sponsor->GetFirstChild();
    while (last->GetNextSibling())
        last = last->GetNextSibling();
    ASSERT_EQ(last->GetLabelText(), "");
    // Categories start collapsed, so the row has no cell on screen until its category is expanded
    // and scrolled into view.
    sponsor->Expand(TRUE);
    tree.EnsureVisible(last);
    // The pump lets the expand and the scroll take effect before the cell's rectangle is read.
    session.pump();
    const CRect cell = last->GetAttributeRect();
    // The click lands five pixels in from the cell's top-left corner, sent to the list pane window
    // that holds the rows.
    session.clickAt(tree.GetListPane()->GetSafeHwnd(), cell.left + 5, cell.top + 5);
    session.pump();
    EXPECT_EQ(tree.GetFocusedItem(), last);
    // No window of the row took the focus.
    EXPECT_EQ(::GetFocus(), tree.GetListPane()->GetSafeHwnd());
}
