// The "tooltips_class32" window class: a topmost pop-up that never takes the
// focus. Tools are rectangles in a window's client area (or whole windows with
// TTF_IDISHWND); mouse messages relayed to the control (TTM_RELAYEVENT, or
// caught by subclassing with TTF_SUBCLASS) start the hover delay on the timer
// clock; the tip shows when it runs out with the pointer still on the tool,
// and hides on a click, when the pointer leaves, or after the auto-pop time.

#include "platform/controls/ControlSupport.h"

#include <algorithm>
#include <string>
#include <vector>

namespace corvane::controls {
namespace {

constexpr UINT_PTR kShowTimer = 1;
constexpr UINT_PTR kPopTimer = 2;
constexpr UINT_PTR kLeaveTimer = 3;
constexpr UINT kLeavePollMs = 100;
constexpr int kMarginX = 4;
constexpr int kMarginY = 2;
constexpr int kBelowCursor = 20;

const char kSubclassProc[] = "corvane.tooltip.proc";
const char kSubclassTip[] = "corvane.tooltip.owner";

struct Tool {
    UINT flags = 0;
    HWND hwnd = nullptr;
    UINT_PTR id = 0;
    RECT rect{};
    std::string text;
    bool callback = false;
    LPARAM lParam = 0;
};

struct TipState {
    std::vector<Tool> tools;
    bool active = true;
    int maxWidth = -1;
    int initial = -1, autopop = -1, reshow = -1;  // -1: derived from the double-click time
    int current = -1;                             // tool under the pointer
    bool shown = false;
    bool suppressed = false;  // a click hid the tip; no new one until the tool changes
    std::string text;         // what is shown
    DWORD hiddenAt = 0;
    bool everShown = false;

