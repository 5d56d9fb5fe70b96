/*
 * Supplies the default handling for window messages that a window procedure passes on. It looks up
 * the window record through the current WindowManager and answers each message from that record or
 * from the non-client helpers, or it sends follow-up messages. Several messages are turned into
 * others: a right-button release becomes WM_CONTEXTMENU, a caption press becomes WM_SYSCOMMAND,
 * and a system command becomes WM_CLOSE or a show call. Those come back through the window's own
 * procedure before they reach here again. A send can destroy the window, so the record is fetched
 * again after a send before it is used.
 */
#include "platform/gdi/GdiApi.h"
#include "platform/user/NonClient.h"
#include "platform/user/SystemCursors.h"
#include "platform/user/WindowManager.h"

#include <algorithm>
#include <cstring>

namespace corvane::user {

namespace {
// Every function here reaches window records through the WindowManager that is current at the time
// of the call, not through a stored pointer.
WindowManager& wm() { return WindowManager::current(); }

// Returns the brush that erases a window's client area, taken from its class. Small values are
// treated as a system colour index plus one, so a class background of 6 yields
// GetSysColorBrush(5).
HBRUSH classBrush(const Window& w)
{
    HBRUSH b = w.cls->background;
    const auto v = reinterpret_cast<std::uintptr_t>(b);
    // A system colour index + 1 stands for that colour's brush.
    if (v > 0 && v <= 31)
        return GetSysColorBrush(static_cast<int>(v - 1));
    // Any other value, including null, is returned as the brush itself. A null brush makes
    // WM_ERASEBKGND report that nothing was erased.
    return b;
}
}  // namespace

// Returns 0 for a handle the manager doesn't know, and 0 for any message not listed below.
LRESULT defWindowProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    Window* w = wm().get(hwnd);
    if (!w)
        return 0;
    switch (msg) {
    case WM_NCCREATE: return TRUE;
    // lParam is handed on as the RECT pointer for the non-client layout helper to work on.
    case WM_NCCALCSIZE: return ncCalcSize(hwnd, reinterpret_cast<RECT*>(lParam));
    case WM_NCHITTEST: return ncHitTest(hwnd, GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam));
    case WM_NCPAINT: ncPaint(hwnd); return 0;
    // Only a window with a caption has its frame repainted; TRUE is returned either way.
    case WM_NCACTIVATE:
        if (hasCaption(*w))
            ncPaint(hwnd);
        return TRUE;
    // The begin/end pair is made even though nothing is drawn, so the manager can treat the
    // pending paint as done.
    case WM_PAINT: {
        PAINTSTRUCT ps;
        wm().beginPaint(hwnd, &ps);
        wm().endPaint(hwnd, &ps);
        return 0;
    }
    case WM_ERASEBKGND: {
        HBRUSH b = classBrush(*w);
        if (!b)
            return 0;
        // The fill is in client coordinates on the DC passed in wParam: a client 200 by 100 is
        // filled from 0,0 to 200,100. Returning 1 reports the background as erased.
        RECT r{0, 0, w->client.width(), w->client.height()};
        FillRect(reinterpret_cast<HDC>(wParam), &r, b);
        return 1;
    }
    case WM_ICONERASEBKGND: return 0;
    // A null text pointer stores the empty string.
    case WM_SETTEXT: wm().setText(hwnd, lParam ? reinterpret_cast<const char*>(lParam) : ""); return TRUE;
    case WM_GETTEXT: {
        char* out = reinterpret_cast<char*>(lParam);
        // A null buffer or a zero size copies nothing and returns 0.
        if (!out || wParam == 0)
            return 0;
        // One byte is kept for the terminator. With wParam 5 and an 11-byte text, 4 bytes are
        // copied and 4 is returned.
        const std::size_t n = std::min<std::size_t>(w->text.size(), wParam - 1);
        std::memcpy(out, w->text.data(), n);
        out[n] = 0;
        return static_cast<LRESULT>(n);
    }
    // The length counts the bytes of the stored text, without the terminator.
    case WM_GETTEXTLENGTH: return static_cast<LRESULT>(w->text.size());
    case WM_SETFONT:
        w->font = reinterpret_cast<HFONT>(wParam);
        // A nonzero low word of lParam asks for a redraw with erase; the font is stored either
        // way.
        if (LOWORD(static_cast<std::uintptr_t>(lParam)))
            wm().invalidate(hwnd, nullptr, RDW_INVALIDATE | RDW_ERASE);
        return 0;
    case WM_GETFONT: return reinterpret_cast<LRESULT>(w->font);
    case WM_SETICON: {
        // Any wParam other than ICON_BIG addresses the small icon, both for reading and for
        // replacing. The previous handle is returned.
        HICON old = wParam == ICON_BIG ? w->iconBig : w->iconSmall;
        (wParam == ICON_BIG ? w->iconBig : w->iconSmall) = reinterpret_cast<HICON>(lParam);
        if (hasCaption(*w))
            wm().invalidateFrame(hwnd);
        return reinterpret_cast<LRESULT>(old);
    }
    case WM_GETICON: return reinterpret_cast<LRESULT>(wParam == ICON_BIG ? w->iconBig : w->iconSmall);
    // The drag icon is the class icon, not the one set by WM_SETICON.
    case WM_QUERYDRAGICON: return reinterpret_cast<LRESULT>(w->cls->icon);
    case WM_SETCURSOR: {
        // The parent is asked first; then the class cursor over the client area.
        if (w->isChild()) {
            HWND parent = w->parent;
            // A nonzero answer from the parent ends the search. The parent may have destroyed this
            // window in the meantime, so it is looked up again, and TRUE is returned if it is
            // gone.
            if (wm().send(parent, WM_SETCURSOR, wParam, lParam))
                return TRUE;
            w = wm().get(hwnd);
            if (!w)
                return TRUE;
        }
        // The low word of lParam is the hit-test code, sign-extended so that negative codes such
        // as HTERROR compare correctly; the high word is the mouse message.
        const int hit = static_cast<SHORT>(LOWORD(static_cast<std::uintptr_t>(lParam)));
        const UINT mouseMsg = HIWORD(static_cast<std::uintptr_t>(lParam));
        // Over the error area a button press beeps and the cursor is left unchanged.
        if (hit == HTERROR) {
            if (mouseMsg == WM_LBUTTONDOWN || mouseMsg == WM_RBUTTONDOWN || mouseMsg == WM_MBUTTONDOWN)
                MessageBeep(0);
            return FALSE;
        }
        // A class without a cursor leaves the cursor as it is and returns FALSE.
        if (hit == HTCLIENT) {
            if (w->cls->cursor) {
                SetCursor(w->cls->cursor);
                return TRUE;
            }
            return FALSE;
        }
        // Every other area gets the arrow, and FALSE is returned even though a cursor was set.
        SetCursor(LoadCursorA(nullptr, IDC_ARROW));
        return FALSE;
    }
    case WM_MOUSEACTIVATE:
        // A child lets its parent decide first; the parent's nonzero answer wins, otherwise the
        // window activates.
        if (w->isChild()) {
            LRESULT r = wm().send(w->parent, WM_MOUSEACTIVATE, wParam, lParam);
            if (r)
                return r;
        }
        return MA_ACTIVATE;
    case WM_ACTIVATE:
        // Only for a top-level window that is becoming active and is not minimized (high word
        // zero) does the focus go back to its last focused window.
        if (LOWORD(wParam) != WA_INACTIVE && !HIWORD(wParam) && !w->isChild()) {
            HWND f = w->lastFocus;
            // The remembered focus is used only if it still exists, is this window or lies inside
            // it, and is visible; otherwise the window itself takes the focus.
            if (!f || !wm().get(f) || !(f == hwnd || wm().isDescendant(hwnd, f)) || !wm().reallyVisible(f))
                f = hwnd;
            // setFocus is skipped when the focus is already there.
            if (wm().focus() != f)
                wm().setFocus(f);
        }
        return 0;
    case WM_MOUSEWHEEL:
    case WM_CONTEXTMENU:
        // Unhandled, they climb to the parent.
        if (w->isChild())
            return wm().send(w->parent, msg, wParam, lParam);
        return 0;
    case WM_RBUTTONUP: {
        // Client coordinates are moved to the screen by the client's screen origin: a click at
        // 10,20 in a client whose origin is 100,50 sends 110,70. Each coordinate is packed into 16
        // bits.
        POINT p{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
        Rect cr = wm().clientScreenRect(hwnd);
        wm().send(hwnd, WM_CONTEXTMENU, reinterpret_cast<WPARAM>(hwnd),
                  MAKELPARAM(static_cast<WORD>(p.x + cr.left), static_cast<WORD>(p.y + cr.top)));
        return 0;
    }
    case WM_NCRBUTTONUP:
        // Only the caption and the system-menu areas raise a context menu, and lParam is passed
        // through as it is.
        if (wParam == HTCAPTION || wParam == HTSYSMENU)
            wm().send(hwnd, WM_CONTEXTMENU, reinterpret_cast<WPARAM>(hwnd), lParam);
        return 0;
    case WM_NCLBUTTONDOWN:
        switch (static_cast<int>(wParam)) {
        // A caption press activates the window and starts a move through WM_SYSCOMMAND. HTCAPTION
        // is put in the low bits so the move can be told apart from Move chosen in the menu.
        case HTCAPTION:
            wm().setActive(hwnd, true);
            wm().send(hwnd, WM_SYSCOMMAND, SC_MOVE | HTCAPTION, lParam);
            return 0;
        case HTSYSMENU: wm().send(hwnd, WM_SYSCOMMAND, SC_MOUSEMENU | HTSYSMENU, lParam); return 0;
        // Presses on the close box and on the scroll bars are handed to their trackers, together
        // with the press point.
        case HTCLOSE: trackCloseBox(hwnd); return 0;
        case HTVSCROLL: trackScrollBar(hwnd, SB_VERT, Point{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)}); return 0;
        case HTHSCROLL: trackScrollBar(hwnd, SB_HORZ, Point{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)}); return 0;
        default: return 0;
        }
    case WM_NCLBUTTONDBLCLK:
        // A double click on the system-menu icon closes the window.
        if (wParam == HTSYSMENU) {
            wm().send(hwnd, WM_SYSCOMMAND, SC_CLOSE, 0);
            return 0;
        }
        // A double click on a scroll bar counts as another press and is handled by the
        // WM_NCLBUTTONDOWN branch.
        if (wParam == HTVSCROLL || wParam == HTHSCROLL)
            return defWindowProc(hwnd, WM_NCLBUTTONDOWN, wParam, lParam);
        return 0;
    case WM_SYSKEYDOWN:
        // Alt+F4 and Alt+Space act on the top-level window, so a focused child still closes its
        // frame or opens the frame's menu.
        if (HIWORD(static_cast<std::uintptr_t>(lParam)) & 0x2000) {  // Alt held
            HWND top = wm().topLevelOf(hwnd);
            if (wParam == VK_F4) {
                wm().send(top, WM_SYSCOMMAND, SC_CLOSE, 0);
                return 0;
            }
            if (wParam == VK_SPACE) {
                // The space character in lParam is what makes SC_KEYMENU open the system menu
                // below.
                wm().send(top, WM_SYSCOMMAND, SC_KEYMENU, ' ');
                return 0;
            }
        }
        return 0;
    case WM_SYSCOMMAND:
        // The low four bits of wParam are masked off here; an SC_MOVE sent by a caption press
        // carries HTCAPTION in them.
        switch (wParam & 0xFFF0) {
        // Close goes through WM_CLOSE so that the procedure can handle it; by default WM_CLOSE
        // below destroys the window.
        case SC_CLOSE: wm().send(hwnd, WM_CLOSE, 0, 0); return 0;
        case SC_MOVE: {
            POINT c = wm().cursorPos();
            // A drag of the caption names its hit code; Move from the menu does not.
            trackCaptionMove(hwnd, Point{c.x, c.y}, (wParam & 0x000F) != static_cast<WPARAM>(HTCAPTION));
            return 0;
        }
        case SC_MOUSEMENU: openSystemMenu(hwnd, true); return 0;
        case SC_KEYMENU:
            // Only the space key opens the menu; other keys are ignored.
            if (lParam == ' ')
                openSystemMenu(hwnd, false);
            return 0;
        case SC_MINIMIZE: wm().show(hwnd, SW_MINIMIZE); return 0;
        case SC_RESTORE: wm().show(hwnd, SW_RESTORE); return 0;
        default: return 0;
        }
    case WM_CLOSE: DestroyWindow(hwnd); return 0;
    case WM_WINDOWPOSCHANGED: {
        const WINDOWPOS* pos = reinterpret_cast<const WINDOWPOS*>(lParam);
        if (!pos)
            return 0;
        // WM_MOVE reports the client origin: a window at 50,40 with a client offset of 3,22 sends
        // 53,62.
        if (!(pos->flags & SWP_NOMOVE))
            wm().send(hwnd, WM_MOVE, 0,
                      MAKELPARAM(static_cast<WORD>(w->rect.left + w->client.left),
                                 static_cast<WORD>(w->rect.top + w->client.top)));
        // The window is looked up again because the WM_MOVE handler may have destroyed it. WM_SIZE
        // is sent on a size change or a frame change, always with SIZE_RESTORED.
        if ((w = wm().get(hwnd)) && (!(pos->flags & SWP_NOSIZE) || (pos->flags & SWP_FRAMECHANGED)))
            wm().send(hwnd, WM_SIZE, SIZE_RESTORED,
                      MAKELPARAM(static_cast<WORD>(w->client.width()), static_cast<WORD>(w->client.height())));
        return 0;
    }
    case WM_CTLCOLORMSGBOX:
    case WM_CTLCOLORBTN:
    case WM_CTLCOLORDLG:
    case WM_CTLCOLORSTATIC:
    // These controls get window-text colour on the button face, and the button-face brush to fill
    // with.
    case WM_CTLCOLORSCROLLBAR: {
        HDC dc = reinterpret_cast<HDC>(wParam);
        SetTextColor(dc, GetSysColor(COLOR_WINDOWTEXT));
        SetBkColor(dc, GetSysColor(COLOR_BTNFACE));
        return reinterpret_cast<LRESULT>(GetSysColorBrush(COLOR_BTNFACE));
    }
    case WM_CTLCOLOREDIT:
    // Edits and list boxes get the window background colour instead.
    case WM_CTLCOLORLISTBOX: {
        HDC dc = reinterpret_cast<HDC>(wParam);
        SetTextColor(dc, GetSysColor(COLOR_WINDOWTEXT));
        SetBkColor(dc, GetSysColor(COLOR_WINDOW));
        return reinterpret_cast<LRESULT>(GetSysColorBrush(COLOR_WINDOW));
    }
    default: return 0;
    }
}

}  // namespace corvane::user
