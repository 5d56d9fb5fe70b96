// Windows, messages, focus, capture, mouse routing and painting.

#include "platform/user/testing/UserTestSupport.h"
#include "platform/user/WindowManager.h"

#include <functional>
#include <tuple>

using namespace corvane::user::test;
using corvane::host::MouseButton;

namespace {

// Makes `h` answer WM_PAINT by filling far more than itself with `colour`,
// so that only the clipping decides which pixels it reaches.
void paintsIn(HWND h, COLORREF colour)
{
    // The hook answers WM_PAINT alone. Returning true with `out` set makes `out` the procedure's
    // result; any other message returns false and takes the usual path.
    recorder().hooks[h] = [h, colour](UINT m, WPARAM, LPARAM, LRESULT& out) {
        if (m != WM_PAINT)
            return false;
        PAINTSTRUCT ps;
        HDC dc = BeginPaint(h, &ps);
        // A thousand pixels square is larger than any window in these tests, so the fill is
        // limited only by the clip region that BeginPaint sets up.
        RECT all{0, 0, 1000, 1000};
        HBRUSH b = CreateSolidBrush(colour);
        FillRect(dc, &all, b);
        // The brush is used only by FillRect and can go at once. The DC stays valid until
        // EndPaint.
        DeleteObject(b);
        EndPaint(h, &ps);
        out = 0;
        return true;
    };
}

// The fixture adds nothing to UserTest. It exists so these tests share the WindowTest name.
class WindowTest : public UserTest {};

// Handles of destroyed windows and invented values must fail in every query and action, and must
// set ERROR_INVALID_WINDOW_HANDLE.
TEST_F(WindowTest, StaleAndMadeUpHandlesAreRefused)
{
    HWND a = topLevel(10, 10, 100, 100);
    HWND c = child(a, 7, 0, 0, 10, 10);
    ASSERT_TRUE(IsWindow(a));
    // Destroying `a` also destroys its child `c`, so both handles are stale from here on.
    ASSERT_TRUE(DestroyWindow(a));
    // A new window may reuse the slot; the old handle still names nothing.
    HWND b = topLevel(10, 10, 100, 100);
    EXPECT_NE(a, b);
    // Four refused handles: the two stale ones, a small made-up value and an all-ones value.
    const HWND bad[] = {a, c, reinterpret_cast<HWND>(0x1234), reinterpret_cast<HWND>(~std::uintptr_t(0))};
    for (HWND h : bad) {
        // The error is cleared before each handle, so the check after SendMessageA sees the error
        // that this handle caused and not one left from the last turn.
        SetLastError(0);
        EXPECT_FALSE(IsWindow(h));
        // A refused handle makes SendMessageA return 0 without calling any procedure.
        EXPECT_EQ(SendMessageA(h, WM_SETTEXT, 0, reinterpret_cast<LPARAM>("x")), 0);
        EXPECT_EQ(GetLastError(), ERROR_INVALID_WINDOW_HANDLE);
        EXPECT_FALSE(SetWindowTextA(h, "x"));
        EXPECT_FALSE(PostMessageA(h, WM_USER, 0, 0));
        EXPECT_EQ(GetParent(h), nullptr);
        EXPECT_FALSE(DestroyWindow(h));
        EXPECT_EQ(SetFocus(h), nullptr);
        RECT r;
        EXPECT_FALSE(GetWindowRect(h, &r));
    }
    // Refusing stale handles, even one that may share a slot with `b`, leaves the live window
    // alone.
    EXPECT_TRUE(IsWindow(b));
}

// WM_DESTROY goes parent first, then depth first with the topmost child first (p, c1, g, c2).
// WM_NCDESTROY comes in the exact reverse order (c2, g, c1, p), so children are freed before their
// parents.
TEST_F(WindowTest, DestructionTellsParentsFirstAndFreesChildrenFirst)
{
    watch({WM_DESTROY, WM_NCDESTROY});
    HWND p = topLevel(0, 0, 100, 100);
    HWND c1 = child(p, 1, 0, 0, 10, 10);
    HWND c2 = child(p, 2, 20, 0, 10, 10);
    HWND g = child(c1, 3, 0, 0, 5, 5);
    // The focus is put on the grandchild, so destroying the tree must also clear the focus.
    SetFocus(g);
    ASSERT_TRUE(DestroyWindow(p));
    std::vector<std::pair<HWND, UINT>> got;
    for (const Logged& l : recorder().log)
        got.push_back({l.hwnd, l.msg});
    const std::vector<std::pair<HWND, UINT>> expected = {{p, WM_DESTROY},    {c1, WM_DESTROY},   {g, WM_DESTROY},
                                                         {c2, WM_DESTROY},   {c2, WM_NCDESTROY}, {g, WM_NCDESTROY},
                                                         {c1, WM_NCDESTROY}, {p, WM_NCDESTROY}};
    EXPECT_EQ(got, expected);
    for (HWND h : {p, c1, c2, g})
        EXPECT_FALSE(IsWindow(h));
    // The focus that `g` held is cleared and does not keep naming a dead handle.
    EXPECT_EQ(GetFocus(), nullptr);
}

TEST_F(WindowTest, SystemMenuCopiesGoWithTheirWindowsHoweverTheyAreDestroyed)
{
    // A window's own system menu is made when first asked for; it must go
    // with the window whether the window is destroyed itself, with its
    // owner, or with its parent.
    HWND owner = topLevel(0, 0, 200, 200, WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_VISIBLE);
    HWND owned = CreateWindowExA(0, "Rec", "owned", WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_VISIBLE, 20, 20, 100, 100,
                                 owner, nullptr, nullptr, nullptr);
    HWND inner = child(owner, 1, 0, 0, 50, 50, WS_CHILD | WS_CAPTION | WS_SYSMENU | WS_VISIBLE);
    HWND alone = topLevel(300, 0, 100, 100, WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_VISIBLE);
    // Passing FALSE makes each window's own copy of the system menu here, on first request.
    const HMENU menus[] = {GetSystemMenu(owner, FALSE), GetSystemMenu(owned, FALSE), GetSystemMenu(inner, FALSE),
                           GetSystemMenu(alone, FALSE)};
    for (HMENU m : menus)
        ASSERT_TRUE(IsMenu(m));
    // Destroying the lone window frees its menu and no other.
    ASSERT_TRUE(DestroyWindow(alone));
    EXPECT_FALSE(IsMenu(menus[3]));
    // Destroying the owner also takes the owned popup and the child with it, and so frees all
    // three remaining menus.
    ASSERT_TRUE(DestroyWindow(owner));
    for (HMENU m : menus)
        EXPECT_FALSE(IsMenu(m));
}

TEST_F(WindowTest, TreeQueriesAndWindowData)
{
    HWND p = topLevel(0, 0, 200, 100);
    HWND a = child(p, 10, 0, 0, 10, 10);
    HWND b = child(p, 11, 20, 0, 10, 10);
    HWND g = child(a, 12, 0, 0, 5, 5);
    EXPECT_EQ(GetParent(a), p);
    EXPECT_TRUE(IsChild(p, g));
    EXPECT_FALSE(IsChild(a, b));
    EXPECT_FALSE(IsChild(p, p));
    EXPECT_FALSE(IsChild(g, p));
    // Every descendant, each before its children, topmost first; FALSE ends the walk.
    struct Seen {
        std::vector<HWND> windows;
        std::size_t stopAfter;
    };
    // The callback returns FALSE once `stopAfter` windows are recorded. With a limit of 2 it stops
    // after `g`, so `b` is never visited.
    const auto record = [](HWND h, LPARAM l) -> BOOL {
        auto* seen = reinterpret_cast<Seen*>(l);
        seen->windows.push_back(h);
        return seen->windows.size() < seen->stopAfter;
    };
    Seen all{{}, 100};
    EXPECT_TRUE(EnumChildWindows(p, record, reinterpret_cast<LPARAM>(&all)));
    // The order is `a`, then its child `g`, then `b`: depth first, with creation order as z-order,
    // so the first child created is topmost.
    EXPECT_EQ(all.windows, (std::vector<HWND>{a, g, b}));
    Seen two{{}, 2};
    EnumChildWindows(p, record, reinterpret_cast<LPARAM>(&two));
    EXPECT_EQ(two.windows, (std::vector<HWND>{a, g}));
    EXPECT_EQ(GetDlgItem(p, 11), b);
    EXPECT_EQ(GetDlgItem(p, 12), nullptr);  // direct children only
    EXPECT_EQ(GetDlgCtrlID(g), 12);
    EXPECT_EQ(GetWindow(p, GW_CHILD), a);  // creation order is the z-order
    EXPECT_EQ(GetWindow(a, GW_HWNDNEXT), b);
    // "héllo" is 6 bytes, because the é takes two bytes.
    EXPECT_TRUE(SetWindowTextA(a, "héllo"));
    char buf[4];
    // A 4-byte buffer holds 3 bytes plus the terminator: "h" and both bytes of é.
    // GetWindowTextLengthA still counts all 6 bytes.
    EXPECT_EQ(GetWindowTextA(a, buf, sizeof buf), 3);  // truncated, terminated
    EXPECT_STREQ(buf, "h\xc3\xa9");
    EXPECT_EQ(GetWindowTextLengthA(a), 6);
    SetWindowLongPtrA(a, GWLP_USERDATA, 42);
    EXPECT_EQ(GetWindowLongPtrA(a, GWLP_USERDATA), 42);
    // Index 0 would read the window's extra bytes. Its class declares none, so the read is refused
    // and gives 0.
    EXPECT_EQ(GetWindowLongPtrA(a, 0), 0);  // no extra bytes: refused
    EXPECT_TRUE(SetPropA(a, "k", reinterpret_cast<HANDLE>(5)));
    EXPECT_EQ(GetPropA(a, "k"), reinterpret_cast<HANDLE>(5));
    EXPECT_EQ(RemovePropA(a, "k"), reinterpret_cast<HANDLE>(5));
    EXPECT_EQ(GetPropA(a, "k"), nullptr);
}

// Subclassing: the new procedure sees messages first and calls the old one.
WNDPROC g_oldProc = nullptr;
// Counts how many WM_USER + 5 messages went through the subclass procedure.
int g_subclassCalls = 0;
// Handles WM_USER + 5 itself by adding 100 to what the previous procedure returns. Every other
// message goes to the previous procedure untouched.
LRESULT subclassProc(HWND h, UINT m, WPARAM w, LPARAM l)
{
    if (m == WM_USER + 5) {
        ++g_subclassCalls;
        // The previous procedure is recProc, whose hook answers 7, so the send returns 107.
        return 100 + CallWindowProcA(g_oldProc, h, m, w, l);
    }
    return CallWindowProcA(g_oldProc, h, m, w, l);
}

TEST_F(WindowTest, SubclassedProcedureChainsToThePreviousOne)
{
    HWND a = topLevel(0, 0, 10, 10);
    recorder().hooks[a] = [](UINT m, WPARAM, LPARAM, LRESULT& out) {
        if (m != WM_USER + 5)
            return false;
        out = 7;
        return true;
    };
    // SetWindowLongPtrA returns the procedure it replaces, and chaining to it needs that value
    // kept.
    g_oldProc = reinterpret_cast<WNDPROC>(SetWindowLongPtrA(a, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(subclassProc)));
    EXPECT_EQ(g_oldProc, recProc);
    EXPECT_EQ(SendMessageA(a, WM_USER + 5, 0, 0), 107);
    EXPECT_EQ(g_subclassCalls, 1);
}

TEST_F(WindowTest, FocusChangesKillTheOldFocusBeforeSettingTheNew)
{
    watch({WM_KILLFOCUS, WM_SETFOCUS});
    HWND top = topLevel(0, 0, 100, 100);
    HWND a = child(top, 1, 0, 0, 10, 10);
    HWND b = child(top, 2, 20, 0, 10, 10);
    struct Case {
        HWND target;
        std::vector<Logged> expected;
    };
    // Showing the top-level window activated it and gave it the focus.
    ASSERT_EQ(GetFocus(), top);
    // Each case starts from the state the case before it left. The wParam of WM_KILLFOCUS names
    // the new focus, and that of WM_SETFOCUS names the old one. Setting the same focus again sends
    // nothing. Setting null sends only WM_KILLFOCUS with 0. Setting a focus from none sends only
    // WM_SETFOCUS with 0.
    const Case cases[] = {
        {a, {{top, WM_KILLFOCUS, reinterpret_cast<WPARAM>(a), 0}, {a, WM_SETFOCUS, reinterpret_cast<WPARAM>(top), 0}}},
        {b, {{a, WM_KILLFOCUS, reinterpret_cast<WPARAM>(b), 0}, {b, WM_SETFOCUS, reinterpret_cast<WPARAM>(a), 0}}},
        {b, {}},  // no change, no message
        {nullptr, {{b, WM_KILLFOCUS, 0, 0}}},
        {a, {{a, WM_SETFOCUS, 0, 0}}},
    };
    for (const Case& c : cases) {
        recorder().clear();
        SetFocus(c.target);
        const auto& log = recorder().log;
        // The sizes are asserted first so that the index loop below cannot read past the expected
        // list.
        ASSERT_EQ(log.size(), c.expected.size());
        for (std::size_t i = 0; i < log.size(); ++i) {
            EXPECT_EQ(log[i].hwnd, c.expected[i].hwnd) << i;
            EXPECT_EQ(log[i].msg, c.expected[i].msg) << i;
            EXPECT_EQ(log[i].wParam, c.expected[i].wParam) << i;
        }
        EXPECT_EQ(GetFocus(), c.target);
    }
}

TEST_F(WindowTest, ActivationMovesBetweenTopLevelWindowsAndTheApplication)
{
    watch({WM_ACTIVATE, WM_ACTIVATEAPP});
    HWND a = topLevel(0, 0, 100, 100);
    HWND b = topLevel(200, 0, 100, 100);
    // `b` was created and shown last, so it is the active window.
    EXPECT_EQ(GetActiveWindow(), b);
    recorder().clear();
    // Clicking `a` makes `b` hear WA_INACTIVE first. Then `a` hears WA_CLICKACTIVE, with lParam
    // naming `b` as the window that lost activation.
    ui.clickAt(a, 5, 5);
    ui.pump();
    auto acts = recorder().of(WM_ACTIVATE);
    ASSERT_EQ(acts.size(), 2u);
    EXPECT_EQ(acts[0].hwnd, b);
    EXPECT_EQ(LOWORD(acts[0].wParam), WA_INACTIVE);
    EXPECT_EQ(acts[1].hwnd, a);
    EXPECT_EQ(LOWORD(acts[1].wParam), WA_CLICKACTIVE);
    EXPECT_EQ(reinterpret_cast<HWND>(acts[1].lParam), b);
    recorder().clear();
    // When the application loses focus, every top-level window gets WM_ACTIVATEAPP, and both the
    // active window and the focus become null.
    ui.host().blurApp();
    ui.pump();
    EXPECT_EQ(recorder().of(WM_ACTIVATEAPP).size(), 2u);  // each top-level window hears it
    EXPECT_EQ(GetFocus(), nullptr);
    EXPECT_EQ(GetActiveWindow(), nullptr);
    // When the application gets focus back, `a`, the window that was active before, becomes active
    // again and gets the focus.
    ui.host().focusApp(0);
    ui.pump();
    EXPECT_EQ(GetActiveWindow(), a);
    EXPECT_EQ(GetFocus(), a);
}

TEST_F(WindowTest, CaptureGetsMouseMessagesOutsideItsWindow)
{
    watch({WM_MOUSEMOVE, WM_LBUTTONUP, WM_CAPTURECHANGED});
    HWND a = topLevel(100, 100, 50, 50);
    HWND b = topLevel(300, 100, 50, 50);
    SetCapture(a);
    struct Case {
        POINT screen;
        POINT client;
    } cases[] = {{{120, 130}, {20, 30}}, {{310, 110}, {210, 10}}, {{5, 5}, {-95, -95}}};
    for (const Case& c : cases) {
        recorder().clear();
        ui.move(c.screen);
        ui.pump();
        auto moves = recorder().of(WM_MOUSEMOVE);
        ASSERT_EQ(moves.size(), 1u);
        EXPECT_EQ(moves[0].hwnd, a);
        EXPECT_EQ(GET_X_LPARAM(moves[0].lParam), c.client.x);
        EXPECT_EQ(GET_Y_LPARAM(moves[0].lParam), c.client.y);
    }
    recorder().clear();
    // Taking the capture for `b` tells `a` with lParam `b`. Releasing it then tells `b` with
    // lParam 0.
    SetCapture(b);
    ReleaseCapture();
    auto changes = recorder().of(WM_CAPTURECHANGED);
    ASSERT_EQ(changes.size(), 2u);
    EXPECT_EQ(changes[0].hwnd, a);
    EXPECT_EQ(reinterpret_cast<HWND>(changes[0].lParam), b);
    EXPECT_EQ(changes[1].hwnd, b);
    EXPECT_EQ(changes[1].lParam, 0);
    // Without capture the window under the pointer gets it.
    recorder().clear();
    // (320,120) lies inside `b`, which spans 300 to 350 and 100 to 150.
    ui.move({320, 120});
    ui.pump();
    auto moves = recorder().of(WM_MOUSEMOVE);
    ASSERT_EQ(moves.size(), 1u);
    EXPECT_EQ(moves[0].hwnd, b);
}

TEST_F(WindowTest, DoubleClickNeedsTheClassStyleAndTimeAndDistanceLimits)
{
    watch({WM_LBUTTONDOWN, WM_LBUTTONDBLCLK});
    struct Case {
        const char* cls;
        unsigned gapMs;
        int dx;
        UINT second;
    } cases[] = {
        {"Rec", 100, 0, WM_LBUTTONDBLCLK}, {"Rec", 500, 2, WM_LBUTTONDBLCLK},    {"Rec", 501, 0, WM_LBUTTONDOWN},
        {"Rec", 100, 3, WM_LBUTTONDOWN},   {"RecNoDbl", 100, 0, WM_LBUTTONDOWN},
    };
    for (const Case& c : cases) {
        HWND w = topLevel(10, 10, 100, 100, WS_POPUP | WS_VISIBLE, c.cls);
        ui.pump();
        // A second of clock time puts any click from an earlier case outside the time limit.
        ui.advance(1000);  // far from any earlier click
        recorder().clear();
        ui.clickAt(w, 20, 20);
        ui.pump();
        ui.host().advance(c.gapMs);
        ui.clickAt(w, 20 + c.dx, 20);
        ui.pump();
        ASSERT_EQ(recorder().log.size(), 2u) << c.cls << " " << c.gapMs;
        EXPECT_EQ(recorder().log[0].msg, WM_LBUTTONDOWN);
        EXPECT_EQ(recorder().log[1].msg, c.second) << c.cls << " " << c.gapMs << " " << c.dx;
        // Each case works on a window of its own, so no click history carries over to the next
        // case.
        DestroyWindow(w);
    }
    // A third click in a row is a plain click again.
    HWND w = topLevel(10, 10, 100, 100);
    ui.advance(1000);
    recorder().clear();
    // The clicks give a down, then a double click, then a plain down again: a click that completed
    // a double click does not start a new pair.
    for (int i = 0; i < 3; ++i)
        ui.clickAt(w, 5, 5);
    ui.pump();
    ASSERT_EQ(recorder().log.size(), 3u);
    EXPECT_EQ(recorder().log[2].msg, WM_LBUTTONDOWN);
}

TEST_F(WindowTest, SetCursorCarriesTheHitCodeAndAsksTheParentFirst)
{
    watch({WM_SETCURSOR});
    HWND top = topLevel(0, 0, 300, 200);
    // The child sits at (10,10) and is 100 pixels square, with a 1-pixel border and a vertical
    // scroll bar.
    HWND c = child(top, 1, 10, 10, 100, 100, WS_CHILD | WS_VISIBLE | WS_BORDER | WS_VSCROLL);
    struct Case {
        POINT client;  // in c's window coordinates
        int hit;
    } cases[] = {{{50, 50}, HTCLIENT}, {{100 - 1 - 8, 50}, HTVSCROLL}, {{0, 50}, HTBORDER}};
    for (const Case& k : cases) {
        recorder().clear();
        // The points are the child's window coordinates shifted by its (10,10) position, on a
        // top-level window placed at the screen origin.
        ui.move({10 + k.client.x, 10 + k.client.y});
        ui.pump();
        auto sc = recorder().of(WM_SETCURSOR);
        ASSERT_GE(sc.size(), 2u);
        // The child gets it, then passes it to its parent before deciding.
        EXPECT_EQ(sc[0].hwnd, c);
        EXPECT_EQ(sc[1].hwnd, top);
        // The hit code is read as a signed SHORT, because hit codes are signed values.
        EXPECT_EQ(static_cast<SHORT>(LOWORD(sc[0].lParam)), k.hit);
        // The high word names the mouse message that caused the WM_SETCURSOR.
        EXPECT_EQ(HIWORD(sc[0].lParam), WM_MOUSEMOVE);
    }
    // A parent that answers TRUE decides the cursor.
    recorder().hooks[top] = [](UINT m, WPARAM, LPARAM, LRESULT& out) {
        if (m != WM_SETCURSOR)
            return false;
        SetCursor(LoadCursorA(nullptr, IDC_HAND));
        out = TRUE;
        return true;
    };
    ui.move({60, 60});
    ui.pump();
    EXPECT_EQ(ui.host().cursor(), corvane::host::SystemCursor::Hand);
    recorder().hooks.clear();
    // With the hooks gone, a one-pixel move sends WM_SETCURSOR again, and the default processing
    // puts back the class cursor.
    ui.move({61, 60});
    ui.pump();
    EXPECT_EQ(ui.host().cursor(), corvane::host::SystemCursor::Arrow);  // the class cursor
}

// A control that keeps a 20-pixel strip at its right edge as its own
// non-client part, paints it and handles clicks on it.
TEST_F(WindowTest, ControlCarvesAndPaintsItsOwnNonClientStrip)
{
    watch({WM_NCLBUTTONDOWN, WM_LBUTTONDOWN});
    HWND top = topLevel(0, 0, 300, 200);
    // WS_EX_CLIENTEDGE gives a 2-pixel edge on each side, so before the strip the client area is
    // 116 by 26.
    HWND c = child(top, 1, 10, 10, 120, 30, WS_CHILD | WS_VISIBLE, WS_EX_CLIENTEDGE);
    recorder().hooks[c] = [c](UINT m, WPARAM w, LPARAM l, LRESULT& out) {
        if (m == WM_NCCALCSIZE) {
            out = DefWindowProcA(c, m, w, l);
            // The default result is taken first and then 20 pixels are cut off its right side. The
            // order matters, because the default calculation writes the rectangle itself.
            reinterpret_cast<RECT*>(l)->right -= 20;
            return true;
        }
        if (m == WM_NCPAINT) {
            DefWindowProcA(c, m, w, l);
            HDC dc = GetWindowDC(c);
            RECT wr;
            GetWindowRect(c, &wr);
            // The strip in window coordinates, inside the 2-pixel edge. For the 120 by 30 window
            // this is x 98 to 118 and y 2 to 28.
            RECT strip{wr.right - wr.left - 2 - 20, 2, wr.right - wr.left - 2, wr.bottom - wr.top - 2};
            HBRUSH red = CreateSolidBrush(RGB(255, 0, 0));
            FillRect(dc, &strip, red);
            DeleteObject(red);
            ReleaseDC(c, dc);
            out = 0;
            return true;
        }
        return false;
    };
    // The hook was set after creation, so SWP_FRAMECHANGED is what makes a new WM_NCCALCSIZE and
    // WM_NCPAINT apply it.
    SetWindowPos(c, nullptr, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_FRAMECHANGED);
    ui.pump();
    RECT cr;
    GetClientRect(c, &cr);
    EXPECT_EQ(cr.right, 120 - 4 - 20);
    EXPECT_EQ(cr.bottom, 30 - 4);
    // The strip is red on screen; the client area next to it is not.
    EXPECT_EQ(ui.screenPixel(10 + 120 - 2 - 10, 25), RGB(255, 0, 0));
    EXPECT_NE(ui.screenPixel(10 + 120 - 2 - 25, 25), RGB(255, 0, 0));
    // A click in the strip is non-client. The default hit test reports it as HTBORDER. The second
    // click lands at client x 30 - 10 - 2 = 18.
    ui.click({10 + 120 - 2 - 10, 25});
    ui.click({10 + 20, 25});
    ui.pump();
    ASSERT_EQ(recorder().log.size(), 2u);
    EXPECT_EQ(recorder().log[0].msg, WM_NCLBUTTONDOWN);
    EXPECT_EQ(static_cast<int>(recorder().log[0].wParam), HTBORDER);
    EXPECT_EQ(recorder().log[1].msg, WM_LBUTTONDOWN);
    EXPECT_EQ(GET_X_LPARAM(recorder().log[1].lParam), 20 - 2);
}

TEST_F(WindowTest, TimersFireOnTheVirtualClock)
{
    watch({WM_TIMER});
    HWND w = topLevel(0, 0, 10, 10);
    // Timer id 3 with a period of 100 ms, measured on the clock that the UI driver advances.
    SetTimer(w, 3, 100, nullptr);
    ui.advance(99);
    EXPECT_TRUE(recorder().log.empty());
    // The timer fires at exactly 100 ms, not before.
    ui.advance(1);
    ASSERT_EQ(recorder().log.size(), 1u);
    EXPECT_EQ(recorder().log[0].wParam, 3u);
    // By 450 ms the periods ending at 200, 300 and 400 have passed. They arrive as a single
    // WM_TIMER.
    ui.advance(350);  // missed periods come as one message
    EXPECT_EQ(recorder().log.size(), 2u);
    KillTimer(w, 3);
    ui.advance(1000);
    EXPECT_EQ(recorder().log.size(), 2u);
}

TEST_F(WindowTest, WheelGoesUnderThePointerAndClimbsWhenUnhandled)
{
    watch({WM_MOUSEWHEEL});
    HWND top = topLevel(0, 0, 200, 200);
    HWND field = child(top, 1, 0, 0, 50, 50);
    HWND list = child(top, 2, 100, 100, 80, 80);
    HWND other = topLevel(300, 0, 100, 100);
    HWND blocked = topLevel(500, 0, 100, 100);
    EnableWindow(blocked, FALSE);
    struct Case {
        const char* what;
        POINT at;
        HWND capture;
        // The field has the focus in every case. The wheel still goes to the window under the
        // pointer, and if that window leaves the message unhandled it climbs to the parent.
        std::vector<HWND> expected;  // receivers in order, as the message climbs
    } cases[] = {
        {"over the list while the field has the focus", {150, 150}, nullptr, {list, top}},
        {"over the parent itself", {75, 20}, nullptr, {top}},
        {"over another top-level window", {350, 50}, nullptr, {other}},
        {"over a window disabled by a modal dialog", {550, 50}, nullptr, {}},
        {"over no window: the focus", {700, 500}, nullptr, {field, top}},
        {"captured: the capture holder", {350, 50}, list, {list, top}},
    };
    for (const Case& c : cases) {
        SetFocus(field);
        if (c.capture)
            SetCapture(c.capture);
        recorder().clear();
        ui.wheel(c.at, -120);
        ui.pump();
        // The capture is released after each case, so the next case starts without one.
        ReleaseCapture();
        std::vector<HWND> got;
        for (const Logged& l : recorder().log) {
            got.push_back(l.hwnd);
            EXPECT_EQ(GET_WHEEL_DELTA_WPARAM(l.wParam), -120) << c.what;
            // The wheel's lParam holds the screen point as given, not a client point.
            EXPECT_EQ(GET_X_LPARAM(l.lParam), c.at.x) << c.what;  // screen coordinates
        }
        EXPECT_EQ(got, c.expected) << c.what;
    }
}

TEST_F(WindowTest, WindowMovedByTheHostFollowsWithTheMessagesOfAMove)
{
    watch({WM_WINDOWPOSCHANGED, WM_MOVE});
    HWND top = topLevel(10, 20, 100, 80);
    HWND c = child(top, 1, 5, 5, 20, 20);
    recorder().clear();
    corvane::host::Event ev;
    ev.type = corvane::host::EventType::Moved;
    // `hostId` names the host window behind `top`. The move arrives as a host event, not as a call
    // on the window.
    ev.window = corvane::user::WindowManager::current().get(top)->hostId;
    ev.x = 300;
    ev.y = 200;
    ui.host().inject(ev);
    ui.pump();
    RECT r;
    GetWindowRect(top, &r);
    EXPECT_EQ(r.left, 300);
    EXPECT_EQ(r.top, 200);
    // The host move changes only the position. The size stays 100.
    EXPECT_EQ(r.right - r.left, 100);
    EXPECT_EQ(recorder().of(WM_WINDOWPOSCHANGED).size(), 1u);
    // Clicks are hit-tested where the window now is.
    watch({WM_LBUTTONDOWN});
    // The window now starts at (300,200), so (310,210) is at (10,10) inside it, which lies within
    // `c` at 5 to 25.
    ui.click({300 + 10, 200 + 10});
    ui.pump();
    ASSERT_EQ(recorder().of(WM_LBUTTONDOWN).size(), 1u);
    EXPECT_EQ(recorder().of(WM_LBUTTONDOWN)[0].hwnd, c);
}

TEST_F(WindowTest, HostCloseRequestArrivesAsCloseUnlessAModalDialogHoldsTheWindow)
{
    watch({WM_CLOSE});
    HWND main = topLevel(0, 0, 200, 200, WS_OVERLAPPED | WS_VISIBLE);
    auto requestClose = [&](HWND h) {
        corvane::host::Event ev;
        ev.type = corvane::host::EventType::CloseRequest;
        ev.window = corvane::user::WindowManager::current().get(h)->hostId;
        ui.host().inject(ev);
        ui.pump();
    };
    // Disabled under a dialog it owns: the dialog comes forward, nothing closes.
    HWND dialog = CreateWindowExA(0, "Rec", "dialog", WS_POPUP | WS_CAPTION | WS_VISIBLE, 20, 20, 100, 80, main,
                                  nullptr, nullptr, nullptr);
    // The owner is disabled, the state a modal dialog leaves its owner in.
    EnableWindow(main, FALSE);
    SetActiveWindow(main);
    // A close request for the disabled owner sends no WM_CLOSE. Instead the dialog it owns becomes
    // the active window.
    requestClose(main);
    EXPECT_TRUE(recorder().log.empty());
    EXPECT_EQ(GetActiveWindow(), dialog);
    EXPECT_TRUE(IsWindow(main));

    EnableWindow(main, TRUE);
    DestroyWindow(dialog);
    // Once the owner is enabled and its dialog is gone, the request arrives as WM_CLOSE, and the
    // default processing destroys the window.
    requestClose(main);
    ASSERT_EQ(recorder().log.size(), 1u);
    EXPECT_EQ(recorder().log[0].hwnd, main);
    EXPECT_FALSE(IsWindow(main));  // DefWindowProc's answer to WM_CLOSE
}

TEST_F(WindowTest, KeysGoToTheFocusWithModifierStateAndControlCharacters)
{
    watch({WM_KEYDOWN, WM_CHAR, WM_SYSKEYDOWN});
    HWND top = topLevel(0, 0, 200, 200);
    HWND c = child(top, 1, 0, 0, 50, 50);
    SetFocus(c);
    SHORT shiftDuring = 0;
    // GetKeyState is read inside the WM_KEYDOWN handler, so it checks the modifier state that was
    // current when that message was made.
    recorder().hooks[c] = [&](UINT m, WPARAM w, LPARAM, LRESULT&) {
        if (m == WM_KEYDOWN && w == VK_TAB)
            shiftDuring = GetKeyState(VK_SHIFT);
        return false;
    };
    ui.key(VK_TAB, corvane::testing::kShift);
    ui.type("é!");
    ui.pump();
    EXPECT_TRUE(shiftDuring & 0x8000);
    // Once the key event is over, Shift reads as up again.
    EXPECT_FALSE(GetKeyState(VK_SHIFT) & 0x8000);
    auto chars = recorder().of(WM_CHAR);
    ASSERT_EQ(chars.size(), 3u);
    EXPECT_EQ(chars[0].wParam, static_cast<WPARAM>('\t'));  // from TranslateMessage
    // One WM_CHAR carries the whole code point U+00E9, even though it is two bytes in the text
    // given.
    EXPECT_EQ(chars[1].wParam, 0xE9u);                      // one code point per WM_CHAR
    EXPECT_EQ(chars[2].wParam, static_cast<WPARAM>('!'));
    for (const Logged& l : recorder().log)
        EXPECT_EQ(l.hwnd, c);
}

TEST_F(WindowTest, DroppedFilesReachTheNearestAcceptingWindow)
{
    watch({WM_DROPFILES});
    HWND top = topLevel(0, 0, 200, 200);
    HWND accepting = child(top, 1, 10, 10, 100, 100, WS_CHILD | WS_VISIBLE, WS_EX_ACCEPTFILES);
    // The drop lands on `inner`, which does not accept files, and climbs to the nearest ancestor
    // that has WS_EX_ACCEPTFILES.
    HWND inner = child(accepting, 2, 10, 10, 30, 30);
    (void)inner;
    ui.drop({25, 25}, {"/tmp/a b.ico", "/tmp/c.exe"});
    ui.drop({150, 150}, {"/tmp/nobody"});  // no accepting window there
    ui.pump();
    auto drops = recorder().of(WM_DROPFILES);
    ASSERT_EQ(drops.size(), 1u);
    EXPECT_EQ(drops[0].hwnd, accepting);
    HDROP h = reinterpret_cast<HDROP>(drops[0].wParam);
    // Index 0xFFFFFFFF asks for the number of files.
    EXPECT_EQ(DragQueryFileA(h, 0xFFFFFFFF, nullptr, 0), 2u);
    char buf[MAX_PATH];
    // The result is the length copied without the terminator: "/tmp/a b.ico" has 12 characters.
    EXPECT_EQ(DragQueryFileA(h, 0, buf, sizeof buf), 12u);
    EXPECT_STREQ(buf, "/tmp/a b.ico");
    // With no buffer, the call gives the length that would be needed: 10 for "/tmp/c.exe".
    EXPECT_EQ(DragQueryFileA(h, 1, nullptr, 0), 10u);
    // An index past the last file gives 0.
    EXPECT_EQ(DragQueryFileA(h, 2, buf, sizeof buf), 0u);
    char small[4];
    // A 4-byte buffer gets 3 characters and a terminator, and the count returned is the 3 copied.
    EXPECT_EQ(DragQueryFileA(h, 1, small, sizeof small), 3u);
    EXPECT_STREQ(small, "/tm");
    POINT pt;
    EXPECT_TRUE(DragQueryPoint(h, &pt));
    // The point is in the accepting window's client coordinates: 25 - 10 = 15.
    EXPECT_EQ(pt.x, 15);
    EXPECT_EQ(pt.y, 15);
    DragFinish(h);
    // After DragFinish the handle names nothing, so even the count is 0.
    EXPECT_EQ(DragQueryFileA(h, 0xFFFFFFFF, nullptr, 0), 0u);  // a finished drop is gone
}

// Painting: parents before children, siblings clipped by the ones above
// them, and the parent kept off its children with WS_CLIPCHILDREN.
TEST_F(WindowTest, PaintOrderAndClipping)
{
    watch({WM_PAINT});
    // WS_CLIPCHILDREN keeps the parent's fill off its children. `upper`, created first, sits above
    // `lower`, and they overlap from 30 to 50.
    HWND top = topLevel(0, 0, 100, 100, WS_POPUP | WS_VISIBLE | WS_CLIPCHILDREN);
    HWND upper = child(top, 1, 10, 10, 40, 40, WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS);
    HWND lower = child(top, 2, 30, 30, 40, 40, WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS);
    std::map<HWND, COLORREF> colours = {{top, RGB(0, 0, 255)}, {upper, RGB(255, 0, 0)}, {lower, RGB(0, 255, 0)}};
    for (const auto& [h, colour] : colours)
        paintsIn(h, colour);
    ui.pump();
    auto paints = recorder().of(WM_PAINT);
    ASSERT_EQ(paints.size(), 3u);
    EXPECT_EQ(paints[0].hwnd, top);
    struct Probe {
        int x, y;
        COLORREF expected;
    } probes[] = {
        {5, 5, RGB(0, 0, 255)},   {20, 20, RGB(255, 0, 0)}, {40, 40, RGB(255, 0, 0)},  // overlap: the upper one
        {60, 60, RGB(0, 255, 0)}, {75, 75, RGB(0, 0, 255)}, {95, 5, RGB(0, 0, 255)},
    };
    for (const Probe& p : probes)
        EXPECT_EQ(ui.screenPixel(p.x, p.y), p.expected) << p.x << "," << p.y;

    // Invalidating the lower child repaints only it, and still not over the upper one.
    recorder().clear();
    InvalidateRect(lower, nullptr, TRUE);
    ui.pump();
    ASSERT_EQ(recorder().of(WM_PAINT).size(), 1u);
    EXPECT_EQ(recorder().log[0].hwnd, lower);
    // Repainting `lower` alone still leaves the overlap red.
    EXPECT_EQ(ui.screenPixel(40, 40), RGB(255, 0, 0));

    // UpdateWindow paints at once; RDW_UPDATENOW with RDW_ALLCHILDREN paints the tree.
    recorder().clear();
    // RDW_UPDATENOW paints before it returns, so no pump is needed to see the three WM_PAINT
    // messages.
    RedrawWindow(top, nullptr, nullptr, RDW_INVALIDATE | RDW_ALLCHILDREN | RDW_UPDATENOW);
    EXPECT_EQ(recorder().of(WM_PAINT).size(), 3u);
    recorder().clear();
    InvalidateRect(upper, nullptr, FALSE);
    // Validating removes the update region that the invalidate added, so nothing is left to paint.
    ValidateRect(upper, nullptr);
    ui.pump();
    EXPECT_TRUE(recorder().of(WM_PAINT).empty());
}

TEST_F(WindowTest, InvalidatingAFramedParentReachesItsChildrenWhereTheyAre)
{
    HWND top = topLevel(0, 0, 200, 150, WS_OVERLAPPED | WS_CAPTION | WS_VISIBLE);
    HWND c = child(top, 1, 10, 10, 50, 40, WS_CHILD | WS_VISIBLE | WS_BORDER);
    HWND far = child(top, 2, 120, 80, 20, 20);
    ui.pump();
    // The rectangle is in top's client coordinates. `c` starts at (10,10) with a 1-pixel border,
    // so `c`'s client area gets 0 to 19.
    RECT part{0, 0, 30, 30};  // covers the top-left of c only
    InvalidateRect(top, &part, TRUE);
    RECT u;
    EXPECT_TRUE(GetUpdateRect(c, &u, FALSE));
    EXPECT_EQ(u.left, 0);
    EXPECT_EQ(u.top, 0);
    EXPECT_EQ(u.right, 30 - 10 - 1);  // less the child's position and border
    EXPECT_EQ(u.bottom, 30 - 10 - 1);
    // `far`, at (120,80), lies outside the invalid part.
    EXPECT_FALSE(GetUpdateRect(far, &u, FALSE));
    ui.pump();
    // After painting, the child's client area is its own colour from its first row.
    EXPECT_EQ(ui.pixel(c, 5, 0), RGB(255, 255, 255));
    EXPECT_EQ(ui.pixel(top, 10, 10), RGB(0, 0, 0));  // the child's border
}

TEST_F(WindowTest, EraseUsesTheClassBrushAndReportsIt)
{
    HWND top = topLevel(0, 0, 60, 60);  // class brush: the window colour
    // Starts as true, so a FALSE proves that the paint handler ran and wrote to it.
    bool fErase = true;
    recorder().hooks[top] = [&](UINT m, WPARAM, LPARAM, LRESULT& out) {
        if (m != WM_PAINT)
            return false;
        PAINTSTRUCT ps;
        BeginPaint(top, &ps);
        fErase = ps.fErase;
        EndPaint(top, &ps);
        out = 0;
        return true;
    };
    ui.pump();
    EXPECT_FALSE(fErase);  // erased by WM_ERASEBKGND already
    // The background was filled with the class brush, white here.
    EXPECT_EQ(ui.pixel(top, 30, 30), RGB(255, 255, 255));
}

TEST_F(WindowTest, ParentsHearOfChildCreationDestructionAndClicks)
{
    watch({WM_PARENTNOTIFY, WM_DESTROY});
    HWND p = topLevel(100, 100, 200, 150);
    HWND c = child(p, 5, 10, 10, 100, 100);
    HWND g = child(c, 6, 20, 30, 40, 40);
    // WS_EX_NOPARENTNOTIFY keeps `quiet`'s own creation, clicks and destruction from being
    // reported to its parent.
    HWND quiet = child(p, 7, 150, 10, 20, 20, WS_CHILD | WS_VISIBLE, WS_EX_NOPARENTNOTIFY);
    ui.pump();
    auto notes = [] {
        std::vector<std::tuple<HWND, WORD, WORD, LPARAM>> r;
        for (const Logged& l : recorder().of(WM_PARENTNOTIFY))
            r.push_back({l.hwnd, LOWORD(l.wParam), HIWORD(l.wParam), l.lParam});
        return r;
    };
    using N = std::vector<std::tuple<HWND, WORD, WORD, LPARAM>>;
    const auto lp = [](HWND h) { return reinterpret_cast<LPARAM>(h); };
    // Creating `c` tells `p`, with id 5. Creating `g` tells `c` and then `p`, each with id 6.
    // `quiet` tells no one.
    EXPECT_EQ(notes(), (N{{p, WM_CREATE, 5, lp(c)}, {c, WM_CREATE, 6, lp(g)}, {p, WM_CREATE, 6, lp(g)}}));

    // A click on the grandchild: each ancestor gets the point in its own client coordinates.
    recorder().clear();
    // `g` is at (20,30) in `c`, so the click at (3,4) is (23,34) for `c`. `c` is at (10,10) in
    // `p`, so it is (33,44) for `p`. The click on `quiet` adds nothing.
    ui.clickAt(g, 3, 4);
    ui.clickAt(quiet, 3, 4);
    ui.pump();
    EXPECT_EQ(notes(), (N{{c, WM_LBUTTONDOWN, 0, MAKELPARAM(23, 34)}, {p, WM_LBUTTONDOWN, 0, MAKELPARAM(33, 44)}}));

    // Destruction is told before the child gets WM_DESTROY.
    recorder().clear();
    DestroyWindow(g);
    DestroyWindow(quiet);
    // The log holds the notes to `c` and `p`, then `g`'s WM_DESTROY, then `quiet`'s WM_DESTROY.
    ASSERT_EQ(recorder().log.size(), 4u);  // two notes, then both windows' WM_DESTROY
    EXPECT_EQ(notes(), (N{{c, WM_DESTROY, 6, lp(g)}, {p, WM_DESTROY, 6, lp(g)}}));
    EXPECT_EQ(recorder().log[2].msg, WM_DESTROY);
    EXPECT_EQ(recorder().log[2].hwnd, g);
}

TEST_F(WindowTest, ShowHideAndRestackKeepPaintOrderClippingAndHitTesting)
{
    // Painting, clipping and hit testing walk the shown children only; after
    // every change of visibility, z-order or parent they must still see the
    // children the way the z-order and the styles say. Four children overlap
    // at one point; each paints its own colour.
    watch({WM_PAINT});
    HWND top = topLevel(0, 0, 100, 100, WS_POPUP | WS_VISIBLE | WS_CLIPCHILDREN);
    HWND other = topLevel(200, 0, 100, 100);
    // Five colours: one for each of the four children and one for `stranger`.
    const COLORREF colours[] = {RGB(255, 0, 0), RGB(0, 255, 0), RGB(0, 0, 255), RGB(255, 255, 0), RGB(0, 255, 255)};
    std::vector<HWND> kids;
    for (int i = 0; i < 4; ++i)
        kids.push_back(child(top, i + 1, 10 + 5 * i, 10 + 5 * i, 50, 50, WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS));
    // `stranger` spans 0 to 50, so once moved under `top` it also covers (27,27).
    HWND stranger = child(other, 9, 0, 0, 50, 50, WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS);
    std::map<HWND, COLORREF> colourOf;
    for (std::size_t i = 0; i < kids.size(); ++i)
        colourOf[kids[i]] = colours[i];
    colourOf[stranger] = colours[4];
    for (const auto& [h, colour] : colourOf)
        paintsIn(h, colour);
    // What the z-order and styles say, read through the public queries.
    auto shownTopFirst = [&] {
        std::vector<HWND> r;
        for (HWND h = GetWindow(top, GW_CHILD); h; h = GetWindow(h, GW_HWNDNEXT))
            if (IsWindowVisible(h))
                r.push_back(h);
        return r;
    };
    struct Step {
        const char* what;
        std::function<void()> change;
    };
    // The steps change visibility both through ShowWindow and through the style bits, restack
    // hidden and shown children, move a child in from another window, and destroy one.
    const Step steps[] = {
        {"as created", [] {}},
        {"a middle child hidden", [&] { ShowWindow(kids[1], SW_HIDE); }},
        {"the last child hidden", [&] { ShowWindow(kids[3], SW_HIDE); }},
        {"the middle child shown again", [&] { ShowWindow(kids[1], SW_SHOW); }},
        {"a hidden child raised",
         [&] { SetWindowPos(kids[3], HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE); }},
        {"the raised child shown through its style",
         [&] { SetWindowLongA(kids[3], GWL_STYLE, GetWindowLongA(kids[3], GWL_STYLE) | WS_VISIBLE); }},
        {"a shown child sent to the bottom",
         [&] { SetWindowPos(kids[0], HWND_BOTTOM, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE); }},
        {"a shown child put behind another",
         [&] { SetWindowPos(kids[3], kids[2], 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE); }},
        {"a child hidden through its style",
         [&] { SetWindowLongA(kids[2], GWL_STYLE, GetWindowLongA(kids[2], GWL_STYLE) & ~WS_VISIBLE); }},
        {"a shown child of another window moved in",
         [&] {
             SetParent(stranger, top);
             kids.push_back(stranger);
         }},
        {"a shown child destroyed",
         [&] {
             DestroyWindow(kids[1]);
             // The list drops the destroyed child so that later steps index the live children.
             kids.erase(kids.begin() + 1);
         }},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        step.change();
        ui.pump();
        // The log is cleared after the pump, so only the paints caused by RedrawWindow are
        // counted.
        recorder().clear();
        RedrawWindow(top, nullptr, nullptr, RDW_INVALIDATE | RDW_ALLCHILDREN | RDW_UPDATENOW);
        const std::vector<HWND> shown = shownTopFirst();
        // The parent first, then the shown children from the bottom up.
        std::vector<HWND> expected{top};
        // The parent paints first, then the shown children from the bottom up: the reverse of the
        // z-order list.
        expected.insert(expected.end(), shown.rbegin(), shown.rend());
        std::vector<HWND> painted;
        for (const Logged& l : recorder().of(WM_PAINT))
            painted.push_back(l.hwnd);
        EXPECT_EQ(painted, expected);
        // At the point all four share, the topmost shown child is seen and hit.
        ASSERT_FALSE(shown.empty());
        POINT p{27, 27};
        // At the shared point, the topmost shown child must be both the window that hit testing
        // finds and the colour on screen.
        EXPECT_EQ(WindowFromPoint(p), shown.front());
        EXPECT_EQ(ui.screenPixel(p.x, p.y), colourOf[shown.front()]);
    }
}
}  // namespace