    int delay(WPARAM which) const
    {
        const int base = static_cast<int>(GetDoubleClickTime());
        switch (which) {
        case TTDT_INITIAL: return initial >= 0 ? initial : base;
        case TTDT_AUTOPOP: return autopop >= 0 ? autopop : base * 10;
        case TTDT_RESHOW: return reshow >= 0 ? reshow : base / 5;
        default: return base;
        }
    }
};

// Several rectangle tools may share a window and id (a grid of cells, say):
// the pointer finds them by their rectangles, and a message naming a window
// and id reaches the first of them.
int findTool(const TipState& s, HWND hwnd, UINT_PTR id)
{
    for (std::size_t i = 0; i < s.tools.size(); ++i)
        if (s.tools[i].hwnd == hwnd && s.tools[i].id == id)
            return static_cast<int>(i);
    return -1;
}

// The same tool again: a window tool by its window, a rectangle tool by
// window, id and rectangle.
bool isDuplicate(const TipState& s, const TOOLINFOA& ti)
{
    for (const Tool& t : s.tools) {
        if (t.hwnd != ti.hwnd || t.id != ti.uId)
            continue;
        if ((ti.uFlags & TTF_IDISHWND) || (t.flags & TTF_IDISHWND) || EqualRect(&t.rect, &ti.rect))
            return true;
    }
    return false;
}

// The tool's area in screen coordinates.
bool toolScreenRect(const Tool& t, RECT& out)
{
    if (t.flags & TTF_IDISHWND) {
        HWND w = reinterpret_cast<HWND>(t.id);
        return IsWindow(w) && GetWindowRect(w, &out);
    }
    if (!IsWindow(t.hwnd))
        return false;
    out = t.rect;
    POINT a{out.left, out.top}, b{out.right, out.bottom};
    ClientToScreen(t.hwnd, &a);
    ClientToScreen(t.hwnd, &b);
    out = RECT{a.x, a.y, b.x, b.y};
    return true;
}

int toolAtScreen(const TipState& s, POINT pt)
{
    // Whole-window tools of the innermost window first, then rectangles.
    for (std::size_t i = 0; i < s.tools.size(); ++i) {
        RECT r;
        if (!(s.tools[i].flags & TTF_IDISHWND) && toolScreenRect(s.tools[i], r) && PtInRect(&r, pt))
            return static_cast<int>(i);
    }
    for (std::size_t i = 0; i < s.tools.size(); ++i) {
        RECT r;
        if ((s.tools[i].flags & TTF_IDISHWND) && toolScreenRect(s.tools[i], r) && PtInRect(&r, pt))
            return static_cast<int>(i);
    }
    return -1;
}

void sendNotify(HWND tip, const Tool& t, UINT code)
{
    if (!IsWindow(t.hwnd))
        return;
    NMHDR hdr{tip, t.id, code};
    SendMessageA(t.hwnd, WM_NOTIFY, static_cast<WPARAM>(t.id), reinterpret_cast<LPARAM>(&hdr));
}

std::string toolText(HWND tip, const Tool& t)
{
    if (!t.callback)
        return t.text;
    NMTTDISPINFOA info{};
    info.hdr = NMHDR{tip, t.id, TTN_GETDISPINFOA};
    info.uFlags = t.flags;
    info.lParam = t.lParam;
    HWND owner = t.hwnd;
    if (!IsWindow(owner))
        return {};
    SendMessageA(owner, WM_NOTIFY, static_cast<WPARAM>(t.id), reinterpret_cast<LPARAM>(&info));
    // The answer is either a pointer or the filled buffer; a small number is a
    // string resource id, which this layer has none of, and is not read.
    if (info.lpszText && info.lpszText != LPSTR_TEXTCALLBACKA &&
        reinterpret_cast<std::uintptr_t>(info.lpszText) > 0xFFFF)
        return std::string(info.lpszText);
    info.szText[sizeof info.szText - 1] = '\0';
    return std::string(info.szText);
}

void hide(HWND hwnd, TipState& s)
{
    KillTimer(hwnd, kPopTimer);
    KillTimer(hwnd, kLeaveTimer);
    if (!s.shown)
        return;
    s.shown = false;
    s.hiddenAt = GetTickCount();
    ShowWindow(hwnd, SW_HIDE);
    if (s.current >= 0 && s.current < static_cast<int>(s.tools.size()))
        sendNotify(hwnd, s.tools[static_cast<std::size_t>(s.current)], TTN_POP);
}

UINT textFormat(HWND hwnd, const TipState& s)
{
    UINT f = DT_LEFT | DT_TOP | DT_EXPANDTABS;
    if (GetWindowLongA(hwnd, GWL_STYLE) & TTS_NOPREFIX)
        f |= DT_NOPREFIX;
    f |= s.maxWidth >= 0 ? DT_WORDBREAK : DT_SINGLELINE;
    return f;
}

void show(HWND hwnd, TipState& s)
{
    if (s.current < 0 || s.current >= static_cast<int>(s.tools.size()))
        return;
    Tool& t = s.tools[static_cast<std::size_t>(s.current)];
    s.text = toolText(hwnd, t);
    if (s.text.empty())
        return;  // nothing to say: no tip
    HDC hdc = GetDC(hwnd);
    HGDIOBJ old = SelectObject(hdc, controlFont(hwnd));
    // The maximum width counts the border and margins too.
    RECT calc{0, 0, s.maxWidth >= 0 ? std::max(1, s.maxWidth - 2 * kMarginX - 2) : 1 << 14, 0};
    DrawTextA(hdc, s.text.data(), static_cast<int>(s.text.size()), &calc, textFormat(hwnd, s) | DT_CALCRECT);
    SelectObject(hdc, old);
    ReleaseDC(hwnd, hdc);
    const int w = calc.right - calc.left + 2 * kMarginX + 2;
    const int h = calc.bottom - calc.top + 2 * kMarginY + 2;
    POINT pt;
    GetCursorPos(&pt);
    int x = pt.x, y = pt.y + kBelowCursor;
    RECT tr;
    if ((t.flags & TTF_CENTERTIP) && toolScreenRect(t, tr)) {
        x = (tr.left + tr.right) / 2 - w / 2;
        y = tr.bottom;
    }
    // Keep the tip on the screen; above the pointer when there is no room below.
    const int sw = GetSystemMetrics(SM_CXSCREEN), sh = GetSystemMetrics(SM_CYSCREEN);
    if (x + w > sw)
        x = sw - w;
    if (y + h > sh)
        y = pt.y - h - 2;
    x = std::max(0, x);
    y = std::max(0, y);
    sendNotify(hwnd, t, TTN_SHOW);
    SetWindowPos(hwnd, HWND_TOPMOST, x, y, w, h, SWP_NOACTIVATE | SWP_SHOWWINDOW);
    InvalidateRect(hwnd, nullptr, FALSE);
    s.shown = true;
    s.everShown = true;
    SetTimer(hwnd, kPopTimer, static_cast<UINT>(s.delay(TTDT_AUTOPOP)), nullptr);
    SetTimer(hwnd, kLeaveTimer, kLeavePollMs, nullptr);
}

// The pointer is now over tool `index` (-1: none).
void track(HWND hwnd, TipState& s, int index)
{
    if (index == s.current)
        return;
    const bool wasShown = s.shown;
    hide(hwnd, s);
    KillTimer(hwnd, kShowTimer);
    s.current = index;
    s.suppressed = false;
    if (index < 0 || !s.active)
        return;
    // Moving from one tip to the next shows it after the shorter reshow delay.
    const bool recent = wasShown ||
                        (s.everShown && GetTickCount() - s.hiddenAt < static_cast<DWORD>(s.delay(TTDT_RESHOW)));
    SetTimer(hwnd, kShowTimer, static_cast<UINT>(s.delay(recent ? TTDT_RESHOW : TTDT_INITIAL)), nullptr);
}

void relay(HWND hwnd, TipState& s, const MSG& m)
{
    switch (m.message) {
    case WM_MOUSEMOVE: {
        POINT pt{GET_X_LPARAM(m.lParam), GET_Y_LPARAM(m.lParam)};
        if (!IsWindow(m.hwnd))
            return;
        ClientToScreen(m.hwnd, &pt);
        const int index = toolAtScreen(s, pt);
        if (index >= 0 && index == s.current && s.suppressed)
            return;
        track(hwnd, s, index);
        break;
    }
    case WM_LBUTTONDOWN:
    case WM_LBUTTONUP:
    case WM_RBUTTONDOWN:
    case WM_RBUTTONUP:
    case WM_MBUTTONDOWN:
    case WM_MBUTTONUP:
    case WM_LBUTTONDBLCLK:
    case WM_MOUSEWHEEL:
    case WM_NCLBUTTONDOWN:
        KillTimer(hwnd, kShowTimer);
        hide(hwnd, s);
        s.suppressed = true;
        break;
    case WM_MOUSELEAVE: track(hwnd, s, -1); break;
    default: break;
    }
}

LRESULT CALLBACK subclassProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    auto old = reinterpret_cast<WNDPROC>(GetPropA(hwnd, kSubclassProc));
    HWND tip = static_cast<HWND>(GetPropA(hwnd, kSubclassTip));
    if ((msg >= WM_MOUSEFIRST && msg <= WM_MOUSELAST) && IsWindow(tip)) {
        MSG m{hwnd, msg, wParam, lParam, static_cast<DWORD>(GetMessageTime()), {}};
        SendMessageA(tip, TTM_RELAYEVENT, 0, reinterpret_cast<LPARAM>(&m));
    }
    if (msg == WM_NCDESTROY && old) {
        SetWindowLongPtrA(hwnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(old));
        RemovePropA(hwnd, kSubclassProc);
        RemovePropA(hwnd, kSubclassTip);
    }
    return old ? CallWindowProcA(old, hwnd, msg, wParam, lParam) : DefWindowProcA(hwnd, msg, wParam, lParam);
}

void subclass(HWND tip, const Tool& t)
{
    HWND target = (t.flags & TTF_IDISHWND) ? reinterpret_cast<HWND>(t.id) : t.hwnd;
    if (!IsWindow(target) || GetPropA(target, kSubclassProc))
        return;  // already watched (by this or another tooltip)
    const LONG_PTR old = SetWindowLongPtrA(target, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&subclassProc));
    SetPropA(target, kSubclassProc, reinterpret_cast<HANDLE>(old));
    SetPropA(target, kSubclassTip, reinterpret_cast<HANDLE>(tip));
}

