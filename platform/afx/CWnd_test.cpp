/*
 * Tests the window layer's CWnd wrapper by driving real windows and checking what the wrapper's
 * handlers log. Recorder maps common messages to handlers that append a formatted line to its log,
 * so each case clears the log, sends one message and compares the joined log and the return value.
 * Later tests subclass an existing window (plainProc logs into g_plainLog), check self-deletion in
 * PostNcDestroy, failed creation and temporary wrappers. The reflection test routes WM_NOTIFY and
 * WM_COMMAND through a ReflectingChild whose log pointer targets its parent's log, so the order
 * between child and parent shows in one list.
 */
#include "AfxTestSupport.h"
#include "platform/afx/CWinApp.h"
#include "platform/afx/CWnd.h"

#include <cstdio>

using corvane::afx::testing::AfxWindowTest;
using corvane::afx::testing::join;

namespace {

// Read by the ON_REGISTERED_MESSAGE entry in Recorder's map; the first test sets it to WM_APP + 50
// before sending that message.
UINT g_registeredMessage = 0;

// Every argument is a long, so the %ld conversions match whatever integer type the caller passed;
// unused trailing arguments are ignored, and output past 127 characters is cut off by snprintf.
std::string fmt(const char* f, long a = 0, long b = 0, long c = 0, long d = 0)
{
    char buf[128];
    std::snprintf(buf, sizeof buf, f, a, b, c, d);
    return buf;
}

// Logs each handler call with the arguments the message map unpacked.
class Recorder : public CWnd {
public:
    std::vector<std::string> log;
    // Tests expect exactly 1 after a successful creation or subclassing.
    int preSubclassCount = 0;
    int postNcDestroyCount = 0;
    // When set, OnCreate returns -1, which the third test expects to make creation fail.
    bool failCreate = false;

    BOOL CreateTopLevel(int x = 100, int y = 100)
    {
        // WS_VSCROLL gives the window its own vertical scroll bar, which the scroll-info checks in
        // the first test rely on.
        return CreateEx(0, AfxRegisterWndClass(CS_DBLCLKS), "Recorder", WS_POPUP | WS_VISIBLE | WS_VSCROLL, x, y, 200,
                        150, nullptr, nullptr);
    }

protected:
    void PreSubclassWindow() override { ++preSubclassCount; }
    void PostNcDestroy() override { ++postNcDestroyCount; }

