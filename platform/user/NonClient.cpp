/*
 * Lays out, hit-tests and paints the frame around a window's client area, and runs the modal mouse
 * loops for its scroll bars, caption drag, close box and system menu. computeNcLayout is the
 * single source of frame geometry: ncCalcSize, ncHitTest, ncPaint and the tracking functions
 * recompute it from the Window's style, size and scroll state on each use. The tracking functions
 * share trackLoop, which holds the capture, hands mouse, key and kTrackTimer messages to a handler
 * and dispatches the rest. They show pushed parts through Window::ncPressed, set by PressedGuard
 * and read by ncPaint. Sent messages can destroy the window, so each step looks it up again by
 * handle.
 */
#include "platform/user/NonClient.h"

#include "platform/gdi/GdiApi.h"
#include "platform/gdi/GdiObjects.h"
#include "platform/gdi/TextApi.h"
#include "platform/gdi/font/SystemFonts.h"
#include "platform/user/SystemMetrics.h"
#include "platform/user/WindowManager.h"

#include <algorithm>

namespace corvane::user {

namespace {
constexpr int kCaption = metrics::kCaption;
constexpr int kScroll = metrics::kScrollBar;
// The smallest thumb, in pixels, that a proportional thumb is given.
constexpr int kMinThumb = 8;
constexpr UINT_PTR kTrackTimer = 0xFFFA;
// Arrow and page presses repeat first after kRepeatDelay ms, then every kRepeatRate ms.
constexpr UINT kRepeatDelay = 400;
constexpr UINT kRepeatRate = 50;

WindowManager& wm() { return WindowManager::current(); }

HFONT captionFont()
{
    // Created once, on first use, and kept. Nothing here deletes it.
    static HFONT font = [] {
        NONCLIENTMETRICSA m = gdi::classicNonClientMetrics();
        return CreateFontIndirectA(&m.lfCaptionFont);
    }();
    return font;
}

bool isMouseMessage(UINT m)
{
    // Covers the client mouse range and the non-client range from WM_NCMOUSEMOVE to
    // WM_NCMBUTTONDBLCLK.
    return (m >= WM_MOUSEFIRST && m <= WM_MOUSELAST) || (m >= WM_NCMOUSEMOVE && m <= WM_NCMBUTTONDBLCLK);
}

bool isKeyMessage(UINT m) { return m >= WM_KEYFIRST && m <= WM_KEYLAST; }

// Runs a nested loop while the window holds the capture: mouse, key and the
// tracking timer's messages go to `handle` (false ends the loop); everything
// else is dispatched as usual.
template <typename F>
void trackLoop(HWND hwnd, F handle)
{
    // The capture is taken before the first check at the loop's top, which would otherwise end the
    // loop at once.
    wm().setCapture(hwnd);
    for (;;) {
        // A window hidden meanwhile (a dialog ended from inside the loop)
        // ends the tracking: nothing on screen could end it any more.
        if (wm().capture() != hwnd || !wm().get(hwnd) || !wm().reallyVisible(hwnd))
            break;
        MSG m;
        if (!wm().nextMessage(m, nullptr, 0, 0, true, true))
            break;
        // WM_QUIT is posted again so the enclosing loop also sees it and ends.
        if (m.message == WM_QUIT) {
            wm().postQuit(static_cast<int>(m.wParam));
            break;
        }
        // The timer is matched by window and id, so other timers are dispatched as usual.
        if (isMouseMessage(m.message) || isKeyMessage(m.message) ||
            (m.message == WM_TIMER && m.hwnd == hwnd && m.wParam == kTrackTimer)) {
            if (!handle(m))
                break;
            continue;
        }
        wm().dispatch(m);
    }
    // This cleanup runs on every way out of the loop. The capture is released only if this window
    // still holds it.
    wm().killTimer(hwnd, kTrackTimer);
    if (wm().capture() == hwnd)
        wm().releaseCapture();
}
}  // namespace

// WM_CAPTION is WS_BORDER | WS_DLGFRAME, so both bits are required; WS_BORDER alone gives a
// one-pixel border and no caption.
bool hasCaption(const Window& w) { return (w.style & WS_CAPTION) == WS_CAPTION; }

// All rectangles are in window coordinates with the origin at the window's top-left corner. They
// are peeled from the outside in: frame, caption, edge, vertical bar, then horizontal bar.
NcLayout computeNcLayout(const Window& w)
{
    NcLayout l;
    const int width = w.rect.width();
    const int height = w.rect.height();
    l.window = Rect::fromSize(0, 0, width, height);
    // The first match wins: a thick frame, then a dialog frame (caption, WS_DLGFRAME or modal
    // frame), then a plain border.
    if (w.style & WS_THICKFRAME)
        l.frame = metrics::kThickFrame;
    else if (hasCaption(w) || (w.style & WS_DLGFRAME) || (w.exStyle & WS_EX_DLGMODALFRAME))
        l.frame = metrics::kDialogFrame;
    else if (w.style & WS_BORDER)
        l.frame = metrics::kBorder;
    Rect inner = l.window.inflated(-l.frame, -l.frame);
    if (hasCaption(w)) {
        // The caption is kCaption - 1 pixels high, but the inner area moves down a full kCaption.
        // The spare line is the separator that ncPaint fills.
        l.caption = Rect{inner.left, inner.top, inner.right, inner.top + kCaption - 1};
        l.icon = Rect::fromSize(l.caption.left + 2, l.caption.top + 1, 16, 16);
        l.closeBox = Rect::fromSize(l.caption.right - 2 - 16, l.caption.top + 2, 16, 14);
        if (!(w.style & WS_SYSMENU)) {
            l.icon = Rect();
            l.closeBox = Rect();
        }
        // A modal frame shows an icon only when the window was given one;
        // otherwise its title starts at the caption's left edge.
        if ((w.exStyle & WS_EX_DLGMODALFRAME) && !w.iconSmall && !w.iconBig)
            l.icon = Rect();
        inner.top += kCaption;
    }
    if (w.exStyle & WS_EX_CLIENTEDGE)
        l.edge = metrics::kEdge;
    else if (w.exStyle & WS_EX_STATICEDGE)
        l.edge = 1;
    inner = inner.inflated(-l.edge, -l.edge);
    const bool v = (w.style & WS_VSCROLL) != 0;
    const bool h = (w.style & WS_HSCROLL) != 0;
    // A bar appears only if it fits. When both appear, the vertical bar stops short of the
    // horizontal one, and their crossing becomes sizeBox.
    if (v && inner.width() >= kScroll) {
        l.vscroll = Rect{inner.right - kScroll, inner.top, inner.right, inner.bottom - (h ? kScroll : 0)};
        inner.right -= kScroll;
    }
    if (h && inner.height() >= kScroll) {
        l.hscroll = Rect{inner.left, inner.bottom - kScroll, inner.right, inner.bottom};
        inner.bottom -= kScroll;
    }
    if (!l.vscroll.isEmpty() && !l.hscroll.isEmpty())
        l.sizeBox = Rect{l.vscroll.left, l.hscroll.top, l.vscroll.right, l.hscroll.bottom};
    // A window too small for its frame gets an empty client area at the inner origin rather than
    // an inverted one.
    if (inner.right < inner.left)
        inner.right = inner.left;
    if (inner.bottom < inner.top)
        inner.bottom = inner.top;
    l.client = inner;
    return l;
}

// The last reachable position is max - page + 1. For example, min 0, max 99 and page 10 give 90,
// and page 0 gives max.
int scrollRangeMax(const ScrollBarState& s) { return s.page ? s.max - static_cast<int>(s.page) + 1 : s.max; }

ScrollGeometry scrollGeometry(const ScrollBarState& s, const Rect& bar, bool vertical)
{
    // thumbLength stays 0 (no thumb) when the bar is disabled, has no range or has no room. The
    // arrows are laid out regardless, each taking at most half of a short bar.
    ScrollGeometry g;
    g.start = vertical ? bar.top : bar.left;
    g.length = vertical ? bar.height() : bar.width();
    g.arrow = std::min(kScroll, g.length / 2);
    const int track = g.length - 2 * g.arrow;
    const int maxPos = scrollRangeMax(s);
    if (s.disabled || maxPos <= s.min || track <= 0)
        return g;
    // The range counts both ends and uses long long, so max - min + 1 cannot overflow.
    const long long range = static_cast<long long>(s.max) - s.min + 1;
    // The thumb is track * page / range, at least kMinThumb: a 100-pixel track, page 10 and range
    // 100 give 10. Without a page the thumb is a fixed kScroll.
    int thumb = s.page
                    ? static_cast<int>(std::max<long long>(kMinThumb, track * static_cast<long long>(s.page) / range))
                    : kScroll;
    if (thumb > track)
        return g;
    const int pos = std::clamp(s.pos, s.min, maxPos);
    g.thumbLength = thumb;
    // The position maps linearly onto the free track. pos 45, min 0, maxPos 90, track 100 and
    // thumb 10 give an offset of 45 * 90 / 90 = 45. maxPos > min was checked above, so the
    // division is safe.
    g.thumbStart = g.start + g.arrow +
                   static_cast<int>(static_cast<long long>(pos - s.min) * (track - thumb) / (maxPos - s.min));
    return g;
}

int scrollPartAt(const ScrollBarState& s, const Rect& bar, bool vertical, Point p)
{
    // Returns -1 outside the bar, or on a track without a thumb. Otherwise it returns the SB_ code
    // of the part, with SB_THUMBTRACK for the thumb.
    if (!bar.contains(p))
        return -1;
    ScrollGeometry g = scrollGeometry(s, bar, vertical);
    const int a = vertical ? p.y : p.x;
    // Arrows are tested first, so they respond even when there is no thumb.
    if (a < g.start + g.arrow)
        return SB_LINEUP;
    if (a >= g.start + g.length - g.arrow)
        return SB_LINEDOWN;
    if (g.thumbLength == 0)
        return -1;
    if (a < g.thumbStart)
        return SB_PAGEUP;
    if (a >= g.thumbStart + g.thumbLength)
        return SB_PAGEDOWN;
    return SB_THUMBTRACK;
}

LRESULT ncCalcSize(HWND hwnd, RECT* rect)
{
    Window* w = wm().get(hwnd);
    if (!w || !rect)
        return 0;
    NcLayout l = computeNcLayout(*w);
    // The layout is computed for the window's current size; rect may carry a new one.
    Rect r = Rect::fromRECT(*rect);
    // The current frame margins are applied to the proposed rectangle. Client (3,21)-(197,147) in
    // a 200x150 window gives margins 3, 21, 3 and 3, so a proposed (0,0,300,200) becomes
    // (3,21,297,197).
    const int right = l.window.right - l.client.right;
    const int bottom = l.window.bottom - l.client.bottom;
    Rect c{r.left + l.client.left, r.top + l.client.top, r.right - right, r.bottom - bottom};
    c.right = std::max(c.right, c.left);
    c.bottom = std::max(c.bottom, c.top);
    *rect = c.toRECT();
    return 0;
}

LRESULT ncHitTest(HWND hwnd, int sx, int sy)
{
    Window* w = wm().get(hwnd);
    if (!w)
        return HTNOWHERE;
    // Takes screen coordinates. Client is tested first against the stored client rectangle, and
    // any non-client point that is not a bar, size box or caption part is HTBORDER. No sizing-edge
    // codes come from here.
    Rect wr = wm().windowScreenRect(hwnd);
    Point p{sx - wr.left, sy - wr.top};
    NcLayout l = computeNcLayout(*w);
    if (!l.window.contains(p))
        return HTNOWHERE;
    if (w->client.contains(p))
        return HTCLIENT;
    if (l.vscroll.contains(p))
        return HTVSCROLL;
    if (l.hscroll.contains(p))
        return HTHSCROLL;
    if (l.sizeBox.contains(p))
        return HTSIZE;
    if (l.caption.contains(p)) {
        if (l.closeBox.contains(p))
            return HTCLOSE;
        if (l.icon.contains(p))
            return HTSYSMENU;
        return HTCAPTION;
    }
    return HTBORDER;
}

namespace {
void fill(HDC dc, const Rect& r, int colour)
{
    RECT rr = r.toRECT();
    FillRect(dc, &rr, GetSysColorBrush(colour));
}

void paintScrollBar(HDC dc, const Window& w, const Rect& bar, bool vertical, int pushedPart)
{
    if (bar.isEmpty())
        return;
    // pushedPart is -1 when nothing in this bar is pressed. A bar without a thumb draws both
    // arrows inactive.
    const ScrollBarState& s = vertical ? w.vbar : w.hbar;
    ScrollGeometry g = scrollGeometry(s, bar, vertical);
    const bool inactive = g.thumbLength == 0;
    auto along = [&](int from, int len) {
        return vertical ? Rect{bar.left, from, bar.right, from + len} : Rect{from, bar.top, from + len, bar.bottom};
    };
    RECT a = along(g.start, g.arrow).toRECT();
    RECT b = along(g.start + g.length - g.arrow, g.arrow).toRECT();
    UINT st = inactive ? DFCS_INACTIVE : 0;
    DrawFrameControl(dc, &a, DFC_SCROLL,
                     (vertical ? DFCS_SCROLLUP : DFCS_SCROLLLEFT) | st |
                         (pushedPart == SB_LINEUP ? DFCS_PUSHED | DFCS_FLAT : 0));
    DrawFrameControl(dc, &b, DFC_SCROLL,
                     (vertical ? DFCS_SCROLLDOWN : DFCS_SCROLLRIGHT) | st |
                         (pushedPart == SB_LINEDOWN ? DFCS_PUSHED | DFCS_FLAT : 0));
    // The track: the classic dither of highlight and face.
    Rect track = along(g.start + g.arrow, g.length - 2 * g.arrow);
    if (!track.isEmpty()) {
        RECT t = track.toRECT();
        // The halftone brush takes its two colours from the text and background colours. They are
        // set to face and highlight for the dither, then restored.
        COLORREF oldText = SetTextColor(dc, GetSysColor(COLOR_BTNFACE));
        COLORREF oldBk = SetBkColor(dc, GetSysColor(COLOR_3DHILIGHT));
        FillRect(dc, &t, gdi::GdiObjects::halftoneBrush());
        SetTextColor(dc, oldText);
        SetBkColor(dc, oldBk);
        auto invertPart = [&](int from, int to) {
            if (to > from) {
                RECT p = along(from, to - from).toRECT();
                FillRect(dc, &p, GetSysColorBrush(COLOR_3DDKSHADOW));
            }
        };
        // A pressed page area is darkened between the arrow and the thumb, on the side that was
        // pressed.
        if (pushedPart == SB_PAGEUP)
            invertPart(g.start + g.arrow, g.thumbStart);
        if (pushedPart == SB_PAGEDOWN)
            invertPart(g.thumbStart + g.thumbLength, g.start + g.length - g.arrow);
    }
    if (g.thumbLength) {
        RECT th = along(g.thumbStart, g.thumbLength).toRECT();
        fill(dc, Rect::fromRECT(th), COLOR_BTNFACE);
        DrawEdge(dc, &th, EDGE_RAISED, BF_RECT);
    }
}
}  // namespace

namespace {
// Sets what the window shows pressed for as long as the mouse holds it, and
// clears it on every way out of the tracking, the window's destruction included.
class PressedGuard {
public:
    explicit PressedGuard(HWND hwnd, NcPressed pressed) : m_hwnd(hwnd) { set(pressed); }
    ~PressedGuard() { set(NcPressed{}); }
    PressedGuard(const PressedGuard&) = delete;
    PressedGuard& operator=(const PressedGuard&) = delete;

