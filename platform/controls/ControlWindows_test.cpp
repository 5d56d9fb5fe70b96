// The edit, button and static windows driven headlessly inside a dialog.

#include "platform/controls/ControlsApi.h"
#include "platform/gdi/GdiApi.h"
#include "platform/host/VirtualKeys.h"
#include "platform/testing/UiSession.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

using corvane::testing::kCtrl;
using corvane::testing::kShift;

namespace {

struct Note {
    int id;
    int code;
};
std::vector<Note> g_notes;

INT_PTR notesProc(HWND, UINT m, WPARAM w, LPARAM)
{
    if (m == WM_COMMAND) {
        g_notes.push_back({LOWORD(w), HIWORD(w)});
        return TRUE;
    }
    return m == WM_INITDIALOG ? TRUE : FALSE;
}

constexpr int IdName = 100, IdNumber = 101, IdReadOnly = 102, IdLabel = 103, IdCheck = 104, IdLine = 105;

const DLGITEMTEMPLATE kItems[] = {
    {"Edit", 0, IdName, "hello world", 8, 8, 120, 12, WS_VISIBLE | WS_TABSTOP | WS_BORDER | ES_AUTOHSCROLL, 0},
    {"Edit", 0, IdNumber, "", 8, 24, 60, 12, WS_VISIBLE | WS_TABSTOP | WS_BORDER | ES_NUMBER, 0},
    {"Edit", 0, IdReadOnly, "fixed", 8, 40, 60, 12, WS_VISIBLE | WS_TABSTOP | WS_BORDER | ES_READONLY, 0},
    {"Static", 0, IdLabel, "&Name:", 140, 8, 40, 10, WS_VISIBLE | SS_LEFT, 0},
    {"Button", 0, IdCheck, "Check", 140, 24, 50, 12, WS_VISIBLE | WS_TABSTOP | BS_AUTOCHECKBOX, 0},
    {"Static", 0, IdLine, "", 8, 58, 180, 2, WS_VISIBLE | SS_ETCHEDHORZ, 0},
    {"Button", 0, IDOK, "OK", 80, 64, 50, 14, WS_VISIBLE | WS_TABSTOP | BS_DEFPUSHBUTTON, 0},
    {"Button", 0, IDCANCEL, "Cancel", 136, 64, 50, 14, WS_VISIBLE | WS_TABSTOP | WS_DISABLED, 0},
};
const DLGTEMPLATE kDialog = {WS_POPUP | WS_CAPTION | WS_VISIBLE | DS_SETFONT | DS_MODALFRAME,
                             0, 10, 10, 200, 84, "Controls", "Tahoma", 8, kItems,
                             static_cast<int>(std::size(kItems)), nullptr};

class ControlWindows : public ::testing::Test {
protected:
    void SetUp() override
    {
        g_notes.clear();
        dlg = CreateDialogIndirectParamA(nullptr, &kDialog, nullptr, notesProc, 0);
        ASSERT_TRUE(dlg);
        ui.pump();
    }
    std::string text(int id)
    {
        char buf[256];
        GetDlgItemTextA(dlg, id, buf, sizeof buf);
        return buf;
    }
    std::pair<DWORD, DWORD> sel(int id)
    {
        DWORD a = 0, b = 0;
        SendDlgItemMessageA(dlg, id, EM_GETSEL, reinterpret_cast<WPARAM>(&a), reinterpret_cast<LPARAM>(&b));
        return {a, b};
    }
    int count(int id, int code)
    {
        int n = 0;
        for (const Note& note : g_notes)
            n += note.id == id && note.code == code;
        return n;
    }
    corvane::testing::UiSession ui;
    HWND dlg = nullptr;
};

TEST_F(ControlWindows, TabSelectsTheWholeTextAndFocusIsNotified)
{
    HWND name = GetDlgItem(dlg, IdName);
    EXPECT_EQ(GetFocus(), name);
    EXPECT_EQ(sel(IdName), std::make_pair(DWORD{0}, DWORD{11}));
    ui.key(VK_TAB);
    ui.pump();
    EXPECT_EQ(GetFocus(), GetDlgItem(dlg, IdNumber));
    EXPECT_EQ(count(IdName, EN_KILLFOCUS), 1);
    EXPECT_EQ(count(IdNumber, EN_SETFOCUS), 1);
    ui.key(VK_TAB);
    ui.pump();
    EXPECT_EQ(sel(IdReadOnly), std::make_pair(DWORD{0}, DWORD{5}));
}

TEST_F(ControlWindows, KeyboardEditingAndClipboard)
{
    HWND name = GetDlgItem(dlg, IdName);
    SetFocus(name);
    ui.pump();
    struct Step {
        const char* what;
        std::function<void()> act;
        const char* text;
        DWORD selStart, selEnd;
    };
    const Step steps[] = {
        {"End, Ctrl+Shift+Left selects the last word", [&] { ui.key(VK_END); ui.key(VK_LEFT, kCtrl | kShift); },
         "hello world", 6, 11},
        {"Ctrl+C then typing replaces it", [&] { ui.key('C', kCtrl); ui.type("there"); }, "hello there", 11, 11},
        {"Home, Ctrl+V pastes the copied word", [&] { ui.key(VK_HOME); ui.key('V', kCtrl); }, "worldhello there", 5,
         5},
        {"Ctrl+Z undoes the paste", [&] { ui.key('Z', kCtrl); }, "hello there", 0, 0},
        {"Ctrl+A, Ctrl+X empties and fills the clipboard", [&] { ui.key('A', kCtrl); ui.key('X', kCtrl); }, "", 0, 0},
        {"a two-line paste keeps its first line", [&] {
             ui.host().setClipboardText("line one\r\nline two");
             ui.key('V', kCtrl);
         }, "line one", 8, 8},
        {"Backspace and Delete", [&] { ui.key(VK_BACK); ui.key(VK_HOME); ui.key(VK_DELETE); }, "ine on", 0, 0},
        {"Shift+End selects to the end", [&] { ui.key(VK_END, kShift); }, "ine on", 0, 6},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.what);
        step.act();
        ui.pump();
        EXPECT_EQ(text(IdName), step.text);
        EXPECT_EQ(sel(IdName), std::make_pair(step.selStart, step.selEnd));
    }
    EXPECT_EQ(ui.host().clipboardText(), "line one\r\nline two");
    EXPECT_GT(count(IdName, EN_CHANGE), 5);
}

