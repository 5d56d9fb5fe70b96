// The edit, button and static windows driven headlessly inside a dialog.

#include "platform/controls/testing/ControlTestNotes.h"
#include "platform/controls/ControlsApi.h"
#include "platform/gdi/GdiApi.h"
#include "platform/gdi/TextApi.h"
#include "platform/host/VirtualKeys.h"
#include "platform/testing/UiSession.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

using corvane::testing::kCtrl;
using corvane::testing::kShift;
using namespace corvane::controls::testing;

namespace {

// Each id names one control of kItems below; the tests look controls up by these ids and count
// notes by them.
constexpr int IdName = 100, IdNumber = 101, IdReadOnly = 102, IdLabel = 103, IdCheck = 104, IdLine = 105;

// "hello world" is 11 characters and "fixed" 5, which is where the full selections expected on
// focus come from. Cancel starts disabled, so neither clicks nor BM_CLICK may notify from it.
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
// A visible modeless dialog 200 by 84 dialog units in Tahoma 8, holding every item of kItems.
const DLGTEMPLATE kDialog = {WS_POPUP | WS_CAPTION | WS_VISIBLE | DS_SETFONT | DS_MODALFRAME,
                             0,
                             10,
                             10,
                             200,
                             84,
                             "Controls",
                             "Tahoma",
                             8,
                             kItems,
                             static_cast<int>(std::size(kItems)),
                             nullptr};

class ControlWindows : public ::testing::Test {
protected:
    void SetUp() override
    {
        notes.clear();
        // notesProc answers TRUE to WM_INITDIALOG, so the dialog manager focuses the first tab
        // stop; the pump lets that and the first paint happen before a test starts.
        dlg = CreateDialogIndirectParamA(nullptr, &kDialog, nullptr, notesProc, notesParam(notes));
        ASSERT_TRUE(dlg);
        ui.pump();
    }
    // Text longer than 255 bytes would come back cut to fit buf.
    std::string text(int id)
    {
        char buf[256];
        GetDlgItemTextA(dlg, id, buf, sizeof buf);
        return buf;
    }
    // EM_GETSEL writes the start and the end of the selection through the two pointers.
    std::pair<DWORD, DWORD> sel(int id)
    {
        DWORD a = 0, b = 0;
        SendDlgItemMessageA(dlg, id, EM_GETSEL, reinterpret_cast<WPARAM>(&a), reinterpret_cast<LPARAM>(&b));
        return {a, b};
    }
    // Counts notes whose id and code both match; the bool adds 0 or 1.
    int count(int id, int code)
    {
        int n = 0;
        for (const Note& note : notes)
            n += note.id == id && note.code == code;
        return n;
    }
    Notes notes;  // outlives the dialog, which notifies as it goes
    corvane::testing::UiSession ui;
    HWND dlg = nullptr;
};

// The first tab stop is the name edit, whose whole text (0..11) the dialog selects. Tab must
// produce exactly one EN_KILLFOCUS from it and one EN_SETFOCUS from the number edit. Tabbing into
// the read-only edit selects all of "fixed", 0..5.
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

// The steps run in order on one edit and build on each other: the clipboard and the undo state
// carry over from step to step.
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
    // Trace: End puts the caret at 11 and Ctrl+Shift+Left goes back to the word start 6. Typing
    // then replaces "world", leaving the caret at 11. Pasting "world" at 0 leaves it at 5, and
    // undo restores "hello there" with the caret at 0.
    const Step steps[] = {
        {"End, Ctrl+Shift+Left selects the last word",
         [&] {
             ui.key(VK_END);
             ui.key(VK_LEFT, kCtrl | kShift);
         },
         "hello world", 6, 11},
        {"Ctrl+C then typing replaces it",
         [&] {
             ui.key('C', kCtrl);
             ui.type("there");
         },
         "hello there", 11, 11},
        {"Home, Ctrl+V pastes the copied word",
         [&] {
             ui.key(VK_HOME);
             ui.key('V', kCtrl);
         },
         "worldhello there", 5, 5},
        {"Ctrl+Z undoes the paste", [&] { ui.key('Z', kCtrl); }, "hello there", 0, 0},
        {"Ctrl+A, Ctrl+X empties and fills the clipboard",
         [&] {
             ui.key('A', kCtrl);
             ui.key('X', kCtrl);
         },
         "", 0, 0},
        {"a two-line paste keeps its first line",
         [&] {
             // The clipboard is replaced directly here, so the word cut by Ctrl+X is gone. Only
             // the first line goes in, because the edit is single-line: "line one" is 8
             // characters.
             ui.host().setClipboardText("line one\r\nline two");
             ui.key('V', kCtrl);
         },
         "line one", 8, 8},
        {"Backspace and Delete",
         [&] {
             // Backspace drops the final "e" ("line on"); then Home and Delete drop the leading
             // "l".
             ui.key(VK_BACK);
             ui.key(VK_HOME);
             ui.key(VK_DELETE);
         },
         "ine on", 0, 0},
        {"Shift+End selects to the end", [&] { ui.key(VK_END, kShift); }, "ine on", 0, 6},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.what);
        step.act();
        ui.pump();
        EXPECT_EQ(text(IdName), step.text);
        EXPECT_EQ(sel(IdName), std::make_pair(step.selStart, step.selEnd));
    }
    // Neither the paste nor the later steps touch the clipboard, so it still holds the two lines
    // set in the sixth step.
    EXPECT_EQ(ui.host().clipboardText(), "line one\r\nline two");
    // Six of the steps change the text, so more than five EN_CHANGE notes are expected.
    EXPECT_GT(count(IdName, EN_CHANGE), 5);
}

