#pragma once
// Pieces every control window shares: its state object in the window's extra
// bytes, notifications to the parent, its font and the parent's colours.

#include "platform/controls/ControlsApi.h"
#include "platform/gdi/GdiApi.h"
#include "platform/gdi/TextApi.h"

#include <string>

namespace corvane::controls {

// The state object lives from WM_NCCREATE to WM_NCDESTROY in extra bytes 0..7.
constexpr int StateBytes = sizeof(void*);

template <class T>
T* stateOf(HWND hwnd)
{
    return reinterpret_cast<T*>(GetWindowLongPtrA(hwnd, 0));
}

template <class T>
void attachState(HWND hwnd, T* state)
{
    SetWindowLongPtrA(hwnd, 0, reinterpret_cast<LONG_PTR>(state));
}

template <class State>
State* newState(const CREATESTRUCTA*)
{
    return new State;
}

template <class State>
void keepNothing(HWND, State&)
{
}

// The window procedure every control class shares around its own handler.
// Create makes the state at WM_NCCREATE; Release runs at WM_NCDESTROY just
// before the state is detached and freed. Messages that arrive before the
// state exists or after it is gone go to DefWindowProc. Paint draws the whole
// control, background included, at WM_PAINT, so WM_ERASEBKGND does nothing.
// Every other message goes to Handle with the state.
template <class State, void (*Paint)(HWND, State&), LRESULT (*Handle)(HWND, State*, UINT, WPARAM, LPARAM),
          State* (*Create)(const CREATESTRUCTA*) = newState<State>, void (*Release)(HWND, State&) = keepNothing<State>>
LRESULT CALLBACK controlProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    if (msg == WM_NCCREATE) {
        attachState(hwnd, Create(reinterpret_cast<const CREATESTRUCTA*>(lParam)));
        return DefWindowProcA(hwnd, msg, wParam, lParam);
    }
    auto* s = stateOf<State>(hwnd);
    if (!s)
        return DefWindowProcA(hwnd, msg, wParam, lParam);
    if (msg == WM_NCDESTROY) {
        Release(hwnd, *s);
        attachState<State>(hwnd, nullptr);
        delete s;
        return DefWindowProcA(hwnd, msg, wParam, lParam);
    }
    if (msg == WM_PAINT) {
        Paint(hwnd, *s);
        return 0;
    }
    if (msg == WM_ERASEBKGND)
        return 1;
    return Handle(hwnd, s, msg, wParam, lParam);
}

// For messages that change what a control shows (enabled state, text, font):
// the default handling, then a repaint.
LRESULT defaultThenRepaint(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);

// WM_COMMAND (id, code) to the parent, as the platform's controls notify.
void notifyParent(HWND hwnd, WORD code);

// The font set with WM_SETFONT, or the default GUI font.
HFONT controlFont(HWND hwnd);

// A DC of the control's client area with the control's font selected, for
// measuring and placing text outside WM_PAINT; released when it goes out of
// scope, font first. Keep its scope to the measuring: the caret is not drawn
// while a DC is open on its window.
class ControlDC {
public:
    explicit ControlDC(HWND hwnd) : m_hwnd(hwnd), m_dc(GetDC(hwnd))
    {
        if (m_dc)
            m_oldFont = SelectObject(m_dc, controlFont(hwnd));
    }
    ~ControlDC()
    {
        if (!m_dc)
            return;
        SelectObject(m_dc, m_oldFont);
        ReleaseDC(m_hwnd, m_dc);
    }
    ControlDC(const ControlDC&) = delete;
    ControlDC& operator=(const ControlDC&) = delete;

    operator HDC() const { return m_dc; }

private:
    HWND m_hwnd;
    HDC m_dc;
    HGDIOBJ m_oldFont = nullptr;
};

// The metrics of the control's font.
TEXTMETRICA controlTextMetrics(HWND hwnd);

// Asks the parent for the background brush (WM_CTLCOLOR*), setting the DC's
// colours; falls back to `fallback` when the parent answers nothing.
HBRUSH parentBrush(HWND hwnd, HDC hdc, UINT ctlColorMsg, int fallback);

// UTF-8 text of one code point (WM_CHAR carries code points).
std::string encodeCodePoint(char32_t cp);

// Width of `text` in `hdc`'s font.
int textWidth(HDC hdc, const std::string& text);

bool keyDown(int vk);  // GetKeyState high bit

}  // namespace corvane::controls
