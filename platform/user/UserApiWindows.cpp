// Facade: windows, the tree, geometry, text, long values and properties.

#include "platform/user/UserApi.h"

#include "platform/user/Menu.h"
#include "platform/user/WindowManager.h"

#include <algorithm>
#include <cstring>
#include <strings.h>

using namespace corvane::user;
using corvane::gdi::Rect;

namespace {
// Every facade function works on the manager that WindowManager::current() returns. If none exists
// yet, that call makes one.
WindowManager& wm() { return WindowManager::current(); }

// Reads the LONG_PTR at a non-negative byte offset in the window's extra bytes and, when set is
// true, stores value there; the previous value is returned. An offset whose LONG_PTR does not lie
// wholly inside the bytes sets ERROR_INVALID_PARAMETER and returns 0, so a stored 0 and a failure
// differ only in GetLastError. For example, with 16 extra bytes and an 8-byte LONG_PTR, offsets 0
// to 8 are accepted and 9 is refused.
LONG_PTR extraAt(Window* w, int index, bool set, LONG_PTR value)
{
    LONG_PTR old = 0;
    if (!w->readExtra(index, old)) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
    }
    // The write cannot be refused here, because readExtra has just accepted the same offset.
    if (set)
        w->writeExtra(index, value);
    return old;
}
}  // namespace

HWND CreateWindowExA(DWORD exStyle, LPCSTR className, LPCSTR windowName, DWORD style, int x, int y, int width,
                     int height, HWND parent, HMENU menuOrId, HINSTANCE instance, LPVOID param)
{
    return wm().create(exStyle, className, windowName, style, x, y, width, height, parent, menuOrId, instance, param);
}

// The manager also reports success when the window is already being destroyed.
BOOL DestroyWindow(HWND hwnd) { return wm().destroy(hwnd) ? TRUE : FALSE; }

BOOL IsWindow(HWND hwnd) { return wm().get(hwnd) ? TRUE : FALSE; }
// Visible only when the window and every ancestor carry WS_VISIBLE and none of them is minimized.
BOOL IsWindowVisible(HWND hwnd) { return wm().reallyVisible(hwnd) ? TRUE : FALSE; }
BOOL IsWindowEnabled(HWND hwnd)
{
    Window* w = wm().get(hwnd);
    // Only the window's own WS_DISABLED bit is read; a disabled ancestor does not make this FALSE.
    return w && w->enabledFlag() ? TRUE : FALSE;
}
// FALSE when parent equals hwnd; otherwise it depends on whether the parent chain above hwnd meets
// parent.
BOOL IsChild(HWND parent, HWND hwnd) { return wm().isDescendant(parent, hwnd) ? TRUE : FALSE; }
BOOL IsIconic(HWND hwnd)
{
    Window* w = wm().get(hwnd);
    return w && (w->style & WS_MINIMIZE) ? TRUE : FALSE;
}
// No window is reported maximized here: the result is always FALSE.
BOOL IsZoomed(HWND) { return FALSE; }

HWND GetParent(HWND hwnd)
{
    Window* w = wm().checked(hwnd);
    if (!w)
        return nullptr;
    // A child reports its parent, and a top-level window its owner, which is null when it has
    // none.
    return w->isChild() ? w->parent : w->owner;
}

HWND SetParent(HWND hwnd, HWND newParent)
{
    // Both handles must be live. The manager also refuses a top-level window and a move into the
    // window's own subtree; it returns the old parent on success.
    if (!wm().checked(hwnd) || !wm().checked(newParent))
        return nullptr;
    return wm().setParent(hwnd, newParent);
}

HWND GetAncestor(HWND hwnd, UINT flags)
{
    Window* w = wm().checked(hwnd);
    if (!w)
        return nullptr;
    switch (flags) {
    // For a top-level window this gives null, not a desktop handle.
    case GA_PARENT: return w->isChild() ? w->parent : nullptr;
    case GA_ROOT: return wm().topLevelOf(hwnd);
    // From the top-level window, owner links are followed until a window has none or the owner
    // handle is no longer live. For example, a child of top-level A, where A is owned by B and B
    // by nobody, yields B.
    case GA_ROOTOWNER: {
        HWND h = wm().topLevelOf(hwnd);
        while (Window* t = wm().get(h)) {
            if (!t->owner)
                break;
            h = t->owner;
        }
        return h;
    }
    default: return nullptr;
    }
}