TEST_F(ControlWindows, CaretFollowsTypingAndHomeEndAndLeavesWithTheFocus)
{
    HWND name = GetDlgItem(dlg, IdName);
    ASSERT_EQ(GetFocus(), name);
    // Where the caret should be: after the text's first `chars` characters, past the margin.
    auto textX = [&](int chars) {
        HDC dc = GetDC(name);
        HGDIOBJ old = SelectObject(dc, reinterpret_cast<HFONT>(SendMessageA(name, WM_GETFONT, 0, 0)));
        SIZE size{};
        GetTextExtentPoint32A(dc, text(IdName).c_str(), chars, &size);
        SelectObject(dc, old);
        ReleaseDC(name, dc);
        return 2 + static_cast<int>(size.cx);
    };
    auto caret = [] {
        POINT p{};
        GetCaretPos(&p);
        return p;
    };
    // The caret's column is the inverse of what lies under it.
    auto caretDrawn = [&] {
        // The caret is hidden and the window pumped so the pixel 3 below the caret's top is
        // sampled without it; then the caret is shown again and the pixel compared. Over white
        // (0xFFFFFF) the drawn caret must read black (0).
        const POINT p = caret();
        HideCaret(name);
        ui.pump();
        const COLORREF under = ui.pixel(name, p.x, p.y + 3);
        ShowCaret(name);
        ui.pump();
        return ui.pixel(name, p.x, p.y + 3) == (under ^ 0xFFFFFF);
    };
    EXPECT_EQ(caret().x, textX(11));  // the dialog selected everything; the caret is at the end
    EXPECT_TRUE(caretDrawn());
    // Later moves must keep this row; only the column changes.
    const int y = caret().y;

    ui.key(VK_HOME);
    ui.pump();
    // At Home the caret sits on the margin alone.
    EXPECT_EQ(caret().x, 2);
    EXPECT_EQ(caret().y, y);
    EXPECT_TRUE(caretDrawn());
    ui.type("ab");
    ui.pump();
    // "ab" goes in at the start, so the caret stands after 2 characters.
    EXPECT_EQ(text(IdName), "abhello world");
    EXPECT_EQ(caret().x, textX(2));
    EXPECT_TRUE(caretDrawn());
    ui.key(VK_END);
    ui.pump();
    // End puts the caret after all 13 characters of "abhello world".
    EXPECT_EQ(caret().x, textX(13));
    EXPECT_TRUE(caretDrawn());

    // A check box takes the focus: the edit destroyed its caret and nobody made a new one.
    SetFocus(GetDlgItem(dlg, IdCheck));
    ui.pump();
    // ShowCaret fails when the thread owns no caret.
    EXPECT_FALSE(ShowCaret(nullptr));
}

