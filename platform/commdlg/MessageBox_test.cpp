// Message boxes answered through idle steps, with their owner disabled.

#include "platform/commdlg/CommDlgApi.h"
#include "platform/testing/UiSession.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace {

// Each case queues one step that reads the open box and then answers it. The test checks that the
// owner was disabled while the box was up and is enabled again after it closes.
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
    // The expected answers follow escapeAnswer. A lone OK answers Escape with OK, a box with
    // Cancel answers it with Cancel, and a Yes/No box does not answer it.
    const Case cases[] = {
        {"OK by Enter", MB_OK, [&](HWND) { ui.key(VK_RETURN); }, IDOK},
        {"a lone OK by Escape", MB_OK | MB_ICONWARNING, [&](HWND) { ui.key(VK_ESCAPE); }, IDOK},
        {"OK/Cancel by Escape", MB_OKCANCEL, [&](HWND) { ui.key(VK_ESCAPE); }, IDCANCEL},
        {"Yes by default", MB_YESNO, [&](HWND) { ui.key(VK_RETURN); }, IDYES},
        {"No by a click", MB_YESNO, [&](HWND box) { ui.clickAt(GetDlgItem(box, IDNO), 5, 5); }, IDNO},
        {"second button as default", MB_YESNOCANCEL | MB_DEFBUTTON2, [&](HWND) { ui.key(VK_RETURN); }, IDNO},
        {"Escape can't close a Yes/No box, a click can", MB_YESNO,
         [&](HWND box) {
             // Escape leaves the Yes/No box open, so a further queued step clicks Yes.
             ui.key(VK_ESCAPE);
             // box is captured by value because the outer lambda's parameter no longer exists when
             // this step runs.
             ui.then([&ui, box] { ui.clickAt(GetDlgItem(box, IDYES), 5, 5); });
         },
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
            // 0xFFFF is the control ID of the message text.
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

TEST(MessageBox, DrawsItsIconWithTheTextBeside)
{
    corvane::testing::UiSession ui;
    struct Case {
        const char* name;
        UINT type;
        POINT probe;  // a point of the icon (32 x 32) in a colour only this icon has there
        COLORREF colour;
    };
    const COLORREF white = RGB(255, 255, 255), blue = RGB(0, 0, 255);
    const Case cases[] = {
        {"information", MB_ICONINFORMATION, {12, 19}, blue},  // the foot of the "i"
        {"warning", MB_ICONWARNING, {15, 26}, RGB(255, 255, 0)},
        {"error", MB_ICONERROR, {5, 15}, RGB(255, 0, 0)},
        {"question", MB_ICONQUESTION, {19, 8}, blue},  // the hook of the "?"
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        HWND iconWindow = nullptr;
        ui.then([&] {
            HWND box = GetActiveWindow();
            HWND label = GetDlgItem(box, 0xFFFF);
            // Finds the icon control as the child that returns a non-null icon for STM_GETICON.
            for (HWND w = GetWindow(box, GW_CHILD); w; w = GetWindow(w, GW_HWNDNEXT))
                if (SendMessageA(w, STM_GETICON, 0, 0))
                    iconWindow = w;
            ASSERT_TRUE(iconWindow);
            RECT icon{}, text{};
            GetWindowRect(iconWindow, &icon);
            GetWindowRect(label, &text);
            EXPECT_EQ(icon.right - icon.left, 32);
            // The text must start right of the icon and overlap it vertically.
            EXPECT_GT(text.left, icon.right);  // beside, not over
            EXPECT_LT(text.top, icon.bottom);
            ui.pump();
            EXPECT_EQ(ui.pixel(iconWindow, c.probe.x, c.probe.y), c.colour);
            // Corners outside the shape show the face of the box.
            EXPECT_EQ(ui.pixel(iconWindow, 0, 0), RGB(212, 208, 200));
            // The "i" and the "?" differ where the other one has its mark.
            for (const Case& other : cases) {
                // Information and question both use blue. Each checks that the other's probe point
                // is white in its own icon.
                if (&other != &c && other.colour == c.colour) {
                    EXPECT_EQ(ui.pixel(iconWindow, other.probe.x, other.probe.y), white) << other.name;
                }
            }
            ui.snapshot(box, std::string(CORVANE_SNAPSHOT_DIR) + "/dialogs-msgbox-" + c.name + ".png");
            ui.key(VK_RETURN);
        });
        // With a null owner the box is centred on the screen.
        EXPECT_EQ(MessageBoxA(nullptr, "The profile was saved.\nIt will be used the next time the browser starts.",
                              "Corvane Profile Generator", MB_OK | c.type),
                  IDOK);
    }
    EXPECT_EQ(ui.starvations(), 0);
}

}  // namespace