HWND GetWindow(HWND hwnd, UINT cmd)
{
    Window* w = wm().checked(hwnd);
    if (!w)
        return nullptr;
    // Children are kept topmost first, so front() is the top of the z-order.
    if (cmd == GW_CHILD)
        return w->children.empty() ? nullptr : w->children.front();
    if (cmd == GW_OWNER)
        return w->isChild() ? nullptr : w->owner;
    // The siblings are the parent's children for a child, or the manager's top-level list for a
    // top-level window; both are ordered topmost first.
    const std::vector<HWND>& list = w->isChild() ? wm().get(w->parent)->children : wm().topLevels();
    auto it = std::find(list.begin(), list.end(), hwnd);
    switch (cmd) {
    case GW_HWNDFIRST: return list.empty() ? nullptr : list.front();
    case GW_HWNDLAST: return list.empty() ? nullptr : list.back();
    // "Next" is the sibling just below in the z-order; the bottom window has none.
    case GW_HWNDNEXT: return (it == list.end() || it + 1 == list.end()) ? nullptr : *(it + 1);
    case GW_HWNDPREV: return (it == list.end() || it == list.begin()) ? nullptr : *(it - 1);
    default: return nullptr;
    }
}

HWND GetTopWindow(HWND hwnd)
{
    // With a null handle this is the topmost top-level window; otherwise it is the window's
    // topmost child.
    if (!hwnd)
        return wm().topLevels().empty() ? nullptr : wm().topLevels().front();
    return GetWindow(hwnd, GW_CHILD);
}

HWND GetDesktopWindow() { return nullptr; }

// Only top-level windows are searched, topmost first, and the first match wins. A null className
// or windowName matches anything. A string class name is compared without regard to case, an
// integer-resource value is compared with the class atom, and the title must match exactly.
HWND FindWindowA(LPCSTR className, LPCSTR windowName)
{
    for (HWND h : wm().topLevels()) {
        Window* w = wm().get(h);
        if (!w)
            continue;
        if (className && !IS_INTRESOURCE(className) && strcasecmp(w->cls->name.c_str(), className) != 0)
            continue;
        if (className && IS_INTRESOURCE(className) &&
            w->cls->atom != static_cast<ATOM>(reinterpret_cast<ULONG_PTR>(className)))
            continue;
        if (windowName && w->text != windowName)
            continue;
        return h;
    }
    return nullptr;
}

BOOL ShowWindow(HWND hwnd, int cmd) { return wm().show(hwnd, cmd) ? TRUE : FALSE; }

BOOL SetWindowPos(HWND hwnd, HWND insertAfter, int x, int y, int cx, int cy, UINT flags)
{
    return wm().setWindowPos(hwnd, insertAfter, x, y, cx, cy, flags) ? TRUE : FALSE;
}

BOOL MoveWindow(HWND hwnd, int x, int y, int width, int height, BOOL repaint)
{
    // The z-order and activation are left alone; repaint FALSE adds SWP_NOREDRAW, so neither the
    // parent nor the window is invalidated.
    return wm().setWindowPos(hwnd, nullptr, x, y, width, height,
                             SWP_NOZORDER | SWP_NOACTIVATE | (repaint ? 0u : SWP_NOREDRAW))
               ? TRUE
               : FALSE;
}

BOOL BringWindowToTop(HWND hwnd)
{
    if (!wm().checked(hwnd))
        return FALSE;
    wm().bringToTop(hwnd);
    return TRUE;
}

BOOL GetWindowRect(HWND hwnd, RECT* rect)
{
    if (!wm().checked(hwnd) || !rect)
        return FALSE;
    *rect = wm().windowScreenRect(hwnd).toRECT();
    return TRUE;
}

BOOL GetClientRect(HWND hwnd, RECT* rect)
{
    Window* w = wm().checked(hwnd);
    if (!w || !rect)
        return FALSE;
    *rect = RECT{0, 0, w->client.width(), w->client.height()};
    return TRUE;
}

BOOL EnableWindow(HWND hwnd, BOOL enable) { return wm().enable(hwnd, enable != FALSE) ? TRUE : FALSE; }

BOOL SetWindowTextA(HWND hwnd, LPCSTR text)
{
    if (!wm().checked(hwnd))
        return FALSE;
    // The text goes through WM_SETTEXT so the window procedure sees it; null is sent as an empty
    // string. The result is whatever the procedure returns.
    return wm().send(hwnd, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text ? text : "")) ? TRUE : FALSE;
}

