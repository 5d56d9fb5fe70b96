/*
 * Checks painting through the framework's DC classes by reading pixels back from the session. A
 * paint DC draws the invalid region and validates it, a client DC draws at once and is clipped to
 * the client area, and a window DC starts at the outer corner of the frame. Each test makes a
 * popup parent with the COLOR_WINDOW brush, read back as white, and clips its children, so parent
 * pixels next to a child show whether drawing spilled over.
 */
#include "AfxTestSupport.h"
#include "platform/afx/CClientDC.h"
#include "platform/afx/CPaintDC.h"
#include "platform/afx/CWindowDC.h"
#include "platform/afx/CWinApp.h"
#include "platform/afx/CWnd.h"

using corvane::afx::testing::AfxWindowTest;

namespace {

constexpr COLORREF kRed = RGB(200, 0, 0);
constexpr COLORREF kBlue = RGB(0, 0, 200);

// Paints its client area red with a blue square, off screen first and in
// one transfer, the way the programs' panes draw.
class PaintedWnd : public CWnd {
public:
    int paints = 0;
    int erases = 0;
    CRect lastPaintRect;

protected:
    // The old bitmap is selected back into the memory DC before the bitmap is destroyed, so it is
    // no longer selected when it is deleted; EndPaint runs last, in CPaintDC's destructor.
    afx_msg void OnPaint()
    {
        CPaintDC dc(this);
        ++paints;
        lastPaintRect = dc.m_ps.rcPaint;
        CRect client;
        GetClientRect(&client);
        CDC mem;
        mem.CreateCompatibleDC(&dc);
        CBitmap bitmap;
        bitmap.CreateCompatibleBitmap(&dc, client.Width(), client.Height());
        CBitmap* old = mem.SelectObject(&bitmap);
        mem.FillSolidRect(&client, kRed);
        // The blue square covers 5 through 14 on both axes, which the pixel checks at 14 and 15
        // bound.
        mem.FillSolidRect(5, 5, 10, 10, kBlue);
        dc.BitBlt(0, 0, client.Width(), client.Height(), &mem, 0, 0, SRCCOPY);
        mem.SelectObject(old);
    }
    afx_msg BOOL OnEraseBkgnd(CDC* pDC)
    {
        ++erases;
        // Returning nonzero reports the background as erased, so nothing paints it separately.
        return pDC != nullptr;  // never erased separately
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(PaintedWnd, CWnd)
    ON_WM_PAINT()
    ON_WM_ERASEBKGND()
END_MESSAGE_MAP()

TEST_F(AfxWindowTest, PaintDcDrawsIntoTheWindowAndValidatesIt)
{
    CWnd parent;
    LPCTSTR cls = AfxRegisterWndClass(0, nullptr, ::GetSysColorBrush(COLOR_WINDOW));
    ASSERT_TRUE(parent.CreateEx(0, cls, "", WS_POPUP | WS_VISIBLE | WS_CLIPCHILDREN, 50, 50, 120, 80, nullptr,
                                nullptr));
    PaintedWnd w;
    // The child sits at (10,10) in the parent with a size of 40x30, so the first paint covers its
    // whole client area, (0,0,40,30).
    ASSERT_TRUE(w.Create(nullptr, "", WS_VISIBLE, CRect(10, 10, 50, 40), &parent, 7));
    session.pump();
    EXPECT_GE(w.paints, 1);
    EXPECT_EQ(w.lastPaintRect, CRect(0, 0, 40, 30));
    EXPECT_EQ(session.pixel(w.m_hWnd, 0, 0), kRed);
    EXPECT_EQ(session.pixel(w.m_hWnd, 5, 5), kBlue);
    EXPECT_EQ(session.pixel(w.m_hWnd, 14, 14), kBlue);
    EXPECT_EQ(session.pixel(w.m_hWnd, 15, 15), kRed);
    EXPECT_EQ(session.pixel(w.m_hWnd, 39, 29), kRed);
    // (9,9) in the parent lies just outside the child's top-left corner.
    EXPECT_EQ(session.pixel(parent.m_hWnd, 9, 9), RGB(255, 255, 255));  // parent outside the child

    // Validated by EndPaint: pumping again paints nothing.
    const int paints = w.paints;
    session.pump();
    EXPECT_EQ(w.paints, paints);
    // A partial invalidation repaints with that rectangle.
    w.InvalidateRect(CRect(2, 3, 8, 9), FALSE);
    session.pump();
    EXPECT_EQ(w.paints, paints + 1);
    EXPECT_EQ(w.lastPaintRect, CRect(2, 3, 8, 9));

    // A client DC draws at once and is clipped to the child.
    {
        CClientDC dc(&w);
        // The fill goes past the child on every side; (9,9) and (50,40) in the parent lie just
        // outside the child, which spans 10 to 49 by 10 to 39.
        dc.FillSolidRect(-5, -5, 100, 100, kBlue);
    }
    EXPECT_EQ(session.pixel(w.m_hWnd, 30, 20), kBlue);
    EXPECT_EQ(session.pixel(parent.m_hWnd, 9, 9), RGB(255, 255, 255));
    EXPECT_EQ(session.pixel(parent.m_hWnd, 50, 40), RGB(255, 255, 255));
}

TEST_F(AfxWindowTest, WindowDcReachesTheFrame)
{
    CWnd parent;
    LPCTSTR cls = AfxRegisterWndClass(0, nullptr, ::GetSysColorBrush(COLOR_WINDOW));
    ASSERT_TRUE(parent.CreateEx(0, cls, "", WS_POPUP | WS_VISIBLE | WS_CLIPCHILDREN, 50, 50, 120, 80, nullptr,
                                nullptr));
    CWnd framed;
    // The client edge draws a frame inside the child's window rectangle, which runs from (10,10)
    // to (60,40) in the parent.
    ASSERT_TRUE(framed.CreateEx(WS_EX_CLIENTEDGE, cls, "", WS_CHILD | WS_VISIBLE, CRect(10, 10, 60, 40), &parent, 8));
    session.pump();
    CRect window, client;
    framed.GetWindowRect(&window);
    framed.GetClientRect(&client);
    ASSERT_EQ(window.Width() - client.Width(), 4);  // the client edge takes two pixels a side
    {
        CWindowDC dc(&framed);
        // Window DC coordinates start at the outer corner of the frame, so (0,0) lands on parent
        // (10,10) and (Width-1, Height-1) lands on parent (59,39).
        dc.FillSolidRect(0, 0, 1, 1, kRed);  // the frame's top-left pixel
        dc.FillSolidRect(window.Width() - 1, window.Height() - 1, 1, 1, kBlue);
    }
    EXPECT_EQ(session.pixel(parent.m_hWnd, 10, 10), kRed);
    EXPECT_EQ(session.pixel(parent.m_hWnd, 59, 39), kBlue);
    // A client DC starts inside the edge.
    {
        CClientDC dc(&framed);
        // The client origin lies inside the two-pixel edge, at parent (12,12).
        dc.FillSolidRect(0, 0, 1, 1, kBlue);
    }
    EXPECT_EQ(session.pixel(parent.m_hWnd, 12, 12), kBlue);
    // The red corner of the frame is outside the client DC's reach.
    EXPECT_EQ(session.pixel(parent.m_hWnd, 10, 10), kRed);
}

}  // namespace
