// Dialog templates may name the standard controls by atom instead of by name.

#include "platform/controls/ControlsApi.h"
#include "platform/testing/UiSession.h"

#include <gtest/gtest.h>

#include <strings.h>

namespace {

// Each item names its class by a number in place of a string; the control ids 10 to 14 tie each
// item to the row of `cases` that says which class it must become.
TEST(TemplateAtoms, PredefinedAtomsMakeTheNamedControls)
{
    corvane::testing::UiSession ui;
    const DLGITEMTEMPLATE items[] = {
        {nullptr, 0x0080, 10, "Push", 4, 4, 40, 12, WS_VISIBLE | BS_PUSHBUTTON, 0},
        {nullptr, 0x0081, 11, "text", 4, 20, 60, 12, WS_VISIBLE | WS_BORDER, 0},
        {nullptr, 0x0082, 12, "label", 4, 36, 60, 10, WS_VISIBLE, 0},
        {nullptr, 0x0083, 13, "", 70, 4, 60, 40, WS_VISIBLE | WS_BORDER, 0},
        {nullptr, 0x0085, 14, "", 70, 50, 60, 40, WS_VISIBLE | CBS_DROPDOWNLIST, 0},
    };
    // The item count comes from the array itself, so adding an item to `items` needs no second
    // edit here.
    const DLGTEMPLATE tmpl = {WS_POPUP | WS_VISIBLE | DS_SETFONT, 0,      0, 0, 140, 100, "Atoms", "Tahoma", 8, items,
                              static_cast<int>(std::size(items)), nullptr};
    HWND dlg = CreateDialogIndirectParamA(nullptr, &tmpl, nullptr, nullptr, 0);
    ASSERT_TRUE(dlg);
    struct Case {
        int id;
        const char* cls;
        bool sunken;  // a bordered edit or list box gets the client edge instead of the border
    } cases[] = {{10, "Button", false},
                 {11, "Edit", true},
                 {12, "Static", false},
                 {13, "ListBox", true},
                 {14, "ComboBox", false}};
    for (const Case& c : cases) {
        HWND h = GetDlgItem(dlg, c.id);
        ASSERT_TRUE(h) << c.cls;
        char name[32] = "";
        GetClassNameA(h, name, sizeof name);
        // Class names are compared without regard to case, so only the class is checked, not its
        // spelling.
        EXPECT_EQ(strcasecmp(name, c.cls), 0) << name;
        // Only the edit (11) and list box (13) items asked for WS_BORDER, and they must come out
        // with WS_EX_CLIENTEDGE; every other control must not gain it.
        const bool edge = (GetWindowLongA(h, GWL_EXSTYLE) & WS_EX_CLIENTEDGE) != 0;
        EXPECT_EQ(edge, c.sunken) << c.cls;
    }
    DestroyWindow(dlg);
}

}  // namespace
