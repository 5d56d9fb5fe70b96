// The window layer's facade functions: argument checks and handle
// translation over WindowManager.

#include "platform/user/UserApi.h"

#include "platform/gdi/GdiApi.h"
#include "platform/gdi/GdiObjects.h"
#include "platform/gdi/TextApi.h"
#include "platform/gdi/RegionObject.h"
#include "platform/user/Menu.h"
#include "platform/user/NonClient.h"
#include "platform/user/SystemCursors.h"
#include "platform/user/WindowManager.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <strings.h>

using namespace corvane::user;
using corvane::gdi::Rect;
using corvane::gdi::Region;

namespace {
// The manager is looked up on every call, so each facade function acts on whichever WindowManager
// is current at that moment.
WindowManager& wm() { return WindowManager::current(); }

// Copies at most size - 1 bytes and always writes the terminating zero. For "hello" with size 4
// the buffer gets "hel" and 3 is returned; a null buffer or a size of 0 or less returns 0 and
// writes nothing.
int copyText(const std::string& text, LPSTR out, int size)
{
    if (!out || size <= 0)
        return 0;
    const std::size_t n = std::min<std::size_t>(text.size(), static_cast<std::size_t>(size - 1));
    std::memcpy(out, text.data(), n);
    out[n] = 0;
    return static_cast<int>(n);
}

// Succeeds only when the handle names a GDI region object, and then copies its region into `out`.
// Any other handle leaves `out` untouched and returns false.
bool regionOf(HRGN rgn, Region& out)
{
    if (auto* r = corvane::gdi::GdiObjects::getAs<corvane::gdi::RegionObject>(rgn, corvane::gdi::ObjectKind::Region)) {
        out = r->region();
        return true;
    }
    return false;
}

// Only SB_VERT and SB_HORZ name a window's own bar; SB_CTL, SB_BOTH or a dead window give null,
// which every scroll function below treats as failure.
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

void redrawFrame(HWND hwnd)
{
    wm().invalidateFrame(hwnd);
}

// Reads, and with `set` also writes, a LONG_PTR at a byte offset in the window's extra bytes.
// memcpy allows offsets that are not aligned. With 16 extra bytes and an 8-byte LONG_PTR, offset 8
// is accepted, but offset 9 or any negative offset fails with ERROR_INVALID_PARAMETER and returns
// 0.
LONG_PTR extraAt(Window* w, int index, bool set, LONG_PTR value)
{
    if (index < 0 || static_cast<std::size_t>(index) + sizeof(LONG_PTR) > w->extra.size()) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
    }
    LONG_PTR old;
    std::memcpy(&old, w->extra.data() + index, sizeof old);
    if (set)
        std::memcpy(w->extra.data() + index, &value, sizeof value);
    return old;
}
} // namespace

// ---- Classes ---------------------------------------------------------------

ATOM RegisterClassExA(const WNDCLASSEXA* wc)
{
    // A class needs a name and a window procedure; without either nothing is registered.
    if (!wc || !wc->lpszClassName || !wc->lpfnWndProc) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
    }
    WindowClass c;
    // An atom passed as the class name is refused without setting an error code, because the class
    // table is keyed by the name string.
    if (IS_INTRESOURCE(wc->lpszClassName))
        return 0;
    c.name = wc->lpszClassName;
    c.style = wc->style;
    c.proc = wc->lpfnWndProc;
    c.clsExtra = wc->cbClsExtra;
    c.wndExtra = wc->cbWndExtra;
    c.instance = wc->hInstance;
    c.icon = wc->hIcon;
    c.iconSmall = wc->hIconSm;
    c.cursor = wc->hCursor;
    c.background = wc->hbrBackground;
    // add returns null when a class of that name already exists, which is reported as
    // ERROR_CLASS_ALREADY_EXISTS.
    auto p = wm().classes().add(c);
    if (!p) {
        SetLastError(1410); // ERROR_CLASS_ALREADY_EXISTS
        return 0;
    }
    return p->atom;
}

ATOM RegisterClassA(const WNDCLASSA* wc)
{
    if (!wc)
        return 0;
    // Widens the old structure to the Ex form with no small icon. The menu name is copied across,
    // but RegisterClassExA does not store it.
    WNDCLASSEXA ex{sizeof(WNDCLASSEXA), wc->style, wc->lpfnWndProc, wc->cbClsExtra, wc->cbWndExtra, wc->hInstance,
                   wc->hIcon, wc->hCursor, wc->hbrBackground, wc->lpszMenuName, wc->lpszClassName, nullptr};
    return RegisterClassExA(&ex);
}

BOOL UnregisterClassA(LPCSTR className, HINSTANCE) { return wm().classes().remove(className) ? TRUE : FALSE; }

BOOL GetClassInfoExA(HINSTANCE, LPCSTR className, WNDCLASSEXA* out)
{
    // The menu name is always returned as null, and the class name pointer handed back is the
    // caller's own string.
    auto c = wm().classes().find(className);
    if (!c || !out)
        return FALSE;
    *out = WNDCLASSEXA{sizeof(WNDCLASSEXA), c->style, c->proc, c->clsExtra, c->wndExtra, c->instance, c->icon,
                       c->cursor, c->background, nullptr, className, c->iconSmall};
    return TRUE;
}

BOOL GetClassInfoA(HINSTANCE instance, LPCSTR className, WNDCLASSA* out)
{
    WNDCLASSEXA ex;
    if (!out || !GetClassInfoExA(instance, className, &ex))
        return FALSE;
    *out = WNDCLASSA{ex.style, ex.lpfnWndProc, ex.cbClsExtra, ex.cbWndExtra, ex.hInstance, ex.hIcon, ex.hCursor,
                     ex.hbrBackground, nullptr, className};
    return TRUE;
}

