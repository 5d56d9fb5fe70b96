/*
 * Runs the window manager's message loop: posting, sending, peeking and dispatching messages,
 * driving timers, and presenting dirty window pixels to the host. peekOnce checks its sources in a
 * fixed order: posted messages, host input translated one event at a time, quit, a synthesized
 * WM_PAINT, then due timers. nextMessage repeats peekOnce, presents, runs the idle hook, and then
 * waits on the host until the nearest timer, caret or hover deadline. dispatch sends to the window
 * procedure or calls a timer callback, then drops paint state the procedure left unvalidated.
 * translate posts WM_CHAR or WM_SYSCHAR for keys whose characters are control codes.
 */
#include "platform/user/WindowManager.h"

#include <algorithm>

namespace corvane::user {

namespace {
// Both bounds zero means no filter. For example, (0,0) takes every message, and (WM_TIMER,
// WM_TIMER) takes only timers.
bool inRange(UINT msg, UINT first, UINT last) { return (first == 0 && last == 0) || (msg >= first && msg <= last); }
}  // namespace

std::uint64_t WindowManager::now() const { return host() ? host()->nowMs() : 0; }

LRESULT WindowManager::send(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    Window* w = checked(hwnd);
    if (!w || !w->proc)
        return 0;
    WNDPROC proc = w->proc;
    ++m_sendDepth;
    // m_sendDepth counts nested sends while the procedure runs. The procedure is read before the
    // call and `w` is not used afterwards, since the call may destroy the window.
    LRESULT r = proc(hwnd, msg, wParam, lParam);
    --m_sendDepth;
    return r;
}

bool WindowManager::post(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    // A null hwnd is allowed and makes a thread message. Time and cursor position are stamped when
    // the message is posted.
    if (hwnd && !checked(hwnd))
        return false;
    m_queue.post(MSG{hwnd, msg, wParam, lParam, static_cast<DWORD>(now()), m_cursor});
    return true;
}

void WindowManager::postQuit(int code) { m_queue.postQuit(code); }

bool WindowManager::peekOnce(MSG& out, HWND filter, UINT first, UINT last, bool remove)
{
    auto accepts = [&](HWND h) { return !filter || h == filter || isDescendant(filter, h); };
    auto matches = [&](const MSG& m) { return accepts(m.hwnd) && inRange(m.message, first, last); };
    // Messages for windows that no longer exist are reported to the queue as dead.
    auto dead = [&](const MSG& m) { return m.hwnd && !get(m.hwnd); };
    // The caret and hover clocks advance on every peek, so they keep running even while messages
    // keep arriving.
    m_caret.blink();
    m_mouse.checkHover();
    if (m_queue.takePosted(out, matches, dead, remove))
        return true;
    // Host input is translated one event at a time, when it is needed, so that
    // routing sees the capture and focus left by the previous message.
    for (;;) {
        if (m_queue.takeInput(out, matches, dead, remove))
            return true;
        host::Event ev;
        // A zero timeout only polls: peeking never blocks here.
        if (!host() || !host()->waitEvent(ev, 0))
            break;
        translateHostEvent(ev);
        // Translating an event may post messages rather than queue input, so the posted list is
        // checked again.
        if (m_queue.takePosted(out, matches, dead, remove))
            return true;
    }
    // Quit comes only after posted messages and pending host input have been drained.
    if (m_queue.takeQuit(out, static_cast<DWORD>(now()), m_cursor, remove))
        return true;
    // WM_PAINT is synthesized, not queued, so `remove` does not apply. The window stays due until
    // dispatch clears its paint state.
    if (inRange(WM_PAINT, first, last)) {
        HWND p = nextPaintWindow();
        if (p && (!filter || p == filter || isDescendant(filter, p))) {
            out = MSG{p, WM_PAINT, 0, 0, static_cast<DWORD>(now()), m_cursor};
            return true;
        }
    }
    if (inRange(WM_TIMER, first, last) && m_queue.takeTimer(out, accepts, now(), m_cursor, remove))
        return true;
    return false;
}

bool WindowManager::nextMessage(MSG& out, HWND filter, UINT first, UINT last, bool remove, bool block)
{
    if (filter && !checked(filter))
        return false;
    for (;;) {
        if (peekOnce(out, filter, first, last, remove)) {
            // MAKELONG packs x into the low word and y into the high word: (-1, 5) becomes
            // 0x0005FFFF.
            m_messagePos = static_cast<DWORD>(MAKELONG(static_cast<WORD>(out.pt.x), static_cast<WORD>(out.pt.y)));
            m_messageTime = out.time;
            return true;
        }
        // Presents before waiting, so drawing from the last dispatch is shown.
        presentAll();
        if (!block)
            return false;
        // An idle hook returning true did work, so the queue is checked again before any waiting.
        if (m_idle && m_idle())
            continue;
        if (!host()) {
            // Nothing can ever arrive: end the loop rather than spin.
            postQuit(0);
            continue;
        }
        // -1 means no deadline. The nearest deadline wins: a timer in 40 ms, caret in 250 ms and
        // no hover wait gives 40.
        int timeout = m_queue.timerTimeout([&](HWND h) { return !filter || h == filter || isDescendant(filter, h); },
                                           now());
        for (const int clock : {m_caret.timeout(), m_mouse.hoverTimeout()})
            if (clock >= 0)
                timeout = timeout < 0 ? clock : std::min(timeout, clock);
        // Zero means something is already due, so peek again without waiting.
        if (timeout == 0)
            continue;
        host::Event ev;
        // If the wait ends without an event, the next peekOnce picks up whatever timer or clock
        // came due.
        if (host()->waitEvent(ev, timeout))
            translateHostEvent(ev);
    }
}

LRESULT WindowManager::dispatch(const MSG& msg)
{
    if (!msg.hwnd) {
        return 0;
    }
    if (!checked(msg.hwnd))
        return 0;
    LRESULT r = 0;
    // A WM_TIMER from takeTimer carries its TIMERPROC in lParam. The callback gets the current
    // time, and the result stays 0.
    if (msg.message == WM_TIMER && msg.lParam) {
        TIMERPROC proc = reinterpret_cast<TIMERPROC>(msg.lParam);
        proc(msg.hwnd, WM_TIMER, msg.wParam, static_cast<DWORD>(now()));
    } else {
        r = send(msg.hwnd, msg.message, msg.wParam, msg.lParam);
    }
    if (msg.message == WM_PAINT) {
        // A procedure that left its update region alone would get WM_PAINT
        // forever; what it did not validate is dropped.
        if (Window* w = get(msg.hwnd)) {
            if (!w->update.isEmpty() || w->internalPaint || w->ncPaintPending) {
                if (w->ncPaintPending) {
                    w->ncPaintPending = false;
                    // Pending non-client paint is sent with wParam 1.
                    send(msg.hwnd, WM_NCPAINT, 1, 0);
                }
                // Looked up again because the WM_NCPAINT handler may have destroyed the window.
                if ((w = get(msg.hwnd))) {
                    w->update = Region();
                    w->internalPaint = false;
                    w->erasePending = false;
                }
            }
        }
    }
    // Presents after every dispatch, so each message's drawing reaches the host.
    presentAll();
    return r;
}

UINT_PTR WindowManager::setTimer(HWND hwnd, UINT_PTR id, UINT elapse, TIMERPROC proc)
{
    // A null hwnd makes a thread timer.
    if (hwnd && !checked(hwnd))
        return 0;
    return m_queue.setTimer(hwnd, id, elapse, proc, now());
}

bool WindowManager::killTimer(HWND hwnd, UINT_PTR id) { return m_queue.killTimer(hwnd, id); }

void WindowManager::presentAll()
{
    if (!host())
        return;
    m_caret.sync();
    for (HWND h : m_topLevels) {
        Window* w = get(h);
        // Windows with nothing dirty, no surface or no host id are skipped.
        if (!w || w->dirty.isEmpty() || !w->surface || !w->hostId)
            continue;
        const gdi::Surface& s = *w->surface;
        host::PixelView view{s.scanline(0), s.width(), s.height(), s.width()};
        host()->present(w->hostId, view, {w->dirty.left, w->dirty.top, w->dirty.width(), w->dirty.height()});
        // The dirty rectangle is cleared once presented, so the same area is not sent twice.
        w->dirty = Rect();
    }
}

bool WindowManager::translate(const MSG& msg)
{
    // Printable characters come from the host's text input; the keys whose
    // characters are control codes are translated here.
    if (msg.message != WM_KEYDOWN && msg.message != WM_SYSKEYDOWN)
        return false;
    WPARAM ch = 0;
    // Bit 0x8000 of the key state means the key is down.
    const bool ctrl = (keyState(VK_CONTROL) & 0x8000) != 0;
    switch (msg.wParam) {
    case VK_RETURN: ch = '\r'; break;
    case VK_TAB: ch = '\t'; break;
    case VK_ESCAPE: ch = 0x1b; break;
    case VK_BACK: ch = 0x08; break;
    default:
        // Ctrl+letter maps to a control code: Ctrl+C (0x43) gives 3.
        if (ctrl && msg.wParam >= 'A' && msg.wParam <= 'Z')
            ch = msg.wParam - 'A' + 1;
        else if (msg.message == WM_SYSKEYDOWN && (HIWORD(static_cast<std::uintptr_t>(msg.lParam)) & 0x2000) &&
                 ((msg.wParam >= 'A' && msg.wParam <= 'Z') || (msg.wParam >= '0' && msg.wParam <= '9'))) {
            // Alt+letter: the character the dialog manager and menus look up as a mnemonic.
            const bool shift = (keyState(VK_SHIFT) & 0x8000) != 0;
            // Alt+F without Shift gives 'f'. Digits are never below 'A', so they pass through
            // unchanged.
            ch = msg.wParam >= 'A' && !shift ? msg.wParam - 'A' + 'a' : msg.wParam;
        }
        break;
    }
    if (!ch)
        return false;
    post(msg.hwnd, msg.message == WM_SYSKEYDOWN ? WM_SYSCHAR : WM_CHAR, ch, msg.lParam);
    return true;
}

}  // namespace corvane::user
