// The colour dialog driven through idle steps: cells, typed values, the
// field, custom colours kept by the caller, OK and Cancel.

#include "platform/commdlg/CommDlgApi.h"
#include "platform/testing/UiSession.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace {

// Members are public so that the flow lambdas can call clickCell, typeInto and value and read dlg
// through the fixture reference.
class ColorDialogTest : public ::testing::Test {
public:  // the flow table's steps drive the fixture
    void SetUp() override
    {
        // Every custom slot starts white, so a slot the dialog never writes reads back as RGB(255,
        // 255, 255).
        std::fill(std::begin(custom), std::end(custom), RGB(255, 255, 255));
        cc = CHOOSECOLORA{};
        cc.lStructSize = sizeof cc;
        // No flow produces this colour, so a Cancel that leaves rgbResult alone shows up.
        cc.rgbResult = RGB(1, 2, 3);
        cc.lpCustColors = custom;
        cc.Flags = CC_FULLOPEN | CC_ANYCOLOR;
    }
    // Clicks cell `index` of a cell grid (8 columns).
    void clickCell(int gridId, int rows, int index)
    {
        HWND grid = GetDlgItem(dlg, gridId);
        RECT rc;
        GetClientRect(grid, &rc);
        // The cells are taken to split the client area evenly, and the click lands at a cell's
        // centre. For a 160 by 120 grid of 6 rows, w and h are 20, and index 8 gives the point
        // (10, 30), the first cell of the second row.
        const int w = rc.right / 8, h = rc.bottom / rows;
        ui.clickAt(grid, (index % 8) * w + w / 2, (index / 8) * h + h / 2);
    }
    void typeInto(int id, const char* text)
    {
        HWND edit = GetDlgItem(dlg, id);
        SetFocus(edit);
        // The whole text is selected first, so the typed characters replace the field's contents
        // instead of adding to them.
        SendMessageA(edit, EM_SETSEL, 0, -1);
        ui.type(text);
    }
    // Reads the field as unsigned. A field that does not parse also reads 0, because the success
    // flag is not requested.
    int value(int id) { return static_cast<int>(GetDlgItemInt(dlg, id, nullptr, FALSE)); }

    corvane::testing::UiSession ui;
    // Handed to the dialog as lpCustColors, so its 16 entries carry custom colours from one
    // ChooseColorA call to the next within a test.
    COLORREF custom[16];
    CHOOSECOLORA cc{};
    // Valid only while ChooseColorA runs; each first step sets it from the active window.
    HWND dlg = nullptr;
};