int GetClassNameA(HWND hwnd, LPSTR out, int size)
{
    Window* w = wm().checked(hwnd);
    return w ? copyText(w->cls->name, out, size) : 0;
}

ULONG_PTR GetClassLongPtrA(HWND hwnd, int index)
{
    Window* w = wm().checked(hwnd);
    if (!w)
        return 0;
    switch (index) {
    case GCLP_HCURSOR: return reinterpret_cast<ULONG_PTR>(w->cls->cursor);
    case GCLP_HBRBACKGROUND: return reinterpret_cast<ULONG_PTR>(w->cls->background);
    case GCLP_HICON: return reinterpret_cast<ULONG_PTR>(w->cls->icon);
    case GCL_STYLE: return w->cls->style;
    case GCLP_WNDPROC: return reinterpret_cast<ULONG_PTR>(w->cls->proc);
    default: return 0;
    }
}

// The old value is read before the switch so it can be returned. Only the cursor, background, icon
// and style can be changed; any other index, GCLP_WNDPROC included, returns 0 and leaves the class
// as it was.
ULONG_PTR SetClassLongPtrA(HWND hwnd, int index, LONG_PTR value)
{
    Window* w = wm().checked(hwnd);
    if (!w)
        return 0;
    ULONG_PTR old = GetClassLongPtrA(hwnd, index);
    switch (index) {
    case GCLP_HCURSOR: w->cls->cursor = reinterpret_cast<HCURSOR>(value); break;
    case GCLP_HBRBACKGROUND: w->cls->background = reinterpret_cast<HBRUSH>(value); break;
    case GCLP_HICON: w->cls->icon = reinterpret_cast<HICON>(value); break;
    case GCL_STYLE: w->cls->style = static_cast<UINT>(value); break;
    default: return 0;
    }
    return old;
}

// ---- Windows ---------------------------------------------------------------

HWND CreateWindowExA(DWORD exStyle, LPCSTR className, LPCSTR windowName, DWORD style, int x, int y, int width,
                     int height, HWND parent, HMENU menuOrId, HINSTANCE instance, LPVOID param)
{
    return wm().create(exStyle, className, windowName, style, x, y, width, height, parent, menuOrId, instance, param);
}

BOOL DestroyWindow(HWND hwnd)
{
    // The system menu handle is taken before destroy, because the Window record cannot be reached
    // once the window is gone.
    HMENU sys = nullptr;
    if (Window* w = wm().get(hwnd))
        sys = w->sysMenu;
    BOOL ok = wm().destroy(hwnd) ? TRUE : FALSE;
    // The menu is freed only when destroy succeeded and the handle no longer resolves afterwards.
    if (ok && sys && !wm().get(hwnd))
        DestroyMenu(sys);
    return ok;
}

BOOL IsWindow(HWND hwnd) { return wm().get(hwnd) ? TRUE : FALSE; }
BOOL IsWindowVisible(HWND hwnd) { return wm().reallyVisible(hwnd) ? TRUE : FALSE; }
BOOL IsWindowEnabled(HWND hwnd)
{
    Window* w = wm().get(hwnd);
    return w && w->enabledFlag() ? TRUE : FALSE;
}
BOOL IsChild(HWND parent, HWND hwnd) { return wm().isDescendant(parent, hwnd) ? TRUE : FALSE; }
BOOL IsIconic(HWND hwnd)
{
    Window* w = wm().get(hwnd);
    return w && (w->style & WS_MINIMIZE) ? TRUE : FALSE;
}
// No window is ever reported as maximized.
BOOL IsZoomed(HWND) { return FALSE; }

HWND GetParent(HWND hwnd)
{
    Window* w = wm().checked(hwnd);
    if (!w)
        return nullptr;
    // A child reports its parent and a top-level window reports its owner, which is null when it
    // has none.
    return w->isChild() ? w->parent : w->owner;
}

