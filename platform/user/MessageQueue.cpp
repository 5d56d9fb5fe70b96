/*
 * Holds the queue's quit state and its timer list. Timers are not queued messages: takeTimer
 * builds a WM_TIMER from the first due timer in list order, and timerTimeout tells the loop how
 * long it may wait. The quit state is a single slot, so a later postQuit replaces the earlier
 * code.
 */
#include "platform/user/MessageQueue.h"

#include <algorithm>

namespace corvane::user {

void MessageQueue::postQuit(int code)
{
    m_quit = true;
    m_quitCode = code;
}

bool MessageQueue::takeQuit(MSG& out, DWORD time, POINT pt, bool remove)
{
    if (!m_quit)
        return false;
    out = MSG{nullptr, WM_QUIT, static_cast<WPARAM>(m_quitCode), 0, time, pt};
    if (remove)
        m_quit = false;
    return true;
}

UINT_PTR MessageQueue::setTimer(HWND hwnd, UINT_PTR id, UINT elapse, TIMERPROC proc, std::uint64_t now)
{
    if (!hwnd) {
        // Thread timers get a fresh id.
        id = 0x7000;
        while (std::any_of(m_timers.begin(), m_timers.end(), [&](const Timer& t) { return !t.hwnd && t.id == id; }))
            ++id;
    }
    // A zero elapse becomes 1 ms.
    elapse = std::max(elapse, 1u);
    for (Timer& t : m_timers)
        if (t.hwnd == hwnd && t.id == id) {
            t.interval = elapse;
            t.due = now + elapse;
            t.proc = proc;
            // An id of 0 is reported as 1, so a successful call always returns nonzero.
            return id ? id : 1;
        }
    m_timers.push_back(Timer{hwnd, id, elapse, now + elapse, proc});
    return id ? id : 1;
}

bool MessageQueue::killTimer(HWND hwnd, UINT_PTR id)
{
    auto it = std::find_if(m_timers.begin(), m_timers.end(),
                           [&](const Timer& t) { return t.hwnd == hwnd && t.id == id; });
    if (it == m_timers.end())
        return false;
    m_timers.erase(it);
    // A pending WM_TIMER of a killed timer is not delivered.
    return true;
}

void MessageQueue::killTimersOf(HWND hwnd)
{
    // Drops every timer of the window.
    m_timers.erase(std::remove_if(m_timers.begin(), m_timers.end(), [&](const Timer& t) { return t.hwnd == hwnd; }),
                   m_timers.end());
}

bool MessageQueue::takeTimer(MSG& out, const WindowPredicate& accepts, std::uint64_t now, POINT pt, bool remove)
{
    for (Timer& timer : m_timers) {
        if (timer.due > now || !accepts(timer.hwnd))
            continue;
        out = MSG{timer.hwnd, WM_TIMER, timer.id, reinterpret_cast<LPARAM>(timer.proc), static_cast<DWORD>(now), pt};
        // Missed periods are coalesced into one message.
        if (remove)
            timer.due = now + timer.interval;
        return true;
    }
    return false;
}

int MessageQueue::timerTimeout(const WindowPredicate& accepts, std::uint64_t now) const
{
    int timeout = -1;
    for (const Timer& timer : m_timers)
        if (accepts(timer.hwnd)) {
            // Overdue timers give 0. Waits are capped at 2^30 ms so they fit an int.
            const int left = timer.due > now ? static_cast<int>(std::min<std::uint64_t>(timer.due - now, 1u << 30)) : 0;
            timeout = timeout < 0 ? left : std::min(timeout, left);
        }
    return timeout;
}

}  // namespace corvane::user
