// Facade: focus, activation, capture, the keyboard and the cursor.

#include "platform/user/UserApi.h"

#include "platform/gdi/GdiApi.h"
#include "platform/user/SystemCursors.h"
#include "platform/user/SystemMetrics.h"
#include "platform/user/WindowManager.h"

using namespace corvane::user;

namespace {
WindowManager& wm() { return WindowManager::current(); }
}  // namespace

HWND SetFocus(HWND hwnd) { return wm().setFocus(hwnd); }
HWND GetFocus() { return wm().focus(); }
HWND SetActiveWindow(HWND hwnd) { return wm().setActive(hwnd, false); }
HWND GetActiveWindow() { return wm().active(); }
// Reports the active window only while appActive() holds; otherwise there is no foreground window.
HWND GetForegroundWindow() { return wm().appActive() ? wm().active() : nullptr; }
BOOL SetForegroundWindow(HWND hwnd)
{
    // After checking the handle, activates it the same way SetActiveWindow does.
    if (!wm().checked(hwnd))
        return FALSE;
    wm().setActive(hwnd, false);
    return TRUE;
}
HWND SetCapture(HWND hwnd) { return wm().setCapture(hwnd); }
BOOL ReleaseCapture() { return wm().releaseCapture() ? TRUE : FALSE; }
HWND GetCapture() { return wm().capture(); }
SHORT GetKeyState(int vk) { return wm().keyState(vk); }
// Keeps only the high bit of the key state, which marks a key as down, and drops the low toggle
// bit; for example 0x8001 becomes 0x8000.
SHORT GetAsyncKeyState(int vk) { return static_cast<SHORT>(wm().keyState(vk) & 0x8000); }

BOOL GetCursorPos(POINT* pt)
{
    if (!pt)
        return FALSE;
    *pt = wm().cursorPos();
    return TRUE;
}

BOOL SetCursorPos(int x, int y)
{
    wm().setCursorPos(POINT{x, y});
    return TRUE;
}

HCURSOR SetCursor(HCURSOR cursor) { return wm().setCursor(cursor); }
HCURSOR GetCursor() { return wm().cursor(); }

HCURSOR LoadCursorA(HINSTANCE instance, LPCSTR name)
{
    // With a null instance, the system cursor table is tried first; an unknown name then goes to
    // LoadImageA.
    if (!instance) {
        if (HCURSOR system = systemCursorHandle(name))
            return system;
        // Not a system cursor: one of the program's own, embedded in its code
        // (a fresh handle, which its owner destroys).
        return reinterpret_cast<HCURSOR>(LoadImageA(nullptr, name, 2 /* IMAGE_CURSOR */, 0, 0, 0));
    }
    return reinterpret_cast<HCURSOR>(LoadImageA(instance, name, 2 /* IMAGE_CURSOR */, 0, 0, 0));
}

// A fixed metric, the same for every caller.
UINT GetDoubleClickTime() { return metrics::kDoubleClickTime; }

namespace corvane::user {
}  // namespace corvane::user
