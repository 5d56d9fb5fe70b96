/*
 * Tests CDialog and the data exchange through a test session. Each test queues steps with
 * session.then, and the expectations show those steps running one after another while DoModal or
 * AfxWinMain is running. Dialogs come from a registered template with two plain fields, 1001 and
 * 1002. TestDlg exchanges a string and an int with those fields, logs its keyboard filter and its
 * OK and Cancel handlers, and offers onInit and onOpenNested hooks. The later tests follow a key
 * through the filter chain, nest modal dialogs, run whole applications through AfxWinMain, and
 * check where a dialog opens.
 */
#include "platform/afx/AfxResources.h"
#include "AfxTestSupport.h"
#include "platform/afx/CDataExchange.h"
#include "platform/afx/CDialog.h"
#include "platform/afx/CNotSupportedException.h"
#include "platform/afx/CWinApp.h"

#include <functional>

using corvane::afx::testing::AfxWindowTest;
using corvane::afx::testing::join;

namespace {

// Registered in SetUp. kDialogId + 1 is never registered, and the failure test uses it.
constexpr UINT kDialogId = 500;
// The command id that TestDlg's message map sends to OnOpenNested.
constexpr UINT kOpenNested = 300;

// Plain child windows whose text the default processing keeps: enough for
// the data exchange and the keyboard filters, without the standard controls.
const DLGITEMTEMPLATE kItems[] = {
    {"AfxTestField", 0, 1001, "", 10, 10, 80, 12, WS_VISIBLE | WS_TABSTOP | WS_BORDER, 0},
    {"AfxTestField", 0, 1002, "", 10, 30, 80, 12, WS_VISIBLE | WS_TABSTOP | WS_BORDER, 0},
};
// The item count, 2, matches kItems. Both items use the AfxTestField class that SetUp registers.
const DLGTEMPLATE kTemplate{WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_SETFONT,
                            0,
                            20,
                            20,
                            150,
                            80,
                            "Afx Dialog",
                            "MS Sans Serif",
                            8,
                            kItems,
                            2,
                            nullptr};

class DialogTest : public AfxWindowTest {
protected:
    void SetUp() override
    {
        WNDCLASSA wc{};
        // DefWindowProcA keeps the window text, which is all that GetDlgItemText and DDX_Text
        // need.
        wc.lpfnWndProc = ::DefWindowProcA;
        wc.lpszClassName = "AfxTestField";
        ::RegisterClassA(&wc);
        AfxRegisterDialogTemplate(kDialogId, &kTemplate);
    }
    void TearDown() override
    {
        // Clears the registered templates, so each test starts with only what its own SetUp
        // registers.
        AfxClearResources();
        AfxWindowTest::TearDown();
    }
};

class TestDlg : public CDialog {
public:
    explicit TestDlg(CWnd* parent = nullptr) : CDialog(kDialogId, parent) {}

    // The values UpdateData(FALSE) shows when the dialog opens: "alpha" in 1001 and "7" in 1002.
    CString m_name = "alpha";
    int m_count = 7;
    // When set, Enter is consumed by this filter before the dialog manager sees it.
    bool dropEnter = false;
    // Points to ownLog unless a test redirects it to a log it shares with a field.
    std::vector<std::string>* log = &ownLog;
    std::vector<std::string> ownLog;
    std::function<void()> onInit;
    std::function<void()> onOpenNested;

