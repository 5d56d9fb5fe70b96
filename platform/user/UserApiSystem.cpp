// Facade: dropped files, system metrics, rectangles and the clipboard.

#include "platform/user/UserApi.h"

#include "platform/user/SystemMetrics.h"
#include "platform/user/TextBuffer.h"
#include "platform/user/WindowManager.h"

#include <algorithm>
#include <cstring>

using namespace corvane::user;
using corvane::gdi::Rect;

namespace {
WindowManager& wm() { return WindowManager::current(); }
}  // namespace

void DragAcceptFiles(HWND hwnd, BOOL accept)
{
    Window* w = wm().checked(hwnd);
    // An unknown handle is ignored without any error.
    if (!w)
        return;
    if (accept)
        w->exStyle |= WS_EX_ACCEPTFILES;
    else
        w->exStyle &= ~WS_EX_ACCEPTFILES;
}

UINT DragQueryFileA(HDROP drop, UINT index, LPSTR out, UINT size)
{
    DropData* d = wm().drop(drop);
    if (!d)
        return 0;
    // The index 0xFFFFFFFF asks for the number of dropped files instead of a name.
    if (index == 0xFFFFFFFFu)
        return static_cast<UINT>(d->paths.size());
    if (index >= d->paths.size())
        return 0;
    const std::string& p = d->paths[index];
    // A null buffer or a size of 0 returns the path length without the terminator, so the caller
    // can size a buffer.
    if (!out || size == 0)
        return static_cast<UINT>(p.size());
    // The size is capped at INT_MAX because copyToBuffer takes an int.
    return static_cast<UINT>(copyToBuffer(p, out, static_cast<int>(std::min<UINT>(size, 0x7fffffff))));
}

BOOL DragQueryPoint(HDROP drop, POINT* pt)
{
    DropData* d = wm().drop(drop);
    if (!d || !pt)
        return FALSE;
    *pt = d->point;
    // The point is always written; FALSE says that the drop landed in the non-client area.
    return d->nonClient ? FALSE : TRUE;
}

void DragFinish(HDROP drop) { wm().finishDrop(drop); }

int GetSystemMetrics(int index)
{
    int sw = 0, sh = 0;
    // Without a host, screen sizes of 0 are passed to metrics::value.
    if (wm().host())
        wm().host()->screenSize(sw, sh);
    return metrics::value(index, sw, sh);
}

BOOL MessageBeep(UINT) { return TRUE; }

BOOL SetRect(RECT* r, int left, int top, int right, int bottom)
{
    if (!r)
        return FALSE;
    *r = RECT{left, top, right, bottom};
    return TRUE;
}
BOOL SetRectEmpty(RECT* r) { return SetRect(r, 0, 0, 0, 0); }
BOOL CopyRect(RECT* dst, const RECT* src)
{
    if (!dst || !src)
        return FALSE;
    *dst = *src;
    return TRUE;
}
// A null rect counts as empty, as does any zero or negative width or height, such as right equal
// to left.
BOOL IsRectEmpty(const RECT* r) { return !r || r->right <= r->left || r->bottom <= r->top ? TRUE : FALSE; }
BOOL PtInRect(const RECT* r, POINT pt)
{
    // The right and bottom edges are exclusive: {0,0,10,10} contains (9,9) but not (10,10).
    return r && pt.x >= r->left && pt.x < r->right && pt.y >= r->top && pt.y < r->bottom ? TRUE : FALSE;
}
BOOL OffsetRect(RECT* r, int dx, int dy)
{
    if (!r)
        return FALSE;
    r->left += dx;
    r->right += dx;
    r->top += dy;
    r->bottom += dy;
    return TRUE;
}
BOOL InflateRect(RECT* r, int dx, int dy)
{
    if (!r)
        return FALSE;
    // Each side moves outward by dx or dy, and negative values shrink the rect; dx 2 turns
    // {0,0,10,10} into {-2,0,12,10}.
    r->left -= dx;
    r->right += dx;
    r->top -= dy;
    r->bottom += dy;
    return TRUE;
}
BOOL IntersectRect(RECT* dst, const RECT* a, const RECT* b)
{
    if (!dst || !a || !b)
        return FALSE;
    // The intersection is written even when it is empty; the return value only tells whether it is
    // empty.
    Rect r = Rect::fromRECT(*a).intersected(Rect::fromRECT(*b));
    *dst = r.toRECT();
    return r.isEmpty() ? FALSE : TRUE;
}
BOOL UnionRect(RECT* dst, const RECT* a, const RECT* b)
{
    if (!dst || !a || !b)
        return FALSE;
    Rect r = Rect::fromRECT(*a).united(Rect::fromRECT(*b));
    *dst = r.toRECT();
    return r.isEmpty() ? FALSE : TRUE;
}
BOOL EqualRect(const RECT* a, const RECT* b)
{
    return a && b && a->left == b->left && a->top == b->top && a->right == b->right && a->bottom == b->bottom ? TRUE
                                                                                                              : FALSE;
}

// The clipboard is not modelled: opening and closing always succeed.
BOOL OpenClipboard(HWND) { return TRUE; }
BOOL CloseClipboard() { return TRUE; }
