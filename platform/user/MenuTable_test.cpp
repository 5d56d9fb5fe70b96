// Menu handles belong to the window manager that made them.

#include "platform/user/testing/UserTestSupport.h"
#include "platform/user/Menu.h"
#include "platform/user/WindowManager.h"

using namespace corvane::user::test;
using corvane::user::menuCount;
using corvane::user::WindowManager;

namespace {

class MenuTableTest : public UserTest {};

TEST_F(MenuTableTest, EachManagerHasItsOwnMenusAndTheyGoWithIt)
{
    HMENU outer = CreatePopupMenu();
    HMENU sub = CreatePopupMenu();
    ASSERT_TRUE(AppendMenuA(outer, MF_POPUP, reinterpret_cast<UINT_PTR>(sub), "&Sub"));
    ASSERT_EQ(menuCount(), 2u);
    HMENU innerMenu = nullptr;
    {
        // A newer manager (another test session, say) sees none of them.
        WindowManager inner;
        EXPECT_FALSE(IsMenu(outer));
        EXPECT_EQ(GetMenuItemCount(outer), -1);
        innerMenu = CreatePopupMenu();
        ASSERT_TRUE(IsMenu(innerMenu));
        EXPECT_EQ(menuCount(), 1u);
    }
    // Back on the first manager: its menus are as they were, the other's are gone.
    EXPECT_FALSE(IsMenu(innerMenu));
    EXPECT_TRUE(IsMenu(outer));
    EXPECT_EQ(GetSubMenu(outer, 0), sub);
    EXPECT_EQ(menuCount(), 2u);
}

TEST_F(MenuTableTest, DestroyTakesNestedSubMenusAndRefusesStaleHandles)
{
    HMENU top = CreatePopupMenu();
    HMENU mid = CreatePopupMenu();
    HMENU leaf = CreatePopupMenu();
    HMENU kept = CreatePopupMenu();
    ASSERT_TRUE(AppendMenuA(top, MF_POPUP, reinterpret_cast<UINT_PTR>(mid), "mid"));
    ASSERT_TRUE(AppendMenuA(mid, MF_POPUP, reinterpret_cast<UINT_PTR>(leaf), "leaf"));
    // A menu that holds itself and its parent again ends, and frees each once.
    ASSERT_TRUE(AppendMenuA(leaf, MF_POPUP, reinterpret_cast<UINT_PTR>(leaf), "self"));
    ASSERT_TRUE(AppendMenuA(leaf, MF_POPUP, reinterpret_cast<UINT_PTR>(top), "loop"));
    ASSERT_TRUE(DestroyMenu(top));
    for (HMENU h : {top, mid, leaf})
        EXPECT_FALSE(IsMenu(h));
    EXPECT_TRUE(IsMenu(kept));
    EXPECT_EQ(menuCount(), 1u);
    SetLastError(0);
    EXPECT_FALSE(DestroyMenu(top));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_HANDLE));
    EXPECT_TRUE(IsMenu(kept));
}

}  // namespace
