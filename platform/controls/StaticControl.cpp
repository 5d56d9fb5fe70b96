// The "Static" window class: text with "&" prefixes, icons and the frames and
// etched lines dialog templates use. Transparent to the mouse unless SS_NOTIFY.

#include "platform/controls/ControlSupport.h"

namespace corvane::controls {
namespace {

// Per-window state that controlProc passes to paint and handleStatic; it holds only the icon, set
// at creation or by STM_SETICON.
struct StaticState {
    HICON icon = nullptr;
};

DWORD styleOf(HWND hwnd) { return static_cast<DWORD>(GetWindowLongA(hwnd, GWL_STYLE)); }

void paint(HWND hwnd, StaticState& s)
{
    PAINTSTRUCT ps;
    HDC hdc = BeginPaint(hwnd, &ps);
    RECT rc;
    GetClientRect(hwnd, &rc);
    const DWORD style = styleOf(hwnd);
    // Kinds not listed in the switch fall through to the text drawing in default.
    const DWORD kind = style & SS_TYPEMASK;
    // Only the icon and text kinds fill with this brush; rectangles fill with a system colour, and
    // frames and etched lines draw only their edges.
    HBRUSH bg = parentBrush(hwnd, hdc, WM_CTLCOLORSTATIC, COLOR_BTNFACE);
    switch (kind) {
    case SS_BLACKRECT:
    case SS_GRAYRECT:
    case SS_WHITERECT:
        FillRect(hdc, &rc,
                 GetSysColorBrush(kind == SS_BLACKRECT  ? COLOR_WINDOWFRAME
                                  : kind == SS_GRAYRECT ? COLOR_3DSHADOW
                                                        : COLOR_3DHIGHLIGHT));
        break;
    case SS_BLACKFRAME:
    case SS_GRAYFRAME:
    case SS_WHITEFRAME:
        FrameRect(hdc, &rc,
                  GetSysColorBrush(kind == SS_BLACKFRAME  ? COLOR_WINDOWFRAME
                                   : kind == SS_GRAYFRAME ? COLOR_3DSHADOW
                                                          : COLOR_3DHIGHLIGHT));
        break;
    case SS_ETCHEDHORZ: DrawEdge(hdc, &rc, EDGE_ETCHED, BF_TOP); break;
    case SS_ETCHEDVERT: DrawEdge(hdc, &rc, EDGE_ETCHED, BF_LEFT); break;
    case SS_ETCHEDFRAME: DrawEdge(hdc, &rc, EDGE_ETCHED, BF_RECT); break;
    case SS_ICON:
        FillRect(hdc, &rc, bg);
        if (s.icon) {
            // Centring assumes a 32 by 32 icon: a 48-wide client gives x = 8.
            const int x = (style & SS_CENTERIMAGE) ? (rc.right - 32) / 2 : 0;
            const int y = (style & SS_CENTERIMAGE) ? (rc.bottom - 32) / 2 : 0;
            DrawIcon(hdc, x, y, s.icon);
        }
        break;
    default: {
        FillRect(hdc, &rc, bg);
        char text[2048];
        // Text past 2047 characters is cut off; n is the length copied.
        const int n = GetWindowTextA(hwnd, text, sizeof text);
        HGDIOBJ oldFont = SelectObject(hdc, controlFont(hwnd));
        SetBkMode(hdc, TRANSPARENT);
        UINT format = kind == SS_CENTER ? DT_CENTER : kind == SS_RIGHT ? DT_RIGHT : DT_LEFT;
        if (kind == SS_SIMPLE || kind == SS_LEFTNOWORDWRAP)
            format |= DT_SINGLELINE;
        else
            format |= DT_WORDBREAK;
        // SS_CENTERIMAGE overrides wrapping, because DT_VCENTER works only with DT_SINGLELINE.
        if (style & SS_CENTERIMAGE)
            format = (format & ~DT_WORDBREAK) | DT_SINGLELINE | DT_VCENTER;
        if (style & SS_NOPREFIX)
            format |= DT_NOPREFIX;
        if (!IsWindowEnabled(hwnd))
            SetTextColor(hdc, GetSysColor(COLOR_GRAYTEXT));
        DrawTextA(hdc, text, n, &rc, format | DT_EXPANDTABS);
        SelectObject(hdc, oldFont);
        break;
    }
    }
    // The sunken edge is drawn last, over the content of any kind.
    if (style & SS_SUNKEN)
        DrawEdge(hdc, &rc, BDR_SUNKENOUTER, BF_RECT);
    EndPaint(hwnd, &ps);
}

// An icon static made from a dialog template names its icon by its text:
// "#128" for resource 128, or the resource's name.
HICON iconNamedBy(const CREATESTRUCTA* cs)
{
    const char* name = cs ? cs->lpszName : nullptr;
    if (!name || !*name)
        return nullptr;
    if (name[0] == '#') {
        unsigned id = 0;
        const char* p = name + 1;
        // The loop stops at the first non-digit or once id passes 0xffff, so long digit runs
        // cannot overflow; "#128" gives 128.
        for (; *p >= '0' && *p <= '9' && id <= 0xffff; ++p)
            id = id * 10 + static_cast<unsigned>(*p - '0');
        // Rejects trailing non-digits such as "#12a", a bare "#", and ids above 0xffff that
        // MAKEINTRESOURCE cannot carry.
        if (*p || p == name + 1 || id > 0xffff)
            return nullptr;
        return LoadIconA(cs->hInstance, MAKEINTRESOURCE(id));
    }
    return LoadIconA(cs->hInstance, name);
}

LRESULT handleStatic(HWND hwnd, StaticState* s, UINT msg, WPARAM wParam, LPARAM lParam)
{
    switch (msg) {
    case WM_CREATE:
        // lParam is the CREATESTRUCTA on WM_CREATE; an icon already set is kept.
        if ((styleOf(hwnd) & SS_TYPEMASK) == SS_ICON && !s->icon)
            s->icon = iconNamedBy(reinterpret_cast<const CREATESTRUCTA*>(lParam));
        return DefWindowProcA(hwnd, msg, wParam, lParam);
    // HTTRANSPARENT passes the mouse to the window beneath, so a static sees clicks only with
    // SS_NOTIFY.
    case WM_NCHITTEST: return (styleOf(hwnd) & SS_NOTIFY) ? HTCLIENT : HTTRANSPARENT;
    case WM_GETDLGCODE: return DLGC_STATIC;
    case WM_LBUTTONDOWN:
        if (styleOf(hwnd) & SS_NOTIFY)
            notifyParent(hwnd, STN_CLICKED);
        return 0;
    // Returns the previous icon to the caller and repaints with the new one.
    case STM_SETICON: {
        HICON old = s->icon;
        s->icon = reinterpret_cast<HICON>(wParam);
        InvalidateRect(hwnd, nullptr, FALSE);
        return reinterpret_cast<LRESULT>(old);
    }
    case STM_GETICON: return reinterpret_cast<LRESULT>(s->icon);
    case WM_ENABLE:
    case WM_SETTEXT:
    case WM_SETFONT: return defaultThenRepaint(hwnd, msg, wParam, lParam);
    default: break;
    }
    return DefWindowProcA(hwnd, msg, wParam, lParam);
}

}  // namespace

// The window procedure combines StaticState with this file's paint and message handler.
WNDPROC staticWindowProc() { return controlProc<StaticState, paint, handleStatic>; }

}  // namespace corvane::controls
