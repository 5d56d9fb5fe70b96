// TrackMouseEvent: one tracked window per thread. WM_MOUSELEAVE comes when the
// pointer is no longer over the tracked part (client area, or the non-client
// area with TME_NONCLIENT) of the window; WM_MOUSEHOVER when it has rested
// within a small square for the hover time on the timer clock. Either message
// ends its kind of tracking, and leaving ends both.

#include "platform/user/WindowManager.h"

#include <algorithm>
#include <cstdlib>

namespace corvane::user {

namespace {
constexpr UINT kDefaultHoverMs = 400;   // SPI_GETMOUSEHOVERTIME
constexpr int kHoverHalfSquare = 2;     // SM_CXMOUSEHOVER / 2

LPARAM pointParam(int x, int y)
{
    return MAKELPARAM(static_cast<WORD>(static_cast<SHORT>(x)), static_cast<WORD>(static_cast<SHORT>(y)));
}
} // namespace

bool WindowManager::trackMouse(TRACKMOUSEEVENT& tme)
{
    if (tme.cbSize != sizeof(TRACKMOUSEEVENT)) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return false;
    }
    if (m_tracking.hwnd && !get(m_tracking.hwnd))
        m_tracking = MouseTracking();
    if (tme.dwFlags & TME_QUERY) {
        tme.dwFlags = m_tracking.flags;
        tme.hwndTrack = m_tracking.hwnd;
        tme.dwHoverTime = m_tracking.hoverTime;
        return true;
    }
    HWND hwnd = tme.hwndTrack;
    if (!checked(hwnd))
        return false;
    const DWORD kinds = tme.dwFlags & (TME_HOVER | TME_LEAVE);
    const bool nonClient = (tme.dwFlags & TME_NONCLIENT) != 0;
    if (tme.dwFlags & TME_CANCEL) {
        if (m_tracking.hwnd == hwnd) {
            m_tracking.flags &= ~kinds;
            if (!(m_tracking.flags & (TME_HOVER | TME_LEAVE)))
                m_tracking = MouseTracking();
        }
        return true;
    }
    int hit = HTNOWHERE;
    HWND under = windowFromPoint(m_cursor, &hit);
    if (!get(hwnd))
        return false;
    const bool over = under == hwnd && (nonClient ? hit != HTCLIENT : hit == HTCLIENT);
    if (!over) {
        // Already outside: the leave comes at once and nothing is tracked.
        if (kinds & TME_LEAVE)
            post(hwnd, nonClient ? WM_NCMOUSELEAVE : WM_MOUSELEAVE, 0, 0);
        return true;
    }
    if (m_tracking.hwnd != hwnd || ((m_tracking.flags & TME_NONCLIENT) != 0) != nonClient) {
        // A window tracked before is no longer under the pointer as far as it is concerned.
        if (m_tracking.hwnd && m_tracking.hwnd != hwnd && (m_tracking.flags & TME_LEAVE))
            post(m_tracking.hwnd, (m_tracking.flags & TME_NONCLIENT) ? WM_NCMOUSELEAVE : WM_MOUSELEAVE, 0, 0);
        m_tracking = MouseTracking();
        m_tracking.hwnd = hwnd;
    }
    m_tracking.flags |= kinds | (nonClient ? TME_NONCLIENT : 0);
    if (kinds & TME_HOVER) {
        m_tracking.hoverTime = tme.dwHoverTime == HOVER_DEFAULT || tme.dwHoverTime == 0 ? kDefaultHoverMs : tme.dwHoverTime;
        m_tracking.hoverAnchor = m_cursor;
        m_tracking.hoverDue = now() + m_tracking.hoverTime;
    }
    return true;
}

void WindowManager::updateMouseTracking()
{
    const HWND hwnd = m_tracking.hwnd;
    if (!hwnd)
        return;
    if (!get(hwnd)) {
        m_tracking = MouseTracking();
        return;
    }
    int hit = HTNOWHERE;
    HWND under = windowFromPoint(m_cursor, &hit);
    if (m_tracking.hwnd != hwnd || !get(hwnd))
        return; // the hit test changed the tracking or killed the window
    const bool nonClient = (m_tracking.flags & TME_NONCLIENT) != 0;
    const bool over = under == hwnd && (nonClient ? hit != HTCLIENT : hit == HTCLIENT);
    if (!over) {
        if (m_tracking.flags & TME_LEAVE)
            m_queue.postInput(MSG{hwnd, nonClient ? WM_NCMOUSELEAVE : WM_MOUSELEAVE, 0, 0,
                                  static_cast<DWORD>(now()), m_cursor});
        m_tracking = MouseTracking();
        return;
    }
    if ((m_tracking.flags & TME_HOVER) && (std::abs(m_cursor.x - m_tracking.hoverAnchor.x) > kHoverHalfSquare ||
                                           std::abs(m_cursor.y - m_tracking.hoverAnchor.y) > kHoverHalfSquare)) {
        // It moved: the rest starts again from here.
        m_tracking.hoverAnchor = m_cursor;
        m_tracking.hoverDue = now() + m_tracking.hoverTime;
    }
}

void WindowManager::checkHover()
{
    if (!(m_tracking.flags & TME_HOVER) || now() < m_tracking.hoverDue)
        return;
    const HWND hwnd = m_tracking.hwnd;
    if (!get(hwnd)) {
        m_tracking = MouseTracking();
        return;
    }
    const bool nonClient = (m_tracking.flags & TME_NONCLIENT) != 0;
    m_tracking.flags &= ~TME_HOVER;
    if (!(m_tracking.flags & TME_LEAVE))
        m_tracking = MouseTracking();
    const DWORD time = static_cast<DWORD>(now());
    if (nonClient) {
        int hit = HTNOWHERE;
        windowFromPoint(m_cursor, &hit);
        if (get(hwnd))
            m_queue.postInput(MSG{hwnd, WM_NCMOUSEHOVER, static_cast<WPARAM>(hit), pointParam(m_cursor.x, m_cursor.y),
                                  time, m_cursor});
        return;
    }
    const WPARAM keys = mouseKeyFlags();
    const Rect cr = clientScreenRect(hwnd);
    m_queue.postInput(MSG{hwnd, WM_MOUSEHOVER, keys, pointParam(m_cursor.x - cr.left, m_cursor.y - cr.top), time, m_cursor});
}

int WindowManager::hoverTimeout() const
{
    if (!(m_tracking.flags & TME_HOVER))
        return -1;
    const std::uint64_t t = now();
    return m_tracking.hoverDue > t ? static_cast<int>(std::min<std::uint64_t>(m_tracking.hoverDue - t, 1u << 30)) : 0;
}

} // namespace corvane::user

BOOL TrackMouseEvent(TRACKMOUSEEVENT* tme)
{
    if (!tme) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    return corvane::user::WindowManager::current().trackMouse(*tme) ? TRUE : FALSE;
}
