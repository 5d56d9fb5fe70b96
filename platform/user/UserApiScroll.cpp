// Facade: the scroll bars of windows.

#include "platform/user/UserApi.h"

#include "platform/user/NonClient.h"
#include "platform/user/WindowManager.h"

#include <algorithm>

using namespace corvane::user;

namespace {
WindowManager& wm() { return WindowManager::current(); }

// Only SB_VERT and SB_HORZ map to a bar; SB_BOTH, SB_CTL or a bad handle gives null, so the
// callers fail.
ScrollBarState* barOf(HWND hwnd, int bar)
{
    Window* w = wm().checked(hwnd);
    if (!w)
        return nullptr;
    if (bar == SB_VERT)
        return &w->vbar;
    if (bar == SB_HORZ)
        return &w->hbar;
    return nullptr;
}

void redrawFrame(HWND hwnd) { wm().invalidateFrame(hwnd); }
}  // namespace

int SetScrollInfo(HWND hwnd, int bar, const SCROLLINFO* info, BOOL redraw)
{
    ScrollBarState* s = barOf(hwnd, bar);
    if (!s || !info)
        return 0;
    if (info->fMask & SIF_RANGE) {
        s->min = info->nMin;
        // A reversed range collapses onto nMin; nMin 10 with nMax 5 stores the range 10..10.
        s->max = std::max(info->nMin, info->nMax);
    }
    if (info->fMask & SIF_PAGE)
        s->page = std::min<UINT>(info->nPage, static_cast<UINT>(std::max(0, s->max - s->min + 1)));
    if (info->fMask & SIF_POS)
        s->pos = info->nPos;
    // The position is clamped on every call, even when only the range or page changed; the
    // std::max keeps the upper bound from dropping below min, which std::clamp requires.
    s->pos = std::clamp(s->pos, s->min, std::max(s->min, scrollRangeMax(*s)));
    if (redraw)
        redrawFrame(hwnd);
    // Returns the position after clamping.
    return s->pos;
}

BOOL GetScrollInfo(HWND hwnd, int bar, SCROLLINFO* info)
{
    ScrollBarState* s = barOf(hwnd, bar);
    if (!s || !info)
        return FALSE;
    // Only the fields selected in fMask are written; the others keep what the caller had in them.
    if (info->fMask & SIF_RANGE) {
        info->nMin = s->min;
        info->nMax = s->max;
    }
    if (info->fMask & SIF_PAGE)
        info->nPage = s->page;
    if (info->fMask & SIF_POS)
        info->nPos = s->pos;
    if (info->fMask & SIF_TRACKPOS)
        info->nTrackPos = s->trackPos;
    return TRUE;
}

int SetScrollPos(HWND hwnd, int bar, int pos, BOOL redraw)
{
    ScrollBarState* s = barOf(hwnd, bar);
    if (!s)
        return 0;
    // The old position is saved first, because SetScrollInfo returns the new one.
    const int old = s->pos;
    SCROLLINFO si{sizeof si, SIF_POS, 0, 0, 0, pos, 0};
    SetScrollInfo(hwnd, bar, &si, redraw);
    return old;
}

int GetScrollPos(HWND hwnd, int bar)
{
    ScrollBarState* s = barOf(hwnd, bar);
    return s ? s->pos : 0;
}

BOOL SetScrollRange(HWND hwnd, int bar, int minPos, int maxPos, BOOL redraw)
{
    SCROLLINFO si{sizeof si, SIF_RANGE, minPos, maxPos, 0, 0, 0};
    // Success depends only on barOf, since the returned position, an int, is always at least
    // INT32_MIN.
    return barOf(hwnd, bar) && SetScrollInfo(hwnd, bar, &si, redraw) >= INT32_MIN ? TRUE : FALSE;
}

BOOL GetScrollRange(HWND hwnd, int bar, int* minPos, int* maxPos)
{
    ScrollBarState* s = barOf(hwnd, bar);
    if (!s || !minPos || !maxPos)
        return FALSE;
    *minPos = s->min;
    *maxPos = s->max;
    return TRUE;
}

BOOL ShowScrollBar(HWND hwnd, int bar, BOOL show)
{
    Window* w = wm().checked(hwnd);
    if (!w || (bar != SB_VERT && bar != SB_HORZ && bar != SB_BOTH))
        return FALSE;
    DWORD bits = (bar == SB_VERT ? WS_VSCROLL : bar == SB_HORZ ? WS_HSCROLL : WS_VSCROLL | WS_HSCROLL);
    DWORD style = show ? (w->style | bits) : (w->style & ~bits);
    // If the style bits would not change, the call returns TRUE without repositioning.
    if (style == w->style)
        return TRUE;
    wm().setStyle(hwnd, style);
    // SWP_FRAMECHANGED makes the frame be recomputed, so the bar appears or disappears, while the
    // position, size, z-order and activation stay as they are.
    wm().setWindowPos(hwnd, nullptr, 0, 0, 0, 0,
                      SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
    return TRUE;
}

BOOL EnableScrollBar(HWND hwnd, UINT bar, UINT arrows)
{
    Window* w = wm().checked(hwnd);
    if (!w)
        return FALSE;
    // Only ESB_DISABLE_BOTH disables a bar; any other value, including the single-arrow flags,
    // enables it.
    const bool off = arrows == ESB_DISABLE_BOTH;
    if (bar == SB_VERT || bar == SB_BOTH)
        w->vbar.disabled = off;
    if (bar == SB_HORZ || bar == SB_BOTH)
        w->hbar.disabled = off;
    redrawFrame(hwnd);
    return TRUE;
}
