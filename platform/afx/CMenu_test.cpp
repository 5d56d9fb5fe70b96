/*
 * Tests menus built from registered item tables, which wrappers own the resulting handles, a
 * context-menu command that reaches a message map, and string and system-menu lookups. The fixture
 * registers the menu before each test and clears the resources before the base teardown. session
 * sends input and pumps messages, and then() queues a step for later, here a key press made while
 * the pop-up runs its own loop.
 */
#include "platform/afx/AfxResources.h"
#include "AfxTestSupport.h"
#include "platform/afx/CMenu.h"
#include "platform/afx/CWinApp.h"
#include "platform/afx/CWnd.h"

using corvane::afx::testing::AfxWindowTest;
using corvane::afx::testing::join;

namespace {

constexpr UINT kMenuId = 136;
constexpr UINT kOpen = 32773, kSave = 32771, kSaveAs = 32772, kRefresh = 32774, kClear = 32775;

// Seven entries, two of them separators, forming the File pop-up; the tests check them both by
// position and by command id.
const AFX_MENUITEM kFileItems[] = {
    {MF_STRING, kOpen, "&Open Settings", {}},   {MF_SEPARATOR, 0, nullptr, {}}, {MF_STRING, kSave, "&Save", {}},
    {MF_STRING, kSaveAs, "Save &As...", {}},    {MF_SEPARATOR, 0, nullptr, {}}, {MF_STRING, kRefresh, "&Refresh", {}},
    {MF_STRING, kClear, "&Clear Settings", {}},
};
// A menu bar with a single pop-up whose items come from kFileItems.
const AFX_MENUITEM kMenuBar[] = {
    {MF_POPUP, 0, "File Menu", kFileItems},
};

class MenuWnd : public CWnd {
public:
    std::vector<std::string> log;
    HMENU shownSubMenu = nullptr;

protected:
    // Loads the menu again on every right-click, tracks its first pop-up at the cursor, and
    // destroys the whole menu after tracking returns. shownSubMenu keeps the pop-up's handle so
    // the test can check that it was destroyed.
    afx_msg void OnContextMenu(CWnd*, CPoint)
    {
        POINT pt;
        ::GetCursorPos(&pt);
        CMenu menu;
        if (!menu.LoadMenu(kMenuId))
            return;
        CMenu* pPopup = menu.GetSubMenu(0);
        shownSubMenu = pPopup->m_hMenu;
        // Blocks in the menu's loop until the queued key press ends it.
        pPopup->TrackPopupMenu(TPM_LEFTALIGN | TPM_RIGHTBUTTON, pt.x, pt.y, this);
        menu.DestroyMenu();
    }
    afx_msg void OnSave() { log.push_back("save"); }
    // Receives kSaveAs through kClear; kSave lies just below that range and has its own handler,
    // so Save logs "save" while Refresh logs its number.
    afx_msg void OnCommands(UINT id) { log.push_back(std::to_string(id)); }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(MenuWnd, CWnd)
    ON_WM_CONTEXTMENU()
    ON_COMMAND(kSave, OnSave)
    ON_COMMAND_RANGE(kSaveAs, kClear, OnCommands)
END_MESSAGE_MAP()

class MenuTest : public AfxWindowTest {
protected:
    void SetUp() override { AfxRegisterMenu(kMenuId, kMenuBar); }
    void TearDown() override
    {
        AfxClearResources();
        AfxWindowTest::TearDown();
    }
};

TEST_F(MenuTest, RegisteredMenuLoadsWithItsItems)
{
    CMenu menu;
    ASSERT_TRUE(menu.LoadMenu(kMenuId));
    ASSERT_EQ(menu.GetMenuItemCount(), 1u);
    CMenu* file = menu.GetSubMenu(0);
    ASSERT_NE(file, nullptr);
    ASSERT_EQ(file->GetMenuItemCount(), 7u);
    EXPECT_EQ(file->GetMenuItemID(0), kOpen);
    // Position 1 is the first separator.
    EXPECT_EQ(file->GetMenuState(1, MF_BYPOSITION) & MF_SEPARATOR, MF_SEPARATOR);
    char text[64] = {};
    file->GetMenuString(kSaveAs, text, sizeof text, MF_BYCOMMAND);
    EXPECT_STREQ(text, "Save &As...");

    // Destroying the wrapper destroys the menu and its pop-up; a temporary
    // wrapper never does.
    HMENU bar = menu.m_hMenu, sub = file->m_hMenu;
    // Freeing the temporary returned by GetSubMenu leaves the pop-up in place.
    AfxDeleteTempObjects();
    EXPECT_TRUE(::IsMenu(sub));
    // Destroying the bar also destroys the pop-up inside it.
    menu.DestroyMenu();
    EXPECT_FALSE(::IsMenu(bar));
    EXPECT_FALSE(::IsMenu(sub));

    CMenu unknown;
    EXPECT_FALSE(unknown.LoadMenu(kMenuId + 1));
}

TEST_F(MenuTest, ContextMenuCommandReachesTheMessageMap)
{
    MenuWnd w;
    ASSERT_TRUE(w.CreateEx(0, AfxRegisterWndClass(0), "Menu", WS_POPUP | WS_VISIBLE, 100, 100, 200, 150, nullptr,
                           nullptr));
    // 'S' chooses the item whose mnemonic is &S, which is Save.
    session.then([&] { session.key('S'); });
    // The right-click produces WM_CONTEXTMENU, which runs OnContextMenu.
    session.clickAt(w.m_hWnd, 20, 20, corvane::host::MouseButton::Right);
    session.pump();
    EXPECT_EQ(join(w.log), "save");
    EXPECT_NE(w.shownSubMenu, nullptr);
    EXPECT_FALSE(::IsMenu(w.shownSubMenu));  // the handler destroyed the loaded menu

    w.log.clear();
    session.then([&] { session.key('R'); });
    ::SendMessageA(w.m_hWnd, WM_CONTEXTMENU, reinterpret_cast<WPARAM>(w.m_hWnd), MAKELPARAM(150, 150));
    session.pump();
    EXPECT_EQ(join(w.log), std::to_string(kRefresh));
}

TEST_F(MenuTest, StringsAndTheSystemMenu)
{
    AfxRegisterString(101, "&About Corvane Profile Generator");
    CString about;
    EXPECT_TRUE(about.LoadString(101));
    EXPECT_EQ(about, "&About Corvane Profile Generator");
    CString missing("kept");
    // LoadString returns FALSE for an id that was never registered.
    EXPECT_FALSE(missing.LoadString(102));

    CWnd w;
    ASSERT_TRUE(w.CreateEx(0, AfxRegisterWndClass(0), "Sys", WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_VISIBLE, 10, 10,
                           200, 100, nullptr, nullptr));
    // FALSE asks for the window's own system menu; the items appended below go at its end.
    CMenu* sys = w.GetSystemMenu(FALSE);
    ASSERT_NE(sys, nullptr);
    const UINT before = sys->GetMenuItemCount();
    sys->AppendMenu(MF_SEPARATOR);
    sys->AppendMenu(MF_STRING, 16, about);
    EXPECT_EQ(sys->GetMenuItemCount(), before + 2);
    // Index before+1 is the new string, just after the separator.
    EXPECT_EQ(sys->GetMenuItemID(static_cast<int>(before) + 1), 16u);
}

}  // namespace