TEST_F(ControlWindows, NumberReadOnlyLimitAndMessages)
{
    HWND number = GetDlgItem(dlg, IdNumber);
    SetFocus(number);
    ui.type("4a2");
    ui.pump();
    EXPECT_EQ(text(IdNumber), "42");

    HWND fixed = GetDlgItem(dlg, IdReadOnly);
    SetFocus(fixed);
    ui.type("x");
    ui.key(VK_BACK);
    ui.pump();
    EXPECT_EQ(text(IdReadOnly), "fixed");
    SendMessageA(fixed, EM_SETREADONLY, FALSE, 0);
    ui.type("!");
    ui.pump();
    EXPECT_EQ(text(IdReadOnly), "!fixed");  // focus set directly leaves the caret at the start
    EXPECT_FALSE(GetWindowLongA(fixed, GWL_STYLE) & ES_READONLY);

    HWND name = GetDlgItem(dlg, IdName);
    SendMessageA(name, EM_LIMITTEXT, 13, 0);
    SendMessageA(name, EM_SETSEL, 5, 5);
    g_notes.clear();
    SendMessageA(name, EM_REPLACESEL, TRUE, reinterpret_cast<LPARAM>(", big"));
    EXPECT_EQ(text(IdName), "hello,  world");  // only ", " fits under 13 characters
    EXPECT_EQ(count(IdName, EN_MAXTEXT), 1);
    EXPECT_EQ(count(IdName, EN_CHANGE), 1);
    EXPECT_EQ(SendMessageA(name, EM_GETLIMITTEXT, 0, 0), 13);
    SendMessageA(name, EM_SETSEL, 0, -1);
    EXPECT_EQ(sel(IdName), std::make_pair(DWORD{0}, DWORD{13}));
    SendMessageA(name, EM_SETSEL, static_cast<WPARAM>(-1), 0);
    EXPECT_EQ(sel(IdName).first, sel(IdName).second);
    SendMessageA(name, EM_SETPASSWORDCHAR, '#', 0);
    EXPECT_EQ(SendMessageA(name, EM_GETPASSWORDCHAR, 0, 0), '#');
    EXPECT_EQ(text(IdName), "hello,  world");  // the text itself is unchanged
}

