#pragma once
// Which window has the keyboard focus, which top-level window is active and
// whether the application is. The window manager changes them and sends the
// messages that go with each change; this is only where the answer is kept.

#include "platform/base/WinTypes.h"

namespace corvane::user {

struct FocusState {
    HWND focus = nullptr;
    HWND active = nullptr;
    bool appActive = true;

    // A window going away: neither focused nor active any more.
    void forget(HWND hwnd)
    {
        if (focus == hwnd)
            focus = nullptr;
        if (active == hwnd)
            active = nullptr;
    }
};

}  // namespace corvane::user