int GetWindowTextA(HWND hwnd, LPSTR out, int size)
{
    if (!out || size <= 0 || !wm().checked(hwnd))
        return 0;
    // The buffer is emptied first, so it holds an empty string if the procedure copies nothing.
    // The count returned is the procedure's WM_GETTEXT result.
    out[0] = 0;
    return static_cast<int>(wm().send(hwnd, WM_GETTEXT, static_cast<WPARAM>(size), reinterpret_cast<LPARAM>(out)));
}

int GetWindowTextLengthA(HWND hwnd)
{
    return wm().checked(hwnd) ? static_cast<int>(wm().send(hwnd, WM_GETTEXTLENGTH, 0, 0)) : 0;
}

LONG_PTR GetWindowLongPtrA(HWND hwnd, int index)
{
    Window* w = wm().checked(hwnd);
    if (!w)
        return 0;
    // The named indexes read fields of Window; any other index is a byte offset into the extra
    // bytes.
    switch (index) {
    case GWLP_WNDPROC: return reinterpret_cast<LONG_PTR>(w->proc);
    case GWLP_HINSTANCE: return reinterpret_cast<LONG_PTR>(w->instance);
    case GWLP_HWNDPARENT: return reinterpret_cast<LONG_PTR>(w->isChild() ? w->parent : w->owner);
    case GWLP_ID: return static_cast<LONG_PTR>(w->id);
    // The style passes through LONG, so a style with the top bit set comes back as a negative
    // LONG_PTR.
    case GWL_STYLE: return static_cast<LONG_PTR>(static_cast<LONG>(w->style));
    case GWL_EXSTYLE: return static_cast<LONG_PTR>(static_cast<LONG>(w->exStyle));
    case GWLP_USERDATA: return w->userData;
    default: return extraAt(w, index, false, 0);
    }
}

LONG_PTR SetWindowLongPtrA(HWND hwnd, int index, LONG_PTR value)
{
    Window* w = wm().checked(hwnd);
    if (!w)
        return 0;
    // The old value is read through the same switch before anything changes, so every branch
    // returns what was there before.
    LONG_PTR old = GetWindowLongPtrA(hwnd, index);
    switch (index) {
    case GWLP_WNDPROC:
        // A null procedure is refused and the window keeps its current one.
        if (!value) {
            SetLastError(ERROR_INVALID_PARAMETER);
            return 0;
        }
        w->proc = reinterpret_cast<WNDPROC>(value);
        return old;
    case GWLP_HINSTANCE: w->instance = reinterpret_cast<HINSTANCE>(value); return old;
    case GWLP_ID: w->id = static_cast<UINT_PTR>(value); return old;
    case GWLP_USERDATA: w->userData = value; return old;
    case GWL_STYLE:
    case GWL_EXSTYLE: {
        // Only the low 32 bits of value are kept.
        DWORD nv = static_cast<DWORD>(value);
        if (index == GWL_EXSTYLE) {
            w->exStyle = nv;
        } else {
            // The window kind is not changed through the style.
            nv = (nv & ~(WS_CHILD | WS_POPUP)) | (w->style & (WS_CHILD | WS_POPUP));
            // setStyle, not a direct write, so that a change in WS_VISIBLE also updates the
            // parent's list of shown children.
            wm().setStyle(hwnd, nv);
        }
        // The procedure hears of the change after it is made; wParam tells which of the two
        // indexes changed.
        wm().send(hwnd, WM_STYLECHANGED, static_cast<WPARAM>(index), 0);
        return old;
    }
    case GWLP_HWNDPARENT:
        // Only a top-level window takes a new owner: the top-level window above the given handle,
        // or null when that handle is not live. For a child nothing changes, but the call still
        // returns the parent.
        if (!w->isChild())
            w->owner = wm().get(reinterpret_cast<HWND>(value)) ? wm().topLevelOf(reinterpret_cast<HWND>(value))
                                                               : nullptr;
        return old;
    default: return extraAt(w, index, true, value);
    }
}

// The 32-bit forms truncate the LONG_PTR, both on reading and in the old value returned.
LONG GetWindowLongA(HWND hwnd, int index) { return static_cast<LONG>(GetWindowLongPtrA(hwnd, index)); }
LONG SetWindowLongA(HWND hwnd, int index, LONG value)
{
    return static_cast<LONG>(SetWindowLongPtrA(hwnd, index, value));
}