void paint(HWND hwnd, TipState& s)
{
    PAINTSTRUCT ps;
    HDC hdc = BeginPaint(hwnd, &ps);
    RECT rc;
    GetClientRect(hwnd, &rc);
    FillRect(hdc, &rc, GetSysColorBrush(COLOR_INFOBK));
    HBRUSH black = CreateSolidBrush(RGB(0, 0, 0));
    FrameRect(hdc, &rc, black);
    DeleteObject(black);
    HGDIOBJ old = SelectObject(hdc, controlFont(hwnd));
    SetBkMode(hdc, TRANSPARENT);
    SetTextColor(hdc, GetSysColor(COLOR_INFOTEXT));
    RECT text{rc.left + 1 + kMarginX, rc.top + 1 + kMarginY, rc.right - 1 - kMarginX, rc.bottom - 1 - kMarginY};
    DrawTextA(hdc, s.text.data(), static_cast<int>(s.text.size()), &text, textFormat(hwnd, s));
    SelectObject(hdc, old);
    EndPaint(hwnd, &ps);
}

Tool toolFrom(const TOOLINFOA& ti)
{
    Tool t;
    t.flags = ti.uFlags;
    t.hwnd = ti.hwnd;
    t.id = ti.uId;
    t.rect = ti.rect;
    t.lParam = ti.lParam;
    if (ti.lpszText == LPSTR_TEXTCALLBACKA)
        t.callback = true;
    else if (ti.lpszText && reinterpret_cast<std::uintptr_t>(ti.lpszText) > 0xFFFF)
        t.text = ti.lpszText;
    return t;
}