TEST_F(ControlWindows, NumberReadOnlyLimitAndMessages)
{
    HWND number = GetDlgItem(dlg, IdNumber);
    SetFocus(number);
    // ES_NUMBER drops the letter: "4a2" becomes "42".
    ui.type("4a2");
    ui.pump();
    EXPECT_EQ(text(IdNumber), "42");

    HWND fixed = GetDlgItem(dlg, IdReadOnly);
    SetFocus(fixed);
    // ES_READONLY ignores both a typed character and Backspace.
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
    // The limit of 13 leaves room for 2 more characters after "hello world". So only ", " of ",
    // big" goes in at 5, next to the existing space. notes is cleared first, so the one EN_MAXTEXT
    // and one EN_CHANGE come from this replace alone.
    SendMessageA(name, EM_LIMITTEXT, 13, 0);
    SendMessageA(name, EM_SETSEL, 5, 5);
    notes.clear();
    SendMessageA(name, EM_REPLACESEL, TRUE, reinterpret_cast<LPARAM>(", big"));
    EXPECT_EQ(text(IdName), "hello,  world");  // only ", " fits under 13 characters
    EXPECT_EQ(count(IdName, EN_MAXTEXT), 1);
    EXPECT_EQ(count(IdName, EN_CHANGE), 1);
    EXPECT_EQ(SendMessageA(name, EM_GETLIMITTEXT, 0, 0), 13);
    // An end of -1 means the end of the text, here 13.
    SendMessageA(name, EM_SETSEL, 0, -1);
    EXPECT_EQ(sel(IdName), std::make_pair(DWORD{0}, DWORD{13}));
    // A start of -1 drops the selection, leaving an empty one.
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
    // The click at x 5, halfway down, toggles the auto check box and gives it the focus. That is
    // why the Space below toggles it back and counts a second BN_CLICKED.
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
    // The press is 5 pixels inside OK and the release 30 pixels past its right edge: no
    // BN_CLICKED.
    ui.drag(ui.toScreen(ok, 5, 5), ui.toScreen(ok, rc.right + 30, 5));
    ui.pump();
    EXPECT_EQ(count(IDOK, BN_CLICKED), 0);
    ui.clickAt(ok, 5, 5);
    ui.pump();
    EXPECT_EQ(count(IDOK, BN_CLICKED), 1);

    // The default push button answers DLGC_DEFPUSHBUTTON; after BM_SETSTYLE makes it a plain push
    // button it answers DLGC_UNDEFPUSHBUTTON.
    EXPECT_EQ(SendMessageA(ok, WM_GETDLGCODE, 0, 0), DLGC_BUTTON | DLGC_DEFPUSHBUTTON);
    SendMessageA(ok, BM_SETSTYLE, BS_PUSHBUTTON, TRUE);
    EXPECT_EQ(SendMessageA(ok, WM_GETDLGCODE, 0, 0), DLGC_BUTTON | DLGC_UNDEFPUSHBUTTON);

    HWND cancel = GetDlgItem(dlg, IDCANCEL);
    // The button is disabled, so neither the mouse nor BM_CLICK may notify.
    ui.clickAt(cancel, 5, 5);
    ui.pump();
    SendMessageA(cancel, BM_CLICK, 0, 0);
    EXPECT_EQ(count(IDCANCEL, BN_CLICKED), 0);  // disabled

    // A static label lets clicks through to the dialog and takes no focus.
    EXPECT_EQ(SendMessageA(GetDlgItem(dlg, IdLabel), WM_NCHITTEST, 0, 0), HTTRANSPARENT);
}

// Checks pixels against the classic colour scheme, with 212,208,200 as button face, then writes a
// snapshot of the whole dialog.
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
    // A bordered edit in a dialog is drawn sunken (shadow, dark shadow at the
    // top left, highlight at the bottom right), not with a flat black line.
    EXPECT_FALSE(GetWindowLongPtrA(name, GWL_STYLE) & WS_BORDER);
    EXPECT_TRUE(GetWindowLongPtrA(name, GWL_EXSTYLE) & WS_EX_CLIENTEDGE);
    RECT wr;
    GetWindowRect(name, &wr);
    // At 5 pixels below the top, the outer column is shadow, the next is dark shadow and the right
    // edge is highlight.
    EXPECT_EQ(ui.screenPixel(wr.left, wr.top + 5), RGB(128, 128, 128));
    EXPECT_EQ(ui.screenPixel(wr.left + 1, wr.top + 5), RGB(64, 64, 64));
    EXPECT_EQ(ui.screenPixel(wr.right - 1, wr.top + 5), RGB(255, 255, 255));
    ui.snapshot(dlg, std::string(CORVANE_SNAPSHOT_DIR) + "/controls-basic.png");
}

}  // namespace

