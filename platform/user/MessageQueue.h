#pragma once
// The message queue of the UI thread: posted messages, input translated from
// host events, the quit request and the timers. It knows nothing of windows:
// the window manager tells it which messages a filter matches and which
// windows are still alive.

#include "platform/user/UserApi.h"

#include <cstdint>
#include <deque>
#include <functional>
#include <vector>

namespace corvane::user {

struct Timer {
    HWND hwnd = nullptr;
    UINT_PTR id = 0;
    UINT interval = 0;
    std::uint64_t due = 0;
    TIMERPROC proc = nullptr;
};

class MessageQueue {
public:
    using WindowPredicate = std::function<bool(HWND)>;

    void post(const MSG& msg) { m_posted.push_back(msg); }
    void postInput(const MSG& msg) { m_input.push_back(msg); }
    void postQuit(int code);

    // The first posted (or input) message that `matches`, removed with
    // `remove`. Messages for which `dead` holds are dropped on the way.
    // (Templates: the loop asks for every message, so no std::function.)
    template <typename Matches, typename Dead>
    bool takePosted(MSG& out, const Matches& matches, const Dead& dead, bool remove)
    {
        return take(m_posted, out, matches, dead, remove);
    }
    template <typename Matches, typename Dead>
    bool takeInput(MSG& out, const Matches& matches, const Dead& dead, bool remove)
    {
        return take(m_input, out, matches, dead, remove);
    }
    // WM_QUIT, once postQuit was called; removing it clears the request.
    bool takeQuit(MSG& out, DWORD time, POINT pt, bool remove);

    // SetTimer: a window timer keeps its id; a thread timer (no window) gets a
    // fresh one. Returns the id (1 for a window timer with id 0).
    UINT_PTR setTimer(HWND hwnd, UINT_PTR id, UINT elapse, TIMERPROC proc, std::uint64_t now);
    bool killTimer(HWND hwnd, UINT_PTR id);
    void killTimersOf(HWND hwnd);
    // WM_TIMER of the first due timer whose window `accepts`; taking it
    // re-arms the timer (missed periods coalesce into one message).
    bool takeTimer(MSG& out, const WindowPredicate& accepts, std::uint64_t now, POINT pt, bool remove);
    // Milliseconds until the first timer whose window `accepts` is due; -1 for none.
    int timerTimeout(const WindowPredicate& accepts, std::uint64_t now) const;

private:
    template <typename Matches, typename Dead>
    static bool take(std::deque<MSG>& queue, MSG& out, const Matches& matches, const Dead& dead, bool remove)
    {
        for (auto it = queue.begin(); it != queue.end();) {
            if (dead(*it)) {  // the window died while the message waited
                it = queue.erase(it);
                continue;
            }
            if (matches(*it)) {
                out = *it;
                if (remove)
                    queue.erase(it);
                return true;
            }
            ++it;
        }
        return false;
    }

    std::deque<MSG> m_posted;  // PostMessage, first come first served
    std::deque<MSG> m_input;   // mouse and keyboard, after everything posted
    bool m_quit = false;
    int m_quitCode = 0;
    std::vector<Timer> m_timers;
};

}  // namespace corvane::user