// Callers create the tip as a WS_POPUP; showing it puts it topmost.
LRESULT handleTooltip(HWND hwnd, TipState* s, UINT msg, WPARAM wParam, LPARAM lParam)
{
    const auto* ti = reinterpret_cast<const TOOLINFOA*>(lParam);
    switch (msg) {
    case WM_MOUSEACTIVATE: return MA_NOACTIVATE;
    case WM_NCHITTEST: return HTTRANSPARENT;
    case WM_SETFOCUS:
        // Never keep the focus: hand it back to whoever had it.
        if (wParam && IsWindow(reinterpret_cast<HWND>(wParam)))
            SetFocus(reinterpret_cast<HWND>(wParam));
        return 0;
    case WM_TIMER:
        if (wParam == kShowTimer) {
            KillTimer(hwnd, kShowTimer);
            POINT pt;
            GetCursorPos(&pt);
            if (s->active && s->current >= 0 && toolAtScreen(*s, pt) == s->current)
                show(hwnd, *s);
        } else if (wParam == kPopTimer) {
            hide(hwnd, *s);
            s->suppressed = true;
        } else if (wParam == kLeaveTimer) {
            POINT pt;
            GetCursorPos(&pt);
            if (toolAtScreen(*s, pt) != s->current)
                track(hwnd, *s, -1);
        }
        return 0;
    case TTM_ACTIVATE:
        s->active = wParam != 0;
        if (!s->active) {
            KillTimer(hwnd, kShowTimer);
            hide(hwnd, *s);
        }
        return 0;
    case TTM_ADDTOOLA: {
        if (!ti || isDuplicate(*s, *ti))
            return FALSE;
        Tool t = toolFrom(*ti);
        if (t.flags & TTF_SUBCLASS)
            subclass(hwnd, t);
        s->tools.push_back(std::move(t));
        return TRUE;
    }
    case TTM_DELTOOLA: {
        const int i = ti ? findTool(*s, ti->hwnd, ti->uId) : -1;
        if (i < 0)
            return 0;
        if (i == s->current) {
            KillTimer(hwnd, kShowTimer);
            hide(hwnd, *s);
            s->current = -1;
        } else if (i < s->current) {
            --s->current;
        }
        s->tools.erase(s->tools.begin() + i);
        return 0;
    }
    case TTM_NEWTOOLRECTA: {
        const int i = ti ? findTool(*s, ti->hwnd, ti->uId) : -1;
        if (i >= 0)
            s->tools[static_cast<std::size_t>(i)].rect = ti->rect;
        return 0;
    }
    case TTM_UPDATETIPTEXTA: {
        const int i = ti ? findTool(*s, ti->hwnd, ti->uId) : -1;
        if (i < 0)
            return 0;
        Tool& t = s->tools[static_cast<std::size_t>(i)];
        const Tool fresh = toolFrom(*ti);
        t.text = fresh.text;
        t.callback = fresh.callback;
        if (s->shown && i == s->current)
            show(hwnd, *s);  // relayout with the new text
        return 0;
    }
    case TTM_GETTOOLINFOA: {
        auto* out = reinterpret_cast<TOOLINFOA*>(lParam);
        const int i = out ? findTool(*s, out->hwnd, out->uId) : -1;
        if (i < 0)
            return FALSE;
        const Tool& t = s->tools[static_cast<std::size_t>(i)];
        out->uFlags = t.flags;
        out->rect = t.rect;
        out->lParam = t.lParam;
        // The text pointer is not handed out: the caller's buffer is unknown.
        return TRUE;
    }
    case TTM_GETTOOLCOUNT: return static_cast<LRESULT>(s->tools.size());
    case TTM_RELAYEVENT:
        if (lParam)
            relay(hwnd, *s, *reinterpret_cast<const MSG*>(lParam));
        return 0;
    case TTM_SETMAXTIPWIDTH: {
        const int old = s->maxWidth;
        s->maxWidth = static_cast<int>(static_cast<INT_PTR>(lParam));
        if (s->maxWidth < 0)
            s->maxWidth = -1;
        return old;
    }
    case TTM_GETMAXTIPWIDTH: return s->maxWidth;
    case TTM_SETDELAYTIME: {
        const int ms = static_cast<SHORT>(LOWORD(lParam));
        switch (wParam) {
        case TTDT_INITIAL: s->initial = ms; break;
        case TTDT_AUTOPOP: s->autopop = ms; break;
        case TTDT_RESHOW: s->reshow = ms; break;
        default:
            // Automatic: all three from one value (or the defaults for -1).
            s->initial = ms;
            s->autopop = ms < 0 ? -1 : ms * 10;
            s->reshow = ms < 0 ? -1 : ms / 5;
            break;
        }
        return 0;
    }
    case TTM_GETDELAYTIME: return s->delay(wParam);
    case TTM_POP:
        KillTimer(hwnd, kShowTimer);
        hide(hwnd, *s);
        return 0;
    default: break;
    }
    return DefWindowProcA(hwnd, msg, wParam, lParam);
}

}  // namespace

WNDPROC tooltipWindowProc() { return controlProc<TipState, paint, handleTooltip>; }

}  // namespace corvane::controls
