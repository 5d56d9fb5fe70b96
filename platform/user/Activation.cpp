// Focus, activation and capture: who gets the keys, which top-level window
// is active, who holds the mouse, and the messages each change sends.

#include "platform/user/WindowManager.h"

namespace corvane::user {

// Picks the window that becomes active when `leaving` goes. The owner is tried first, and
// otherwise the first window in stacking order. Any candidate for which `going` returns true is
// skipped, as is any that is not really visible.
HWND WindowManager::nextActive(HWND leaving, const std::function<bool(HWND)>& going) const
{
    // Its owner takes over when it is on screen; else the topmost other window that is.
    Window* w = get(leaving);
    if (HWND owner = w ? w->owner : nullptr; owner && get(owner) && reallyVisible(owner) && !going(owner))
        return owner;
    for (HWND t : m_topLevels)
        if (t != leaving && reallyVisible(t) && !going(t))
            return t;
    return nullptr;
}

HWND WindowManager::setFocus(HWND hwnd)
{
    HWND old = m_focus.focus;
    // A null window just clears the focus, and the losing window gets WM_KILLFOCUS with no
    // successor.
    if (!hwnd) {
        if (old) {
            m_focus.focus = nullptr;
            send(old, WM_KILLFOCUS, 0, 0);
        }
        return old;
    }
    Window* w = checked(hwnd);
    if (!w)
        return nullptr;
    HWND top = topLevelOf(hwnd);
    // Focusing into another top-level window activates it first. Activation handlers may destroy
    // the target, and the deactivation may already have removed the focus, so the target is
    // checked again and the old focus is read again.
    if (top != m_focus.active) {
        setActive(top, false);
        if (!get(hwnd))
            return nullptr;
        old = m_focus.focus;
    }
    if (old == hwnd)
        return old;
    if (old && get(old)) {
        send(old, WM_KILLFOCUS, reinterpret_cast<WPARAM>(hwnd), 0);
        // A WM_KILLFOCUS handler may destroy the window that was about to take the focus.
        if (!get(hwnd))
            return nullptr;
    }
    m_focus.focus = hwnd;
    if (Window* t = get(top)) {
        // Remembers the top-level window's last focused child and hands the host's keyboard focus
        // to that top-level window.
        t->lastFocus = hwnd;
        if (host() && t->hostId)
            host()->setKeyboardFocus(t->hostId);
    }
    send(hwnd, WM_SETFOCUS, reinterpret_cast<WPARAM>(old && get(old) ? old : nullptr), 0);
    // A previous focus window that died during the messages is reported as null.
    return old && get(old) ? old : nullptr;
}

void WindowManager::sendActivation(HWND newActive, HWND oldActive, bool byMouse)
{
    // The old window gets WM_NCACTIVATE before WM_ACTIVATE. The focus is killed only if it still
    // lies in the old window and that window was not made active again by its own handlers.
    if (oldActive && get(oldActive)) {
        send(oldActive, WM_NCACTIVATE, FALSE, 0);
        send(oldActive, WM_ACTIVATE, MAKEWPARAM(WA_INACTIVE, 0), reinterpret_cast<LPARAM>(newActive));
        // The focus leaves a window that is no longer active.
        if (m_focus.focus && topLevelOf(m_focus.focus) == oldActive && m_focus.active != oldActive) {
            HWND f = m_focus.focus;
            m_focus.focus = nullptr;
            send(f, WM_KILLFOCUS, reinterpret_cast<WPARAM>(newActive), 0);
        }
    }
    // The new window is told only if it is still the active one, since a deactivation handler may
    // have activated something else. WM_ACTIVATE carries the minimized flag in its high word.
    if (newActive && get(newActive) && m_focus.active == newActive) {
        send(newActive, WM_NCACTIVATE, TRUE, 0);
        Window* w = get(newActive);
        const WORD minimized = w && (w->style & WS_MINIMIZE) ? 1 : 0;
        send(newActive, WM_ACTIVATE, MAKEWPARAM(byMouse ? WA_CLICKACTIVE : WA_ACTIVE, minimized),
             reinterpret_cast<LPARAM>(oldActive && get(oldActive) ? oldActive : nullptr));
    }
}

HWND WindowManager::setActive(HWND hwnd, bool byMouse)
{
    HWND old = m_focus.active;
    if (hwnd) {
        // Any window is turned into its top-level window, and reactivating the active window sends
        // nothing.
        hwnd = topLevelOf(hwnd);
        if (!hwnd)
            return nullptr;
    }
    if (hwnd == old)
        return old;
    m_focus.active = hwnd;
    if (hwnd) {
        // An active window comes up, with the windows it owns above it.
        auto& z = m_topLevels;
        // The front of the list is the top of the stacking order; for example {A, B, C} with C
        // activated becomes {C, A, B}.
        z.erase(std::remove(z.begin(), z.end(), hwnd), z.end());
        z.insert(z.begin(), hwnd);
        Window* w = get(hwnd);
        if (host() && w->hostId && w->visibleFlag())
            host()->showWindow(w->hostId, true, true);
    }
    sendActivation(hwnd, old, byMouse);
    return old && get(old) ? old : nullptr;
}

HWND WindowManager::setCapture(HWND hwnd)
{
    Window* w = checked(hwnd);
    if (!w)
        return nullptr;
    HWND old = m_mouse.capture();
    m_mouse.setCapture(hwnd);
    if (host())
        host()->captureMouse(true);
    // WM_CAPTURECHANGED goes to the old holder only when the capture moves to a different window,
    // and its lParam names the new holder.
    if (old && old != hwnd && get(old))
        send(old, WM_CAPTURECHANGED, 0, reinterpret_cast<LPARAM>(hwnd));
    return old && get(old) ? old : nullptr;
}

bool WindowManager::releaseCapture()
{
    // Succeeds even with no capture, and then it only tells the host.
    HWND old = m_mouse.capture();
    m_mouse.setCapture(nullptr);
    if (host())
        host()->captureMouse(false);
    if (old && get(old))
        send(old, WM_CAPTURECHANGED, 0, 0);
    return true;
}

void WindowManager::appActivated(bool on, HWND hint)
{
    // Nothing changes when the state is the same, except that turning on with no active window
    // goes on to pick one.
    if (on == m_focus.appActive && (!on || m_focus.active))
        return;
    m_focus.appActive = on;
    // A copy is taken because WM_ACTIVATEAPP handlers may create or destroy top-level windows.
    std::vector<HWND> tops = m_topLevels;
    for (HWND t : tops)
        if (get(t))
            send(t, WM_ACTIVATEAPP, on ? TRUE : FALSE, 0);
    if (!on) {
        if (m_mouse.capture())
            releaseCapture();
        HWND old = m_focus.active;
        m_focus.active = nullptr;
        sendActivation(nullptr, old, false);
        if (m_focus.focus) {
            HWND f = m_focus.focus;
            m_focus.focus = nullptr;
            send(f, WM_KILLFOCUS, 0, 0);
        }
    } else {
        // Without a live hint, the first visible and enabled window in stacking order is
        // activated.
        HWND target = hint && get(hint) ? hint : nullptr;
        if (!target)
            for (HWND t : m_topLevels)
                if (reallyVisible(t) && reallyEnabled(t)) {
                    target = t;
                    break;
                }
        if (target)
            setActive(target, false);
    }
}

}  // namespace corvane::user