    afx_msg int OnCreate(LPCREATESTRUCT cs)
    {
        // Guards against a null CREATESTRUCT or name so the log line still forms.
        log.push_back(std::string("create ") + (cs && cs->lpszName ? cs->lpszName : ""));
        // -1 from WM_CREATE aborts the creation; otherwise the base handler runs.
        return failCreate ? -1 : CWnd::OnCreate(cs);
    }
    afx_msg void OnDestroy() { log.push_back("destroy"); }
    afx_msg void OnSize(UINT type, int cx, int cy)
    {
        log.push_back(fmt("size %ld %ld %ld", type, cx, cy));
        // Calling the base handler lets the default processing run, which the subclassing test
        // sees as "plain size" in the old procedure.
        CWnd::OnSize(type, cx, cy);
    }
    afx_msg void OnLButtonDown(UINT flags, CPoint p) { log.push_back(fmt("ldown %ld %ld %ld", flags, p.x, p.y)); }
    afx_msg void OnKeyDown(UINT ch, UINT rep, UINT flags) { log.push_back(fmt("keydown %ld %ld %ld", ch, rep, flags)); }
    afx_msg BOOL OnMouseWheel(UINT flags, short delta, CPoint p)
    {
        log.push_back(fmt("wheel %ld %ld %ld %ld", flags, delta, p.x, p.y));
        return TRUE;
    }
    afx_msg BOOL OnSetCursor(CWnd* pWnd, UINT hit, UINT message)
    {
        // Logs 1 or 0 for whether the reported window is this one; hit is cast to int so HTERROR
        // shows as -2 rather than a large unsigned value.
        log.push_back(fmt("setcursor %ld %ld %ld", pWnd == this, static_cast<int>(hit), message));
        return TRUE;
    }
    afx_msg LRESULT OnNcHitTest(CPoint p)
    {
        // The base handler's default processing computes the hit code; it is logged and passed
        // through unchanged.
        LRESULT hit = CWnd::OnNcHitTest(p);
        log.push_back(fmt("hittest %ld", static_cast<long>(hit)));
        return hit;
    }
    afx_msg void OnContextMenu(CWnd* pWnd, CPoint p)
    {
        log.push_back(fmt("context %ld %ld %ld", pWnd == this, p.x, p.y));
    }
    afx_msg void OnTimer(UINT_PTR id) { log.push_back(fmt("timer %ld", static_cast<long>(id))); }
    afx_msg void OnVScroll(UINT code, UINT pos, CScrollBar* bar)
    {
        log.push_back(fmt("vscroll %ld %ld %ld", code, pos, bar != nullptr));
    }
    afx_msg LRESULT OnApp(WPARAM w, LPARAM l)
    {
        log.push_back("app");
        // Returns the sum of both parameters, e.g. 5 + 7 = 12 in the dispatch table and 1 + 1 = 2
        // in the subclassing test.
        return static_cast<LRESULT>(w) + l;
    }
    afx_msg LRESULT OnRegistered(WPARAM, LPARAM)
    {
        log.push_back("registered");
        return 99;
    }
    afx_msg void OnCommand100() { log.push_back("cmd100"); }
    // Receives the command id itself; the map covers 200 through 210, so 205 logs "range 205" and
    // 211 reaches no handler.
    afx_msg void OnCommandRange(UINT id) { log.push_back(fmt("range %ld", id)); }

    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(Recorder, CWnd)
    ON_WM_CREATE()
    ON_WM_DESTROY()
    ON_WM_SIZE()
    ON_WM_LBUTTONDOWN()
    ON_WM_KEYDOWN()
    ON_WM_MOUSEWHEEL()
    ON_WM_SETCURSOR()
    ON_WM_NCHITTEST()
    ON_WM_CONTEXTMENU()
    ON_WM_TIMER()
    ON_WM_VSCROLL()
    ON_MESSAGE(WM_APP + 1, OnApp)
    ON_REGISTERED_MESSAGE(g_registeredMessage, OnRegistered)
    ON_COMMAND(100, OnCommand100)
    ON_COMMAND_RANGE(200, 210, OnCommandRange)
END_MESSAGE_MAP()

struct DispatchCase {
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
    // Compared with the log joined by the test support's join helper.
    std::string logged;  // empty: no handler runs
    LRESULT result;
    // False where the handler's return value is not what the test checks, such as WM_COMMAND and
    // WM_CONTEXTMENU.
    bool checkResult;
};

TEST_F(AfxWindowTest, MessageMapsUnpackTheFrameworkArguments)
{
    // Must be set before the WM_APP + 50 case is sent so the registered-message entry matches it.
    g_registeredMessage = WM_APP + 50;
    Recorder w;
    ASSERT_TRUE(w.CreateTopLevel());
    EXPECT_EQ(w.log.front(), "create Recorder");
    EXPECT_EQ(CWnd::FromHandlePermanent(w.m_hWnd), &w);
    EXPECT_EQ(w.preSubclassCount, 1);

    // Expected strings come from unpacking: MK_LBUTTON | MK_SHIFT is 1 | 4 = 5 and a WORD of -3
    // comes back as a signed -3; key lParam 0x001E0001 has repeat 1 in the low word and 0x1E = 30
    // in the flag half; the wheel's signed delta -240 sits in the high word with MK_CONTROL = 8
    // below it; SB_THUMBTRACK is 5 with position 300 in the high word; a zero lParam gives no
    // scroll-bar object; WM_APP + 2 has no entry and gets 0 from the default processing.
    const DispatchCase cases[] = {
        {WM_SIZE, SIZE_RESTORED, MAKELPARAM(30, 40), "size 0 30 40", 0, true},
        {WM_LBUTTONDOWN, MK_LBUTTON | MK_SHIFT, MAKELPARAM(static_cast<WORD>(-3), 7), "ldown 5 -3 7", 0, true},
        {WM_KEYDOWN, 'A', 0x001E0001, "keydown 65 1 30", 0, true},
        {WM_MOUSEWHEEL, MAKEWPARAM(MK_CONTROL, static_cast<WORD>(-240)), MAKELPARAM(300, 200), "wheel 8 -240 300 200",
         1, true},
        {WM_SETCURSOR, 0, MAKELPARAM(static_cast<WORD>(HTERROR), WM_LBUTTONDOWN), "setcursor 0 -2 513", 1, true},
        {WM_CONTEXTMENU, 0, MAKELPARAM(static_cast<WORD>(-1), static_cast<WORD>(-1)), "context 0 -1 -1", 0, false},
        {WM_TIMER, 9, 0, "timer 9", 0, true},
        {WM_VSCROLL, MAKEWPARAM(SB_THUMBTRACK, 300), 0, "vscroll 5 300 0", 0, true},
        {WM_APP + 1, 5, 7, "app", 12, true},
        {WM_APP + 50, 0, 0, "registered", 99, true},
        {WM_COMMAND, MAKEWPARAM(100, 0), 0, "cmd100", 0, false},
        {WM_COMMAND, MAKEWPARAM(205, 0), 0, "range 205", 0, false},
        {WM_COMMAND, MAKEWPARAM(211, 0), 0, "", 0, false},
        {WM_APP + 2, 0, 0, "", 0, true},
    };
    for (const auto& c : cases) {
        // Cleared per case so each comparison sees only that message's handler output.
        w.log.clear();
        LRESULT r = ::SendMessageA(w.m_hWnd, c.message, c.wParam, c.lParam);
        EXPECT_EQ(join(w.log), c.logged) << "message " << c.message;
        if (c.checkResult) {
            EXPECT_EQ(r, c.result) << "message " << c.message;
        }
    }

    // Real input arrives with client coordinates and the button in the flags.
    w.log.clear();
    // Synthesised input also produces hit-test and cursor messages, so the log is searched for the
    // click line instead of compared whole.
    session.clickAt(w.m_hWnd, 10, 20);
    session.pump();
    bool sawClick = false;
    for (const auto& s : w.log)
        sawClick = sawClick || s == "ldown 1 10 20";
    EXPECT_TRUE(sawClick) << join(w.log);

    // The base handler runs the default processing: a client point is HTCLIENT.
    w.log.clear();
    // WM_NCHITTEST carries screen coordinates, so the client point (5, 5) is converted first;
    // HTCLIENT is 1, hence "hittest 1".
    POINT inside = session.toScreen(w.m_hWnd, 5, 5);
    EXPECT_EQ(::SendMessageA(w.m_hWnd, WM_NCHITTEST, 0, MAKELPARAM(inside.x, inside.y)), HTCLIENT);
    EXPECT_EQ(join(w.log), "hittest 1");

    // The window's own scroll bar: what is set comes back.
    SCROLLINFO si{};
    si.fMask = SIF_RANGE | SIF_PAGE | SIF_POS;
    si.nMax = 400;
    si.nPage = 101;
    // The position fits the range, since the highest allowed position is nMax - nPage + 1 = 300,
    // so it comes back as set.
    si.nPos = 42;
    ASSERT_TRUE(w.SetScrollInfo(SB_VERT, &si));
    SCROLLINFO back{};
    ASSERT_TRUE(w.GetScrollInfo(SB_VERT, &back));
    EXPECT_EQ(back.nMax, 400);
    EXPECT_EQ(back.nPage, 101u);
    EXPECT_EQ(back.nPos, 42);
    EXPECT_EQ(w.GetScrollPos(SB_VERT), 42);

    // Destruction detaches the handle from the object and calls PostNcDestroy once, while the
    // object itself stays alive on the stack.
    w.DestroyWindow();
    EXPECT_EQ(w.m_hWnd, nullptr);
    EXPECT_EQ(w.postNcDestroyCount, 1);
}

// A window procedure of the window layer's own kind, to subclass.
std::vector<std::string> g_plainLog;
// Logs size and WM_APP + 1, answers WM_APP + 2 with 77 without default processing, and leaves
// everything else to DefWindowProcA.
LRESULT plainProc(HWND h, UINT m, WPARAM w, LPARAM l)
{
    if (m == WM_SIZE)
        g_plainLog.push_back("plain size");
    if (m == WM_APP + 1)
        g_plainLog.push_back("plain app");
    if (m == WM_APP + 2)
        return 77;
    return ::DefWindowProcA(h, m, w, l);
}

HWND createPlain(HWND parent, int id)
{
    // Each session starts with a fresh window layer: register again (a
    // second registration in the same session is refused and harmless).
    WNDCLASSA wc{};
    wc.lpfnWndProc = plainProc;
    wc.lpszClassName = "AfxTestPlain";
    ::RegisterClassA(&wc);
    // For a child, the id travels in the menu parameter; a pop-up gets no parent.
    return ::CreateWindowExA(0, "AfxTestPlain", "", (parent ? WS_CHILD : WS_POPUP) | WS_VISIBLE, 0, 0, 50, 20, parent,
                             reinterpret_cast<HMENU>(static_cast<UINT_PTR>(id)), nullptr, nullptr);
}

TEST_F(AfxWindowTest, SubclassedWindowKeepsItsProcedureAsDefault)
{
    g_plainLog.clear();
    Recorder parent;
    ASSERT_TRUE(parent.CreateTopLevel());
    HWND child = createPlain(parent.m_hWnd, 5);
    ASSERT_NE(child, nullptr);

    Recorder w;
    // No child with id 6 exists, so subclassing fails before anything is attached.
    EXPECT_FALSE(w.SubclassDlgItem(6, &parent));  // no such item
    ASSERT_TRUE(w.SubclassDlgItem(5, &parent));
    EXPECT_EQ(w.preSubclassCount, 1);
    EXPECT_EQ(CWnd::FromHandlePermanent(child), &w);
    Recorder second;
    // The window already has a permanent object, so a second attach is refused.
    EXPECT_FALSE(second.SubclassWindow(child));  // one object per window
    g_plainLog.clear();

    // Unmapped: the old procedure answers. Mapped: the object does, and the
    // old procedure sees the message only when the handler runs the default.
    EXPECT_EQ(::SendMessageA(child, WM_APP + 2, 0, 0), 77);
    // Mapped to OnApp, which answers 1 + 1 = 2 without calling the old procedure, so no "plain
    // app" appears.
    EXPECT_EQ(::SendMessageA(child, WM_APP + 1, 1, 1), 2);
    ::SendMessageA(child, WM_SIZE, 0, MAKELPARAM(3, 4));
    EXPECT_EQ(join(w.log), "app | size 0 3 4");
    EXPECT_EQ(join(g_plainLog), "plain size");

    // Returns the handle and puts the old procedure back, so the next message goes only to
    // plainProc.
    EXPECT_EQ(w.UnsubclassWindow(), child);
    EXPECT_EQ(CWnd::FromHandlePermanent(child), nullptr);
    w.log.clear();
    g_plainLog.clear();
    ::SendMessageA(child, WM_APP + 1, 0, 0);
    EXPECT_TRUE(w.log.empty());
    EXPECT_EQ(join(g_plainLog), "plain app");
}

TEST_F(AfxWindowTest, AutoDeletingWindowAndFailedCreation)
{
    struct SelfDeleting : CWnd {
        bool* deleted;
        explicit SelfDeleting(bool* d) : deleted(d) {}
        ~SelfDeleting() override { *deleted = true; }
        // Deleting here is the last step of destruction, after the handle has been detached.
        void PostNcDestroy() override { delete this; }
    };
    bool deleted = false;
    auto* p = new SelfDeleting(&deleted);
    ASSERT_TRUE(p->CreateEx(0, AfxRegisterWndClass(0), "", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr));
    // Kept because p is freed during the destroy call and must not be read afterwards.
    HWND h = p->m_hWnd;
    ::DestroyWindow(h);
    EXPECT_TRUE(deleted);
    EXPECT_EQ(CWnd::FromHandlePermanent(h), nullptr);

    Recorder failing;
    failing.failCreate = true;
    EXPECT_FALSE(failing.CreateTopLevel());
    EXPECT_EQ(failing.m_hWnd, nullptr);
    // PostNcDestroy runs even though creation was aborted from OnCreate.
    EXPECT_EQ(failing.postNcDestroyCount, 1);

    // A temporary wrapper of a window no object owns never destroys it.
    HWND plain = createPlain(nullptr, 0);
    // Returns a temporary wrapper, not a permanent map entry, as the next check shows.
    CWnd* temp = CWnd::FromHandle(plain);
    ASSERT_NE(temp, nullptr);
    EXPECT_EQ(CWnd::FromHandlePermanent(plain), nullptr);
    // Frees temporary wrappers; the window behind one must stay alive.
    AfxDeleteTempObjects();
    EXPECT_TRUE(::IsWindow(plain));
    ::DestroyWindow(plain);
}

// ---- Reflection ----------------------------------------------------------------

constexpr UINT kCodeReflected = 1;  // handled by the child only
constexpr UINT kCodeShared = 2;     // child first (declines), then the parent
// No child entry exists for this code, so only the parent handles it.
constexpr UINT kCodeParentOnly = 3;
constexpr UINT kCodeTip = 4;  // from a pop-up (control id 0) about its tool 2

class ReflectingChild : public CWnd {
public:
    // Points at the parent's log so child and parent entries interleave in one list.
    std::vector<std::string>* log = nullptr;

protected:
    afx_msg void OnReflected(NMHDR*, LRESULT* pResult)
    {
        log->push_back("child notify");
        *pResult = 42;
    }
    afx_msg BOOL OnShared(NMHDR*, LRESULT*)
    {
        log->push_back("child shared");
        // FALSE from the EX entry lets the notification go on to the parent, whose result 5 then
        // becomes the answer.
        return FALSE;
    }
    afx_msg BOOL OnControlEx()
    {
        log->push_back("child control");
        // TRUE stops routing, so the parent's control-7 handler is not reached.
        return TRUE;
    }
    afx_msg void OnControl() { log->push_back("child control plain"); }

    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(ReflectingChild, CWnd)
    ON_NOTIFY_REFLECT(kCodeReflected, OnReflected)
    ON_NOTIFY_REFLECT_EX(kCodeShared, OnShared)
    ON_CONTROL_REFLECT_EX(7, OnControlEx)
    ON_CONTROL_REFLECT(8, OnControl)
END_MESSAGE_MAP()

class NotifiedParent : public CWnd {
public:
    std::vector<std::string> log;

protected:
    afx_msg void OnNotifyAny(NMHDR* hdr, LRESULT* pResult)
    {
        // Sets 5 for every code it handles; that value is what SendMessageA returns when the
        // parent answers.
        log.push_back(fmt("parent notify %ld", static_cast<long>(hdr->code)));
        *pResult = 5;
    }
    // id is the control id the notification is filed under, and hdr->idFrom is the id inside the
    // record; the tip case logs 0 for the first and 2 for the second.
    afx_msg BOOL OnTip(UINT id, NMHDR* hdr, LRESULT*)
    {
        log.push_back(fmt("tip %ld %ld", static_cast<long>(id), static_cast<long>(hdr->idFrom)));
        return TRUE;
    }
    afx_msg void OnControl7() { log.push_back("parent control 7"); }
    afx_msg void OnControl9() { log.push_back("parent control 9"); }

    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(NotifiedParent, CWnd)
    ON_NOTIFY(kCodeReflected, 31, OnNotifyAny)
    ON_NOTIFY(kCodeShared, 31, OnNotifyAny)
    ON_NOTIFY(kCodeParentOnly, 31, OnNotifyAny)
    ON_NOTIFY_EX_RANGE(kCodeTip, 0, 0xFFFF, OnTip)
    ON_CONTROL(7, 31, OnControl7)
    ON_CONTROL(9, 31, OnControl9)
END_MESSAGE_MAP()

TEST_F(AfxWindowTest, NotificationsAreOfferedToTheSenderFirst)
{
    NotifiedParent parent;
    ASSERT_TRUE(parent.CreateEx(0, AfxRegisterWndClass(0), "", WS_POPUP | WS_VISIBLE, 0, 0, 100, 100, nullptr,
                                nullptr));
    ReflectingChild child;
    child.log = &parent.log;
    // Id 31 is the control id that the parent's ON_NOTIFY and ON_CONTROL entries name.
    ASSERT_TRUE(child.Create(nullptr, "", WS_VISIBLE, CRect(0, 0, 20, 20), &parent, 31));

    struct Case {
        UINT code;
        std::string logged;
        LRESULT result;
    };
    const Case notifies[] = {
        {kCodeReflected, "child notify", 42},
        {kCodeShared, "child shared | parent notify 2", 5},
        {kCodeParentOnly, "parent notify 3", 5},
        {99, "", 0},
    };
    for (const auto& c : notifies) {
        parent.log.clear();
        // The record is filled in as hwndFrom, idFrom, code; the wParam of 31 matches idFrom.
        NMHDR hdr{child.m_hWnd, 31, c.code};
        LRESULT r = ::SendMessageA(parent.m_hWnd, WM_NOTIFY, 31, reinterpret_cast<LPARAM>(&hdr));
        EXPECT_EQ(join(parent.log), c.logged) << c.code;
        EXPECT_EQ(r, c.result) << c.code;
    }
    // Filed under the sender's control id, not the id inside the record.
    CWnd popup;
    // Created with the parent as owner and no id, so its control id is 0 while the record below
    // claims 2.
    ASSERT_TRUE(popup.CreateEx(0, AfxRegisterWndClass(0), "", WS_POPUP, 0, 0, 5, 5, parent.m_hWnd, nullptr));
    parent.log.clear();
    NMHDR tip{popup.m_hWnd, 2, kCodeTip};
    ::SendMessageA(parent.m_hWnd, WM_NOTIFY, 2, reinterpret_cast<LPARAM>(&tip));
    EXPECT_EQ(join(parent.log), "tip 0 2");

    const Case commands[] = {
        {7, "child control", 0},
        {8, "child control plain", 0},
        {9, "parent control 9", 0},
    };
    for (const auto& c : commands) {
        parent.log.clear();
        ::SendMessageA(parent.m_hWnd, WM_COMMAND, MAKEWPARAM(31, c.code), reinterpret_cast<LPARAM>(child.m_hWnd));
        EXPECT_EQ(join(parent.log), c.logged) << c.code;
    }
}

}  // namespace
