// Facade: window classes and their long values.

#include "platform/user/UserApi.h"

#include "platform/user/TextBuffer.h"
#include "platform/user/WindowManager.h"

#include <algorithm>
#include <cstring>

using namespace corvane::user;

namespace {
// Routes the calls in this file to the manager that WindowManager::current() returns at the moment
// of each call.
WindowManager& wm() { return WindowManager::current(); }
}  // namespace

ATOM RegisterClassExA(const WNDCLASSEXA* wc)
{
    // A null structure, class name or window procedure fails with ERROR_INVALID_PARAMETER and atom
    // 0.
    if (!wc || !wc->lpszClassName || !wc->lpfnWndProc) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
    }
    WindowClass c;
    // An integer atom given in place of a class name is refused with 0, and no last error is set.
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
    // A null result from the class registry is reported as a name clash.
    auto p = wm().classes().add(c);
    if (!p) {
        SetLastError(1410);  // ERROR_CLASS_ALREADY_EXISTS
        return 0;
    }
    return p->atom;
}

ATOM RegisterClassA(const WNDCLASSA* wc)
{
    if (!wc)
        return 0;
    // Widens the old structure field by field, in declaration order, with cbSize set and a null
    // small icon, so both entry points register through one path; the menu name is copied but
    // RegisterClassExA does not store it.
    WNDCLASSEXA ex{sizeof(WNDCLASSEXA), wc->style,        wc->lpfnWndProc,   wc->cbClsExtra,
                   wc->cbWndExtra,      wc->hInstance,    wc->hIcon,         wc->hCursor,
                   wc->hbrBackground,   wc->lpszMenuName, wc->lpszClassName, nullptr};
    return RegisterClassExA(&ex);
}

// The instance is ignored, so a class is removed by name alone.
BOOL UnregisterClassA(LPCSTR className, HINSTANCE) { return wm().classes().remove(className) ? TRUE : FALSE; }

BOOL GetClassInfoExA(HINSTANCE, LPCSTR className, WNDCLASSEXA* out)
{
    // Looks the class up by name only; the menu name comes back null, and lpszClassName points at
    // the caller's string, not the stored name.
    auto c = wm().classes().find(className);
    if (!c || !out)
        return FALSE;
    *out = WNDCLASSEXA{sizeof(WNDCLASSEXA), c->style,      c->proc, c->clsExtra, c->wndExtra, c->instance, c->icon,
                       c->cursor,           c->background, nullptr, className,   c->iconSmall};
    return TRUE;
}

BOOL GetClassInfoA(HINSTANCE instance, LPCSTR className, WNDCLASSA* out)
{
    WNDCLASSEXA ex;
    // Goes through the extended query and then drops cbSize and the small icon.
    if (!out || !GetClassInfoExA(instance, className, &ex))
        return FALSE;
    *out = WNDCLASSA{ex.style, ex.lpfnWndProc, ex.cbClsExtra,    ex.cbWndExtra, ex.hInstance,
                     ex.hIcon, ex.hCursor,     ex.hbrBackground, nullptr,       className};
    return TRUE;
}

int GetClassNameA(HWND hwnd, LPSTR out, int size)
{
    Window* w = wm().checked(hwnd);
    // An unknown handle gives 0; otherwise copyToBuffer writes the class name within the caller's
    // size.
    return w ? copyToBuffer(w->cls->name, out, size) : 0;
}

// Values are read from the class, so they are shared by all windows of that class; an unknown
// index gives 0.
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

ULONG_PTR SetClassLongPtrA(HWND hwnd, int index, LONG_PTR value)
{
    Window* w = wm().checked(hwnd);
    if (!w)
        return 0;
    // The old value is read before the write so it can be returned; GCLP_WNDPROC is readable above
    // but reaches the default here and returns 0 without a change.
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
