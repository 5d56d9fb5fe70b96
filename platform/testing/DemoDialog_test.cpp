// The demonstration dialog's message log, on the headless host: what the
// end-to-end test under X relies on when it reads what reached the dialog.

#include "platform/testing/DemoDialog.h"
#include "platform/testing/UiSession.h"

#include <gtest/gtest.h>

namespace {

using corvane::testing::DemoDialog;
using corvane::testing::UiSession;

// Checks that the modeless dialog logs each kind of input its bordered child gets and the command
// Enter produces, and that it stays open afterwards.
TEST(DemoDialogTest, ModelessDialogLogsInputOfItsBorderedChildAndStaysOpenOnCommands)
{
    UiSession ui(800, 600);
    DemoDialog demo;
    HWND dlg = demo.create();
    ASSERT_TRUE(dlg);
    ui.pump();
    HWND bordered = GetDlgItem(dlg, DemoDialog::kBorderedId);
    ASSERT_TRUE(bordered);
    // The bordered child is the dialog's tab stop and takes the focus, so the keys and text below
    // reach it.
    EXPECT_EQ(GetFocus(), bordered);
    EXPECT_EQ(SendMessageA(dlg, WM_GETICON, ICON_SMALL, 0), reinterpret_cast<LRESULT>(demo.icon()));

    // A client point; WM_LBUTTONDOWN carries it back unchanged in lParam, with x in the low word
    // and y in the high word.
    ui.clickAt(bordered, 12, 9);
    ui.key('X');
    ui.type("x");
    // The drop is given at a screen point, and the log keeps it as a client point of the child,
    // checked as (20, 15) below.
    ui.drop(ui.toScreen(bordered, 20, 15), {"/tmp/one.txt", "/tmp/two words"});
    // Enter goes through IsDialogMessage in pump(), which turns it into the dialog's WM_COMMAND
    // with IDOK.
    ui.key(VK_RETURN);
    ui.pump();

    const DemoDialog::Message* down = demo.find(WM_LBUTTONDOWN, bordered);
    ASSERT_TRUE(down);
    EXPECT_EQ(LOWORD(down->lParam), 12);
    EXPECT_EQ(HIWORD(down->lParam), 9);
    ASSERT_TRUE(demo.find(WM_KEYDOWN, bordered));
    EXPECT_EQ(demo.find(WM_KEYDOWN, bordered)->wParam, WPARAM('X'));
    ASSERT_TRUE(demo.find(WM_CHAR, bordered));
    EXPECT_EQ(demo.find(WM_CHAR, bordered)->wParam, WPARAM('x'));
    // Looked up without a window so that the check on the next lines proves the drop landed on the
    // bordered child.
    const DemoDialog::Message* drop = demo.find(WM_DROPFILES);
    ASSERT_TRUE(drop);
    EXPECT_EQ(drop->hwnd, bordered);
    EXPECT_EQ(drop->paths, (std::vector<std::string>{"/tmp/one.txt", "/tmp/two words"}));
    EXPECT_EQ(drop->dropPoint.x, 20);
    EXPECT_EQ(drop->dropPoint.y, 15);
    const DemoDialog::Message* command = demo.find(WM_COMMAND, dlg);
    ASSERT_TRUE(command);
    EXPECT_EQ(LOWORD(command->wParam), IDOK);
    // Modeless, a command does not end the dialog.
    EXPECT_TRUE(IsWindowVisible(dlg));
}

}  // namespace
