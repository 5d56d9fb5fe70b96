#pragma once
// The headless UI driver. A session installs a HeadlessHost with a virtual
// screen, pins the classic fonts so pixels repeat, and drives the window layer
// the way a user would: clicks, drags, wheel turns, keys, typed text and
// dropped files, all injected as host events and then pumped through the
// message queue.
//
// Modal loops (DialogBox, TrackPopupMenu, tracking in the non-client area)
// block inside the code under test. Steps queued with `then` run whenever such
// a loop finds its queue empty, one step per idle turn, so a test can drive a
// dialog that another dialog opened. When a loop would wait with no step
// left, the session reports starvation and the loops are ended with WM_QUIT
// instead of hanging.
//
// Each session owns a window manager of its own: nothing of one test's
// windows, focus or queue reaches the next.

#include "platform/host/HeadlessHost.h"
#include "platform/user/UserApi.h"

#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace corvane::user {
class WindowManager;
}

namespace corvane::testing {

enum Modifier : unsigned {
    kNoModifier = 0,
    kShift = 1,
    kCtrl = 2,
    kAlt = 4,
};

class UiSession {
public:
    explicit UiSession(int screenWidth = 1024, int screenHeight = 768);
    ~UiSession();
    UiSession(const UiSession&) = delete;
    UiSession& operator=(const UiSession&) = delete;

    host::HeadlessHost& host() { return m_host; }

    // Finding windows. Top-level windows and their descendants are searched
    // in stacking order; an empty class or text matches any.
    HWND find(const std::string& className, const std::string& text = {}) const;
    HWND findText(const std::string& text) const { return find({}, text); }
    // A descendant of `parent` with control id `id` (any depth).
    HWND item(HWND parent, int id) const;

    // Input at screen points.
    void move(POINT screen);
    void press(POINT screen, host::MouseButton button = host::MouseButton::Left);
    void release(POINT screen, host::MouseButton button = host::MouseButton::Left);
    void click(POINT screen, host::MouseButton button = host::MouseButton::Left);
    void doubleClick(POINT screen);
    // Press at `from`, move in `steps` steps to `to`, release there.
    void drag(POINT from, POINT to, int steps = 4);
    void wheel(POINT screen, int delta);
    // Input at client points of a window.
    POINT toScreen(HWND hwnd, int x, int y) const;
    void clickAt(HWND hwnd, int x, int y, host::MouseButton button = host::MouseButton::Left)
    {
        click(toScreen(hwnd, x, y), button);
    }
    void doubleClickAt(HWND hwnd, int x, int y) { doubleClick(toScreen(hwnd, x, y)); }

    // Keys: modifiers go down first and up last.
    void key(UINT vk, unsigned modifiers = kNoModifier);
    void keyDown(UINT vk) { m_host.keyDown(vk); }
    void keyUp(UINT vk) { m_host.keyUp(vk); }
    void type(const std::string& utf8) { m_host.text(utf8); }
    void drop(POINT screen, std::vector<std::string> paths) { m_host.drop(screen.x, screen.y, std::move(paths)); }

    // Runs the queue until no message is left (paints included). Dialog keys
    // go through IsDialogMessage of the active dialog, as a program's loop does.
    void pump();
    // Moves the virtual clock and pumps (timers fire).
    void advance(unsigned ms);

    // Idle steps for nested loops.
    void then(std::function<void()> step) { m_steps.push_back(std::move(step)); }
    bool stepsPending() const { return !m_steps.empty(); }
    // Times a loop had to wait with nothing left to do.
    int starvations() const { return m_host.starvationCount(); }

    // Pixels: what the window's surface holds at a client point, and what the
    // host shows at a screen point. COLORREF; CLR_INVALID (0xFFFFFFFF) outside.
    COLORREF pixel(HWND hwnd, int x, int y) const;
    COLORREF screenPixel(int x, int y) const;
    // Writes the top-level window's surface (or the part under a child) as PNG.
    bool snapshot(HWND hwnd, const std::string& path) const;

private:
    bool runIdleStep();

    host::HeadlessHost m_host;
    host::Host* m_previousHost;
    // The session's own window manager, with the standard controls installed.
    std::unique_ptr<user::WindowManager> m_wm;
    std::deque<std::function<void()>> m_steps;
};

}  // namespace corvane::testing
