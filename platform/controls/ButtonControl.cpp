// The "Button" window class: push and default push buttons, check boxes and
// group boxes in the classic look; BN_CLICKED on a release over the button,
// on Space, and on BM_CLICK.

#include "platform/controls/ControlSupport.h"
#include "platform/host/VirtualKeys.h"

namespace corvane::controls {
namespace {

// Per-window state handed to paint and handleButton; pushed is the look, while tracking and
// spaceDown record which input started the press.
struct ButtonState {
    bool pushed = false;    // drawn down
    // Stays true while the held mouse is outside the button; pushed then goes false so the button
    // pops up until the pointer returns.
    bool tracking = false;  // the mouse went down on it and is held
    // Set by a Space key-down, so the matching key-up clicks only when the press started on this
    // button.
    bool spaceDown = false;
    bool focused = false;
    // BST_CHECKED or BST_UNCHECKED; only check boxes change it.
    WPARAM check = BST_UNCHECKED;
};

DWORD styleOf(HWND hwnd) { return static_cast<DWORD>(GetWindowLongA(hwnd, GWL_STYLE)); }
// The low style bits select the button kind; BS_TYPEMASK isolates them.
DWORD kindOf(HWND hwnd) { return styleOf(hwnd) & BS_TYPEMASK; }
bool isPush(HWND hwnd) { return kindOf(hwnd) == BS_PUSHBUTTON || kindOf(hwnd) == BS_DEFPUSHBUTTON; }
bool isCheck(HWND hwnd) { return kindOf(hwnd) == BS_CHECKBOX || kindOf(hwnd) == BS_AUTOCHECKBOX; }

void setPushed(HWND hwnd, ButtonState& s, bool pushed)
{
    // Repaints only on a change, so repeated mouse moves while held don't redraw.
    if (s.pushed != pushed) {
        s.pushed = pushed;
        InvalidateRect(hwnd, nullptr, FALSE);
    }
}

void click(HWND hwnd, ButtonState& s)
{
    // An auto check box toggles before BN_CLICKED, so a parent reading BM_GETCHECK in its handler
    // sees the new state; BS_CHECKBOX leaves the check to the parent.
    if (kindOf(hwnd) == BS_AUTOCHECKBOX) {
        s.check = s.check == BST_CHECKED ? BST_UNCHECKED : BST_CHECKED;
        InvalidateRect(hwnd, nullptr, FALSE);
    }
    notifyParent(hwnd, BN_CLICKED);
}

void drawLabel(HDC hdc, HWND hwnd, RECT rc, UINT format)
{
    // Text beyond the 511 characters this buffer holds is cut off.
    char text[512];
    const int n = GetWindowTextA(hwnd, text, sizeof text);
    SetBkMode(hdc, TRANSPARENT);
    if (!IsWindowEnabled(hwnd)) {
        // The classic disabled look: white text offset by one under grey text.
        RECT shifted = rc;
        OffsetRect(&shifted, 1, 1);
        SetTextColor(hdc, GetSysColor(COLOR_BTNHIGHLIGHT));
        DrawTextA(hdc, text, n, &shifted, format);
        SetTextColor(hdc, GetSysColor(COLOR_GRAYTEXT));
    } else {
        SetTextColor(hdc, GetSysColor(COLOR_BTNTEXT));
    }
    // In the disabled case this second pass draws grey over the offset white copy, leaving white
    // showing at the bottom-right.
    DrawTextA(hdc, text, n, &rc, format);
}

void paint(HWND hwnd, ButtonState& s)
{
    PAINTSTRUCT ps;
    HDC hdc = BeginPaint(hwnd, &ps);
    RECT rc;
    GetClientRect(hwnd, &rc);
    HBRUSH bg = parentBrush(hwnd, hdc, WM_CTLCOLORBTN, COLOR_BTNFACE);
    HGDIOBJ oldFont = SelectObject(hdc, controlFont(hwnd));
    const DWORD kind = kindOf(hwnd);
    if (kind == BS_GROUPBOX) {
        FillRect(hdc, &rc, bg);
        TEXTMETRICA tm{};
        GetTextMetricsA(hdc, &tm);
        RECT frame = rc;
        // Moving the frame's top down half a text line runs its top edge through the middle of the
        // caption.
        frame.top += tm.tmHeight / 2;
        DrawEdge(hdc, &frame, EDGE_ETCHED, BF_RECT);
        char text[512];
        const int n = GetWindowTextA(hwnd, text, sizeof text);
        if (n > 0) {
            SIZE size{};
            GetTextExtentPoint32A(hdc, text, n, &size);
            // The caption area starts 8 pixels in and is 4 wider than the text; filling it blanks
            // the frame line behind the caption, and the text then starts 2 pixels in, leaving 2
            // on each side.
            RECT label{8, 0, 8 + size.cx + 4, tm.tmHeight};
            FillRect(hdc, &label, bg);
            label.left += 2;
            drawLabel(hdc, hwnd, label, DT_LEFT | DT_SINGLELINE);
        }
    } else if (isCheck(hwnd)) {
        FillRect(hdc, &rc, bg);
        const int box = 13;
        // A 13-pixel box centred vertically: in a 21-pixel-high client it spans rows 4 to 17.
        RECT boxRect{0, (rc.bottom - box) / 2, box, (rc.bottom - box) / 2 + box};
        DrawFrameControl(hdc, &boxRect, DFC_BUTTON,
                         DFCS_BUTTONCHECK | (s.check == BST_CHECKED ? DFCS_CHECKED : 0) |
                             (s.pushed || !IsWindowEnabled(hwnd) ? DFCS_PUSHED : 0));
        RECT label{box + 4, 0, rc.right, rc.bottom};
        drawLabel(hdc, hwnd, label, DT_LEFT | DT_VCENTER | DT_SINGLELINE);
        if (s.focused) {
            SIZE size{};
            char text[512];
            const int n = GetWindowTextA(hwnd, text, sizeof text);
            GetTextExtentPoint32A(hdc, text, n, &size);
            // The focus rectangle surrounds just the text, one pixel larger each way, not the
            // whole label area.
            RECT focus{label.left - 1, (rc.bottom - size.cy) / 2 - 1, label.left + size.cx + 1,
                       (rc.bottom + size.cy) / 2 + 1};
            DrawFocusRect(hdc, &focus);
        }
    } else {
        RECT face = rc;
        const bool isDefault = kind == BS_DEFPUSHBUTTON;
        if (isDefault) {
            // The default button's extra black frame.
            FrameRect(hdc, &face, GetSysColorBrush(COLOR_WINDOWFRAME));
            // The face shrinks by that one-pixel frame, so everything else is drawn inside it.
            InflateRect(&face, -1, -1);
        }
        // A pressed button is drawn flat with a single shadow frame, and its label shifts one
        // pixel right and down.
        if (s.pushed) {
            FillRect(hdc, &face, GetSysColorBrush(COLOR_BTNFACE));
            FrameRect(hdc, &face, GetSysColorBrush(COLOR_BTNSHADOW));
        } else {
            // The drawing layer leaves push buttons to their control: face and raised edge.
            FillRect(hdc, &face, GetSysColorBrush(COLOR_BTNFACE));
            RECT edge = face;
            DrawEdge(hdc, &edge, EDGE_RAISED, BF_RECT);
        }
        RECT label = face;
        if (s.pushed)
            OffsetRect(&label, 1, 1);
        drawLabel(hdc, hwnd, label, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
        if (s.focused) {
            RECT focus = face;
            // Inset 3 pixels to sit inside the raised edge.
            InflateRect(&focus, -3, -3);
            DrawFocusRect(hdc, &focus);
        }
    }
    SelectObject(hdc, oldFont);
    EndPaint(hwnd, &ps);
}

LRESULT handleButton(HWND hwnd, ButtonState* s, UINT msg, WPARAM wParam, LPARAM lParam)
{
    switch (msg) {
    case WM_GETDLGCODE:
        // A group box reports itself as a static control to dialog navigation.
        if (kindOf(hwnd) == BS_GROUPBOX)
            return DLGC_STATIC;
        if (isPush(hwnd))
            return DLGC_BUTTON | (kindOf(hwnd) == BS_DEFPUSHBUTTON ? DLGC_DEFPUSHBUTTON : DLGC_UNDEFPUSHBUTTON);
        return DLGC_BUTTON;
    case BM_SETSTYLE: {
        const DWORD style = styleOf(hwnd);
        // Only the low 16 bits, the button style, are replaced; window style bits such as
        // WS_VISIBLE above them are kept. LOWORD(lParam) asks for a redraw.
        SetWindowLongA(hwnd, GWL_STYLE, static_cast<LONG>((style & ~0xFFFFu) | (wParam & 0xFFFF)));
        if (LOWORD(lParam))
            InvalidateRect(hwnd, nullptr, FALSE);
        return 0;
    }
    // A non-check button always reports BST_UNCHECKED, since BM_SETCHECK leaves it unchanged.
    case BM_GETCHECK: return static_cast<LRESULT>(s->check);
    case BM_SETCHECK:
        if (isCheck(hwnd)) {
            // Any value other than BST_CHECKED unchecks, so BST_INDETERMINATE gives an unchecked
            // box.
            s->check = wParam == BST_CHECKED ? BST_CHECKED : BST_UNCHECKED;
            InvalidateRect(hwnd, nullptr, FALSE);
        }
        return 0;
    case BM_GETSTATE:
        return static_cast<LRESULT>(s->check | (s->pushed ? BST_PUSHED : 0) | (s->focused ? BST_FOCUS : 0));
    // Changes only the look; no click follows.
    case BM_SETSTATE: setPushed(hwnd, *s, wParam != 0); return 0;
    case BM_CLICK:
        // A disabled button ignores BM_CLICK.
        if (IsWindowEnabled(hwnd))
            click(hwnd, *s);
        return 0;
    case WM_SETFOCUS:
        s->focused = true;
        InvalidateRect(hwnd, nullptr, FALSE);
        return 0;
    case WM_KILLFOCUS:
        // Losing focus abandons a Space or mouse press without a click, so the button doesn't stay
        // down.
        s->focused = false;
        s->spaceDown = false;
        if (s->tracking && GetCapture() == hwnd)
            ReleaseCapture();
        s->tracking = false;
        setPushed(hwnd, *s, false);
        InvalidateRect(hwnd, nullptr, FALSE);
        return 0;
    case WM_ENABLE:
    case WM_SETTEXT:
    case WM_SETFONT: return defaultThenRepaint(hwnd, msg, wParam, lParam);
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
        // A group box takes no clicks.
        if (kindOf(hwnd) == BS_GROUPBOX)
            return 0;
        // Focus is taken first, so the focus rectangle shows along with the press.
        if (GetFocus() != hwnd)
            SetFocus(hwnd);
        s->tracking = true;
        // Capture keeps mouse messages coming after the pointer leaves, so a release outside still
        // ends the press.
        SetCapture(hwnd);
        setPushed(hwnd, *s, true);
        return 0;
    case WM_MOUSEMOVE:
        if (s->tracking) {
            RECT rc;
            GetClientRect(hwnd, &rc);
            // The press follows the pointer in and out of the client rectangle; GET_X_LPARAM keeps
            // coordinates left of or above the button negative, so they count as outside.
            setPushed(hwnd, *s, PtInRect(&rc, POINT{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)}) != FALSE);
        }
        return 0;
    case WM_LBUTTONUP:
        if (s->tracking) {
            s->tracking = false;
            // Read before setPushed clears it: pushed tells whether the pointer was inside at the
            // last move or the press.
            const bool inside = s->pushed;
            setPushed(hwnd, *s, false);
            // The capture is released before the click and tracking is already false, so the
            // WM_CAPTURECHANGED this causes does nothing.
            if (GetCapture() == hwnd)
                ReleaseCapture();
            if (inside)
                click(hwnd, *s);
        }
        return 0;
    case WM_CAPTURECHANGED:
        // The capture went elsewhere: the press ends without a click.
        if (s->tracking) {
            s->tracking = false;
            setPushed(hwnd, *s, false);
        }
        return 0;
    case WM_KEYDOWN:
        if (wParam == VK_SPACE && kindOf(hwnd) != BS_GROUPBOX) {
            // Auto-repeated key-downs keep the button down without repainting.
            s->spaceDown = true;
            setPushed(hwnd, *s, true);
            return 0;
        }
        break;
    case WM_KEYUP:
        // Only a release of a Space press seen here clicks; if focus moved in between,
        // WM_KILLFOCUS has cleared spaceDown.
        if (wParam == VK_SPACE && s->spaceDown) {
            s->spaceDown = false;
            setPushed(hwnd, *s, false);
            click(hwnd, *s);
            return 0;
        }
        break;
    case WM_CHAR:
        // Enter on a focused push button is the dialog manager's; outside a
        // dialog the button takes it itself.
        if (wParam == '\r' && isPush(hwnd)) {
            click(hwnd, *s);
            return 0;
        }
        break;
    default: break;
    }
    return DefWindowProcA(hwnd, msg, wParam, lParam);
}

}  // namespace

// Hands the state type, painter and message handler to controlProc, which yields the window
// procedure.
WNDPROC buttonWindowProc() { return controlProc<ButtonState, paint, handleButton>; }

}  // namespace corvane::controls
