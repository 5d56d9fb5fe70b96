// TrackMouseEvent: one tracked window per thread. WM_MOUSELEAVE comes when the
// pointer is no longer over the tracked part (client area, or the non-client
// area with TME_NONCLIENT) of the window; WM_MOUSEHOVER when it has rested
// within a small square for the hover time on the timer clock. Either message
// ends its kind of tracking, and leaving ends both.

#include "platform/user/MouseTracker.h"

#include "platform/user/SystemMetrics.h"
#include "platform/user/WindowManager.h"

#include <algorithm>
#include <cstdlib>

namespace corvane::user {

namespace {
// The hover time used when the request gives HOVER_DEFAULT or 0 (see track).
constexpr UINT kDefaultHoverMs = 400;  // SPI_GETMOUSEHOVERTIME
// The pointer may drift this many pixels on each axis from the anchor without restarting the hover
// wait.
constexpr int kHoverHalfSquare = 2;    // SM_CXMOUSEHOVER / 2

// Packs a point into an LPARAM as two signed 16-bit halves, so a negative coordinate survives the
// trip: x = -3 is stored as 0xFFFD and GET_X_LPARAM reads it back as -3.
LPARAM pointParam(int x, int y)
{
    return MAKELPARAM(static_cast<WORD>(static_cast<SHORT>(x)), static_cast<WORD>(static_cast<SHORT>(y)));
}
}  // namespace

MouseTracker::MouseTracker(WindowManager& wm) : m_wm(wm) {}

// A press becomes a double click only when the target wants them, the window and button match the
// previous press, a previous press is recorded, and it falls within kDoubleClickTime and half of
// kDoubleClickBox on each axis. msg + 2 works because each ...DBLCLK follows its ...DOWN by two,
// as WM_LBUTTONDOWN 0x0201 and WM_LBUTTONDBLCLK 0x0203 do.
UINT MouseTracker::press(HWND target, UINT msg, POINT at, std::uint64_t time, bool wantsDoubleClicks)
{
    constexpr int kBox = metrics::kDoubleClickBox;
    // A zero m_lastClickTime means no first click is pending. The subtraction is unsigned, so a
    // timestamp earlier than the last press gives a huge difference and no double click.
    if (wantsDoubleClicks && m_lastClickHwnd == target && m_lastClickMsg == msg && m_lastClickTime != 0 &&
        time - m_lastClickTime <= metrics::kDoubleClickTime && std::abs(at.x - m_lastClickPos.x) <= kBox / 2 &&
        std::abs(at.y - m_lastClickPos.y) <= kBox / 2) {
        m_lastClickTime = 0;  // a third click starts over
        return msg + 2;       // ...DOWN -> ...DBLCLK
    }
    // Any press that is not a double click becomes the first click of a possible next pair, even
    // on another window or with another button.
    m_lastClickTime = time;
    m_lastClickPos = at;
    m_lastClickHwnd = target;
    m_lastClickMsg = msg;
    return msg;
}

// Only the click memory and the capture are cleared here. A dead tracked window is dropped later,
// when track, update or checkHover find that get() fails.
void MouseTracker::forget(HWND hwnd)
{
    if (m_lastClickHwnd == hwnd)
        m_lastClickHwnd = nullptr;
    if (m_capture == hwnd)
        m_capture = nullptr;
}

// cbSize is checked before anything else, TME_QUERY included.
bool MouseTracker::track(TRACKMOUSEEVENT& tme)
{
    if (tme.cbSize != sizeof(TRACKMOUSEEVENT)) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return false;
    }
    // Stale tracking of a destroyed window is reset first, so a query never reports it.
    if (m_tracking.hwnd && !m_wm.get(m_tracking.hwnd))
        m_tracking = Tracking();
    // A query overwrites the caller's record with the current state, and the hwndTrack passed in
    // is ignored.
    if (tme.dwFlags & TME_QUERY) {
        tme.dwFlags = m_tracking.flags;
        tme.hwndTrack = m_tracking.hwnd;
        tme.dwHoverTime = m_tracking.hoverTime;
        return true;
    }
    HWND hwnd = tme.hwndTrack;
    if (!m_wm.checked(hwnd))
        return false;
    const DWORD kinds = tme.dwFlags & (TME_HOVER | TME_LEAVE);
    const bool nonClient = (tme.dwFlags & TME_NONCLIENT) != 0;
    // Cancelling another window's tracking changes nothing but still succeeds. Once no kind is
    // left, the whole record resets, TME_NONCLIENT included.
    if (tme.dwFlags & TME_CANCEL) {
        if (m_tracking.hwnd == hwnd) {
            m_tracking.flags &= ~kinds;
            if (!(m_tracking.flags & (TME_HOVER | TME_LEAVE)))
                m_tracking = Tracking();
        }
        return true;
    }
    int hit = HTNOWHERE;
    HWND under = m_wm.windowFromPoint(m_wm.cursorPos(), &hit);
    // The window is looked up again because the hit test can destroy it.
    if (!m_wm.get(hwnd))
        return false;
    // Client tracking needs HTCLIENT, and non-client tracking accepts any other code on the same
    // window. A pointer on the caption with a plain TME_LEAVE request is therefore outside, and
    // gets its leave at once.
    const bool over = under == hwnd && (nonClient ? hit != HTCLIENT : hit == HTCLIENT);
    if (!over) {
        // Already outside: the leave comes at once and nothing is tracked.
        if (kinds & TME_LEAVE)
            m_wm.post(hwnd, nonClient ? WM_NCMOUSELEAVE : WM_MOUSELEAVE, 0, 0);
        return true;
    }
    // Moving to another window, or between the client and non-client parts, starts a fresh record.
    // Only a different previous window is told it was left.
    if (m_tracking.hwnd != hwnd || ((m_tracking.flags & TME_NONCLIENT) != 0) != nonClient) {
        // A window tracked before is no longer under the pointer as far as it is concerned.
        if (m_tracking.hwnd && m_tracking.hwnd != hwnd && (m_tracking.flags & TME_LEAVE))
            m_wm.post(m_tracking.hwnd, (m_tracking.flags & TME_NONCLIENT) ? WM_NCMOUSELEAVE : WM_MOUSELEAVE, 0, 0);
        m_tracking = Tracking();
        m_tracking.hwnd = hwnd;
    }
    // Requests accumulate: TME_LEAVE followed by TME_HOVER on the same part tracks both.
    m_tracking.flags |= kinds | (nonClient ? TME_NONCLIENT : 0);
    if (kinds & TME_HOVER) {
        m_tracking.hoverTime = tme.dwHoverTime == HOVER_DEFAULT || tme.dwHoverTime == 0 ? kDefaultHoverMs
                                                                                        : tme.dwHoverTime;
        // Only a hover request restarts the wait. For example, now 1000 with a 100 ms hover time
        // gives hoverDue 1100.
        m_tracking.hoverAnchor = m_wm.cursorPos();
        m_tracking.hoverDue = m_wm.now() + m_tracking.hoverTime;
    }
    return true;
}