HWND SetParent(HWND hwnd, HWND newParent)
{
    Window* w = wm().checked(hwnd);
    // Only child windows can be moved. The new parent must be live and must be neither the window
    // itself nor one of its descendants, since either would make the parent chain a cycle.
    if (!w || !w->isChild() || !wm().checked(newParent) || newParent == hwnd || wm().isDescendant(hwnd, newParent))
        return nullptr;
    HWND old = w->parent;
    if (Window* p = wm().get(old))
        p->children.erase(std::remove(p->children.begin(), p->children.end(), hwnd), p->children.end());
    w->parent = newParent;
    // The window goes to the front of its new parent's list, which is the first entry GW_CHILD
    // returns and the first one ChildWindowFromPoint tests.
    wm().get(newParent)->children.insert(wm().get(newParent)->children.begin(), hwnd);
    // Both the area the window left and the window itself, frame included, are invalidated so each
    // side repaints.
    wm().invalidate(old, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
    wm().invalidate(hwnd, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN);
    return old;
}

HWND GetAncestor(HWND hwnd, UINT flags)
{
    Window* w = wm().checked(hwnd);
    if (!w)
        return nullptr;
    switch (flags) {
    case GA_PARENT: return w->isChild() ? w->parent : nullptr;
    case GA_ROOT: return wm().topLevelOf(hwnd);
    case GA_ROOTOWNER: {
        // Starts from the top-level window and follows owner links until a window has no owner.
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
    if (cmd == GW_CHILD)
        return w->children.empty() ? nullptr : w->children.front();
    if (cmd == GW_OWNER)
        return w->isChild() ? nullptr : w->owner;
    // Siblings are the parent's children for a child window and the list of top-level windows
    // otherwise, so NEXT and PREV move through that same order.
    const std::vector<HWND>& list = w->isChild() ? wm().get(w->parent)->children : wm().topLevels();
    auto it = std::find(list.begin(), list.end(), hwnd);
    switch (cmd) {
    case GW_HWNDFIRST: return list.empty() ? nullptr : list.front();
    case GW_HWNDLAST: return list.empty() ? nullptr : list.back();
    case GW_HWNDNEXT: return (it == list.end() || it + 1 == list.end()) ? nullptr : *(it + 1);
    case GW_HWNDPREV: return (it == list.end() || it == list.begin()) ? nullptr : *(it - 1);
    default: return nullptr;
    }
}

// A null handle stands for the desktop, in line with GetDesktopWindow returning null, so it yields
// the first top-level window.
HWND GetTopWindow(HWND hwnd)
{
    if (!hwnd)
        return wm().topLevels().empty() ? nullptr : wm().topLevels().front();
    return GetWindow(hwnd, GW_CHILD);
}

HWND GetDesktopWindow() { return nullptr; }

HWND GetDlgItem(HWND dialog, int id)
{
    Window* d = wm().checked(dialog);
    if (!d)
        return nullptr;
    // Only direct children are searched and the first one with a matching id wins; grandchildren
    // are not found.
    for (HWND c : d->children)
        if (Window* w = wm().get(c); w && static_cast<int>(w->id) == id)
            return c;
    return nullptr;
}

int GetDlgCtrlID(HWND hwnd)
{
    Window* w = wm().checked(hwnd);
    return w && w->isChild() ? static_cast<int>(w->id) : 0;
}

HWND FindWindowA(LPCSTR className, LPCSTR windowName)
{
    for (HWND h : wm().topLevels()) {
        Window* w = wm().get(h);
        if (!w)
            continue;
        // A class name string is compared without regard to case, while an atom is compared with
        // the class's atom. A window name must match exactly, and a null argument matches any
        // window.
        if (className && !IS_INTRESOURCE(className) && strcasecmp(w->cls->name.c_str(), className) != 0)
            continue;
        if (className && IS_INTRESOURCE(className) && w->cls->atom != static_cast<ATOM>(reinterpret_cast<ULONG_PTR>(className)))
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
    // Z-order and activation are always left alone, and SWP_NOREDRAW is added only when the caller
    // asked for no repaint.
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
    // The text goes through WM_SETTEXT so the window procedure sees and stores it, and a null text
    // is sent as an empty string.
    return wm().send(hwnd, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text ? text : "")) ? TRUE : FALSE;
}

int GetWindowTextA(HWND hwnd, LPSTR out, int size)
{
    if (!out || size <= 0 || !wm().checked(hwnd))
        return 0;
    // The buffer is emptied first so that it holds a valid string even when the window procedure
    // writes nothing.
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
    switch (index) {
    case GWLP_WNDPROC: return reinterpret_cast<LONG_PTR>(w->proc);
    case GWLP_HINSTANCE: return reinterpret_cast<LONG_PTR>(w->instance);
    case GWLP_HWNDPARENT: return reinterpret_cast<LONG_PTR>(w->isChild() ? w->parent : w->owner);
    case GWLP_ID: return static_cast<LONG_PTR>(w->id);
    case GWL_STYLE: return static_cast<LONG_PTR>(static_cast<LONG>(w->style));
    case GWL_EXSTYLE: return static_cast<LONG_PTR>(static_cast<LONG>(w->exStyle));
    case GWLP_USERDATA: return w->userData;
    // Any index that is not a named field is treated as a byte offset into the window's extra
    // bytes.
    default: return extraAt(w, index, false, 0);
    }
}

LONG_PTR SetWindowLongPtrA(HWND hwnd, int index, LONG_PTR value)
{
    Window* w = wm().checked(hwnd);
    if (!w)
        return 0;
    // Read first, so every case returns the value from before the change.
    LONG_PTR old = GetWindowLongPtrA(hwnd, index);
    switch (index) {
    case GWLP_WNDPROC:
        // A null window procedure is refused, so a window always keeps a procedure to call.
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
        DWORD nv = static_cast<DWORD>(value);
        const bool ex = index == GWL_EXSTYLE;
        DWORD& target = ex ? w->exStyle : w->style;
        if (!ex) {
            // Visibility and the window kind are not changed through the style.
            nv = (nv & ~(WS_CHILD | WS_POPUP)) | (w->style & (WS_CHILD | WS_POPUP));
            // The scroll bar state follows the new WS_VSCROLL and WS_HSCROLL bits so that the
            // frame code sees the bars the style names.
            w->vbar.shown = (nv & WS_VSCROLL) != 0;
            w->hbar.shown = (nv & WS_HSCROLL) != 0;
        }
        target = nv;
        // WM_STYLECHANGED is sent after the store, with the index as wParam and 0 as lParam, so
        // the procedure reads the new style.
        wm().send(hwnd, WM_STYLECHANGED, static_cast<WPARAM>(index), 0);
        return old;
    }
    case GWLP_HWNDPARENT:
        // For a top-level window the owner becomes the top-level ancestor of the given window, or
        // null if that handle is dead. For a child nothing changes, but the old value is still
        // returned.
        if (!w->isChild())
            w->owner = wm().get(reinterpret_cast<HWND>(value)) ? wm().topLevelOf(reinterpret_cast<HWND>(value)) : nullptr;
        return old;
    default:
        return extraAt(w, index, true, value);
    }
}

LONG GetWindowLongA(HWND hwnd, int index) { return static_cast<LONG>(GetWindowLongPtrA(hwnd, index)); }
LONG SetWindowLongA(HWND hwnd, int index, LONG value) { return static_cast<LONG>(SetWindowLongPtrA(hwnd, index, value)); }

BOOL SetPropA(HWND hwnd, LPCSTR name, HANDLE value)
{
    Window* w = wm().checked(hwnd);
    // Only string names are stored, because atoms are rejected. Setting a name again replaces the
    // earlier value.
    if (!w || !name || IS_INTRESOURCE(name))
        return FALSE;
    w->props[name] = value;
    return TRUE;
}

HANDLE GetPropA(HWND hwnd, LPCSTR name)
{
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
    // The hit-test code is only needed by the callee and is discarded here.
    int hit = 0;
    return wm().windowFromPoint(pt, &hit);
}

HWND ChildWindowFromPoint(HWND parent, POINT pt)
{
    Window* w = wm().checked(parent);
    if (!w)
        return nullptr;
    Rect cr = wm().clientScreenRect(parent);
    // `pt` is in the parent's client coordinates. It is first tested against the client size and
    // then moved to screen coordinates to test against the children's screen rects.
    corvane::gdi::Point s{pt.x + cr.left, pt.y + cr.top};
    if (!Rect::fromSize(0, 0, w->client.width(), w->client.height()).contains(corvane::gdi::Point{pt.x, pt.y}))
        return nullptr;
    for (HWND c : w->children)
        if (wm().windowScreenRect(c).contains(s))
            return c;
    // A point inside the client area that misses every child returns the parent itself.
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
    if ((from && !wm().checked(from)) || (to && !wm().checked(to)))
        return 0;
    // A null window stands for the screen, whose origin is (0,0).
    Rect a = from ? wm().clientScreenRect(from) : Rect();
    Rect b = to ? wm().clientScreenRect(to) : Rect();
    // Moving from a client at screen (100,50) to one at (20,10) gives dx = 80 and dy = 40.
    const int dx = a.left - b.left;
    const int dy = a.top - b.top;
    for (UINT i = 0; pts && i < count; ++i) {
        pts[i].x += dx;
        pts[i].y += dy;
    }
    // The offset is packed as dx in the low word and dy in the high word, each cut to 16 bits.
    return MAKELONG(static_cast<WORD>(static_cast<SHORT>(dx)), static_cast<WORD>(static_cast<SHORT>(dy)));
}

BOOL EnumChildWindows(HWND parent, WNDENUMPROC proc, LPARAM lParam)
{
    Window* w = wm().checked(parent);
    if (!w || !proc)
        return FALSE;
    // Every descendant is collected depth-first before any callback runs, so the callback may
    // destroy windows. Handles that died in the meantime are skipped.
    std::vector<HWND> all;
    std::function<void(HWND)> collect = [&](HWND h) {
        Window* x = wm().get(h);
        if (!x)
            return;
        for (HWND c : x->children) {
            all.push_back(c);
            collect(c);
        }
    };
    collect(parent);
    for (HWND c : all)
        if (wm().get(c) && !proc(c, lParam))
            break;
    // TRUE is returned even when the callback stopped the walk early.
    return TRUE;
}

// ---- Messages --------------------------------------------------------------

LRESULT SendMessageA(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) { return wm().send(hwnd, msg, wParam, lParam); }
BOOL PostMessageA(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) { return wm().post(hwnd, msg, wParam, lParam) ? TRUE : FALSE; }

BOOL GetMessageA(MSG* msg, HWND hwnd, UINT filterMin, UINT filterMax)
{
    if (!msg)
        return -1;
    // Waits and removes the message. A failure, like a null `msg`, gives -1, and WM_QUIT gives
    // FALSE to end the caller's loop.
    if (!wm().nextMessage(*msg, hwnd, filterMin, filterMax, true, true))
        return -1;
    return msg->message == WM_QUIT ? FALSE : TRUE;
}

BOOL PeekMessageA(MSG* msg, HWND hwnd, UINT filterMin, UINT filterMax, UINT remove)
{
    if (!msg)
        return FALSE;
    // Only PM_REMOVE decides whether the message is taken off the queue, and this call never
    // waits.
    return wm().nextMessage(*msg, hwnd, filterMin, filterMax, (remove & PM_REMOVE) != 0, false) ? TRUE : FALSE;
}

BOOL TranslateMessage(const MSG* msg)
{
    // Printable characters come from the host's text input; the keys whose
    // characters are control codes are translated here.
    if (!msg || (msg->message != WM_KEYDOWN && msg->message != WM_SYSKEYDOWN))
        return FALSE;
    WPARAM ch = 0;
    // Only the down bit (0x8000) of the Ctrl state matters.
    const bool ctrl = (wm().keyState(VK_CONTROL) & 0x8000) != 0;
    switch (msg->wParam) {
    case VK_RETURN: ch = '\r'; break;
    case VK_TAB: ch = '\t'; break;
    case VK_ESCAPE: ch = 0x1b; break;
    case VK_BACK: ch = 0x08; break;
    default:
        if (ctrl && msg->wParam >= 'A' && msg->wParam <= 'Z')
            ch = msg->wParam - 'A' + 1;
        else if (msg->message == WM_SYSKEYDOWN && (HIWORD(static_cast<std::uintptr_t>(msg->lParam)) & 0x2000) &&
                 ((msg->wParam >= 'A' && msg->wParam <= 'Z') || (msg->wParam >= '0' && msg->wParam <= '9'))) {
            // Alt+letter: the character the dialog manager and menus look up as a mnemonic.
            const bool shift = (wm().keyState(VK_SHIFT) & 0x8000) != 0;
            // Without Shift a letter becomes lower case, so Alt+F gives 'f'. Digits, and letters
            // with Shift held, keep their key code.
            ch = msg->wParam >= 'A' && !shift ? msg->wParam - 'A' + 'a' : msg->wParam;
        }
        break;
    }
    if (!ch)
        return FALSE;
    // The character is posted, not sent, so it arrives after the key-down message now being
    // handled.
    wm().post(msg->hwnd, msg->message == WM_SYSKEYDOWN ? WM_SYSCHAR : WM_CHAR, ch, msg->lParam);
    return TRUE;
}

LRESULT DispatchMessageA(const MSG* msg) { return msg ? wm().dispatch(*msg) : 0; }
void PostQuitMessage(int exitCode) { wm().postQuit(exitCode); }

BOOL WaitMessage()
{
    MSG m;
    // Waits for a message but leaves it in the queue for the next GetMessageA or PeekMessageA.
    return wm().nextMessage(m, nullptr, 0, 0, false, true) ? TRUE : FALSE;
}

LRESULT DefWindowProcA(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    return defWindowProc(hwnd, msg, wParam, lParam);
}

LRESULT CallWindowProcA(WNDPROC proc, HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    // A null procedure gives 0 without calling anything.
    return proc ? proc(hwnd, msg, wParam, lParam) : 0;
}

DWORD GetMessagePos() { return wm().messagePos(); }
LONG GetMessageTime() { return static_cast<LONG>(wm().messageTime()); }
BOOL InSendMessage() { return FALSE; } // one thread: no message comes from another

UINT_PTR SetTimer(HWND hwnd, UINT_PTR id, UINT elapseMs, TIMERPROC proc) { return wm().setTimer(hwnd, id, elapseMs, proc); }
BOOL KillTimer(HWND hwnd, UINT_PTR id) { return wm().killTimer(hwnd, id) ? TRUE : FALSE; }
DWORD GetTickCount() { return static_cast<DWORD>(wm().now()); }

// ---- Focus, activation, capture, keyboard, cursor ---------------------------

HWND SetFocus(HWND hwnd) { return wm().setFocus(hwnd); }
HWND GetFocus() { return wm().focus(); }
HWND SetActiveWindow(HWND hwnd) { return wm().setActive(hwnd, false); }
HWND GetActiveWindow() { return wm().active(); }
// Reports no foreground window while the application itself is not active.
HWND GetForegroundWindow() { return wm().appActive() ? wm().active() : nullptr; }
BOOL SetForegroundWindow(HWND hwnd)
{
    if (!wm().checked(hwnd))
        return FALSE;
    // Activates exactly as SetActiveWindow does.
    wm().setActive(hwnd, false);
    return TRUE;
}
HWND SetCapture(HWND hwnd) { return wm().setCapture(hwnd); }
BOOL ReleaseCapture() { return wm().releaseCapture() ? TRUE : FALSE; }
HWND GetCapture() { return wm().capture(); }
SHORT GetKeyState(int vk) { return wm().keyState(vk); }
// Only the down bit is passed on; the toggle bit of GetKeyState is dropped.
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
    // A null instance selects the host's built-in cursors; any other instance loads a cursor image
    // at its default size.
    if (!instance)
        return systemCursorHandle(name);
    return reinterpret_cast<HCURSOR>(LoadImageA(instance, name, 2 /* IMAGE_CURSOR */, 0, 0, 0));
}

// Always 500 ms, whatever the caller set.
UINT GetDoubleClickTime() { return 500; }

namespace corvane::user {
HCURSOR WindowManager::setCursor(HCURSOR cursor)
{
    // The handle is stored even when nothing is shown, so GetCursor reports what SetCursor was
    // given. An unchanged handle, or having no host, skips all host work.
    HCURSOR old = m_cursorHandle;
    m_cursorHandle = cursor;
    if (!host() || cursor == old)
        return old;
    host::SystemCursor kind;
    if (!cursor)
        return old; // no cursor: the host keeps showing the last one
    if (systemCursorKind(cursor, kind)) {
        host()->setCursor(kind);
        return old;
    }
    // An image cursor: its colour bits with the mask turned into alpha.
    ICONINFO ii{};
    // Without icon info the host keeps its current cursor.
    if (!GetIconInfo(cursor, &ii))
        return old;
    host::CursorImage img;
    img.hotX = static_cast<int>(ii.xHotspot);
    img.hotY = static_cast<int>(ii.yHotspot);
    BITMAP bm{};
    // Only a colour bitmap with sides from 1 to 256 is converted. Otherwise the image sent to the
    // host carries the hotspot but no pixels.
    if (ii.hbmColor && GetObjectA(ii.hbmColor, sizeof bm, &bm) && bm.bmWidth > 0 && bm.bmHeight > 0 &&
        bm.bmWidth <= 256 && bm.bmHeight <= 256) {
        img.width = bm.bmWidth;
        img.height = bm.bmHeight;
        img.pixels.assign(static_cast<std::size_t>(img.width) * static_cast<std::size_t>(img.height), 0);
        BITMAPINFO bi{};
        bi.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
        bi.bmiHeader.biWidth = img.width;
        // A negative height asks for the rows from the top down, so row 0 of `pixels` is the top
        // of the cursor.
        bi.bmiHeader.biHeight = -img.height;
        bi.bmiHeader.biPlanes = 1;
        bi.bmiHeader.biBitCount = 32;
        HDC dc = GetDC(nullptr);
        GetDIBits(dc, ii.hbmColor, 0, static_cast<UINT>(img.height), img.pixels.data(), &bi, DIB_RGB_COLORS);
        std::vector<std::uint32_t> mask(img.pixels.size(), 0);
        if (ii.hbmMask)
            GetDIBits(dc, ii.hbmMask, 0, static_cast<UINT>(img.height), mask.data(), &bi, DIB_RGB_COLORS);
        ReleaseDC(nullptr, dc);
        bool anyAlpha = false;
        for (std::uint32_t p : img.pixels)
            anyAlpha = anyAlpha || (p >> 24) != 0;
        // Alpha is built from the mask only when the colour bitmap has none of its own. A pixel
        // whose mask bits are zero becomes opaque, and any other pixel becomes transparent.
        if (!anyAlpha)
            for (std::size_t i = 0; i < img.pixels.size(); ++i)
                img.pixels[i] = (img.pixels[i] & 0xffffff) | ((mask[i] & 0xffffff) ? 0u : 0xff000000u);
    }
    // GetIconInfo hands out bitmaps that this code owns, so both are deleted after the pixels are
    // read.
    if (ii.hbmColor)
        DeleteObject(ii.hbmColor);
    if (ii.hbmMask)
        DeleteObject(ii.hbmMask);
    host()->setCursorImage(img);
    return old;
}
} // namespace corvane::user

// ---- Painting --------------------------------------------------------------

HDC BeginPaint(HWND hwnd, PAINTSTRUCT* ps) { return wm().beginPaint(hwnd, ps); }
BOOL EndPaint(HWND hwnd, const PAINTSTRUCT* ps) { return wm().endPaint(hwnd, ps) ? TRUE : FALSE; }
HDC GetDC(HWND hwnd) { return wm().getDC(hwnd, nullptr, 0); }
HDC GetWindowDC(HWND hwnd) { return wm().getDC(hwnd, nullptr, DCX_WINDOW); }

HDC GetDCEx(HWND hwnd, HRGN clip, DWORD flags)
{
    Region r;
    // The clip region is used only when an intersect or exclude flag is set and the handle really
    // is a region. Otherwise those flags are removed before the DC is taken.
    if ((flags & (DCX_INTERSECTRGN | DCX_EXCLUDERGN)) && regionOf(clip, r)) {
        // The region is in screen coordinates, as WM_NCPAINT hands it out.
        Window* w = wm().get(hwnd);
        if (!w)
            return nullptr;
        Rect origin = (flags & DCX_WINDOW) ? wm().windowScreenRect(hwnd) : wm().clientScreenRect(hwnd);
        // Moves the region from screen coordinates to the DC's origin. With the window at screen
        // (200,100) and DCX_WINDOW set, a rect starting at (205,110) starts at (5,10).
        r.offset(-origin.left, -origin.top);
        return wm().getDC(hwnd, &r, flags);
    }
    return wm().getDC(hwnd, nullptr, flags & ~(DCX_INTERSECTRGN | DCX_EXCLUDERGN));
}

int ReleaseDC(HWND hwnd, HDC hdc) { return wm().releaseDC(hwnd, hdc); }
HWND WindowFromDC(HDC hdc) { return wm().windowFromDC(hdc); }

BOOL InvalidateRect(HWND hwnd, const RECT* rect, BOOL erase)
{
    // A null window invalidates every top-level window, with frames, children and erasing,
    // whatever `rect` and `erase` say.
    if (!hwnd) {
        for (HWND t : wm().topLevels())
            wm().invalidate(t, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN);
        return TRUE;
    }
    if (!wm().checked(hwnd))
        return FALSE;
    Region r = rect ? Region(Rect::fromRECT(*rect)) : Region();
    // A null rect invalidates the whole window, and RDW_ERASE is added only when the caller asked
    // for it.
    wm().invalidate(hwnd, rect ? &r : nullptr, RDW_INVALIDATE | (erase ? RDW_ERASE : 0u));
    return TRUE;
}

BOOL InvalidateRgn(HWND hwnd, HRGN rgn, BOOL erase)
{
    if (!wm().checked(hwnd))
        return FALSE;
    Region r;
    // A handle that is not a region is treated like a null one, so the whole window is
    // invalidated.
    const bool has = rgn && regionOf(rgn, r);
    wm().invalidate(hwnd, has ? &r : nullptr, RDW_INVALIDATE | (erase ? RDW_ERASE : 0u));
    return TRUE;
}

BOOL ValidateRect(HWND hwnd, const RECT* rect)
{
    if (!wm().checked(hwnd))
        return FALSE;
    Region r = rect ? Region(Rect::fromRECT(*rect)) : Region();
    wm().validate(hwnd, rect ? &r : nullptr);
    return TRUE;
}

BOOL ValidateRgn(HWND hwnd, HRGN rgn)
{
    if (!wm().checked(hwnd))
        return FALSE;
    Region r;
    const bool has = rgn && regionOf(rgn, r);
    wm().validate(hwnd, has ? &r : nullptr);
    return TRUE;
}

BOOL GetUpdateRect(HWND hwnd, RECT* rect, BOOL)
{
    Window* w = wm().checked(hwnd);
    if (!w)
        return FALSE;
    // The bounds are written even when the update region is empty; the return value tells whether
    // anything waits to be painted. The erase argument is ignored.
    if (rect)
        *rect = w->update.bounds().toRECT();
    return w->update.isEmpty() ? FALSE : TRUE;
}

int GetUpdateRgn(HWND hwnd, HRGN rgn, BOOL)
{
    Window* w = wm().checked(hwnd);
    auto* r = corvane::gdi::GdiObjects::getAs<corvane::gdi::RegionObject>(rgn, corvane::gdi::ObjectKind::Region);
    if (!w || !r)
        return ERROR;
    // The window's update region is copied into the caller's region, and the return value
    // describes its shape.
    r->region() = w->update;
    return w->update.isEmpty() ? NULLREGION : (w->update.isRectangle() ? SIMPLEREGION : COMPLEXREGION);
}

BOOL UpdateWindow(HWND hwnd) { return wm().updateWindow(hwnd, true) ? TRUE : FALSE; }

BOOL RedrawWindow(HWND hwnd, const RECT* rect, HRGN rgn, UINT flags)
{
    if (!hwnd) {
        // A null window applies the same flags to each top-level window, with no rect or region.
        for (HWND t : wm().topLevels())
            RedrawWindow(t, nullptr, nullptr, flags);
        return TRUE;
    }
    if (!wm().checked(hwnd))
        return FALSE;
    Region r;
    const Region* area = nullptr;
    // A valid region takes priority over the rect. A handle that is not a region falls back to the
    // rect, and with neither the whole window is used.
    if (rgn && regionOf(rgn, r))
        area = &r;
    else if (rect) {
        r = Region(Rect::fromRECT(*rect));
        area = &r;
    }
    // The invalidation step runs only when one of these four flags asks to change the update
    // state.
    if (flags & (RDW_INVALIDATE | RDW_VALIDATE | RDW_INTERNALPAINT | RDW_NOINTERNALPAINT))
        wm().invalidate(hwnd, area, flags);
    // Both RDW_UPDATENOW and RDW_ERASENOW paint at once, and the children are painted too unless
    // RDW_NOCHILDREN is set.
    if (flags & RDW_UPDATENOW)
        wm().updateWindow(hwnd, !(flags & RDW_NOCHILDREN));
    else if (flags & RDW_ERASENOW) {
        // Erasing alone is done by the paint itself here.
        wm().updateWindow(hwnd, !(flags & RDW_NOCHILDREN));
    }
    return TRUE;
}


// ---- Scroll bars -----------------------------------------------------------

int SetScrollInfo(HWND hwnd, int bar, const SCROLLINFO* info, BOOL redraw)
{
    ScrollBarState* s = barOf(hwnd, bar);
    if (!s || !info)
        return 0;
    if (info->fMask & SIF_RANGE) {
        s->min = info->nMin;
        // The maximum is never below the minimum: min 10 with max 5 stores max 10.
        s->max = std::max(info->nMin, info->nMax);
    }
    if (info->fMask & SIF_PAGE)
        s->page = std::min<UINT>(info->nPage, static_cast<UINT>(std::max(0, s->max - s->min + 1)));
    if (info->fMask & SIF_POS)
        s->pos = info->nPos;
    // The position is clamped on every call, not only with SIF_POS, so a new range or page can
    // move it.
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
    // Only the fields named in fMask are written; the rest of the caller's structure is left as it
    // was.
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
    // Returns the position from before the call, not the clamped new one.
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
    // Any int is at least INT32_MIN, so TRUE comes back whenever the bar resolves.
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
    // When the style already matches, TRUE is returned without recomputing the frame.
    if (style == w->style)
        return TRUE;
    w->style = style;
    w->vbar.shown = (style & WS_VSCROLL) != 0;
    w->hbar.shown = (style & WS_HSCROLL) != 0;
    // SWP_FRAMECHANGED makes the window recompute its non-client area for the bars that were added
    // or removed, without moving, sizing or reordering it.
    wm().setWindowPos(hwnd, nullptr, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
    return TRUE;
}

BOOL EnableScrollBar(HWND hwnd, UINT bar, UINT arrows)
{
    Window* w = wm().checked(hwnd);
    if (!w)
        return FALSE;
    // Only ESB_DISABLE_BOTH disables. Any other value, such as disabling a single arrow, enables
    // the whole bar.
    const bool off = arrows == ESB_DISABLE_BOTH;
    if (bar == SB_VERT || bar == SB_BOTH)
        w->vbar.disabled = off;
    if (bar == SB_HORZ || bar == SB_BOTH)
        w->hbar.disabled = off;
    redrawFrame(hwnd);
    return TRUE;
}

// ---- Dialog helpers --------------------------------------------------------

UINT GetDlgItemTextA(HWND dialog, int id, LPSTR out, int size)
{
    HWND c = GetDlgItem(dialog, id);
    if (!c) {
        // A missing control still leaves the caller's buffer holding an empty string.
        if (out && size > 0)
            out[0] = 0;
        return 0;
    }
    return static_cast<UINT>(GetWindowTextA(c, out, size));
}

BOOL SetDlgItemTextA(HWND dialog, int id, LPCSTR text)
{
    HWND c = GetDlgItem(dialog, id);
    return c ? SetWindowTextA(c, text) : FALSE;
}

UINT GetDlgItemInt(HWND dialog, int id, BOOL* translated, BOOL isSigned)
{
    char buf[64];
    if (translated)
        *translated = FALSE;
    // Reads at most 63 characters, and an empty text fails with *translated left FALSE.
    if (!GetDlgItemTextA(dialog, id, buf, sizeof buf))
        return 0;
    char* end = nullptr;
    long long v = std::strtoll(buf, &end, 10);
    // The text must begin with a number, while anything after it is not checked. Negatives are
    // refused unless isSigned, and values outside INT32_MIN to 0xFFFFFFFF fail. A signed "-5"
    // comes back as 0xFFFFFFFB.
    if (end == buf || (!isSigned && v < 0) || v > 0xFFFFFFFFll || v < INT32_MIN)
        return 0;
    if (translated)
        *translated = TRUE;
    return static_cast<UINT>(v);
}

BOOL SetDlgItemInt(HWND dialog, int id, UINT value, BOOL isSigned)
{
    char buf[32];
    // For a signed value the bits are printed as an int, so 0xFFFFFFFF shows as "-1".
    if (isSigned)
        std::snprintf(buf, sizeof buf, "%d", static_cast<int>(value));
    else
        std::snprintf(buf, sizeof buf, "%u", value);
    return SetDlgItemTextA(dialog, id, buf);
}

LRESULT SendDlgItemMessageA(HWND dialog, int id, UINT msg, WPARAM wParam, LPARAM lParam)
{
    HWND c = GetDlgItem(dialog, id);
    return c ? wm().send(c, msg, wParam, lParam) : 0;
}

BOOL CheckDlgButton(HWND dialog, int id, UINT check)
{
    // The comma operator sends BM_SETCHECK first and then returns whether the control exists; the
    // message's own result is discarded.
    return SendDlgItemMessageA(dialog, id, 0x00F1 /* BM_SETCHECK */, check, 0), GetDlgItem(dialog, id) ? TRUE : FALSE;
}

UINT IsDlgButtonChecked(HWND dialog, int id)
{
    // A missing control gives 0, the unchecked state, because SendDlgItemMessageA returns 0 for
    // it.
    return static_cast<UINT>(SendDlgItemMessageA(dialog, id, 0x00F0 /* BM_GETCHECK */, 0, 0));
}

// ---- Dropped files ---------------------------------------------------------

void DragAcceptFiles(HWND hwnd, BOOL accept)
{
    Window* w = wm().checked(hwnd);
    if (!w)
        return;
    // Only the WS_EX_ACCEPTFILES bit changes; nothing is repainted and no message is sent.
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
    // An index of 0xFFFFFFFF asks for the number of dropped paths.
    if (index == 0xFFFFFFFFu)
        return static_cast<UINT>(d->paths.size());
    if (index >= d->paths.size())
        return 0;
    const std::string& p = d->paths[index];
    // With no buffer the path length is returned, terminating zero not counted, so the caller can
    // size a buffer.
    if (!out || size == 0)
        return static_cast<UINT>(p.size());
    // The size is capped at INT_MAX to fit copyText's int, and the bytes actually copied are
    // returned.
    return static_cast<UINT>(copyText(p, out, static_cast<int>(std::min<UINT>(size, 0x7fffffff))));
}

BOOL DragQueryPoint(HDROP drop, POINT* pt)
{
    DropData* d = wm().drop(drop);
    if (!d || !pt)
        return FALSE;
    *pt = d->point;
    // The drop point is written in every case, but FALSE tells the caller it fell in the
    // non-client area.
    return d->nonClient ? FALSE : TRUE;
}

void DragFinish(HDROP drop) { wm().finishDrop(drop); }

// ---- System ----------------------------------------------------------------

int GetSystemMetrics(int index)
{
    int sw = 0, sh = 0;
    // Without a host the screen size stays 0, so SM_CXSCREEN answers 0 and SM_CYFULLSCREEN answers
    // -19.
    if (wm().host())
        wm().host()->screenSize(sw, sh);
    switch (index) {
    case SM_CXSCREEN:
    case SM_CXFULLSCREEN:
    case SM_CXVIRTUALSCREEN: return sw;
    case SM_CYSCREEN:
    case SM_CYVIRTUALSCREEN: return sh;
    case SM_CYFULLSCREEN: return sh - 19;
    case SM_CXVSCROLL:
    case SM_CYHSCROLL:
    case SM_CYVSCROLL:
    case SM_CXHSCROLL:
    case SM_CYVTHUMB:
    case SM_CXHTHUMB: return 16;
    case SM_CYCAPTION: return 19;
    case SM_CXBORDER:
    case SM_CYBORDER: return 1;
    case SM_CXDLGFRAME:
    case SM_CYDLGFRAME: return 3;
    case SM_CXFRAME:
    case SM_CYFRAME: return 4;
    case SM_CXICON:
    case SM_CYICON:
    case SM_CXCURSOR:
    case SM_CYCURSOR: return 32;
    case SM_CXSMICON:
    case SM_CYSMICON: return 16;
    case SM_CYMENU: return 19;
    case SM_CXSIZE:
    case SM_CYSIZE: return 18;
    case SM_CYSMCAPTION: return 15;
    case SM_CXSMSIZE:
    case SM_CYSMSIZE: return 12;
    case SM_CXMENUSIZE:
    case SM_CYMENUSIZE: return 18;
    case SM_CXMENUCHECK:
    case SM_CYMENUCHECK: return 13;
    case SM_CXMIN: return 112;
    case SM_CYMIN: return 27;
    case SM_CXDOUBLECLK:
    case SM_CYDOUBLECLK:
    case SM_CXDRAG:
    case SM_CYDRAG: return 4;
    case SM_CXEDGE:
    case SM_CYEDGE: return 2;
    case SM_MOUSEWHEELPRESENT:
    case SM_CMONITORS: return 1;
    default: return 0;
    }
}

// No sound is made, and success is always reported.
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
// A null rect counts as empty, as does one with zero or negative width or height.
BOOL IsRectEmpty(const RECT* r) { return !r || r->right <= r->left || r->bottom <= r->top ? TRUE : FALSE; }
BOOL PtInRect(const RECT* r, POINT pt)
{
    // The right and bottom edges are exclusive, so (0,0,10,10) contains (9,9) but not (10,5).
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
// Positive amounts grow the rect on both sides and negative ones shrink it: (10,10,20,20) inflated
// by 2 becomes (8,8,22,22).
BOOL InflateRect(RECT* r, int dx, int dy)
{
    if (!r)
        return FALSE;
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
    // The result is written even when the rects do not overlap; FALSE then tells the caller the
    // intersection is empty.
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
    return a && b && a->left == b->left && a->top == b->top && a->right == b->right && a->bottom == b->bottom ? TRUE : FALSE;
}

// The clipboard calls only report success; no data is stored or opened.
BOOL OpenClipboard(HWND) { return TRUE; }
BOOL CloseClipboard() { return TRUE; }