namespace {

// A single sorted drop-down list and an OK button. The height of 60 dialog units is the room for
// the dropped list, not the field's height.
constexpr int IdCombo = 200;
const DLGITEMTEMPLATE kComboItems[] = {
    {"ComboBox", 0, IdCombo, "", 8, 8, 100, 60, WS_VISIBLE | WS_TABSTOP | WS_VSCROLL | CBS_DROPDOWNLIST | CBS_SORT, 0},
    {"Button", 0, IDOK, "OK", 120, 8, 50, 14, WS_VISIBLE | WS_TABSTOP | BS_DEFPUSHBUTTON, 0},
};

class ComboWindow : public ::testing::Test {
protected:
    // Each test picks the screen height and the dialog's y, which decide whether the list has room
    // below the field. The screen is always 1024 pixels wide.
    void open(int screenHeight, short y)
    {
        ui = std::make_unique<corvane::testing::UiSession>(1024, screenHeight);
        notes.clear();
        tmpl = {WS_POPUP | WS_CAPTION | WS_VISIBLE | DS_SETFONT | DS_MODALFRAME,
                0,
                10,
                y,
                180,
                80,
                "Combo",
                "Tahoma",
                8,
                kComboItems,
                2,
                nullptr};
        dlg = CreateDialogIndirectParamA(nullptr, &tmpl, nullptr, notesProc, notesParam(notes));
        ASSERT_TRUE(dlg);
        combo = GetDlgItem(dlg, IdCombo);
        // Added out of order; CBS_SORT orders them by text.
        for (const char* t : {"Top", "bottom", "Left", "right", "Center", "left margin"})
            SendMessageA(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(t));
        ui->pump();
    }
    std::string item(int i)
    {
        char buf[64] = "";
        SendMessageA(combo, CB_GETLBTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(buf));
        return buf;
    }
    // For a drop-down list, the window text is the selected item, or empty with no selection.
    std::string shown()
    {
        char buf[64] = "";
        GetWindowTextA(combo, buf, sizeof buf);
        return buf;
    }
    // Focus notes are left out, so the sequences compare only drop and selection notifications.
    std::vector<int> codes()
    {
        std::vector<int> out;
        for (const Note& n : notes)
            if (n.id == IdCombo && n.code != CBN_SETFOCUS && n.code != CBN_KILLFOCUS)
                out.push_back(n.code);
        return out;
    }
    // The popup list is found by its class name, ComboLBox.
    HWND listWindow() { return ui->find("ComboLBox"); }