void MouseTracker::update()
{
    const HWND hwnd = m_tracking.hwnd;
    if (!hwnd)
        return;
    if (!m_wm.get(hwnd)) {
        m_tracking = Tracking();
        return;
    }
    int hit = HTNOWHERE;
    HWND under = m_wm.windowFromPoint(m_wm.cursorPos(), &hit);
    if (m_tracking.hwnd != hwnd || !m_wm.get(hwnd))
        return;  // the hit test changed the tracking or killed the window
    const bool nonClient = (m_tracking.flags & TME_NONCLIENT) != 0;
    const bool over = under == hwnd && (nonClient ? hit != HTCLIENT : hit == HTCLIENT);
    if (!over) {
        if (m_tracking.flags & TME_LEAVE)
            m_wm.postInput(MSG{hwnd, nonClient ? WM_NCMOUSELEAVE : WM_MOUSELEAVE, 0, 0, static_cast<DWORD>(m_wm.now()),
                               m_wm.cursorPos()});
        m_tracking = Tracking();
        return;
    }
    // Small moves keep the anchor where it is. With the anchor at (10,10), a move to (12,8) keeps
    // waiting, while a move to (13,10) restarts from (13,10).
    if ((m_tracking.flags & TME_HOVER) &&
        (std::abs(m_wm.cursorPos().x - m_tracking.hoverAnchor.x) > kHoverHalfSquare ||
         std::abs(m_wm.cursorPos().y - m_tracking.hoverAnchor.y) > kHoverHalfSquare)) {
        // It moved: the rest starts again from here.
        m_tracking.hoverAnchor = m_wm.cursorPos();
        m_tracking.hoverDue = m_wm.now() + m_tracking.hoverTime;
    }
}

void MouseTracker::checkHover()
{
    if (!(m_tracking.flags & TME_HOVER) || m_wm.now() < m_tracking.hoverDue)
        return;
    const HWND hwnd = m_tracking.hwnd;
    if (!m_wm.get(hwnd)) {
        m_tracking = Tracking();
        return;
    }
    const bool nonClient = (m_tracking.flags & TME_NONCLIENT) != 0;
    // Hover fires once per request. Without a pending leave the whole record ends, which is why
    // hwnd was saved beforehand.
    m_tracking.flags &= ~TME_HOVER;
    if (!(m_tracking.flags & TME_LEAVE))
        m_tracking = Tracking();
    const DWORD time = static_cast<DWORD>(m_wm.now());
    // A non-client hover carries a fresh hit-test code and screen coordinates. The hit test can
    // destroy the window, so it is checked again.
    if (nonClient) {
        int hit = HTNOWHERE;
        m_wm.windowFromPoint(m_wm.cursorPos(), &hit);
        if (m_wm.get(hwnd))
            m_wm.postInput(MSG{hwnd, WM_NCMOUSEHOVER, static_cast<WPARAM>(hit),
                               pointParam(m_wm.cursorPos().x, m_wm.cursorPos().y), time, m_wm.cursorPos()});
        return;
    }
    // A client hover carries the key-state flags and client coordinates: a cursor at (130,130)
    // over a client area whose origin is at (120,120) gives (10,10).
    const WPARAM keys = m_wm.mouseKeyFlags();
    const Rect cr = m_wm.clientScreenRect(hwnd);
    m_wm.postInput(MSG{hwnd, WM_MOUSEHOVER, keys, pointParam(m_wm.cursorPos().x - cr.left, m_wm.cursorPos().y - cr.top),
                       time, m_wm.cursorPos()});
}

int MouseTracker::hoverTimeout() const
{
    if (!(m_tracking.flags & TME_HOVER))
        return -1;
    const std::uint64_t t = m_wm.now();
    // The result is 0 once the hover is due, and is capped at 2^30 ms so the cast to int cannot
    // overflow.
    return m_tracking.hoverDue > t ? static_cast<int>(std::min<std::uint64_t>(m_tracking.hoverDue - t, 1u << 30)) : 0;
}

}  // namespace corvane::user

BOOL TrackMouseEvent(TRACKMOUSEEVENT* tme)
{
    // A null record fails before the thread's tracker is touched.
    if (!tme) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    return corvane::user::WindowManager::current().mouse().track(*tme) ? TRUE : FALSE;
}
