// The list box window driven headlessly inside a dialog: its messages, mouse,
// keyboard, selection kinds and scrolling.

#include "platform/controls/testing/ControlTestNotes.h"
#include "platform/controls/ControlsApi.h"
#include "platform/gdi/GdiApi.h"
#include "platform/host/VirtualKeys.h"
#include "platform/testing/UiSession.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using corvane::testing::kCtrl;
using corvane::testing::kShift;
using namespace corvane::controls::testing;

namespace {

// The ids tie each template item to GetDlgItem and to the id field of the recorded notes; IdPlain
// is reached only through the dialog, never through a fixture handle.
constexpr int IdSingle = 300, IdExtended = 301, IdPlain = 302;
// The first box is sorted and notifying with a vertical bar, the second takes extended selection
// and keeps the height given, and the third has neither notifications nor a bar.
const DLGITEMTEMPLATE kItems[] = {
    {"ListBox", 0, IdSingle, "", 8, 8, 80, 61, WS_VISIBLE | WS_TABSTOP | WS_BORDER | WS_VSCROLL | LBS_NOTIFY | LBS_SORT,
     0},
    {"ListBox", 0, IdExtended, "", 96, 8, 80, 61,
     WS_VISIBLE | WS_TABSTOP | WS_BORDER | LBS_NOTIFY | LBS_EXTENDEDSEL | LBS_NOINTEGRALHEIGHT, 0},
    {"ListBox", 0, IdPlain, "", 184, 8, 60, 40, WS_VISIBLE | WS_TABSTOP | WS_BORDER, 0},
    {"Button", 0, IDOK, "OK", 190, 60, 50, 14, WS_VISIBLE | WS_TABSTOP | BS_DEFPUSHBUTTON, 0},
};
// The item count is taken from kItems itself, so adding a control to the array needs no other edit
// here.
const DLGTEMPLATE kDialog = {WS_POPUP | WS_CAPTION | WS_VISIBLE | DS_SETFONT | DS_MODALFRAME,
                             0,
                             10,
                             10,
                             250,
                             80,
                             "Lists",
                             "Tahoma",
                             8,
                             kItems,
                             static_cast<int>(std::size(kItems)),
                             nullptr};

// String messages carry the pointer in LPARAM; the string must live until the synchronous send
// returns, which every caller's temporary or literal does.
LPARAM str(const char* s) { return reinterpret_cast<LPARAM>(s); }

class ListBoxWindow : public ::testing::Test {
protected:
    // Notes are cleared before creation because notesProc records from the first message; the pump
    // lets creation-time notifications arrive, and the second clear leaves each test with an empty
    // record.
    void SetUp() override
    {
        notes.clear();
        dlg = CreateDialogIndirectParamA(nullptr, &kDialog, nullptr, notesProc, notesParam(notes));
        // ASSERT stops the test here, so GetDlgItem is never called on a null dialog.
        ASSERT_TRUE(dlg);
        single = GetDlgItem(dlg, IdSingle);
        extended = GetDlgItem(dlg, IdExtended);
        ui.pump();
        notes.clear();
    }
    // Defaults let query messages be written with just the handle and message.
    LRESULT send(HWND h, UINT m, WPARAM w = 0, LPARAM l = 0) { return SendMessageA(h, m, w, l); }
    void fill(HWND h, int n)
    {
        for (int i = 0; i < n; ++i) {
            // Zero-padding below ten keeps the sorted order numeric, so "item 02" sorts before
            // "item 10" and index i holds item i even in the LBS_SORT box; with n = 30, "item 09"
            // lands at index 9.
            const std::string t = "item " + std::string(i < 10 ? "0" : "") + std::to_string(i);
            send(h, LB_ADDSTRING, 0, str(t.c_str()));
        }
    }
    std::string text(HWND h, int i)
    {
        // Starts empty so a refused LB_GETTEXT reads back as ""; 64 bytes is ample for the short
        // test strings.
        char buf[64] = "";
        send(h, LB_GETTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(buf));
        return buf;
    }
    // Returns the codes from one control in arrival order, but clears every note, including other
    // controls', so each call sees only what happened since the last call.
    std::vector<int> codes(int id)
    {
        std::vector<int> out;
        for (const Note& n : notes)
            if (n.id == id)
                out.push_back(n.code);
        notes.clear();
        return out;
    }
    // Client point in the middle of row `row` (counted from the top shown).
    void clickRow(HWND h, int row, unsigned mods = 0)
    {
        // The y is the middle of the row in client coordinates: with a height of 13, row 2 is y =
        // 32.
        const int height = static_cast<int>(send(h, LB_GETITEMHEIGHT));
        // Modifiers go down before the click and come up in reverse order, so they are held while
        // the button is pressed.
        if (mods & kShift)
            ui.keyDown(VK_SHIFT);
        if (mods & kCtrl)
            ui.keyDown(VK_CONTROL);
        ui.clickAt(h, 10, row * height + height / 2);
        if (mods & kCtrl)
            ui.keyUp(VK_CONTROL);
        if (mods & kShift)
            ui.keyUp(VK_SHIFT);
        ui.pump();
    }
    std::vector<int> selItems(HWND h)
    {
        // LB_GETSELITEMS returns how many indices it wrote, or LB_ERR for a single-selection box,
        // which becomes an empty vector.
        int out[64];
        const LRESULT n = send(h, LB_GETSELITEMS, 64, reinterpret_cast<LPARAM>(out));
        return n < 0 ? std::vector<int>{} : std::vector<int>(out, out + n);
    }

