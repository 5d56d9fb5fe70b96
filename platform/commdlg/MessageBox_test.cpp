// Message boxes answered through idle steps, with their owner disabled.

#include "platform/commdlg/CommDlgApi.h"
#include "platform/testing/UiSession.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace {

TEST(MessageBox, AnswersByKeyAndClickWithTheOwnerDisabled)
{
    corvane::testing::UiSession ui;
    HWND owner = CreateWindowExA(0, "Static", "owner", WS_POPUP | WS_VISIBLE, 100, 100, 300, 200, nullptr, nullptr,
                                 nullptr, nullptr);
    struct Case {
        const char* what;
        UINT type;
        std::function<void(HWND box)> answer;
        int result;
    };
    const Case cases[] = {
        {"OK by Enter", MB_OK, [&](HWND) { ui.key(VK_RETURN); }, IDOK},
        {"a lone OK by Escape", MB_OK | MB_ICONWARNING, [&](HWND) { ui.key(VK_ESCAPE); }, IDOK},
        {"OK/Cancel by Escape", MB_OKCANCEL, [&](HWND) { ui.key(VK_ESCAPE); }, IDCANCEL},
        {"Yes by default", MB_YESNO, [&](HWND) { ui.key(VK_RETURN); }, IDYES},
        {"No by a click", MB_YESNO, [&](HWND box) { ui.clickAt(GetDlgItem(box, IDNO), 5, 5); }, IDNO},
        {"second button as default", MB_YESNOCANCEL | MB_DEFBUTTON2, [&](HWND) { ui.key(VK_RETURN); }, IDNO},
        {"Escape can't close a Yes/No box, a click can",
         MB_YESNO, [&](HWND box) { ui.key(VK_ESCAPE); ui.then([&ui, box] { ui.clickAt(GetDlgItem(box, IDYES), 5, 5); }); },
         IDYES},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        bool ownerDisabled = false;
        std::string caption, text;
        ui.then([&] {
            HWND box = GetActiveWindow();
            ownerDisabled = !IsWindowEnabled(owner);
            char buf[128] = "";
            GetWindowTextA(box, buf, sizeof buf);
            caption = buf;
            GetDlgItemTextA(box, 0xFFFF, buf, sizeof buf);
            text = buf;
            c.answer(box);
        });
        EXPECT_EQ(MessageBoxA(owner, "Replace the file?", "Question", c.type), c.result);
        EXPECT_TRUE(ownerDisabled);
        EXPECT_TRUE(IsWindowEnabled(owner));
        EXPECT_EQ(caption, "Question");
        EXPECT_EQ(text, "Replace the file?");
    }
    EXPECT_EQ(ui.starvations(), 0);
    // A stale owner is refused.
    HWND gone = CreateWindowExA(0, "Static", "", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
    DestroyWindow(gone);
    EXPECT_EQ(MessageBoxA(gone, "x", nullptr, MB_OK), 0);
}

}  // namespace