TEST_F(ColorDialogTest, FlowsEndWithTheRightColour)
{
    struct Flow {
        const char* what;
        DWORD flags;
        // Runs inside the dialog during the first idle step, and queues any further steps with
        // ui.then.
        std::function<void(ColorDialogTest&)> act;
        BOOL result;
        COLORREF color;
    };
    const Flow flows[] = {
        {"a basic colour clicked, OK", CC_FULLOPEN,
         [](ColorDialogTest& t) {
             // Index 8 is the first cell of the second row. The expected hue 0, saturation 240 and
             // luminance 120 are what toHls gives for RGB(255, 0, 0).
             t.clickCell(COLOR_BOX1, 6, 8);  // red
             t.ui.then([&t] {
                 EXPECT_EQ(t.value(COLOR_HUE), 0);
                 EXPECT_EQ(t.value(COLOR_SAT), 240);
                 EXPECT_EQ(t.value(COLOR_LUM), 120);
                 EXPECT_EQ(t.value(COLOR_RED), 255);
                 t.ui.key(VK_RETURN);
             });
         },
         TRUE, RGB(255, 0, 0)},
        {"a typed RGB, OK", CC_FULLOPEN,
         [](ColorDialogTest& t) {
             // One field per step: each one's typing must land before the focus moves on.
             t.typeInto(COLOR_RED, "46");
             t.ui.then([&t] { t.typeInto(COLOR_GREEN, "139"); });
             t.ui.then([&t] { t.typeInto(COLOR_BLUE, "87"); });
             t.ui.then([&t] {
                 // RGB(46, 139, 87) converts to hue 98 and luminance 87 on the 0..240 scale.
                 EXPECT_EQ(t.value(COLOR_HUE), 98);
                 EXPECT_EQ(t.value(COLOR_LUM), 87);
                 t.ui.key(VK_RETURN);
             });
         },
         TRUE, RGB(46, 139, 87)},
        {"a typed luminance; too large a value is capped", CC_FULLOPEN | CC_RGBINIT,
         [](ColorDialogTest& t) {
             // At luminance 240 every hue and saturation give white, which is why this flow ends
             // with RGB(255, 255, 255).
             t.typeInto(COLOR_LUM, "999");
             t.ui.then([&t] {
                 EXPECT_EQ(t.value(COLOR_LUM), 240);
                 t.ui.key(VK_RETURN);
             });
         },
         TRUE, RGB(255, 255, 255)},
        {"a click on the field sets hue and saturation", CC_FULLOPEN,
         [](ColorDialogTest& t) {
             // With luminance 120, the field's top-left corner (hue 0, saturation 240) gives pure
             // red.
             t.typeInto(COLOR_LUM, "120");
             t.ui.then([&t] {
                 HWND field = GetDlgItem(t.dlg, COLOR_RAINBOW);
                 RECT rc;
                 GetClientRect(field, &rc);
                 t.ui.clickAt(field, 0, 0);  // hue 0, full saturation
             });
             t.ui.then([&t] { t.ui.key(VK_RETURN); });
         },
         TRUE, RGB(255, 0, 0)},
        {"Cancel leaves the colour", CC_FULLOPEN,
         [](ColorDialogTest& t) {
             t.clickCell(COLOR_BOX1, 6, 8);
             // Escape cancels after a colour was picked, so rgbResult must still hold the RGB(1,
             // 2, 3) set in SetUp.
             t.ui.then([&t] { t.ui.key(VK_ESCAPE); });
         },
         FALSE, RGB(1, 2, 3)},
    };
    for (const Flow& f : flows) {
        SCOPED_TRACE(f.what);
        // Resets the custom colours and cc between flows. Each flow's flags then replace SetUp's,
        // which drops CC_ANYCOLOR.
        SetUp();
        cc.Flags = f.flags;
        // The step is queued before the modal call and runs once the dialog is up, which is why
        // dlg is looked up inside the step.
        ui.then([this, &f] {
            dlg = GetActiveWindow();
            f.act(*this);
        });
        // ChooseColorA returns only when the dialog closes, so every flow's steps must end it with
        // Enter or Escape.
        EXPECT_EQ(ChooseColorA(&cc), f.result);
        EXPECT_EQ(cc.rgbResult, f.color);
        // Checks that every step the flow queued ran before the dialog closed.
        EXPECT_FALSE(ui.stepsPending());
    }
    EXPECT_EQ(ui.starvations(), 0);
}

TEST_F(ColorDialogTest, CustomColoursAreKeptByTheCallerAndTheDialogOpensShort)
{
    cc.Flags = CC_RGBINIT;  // not full open
    cc.rgbResult = RGB(0, 128, 128);
    RECT shortRect{}, fullRect{};
    ui.then([&] {
        dlg = GetActiveWindow();
        GetWindowRect(dlg, &shortRect);
        ui.clickAt(GetDlgItem(dlg, COLOR_MIX), 5, 5);  // "Define Custom Colors >>"
    });
    ui.then([&] {
        GetWindowRect(dlg, &fullRect);
        // Expanding disables the button that did it. Add then stores the current colour, the
        // RGB(0, 128, 128) passed with CC_RGBINIT, in the first slot.
        EXPECT_FALSE(IsWindowEnabled(GetDlgItem(dlg, COLOR_MIX)));
        ui.clickAt(GetDlgItem(dlg, COLOR_ADD), 5, 5);
        // Picking basic cell 0 before the second Add makes that slot hold the expected RGB(255,
        // 128, 128).
        clickCell(COLOR_BOX1, 6, 0);
    });
    ui.then([&] { ui.clickAt(GetDlgItem(dlg, COLOR_ADD), 5, 5); });
    ui.then([&] {
        ui.snapshot(dlg, std::string(CORVANE_SNAPSHOT_DIR) + "/controls-colordialog.png");
        ui.clickAt(GetDlgItem(dlg, IDOK), 5, 5);  // Enter would press the focused Add button
    });
    ASSERT_TRUE(ChooseColorA(&cc));
    // The full dialog must be more than one and a half times as wide as the short one.
    EXPECT_GT(fullRect.right - fullRect.left, (shortRect.right - shortRect.left) * 3 / 2);
    EXPECT_EQ(custom[0], RGB(0, 128, 128));
    EXPECT_EQ(custom[1], RGB(255, 128, 128));
    // Only two Adds happened, so the third slot keeps SetUp's white.
    EXPECT_EQ(custom[2], RGB(255, 255, 255));

    // The next call starts from what the caller kept; a custom cell picks its colour.
    ui.then([&] {
        dlg = GetActiveWindow();
        // Custom cell 1 holds the colour the second Add stored in custom[1].
        clickCell(COLOR_CUSTOM1, 2, 1);
        ui.then([&] { ui.key(VK_RETURN); });
    });
    ASSERT_TRUE(ChooseColorA(&cc));
    EXPECT_EQ(cc.rgbResult, RGB(255, 128, 128));
    // A size other than sizeof(CHOOSECOLORA) makes the call fail, and the reported error is
    // CDERR_STRUCTSIZE.
    cc.lStructSize = 4;
    EXPECT_FALSE(ChooseColorA(&cc));
    EXPECT_EQ(CommDlgExtendedError(), CDERR_STRUCTSIZE);
}