    Notes notes;  // outlives the dialog, which notifies as it goes
    corvane::testing::UiSession ui;
    // Set in SetUp; single and extended are the first two template items.
    HWND dlg = nullptr, single = nullptr, extended = nullptr;
};

TEST_F(ListBoxWindow, MessagesKeepSortedItemsDataAndSelection)
{
    // Mixed-case input checks that sorting ignores case, as the expected order shows.
    for (const char* t : {"pear", "Apple", "fig", "apple pie", "Banana"})
        send(single, LB_ADDSTRING, 0, str(t));
    std::vector<std::string> all;
    for (int i = 0; i < send(single, LB_GETCOUNT); ++i)
        all.push_back(text(single, i));
    EXPECT_EQ(all, (std::vector<std::string>{"Apple", "apple pie", "Banana", "fig", "pear"}));

    struct Case {
        const char* what;
        UINT msg;
        WPARAM w;
        LPARAM l;
        LRESULT result;
    };
    // The cases run in order and share the list: "select by prefix" picks "fig" at 3, "aardvark"
    // is appended unsorted at 5, and deleting index 0 leaves 5 items and moves the selection from
    // 3 to 2, which is still "fig".
    const Case cases[] = {
        {"prefix search ignores case", LB_FINDSTRING, static_cast<WPARAM>(-1), str("APP"), 0},
        {"search starts after the index and wraps", LB_FINDSTRING, 1, str("app"), 0},
        {"exact search", LB_FINDSTRINGEXACT, static_cast<WPARAM>(-1), str("APPLE PIE"), 1},
        {"no match", LB_FINDSTRING, static_cast<WPARAM>(-1), str("kiwi"), LB_ERR},
        {"select by prefix", LB_SELECTSTRING, static_cast<WPARAM>(-1), str("f"), 3},
        {"the selection", LB_GETCURSEL, 0, 0, 3},
        {"selected item reads as selected", LB_GETSEL, 3, 0, 1},
        {"an insert at the end is not sorted", LB_INSERTSTRING, static_cast<WPARAM>(-1), str("aardvark"), 5},
        {"text length", LB_GETTEXTLEN, 5, 0, 8},
        {"bad index text length", LB_GETTEXTLEN, 9, 0, LB_ERR},
        {"item data", LB_SETITEMDATA, 2, 0x1234, LB_OKAY},
        {"item data reads back", LB_GETITEMDATA, 2, 0, 0x1234},
        {"bad index data", LB_SETITEMDATA, 40, 1, LB_ERR},
        {"deleting before the selection moves it", LB_DELETESTRING, 0, 0, 5},
        {"the selection moved with its item", LB_GETCURSEL, 0, 0, 2},
        {"deleting a bad index", LB_DELETESTRING, 17, 0, LB_ERR},
        {"several-selection messages are refused", LB_SETSEL, TRUE, 1, LB_ERR},
        {"and so is the count", LB_GETSELCOUNT, 0, 0, LB_ERR},
        {"an out-of-range selection clears it", LB_SETCURSEL, 99, 0, LB_ERR},
        {"nothing selected", LB_GETCURSEL, 0, 0, LB_ERR},
    };
    for (const Case& c : cases) {
        // Labels any failure with the case's description.
        SCOPED_TRACE(c.what);
        EXPECT_EQ(send(single, c.msg, c.w, c.l), c.result);
    }
    EXPECT_EQ(text(single, 2), "fig");
    EXPECT_TRUE(codes(IdSingle).empty());  // the program's own changes notify nothing
    EXPECT_EQ(send(single, LB_RESETCONTENT), LB_OKAY);
    EXPECT_EQ(send(single, LB_GETCOUNT), 0);
}

TEST_F(ListBoxWindow, MouseAndKeyboardSelectAndNotify)
{
    fill(single, 8);
    // Focus moves away first so the later SetFocus is a real change; clearing in between drops the
    // OK button's focus traffic.
    SetFocus(GetDlgItem(dlg, IDOK));
    notes.clear();
    SetFocus(single);
    ui.pump();
    EXPECT_EQ(codes(IdSingle), (std::vector<int>{LBN_SETFOCUS}));

    clickRow(single, 2);
    EXPECT_EQ(send(single, LB_GETCURSEL), 2);
    EXPECT_EQ(codes(IdSingle), (std::vector<int>{LBN_SELCHANGE}));
    const int height = static_cast<int>(send(single, LB_GETITEMHEIGHT));
    // The +2 puts the point near the top of row 3; the first press selects row 3 and the second
    // gives LBN_DBLCLK.
    ui.doubleClickAt(single, 10, 3 * height + 2);
    ui.pump();
    EXPECT_EQ(send(single, LB_GETCURSEL), 3);
    EXPECT_EQ(codes(IdSingle), (std::vector<int>{LBN_SELCHANGE, LBN_DBLCLK}));

    RECT rc;
    GetClientRect(single, &rc);
    const int page = rc.bottom / height - 1;  // Page Down keeps one row of context
    struct Step {
        UINT vk;
        int sel;
    };
    // Each key starts where the last left off: Down 3 to 4, Up back to 3, End to the last item 7,
    // Home to 0, Page Down to page, then Up to page - 1.
    const Step steps[] = {{VK_DOWN, 4}, {VK_UP, 3}, {VK_END, 7}, {VK_HOME, 0}, {VK_NEXT, page}, {VK_UP, page - 1}};
    for (const Step& st : steps) {
        SCOPED_TRACE(st.vk);
        ui.key(st.vk);
        ui.pump();
        EXPECT_EQ(send(single, LB_GETCURSEL), st.sel);
    }
    // Every step changes the selection, so one notification per key is expected.
    EXPECT_EQ(codes(IdSingle).size(), std::size(steps));

    // Letters jump to the next item with that prefix; quick typing extends it.
    send(single, LB_ADDSTRING, 0, str("zebra"));
    send(single, LB_ADDSTRING, 0, str("zest"));
    // "zebra" and "zest" sort after the "item" rows; "z" takes the first of them, and "es" typed
    // quickly extends the prefix to "zes", which only "zest" matches.
    ui.type("z");
    ui.pump();
    EXPECT_EQ(text(single, static_cast<int>(send(single, LB_GETCURSEL))), "zebra");
    ui.type("es");
    ui.pump();
    EXPECT_EQ(text(single, static_cast<int>(send(single, LB_GETCURSEL))), "zest");
    EXPECT_EQ(codes(IdSingle), (std::vector<int>{LBN_SELCHANGE, LBN_SELCHANGE}));

    // Tab moves focus to the next tab stop, so the list reports losing it.
    ui.key(VK_TAB);
    ui.pump();
    EXPECT_EQ(codes(IdSingle), (std::vector<int>{LBN_KILLFOCUS}));
}

TEST_F(ListBoxWindow, ExtendedSelectionWithShiftAndCtrl)
{
    fill(extended, 6);
    struct Step {
        const char* what;
        int row;
        unsigned mods;
        std::vector<int> selected;
    };
    // Steps build on one another: the first click sets the anchor at row 1 that the Shift click
    // extends from, and the Ctrl clicks toggle single rows of that range.
    const Step steps[] = {
        {"a click selects one", 1, 0, {1}},
        {"Shift extends from the anchor", 4, kShift, {1, 2, 3, 4}},
        {"Ctrl toggles one off", 2, kCtrl, {1, 3, 4}},
        {"Ctrl toggles one on", 5, kCtrl, {1, 3, 4, 5}},
        {"a plain click starts over", 0, 0, {0}},
    };
    for (const Step& st : steps) {
        SCOPED_TRACE(st.what);
        clickRow(extended, st.row, st.mods);
        EXPECT_EQ(selItems(extended), st.selected);
        EXPECT_EQ(send(extended, LB_GETSELCOUNT), static_cast<LRESULT>(st.selected.size()));
    }
    // The plain click on row 0 left the anchor there, so two Shift+Down presses extend to rows 0
    // to 2.
    ui.key(VK_DOWN, kShift);
    ui.key(VK_DOWN, kShift);
    ui.pump();
    EXPECT_EQ(selItems(extended), (std::vector<int>{0, 1, 2}));
    // Index -1 applies TRUE to all six items.
    EXPECT_EQ(send(extended, LB_SETSEL, TRUE, -1), LB_OKAY);
    EXPECT_EQ(send(extended, LB_GETSELCOUNT), 6);
    // Deleting a selected item keeps the others' marks in place.
    send(extended, LB_SETSEL, FALSE, 2);
    send(extended, LB_DELETESTRING, 0);
    EXPECT_EQ(selItems(extended), (std::vector<int>{0, 2, 3, 4}));
    send(extended, LB_INSERTSTRING, 0, str("new"));
    EXPECT_EQ(selItems(extended), (std::vector<int>{1, 3, 4, 5}));
}

TEST_F(ListBoxWindow, ScrollsThroughTheNonClientBarAndKeepsIntegralHeight)
{
    // Thirty items exceed the visible rows, so the bar has a range to scroll.
    fill(single, 30);
    const int height = static_cast<int>(send(single, LB_GETITEMHEIGHT));
    RECT rc;
    GetClientRect(single, &rc);
    EXPECT_EQ(rc.bottom % height, 0);  // no half row at the bottom
    // Whole visible rows, used as the page size and to find the last top index.
    const int rows = rc.bottom / height;
    RECT extendedRc;
    GetClientRect(extended, &extendedRc);
    EXPECT_GT(extendedRc.bottom, rc.bottom);  // LBS_NOINTEGRALHEIGHT keeps the height given

    SCROLLINFO si{sizeof si, SIF_ALL, 0, 0, 0, 0, 0};
    ASSERT_TRUE(GetScrollInfo(single, SB_VERT, &si));
    // nMax is the last item index and nPage the visible row count.
    EXPECT_EQ(si.nMax, 29);
    EXPECT_EQ(si.nPage, static_cast<UINT>(rows));

    SetFocus(single);
    ui.key(VK_END);
    ui.pump();
    // End selects item 29 and scrolls it to the bottom row, so the top is 30 - rows.
    EXPECT_EQ(send(single, LB_GETTOPINDEX), 30 - rows);
    GetScrollInfo(single, SB_VERT, &si);
    EXPECT_EQ(si.nPos, 30 - rows);

    // A click on the bar's up arrow scrolls one line.
    RECT wr;
    GetWindowRect(single, &wr);
    // The window rect is in screen coordinates; the point lies at the centre of the upper arrow,
    // inset by the border from the right and top edges.
    const int arrowX = wr.right - 2 - GetSystemMetrics(SM_CXVSCROLL) / 2;
    ui.click(POINT{arrowX, wr.top + 1 + GetSystemMetrics(SM_CYVSCROLL) / 2});
    ui.pump();
    EXPECT_EQ(send(single, LB_GETTOPINDEX), 30 - rows - 1);
    // One notch of 120 scrolls three lines, from 30 - rows - 1 to 30 - rows - 4.
    ui.wheel(ui.toScreen(single, 5, 5), 120);
    ui.pump();
    EXPECT_EQ(send(single, LB_GETTOPINDEX), 30 - rows - 4);

    EXPECT_EQ(send(single, LB_SETTOPINDEX, 3), LB_OKAY);
    EXPECT_EQ(send(single, LB_GETTOPINDEX), 3);
    // A top index past the last item is refused.
    EXPECT_EQ(send(single, LB_SETTOPINDEX, 99), LB_ERR);
    EXPECT_EQ(send(single, LB_SETCURSEL, 0), 0);  // brings the item into view
    EXPECT_EQ(send(single, LB_GETTOPINDEX), 0);
    // With the top at 0, y = 2 * height + 1 falls in row 2.
    EXPECT_EQ(send(single, LB_ITEMFROMPOINT, 0, MAKELPARAM(5, height * 2 + 1)), 2);
}

TEST_F(ListBoxWindow, DrawsSelectionInTheHighlightColourSnapshot)
{
    fill(single, 5);
    fill(extended, 5);
    // Row 1 of single and rows 0 and 2 of extended are selected, and the plain box is disabled so
    // the snapshot shows disabled drawing too.
    send(single, LB_SETCURSEL, 1);
    send(extended, LB_SETSEL, TRUE, 0);
    send(extended, LB_SETSEL, TRUE, 2);
    SendDlgItemMessageA(dlg, IdPlain, LB_ADDSTRING, 0, str("plain"));
    EnableWindow(GetDlgItem(dlg, IdPlain), FALSE);
    ui.pump();
    const int height = static_cast<int>(send(single, LB_GETITEMHEIGHT));
    RECT rc;
    GetClientRect(single, &rc);
    // Points near the right edge miss the text and show the row background: the highlight for
    // selected row 1, white for row 0.
    EXPECT_EQ(ui.pixel(single, rc.right - 2, height + height / 2), RGB(10, 36, 106));
    EXPECT_EQ(ui.pixel(single, rc.right - 2, height / 2), RGB(255, 255, 255));
    // Row 2 was selected and row 1 was not, since only 0 and 2 were set.
    EXPECT_EQ(ui.pixel(extended, 60, 2 * height + height / 2), RGB(10, 36, 106));
    EXPECT_EQ(ui.pixel(extended, 60, height + height / 2), RGB(255, 255, 255));
    // The directory comes from the CORVANE_SNAPSHOT_DIR macro.
    ui.snapshot(dlg, std::string(CORVANE_SNAPSHOT_DIR) + "/controls-listbox.png");
}

}  // namespace