    // Looks the window up on each call, so clearing after the window's destruction does nothing.
    void set(NcPressed pressed) const
    {
        if (Window* w = wm().get(m_hwnd))
            w->ncPressed = pressed;
    }

private:
    HWND m_hwnd;
};
}  // namespace

void ncPaint(HWND hwnd)
{
    Window* w = wm().get(hwnd);
    if (!w)
        return;
    HDC dc = wm().getDC(hwnd, nullptr, DCX_WINDOW);
    if (!dc)
        return;
    w = wm().get(hwnd);
    NcLayout l = computeNcLayout(*w);
    // Everything but the client area.
    ExcludeClipRect(dc, w->client.left, w->client.top, w->client.right, w->client.bottom);
    RECT whole = l.window.toRECT();
    // A frame at least kDialogFrame thick gets a face fill with a raised edge, and a kBorder frame
    // gets a one-pixel outline. Other frames are not drawn.
    if (l.frame >= metrics::kDialogFrame) {
        fill(dc, l.window, COLOR_BTNFACE);
        DrawEdge(dc, &whole, EDGE_RAISED, BF_RECT);
    } else if (l.frame == metrics::kBorder) {
        FrameRect(dc, &whole, GetSysColorBrush(COLOR_WINDOWFRAME));
    }
    if (!l.caption.isEmpty()) {
        const bool active = wm().active() == hwnd;
        fill(dc, l.caption, active ? COLOR_ACTIVECAPTION : COLOR_INACTIVECAPTION);
        fill(dc, Rect{l.caption.left, l.caption.bottom, l.caption.right, l.caption.bottom + 1}, COLOR_BTNFACE);
        int textLeft = l.caption.left + 4;
        if (!l.icon.isEmpty()) {
            // The icon is chosen from the window's small icon, then its big icon, then the class's
            // small icon, then the class icon, and is drawn at 16x16. The title leaves room for
            // the icon even when none is found.
            HICON icon = w->iconSmall ? w->iconSmall
                                      : (w->iconBig          ? w->iconBig
                                         : w->cls->iconSmall ? w->cls->iconSmall
                                                             : w->cls->icon);
            if (icon)
                DrawIconEx(dc, l.icon.left, l.icon.top, icon, 16, 16, 0, nullptr, DI_NORMAL);
            textLeft = l.icon.right + 3;
        }
        if (!l.closeBox.isEmpty()) {
            // A raised button with the classic cross, moved by a pixel while pushed.
            RECT cb = l.closeBox.toRECT();
            fill(dc, l.closeBox, COLOR_BTNFACE);
            DrawEdge(dc, &cb, w->ncPressed.closeBox ? EDGE_SUNKEN : EDGE_RAISED, BF_RECT);
            const int shift = w->ncPressed.closeBox ? 1 : 0;
            const int cx = l.closeBox.left + 4 + shift;
            const int cy = l.closeBox.top + 3 + shift;
            HBRUSH ink = GetSysColorBrush(COLOR_BTNTEXT);
            // Two mirrored diagonals of seven rows, each two pixels wide. Row i spans cx+i..cx+i+2
            // and cx+6-i..cx+8-i, and the strokes meet on row 3.
            for (int i = 0; i < 7; ++i) {
                RECT a{cx + i, cy + i, cx + i + 2, cy + i + 1};
                RECT b{cx + 6 - i, cy + i, cx + 8 - i, cy + i + 1};
                FillRect(dc, &a, ink);
                FillRect(dc, &b, ink);
            }
        }
        // The title ends 2 pixels before the close box. DT_NOPREFIX shows '&' literally, and long
        // titles end in an ellipsis.
        RECT tr{textLeft, l.caption.top, (l.closeBox.isEmpty() ? l.caption.right : l.closeBox.left) - 2,
                l.caption.bottom};
        HGDIOBJ oldFont = SelectObject(dc, captionFont());
        SetBkMode(dc, TRANSPARENT);
        SetTextColor(dc, GetSysColor(active ? COLOR_CAPTIONTEXT : COLOR_INACTIVECAPTIONTEXT));
        DrawTextA(dc, w->text.c_str(), static_cast<int>(w->text.size()), &tr,
                  DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX | DT_END_ELLIPSIS);
        SelectObject(dc, oldFont);
    }
    if (l.edge) {
        RECT er = l.window.inflated(-l.frame, -l.frame).toRECT();
        // The edge sits inside the frame, starting below the caption's separator line.
        if (!l.caption.isEmpty())
            er.top = l.caption.bottom + 1;
        DrawEdge(dc, &er, l.edge == metrics::kEdge ? EDGE_SUNKEN : BDR_SUNKENOUTER, BF_RECT);
    }
    const NcPressed& pressed = w->ncPressed;
    // Each bar shows a pressed part only when ncPressed names that bar.
    paintScrollBar(dc, *w, l.vscroll, true, pressed.scrollBar == SB_VERT ? pressed.scrollPart : -1);
    paintScrollBar(dc, *w, l.hscroll, false, pressed.scrollBar == SB_HORZ ? pressed.scrollPart : -1);
    if (!l.sizeBox.isEmpty())
        fill(dc, l.sizeBox, COLOR_BTNFACE);
    wm().releaseDC(hwnd, dc);
}

void trackScrollBar(HWND hwnd, int bar, Point screen)
{
    Window* w = wm().get(hwnd);
    if (!w)
        return;
    const bool vertical = bar == SB_VERT;
    const UINT msg = vertical ? WM_VSCROLL : WM_HSCROLL;
    auto barRect = [&]() {
        Window* x = wm().get(hwnd);
        NcLayout l = computeNcLayout(*x);
        return vertical ? l.vscroll : l.hscroll;
    };
    auto local = [&](Point s) {
        Rect wr = wm().windowScreenRect(hwnd);
        return Point{s.x - wr.left, s.y - wr.top};
    };
    auto state = [&]() -> ScrollBarState& {
        Window* x = wm().get(hwnd);
        return vertical ? x->vbar : x->hbar;
    };
    auto redraw = [&]() { ncPaint(hwnd); };

    // A press on no part, including a track without a thumb, sends nothing and starts no loop.
    const int part = scrollPartAt(state(), barRect(), vertical, local(screen));
    if (part < 0)
        return;
    PressedGuard pressed(hwnd, NcPressed{bar, part, false});
    const int startAxis = vertical ? screen.y : screen.x;
    const int startPos = state().pos;
    int trackPos = startPos;
    // A thumb press sends nothing yet and only records trackPos. An arrow or page press scrolls
    // once at once and arms the first repeat.
    if (part == SB_THUMBTRACK) {
        state().trackPos = startPos;
    } else {
        wm().send(hwnd, msg, MAKEWPARAM(static_cast<WORD>(part), 0), 0);
        if (!wm().get(hwnd))
            return;
        wm().setTimer(hwnd, kTrackTimer, kRepeatDelay, nullptr);
    }
    redraw();
    trackLoop(hwnd, [&](const MSG& m) {
        if (!wm().get(hwnd))
            return false;
        Point cur{m.pt.x, m.pt.y};
        if (m.message == WM_TIMER) {
            // Repeat while the pointer stays over the part that was pressed.
            wm().setTimer(hwnd, kTrackTimer, kRepeatRate, nullptr);
            // Moving off the pressed part pauses the repeats without ending the loop, and moving
            // back resumes them.
            if (scrollPartAt(state(), barRect(), vertical, local(cur)) == part) {
                wm().send(hwnd, msg, MAKEWPARAM(static_cast<WORD>(part), 0), 0);
                if (!wm().get(hwnd))
                    return false;
                redraw();
            }
            return true;
        }
        if (m.message == WM_MOUSEMOVE && part == SB_THUMBTRACK) {
            ScrollBarState& s = state();
            ScrollGeometry g = scrollGeometry(s, barRect(), vertical);
            const int track = g.length - 2 * g.arrow - g.thumbLength;
            const int maxPos = scrollRangeMax(s);
            const int delta = (vertical ? cur.y : cur.x) - startAxis;
            int pos = startPos;
            // The position comes from the total displacement since the press, not from step to
            // step, so rounding does not accumulate. A 20-pixel drag over a 90-pixel free track
            // with a 90-position range moves it by 20.
            if (track > 0)
                pos = startPos + static_cast<int>(static_cast<long long>(delta) * (maxPos - s.min) / track);
            // std::max keeps the clamp valid when maxPos falls below min.
            pos = std::clamp(pos, s.min, std::max(s.min, maxPos));
            // SB_THUMBTRACK is sent only when the position changes, and carries it in the 16-bit
            // high word.
            if (pos != trackPos) {
                trackPos = pos;
                s.trackPos = pos;
                wm().send(hwnd, msg, MAKEWPARAM(SB_THUMBTRACK, static_cast<WORD>(pos)), 0);
                if (!wm().get(hwnd))
                    return false;
            }
            return true;
        }
        if (m.message == WM_LBUTTONUP || m.message == WM_NCLBUTTONUP)
            return false;
        // Escape ends a thumb drag like a release does: SB_THUMBPOSITION still follows with the
        // last tracked position.
        if (m.message == WM_KEYDOWN && m.wParam == VK_ESCAPE)
            return false;
        return true;
    });
    // Pressed state is cleared before the final messages, so anything painted from here on shows
    // the bar released.
    pressed.set(NcPressed{});
    if (!wm().get(hwnd))
        return;
    // The closing sequence is SB_THUMBPOSITION (thumb drags only), then SB_ENDSCROLL, then a frame
    // repaint. Each step is skipped if the window is gone.
    if (part == SB_THUMBTRACK)
        wm().send(hwnd, msg, MAKEWPARAM(SB_THUMBPOSITION, static_cast<WORD>(trackPos)), 0);
    if (wm().get(hwnd))
        wm().send(hwnd, msg, MAKEWPARAM(SB_ENDSCROLL, 0), 0);
    if (wm().get(hwnd))
        wm().invalidateFrame(hwnd);
}

void trackCaptionMove(HWND hwnd, Point screen, bool keyboard)
{
    Window* w = wm().get(hwnd);
    if (!w)
        return;
    // In mouse mode the window follows start plus the pointer's displacement from `screen`. In
    // keyboard mode it moves in 8-pixel steps and ignores the mouse.
    const Rect start = w->rect;
    Point at{start.left, start.top};
    wm().send(hwnd, WM_ENTERSIZEMOVE, 0, 0);
    trackLoop(hwnd, [&](const MSG& m) {
        if (keyboard && m.message == WM_KEYDOWN) {
            // Move from the system menu: the arrows move by 8 pixels.
            const int step = 8;
            const int dx = m.wParam == VK_LEFT ? -step : m.wParam == VK_RIGHT ? step : 0;
            const int dy = m.wParam == VK_UP ? -step : m.wParam == VK_DOWN ? step : 0;
            if (dx || dy) {
                at = Point{at.x + dx, at.y + dy};
                wm().setWindowPos(hwnd, nullptr, at.x, at.y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
                return wm().get(hwnd) != nullptr;
            }
        }
        if (keyboard && (m.message == WM_MOUSEMOVE || m.message == WM_NCMOUSEMOVE))
            return true;
        if (m.message == WM_MOUSEMOVE || m.message == WM_NCMOUSEMOVE) {
            const int dx = m.pt.x - screen.x;
            const int dy = m.pt.y - screen.y;
            wm().setWindowPos(hwnd, nullptr, start.left + dx, start.top + dy, 0, 0,
                              SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
            return wm().get(hwnd) != nullptr;
        }
        // Escape puts the window back at its starting position.
        if (m.message == WM_KEYDOWN && m.wParam == VK_ESCAPE) {
            wm().setWindowPos(hwnd, nullptr, start.left, start.top, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
            return false;
        }
        if (m.message == WM_KEYDOWN && m.wParam == VK_RETURN)
            return false;
        // Any button release, or a new left press, ends the move where it is.
        return !(m.message == WM_LBUTTONUP || m.message == WM_NCLBUTTONUP || m.message == WM_LBUTTONDOWN);
    });
    // WM_EXITSIZEMOVE pairs with WM_ENTERSIZEMOVE for every way out, Escape included, as long as
    // the window still exists.
    if (wm().get(hwnd))
        wm().send(hwnd, WM_EXITSIZEMOVE, 0, 0);
}

void trackCloseBox(HWND hwnd)
{
    auto over = [&]() {
        Window* w = wm().get(hwnd);
        if (!w)
            return false;
        NcLayout l = computeNcLayout(*w);
        Rect wr = wm().windowScreenRect(hwnd);
        POINT c = wm().cursorPos();
        return l.closeBox.contains(Point{c.x - wr.left, c.y - wr.top});
    };
    // The guard starts with nothing pressed and restores that on exit. The -1 values mark that no
    // scroll bar is involved.
    PressedGuard pressed(hwnd, NcPressed{});
    bool shown = false;
    // Repaints only when the shown state changes, not on every mouse move.
    auto repaint = [&](bool pushed) {
        if (shown != pushed) {
            shown = pushed;
            pressed.set(NcPressed{-1, -1, pushed});
            if (wm().get(hwnd))
                ncPaint(hwnd);
        }
    };
    // The box shows pushed from the start, then follows the pointer in and out.
    repaint(true);
    bool released = false;
    trackLoop(hwnd, [&](const MSG& m) {
        if (m.message == WM_MOUSEMOVE || m.message == WM_NCMOUSEMOVE) {
            repaint(over());
            return true;
        }
        if (m.message == WM_LBUTTONUP || m.message == WM_NCLBUTTONUP) {
            released = true;
            return false;
        }
        return !(m.message == WM_KEYDOWN && m.wParam == VK_ESCAPE);
    });
    // SC_CLOSE requires a button release over the box. Escape or a lost capture leaves `released`
    // false, so nothing is sent.
    const bool inside = released && over();
    repaint(false);
    if (inside && wm().get(hwnd))
        wm().send(hwnd, WM_SYSCOMMAND, SC_CLOSE, 0);
}

void openSystemMenu(HWND hwnd, bool)
{
    Window* w = wm().get(hwnd);
    if (!w || !(w->style & WS_SYSMENU))
        return;
    HMENU menu = GetSystemMenu(hwnd, FALSE);
    if (!menu)
        return;
    NcLayout l = computeNcLayout(*w);
    Rect wr = wm().windowScreenRect(hwnd);
    // The menu opens just below the caption, at the icon's left edge, or at the caption's left
    // edge when there is no icon.
    const int x = wr.left + (l.icon.isEmpty() ? l.caption.left : l.icon.left);
    const int y = wr.top + l.caption.bottom;
    UINT cmd = static_cast<UINT>(TrackPopupMenu(menu, TPM_LEFTALIGN | TPM_RETURNCMD, x, y, 0, hwnd, nullptr));
    // A chosen command comes back as WM_SYSCOMMAND, but only when one was picked and the window
    // still exists.
    if (cmd && wm().get(hwnd))
        wm().send(hwnd, WM_SYSCOMMAND, cmd, 0);
}

}  // namespace corvane::user
