#pragma once
// What the layer remembers about the mouse between events: the window holding
// the capture, the last press (for double clicks) and the window tracked for
// leave and hover (TrackMouseEvent: one per thread). WM_MOUSELEAVE comes when
// the pointer is no longer over the tracked part of the window; WM_MOUSEHOVER
// when it has rested within a small square for the hover time on the timer
// clock. Either message ends its kind of tracking, and leaving ends both.

#include "platform/user/UserApi.h"

#include <cstdint>

namespace corvane::user {

class WindowManager;

class MouseTracker {
public:
    explicit MouseTracker(WindowManager& wm);
    MouseTracker(const MouseTracker&) = delete;
    MouseTracker& operator=(const MouseTracker&) = delete;

    // The window that gets mouse input while a button is held (SetCapture).
    HWND capture() const { return m_capture; }
    void setCapture(HWND hwnd) { m_capture = hwnd; }

    // The message a button press at `at` becomes: `msg` (a ...DOWN message),
    // or its ...DBLCLK when it completes a double click on the same window.
    UINT press(HWND target, UINT msg, POINT at, std::uint64_t time, bool wantsDoubleClicks);
    void forgetDoubleClick() { m_lastClickTime = 0; }

    // TrackMouseEvent.
    bool track(TRACKMOUSEEVENT& tme);
    // Called for every mouse event: ends or restarts tracking as the pointer moves.
    void update();
    // Posts WM_MOUSEHOVER when the pointer has rested long enough.
    void checkHover();
    // Milliseconds until checkHover has something to do; -1 for never.
    int hoverTimeout() const;

    // A window going away: nothing refers to it any more.
    void forget(HWND hwnd);

private:
    struct Tracking {
        HWND hwnd = nullptr;
        DWORD flags = 0;  // TME_HOVER | TME_LEAVE | TME_NONCLIENT while active
        UINT hoverTime = 400;
        POINT hoverAnchor{};  // screen point the pointer must stay near
        std::uint64_t hoverDue = 0;
    };

    WindowManager& m_wm;
    HWND m_capture = nullptr;
    std::uint64_t m_lastClickTime = 0;
    POINT m_lastClickPos{};
    HWND m_lastClickHwnd = nullptr;
    UINT m_lastClickMsg = 0;
    Tracking m_tracking;
};

}  // namespace corvane::user
