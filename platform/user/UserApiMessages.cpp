// Facade: sending, posting and retrieving messages; timers.

#include "platform/user/UserApi.h"

#include "platform/user/WindowManager.h"

using namespace corvane::user;

namespace {
WindowManager& wm() { return WindowManager::current(); }
}  // namespace

LRESULT SendMessageA(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) { return wm().send(hwnd, msg, wParam, lParam); }
BOOL PostMessageA(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    return wm().post(hwnd, msg, wParam, lParam) ? TRUE : FALSE;
}

// Differs from PeekMessageA only in the last argument given to nextMessage; -1 is returned through
// BOOL both for a null MSG and when nextMessage fails.
BOOL GetMessageA(MSG* msg, HWND hwnd, UINT filterMin, UINT filterMax)
{
    if (!msg)
        return -1;
    if (!wm().nextMessage(*msg, hwnd, filterMin, filterMax, true, true))
        return -1;
    // WM_QUIT gives FALSE, which ends the usual GetMessageA loop.
    return msg->message == WM_QUIT ? FALSE : TRUE;
}

BOOL PeekMessageA(MSG* msg, HWND hwnd, UINT filterMin, UINT filterMax, UINT remove)
{
    if (!msg)
        return FALSE;
    // Only the PM_REMOVE bit is looked at; all other bits of remove are ignored.
    return wm().nextMessage(*msg, hwnd, filterMin, filterMax, (remove & PM_REMOVE) != 0, false) ? TRUE : FALSE;
}

BOOL TranslateMessage(const MSG* msg) { return msg && wm().translate(*msg) ? TRUE : FALSE; }

LRESULT DispatchMessageA(const MSG* msg) { return msg ? wm().dispatch(*msg) : 0; }
void PostQuitMessage(int exitCode) { wm().postQuit(exitCode); }

BOOL WaitMessage()
{
    MSG m;
    // Passes false for removal, so the message that ends the wait stays queued for the next
    // GetMessageA or PeekMessageA.
    return wm().nextMessage(m, nullptr, 0, 0, false, true) ? TRUE : FALSE;
}

LRESULT DefWindowProcA(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    return defWindowProc(hwnd, msg, wParam, lParam);
}

LRESULT CallWindowProcA(WNDPROC proc, HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    // A null procedure gives 0 without a call.
    return proc ? proc(hwnd, msg, wParam, lParam) : 0;
}

DWORD GetMessagePos() { return wm().messagePos(); }
LONG GetMessageTime() { return static_cast<LONG>(wm().messageTime()); }
BOOL InSendMessage() { return FALSE; }  // one thread: no message comes from another

UINT_PTR SetTimer(HWND hwnd, UINT_PTR id, UINT elapseMs, TIMERPROC proc)
{
    return wm().setTimer(hwnd, id, elapseMs, proc);
}
BOOL KillTimer(HWND hwnd, UINT_PTR id) { return wm().killTimer(hwnd, id) ? TRUE : FALSE; }
// now() is cut down to 32 bits, so the count wraps around past 0xFFFFFFFF.
DWORD GetTickCount() { return static_cast<DWORD>(wm().now()); }