TEST_F(ControlWindows, ButtonsClickByMouseSpaceAndMessage)
{
    HWND check = GetDlgItem(dlg, IdCheck);
    RECT rc;
    GetClientRect(check, &rc);
    ui.clickAt(check, 5, rc.bottom / 2);
    ui.pump();
    EXPECT_EQ(SendMessageA(check, BM_GETCHECK, 0, 0), BST_CHECKED);
    EXPECT_EQ(count(IdCheck, BN_CLICKED), 1);
    ui.key(VK_SPACE);
    ui.pump();
    EXPECT_EQ(SendMessageA(check, BM_GETCHECK, 0, 0), BST_UNCHECKED);
    EXPECT_EQ(count(IdCheck, BN_CLICKED), 2);

    // Pressing on the button and releasing outside does nothing.
    HWND ok = GetDlgItem(dlg, IDOK);
    GetClientRect(ok, &rc);
    ui.drag(ui.toScreen(ok, 5, 5), ui.toScreen(ok, rc.right + 30, 5));
    ui.pump();
    EXPECT_EQ(count(IDOK, BN_CLICKED), 0);
    ui.clickAt(ok, 5, 5);
    ui.pump();
    EXPECT_EQ(count(IDOK, BN_CLICKED), 1);

    EXPECT_EQ(SendMessageA(ok, WM_GETDLGCODE, 0, 0), DLGC_BUTTON | DLGC_DEFPUSHBUTTON);
    SendMessageA(ok, BM_SETSTYLE, BS_PUSHBUTTON, TRUE);
    EXPECT_EQ(SendMessageA(ok, WM_GETDLGCODE, 0, 0), DLGC_BUTTON | DLGC_UNDEFPUSHBUTTON);

    HWND cancel = GetDlgItem(dlg, IDCANCEL);
    ui.clickAt(cancel, 5, 5);
    ui.pump();
    SendMessageA(cancel, BM_CLICK, 0, 0);
    EXPECT_EQ(count(IDCANCEL, BN_CLICKED), 0);  // disabled

    // A static label lets clicks through to the dialog and takes no focus.
    EXPECT_EQ(SendMessageA(GetDlgItem(dlg, IdLabel), WM_NCHITTEST, 0, 0), HTTRANSPARENT);
}

TEST_F(ControlWindows, ClassicLookSnapshot)
{
    SetFocus(GetDlgItem(dlg, IdName));
    SendDlgItemMessageA(dlg, IdName, EM_SETSEL, 6, 11);
    ui.pump();
    HWND ok = GetDlgItem(dlg, IDOK);
    RECT rc;
    GetClientRect(ok, &rc);
    // Default button: black outer frame around a button-face body.
    EXPECT_EQ(ui.pixel(ok, 0, rc.bottom / 2), RGB(0, 0, 0));
    EXPECT_EQ(ui.pixel(ok, 6, 6), RGB(212, 208, 200));
    // The read-only edit is button-face grey, the normal one white.
    EXPECT_EQ(ui.pixel(GetDlgItem(dlg, IdReadOnly), 1, 1), RGB(212, 208, 200));
    EXPECT_EQ(ui.pixel(GetDlgItem(dlg, IdNumber), 1, 1), RGB(255, 255, 255));
    // The etched line: shadow over highlight.
    HWND line = GetDlgItem(dlg, IdLine);
    EXPECT_EQ(ui.pixel(line, 4, 0), RGB(128, 128, 128));
    EXPECT_EQ(ui.pixel(line, 4, 1), RGB(255, 255, 255));
    // Some of the selected word is drawn in the selection colour.
    HWND name = GetDlgItem(dlg, IdName);
    GetClientRect(name, &rc);
    int selected = 0;
    for (int x = 0; x < rc.right; ++x)
        selected += ui.pixel(name, x, rc.bottom / 2) == RGB(10, 36, 106);
    EXPECT_GT(selected, 5);
    ui.snapshot(dlg, std::string(CORVANE_SNAPSHOT_DIR) + "/controls-basic.png");
}

}  // namespace
