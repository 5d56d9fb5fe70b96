/*
 * Gives each window-layer test a fresh UI session and two registered window classes, "Rec" and
 * "RecNoDbl", whose procedure is recProc. recProc logs any message in the shared recorder's
 * watched list, then lets a per-window hook answer it, otherwise DefWindowProcA does. Tests call
 * watch() before acting and read the log through Recorder::of; SetUp and TearDown reset the
 * recorder so nothing carries between tests.
 */
#pragma once
// Shared pieces of the window layer's tests: a session per test and a window
// class whose procedure records the messages it gets.

#include "platform/gdi/GdiApi.h"
#include "platform/testing/UiSession.h"
#include "platform/user/UserApi.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <vector>

namespace corvane::user::test {

struct Logged {
    HWND hwnd;
    UINT msg;
    WPARAM wParam;
    LPARAM lParam;
};

// Messages of interest recorded by the "Rec" classes, and per-window hooks
// that can answer a message instead of DefWindowProc.
struct Recorder {
    std::vector<Logged> log;
    std::vector<UINT> watched;
    std::map<HWND, std::function<bool(UINT, WPARAM, LPARAM, LRESULT&)>> hooks;

    std::vector<Logged> of(UINT msg) const
    {
        std::vector<Logged> r;
        for (const Logged& l : log)
            if (l.msg == msg)
                r.push_back(l);
        return r;
    }
    void clear() { log.clear(); }
};

// A function-local static, so every window in the process writes to this one recorder.
inline Recorder& recorder()
{
    static Recorder r;
    return r;
}

inline LRESULT recProc(HWND h, UINT m, WPARAM w, LPARAM l)
{
    Recorder& r = recorder();
    for (UINT x : r.watched)
        if (x == m) {
            r.log.push_back({h, m, w, l});
            break;
        }
    auto it = r.hooks.find(h);
    if (it != r.hooks.end()) {
        LRESULT out = 0;
        auto hook = it->second;  // the hook may erase itself
        // A hook returning false leaves the message to DefWindowProcA.
        if (hook(m, w, l, out))
            return out;
    }
    return DefWindowProcA(h, m, w, l);
}

class UserTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        recorder() = Recorder();
        WNDCLASSA wc{};
        wc.style = CS_DBLCLKS;
        wc.lpfnWndProc = recProc;
        wc.hCursor = LoadCursorA(nullptr, IDC_ARROW);
        wc.hbrBackground = reinterpret_cast<HBRUSH>(static_cast<INT_PTR>(COLOR_WINDOW + 1));
        wc.lpszClassName = "Rec";
        RegisterClassA(&wc);
        // The same wc is reused, so the second class differs only in lacking CS_DBLCLKS.
        wc.style = 0;
        wc.lpszClassName = "RecNoDbl";
        RegisterClassA(&wc);
    }
    void TearDown() override { recorder() = Recorder(); }

    HWND topLevel(int x, int y, int w, int h, DWORD style = WS_POPUP | WS_VISIBLE, const char* cls = "Rec")
    {
        return CreateWindowExA(0, cls, "top", style, x, y, w, h, nullptr, nullptr, nullptr, nullptr);
    }
    HWND child(HWND parent, int id, int x, int y, int w, int h, DWORD style = WS_CHILD | WS_VISIBLE, DWORD exStyle = 0,
               const char* cls = "Rec")
    {
        // For a child window the HMENU argument carries its id.
        return CreateWindowExA(exStyle, cls, "", style, x, y, w, h, parent,
                               reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), nullptr, nullptr);
    }
    // Replaces the watched list rather than adding to it.
    void watch(std::initializer_list<UINT> msgs) { recorder().watched.assign(msgs); }

    testing::UiSession ui{800, 600};
};

}  // namespace corvane::user::test