TEST_F(ColorDialogTest, OpensShortCentredOnItsOwnerAndShowsTheFocusedCell)
{
    HWND owner = CreateWindowExA(0, "Static", "owner", WS_POPUP | WS_VISIBLE, 60, 90, 700, 500, nullptr, nullptr,
                                 nullptr, nullptr);
    cc.hwndOwner = owner;
    cc.Flags = CC_RGBINIT;
    const COLORREF face = RGB(212, 208, 200);
    // Pixels of the cell's top edge that are not the face colour: the dotted focus rectangle.
    auto dots = [&](int gridId, int rows, int index) {
        HWND grid = GetDlgItem(dlg, gridId);
        RECT rc;
        GetClientRect(grid, &rc);
        const int w = rc.right / 8, h = rc.bottom / rows;
        const int x0 = (index % 8) * w, y0 = (index / 8) * h;
        int n = 0;
        // Scans y0, the cell's top row, leaving out two pixels at each end. More than 3 pixels off
        // the face colour counts as a focus rectangle, and 0 counts as none.
        for (int x = x0 + 2; x < x0 + w - 2; ++x)
            n += ui.pixel(grid, x, y0) != face;
        return n;
    };
    ui.then([&] {
        dlg = GetActiveWindow();
        RECT d{}, o{};
        GetWindowRect(dlg, &d);
        GetWindowRect(owner, &o);
        // The owner spans 60..760 by 90..590, so its centre is (410, 340); the dialog's centre
        // must be within one pixel of it.
        EXPECT_NEAR((d.left + d.right) / 2, (o.left + o.right) / 2, 1);
        EXPECT_NEAR((d.top + d.bottom) / 2, (o.top + o.bottom) / 2, 1);
        clickCell(COLOR_BOX1, 6, 3);
        // Lets the repaint land before any pixels are read.
        ui.pump();
        EXPECT_GT(dots(COLOR_BOX1, 6, 3), 3);
        EXPECT_EQ(dots(COLOR_BOX1, 6, 4), 0);
        // Right arrow moves the focus from cell 3 to cell 4, and the rectangle must follow it.
        ui.key(VK_RIGHT);
        ui.pump();
        EXPECT_EQ(dots(COLOR_BOX1, 6, 3), 0);
        EXPECT_GT(dots(COLOR_BOX1, 6, 4), 3);
        // Focus on the custom colours: only their grid shows it.
        SetFocus(GetDlgItem(dlg, COLOR_CUSTOM1));
        ui.pump();
        EXPECT_EQ(dots(COLOR_BOX1, 6, 4), 0);
        EXPECT_GT(dots(COLOR_CUSTOM1, 2, 0), 3);
        ui.key(VK_ESCAPE);
    });
    // Escape in the step closes the dialog, so the call returns FALSE.
    EXPECT_FALSE(ChooseColorA(&cc));
    EXPECT_FALSE(ui.stepsPending());
    DestroyWindow(owner);
}

}  // namespace
