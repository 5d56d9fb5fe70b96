// The dialog manager: keyboard navigation, default buttons, modal loops.

#include "platform/user/testing/UserTestSupport.h"

using namespace corvane::user::test;
using corvane::testing::kShift;

namespace {

// The WM_COMMAND ids the recording procedure received, in order. The fixture empties it before
// each test, and the key cases also empty it before each press, so only one key's reaction is
// compared.
std::vector<WPARAM> g_commands;

// Returns TRUE for WM_INITDIALOG, which lets the dialog manager set the first focus. Commands are
// recorded and reported as handled. Everything else returns FALSE so the default dialog handling
// runs.
INT_PTR recordingDlgProc(HWND, UINT m, WPARAM w, LPARAM)
{
    if (m == WM_COMMAND) {
        g_commands.push_back(LOWORD(w));
        return TRUE;
    }
    return m == WM_INITDIALOG ? TRUE : FALSE;
}

// Two groups. 10 to 13 start at the WS_GROUP on 10, and OK and Cancel form a second group from the
// WS_GROUP on IDOK. 11 has no WS_TABSTOP, so Tab skips it but arrows reach it. 13 is disabled, so
// both skip it.
const DLGITEMTEMPLATE kItems[] = {
    {"Rec", 0, 10, "", 4, 4, 40, 10, WS_VISIBLE | WS_TABSTOP | WS_GROUP, 0},
    {"Rec", 0, 11, "", 4, 16, 40, 10, WS_VISIBLE, 0},
    {"Rec", 0, 12, "", 4, 28, 40, 10, WS_VISIBLE | WS_TABSTOP, 0},
    {"Rec", 0, 13, "", 4, 40, 40, 10, WS_VISIBLE | WS_TABSTOP | WS_DISABLED, 0},
    {"Rec", 0, IDOK, "OK", 50, 4, 40, 14, WS_VISIBLE | WS_TABSTOP | WS_GROUP, 0},
    {"Rec", 0, IDCANCEL, "Cancel", 50, 20, 40, 14, WS_VISIBLE | WS_TABSTOP, 0},
};
// The client area is 100 by 60 dialog units. The first test checks that it maps to pixels through
// the template font.
const DLGTEMPLATE kDialog = {WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_VISIBLE | DS_SETFONT | DS_MODALFRAME,
                             0,
                             10,
                             10,
                             100,
                             60,
                             "Keys",
                             "Tahoma",
                             8,
                             kItems,
                             6,
                             nullptr};

class DialogTest : public UserTest {
protected:
    void SetUp() override
    {
        UserTest::SetUp();
        // g_commands is a global, so it must not carry over from one test to the next.
        g_commands.clear();
    }
};

TEST_F(DialogTest, TemplateUnitsBecomePixelsThroughTheFontAndFocusStartsAtTheFirstTabStop)
{
    HWND dlg = CreateDialogIndirectParamA(nullptr, &kDialog, nullptr, recordingDlgProc, 0);
    ASSERT_TRUE(dlg);
    ui.pump();
    const LONG units = GetDialogBaseUnits();
    (void)units;
    // Four horizontal and eight vertical dialog units. With one horizontal unit being a quarter of
    // the font's average character width and one vertical unit an eighth of its height, this
    // rectangle is one character each way.
    RECT r{0, 0, 4, 8};
    ASSERT_TRUE(MapDialogRect(dlg, &r));
    EXPECT_GT(r.right, 4);  // one average character is wider than a dialog unit
    EXPECT_GT(r.bottom, 8);
    RECT cr;
    GetClientRect(dlg, &cr);
    // Mapping the template size the same way must give the client size, which shows the dialog was
    // sized in dialog units.
    RECT expected{0, 0, 100, 60};
    MapDialogRect(dlg, &expected);
    EXPECT_EQ(cr.right, expected.right);
    EXPECT_EQ(cr.bottom, expected.bottom);
    // 10 is the first control with WS_TABSTOP.
    EXPECT_EQ(GetFocus(), GetDlgItem(dlg, 10));
    // The control reports the same font as the dialog, so the template font reached the controls
    // as well.
    EXPECT_EQ(reinterpret_cast<HFONT>(SendMessageA(GetDlgItem(dlg, 12), WM_GETFONT, 0, 0)),
              reinterpret_cast<HFONT>(SendMessageA(dlg, WM_GETFONT, 0, 0)));
}

TEST_F(DialogTest, KeysMoveFocusOrBecomeCommandsUnlessTheControlClaimsThem)
{
    // claim is what the focused control answers to WM_GETDLGCODE. controlGetsKey says whether the
    // WM_KEYDOWN itself reached that control. In the second case, Tab from 12 passes 13, which is
    // disabled, and lands on IDOK in the next group.
    struct Case {
        int focus;
        LRESULT claim;
        UINT vk;
        unsigned mods;
        int focusAfter;
        int command;  // WM_COMMAND id the dialog gets, 0 for none
        bool controlGetsKey;
    } cases[] = {
        {10, 0, VK_TAB, 0, 12, 0, false},
        {12, 0, VK_TAB, 0, IDOK, 0, false},      // 13 is disabled
        {IDCANCEL, 0, VK_TAB, 0, 10, 0, false},  // wraps around
        {10, 0, VK_TAB, kShift, IDCANCEL, 0, false},
        {10, DLGC_WANTTAB, VK_TAB, 0, 10, 0, true},
        {10, DLGC_WANTALLKEYS, VK_TAB, 0, 10, 0, true},
        {10, 0, VK_DOWN, 0, 11, 0, false},  // arrows stay in the group
        {12, 0, VK_DOWN, 0, 10, 0, false},  // ...and wrap inside it
        {IDOK, 0, VK_DOWN, 0, IDCANCEL, 0, false},
        {10, DLGC_WANTARROWS, VK_DOWN, 0, 10, 0, true},
        {10, 0, VK_RETURN, 0, 10, IDOK, false},
        {10, DLGC_WANTALLKEYS, VK_RETURN, 0, 10, 0, true},
        {10, DLGC_WANTARROWS, VK_RETURN, 0, 10, IDOK, false},
        {12, DLGC_UNDEFPUSHBUTTON, VK_RETURN, 0, 12, 12, false},  // a focused push button is pressed
        {10, 0, VK_ESCAPE, 0, 10, IDCANCEL, false},
        {10, DLGC_WANTALLKEYS, VK_ESCAPE, 0, 10, 0, true},
        {10, DLGC_WANTCHARS, VK_ESCAPE, 0, 10, IDCANCEL, false},
    };
    for (const Case& c : cases) {
        // A fresh dialog for each case, so focus, hooks and default id cannot leak from an earlier
        // case.
        HWND dlg = CreateDialogIndirectParamA(nullptr, &kDialog, nullptr, recordingDlgProc, 0);
        ASSERT_TRUE(dlg);
        HWND ctl = GetDlgItem(dlg, c.focus);
        LRESULT claim = c.claim;
        // The hook answers only WM_GETDLGCODE. Returning false lets every other message reach the
        // control's normal handling.
        recorder().hooks[ctl] = [claim](UINT m, WPARAM, LPARAM, LRESULT& out) {
            if (m != WM_GETDLGCODE)
                return false;
            out = claim;
            return true;
        };
        // Messages queued during creation are handled first, so they cannot move the focus after
        // SetFocus.
        ui.pump();
        SetFocus(ctl);
        watch({WM_KEYDOWN});
        // Only WM_KEYDOWN is watched, and the log is cleared, so only the press below is checked.
        recorder().clear();
        g_commands.clear();
        ui.key(c.vk, c.mods);
        ui.pump();
        const std::string where = std::to_string(c.focus) + " key " + std::to_string(c.vk) + " claim " +
                                  std::to_string(c.claim);
        EXPECT_EQ(GetDlgCtrlID(GetFocus()), c.focusAfter) << where;
        if (c.command)
            EXPECT_EQ(g_commands, std::vector<WPARAM>{static_cast<WPARAM>(c.command)}) << where;
        else
            EXPECT_TRUE(g_commands.empty()) << where;
        // A key the dialog uses for navigation or as a command never reaches the control as
        // WM_KEYDOWN.
        bool got = false;
        for (const Logged& l : recorder().of(WM_KEYDOWN))
            got = got || (l.hwnd == ctl && l.wParam == c.vk);
        EXPECT_EQ(got, c.controlGetsKey) << where;
        recorder().hooks.clear();
        DestroyWindow(dlg);
    }
}

TEST_F(DialogTest, EnterGoesToTheDefaultIdAndADisabledDefaultIsRefused)
{
    HWND dlg = CreateDialogIndirectParamA(nullptr, &kDialog, nullptr, recordingDlgProc, 0);
    ui.pump();
    // A new dialog has no default id.
    EXPECT_EQ(SendMessageA(dlg, DM_GETDEFID, 0, 0), 0);
    SendMessageA(dlg, DM_SETDEFID, 12, 0);
    // The low word is the id and the high word DC_HASDEFID.
    EXPECT_EQ(SendMessageA(dlg, DM_GETDEFID, 0, 0), MAKELONG(12, DC_HASDEFID));
    // The focus is on 10, which is not a push button, so Enter goes to the default id, 12.
    ui.key(VK_RETURN);
    ui.pump();
    EXPECT_EQ(g_commands, std::vector<WPARAM>{12});
    g_commands.clear();
    // Either DM_SETDEFID refuses 13 or Enter skips it. The test only requires that no command
    // arrives.
    SendMessageA(dlg, DM_SETDEFID, 13, 0);  // disabled
    ui.key(VK_RETURN);
    ui.pump();
    EXPECT_TRUE(g_commands.empty());
}

// A modal dialog that opens a second modal dialog, both driven by idle steps.
HWND g_outer = nullptr;
// Set by the dialog procedures at WM_INITDIALOG, because the idle steps run while
// DialogBoxIndirectParamA has not returned yet and have no other way to reach the dialogs.
HWND g_inner = nullptr;
INT_PTR g_innerResult = 0;
// Both the inner and the outer dialog use these two buttons.
const DLGITEMTEMPLATE kOkCancel[] = {
    {"Rec", 0, IDOK, "OK", 4, 4, 40, 14, WS_VISIBLE | WS_TABSTOP, 0},
    {"Rec", 0, IDCANCEL, "Cancel", 50, 4, 40, 14, WS_VISIBLE | WS_TABSTOP, 0},
};
// DS_CENTER, checked against its owner in the centring test.
const DLGTEMPLATE kInner = {
    WS_POPUP | WS_CAPTION | DS_SETFONT | DS_CENTER, 0, 0, 0, 100, 40, "Inner", "Tahoma", 8, kOkCancel, 2, nullptr};
const DLGTEMPLATE kOuter = {
    WS_POPUP | WS_CAPTION | DS_SETFONT, 0, 5, 5, 150, 80, "Outer", "Tahoma", 8, kOkCancel, 2, nullptr};

// OK ends with 11 and Cancel with 12, so the result shows which button was pressed.
INT_PTR innerProc(HWND h, UINT m, WPARAM w, LPARAM)
{
    if (m == WM_INITDIALOG) {
        g_inner = h;
        return TRUE;
    }
    if (m == WM_COMMAND && (LOWORD(w) == IDOK || LOWORD(w) == IDCANCEL)) {
        EndDialog(h, LOWORD(w) == IDOK ? 11 : 12);
        return TRUE;
    }
    return FALSE;
}

// Command 100 belongs to no control and arrives only from the test. It opens the inner dialog
// modally from inside this procedure, so its loop runs nested within the outer loop. OK ends the
// outer dialog with 77.
INT_PTR outerProc(HWND h, UINT m, WPARAM w, LPARAM)
{
    if (m == WM_INITDIALOG) {
        g_outer = h;
        return TRUE;
    }
    if (m == WM_COMMAND && LOWORD(w) == 100) {
        g_innerResult = DialogBoxIndirectParamA(nullptr, &kInner, h, innerProc, 0);
        return TRUE;
    }
    if (m == WM_COMMAND && LOWORD(w) == IDOK) {
        EndDialog(h, 77);
        return TRUE;
    }
    return FALSE;
}

TEST_F(DialogTest, ModalDialogOpenedFromAModalDialogIsDrivenByIdleSteps)
{
    HWND main = topLevel(0, 0, 400, 300, WS_OVERLAPPED | WS_CAPTION | WS_VISIBLE);
    bool mainDisabledInOuter = false, outerDisabledInInner = false, innerFocused = false;
    // The steps run one at a time whenever a modal loop waits for input. This first one runs in
    // the outer loop and opens the inner dialog.
    ui.then([&] {
        mainDisabledInOuter = !IsWindowEnabled(main);
        PostMessageA(g_outer, WM_COMMAND, 100, 0);
    });
    // This step runs in the inner loop. Escape becomes IDCANCEL there, so the inner dialog ends
    // with 12.
    ui.then([&] {
        outerDisabledInInner = !IsWindowEnabled(g_outer);
        innerFocused = GetParent(GetFocus()) == g_inner;
        ui.key(VK_ESCAPE);
    });
    // Back in the outer loop, Enter becomes IDOK, as in the key cases, and the outer dialog ends
    // with 77.
    ui.then([&] { ui.key(VK_RETURN); });
    INT_PTR r = DialogBoxIndirectParamA(nullptr, &kOuter, main, outerProc, 0);
    EXPECT_EQ(r, 77);
    EXPECT_EQ(g_innerResult, 12);
    EXPECT_TRUE(mainDisabledInOuter);
    EXPECT_TRUE(outerDisabledInInner);
    EXPECT_TRUE(innerFocused);
    EXPECT_FALSE(IsWindow(g_outer));
    EXPECT_FALSE(IsWindow(g_inner));
    // Both loops have ended, so the owner is enabled and active again.
    EXPECT_TRUE(IsWindowEnabled(main));
    EXPECT_EQ(GetActiveWindow(), main);
    // Neither loop ran out of input and steps before its dialog ended, and every step was used.
    EXPECT_EQ(ui.starvations(), 0);
    EXPECT_FALSE(ui.stepsPending());
}

TEST_F(DialogTest, EndDialogFromOutsideTheLoopWakesIt)
{
    // An idle step (as a timer or another window would) ends the dialog while
    // its loop waits for input: the loop must notice without more input.
    ui.then([&] { EXPECT_TRUE(EndDialog(GetActiveWindow(), 42)); });
    // Any value passed to EndDialog comes back, even one that is no control id.
    EXPECT_EQ(DialogBoxIndirectParamA(nullptr, &kInner, nullptr, innerProc, 0), 42);
    EXPECT_EQ(ui.starvations(), 0);
    MSG m;
    // Unlike a starved loop, this loop leaves no WM_QUIT behind.
    EXPECT_FALSE(PeekMessageA(&m, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE));
}

TEST_F(DialogTest, CenteredDialogSitsInTheMiddleOfItsOwner)
{
    HWND main = topLevel(100, 50, 400, 300, WS_OVERLAPPED | WS_CAPTION | WS_VISIBLE);
    HWND dlg = CreateDialogIndirectParamA(nullptr, &kInner, main, innerProc, 0);
    ASSERT_TRUE(dlg);
    RECT d, m;
    GetWindowRect(dlg, &d);
    GetWindowRect(main, &m);
    // Whole-pixel halving can put the two centres one pixel apart.
    EXPECT_LE(std::abs((d.left + d.right) / 2 - (m.left + m.right) / 2), 1);
    EXPECT_LE(std::abs((d.top + d.bottom) / 2 - (m.top + m.bottom) / 2), 1);
}

TEST_F(DialogTest, ALoopWithNothingLeftToDoEndsInsteadOfHanging)
{
    // With no steps queued the loop has nothing to wait for. It starves once and ends with
    // IDCANCEL.
    INT_PTR r = DialogBoxIndirectParamA(nullptr, &kInner, nullptr, innerProc, 0);
    EXPECT_EQ(r, IDCANCEL);
    EXPECT_EQ(ui.starvations(), 1);
    MSG m;
    EXPECT_TRUE(PeekMessageA(&m, nullptr, 0, 0, PM_REMOVE));  // the quit is passed on outwards
    EXPECT_EQ(m.message, WM_QUIT);
}

TEST_F(DialogTest, BadTemplatesAreRefused)
{
    DLGTEMPLATE t = kInner;
    // An item count with no item array.
    t.itemCount = 3;
    t.items = nullptr;
    EXPECT_EQ(CreateDialogIndirectParamA(nullptr, &t, nullptr, innerProc, 0), nullptr);
    EXPECT_EQ(CreateDialogIndirectParamA(nullptr, nullptr, nullptr, innerProc, 0), nullptr);
    // One control of an unknown class makes the whole dialog fail, and the modal call then returns
    // -1.
    DLGITEMTEMPLATE unknown = {"NoSuchClass", 0, 1, "", 0, 0, 10, 10, WS_VISIBLE, 0};
    t.items = &unknown;
    t.itemCount = 1;
    EXPECT_EQ(CreateDialogIndirectParamA(nullptr, &t, nullptr, innerProc, 0), nullptr);
    EXPECT_EQ(DialogBoxIndirectParamA(nullptr, &t, nullptr, innerProc, 0), -1);
}

// The label 20 has no tab stop, so its mnemonic N passes the focus on to the field 21. "A&&B"
// shows a literal ampersand and has no mnemonic. 25 is disabled.
const DLGITEMTEMPLATE kMnemonicItems[] = {
    {"Rec", 0, 20, "&Name:", 4, 4, 40, 10, WS_VISIBLE, 0},
    {"Rec", 0, 21, "", 50, 4, 40, 10, WS_VISIBLE | WS_TABSTOP, 0},
    {"Rec", 0, 22, "&Go", 4, 16, 40, 10, WS_VISIBLE | WS_TABSTOP, 0},
    {"Rec", 0, 23, "Che&ck", 4, 28, 40, 10, WS_VISIBLE | WS_TABSTOP, 0},
    {"Rec", 0, 24, "A&&B", 4, 40, 40, 10, WS_VISIBLE | WS_TABSTOP, 0},
    {"Rec", 0, 25, "&Off", 50, 40, 40, 10, WS_VISIBLE | WS_TABSTOP | WS_DISABLED, 0},
};
const DLGTEMPLATE kMnemonicDialog = {WS_POPUP | WS_CAPTION | WS_VISIBLE | DS_SETFONT,
                                     0,
                                     10,
                                     10,
                                     100,
                                     60,
                                     "Mnemonics",
                                     "Tahoma",
                                     8,
                                     kMnemonicItems,
                                     6,
                                     nullptr};

TEST_F(DialogTest, MnemonicsMoveFocusPastLabelsAndClickButtons)
{
    HWND dlg = CreateDialogIndirectParamA(nullptr, &kMnemonicDialog, nullptr, recordingDlgProc, 0);
    ASSERT_TRUE(dlg);
    // The controls say what they are; 21 may claim characters.
    LRESULT fieldClaim = 0;
    // The codes each control returns to WM_GETDLGCODE. The dialog tells labels, check boxes and
    // push buttons apart by them.
    const std::pair<int, LRESULT> kinds[] = {{20, DLGC_STATIC},
                                             {22, DLGC_BUTTON | DLGC_UNDEFPUSHBUTTON},
                                             {23, DLGC_BUTTON},
                                             {24, DLGC_BUTTON | DLGC_UNDEFPUSHBUTTON},
                                             {25, DLGC_BUTTON | DLGC_UNDEFPUSHBUTTON}};
    for (auto [id, code] : kinds) {
        const LRESULT c = code;
        recorder().hooks[GetDlgItem(dlg, id)] = [c](UINT m, WPARAM, LPARAM, LRESULT& out) {
            if (m != WM_GETDLGCODE)
                return false;
            out = c;
            return true;
        };
    }
    // fieldClaim is captured by reference, so each case can change what 21 claims without
    // installing the hook again.
    recorder().hooks[GetDlgItem(dlg, 21)] = [&fieldClaim](UINT m, WPARAM, LPARAM, LRESULT& out) {
        if (m != WM_GETDLGCODE)
            return false;
        out = fieldClaim;
        return true;
    };
    watch({BM_CLICK, WM_CHAR});
    ui.pump();
    // 21 is the first tab stop, because the label 20 has none.
    ASSERT_EQ(GetFocus(), GetDlgItem(dlg, 21));

    struct Case {
        const char* what;
        int focus;
        LRESULT claim;
        UINT vk;            // pressed with Alt
        const char* typed;  // or typed plainly
        int focusAfter;
        int clicked;  // the control that gets BM_CLICK, 0 for none
    } cases[] = {
        {"Alt+G clicks a push button, the focus stays", 21, 0, 'G', nullptr, 21, 22},
        {"a plain letter too when the focus wants no characters", 21, 0, 0, "g", 21, 22},
        {"a label's mnemonic focuses the control after it", 23, 0, 'N', nullptr, 21, 0},
        {"a check box takes the focus and is clicked", 21, 0, 'C', nullptr, 23, 23},
        {"upper case is the same letter", 21, 0, 0, "G", 21, 22},
        {"&& is no mnemonic", 21, 0, 'B', nullptr, 21, 0},
        {"a disabled button is skipped", 21, 0, 'O', nullptr, 21, 0},
        {"a control that wants characters keeps plain letters", 21, DLGC_WANTCHARS, 0, "g", 21, 0},
        {"but not Alt+letters", 21, DLGC_WANTCHARS, 'G', nullptr, 21, 22},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Focus and claim are set, pumped, and the log is cleared before the key, so only the
        // key's effects are checked.
        SetFocus(GetDlgItem(dlg, c.focus));
        fieldClaim = c.claim;
        ui.pump();
        recorder().clear();
        if (c.typed)
            ui.type(c.typed);
        else
            ui.key(c.vk, corvane::testing::kAlt);
        ui.pump();
        EXPECT_EQ(GetFocus(), GetDlgItem(dlg, c.focus == c.focusAfter ? c.focus : c.focusAfter));
        // A mnemonic clicks at most one control, and only once.
        const auto clicks = recorder().of(BM_CLICK);
        if (c.clicked) {
            ASSERT_EQ(clicks.size(), 1u);
            EXPECT_EQ(clicks[0].hwnd, GetDlgItem(dlg, c.clicked));
        } else {
            EXPECT_TRUE(clicks.empty());
        }
        // The letter reaches the focus only when nothing took it.
        const bool reached = !recorder().of(WM_CHAR).empty();
        EXPECT_EQ(reached, c.typed && c.claim == DLGC_WANTCHARS);
    }
}

}  // namespace