    CString itemText(int id) const
    {
        CString s;
        GetDlgItemText(id, s);
        return s;
    }

protected:
    void DoDataExchange(CDataExchange* pDX) override
    {
        DDX_Text(pDX, 1001, m_name);
        // An int exchange, so text that is not a whole number fails the exchange when saving.
        DDX_Text(pDX, 1002, m_count);
    }
    BOOL OnInitDialog() override
    {
        // The base runs first, so the controls are filled before the test's hook runs.
        CDialog::OnInitDialog();
        if (onInit)
            onInit();
        return TRUE;
    }
    BOOL PreTranslateMessage(MSG* pMsg) override
    {
        if (pMsg->message == WM_KEYDOWN) {
            log->push_back("dialog filter");
            // Returning TRUE consumes the message; the base filter, and so IsDialogMessageA, never
            // sees it.
            if (dropEnter && pMsg->wParam == VK_RETURN)
                return TRUE;
        }
        return CDialog::PreTranslateMessage(pMsg);
    }
    void OnOK() override
    {
        log->push_back("ok");
        CDialog::OnOK();
    }
    void OnCancel() override
    {
        log->push_back("cancel");
        CDialog::OnCancel();
    }
    afx_msg void OnOpenNested()
    {
        if (onOpenNested)
            onOpenNested();
    }

    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(TestDlg, CDialog)
    ON_COMMAND(kOpenNested, OnOpenNested)
END_MESSAGE_MAP()

TEST_F(DialogTest, EnterSavesTheDataAndEndsWithOk)
{
    TestDlg dlg;
    CString shownName, shownCount;
    session.then([&] {
        shownName = dlg.itemText(1001);
        shownCount = dlg.itemText(1002);
        dlg.SetDlgItemText(1001, "beta");
        // Blanks around " 42 " are allowed by the parse, so m_count becomes 42.
        dlg.SetDlgItemText(1002, " 42 ");
        session.key(VK_RETURN);
    });
    EXPECT_EQ(dlg.DoModal(), IDOK);
    EXPECT_EQ(shownName, "alpha");
    EXPECT_EQ(shownCount, "7");
    EXPECT_EQ(dlg.m_name, "beta");
    EXPECT_EQ(dlg.m_count, 42);
    // The window is destroyed at the end of DoModal, and the object no longer holds a handle.
    EXPECT_EQ(dlg.m_hWnd, nullptr);
    EXPECT_EQ(session.starvations(), 0);
}

TEST_F(DialogTest, EscapeAndEndDialogEndTheLoopWithTheirCodes)
{
    struct Case {
        const char* name;
        std::function<void(TestDlg&)> step;
        INT_PTR expected;
    };
    // Each of these ends the dialog without OnOK, so the changed field text is never saved.
    const Case cases[] = {
        {"escape", [&](TestDlg&) { session.key(VK_ESCAPE); }, IDCANCEL},
        {"EndDialog from outside the loop", [](TestDlg& d) { d.EndDialog(1234); }, 1234},
        {"close box", [](TestDlg& d) { d.SendMessage(WM_SYSCOMMAND, SC_CLOSE); }, IDCANCEL},
    };
    for (const auto& c : cases) {
        TestDlg dlg;
        session.then([&] {
            dlg.SetDlgItemText(1001, "changed");
            c.step(dlg);
        });
        EXPECT_EQ(dlg.DoModal(), c.expected) << c.name;
        EXPECT_EQ(dlg.m_name, "alpha") << c.name;  // nothing saved
    }

    // Ended while initialising: no loop runs at all.
    TestDlg early;
    // EndDialog during OnInitDialog: m_bModalLoop is already true, so EndModalLoop records 77 and
    // DoModal skips its loop.
    early.onInit = [&] { early.EndDialog(77); };
    EXPECT_EQ(early.DoModal(), 77);
    EXPECT_EQ(session.starvations(), 0);
    EXPECT_FALSE(session.stepsPending());
}

TEST_F(DialogTest, InvalidNumberKeepsTheDialogOpenOnTheField)
{
    TestDlg dlg;
    int focusAfterOk = 0;
    session.then([&] {
        // "12x" fails the parse, and Fail focuses 1002 and throws. UpdateData returns FALSE, so
        // OnOK returns without ending the dialog, and the next step runs with it still open.
        dlg.SetDlgItemText(1002, "12x");
        session.key(VK_RETURN);
    });
    session.then([&] {
        focusAfterOk = ::GetDlgCtrlID(::GetFocus());
        dlg.EndDialog(5);
    });
    EXPECT_EQ(dlg.DoModal(), 5);
    // A single Enter: one filter entry, then OnOK, which did not close the dialog.
    EXPECT_EQ(join(dlg.ownLog), "dialog filter | ok");
    EXPECT_EQ(focusAfterOk, 1002);
    // The failed exchange left the member unchanged.
    EXPECT_EQ(dlg.m_count, 7);
}

TEST_F(DialogTest, DataExchangeRoundTripAndBindingFailures)
{
    TestDlg dlg;
    // A modeless dialog: Create returns once OnInitDialog has run, with no loop.
    ASSERT_TRUE(dlg.Create(kDialogId));
    EXPECT_EQ(dlg.itemText(1001), "alpha");  // OnInitDialog filled the controls
    dlg.m_name = "\xC3\xA9t\xC3\xA9";
    dlg.m_count = -3;
    // Writes the members out; -3 appears as "-3".
    ASSERT_TRUE(dlg.UpdateData(FALSE));
    EXPECT_EQ(dlg.itemText(1002), "-3");
    dlg.m_name.Empty();
    dlg.m_count = 0;
    ASSERT_TRUE(dlg.UpdateData(TRUE));
    EXPECT_EQ(dlg.m_name, "\xC3\xA9t\xC3\xA9");
    EXPECT_EQ(dlg.m_count, -3);

    // A missing item or a window another object holds cannot be bound.
    CWnd other, holder;
    // The direction is irrelevant here: DDX_Control binds the control whether saving or not.
    CDataExchange dx(&dlg, FALSE);
    auto bindFails = [&](int id) {
        try {
            DDX_Control(&dx, id, other);
        } catch (CNotSupportedException* e) {
            e->Delete();
            return true;
        }
        return false;
    };
    // 4242 is not in the template, so PrepareCtrl throws before any subclassing.
    EXPECT_TRUE(bindFails(4242));
    // holder takes 1001 first, so subclassing it again for other fails.
    ASSERT_TRUE(holder.SubclassDlgItem(1001, &dlg));
    EXPECT_TRUE(bindFails(1001));
    // A failed bind leaves other unattached.
    EXPECT_EQ(other.m_hWnd, nullptr);
    CWnd bound;
    DDX_Control(&dx, 1002, bound);
    EXPECT_EQ(CWnd::FromHandlePermanent(::GetDlgItem(dlg.m_hWnd, 1002)), &bound);
    dlg.DestroyWindow();
    // Destroying the dialog destroys item 1002, and the object bound to it loses its handle.
    EXPECT_EQ(bound.m_hWnd, nullptr);
}

// ---- Keyboard filters -----------------------------------------------------------

class FilterField : public CWnd {
public:
    // Must be set before any key arrives, since the filter writes to it unchecked.
    std::vector<std::string>* log = nullptr;
    BOOL PreTranslateMessage(MSG* pMsg) override
    {
        if (pMsg->message == WM_KEYDOWN)
            log->push_back("field filter");
        // FALSE passes the message on to the next filter.
        return FALSE;
    }

protected:
    afx_msg void OnKeyDown(UINT nChar, UINT, UINT) { log->push_back(nChar == VK_RETURN ? "field enter" : "field key"); }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(FilterField, CWnd)
    ON_WM_KEYDOWN()
END_MESSAGE_MAP()

TEST_F(DialogTest, FiltersRunFromTheTargetUpToTheMainWindowBeforeTheDialogManager)
{
    CWinApp app;
    TestDlg dlg;
    app.m_pMainWnd = &dlg;
    std::vector<std::string> log;
    dlg.log = &log;
    dlg.dropEnter = true;
    FilterField field;
    field.log = &log;
    // Subclassed during init so this object sees the keys; the focus check at the next step
    // expects 1001 to be the first tab stop.
    dlg.onInit = [&] { field.SubclassDlgItem(1001, &dlg); };

    std::string afterEnter, afterKey;
    session.then([&] {
        ASSERT_EQ(::GetFocus(), field.m_hWnd);
        session.key(VK_RETURN);
    });
    session.then([&] {
        afterEnter = join(log);
        log.clear();
        session.key('A');
    });
    session.then([&] {
        afterKey = join(log);
        log.clear();
        session.key(VK_ESCAPE);
    });
    EXPECT_EQ(dlg.DoModal(), IDCANCEL);
    // Enter is dropped by the main window's filter: neither the field nor
    // the dialog manager (OnOK) sees it.
    EXPECT_EQ(afterEnter, "field filter | dialog filter");
    // 'A' passes every filter, and the dialog manager lets it reach the field's OnKeyDown.
    EXPECT_EQ(afterKey, "field filter | dialog filter | field key");
    // Escape passes the filters, and the dialog manager turns it into OnCancel.
    EXPECT_EQ(join(log), "field filter | dialog filter | cancel");
}

TEST_F(DialogTest, NestedModalDialogDisablesItsOwner)
{
    CWnd owner;
    ASSERT_TRUE(owner.CreateEx(0, AfxRegisterWndClass(0), "Owner", WS_POPUP | WS_VISIBLE, 0, 0, 300, 200, nullptr,
                               nullptr));
    TestDlg outer(&owner);
    TestDlg inner(&outer);
    BOOL ownerEnabledInOuter = TRUE, outerEnabledInInner = TRUE, outerEnabledAfterInner = FALSE;
    INT_PTR innerResult = 0;
    // The inner DoModal runs inside outer's command handler, so its loop nests inside outer's
    // loop.
    outer.onOpenNested = [&] { innerResult = inner.DoModal(); };
    session.then([&] {
        ownerEnabledInOuter = owner.IsWindowEnabled();
        // Posted, not sent: outer's loop delivers the command, and the next step already runs
        // inside inner's loop.
        outer.PostMessage(WM_COMMAND, kOpenNested);
    });
    session.then([&] {
        outerEnabledInInner = outer.IsWindowEnabled();
        // Given outer as its parent, inner is owned by outer.
        EXPECT_EQ(::GetWindow(inner.m_hWnd, GW_OWNER), outer.m_hWnd);
        session.key(VK_ESCAPE);
    });
    session.then([&] {
        outerEnabledAfterInner = outer.IsWindowEnabled();
        outer.EndDialog(9);
    });
    EXPECT_EQ(outer.DoModal(), 9);
    EXPECT_EQ(innerResult, IDCANCEL);
    EXPECT_FALSE(ownerEnabledInOuter);
    EXPECT_FALSE(outerEnabledInInner);
    // Inner's DoModal enables outer again before returning.
    EXPECT_TRUE(outerEnabledAfterInner);
    EXPECT_TRUE(owner.IsWindowEnabled());
}

TEST_F(DialogTest, ApplicationWithoutMessageLoop)
{
    struct App : CWinApp {
        INT_PTR dialogResult = 0;
        // Starts non-null, so the null expected below shows that the framework cleared m_pMainWnd
        // when the dialog's window went.
        CWnd* mainAfterModal = reinterpret_cast<CWnd*>(1);
        bool ran = false;
        BOOL InitInstance() override
        {
            AfxEnableControlContainer();
            Enable3dControls();
            TestDlg dlg;
            m_pMainWnd = &dlg;
            dialogResult = dlg.DoModal();
            mainAfterModal = m_pMainWnd;
            return FALSE;  // dlg goes now: the runner must not touch it
        }
        int Run() override
        {
            ran = true;
            return CWinApp::Run();
        }
        // Its 3 is what the test expects AfxWinMain to return.
        int ExitInstance() override { return 3; }
    } app;
    EXPECT_EQ(AfxGetApp(), &app);
    session.then([&] { session.key(VK_ESCAPE); });
    EXPECT_EQ(AfxWinMain(nullptr), 3);
    EXPECT_EQ(app.dialogResult, IDCANCEL);
    // InitInstance returned FALSE, so Run was never called.
    EXPECT_FALSE(app.ran);
    EXPECT_EQ(app.mainAfterModal, nullptr);  // forgotten when its window went
}

TEST_F(DialogTest, ApplicationRunsItsLoopUntilQuit)
{
    struct MainWnd : CWnd {
        std::vector<std::string> keys;
        BOOL PreTranslateMessage(MSG* pMsg) override
        {
            if (pMsg->message == WM_KEYDOWN)
                keys.push_back(std::to_string(pMsg->wParam));
            return FALSE;
        }
    };
    struct App : CWinApp {
        MainWnd main;
        CWnd child;
        corvane::host::Host* hostDuringRun = nullptr;
        BOOL InitInstance() override
        {
            // Records which host is current while the application initialises.
            hostDuringRun = corvane::host::currentHost();
            if (!main.CreateEx(0, AfxRegisterWndClass(0), "Main", WS_POPUP | WS_VISIBLE, 0, 0, 100, 100, nullptr,
                               nullptr))
                return FALSE;
            child.Create(nullptr, "", WS_VISIBLE, CRect(0, 0, 10, 10), &main, 1);
            m_pMainWnd = &main;
            return TRUE;
        }
        int ExitInstance() override
        {
            main.DestroyWindow();
            // The expected 104 means the base returns the quit code 4 posted below, plus 100.
            return CWinApp::ExitInstance() + 100;
        }
    } app;
    // The run uses its own host: input comes from there.
    corvane::host::HeadlessHost other;
    session.then([&] {
        ::SetFocus(app.child.m_hWnd);
        // The key is sent through the run's own host, not the session's.
        other.keyDown('K');
        other.keyUp('K');
    });
    session.then([] { ::PostQuitMessage(4); });
    EXPECT_EQ(AfxWinMain(&other), 104);
    EXPECT_EQ(app.hostDuringRun, &other);
    EXPECT_EQ(corvane::host::currentHost(), &session.host());  // put back
    // The key reached the main window's filter on its way to the child.
    EXPECT_EQ(join(app.main.keys), std::to_string('K'));
}

// An about box as the programs have it: nothing but an empty map.
class PlainDlg : public CDialog {
public:
    PlainDlg() : CDialog(kDialogId) {}
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(PlainDlg, CDialog)
END_MESSAGE_MAP()

TEST_F(DialogTest, EmptyMapKeepsTheDialogsOwnHandling)
{
    PlainDlg dlg;
    session.then([&] { session.key(VK_RETURN); });
    // The empty map keeps CDialog's IDOK and IDCANCEL entries. The same object runs a second
    // DoModal because the first one left m_hWnd null.
    EXPECT_EQ(dlg.DoModal(), IDOK);
    session.then([&] { session.key(VK_ESCAPE); });
    EXPECT_EQ(dlg.DoModal(), IDCANCEL);
}

TEST_F(DialogTest, UnknownTemplateFails)
{
    // Never registered, so DoModal returns -1 and Create fails.
    CDialog dlg(kDialogId + 1);
    EXPECT_EQ(dlg.DoModal(), -1);
    EXPECT_FALSE(dlg.Create(kDialogId + 1));
}

TEST_F(DialogTest, DialogThatDidNotPlaceItselfOpensCentred)
{
    // With a 1000 x 800 screen, a main dialog of width w opens at x = (1000 - w) / 2.
    session.host().setScreenSize(1000, 800);
    CWnd owner;
    ASSERT_TRUE(owner.CreateEx(0, AfxRegisterWndClass(0), "Owner", WS_POPUP | WS_VISIBLE, 100, 50, 400, 300, nullptr,
                               nullptr));

    struct Case {
        const char* name;
        CWnd* parent;
        std::function<void(TestDlg&)> init;
        std::function<CPoint(const CRect&)> expected;
    };
    // The owner sits at (100, 50) and is 400 x 300, so an owned dialog of width w opens at x = 100
    // + (400 - w) / 2; one that moved itself in OnInitDialog keeps its (7, 9).
    const Case cases[] = {
        {"main window: on the screen", nullptr, nullptr,
         [](const CRect& r) { return CPoint((1000 - r.Width()) / 2, (800 - r.Height()) / 2); }},
        {"owned: on the owner", &owner, nullptr,
         [](const CRect& r) { return CPoint(100 + (400 - r.Width()) / 2, 50 + (300 - r.Height()) / 2); }},
        {"placed itself: stays", nullptr,
         [](TestDlg& d) { d.SetWindowPos(nullptr, 7, 9, 0, 0, SWP_NOSIZE | SWP_NOZORDER); },
         [](const CRect&) { return CPoint(7, 9); }},
    };
    for (const auto& c : cases) {
        TestDlg dlg(c.parent);
        if (c.init)
            dlg.onInit = [&] { c.init(dlg); };
        CRect shown;
        session.then([&] {
            dlg.GetWindowRect(&shown);
            dlg.EndDialog(IDOK);
        });
        dlg.DoModal();
        EXPECT_EQ(shown.TopLeft(), c.expected(shown)) << c.name;
    }

    // Larger than the screen: the caption stays on it.
    session.host().setScreenSize(200, 100);
    TestDlg big;
    CRect shown;
    session.then([&] {
        big.GetWindowRect(&shown);
        big.EndDialog(IDOK);
    });
    big.DoModal();
    // The screen is smaller than the dialog, so centring would give negative coordinates; the
    // dialog is placed at (0, 0) instead.
    EXPECT_EQ(shown.TopLeft(), CPoint(0, 0));
}

}  // namespace
