/*
 * Runs a real message loop with a pop-up window that owns a tooltip. The tooltip has a callback
 * tool with id 1 and a fixed-text tool with id 2. The session's steps move the mouse over tool 1,
 * advance host time past the initial delay and then quit. The test checks that the tip stays
 * hidden before the delay, shows after it, and that the text request named tool 1.
 */
#include "AfxTestSupport.h"
#include "platform/afx/CToolTipCtrl.h"
#include "platform/afx/CWinApp.h"

#include <cstring>

using corvane::afx::testing::AfxWindowTest;

namespace {

// Relays its mouse messages to the tooltip from the framework's filter and
// answers the text requests, as the programs' pop-up and path field do.
class TippedWnd : public CWnd {
public:
    CToolTipCtrl tip;
    int requests = 0;
    UINT lastId = 0;
    UINT_PTR lastTool = 0;

    // The tooltip sees mouse movement only through RelayEvent, so without this filter the hover
    // would never show the tip.
    BOOL PreTranslateMessage(MSG* pMsg) override
    {
        if (tip.m_hWnd)
            tip.RelayEvent(pMsg);
        return CWnd::PreTranslateMessage(pMsg);
    }

protected:
    afx_msg BOOL OnNeedText(UINT id, NMHDR* pNMHDR, LRESULT* pResult)
    {
        ++requests;
        lastId = id;
        lastTool = pNMHDR->idFrom;
        auto* info = reinterpret_cast<NMTTDISPINFO*>(pNMHDR);
        // idFrom carries the tool id, so tool 1 gets "Sea Green" and any other tool gets "Other".
        std::strcpy(info->szText, pNMHDR->idFrom == 1 ? "Sea Green" : "Other");
        *pResult = 0;
        return TRUE;
    }
    DECLARE_MESSAGE_MAP()
};

// The id range covers whatever control id the tooltip sends; it was created without one, so it
// sends 0, as checked at the end.
BEGIN_MESSAGE_MAP(TippedWnd, CWnd)
    ON_NOTIFY_EX_RANGE(TTN_NEEDTEXT, 0, 0xFFFF, OnNeedText)
END_MESSAGE_MAP()

TEST_F(AfxWindowTest, TooltipShowsCallbackTextAfterTheHoverDelay)
{
    struct App : CWinApp {
        TippedWnd wnd;
        BOOL InitInstance() override
        {
            if (!wnd.CreateEx(0, AfxRegisterWndClass(0), "", WS_POPUP | WS_VISIBLE, 100, 100, 200, 100, nullptr,
                              nullptr))
                return FALSE;
            if (!wnd.tip.Create(&wnd))
                return FALSE;
            // Tool 1's area, (10, 10) to (28, 28), contains the hover point (15, 15) used later.
            wnd.tip.AddTool(&wnd, LPSTR_TEXTCALLBACK, CRect(10, 10, 28, 28), 1);
            wnd.tip.AddTool(&wnd, "Fixed", CRect(40, 10, 58, 28), 2);
            wnd.tip.Activate(TRUE);
            m_pMainWnd = &wnd;
            return TRUE;
        }
        int ExitInstance() override
        {
            wnd.DestroyWindow();
            return 0;
        }
    } app;

    // The starting values are the opposite of the expected ones, so a step that never runs fails
    // the checks.
    bool shownBefore = true, shownAfter = false;
    int tools = 0;
    session.then([&] {
        tools = app.wnd.tip.GetToolCount();
        // Client point (15, 15) lies inside tool 1 and not inside tool 2, which starts at x 40.
        session.move(session.toScreen(app.wnd.m_hWnd, 15, 15));
    });
    session.then([&] {
        shownBefore = app.wnd.tip.IsWindowVisible();
        // Advances 10 past the initial delay, so the control's show timer has come due by the next
        // step.
        session.host().advance(static_cast<unsigned>(app.wnd.tip.GetDelayTime(TTDT_INITIAL)) + 10);
    });
    // Quitting ends Run, and AfxWinMain returns ExitInstance's 0.
    session.then([&] {
        shownAfter = app.wnd.tip.IsWindowVisible();
        ::PostQuitMessage(0);
    });
    EXPECT_EQ(AfxWinMain(nullptr), 0);
    EXPECT_EQ(tools, 2);
    EXPECT_FALSE(shownBefore);
    EXPECT_TRUE(shownAfter);
    EXPECT_GE(app.wnd.requests, 1);
    EXPECT_EQ(app.wnd.lastId, 0u);  // the tooltip window's own control id
    EXPECT_EQ(app.wnd.lastTool, 1u);
}

}  // namespace
