/*
 * Turns host events into posted window messages: translateHostEvent sends each event type to the
 * mouse, key, drop, activation, close, move or quit handling. A 256-entry key table, with bit 0x80
 * for down and bit 1 for toggled, is updated before each message is built, so the key flags and
 * the repeat and transition bits match that event. windowFromPoint picks the mouse target from the
 * top-level windows, topmost first, goes down through shown children, then asks WM_NCHITTEST. A
 * mouse message then passes through the capture, the modal-disabled check, WM_SETCURSOR, click
 * activation and parent notification before it is queued. setCursor hands the cursor to the host,
 * by kind or as an image.
 */
#include "platform/user/WindowManager.h"

#include "platform/gdi/GdiApi.h"
#include "platform/user/SystemCursors.h"

#include "platform/base/Utf8.h"

namespace corvane::user {

namespace {

// Each coordinate is cut to a signed 16-bit value before it goes into its word, so negative screen
// coordinates survive: x = -5 becomes 0xFFFB in the low word and reads back as -5 through a SHORT
// cast.
LPARAM pointParam(int x, int y)
{
    return MAKELPARAM(static_cast<WORD>(static_cast<SHORT>(x)), static_cast<WORD>(static_cast<SHORT>(y)));
}
}  // namespace

// Returns nullptr for a host window that has no window of ours.
HWND WindowManager::windowFromHost(host::HostWindowId id) const
{
    auto it = m_byHost.find(id);
    return it == m_byHost.end() ? nullptr : it->second;
}

// Out-of-range codes read as up and untoggled. The result puts the down bit at 0x8000 and keeps
// the toggle in bit 0, so a table entry of 0x81 gives 0x8001.
SHORT WindowManager::keyState(int vk) const
{
    if (vk < 0 || vk > 255)
        return 0;
    BYTE k = m_keys[static_cast<std::size_t>(vk)];
    return static_cast<SHORT>(((k & 0x80) ? 0x8000 : 0) | (k & 1));
}

WPARAM WindowManager::mouseKeyFlags() const
{
    // Built from the key table after the current button change has been applied, so a button-down
    // message already includes its own MK_ flag.
    WPARAM keys = 0;
    if (keyState(VK_LBUTTON) & 0x8000)
        keys |= MK_LBUTTON;
    if (keyState(VK_RBUTTON) & 0x8000)
        keys |= MK_RBUTTON;
    if (keyState(VK_MBUTTON) & 0x8000)
        keys |= MK_MBUTTON;
    if (keyState(VK_SHIFT) & 0x8000)
        keys |= MK_SHIFT;
    if (keyState(VK_CONTROL) & 0x8000)
        keys |= MK_CONTROL;
    return keys;
}

// The toggle flips only on an up-to-down change, so auto-repeat presses leave it alone. Starting
// from 0, a press gives 0x81, a repeat keeps 0x81 and the release leaves 0x01.
void WindowManager::setKeyDown(int vk, bool down)
{
    if (vk < 0 || vk > 255)
        return;
    BYTE& k = m_keys[static_cast<std::size_t>(vk)];
    if (down && !(k & 0x80))
        k ^= 1;  // toggle state flips on each press
    k = static_cast<BYTE>(down ? (k | 0x80) : (k & ~0x80));
    // The side-specific keys also drive the generic ones.
    if (vk == VK_LSHIFT || vk == VK_RSHIFT)
        setKeyDown(VK_SHIFT, down || (keyState(vk == VK_LSHIFT ? VK_RSHIFT : VK_LSHIFT) & 0x8000));
    else if (vk == VK_LCONTROL || vk == VK_RCONTROL)
        setKeyDown(VK_CONTROL, down || (keyState(vk == VK_LCONTROL ? VK_RCONTROL : VK_LCONTROL) & 0x8000));
    else if (vk == VK_LMENU || vk == VK_RMENU)
        setKeyDown(VK_MENU, down || (keyState(vk == VK_LMENU ? VK_RMENU : VK_LMENU) & 0x8000));
}

// Two passes so a topmost window wins over a normal one that comes earlier. Within a pass the
// first window in m_topLevels whose rectangle holds the point is chosen.
HWND WindowManager::windowFromPoint(POINT screen, int* hit)
{
    Point pt{screen.x, screen.y};
    HWND top = nullptr;
    // Topmost windows first, then the stacking order.
    for (int pass = 0; pass < 2 && !top; ++pass)
        for (HWND t : m_topLevels) {
            Window* w = get(t);
            // Pass 0 accepts only WS_EX_TOPMOST windows and pass 1 only the others.
            if (!w || !reallyVisible(t) || ((w->exStyle & WS_EX_TOPMOST) != 0) != (pass == 0))
                continue;
            if (w->rect.contains(pt)) {
                top = t;
                break;
            }
        }
    // Set before any early return, so a miss still leaves a defined hit code.
    if (hit)
        *hit = HTNOWHERE;
    if (!top)
        return nullptr;
    HWND cur = top;
    for (;;) {
        Window* w = get(cur);
        if (!w)
            return nullptr;
        HWND next = nullptr;
        // The search goes into children only when the point is in the client area, so a point on
        // the frame stays with the window itself.
        if (clientScreenRect(cur).contains(pt)) {
            // The first shown child that holds the point ends the scan. If that child is disabled,
            // the descent stops at the parent.
            for (HWND c : w->shownChildren) {
                Window* cw = get(c);
                if (!cw)
                    continue;
                if (windowScreenRect(c).contains(pt)) {
                    // A disabled child takes no mouse input; its parent does.
                    if (cw->enabledFlag())
                        next = c;
                    break;
                }
            }
        }
        if (!next)
            break;
        cur = next;
    }
    for (;;) {
        // HTTRANSPARENT from a child gives the point to its parent, which is then asked again. A
        // top-level window's answer is returned as it is.
        LRESULT h = send(cur, WM_NCHITTEST, 0, pointParam(pt.x, pt.y));
        Window* w = get(cur);
        // The window may be destroyed while it answers the hit test.
        if (!w)
            return nullptr;
        if (h == HTTRANSPARENT && w->isChild()) {
            cur = w->parent;
            continue;
        }
        if (hit)
            *hit = static_cast<int>(h);
        return cur;
    }
}

void WindowManager::translateHostEvent(const host::Event& ev)
{
    switch (ev.type) {
    case host::EventType::MouseMove:
    case host::EventType::MouseDown:
    case host::EventType::MouseUp:
    case host::EventType::MouseWheel: mouseEvent(ev); break;
    case host::EventType::KeyDown:
    case host::EventType::KeyUp:
    case host::EventType::Text: keyEvent(ev); break;
    case host::EventType::Drop: dropEvent(ev); break;
    case host::EventType::FocusGained: appActivated(true, windowFromHost(ev.window)); break;
    case host::EventType::FocusLost: appActivated(false, nullptr); break;
    case host::EventType::CloseRequest: closeRequest(windowFromHost(ev.window)); break;
    case host::EventType::Moved:
        // The host window is there already; the window follows, with the
        // messages of a move (the host is told nothing new).
        if (HWND h = windowFromHost(ev.window))
            setWindowPos(h, nullptr, ev.x, ev.y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
        break;
    case host::EventType::Quit: postQuit(0); break;
    case host::EventType::None: break;
    }
}

// A close request for an unknown window is ignored.
void WindowManager::closeRequest(HWND hwnd)
{
    if (!get(hwnd))
        return;
    // A window disabled by the modal dialog it opened is not closed under
    // that dialog's loop (which would then run on for a window that is gone):
    // the dialog comes forward instead, as when the user clicks the window.
    if (!reallyEnabled(hwnd)) {
        // The first owned top-level window that is visible and enabled comes forward. If there is
        // none, the request is dropped.
        for (HWND t : m_topLevels) {
            Window* w = get(t);
            if (w && w->owner == hwnd && reallyVisible(t) && reallyEnabled(t)) {
                setActive(t, false);
                return;
            }
        }
        return;
    }
    // What the close box does: WM_SYSCOMMAND SC_CLOSE, which becomes WM_CLOSE.
    post(hwnd, WM_SYSCOMMAND, SC_CLOSE, 0);
}

void WindowManager::mouseEvent(const host::Event& ev)
{
    // The position is stored for every event, wheel events included.
    m_cursor = POINT{ev.x, ev.y};
    const DWORD time = static_cast<DWORD>(now());
    int vkButton = 0;
    switch (ev.button) {
    case host::MouseButton::Left: vkButton = VK_LBUTTON; break;
    case host::MouseButton::Right: vkButton = VK_RBUTTON; break;
    case host::MouseButton::Middle: vkButton = VK_MBUTTON; break;
    default: break;
    }
    if (ev.type != host::EventType::MouseWheel)
        m_mouse.update();
    // The button state changes before mouseKeyFlags runs, so a down message carries its button
    // flag and an up message does not.
    if (ev.type == host::EventType::MouseDown && vkButton)
        setKeyDown(vkButton, true);
    if (ev.type == host::EventType::MouseUp && vkButton)
        setKeyDown(vkButton, false);

    const WPARAM keys = mouseKeyFlags();

    if (ev.type == host::EventType::MouseWheel) {
        // The wheel scrolls what is under the pointer, as desktop users expect
        // (a dialog's list while the focus stays in its name field);
        // DefWindowProc passes it up to the parents. The mouse capture keeps
        // it (an open drop-down, a drag), a window disabled by a modal dialog
        // takes none, and only a wheel over no window of ours goes to the focus.
        HWND target = nullptr;
        // The get check makes a capture holder that has been destroyed count as no capture.
        if (m_mouse.capture() && get(m_mouse.capture())) {
            target = m_mouse.capture();
        } else if (HWND under = windowFromPoint(m_cursor, nullptr)) {
            if (!reallyEnabled(topLevelOf(under)))
                return;
            target = under;
        } else {
            target = m_focus.focus ? m_focus.focus : m_focus.active;
        }
        // wParam carries the key flags in its low word and the signed wheel delta in its high
        // word. lParam holds screen coordinates.
        if (target)
            m_queue.postInput(MSG{
                target, WM_MOUSEWHEEL,
                MAKEWPARAM(static_cast<WORD>(keys), static_cast<WORD>(static_cast<SHORT>(ev.wheelDelta))),
                pointParam(ev.x, ev.y), time, m_cursor});
        return;
    }

    UINT base = WM_MOUSEMOVE;
    if (ev.type == host::EventType::MouseDown || ev.type == host::EventType::MouseUp) {
        const bool down = ev.type == host::EventType::MouseDown;
        switch (vkButton) {
        case VK_LBUTTON: base = down ? WM_LBUTTONDOWN : WM_LBUTTONUP; break;
        case VK_RBUTTON: base = down ? WM_RBUTTONDOWN : WM_RBUTTONUP; break;
        case VK_MBUTTON: base = down ? WM_MBUTTONDOWN : WM_MBUTTONUP; break;
        // A down or up event from a button other than left, right or middle posts nothing.
        default: return;
        }
    }

    HWND target = nullptr;
    int hit = HTCLIENT;
    // hit stays HTCLIENT here, so the capture holder receives client-area messages.
    if (m_mouse.capture() && get(m_mouse.capture())) {
        // The capture holder gets every mouse message, as client messages.
        target = m_mouse.capture();
    } else {
        target = windowFromPoint(m_cursor, &hit);
        if (!target)
            return;
        if (!reallyEnabled(topLevelOf(target))) {
            // A window disabled by a modal dialog takes no mouse input.
            if (base == WM_LBUTTONDOWN || base == WM_RBUTTONDOWN)
                MessageBeep(0);
            return;
        }
        // WM_SETCURSOR goes only to a window found by position, and its handler may destroy that
        // window, hence the check that follows.
        send(target, WM_SETCURSOR, reinterpret_cast<WPARAM>(target),
             MAKELPARAM(static_cast<WORD>(hit), static_cast<WORD>(base)));
        if (!get(target))
            return;
        if (base == WM_LBUTTONDOWN || base == WM_RBUTTONDOWN || base == WM_MBUTTONDOWN) {
            HWND top = topLevelOf(target);
            // Activation is decided only when the click lands in a top-level window that is not
            // already active.
            if (top != m_focus.active) {
                LRESULT ma = send(target, WM_MOUSEACTIVATE, reinterpret_cast<WPARAM>(top),
                                  MAKELPARAM(static_cast<WORD>(hit), static_cast<WORD>(base)));
                // A result of 0, meaning nobody answered, counts as a request to activate.
                if (ma == MA_ACTIVATE || ma == MA_ACTIVATEANDEAT || ma == 0)
                    if (get(top))
                        setActive(top, true);
                // The "eat" answers drop the click once the activation decision has been made.
                if (ma == MA_ACTIVATEANDEAT || ma == MA_NOACTIVATEANDEAT)
                    return;
                if (!get(target))
                    return;
            }
        }
    }

    // The capture holder's own clicks skip the parent notification.
    if ((base == WM_LBUTTONDOWN || base == WM_RBUTTONDOWN || base == WM_MBUTTONDOWN) && target != m_mouse.capture()) {
        // The parents of a clicked child hear of the click first.
        notifyParents(target, base, 0, &m_cursor);
        if (!get(target))
            return;
    }

    UINT msg = base;
    const bool client = hit == HTCLIENT;
    // The same offset is applied from WM_NCMOUSEMOVE: WM_LBUTTONDOWN (0x201) gives 0x201 - 0x200 +
    // 0xA0 = 0xA1, which is WM_NCLBUTTONDOWN.
    if (!client)
        msg = base - WM_MOUSEMOVE + WM_NCMOUSEMOVE;

    if (base == WM_LBUTTONDOWN || base == WM_RBUTTONDOWN || base == WM_MBUTTONDOWN) {
        Window* w = get(target);
        // Non-client clicks can always become double clicks. Client clicks can only when the class
        // has CS_DBLCLKS. press returns the message to post.
        const bool wantsDbl = !client || (w->cls->style & CS_DBLCLKS);
        msg = m_mouse.press(target, msg, m_cursor, now(), wantsDbl);
    }

    LPARAM lp;
    WPARAM wp;
    // Client messages carry coordinates relative to the client origin plus the key flags.
    // Non-client messages carry screen coordinates plus the hit code.
    if (client) {
        Rect cr = clientScreenRect(target);
        lp = pointParam(m_cursor.x - cr.left, m_cursor.y - cr.top);
        wp = keys;
    } else {
        lp = pointParam(m_cursor.x, m_cursor.y);
        wp = static_cast<WPARAM>(hit);
    }
    m_queue.postInput(MSG{target, msg, wp, lp, time, m_cursor});
}

void WindowManager::keyEvent(const host::Event& ev)
{
    const DWORD time = static_cast<DWORD>(now());
    // Each UTF-8 character in the text becomes one WM_CHAR with its code point and a repeat count
    // of 1. Without a focus the text is dropped.
    if (ev.type == host::EventType::Text) {
        HWND target = m_focus.focus ? m_focus.focus : nullptr;
        if (!target)
            return;
        std::size_t i = 0;
        while (i < ev.text.size()) {
            std::size_t len = corvane::utf8::charLength(ev.text.data() + i, ev.text.size() - i);
            char32_t cp = corvane::utf8::decode(ev.text.data() + i, ev.text.size() - i);
            i += len;
            m_queue.postInput(MSG{target, WM_CHAR, static_cast<WPARAM>(cp), 1, time, m_cursor});
        }
        return;
    }
    const bool down = ev.type == host::EventType::KeyDown;
    const int vk = static_cast<int>(ev.vk & 0xff);
    // Read before setKeyDown so the previous-state bit reflects the state before this event.
    const bool wasDown = (keyState(vk) & 0x8000) != 0;
    setKeyDown(vk, down);
    // Releasing Alt itself also counts as Alt, because setKeyDown has already cleared VK_MENU by
    // this point.
    const bool alt = (keyState(VK_MENU) & 0x8000) != 0 ||
                     ((vk == VK_MENU || vk == VK_LMENU || vk == VK_RMENU) && !down);
    HWND target = m_focus.focus;
    bool sys = alt || vk == VK_F10;
    if (!target) {
        // With no focus, keys go to the active window as system keys.
        target = m_focus.active;
        sys = true;
    }
    if (!target)
        return;
    LPARAM lp = 1;
    if (alt)
        lp |= 1 << 29;
    // Bit 30 marks a key that was already down. A release sets bits 30 and 31.
    if (down && (wasDown || ev.repeat))
        lp |= 1 << 30;
    if (!down)
        lp |= static_cast<LPARAM>(0xC0000000u);
    UINT msg = down ? (sys ? WM_SYSKEYDOWN : WM_KEYDOWN) : (sys ? WM_SYSKEYUP : WM_KEYUP);
    m_queue.postInput(MSG{target, msg, static_cast<WPARAM>(vk), lp, time, m_cursor});
}

void WindowManager::dropEvent(const host::Event& ev)
{
    m_cursor = POINT{ev.x, ev.y};
    HWND target = windowFromPoint(m_cursor, nullptr);
    // The window under the point, or its nearest ancestor, that accepts files.
    while (target) {
        Window* w = get(target);
        if (!w)
            return;
        if (w->exStyle & WS_EX_ACCEPTFILES)
            break;
        target = w->isChild() ? w->parent : nullptr;
    }
    if (!target || ev.paths.empty())
        return;
    DropData data;
    data.paths = ev.paths;
    Rect cr = clientScreenRect(target);
    data.point = POINT{ev.x - cr.left, ev.y - cr.top};
    // TRUE when the drop point lies outside the client area. The point is still given relative to
    // the client origin.
    data.nonClient = cr.contains(Point{ev.x, ev.y}) ? FALSE : TRUE;
    // No message is posted when addDrop returns no handle.
    HDROP h = addDrop(std::move(data));
    if (h)
        post(target, WM_DROPFILES, reinterpret_cast<WPARAM>(h), 0);
}

// The host shows a system cursor by kind, any other as an image.
HCURSOR WindowManager::setCursor(HCURSOR cursor)
{
    // The previous cursor is returned on every path, including the ones that tell the host
    // nothing.
    HCURSOR old = m_cursorHandle;
    m_cursorHandle = cursor;
    // Setting the same cursor again sends nothing to the host.
    if (!host() || cursor == old)
        return old;
    host::SystemCursor kind;
    if (!cursor)
        return old;  // no cursor: the host keeps showing the last one
    if (systemCursorKind(cursor, kind)) {
        host()->setCursor(kind);
        return old;
    }
    // An image cursor: its colour bits with the mask turned into alpha.
    ICONINFO ii{};
    if (!GetIconInfo(cursor, &ii))
        return old;
    host::CursorImage img;
    img.hotX = static_cast<int>(ii.xHotspot);
    img.hotY = static_cast<int>(ii.yHotspot);
    BITMAP bm{};
    // Only colour bitmaps from 1 to 256 pixels on each side are read into the image.
    if (ii.hbmColor && GetObjectA(ii.hbmColor, sizeof bm, &bm) && bm.bmWidth > 0 && bm.bmHeight > 0 &&
        bm.bmWidth <= 256 && bm.bmHeight <= 256) {
        img.width = bm.bmWidth;
        img.height = bm.bmHeight;
        img.pixels.assign(static_cast<std::size_t>(img.width) * static_cast<std::size_t>(img.height), 0);
        BITMAPINFO bi{};
        bi.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
        bi.bmiHeader.biWidth = img.width;
        // A negative height asks for top-down rows, so pixels[0] is the top-left pixel.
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
        // When no colour pixel has any alpha, the alpha comes from the mask: a set mask pixel
        // becomes transparent (alpha 0) and a clear one becomes opaque (alpha 0xff).
        if (!anyAlpha)
            for (std::size_t i = 0; i < img.pixels.size(); ++i)
                img.pixels[i] = (img.pixels[i] & 0xffffff) | ((mask[i] & 0xffffff) ? 0u : 0xff000000u);
    }
    // GetIconInfo hands back bitmaps that the caller must delete.
    if (ii.hbmColor)
        DeleteObject(ii.hbmColor);
    if (ii.hbmMask)
        DeleteObject(ii.hbmMask);
    host()->setCursorImage(img);
    return old;
}

}  // namespace corvane::user