BOOL SetPropA(HWND hwnd, LPCSTR name, HANDLE value)
{
    Window* w = wm().checked(hwnd);
    // Only string names are accepted; integer-resource names are refused. Setting a name that is
    // already present replaces its value.
    if (!w || !name || IS_INTRESOURCE(name))
        return FALSE;
    w->props[name] = value;
    return TRUE;
}

HANDLE GetPropA(HWND hwnd, LPCSTR name)
{
    // get rather than checked, so an unknown handle returns null without setting the last error.
    Window* w = wm().get(hwnd);
    if (!w || !name || IS_INTRESOURCE(name))
        return nullptr;
    auto it = w->props.find(name);
    return it == w->props.end() ? nullptr : it->second;
}

HANDLE RemovePropA(HWND hwnd, LPCSTR name)
{
    Window* w = wm().get(hwnd);
    if (!w || !name || IS_INTRESOURCE(name))
        return nullptr;
    auto it = w->props.find(name);
    if (it == w->props.end())
        return nullptr;
    HANDLE v = it->second;
    w->props.erase(it);
    return v;
}

HWND WindowFromPoint(POINT pt)
{
    int hit = 0;
    // The hit-test code is computed and then discarded.
    return wm().windowFromPoint(pt, &hit);
}

// pt is in the parent's client coordinates, and a point outside the client area gives null.
// Otherwise the result is the first child in z-order, hidden or not, whose screen rectangle holds
// the point, or the parent itself. For example, with the client origin at screen 100,50, pt 10,10
// is tested as 110,60.
HWND ChildWindowFromPoint(HWND parent, POINT pt)
{
    Window* w = wm().checked(parent);
    if (!w)
        return nullptr;
    Rect cr = wm().clientScreenRect(parent);
    corvane::gdi::Point s{pt.x + cr.left, pt.y + cr.top};
    if (!Rect::fromSize(0, 0, w->client.width(), w->client.height()).contains(corvane::gdi::Point{pt.x, pt.y}))
        return nullptr;
    for (HWND c : w->children)
        if (wm().windowScreenRect(c).contains(s))
            return c;
    return parent;
}

BOOL ScreenToClient(HWND hwnd, POINT* pt)
{
    if (!wm().checked(hwnd) || !pt)
        return FALSE;
    Rect cr = wm().clientScreenRect(hwnd);
    pt->x -= cr.left;
    pt->y -= cr.top;
    return TRUE;
}

BOOL ClientToScreen(HWND hwnd, POINT* pt)
{
    if (!wm().checked(hwnd) || !pt)
        return FALSE;
    Rect cr = wm().clientScreenRect(hwnd);
    pt->x += cr.left;
    pt->y += cr.top;
    return TRUE;
}

int MapWindowPoints(HWND from, HWND to, POINT* pts, UINT count)
{
    // A null from or to uses a default-constructed Rect in place of a client rectangle.
    if ((from && !wm().checked(from)) || (to && !wm().checked(to)))
        return 0;
    Rect a = from ? wm().clientScreenRect(from) : Rect();
    Rect b = to ? wm().clientScreenRect(to) : Rect();
    // For example, with from's client at screen 100,50 and to's at 30,20, dx is 70 and dy is 30,
    // so point 5,5 becomes 75,35. The return value packs the two offsets as signed 16-bit words,
    // with dx in the low word.
    const int dx = a.left - b.left;
    const int dy = a.top - b.top;
    // A null pts moves nothing, but the offsets are still returned.
    for (UINT i = 0; pts && i < count; ++i) {
        pts[i].x += dx;
        pts[i].y += dy;
    }
    return MAKELONG(static_cast<WORD>(static_cast<SHORT>(dx)), static_cast<WORD>(static_cast<SHORT>(dy)));
}

BOOL EnumChildWindows(HWND parent, WNDENUMPROC proc, LPARAM lParam)
{
    Window* w = wm().checked(parent);
    if (!w || !proc)
        return FALSE;
    // Collected first: the procedure may change the tree.
    std::vector<HWND> all;
    // Descendants at every depth are collected, not just direct children.
    wm().forEachDescendant(parent, [&](HWND h, const Window&) {
        all.push_back(h);
        return WindowManager::Walk::Continue;
    });
    // Windows destroyed by an earlier callback are skipped. A FALSE from proc stops the walk, yet
    // the result is still TRUE.
    for (HWND c : all)
        if (wm().get(c) && !proc(c, lParam))
            break;
    return TRUE;
}