    Notes notes;  // outlives the dialog, which notifies as it goes
    std::unique_ptr<corvane::testing::UiSession> ui;
    DLGTEMPLATE tmpl{};
    HWND dlg = nullptr;
    HWND combo = nullptr;
};

TEST_F(ComboWindow, SortedOrderAndPrefixSelection)
{
    open(768, 10);
    std::vector<std::string> all;
    for (int i = 0; i < SendMessageA(combo, CB_GETCOUNT, 0, 0); ++i)
        all.push_back(item(i));
    // The order ignores case: "bottom" comes before "Center".
    EXPECT_EQ(all, (std::vector<std::string>{"bottom", "Center", "Left", "left margin", "right", "Top"}));

    struct Case {
        const char* text;
        LRESULT result;
        const char* shown;
    };
    // With start -1, CB_SELECTSTRING matches a prefix from the top, ignoring case. "LEFT" matches
    // "Left" (2) before "left margin", and "t" matches "Top" (5). A failed search leaves "Top"
    // shown, and the empty prefix matches the first item.
    const Case cases[] = {
        {"LEFT", 2, "Left"}, {"left m", 3, "left margin"}, {"t", 5, "Top"}, {"nothing", CB_ERR, "Top"},
        {"", 0, "bottom"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(SendMessageA(combo, CB_SELECTSTRING, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(c.text)),
                  c.result);
        EXPECT_EQ(shown(), c.shown);
    }
    // An exact match also ignores case, so "left" finds "Left" and not "left margin".
    EXPECT_EQ(SendMessageA(combo, CB_FINDSTRINGEXACT, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>("left")), 2);
    // An index past the end fails and leaves nothing selected, so the field shows no text.
    EXPECT_EQ(SendMessageA(combo, CB_SETCURSEL, 99, 0), CB_ERR);
    EXPECT_EQ(SendMessageA(combo, CB_GETCURSEL, 0, 0), CB_ERR);
    EXPECT_EQ(shown(), "");
    EXPECT_TRUE(codes().empty());  // messages from the program notify nothing
}

TEST_F(ComboWindow, MouseOpensAndPicksFromItsOwnPopup)
{
    open(768, 10);
    // "Center" is selected before the list opens.
    SendMessageA(combo, CB_SETCURSEL, 1, 0);
    RECT cr;
    GetWindowRect(combo, &cr);
    ui->clickAt(combo, 5, 5);
    ui->pump();
    HWND list = listWindow();
    ASSERT_TRUE(list);
    EXPECT_EQ(SendMessageA(combo, CB_GETDROPPEDSTATE, 0, 0), TRUE);
    RECT lr;
    GetWindowRect(list, &lr);
    EXPECT_EQ(lr.top, cr.bottom);           // below the field
    EXPECT_LE(lr.bottom - lr.top, 60 * 2);  // within the height given (dialog units to pixels)
    ui->snapshot(list, std::string(CORVANE_SNAPSHOT_DIR) + "/controls-combo-open.png");

    const int itemHeight = static_cast<int>(SendMessageA(combo, CB_GETITEMHEIGHT, 0, 0));
    // The middle of the fifth row, index 4, is "right" in the order bottom, Center, Left, left
    // margin, right; rows start at 0 in the unscrolled list.
    ui->clickAt(list, 5, itemHeight * 4 + itemHeight / 2);  // "right"
    ui->pump();
    EXPECT_EQ(shown(), "right");
    EXPECT_FALSE(IsWindow(list));
    // Picking with the mouse notifies in this order, ending with the close.
    EXPECT_EQ(codes(), (std::vector<int>{CBN_DROPDOWN, CBN_SELCHANGE, CBN_SELENDOK, CBN_CLOSEUP}));

    // A click outside cancels and leaves the selection.
    notes.clear();
    ui->clickAt(combo, 5, 5);
    ui->pump();
    // A point in the dialog away from both the field and the open list.
    ui->clickAt(dlg, 170, 70);
    ui->pump();
    EXPECT_EQ(shown(), "right");
    EXPECT_EQ(codes(), (std::vector<int>{CBN_DROPDOWN, CBN_SELENDCANCEL, CBN_CLOSEUP}));
}

TEST_F(ComboWindow, KeyboardSelectsOpensAndCloses)
{
    open(768, 10);
    SetFocus(combo);
    ui->pump();
    struct Step {
        UINT vk;
        unsigned mods;
        const char* shown;
        bool dropped;
    };
    // Down from the selection moves one item and End jumps to the last, "Top". F4 and Alt+Down
    // open the list; Up moves while it is open, and Enter or Escape close it with "right" kept.
    const Step steps[] = {
        {VK_DOWN, 0, "bottom", false},  {VK_DOWN, 0, "Center", false},
        {VK_UP, 0, "bottom", false},    {VK_END, 0, "Top", false},
        {VK_F4, 0, "Top", true},        {VK_UP, 0, "right", true},
        {VK_RETURN, 0, "right", false}, {VK_DOWN, corvane::testing::kAlt, "right", true},
        {VK_ESCAPE, 0, "right", false},
    };
    for (const auto& st : steps) {
        SCOPED_TRACE(st.vk);
        ui->key(st.vk, st.mods);
        ui->pump();
        EXPECT_EQ(shown(), st.shown);
        EXPECT_EQ(SendMessageA(combo, CB_GETDROPPEDSTATE, 0, 0) != 0, st.dropped);
    }
    EXPECT_TRUE(IsWindow(dlg));  // Enter and Escape closed the list, not the dialog
    // The typed letter selects the first item starting with it, ignoring case: "Center".
    ui->type("c");
    ui->pump();
    EXPECT_EQ(shown(), "Center");
}

TEST_F(ComboWindow, OpensUpwardsNearTheScreensBottom)
{
    // With the dialog at y 300 on a 400-pixel screen there is no room below, so the list opens
    // upwards and its bottom meets the field's top.
    open(400, 300);
    RECT cr;
    GetWindowRect(combo, &cr);
    SendMessageA(combo, CB_SHOWDROPDOWN, TRUE, 0);
    ui->pump();
    HWND list = listWindow();
    ASSERT_TRUE(list);
    RECT lr;
    GetWindowRect(list, &lr);
    EXPECT_EQ(lr.bottom, cr.top);
    SendMessageA(combo, CB_SHOWDROPDOWN, FALSE, 0);
    // Closing destroys the list window without a pump.
    EXPECT_FALSE(IsWindow(list));
}

TEST_F(ComboWindow, AMoveSetsTheListHeightAndALongListScrolls)
{
    open(768, 10);
    RECT before;
    GetWindowRect(combo, &before);
    const int field = before.bottom - before.top;
    RECT parent;
    GetWindowRect(combo, &parent);
    // The combo's screen rectangle is mapped into the dialog's client coordinates, in which
    // MoveWindow places a child.
    MapWindowPoints(nullptr, dlg, reinterpret_cast<POINT*>(&parent), 2);
    struct Step {
        int height;
        int listHeight;  // the dropped rectangle less the field
    };
    // Taller than the field: the rest is the list's; smaller: the list keeps its height.
    const Step steps[] = {{field + 150, 150}, {field - 5, 150}, {field + 40, 40}, {field, 40}};
    for (const Step& st : steps) {
        SCOPED_TRACE(st.height);
        MoveWindow(combo, parent.left, parent.top, 150, st.height, TRUE);
        RECT now;
        GetWindowRect(combo, &now);
        // Whatever height MoveWindow asks for, the field keeps its own height.
        EXPECT_EQ(now.bottom - now.top, field);
        RECT dropped;
        SendMessageA(combo, CB_GETDROPPEDCONTROLRECT, 0, reinterpret_cast<LPARAM>(&dropped));
        EXPECT_EQ(dropped.bottom - dropped.top - field, st.listHeight);
    }

    // 40 more items make 46, so the scroll range ends at 45, one less than the count.
    for (int i = 0; i < 40; ++i)
        SendMessageA(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(("Face " + std::to_string(100 + i)).c_str()));
    ui->clickAt(combo, 5, 5);
    ui->pump();
    HWND list = listWindow();
    ASSERT_TRUE(list);
    EXPECT_TRUE(GetWindowLongA(list, GWL_STYLE) & WS_VSCROLL);
    SCROLLINFO si{};
    si.cbSize = sizeof si;
    si.fMask = SIF_ALL;
    ASSERT_TRUE(GetScrollInfo(list, SB_VERT, &si));
    EXPECT_EQ(si.nMax, 45);
    EXPECT_EQ(si.nPos, 0);

    // The bar's lower arrow scrolls one item and leaves the list open.
    RECT lw;
    GetWindowRect(list, &lw);
    ui->click(POINT{lw.right - 4, lw.bottom - 4});
    ui->pump();
    ASSERT_TRUE(IsWindow(list));
    GetScrollInfo(list, SB_VERT, &si);
    EXPECT_EQ(si.nPos, 1);
    // One wheel notch down (-120) scrolls 3 items: from 1 to 4.
    ui->wheel(POINT{lw.left + 5, lw.top + 10}, -120);
    ui->pump();
    GetScrollInfo(list, SB_VERT, &si);
    EXPECT_EQ(si.nPos, 4);
    // A short list has no bar.
    SendMessageA(combo, CB_SHOWDROPDOWN, FALSE, 0);
    SendMessageA(combo, CB_RESETCONTENT, 0, 0);
    SendMessageA(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>("only"));
    // The single item fits without scrolling, so the reopened list has no WS_VSCROLL.
    SendMessageA(combo, CB_SHOWDROPDOWN, TRUE, 0);
    ASSERT_TRUE(listWindow());
    EXPECT_FALSE(GetWindowLongA(listWindow(), GWL_STYLE) & WS_VSCROLL);
}

}  // namespace
