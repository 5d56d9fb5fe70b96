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

// WM_COMMAND (id, code) to the parent, as the platform's controls notify.
void notifyParent(HWND hwnd, WORD code);

// The font set with WM_SETFONT, or the default GUI font.
HFONT controlFont(HWND hwnd);

// Asks the parent for the background brush (WM_CTLCOLOR*), setting the DC's
// colours; falls back to `fallback` when the parent answers nothing.
HBRUSH parentBrush(HWND hwnd, HDC hdc, UINT ctlColorMsg, int fallback);

// UTF-8 text of one code point (WM_CHAR carries code points).
std::string encodeCodePoint(char32_t cp);

// Width of `text` in `hdc`'s font.
int textWidth(HDC hdc, const std::string& text);

bool keyDown(int vk);  // GetKeyState high bit

}  // namespace corvane::controls
