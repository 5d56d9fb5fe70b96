#pragma once
// The default non-client area: frames, the caption of top-level windows,
// client edges and the window scroll bars. DefWindowProc answers
// WM_NCCALCSIZE, WM_NCHITTEST and WM_NCPAINT from this layout, so a window
// that handles those messages itself can carve parts of its own.

#include "platform/user/Window.h"

namespace corvane::user {

// Rectangles in window coordinates (0, 0 = the window's top-left corner).
struct NcLayout {
    Rect window;
    int frame = 0;  // outer frame width on each side (border, dialog frame)
    Rect caption;   // empty without a caption
    Rect icon;      // caption icon (system menu)
    Rect closeBox;
    int edge = 0;  // client edge width
    Rect vscroll;
    Rect hscroll;
    Rect sizeBox;  // the corner between both bars
    Rect client;   // what remains
};

NcLayout computeNcLayout(const Window& w);
bool hasCaption(const Window& w);

// Scroll-bar geometry along one bar (vertical: y; horizontal: x).
struct ScrollGeometry {
    int start = 0;  // first pixel of the bar along its axis
    int length = 0;
    int arrow = 0;        // arrow button length
    int thumbStart = 0;   // absolute, along the axis
    int thumbLength = 0;  // 0: no thumb
};
ScrollGeometry scrollGeometry(const ScrollBarState& s, const Rect& bar, bool vertical);
// SB_LINEUP, SB_PAGEUP, SB_THUMBTRACK (thumb), SB_PAGEDOWN, SB_LINEDOWN, or -1.
int scrollPartAt(const ScrollBarState& s, const Rect& bar, bool vertical, Point p);
int scrollRangeMax(const ScrollBarState& s);

// Default handlers used by DefWindowProc.
LRESULT ncCalcSize(HWND hwnd, RECT* rect);
LRESULT ncHitTest(HWND hwnd, int screenX, int screenY);
void ncPaint(HWND hwnd);
void trackScrollBar(HWND hwnd, int bar, Point screen);
// With `keyboard` (Move from the system menu) the arrows move the window by
// 8 pixels, Enter or a click keeps the place, Escape restores it.
void trackCaptionMove(HWND hwnd, Point screen, bool keyboard = false);
void trackCloseBox(HWND hwnd);
void openSystemMenu(HWND hwnd, bool byMouse);

}  // namespace corvane::user
