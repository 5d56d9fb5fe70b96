#include "platform/host/sdl/SdlHost.h"

#include "platform/host/sdl/SdlKeyMap.h"
#include "platform/host/sdl/XConnection.h"

#include <SDL.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <map>
#include <utility>
#include <vector>

namespace corvane::host {

namespace {

// SDL keeps one video state per process.
bool g_sdlHostAlive = false;

constexpr std::size_t kSystemCursorCount = static_cast<std::size_t>(SystemCursor::UpArrow) + 1;
// Image cursors are looked up by content: the layer sets the cursor on every
// mouse move, and making an X cursor each time would be slow and leak.
constexpr std::size_t kImageCursorCacheSize = 16;
// How often the pointer is looked at while a button is held.
constexpr Uint64 kPointerWatchMs = 10;
// Attempts at connecting to a display before giving up.
constexpr int kVideoAttempts = 5;
// How long a loss of the keyboard focus waits for one of our own windows to
// gain it. X reports focus moving from one of our windows to another as a
// loss and a gain, and a gain can come a moment after the loss (another pump,
// a window manager that focuses in two steps): passing the loss on at once
// would read as the application being switched away from, and an open
// pop-up would close itself.
constexpr Uint64 kFocusSettleMs = 60;
// How long after one of our windows went away holding the keyboard focus a
// loss of it counts as a window manager's fallback rather than the user's
// doing. The fallback follows at once; the margin is for a loaded machine.
constexpr Uint64 kFocusFallbackMs = 500;
// How long after showing a window a move by someone else counts as a window
// manager placing it (which the host undoes) rather than moving it.
constexpr Uint64 kPlacementMs = 500;
// Own moves remembered per window until the server reports them; more than a
// drag produces before its reports come back.
constexpr std::size_t kOwnMovesKept = 64;

SDL_SystemCursor sdlCursorFor(SystemCursor cursor)
{
    switch (cursor) {
    case SystemCursor::Arrow: return SDL_SYSTEM_CURSOR_ARROW;
    case SystemCursor::Hand: return SDL_SYSTEM_CURSOR_HAND;
    case SystemCursor::IBeam: return SDL_SYSTEM_CURSOR_IBEAM;
    case SystemCursor::Wait: return SDL_SYSTEM_CURSOR_WAIT;
    case SystemCursor::AppStarting: return SDL_SYSTEM_CURSOR_WAITARROW;
    case SystemCursor::Cross: return SDL_SYSTEM_CURSOR_CROSSHAIR;
    case SystemCursor::SizeWE: return SDL_SYSTEM_CURSOR_SIZEWE;
    case SystemCursor::SizeNS: return SDL_SYSTEM_CURSOR_SIZENS;
    case SystemCursor::SizeNWSE: return SDL_SYSTEM_CURSOR_SIZENWSE;
    case SystemCursor::SizeNESW: return SDL_SYSTEM_CURSOR_SIZENESW;
    case SystemCursor::SizeAll: return SDL_SYSTEM_CURSOR_SIZEALL;
    case SystemCursor::No: return SDL_SYSTEM_CURSOR_NO;
    // SDL has no help or up-arrow shape; the arrow is the closest.
    case SystemCursor::Help:
    case SystemCursor::UpArrow: return SDL_SYSTEM_CURSOR_ARROW;
    }
    return SDL_SYSTEM_CURSOR_ARROW;
}

struct SdlWindow {
    SDL_Window* window = nullptr;
    XWindowHandle xwindow = 0;  // the X window behind it; 0 when not on X
    WindowDesc desc;            // rect is where the window is on the screen
    bool visible = false;
    bool hasSurface = false;  // pixels were presented into the window surface
    Uint64 placingUntil = 0;  // a window manager may still be placing it (kPlacementMs)
    // Positions the host moved the window to whose report from the server
    // has not come back yet, oldest first.
    std::deque<std::pair<int, int>> ownMoves;
};

class SdlHost final : public Host {
public:
    SdlHost() = default;
    ~SdlHost() override;
    SdlHost(const SdlHost&) = delete;
    SdlHost& operator=(const SdlHost&) = delete;

    HostWindowId createWindow(const WindowDesc& desc) override;
    void destroyWindow(HostWindowId id) override;
    void moveWindow(HostWindowId id, const HostRect& rect) override;
    void showWindow(HostWindowId id, bool show, bool activate) override;
    void setTitle(HostWindowId id, const std::string& title) override;
    void present(HostWindowId id, const PixelView& pixels, const HostRect& dirty) override;
    void setKeyboardFocus(HostWindowId id) override;
    bool waitEvent(Event& out, int timeoutMs) override;
    void setCursor(SystemCursor cursor) override;
    void setCursorImage(const CursorImage& image) override;
    void captureMouse(bool capture) override;
    void cursorPos(int& x, int& y) override;
    void screenSize(int& width, int& height) override;
    std::uint64_t nowMs() override { return SDL_GetTicks64(); }
    std::string clipboardText() override;
    void setClipboardText(const std::string& text) override;

private:
    struct CachedCursor {
        CursorImage image;
        SDL_Cursor* cursor = nullptr;
    };

    SdlWindow* find(HostWindowId id);
    HostWindowId known(Uint32 sdlId) const { return m_windows.count(sdlId) ? sdlId : 0; }
    void toScreen(Uint32 sdlId, int x, int y, Event& ev);
    void drain();
    void translate(SDL_Event& e);
    void push(Event ev);
    void pushMouse(Event ev);
    bool pointerMovedUnseen();
    void raise(HostWindowId id);
    void raisePopupsOf(HostWindowId owner);
    void lowerForeignPopups(HostWindowId raised);
    bool ownedBy(HostWindowId id, HostWindowId owner) const;
    void applyCursor(SDL_Cursor* cursor);
    bool holdsFocus(const SdlWindow& w) const;
    void giveFocus(SdlWindow& w);
    // The window the layer has focused, when it is shown and not `leaving`.
    SdlWindow* requestedOtherThan(HostWindowId leaving);
    void returnFocus(HostWindowId leaving);
    HostWindowId focusHeir(HostWindowId leaving);
    void handOnFocus(HostWindowId leaving);
    void settleFocus();
    bool ourWindowHasFocus() const;
    bool focusStrayed() const;
    void waitForInput(int sliceMs);
    void resizeKeepingPixels(SdlWindow& w, int width, int height);

    std::map<HostWindowId, SdlWindow> m_windows;  // keyed by SDL's window id
    std::vector<HostWindowId> m_zOrder;           // bottom first, as the host stacked them
    std::deque<Event> m_pending;                  // translated, not yet delivered
    HostWindowId m_requestedFocus = 0;
    // The requested window was not viewable yet (a window manager maps it a
    // moment after the host showed it): the focus goes there once it is.
    bool m_focusPending = false;
    // A focus loss held back for kFocusSettleMs (see there).
    bool m_focusLossHeld = false;
    Uint64 m_focusLostAt = 0;
    // When a window of ours last went away holding the X focus.
    bool m_focusDropped = false;
    Uint64 m_focusDroppedAt = 0;
    // SDL's X connection, once the first window showed which one it is.
    // Without it (another video driver) the host falls back to SDL's waits.
    XConnection m_x;

    // The pointer as last reported, and the buttons held. SDL drops motion
    // whose window-relative position did not change, which is every motion
    // while the layer drags a window along under the pointer: the host then
    // finds the movement itself.
    int m_mouseX = 0;
    int m_mouseY = 0;
    bool m_mouseKnown = false;
    HostWindowId m_mouseWindow = 0;
    unsigned m_buttonsHeld = 0;

    // The screen point of the latest X pointer event, for the SDL event
    // made of it.
    bool m_rootPointerKnown = false;
    int m_rootPointerX = 0;
    int m_rootPointerY = 0;

    bool m_dropping = false;
    HostWindowId m_dropWindow = 0;
    std::vector<std::string> m_dropPaths;

    std::array<SDL_Cursor*, kSystemCursorCount> m_systemCursors{};
    std::vector<CachedCursor> m_imageCursors;  // least recently used first
    SDL_Cursor* m_activeCursor = nullptr;
    bool m_captured = false;
    std::uint16_t m_keyMods = 0;  // SDL modifiers of the latest key event
};

SdlHost::~SdlHost()
{
    for (auto& [id, w] : m_windows)
        SDL_DestroyWindow(w.window);
    m_windows.clear();
    SDL_SetCursor(SDL_GetDefaultCursor());
    for (SDL_Cursor* c : m_systemCursors)
        if (c)
            SDL_FreeCursor(c);
    for (CachedCursor& c : m_imageCursors)
        SDL_FreeCursor(c.cursor);
    SDL_StopTextInput();
    SDL_Quit();
    g_sdlHostAlive = false;
}

SdlWindow* SdlHost::find(HostWindowId id)
{
    auto it = m_windows.find(id);
    return it == m_windows.end() ? nullptr : &it->second;
}

HostWindowId SdlHost::createWindow(const WindowDesc& desc)
{
    if (desc.rect.width < 0 || desc.rect.height < 0)
        return 0;
    Uint32 flags = SDL_WINDOW_BORDERLESS | SDL_WINDOW_HIDDEN;
    if (desc.kind == WindowKind::Popup) {
        // Tooltips and menus never take part in the task bar; topmost pop-ups
        // are tooltips, the rest menus and drop-downs. Both kinds are made
        // override-redirect below: a window manager neither frames, places,
        // stacks nor focuses them, as for the platform's own pop-ups. The
        // host keeps them above their owner (raisePopupsOf).
        flags |= SDL_WINDOW_SKIP_TASKBAR | (desc.topmost ? SDL_WINDOW_TOOLTIP : SDL_WINDOW_POPUP_MENU);
    } else if (desc.topmost) {
        flags |= SDL_WINDOW_ALWAYS_ON_TOP;
    }
    // SDL windows cannot be empty; the layer's size is kept in desc.rect and
    // presents are clipped to it.
    SDL_Window* window = SDL_CreateWindow(desc.title.c_str(), desc.rect.x, desc.rect.y, std::max(1, desc.rect.width),
                                          std::max(1, desc.rect.height), flags);
    if (!window)
        return 0;
    const HostWindowId id = SDL_GetWindowID(window);
    if (id == 0 || m_windows.count(id)) {
        SDL_DestroyWindow(window);
        return 0;
    }
    SdlWindow& w = m_windows[id];
    w.window = window;
    w.desc = desc;
    const XConnection x = XConnection::of(window, &w.xwindow);
    if (!m_x.valid())
        m_x = x;
    if (desc.kind == WindowKind::Popup)
        m_x.setOverrideRedirect(w.xwindow);
    if (desc.owner) {
        // Owned windows stay above their owner: a window manager learns it from
        // the transient-for hint and the dialog type; without one the host
        // restacks them itself.
        if (SdlWindow* owner = find(desc.owner); owner && desc.kind == WindowKind::Normal) {
            SDL_SetWindowModalFor(window, owner->window);
            m_x.setWindowType(w.xwindow, "DIALOG");
        }
    }
    m_zOrder.push_back(id);
    return id;
}

void SdlHost::destroyWindow(HostWindowId id)
{
    SdlWindow* w = find(id);
    if (!w)
        return;
    const bool hadFocus = holdsFocus(*w);
    if (hadFocus)
        handOnFocus(id);
    SDL_DestroyWindow(w->window);
    m_windows.erase(id);
    m_zOrder.erase(std::remove(m_zOrder.begin(), m_zOrder.end(), id), m_zOrder.end());
    if (m_requestedFocus == id) {
        m_requestedFocus = 0;
        m_focusPending = false;
    }
    if (m_dropWindow == id)
        m_dropWindow = 0;
}

void SdlHost::resizeKeepingPixels(SdlWindow& w, int width, int height)
{
    // A new size gives the window a new, blank surface. Carry over what was
    // shown so a move-and-resize does not flash black before the layer's next
    // present.
    std::vector<std::uint32_t> old;
    int oldW = 0;
    int oldH = 0;
    if (w.hasSurface) {
        if (SDL_Surface* s = SDL_GetWindowSurface(w.window)) {
            oldW = s->w;
            oldH = s->h;
            old.resize(static_cast<std::size_t>(oldW) * static_cast<std::size_t>(oldH));
            if (SDL_ConvertPixels(oldW, oldH, s->format->format, s->pixels, s->pitch, SDL_PIXELFORMAT_RGB888,
                                  old.data(), oldW * 4) != 0)
                old.clear();
        }
    }
    SDL_SetWindowSize(w.window, std::max(1, width), std::max(1, height));
    if (old.empty())
        return;
    if (SDL_Surface* s = SDL_GetWindowSurface(w.window)) {
        const int cw = std::min(oldW, s->w);
        const int ch = std::min(oldH, s->h);
        if (cw > 0 && ch > 0)
            SDL_ConvertPixels(cw, ch, SDL_PIXELFORMAT_RGB888, old.data(), oldW * 4, s->format->format, s->pixels,
                              s->pitch);
    }
}

void SdlHost::moveWindow(HostWindowId id, const HostRect& rect)
{
    SdlWindow* w = find(id);
    if (!w || rect.width < 0 || rect.height < 0)
        return;
    // Mouse events are window-relative in SDL. Those already generated were
    // measured against the old position: translate them before it changes, or
    // a caption drag would feed its own movement back into the pointer.
    drain();
    const HostRect old = w->desc.rect;
    if (rect.width != old.width || rect.height != old.height)
        resizeKeepingPixels(*w, rect.width, rect.height);
    // SDL waits for the server to confirm a move; skip it when nothing moves.
    if (rect.x != old.x || rect.y != old.y) {
        SDL_SetWindowPosition(w->window, rect.x, rect.y);
        w->ownMoves.emplace_back(rect.x, rect.y);
        if (w->ownMoves.size() > kOwnMovesKept)
            w->ownMoves.pop_front();
    }
    w->desc.rect = rect;
}

bool SdlHost::ownedBy(HostWindowId id, HostWindowId owner) const
{
    // Walk the owner chain; the bound guards against a cycle in bad input.
    for (std::size_t depth = 0; id && depth <= m_windows.size(); ++depth) {
        auto it = m_windows.find(id);
        if (it == m_windows.end())
            return false;
        id = it->second.desc.owner;
        if (id == owner)
            return true;
    }
    return false;
}

void SdlHost::raisePopupsOf(HostWindowId owner)
{
    // Owned pop-ups (menus, drop-downs, tooltips), in their present order, go
    // back above the owner; then topmost pop-ups above everything. A window
    // manager does this for transient windows; a bare X server does not.
    std::vector<HostWindowId> lift;
    for (HostWindowId id : m_zOrder) {
        const SdlWindow& w = m_windows.at(id);
        if (w.visible && w.desc.kind == WindowKind::Popup && !w.desc.topmost && ownedBy(id, owner))
            lift.push_back(id);
    }
    for (HostWindowId id : m_zOrder) {
        const SdlWindow& w = m_windows.at(id);
        if (w.visible && w.desc.kind == WindowKind::Popup && w.desc.topmost)
            lift.push_back(id);
    }
    for (HostWindowId id : lift) {
        SDL_RaiseWindow(m_windows.at(id).window);
        m_zOrder.erase(std::remove(m_zOrder.begin(), m_zOrder.end(), id), m_zOrder.end());
        m_zOrder.push_back(id);
    }
}

void SdlHost::raise(HostWindowId id)
{
    SdlWindow* w = find(id);
    if (!w)
        return;
    SDL_RaiseWindow(w->window);
    m_zOrder.erase(std::remove(m_zOrder.begin(), m_zOrder.end(), id), m_zOrder.end());
    m_zOrder.push_back(id);
    if (w->desc.kind == WindowKind::Normal)
        lowerForeignPopups(id);
    raisePopupsOf(id);
}

void SdlHost::lowerForeignPopups(HostWindowId raised)
{
    // Other windows' pop-ups go under a window that comes up, as they would
    // on a bare server. Under a window manager the frame goes up among the
    // managed windows only, and override-redirect pop-ups would stay above it.
    if (!m_x.valid())
        return;
    const SdlWindow& top = m_windows.at(raised);
    for (HostWindowId id : std::vector<HostWindowId>(m_zOrder)) {
        const SdlWindow& w = m_windows.at(id);
        if (id == raised || !w.visible || w.desc.kind != WindowKind::Popup || w.desc.topmost || ownedBy(id, raised))
            continue;
        m_x.stackBelow(w.xwindow, top.xwindow);
        m_zOrder.erase(std::remove(m_zOrder.begin(), m_zOrder.end(), id), m_zOrder.end());
        m_zOrder.insert(std::find(m_zOrder.begin(), m_zOrder.end(), raised), id);
    }
}

void SdlHost::showWindow(HostWindowId id, bool show, bool activate)
{
    SdlWindow* w = find(id);
    if (!w)
        return;
    if (!show) {
        const bool hadFocus = w->visible && holdsFocus(*w);
        if (hadFocus)
            handOnFocus(id);
        if (w->visible)
            SDL_HideWindow(w->window);
        w->visible = false;
        if (m_requestedFocus == id) {
            m_requestedFocus = 0;
            m_focusPending = false;
        }
        return;
    }
    if (!w->visible) {
        w->placingUntil = SDL_GetTicks64() + kPlacementMs;
        SDL_ShowWindow(w->window);
        w->visible = true;
        // Mapping keeps the window's old place in the stack and shows nothing
        // until an expose; what was presented while hidden is there already.
        if (w->hasSurface)
            SDL_UpdateWindowSurface(w->window);
        // Without a window manager SDL gives every window it shows the X
        // focus; one shown without activation hands it straight back.
        if (!activate && holdsFocus(*w))
            returnFocus(id);
    }
    if (activate || w->desc.kind == WindowKind::Popup)
        raise(id);
    if (activate)
        setKeyboardFocus(id);
}

void SdlHost::setTitle(HostWindowId id, const std::string& title)
{
    if (SdlWindow* w = find(id)) {
        w->desc.title = title;
        SDL_SetWindowTitle(w->window, title.c_str());
    }
}

void SdlHost::present(HostWindowId id, const PixelView& view, const HostRect& dirty)
{
    SdlWindow* w = find(id);
    if (!w || !view.pixels || view.width <= 0 || view.height <= 0 || view.stride < view.width)
        return;
    SDL_Surface* s = SDL_GetWindowSurface(w->window);
    if (!s)
        return;
    // Clip to the dirty rectangle, the layer's window size, the view and the
    // surface; 64-bit sums so extreme rectangles cannot overflow.
    const long long x0 = std::max<long long>(0, dirty.x);
    const long long y0 = std::max<long long>(0, dirty.y);
    const long long x1 = std::min({static_cast<long long>(dirty.x) + dirty.width, static_cast<long long>(view.width),
                                   static_cast<long long>(s->w), static_cast<long long>(w->desc.rect.width)});
    const long long y1 = std::min({static_cast<long long>(dirty.y) + dirty.height, static_cast<long long>(view.height),
                                   static_cast<long long>(s->h), static_cast<long long>(w->desc.rect.height)});
    if (x1 <= x0 || y1 <= y0)
        return;
    const int bytesPerPixel = s->format->BytesPerPixel;
    const std::uint32_t* src = view.pixels + y0 * view.stride + x0;
    Uint8* dst = static_cast<Uint8*>(s->pixels) + y0 * s->pitch + x0 * bytesPerPixel;
    const bool locked = SDL_MUSTLOCK(s) && SDL_LockSurface(s) == 0;
    // The layer's pixels are 0x00RRGGBB, SDL's RGB888; with an X server of the
    // same depth this is a row copy.
    SDL_ConvertPixels(static_cast<int>(x1 - x0), static_cast<int>(y1 - y0), SDL_PIXELFORMAT_RGB888, src,
                      view.stride * 4, s->format->format, dst, s->pitch);
    if (locked)
        SDL_UnlockSurface(s);
    w->hasSurface = true;
    const SDL_Rect r{static_cast<int>(x0), static_cast<int>(y0), static_cast<int>(x1 - x0), static_cast<int>(y1 - y0)};
    SDL_UpdateWindowSurfaceRects(w->window, &r, 1);
}

bool SdlHost::holdsFocus(const SdlWindow& w) const
{
    if (m_x.valid())
        return w.xwindow && m_x.inputFocus() == w.xwindow;
    return SDL_GetKeyboardFocus() == w.window;
}

void SdlHost::giveFocus(SdlWindow& w)
{
    if (!m_x.valid()) {
        SDL_SetWindowInputFocus(w.window);
        return;
    }
    // Set on the server directly, whether or not a window manager runs: it
    // is what the layer decided, and SDL's own call leaves the focus on no
    // window at all once this one goes away.
    m_focusPending = !m_x.setInputFocus(w.xwindow);
}

SdlWindow* SdlHost::requestedOtherThan(HostWindowId leaving)
{
    if (!m_requestedFocus || m_requestedFocus == leaving)
        return nullptr;
    SdlWindow* t = find(m_requestedFocus);
    return t && t->visible ? t : nullptr;
}

void SdlHost::returnFocus(HostWindowId leaving)
{
    if (SdlWindow* t = requestedOtherThan(leaving))
        giveFocus(*t);
}

HostWindowId SdlHost::focusHeir(HostWindowId leaving)
{
    if (requestedOtherThan(leaving))
        return m_requestedFocus;
    // The layer still has the focus on the window going away (it moves it
    // once the window is gone): its owner, as the platform's own pop-ups
    // hand the focus back to theirs. The bound guards against a cycle.
    HostWindowId id = leaving;
    for (std::size_t depth = 0; depth <= m_windows.size(); ++depth) {
        const SdlWindow* w = find(id);
        if (!w || !w->desc.owner)
            return 0;
        id = w->desc.owner;
        if (SdlWindow* owner = find(id); owner && owner->visible)
            return id;
    }
    return 0;
}

void SdlHost::handOnFocus(HostWindowId leaving)
{
    // Called while the window leaving still holds the X focus, before it is
    // unmapped. Unmapped first, it would drop the focus to the root: on a
    // bare server every key is then lost until a click, and a window manager
    // takes a focus on the root as its cue to choose a window itself. When
    // its choice comes after the host has given the focus back (the two race),
    // openbox parks the focus on a window of its own instead, and the
    // application reads as switched away from. Moved before the unmap, the
    // focus never passes through the root.
    m_focusDropped = true;
    m_focusDroppedAt = SDL_GetTicks64();
    const HostWindowId heirId = focusHeir(leaving);
    SdlWindow* heir = find(heirId);
    if (!heir)
        return;
    if (heirId == m_requestedFocus)
        giveFocus(*heir);
    else if (m_x.valid())
        m_x.setInputFocus(heir->xwindow);
    else
        SDL_SetWindowInputFocus(heir->window);
}

void SdlHost::setKeyboardFocus(HostWindowId id)
{
    SdlWindow* w = find(id);
    if (!w || !w->visible)
        return;
    if (m_requestedFocus == id && !m_focusPending && holdsFocus(*w))
        return;
    m_requestedFocus = id;
    // With a window manager, raising asks it to activate the window; the
    // focus itself the host sets on the X server (after the window manager
    // made the window viewable).
    raise(id);
    giveFocus(*w);
}

bool SdlHost::ourWindowHasFocus() const
{
    if (!m_x.valid())
        return SDL_GetKeyboardFocus() != nullptr;
    const XWindowHandle focus = m_x.inputFocus();
    if (!focus)
        return false;
    for (const auto& [id, w] : m_windows)
        if (w.xwindow == focus)
            return true;
    return false;
}

bool SdlHost::focusStrayed() const
{
    if (!m_x.valid())
        return false;
    // On no window at all (a window that had it went away, and SDL focuses
    // with no fallback), the root or PointerRoot: nobody else took it.
    const XWindowHandle focus = m_x.inputFocus();
    if (!focus)
        return true;
    // On a window manager's own window or some unmanaged window, right after
    // a window of ours went away holding the focus: the window manager's
    // fallback (see handOnFocus) when the host had no window to hand it to
    // first. A program's managed window is a real switch, and so is any
    // unmanaged window at another time (a launcher that took the focus).
    const Uint64 apart = m_focusLostAt > m_focusDroppedAt ? m_focusLostAt - m_focusDroppedAt
                                                          : m_focusDroppedAt - m_focusLostAt;
    return m_focusDropped && apart <= kFocusFallbackMs && m_x.windowManagerRunning() && !m_x.insideManagedClient(focus);
}

void SdlHost::settleFocus()
{
    if (m_focusPending) {
        if (SdlWindow* w = find(m_requestedFocus); w && w->visible)
            giveFocus(*w);
        else
            m_focusPending = false;
    }
    if (m_focusLossHeld && SDL_GetTicks64() - m_focusLostAt >= kFocusSettleMs) {
        m_focusLossHeld = false;
        // No gain came; the server still tells whether the focus is with us.
        if (ourWindowHasFocus())
            return;
        // Fallen to where nobody meant it to be: it goes back where the
        // layer has it, or every key would be lost until a click. A window
        // the window manager has taken off the screen (another desktop) can
        // not have it, and the loss stands.
        SdlWindow* requested = find(m_requestedFocus);
        if (requested && requested->visible && m_x.viewable(requested->xwindow) && focusStrayed()) {
            giveFocus(*requested);
            return;
        }
        Event ev;
        ev.type = EventType::FocusLost;
        m_pending.push_back(std::move(ev));
    }
}

void SdlHost::toScreen(Uint32 sdlId, int x, int y, Event& ev)
{
    ev.window = known(sdlId);
    if (m_rootPointerKnown) {
        // The screen point of the X event behind this one (see pointerOf).
        m_rootPointerKnown = false;
        ev.x = m_rootPointerX;
        ev.y = m_rootPointerY;
        return;
    }
    if (ev.window) {
        const HostRect& r = m_windows.at(ev.window).desc.rect;
        ev.x = r.x + x;
        ev.y = r.y + y;
    } else {
        SDL_GetGlobalMouseState(&ev.x, &ev.y);
    }
}

void SdlHost::push(Event ev)
{
    if (ev.type == EventType::MouseMove && !m_pending.empty() && m_pending.back().type == EventType::MouseMove &&
        m_pending.back().window == ev.window) {
        // Moves nobody has seen yet are worth only their last position.
        m_pending.back() = std::move(ev);
        return;
    }
    if (ev.type == EventType::FocusLost) {
        // Held back: see kFocusSettleMs.
        if (!m_focusLossHeld) {
            m_focusLossHeld = true;
            m_focusLostAt = SDL_GetTicks64();
        }
        return;
    }
    if (ev.type == EventType::FocusGained)
        m_focusLossHeld = false;
    m_pending.push_back(std::move(ev));
}

void SdlHost::pushMouse(Event ev)
{
    if (ev.type != EventType::MouseMove && (!m_mouseKnown || ev.x != m_mouseX || ev.y != m_mouseY)) {
        // A press or release somewhere the pointer was never reported to be:
        // report the move first, as a drag loop expects.
        Event move;
        move.type = EventType::MouseMove;
        move.window = ev.window;
        move.x = ev.x;
        move.y = ev.y;
        push(std::move(move));
    }
    const unsigned bit = 1u << static_cast<unsigned>(ev.button);
    if (ev.type == EventType::MouseDown)
        m_buttonsHeld |= bit;
    else if (ev.type == EventType::MouseUp)
        m_buttonsHeld &= ~bit;
    m_mouseKnown = true;
    m_mouseX = ev.x;
    m_mouseY = ev.y;
    m_mouseWindow = ev.window;
    push(std::move(ev));
}

bool SdlHost::pointerMovedUnseen()
{
    if (!m_buttonsHeld && !m_captured)
        return false;
    int x = 0;
    int y = 0;
    const Uint32 held = SDL_GetGlobalMouseState(&x, &y);
    // Released already: the release event is on its way and carries the point.
    if (!m_captured && held == 0)
        return false;
    if (m_mouseKnown && x == m_mouseX && y == m_mouseY)
        return false;
    Event move;
    move.type = EventType::MouseMove;
    move.window = known(m_mouseWindow);
    move.x = x;
    move.y = y;
    pushMouse(std::move(move));
    return true;
}

void SdlHost::translate(SDL_Event& e)
{
    Event ev;
    switch (e.type) {
    case SDL_SYSWMEVENT:
        // Comes just before the events SDL makes of the same X event.
        m_rootPointerKnown = XConnection::pointerOf(e.syswm.msg, m_rootPointerX, m_rootPointerY);
        break;
    case SDL_MOUSEMOTION:
        ev.type = EventType::MouseMove;
        toScreen(e.motion.windowID, e.motion.x, e.motion.y, ev);
        pushMouse(std::move(ev));
        break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
        switch (e.button.button) {
        case SDL_BUTTON_LEFT: ev.button = MouseButton::Left; break;
        case SDL_BUTTON_RIGHT: ev.button = MouseButton::Right; break;
        case SDL_BUTTON_MIDDLE: ev.button = MouseButton::Middle; break;
        default: return;
        }
        ev.type = e.type == SDL_MOUSEBUTTONDOWN ? EventType::MouseDown : EventType::MouseUp;
        toScreen(e.button.windowID, e.button.x, e.button.y, ev);
        pushMouse(std::move(ev));
        break;
    case SDL_MOUSEWHEEL: {
        int notches = e.wheel.y;
        if (e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED)
            notches = -notches;
        if (notches == 0)
            return;
        ev.type = EventType::MouseWheel;
        ev.wheelDelta = notches * 120;
#if SDL_VERSION_ATLEAST(2, 26, 0)
        toScreen(e.wheel.windowID, e.wheel.mouseX, e.wheel.mouseY, ev);
#else
        ev.window = known(e.wheel.windowID);
        SDL_GetGlobalMouseState(&ev.x, &ev.y);
#endif
        push(std::move(ev));
        break;
    }
    case SDL_KEYDOWN:
    case SDL_KEYUP:
        // A pointer event SDL made nothing of (a wheel button's release)
        // leaves its point behind; it is not the next pointer event's.
        m_rootPointerKnown = false;
        m_keyMods = e.key.keysym.mod;
        ev.vk = virtualKeyFromSdl(e.key.keysym.sym, e.key.keysym.scancode, e.key.keysym.mod);
        if (ev.vk == 0)
            return;
        ev.type = e.type == SDL_KEYDOWN ? EventType::KeyDown : EventType::KeyUp;
        ev.window = known(e.key.windowID);
        ev.repeat = e.key.repeat != 0;
        push(std::move(ev));
        break;
    case SDL_TEXTINPUT:
        // SDL types the letter of an Alt chord too; for the layer Alt+letter is
        // a mnemonic or menu key, so only AltGr (reported as MODE) still types.
        // The modifiers are those of the key event that produced the text: the
        // live state may already have moved on while events wait in the queue.
        if ((m_keyMods & KMOD_ALT) && !(m_keyMods & KMOD_MODE))
            break;
        ev.type = EventType::Text;
        ev.window = known(e.text.windowID);
        ev.text.assign(e.text.text, strnlen(e.text.text, sizeof e.text.text));
        if (!ev.text.empty())
            push(std::move(ev));
        break;
    case SDL_WINDOWEVENT:
        ev.window = known(e.window.windowID);
        if (!ev.window)
            return;
        switch (e.window.event) {
        case SDL_WINDOWEVENT_FOCUS_GAINED: {
            // A gain the server has moved on from already (a window manager
            // finishing an older focus change, a pop-up SDL focused on
            // showing it and the host took the focus back from) would undo
            // what came after it: another window's pop-ups raised, the wrong
            // window activated.
            const SdlWindow& w = m_windows.at(ev.window);
            if (m_x.valid() && m_x.inputFocus() != w.xwindow)
                break;
            ev.type = EventType::FocusGained;
            // A window manager may have raised the window over its pop-ups.
            raisePopupsOf(ev.window);
            push(std::move(ev));
            break;
        }
        case SDL_WINDOWEVENT_FOCUS_LOST:
            ev.type = EventType::FocusLost;
            push(std::move(ev));
            break;
        case SDL_WINDOWEVENT_CLOSE:
            ev.type = EventType::CloseRequest;
            push(std::move(ev));
            break;
        case SDL_WINDOWEVENT_MOVED: {
            SdlWindow& w = m_windows.at(ev.window);
            HostRect& r = w.desc.rect;
            // The server reporting a move of the host's own, perhaps one
            // already followed by others (a caption drag): not news.
            const auto own = std::find(w.ownMoves.begin(), w.ownMoves.end(),
                                       std::pair<int, int>{e.window.data1, e.window.data2});
            if (own != w.ownMoves.end()) {
                w.ownMoves.erase(w.ownMoves.begin(), own + 1);
                break;
            }
            if (e.window.data1 == r.x && e.window.data2 == r.y)
                break;
            if (SDL_GetTicks64() < w.placingUntil) {
                // A window manager placing a window it was just given, in
                // spite of the program's position: the layer decided where
                // its windows go, and its pixels and hit tests assume it.
                w.placingUntil = 0;
                SDL_SetWindowPosition(w.window, r.x, r.y);
                break;
            }
            // Moved by someone else later on (a window manager's own move):
            // later window-relative events are measured from here, and the
            // layer learns where its window now is.
            r.x = e.window.data1;
            r.y = e.window.data2;
            ev.type = EventType::Moved;
            ev.x = r.x;
            ev.y = r.y;
            push(std::move(ev));
            break;
        }
        case SDL_WINDOWEVENT_EXPOSED: {
            // The surface still holds everything presented: repaint from it
            // without bothering the layer.
            SdlWindow& w = m_windows.at(ev.window);
            if (w.hasSurface)
                SDL_UpdateWindowSurface(w.window);
            break;
        }
        default: break;
        }
        break;
    case SDL_DROPBEGIN:
        m_dropping = true;
        m_dropWindow = known(e.drop.windowID);
        m_dropPaths.clear();
        break;
    case SDL_DROPFILE:
        if (!m_dropping) {
            // A file without a DROPBEGIN still belongs to one drop.
            m_dropping = true;
            m_dropWindow = known(e.drop.windowID);
            m_dropPaths.clear();
        }
        if (e.drop.file)
            m_dropPaths.emplace_back(e.drop.file);
        SDL_free(e.drop.file);
        e.drop.file = nullptr;
        break;
    case SDL_DROPTEXT:
        SDL_free(e.drop.file);
        e.drop.file = nullptr;
        break;
    case SDL_DROPCOMPLETE:
        if (m_dropping && !m_dropPaths.empty()) {
            ev.type = EventType::Drop;
            ev.window = m_dropWindow ? m_dropWindow : known(e.drop.windowID);
            // SDL does not say where the drop happened; the pointer is there.
            SDL_GetGlobalMouseState(&ev.x, &ev.y);
            ev.paths = std::move(m_dropPaths);
            push(std::move(ev));
        }
        m_dropping = false;
        m_dropWindow = 0;
        m_dropPaths.clear();
        break;
    case SDL_QUIT:
        ev.type = EventType::Quit;
        push(std::move(ev));
        break;
    default: break;
    }
}

void SdlHost::drain()
{
    SDL_PumpEvents();
    SDL_Event e;
    while (SDL_PeepEvents(&e, 1, SDL_GETEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT) > 0)
        translate(e);
}

void SdlHost::waitForInput(int sliceMs)
{
    if (m_x.valid()) {
        // Our own wait on the connection. SDL's wait makes each event it reads
        // "wake" the wait by sending a message to its newest window over a
        // second connection; when that window is destroyed right after (a
        // pop-up or dialog closing on the event), the server can run the
        // destroy first and the message fails with BadWindow, reported later
        // on that quiet connection (at exit, as often as not).
        m_x.waitReadable(sliceMs);
        return;
    }
    SDL_Event e;
    if (sliceMs < 0 ? SDL_WaitEvent(&e) : SDL_WaitEventTimeout(&e, sliceMs))
        translate(e);
}

bool SdlHost::waitEvent(Event& out, int timeoutMs)
{
    const Uint64 deadline = SDL_GetTicks64() + static_cast<Uint64>(std::max(0, timeoutMs));
    for (;;) {
        drain();
        settleFocus();
        if (m_pending.empty())
            pointerMovedUnseen();
        if (!m_pending.empty()) {
            out = std::move(m_pending.front());
            m_pending.pop_front();
            return true;
        }
        const Uint64 now = SDL_GetTicks64();
        if (timeoutMs >= 0 && now >= deadline)
            return false;
        Uint64 slice = timeoutMs < 0 ? ~Uint64{0} : deadline - now;
        // While a button is held or the mouse captured, motion SDL drops can
        // only be seen by looking: wait in short slices. A held focus loss
        // and a focus still to give wait for their time to come.
        if (m_buttonsHeld || m_captured || m_focusPending)
            slice = std::min<Uint64>(slice, kPointerWatchMs);
        if (m_focusLossHeld)
            slice = std::min<Uint64>(slice, kFocusSettleMs - std::min(kFocusSettleMs, now - m_focusLostAt));
        waitForInput(slice == ~Uint64{0} ? -1 : static_cast<int>(std::min<Uint64>(slice, 1u << 30)));
    }
}

void SdlHost::applyCursor(SDL_Cursor* cursor)
{
    if (cursor && cursor != m_activeCursor) {
        SDL_SetCursor(cursor);
        m_activeCursor = cursor;
    }
}

void SdlHost::setCursor(SystemCursor cursor)
{
    const auto index = static_cast<std::size_t>(cursor);
    if (index >= m_systemCursors.size())
        return;
    if (!m_systemCursors[index])
        m_systemCursors[index] = SDL_CreateSystemCursor(sdlCursorFor(cursor));
    applyCursor(m_systemCursors[index]);
}

void SdlHost::setCursorImage(const CursorImage& image)
{
    if (image.width <= 0 || image.height <= 0 || image.width > 1024 || image.height > 1024 ||
        image.pixels.size() < static_cast<std::size_t>(image.width) * static_cast<std::size_t>(image.height))
        return;
    for (auto it = m_imageCursors.begin(); it != m_imageCursors.end(); ++it) {
        const CursorImage& c = it->image;
        if (c.width == image.width && c.height == image.height && c.hotX == image.hotX && c.hotY == image.hotY &&
            std::equal(image.pixels.begin(), image.pixels.begin() + image.width * image.height, c.pixels.begin())) {
            CachedCursor hit = std::move(*it);
            m_imageCursors.erase(it);
            m_imageCursors.push_back(std::move(hit));
            applyCursor(m_imageCursors.back().cursor);
            return;
        }
    }
    CachedCursor entry;
    entry.image.width = image.width;
    entry.image.height = image.height;
    entry.image.hotX = std::clamp(image.hotX, 0, image.width - 1);
    entry.image.hotY = std::clamp(image.hotY, 0, image.height - 1);
    entry.image.pixels.assign(image.pixels.begin(), image.pixels.begin() + image.width * image.height);
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(entry.image.pixels.data(), image.width, image.height, 32,
                                                              image.width * 4, SDL_PIXELFORMAT_ARGB8888);
    if (!surface)
        return;
    entry.cursor = SDL_CreateColorCursor(surface, entry.image.hotX, entry.image.hotY);
    SDL_FreeSurface(surface);
    if (!entry.cursor)
        return;
    // The cache key is the image as asked for, hot spot unclamped.
    entry.image.hotX = image.hotX;
    entry.image.hotY = image.hotY;
    if (m_imageCursors.size() >= kImageCursorCacheSize) {
        // The least recently used is never the one on screen: that one was used last.
        SDL_FreeCursor(m_imageCursors.front().cursor);
        m_imageCursors.erase(m_imageCursors.begin());
    }
    m_imageCursors.push_back(std::move(entry));
    applyCursor(m_imageCursors.back().cursor);
}

void SdlHost::captureMouse(bool capture)
{
    if (capture == m_captured)
        return;
    m_captured = capture;
    SDL_CaptureMouse(capture ? SDL_TRUE : SDL_FALSE);
}

void SdlHost::cursorPos(int& x, int& y) { SDL_GetGlobalMouseState(&x, &y); }

void SdlHost::screenSize(int& width, int& height)
{
    SDL_Rect r{};
    if (SDL_GetDisplayBounds(0, &r) != 0) {
        width = 0;
        height = 0;
        return;
    }
    width = r.w;
    height = r.h;
}

std::string SdlHost::clipboardText()
{
    char* text = SDL_GetClipboardText();
    if (!text)
        return {};
    std::string result(text);
    SDL_free(text);
    return result;
}

void SdlHost::setClipboardText(const std::string& text) { SDL_SetClipboardText(text.c_str()); }

// SDL's settings for a desktop program. SDL_Quit forgets every hint, so they
// are set again before each start.
void setHints()
{
    // A software framebuffer through the window surface: the accelerated path
    // costs ~100 ms on the first present and buys nothing for 2-D pixels.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    // The layer decides when the program ends: closing the last window is a
    // close request like any other.
    SDL_SetHint(SDL_HINT_QUIT_ON_LAST_WINDOW_CLOSE, "0");
    // A desktop tool, not a game: keep the screen saver and the compositor.
    SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "1");
    SDL_SetHint(SDL_HINT_VIDEO_X11_NET_WM_BYPASS_COMPOSITOR, "0");
    // A click that activates a window is also a click in it.
    SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
}

// Starts SDL's video on a driver that shows windows to the user. Left to
// itself SDL tries its drivers in turn and, when the X connection fails, ends
// up "succeeding" on its offscreen driver: windows nobody can see. X11 comes
// first when there is a display: windows at absolute positions need it.
// (A console without a window system is no place for these programs.)
bool startVideo(std::string* error)
{
    const char* chosen = std::getenv("SDL_VIDEODRIVER");
    if (chosen && *chosen) {
        // The user's explicit choice, whatever it is.
        setHints();
        if (SDL_Init(SDL_INIT_VIDEO) == 0)
            return true;
        if (error)
            *error = SDL_GetError();
        SDL_Quit();
        return false;
    }
    std::vector<const char*> drivers;
    if (const char* d = std::getenv("DISPLAY"); d && *d)
        drivers.push_back("x11");
    if (const char* w = std::getenv("WAYLAND_DISPLAY"); w && *w)
        drivers.push_back("wayland");
    std::string reasons;
    for (const char* driver : drivers) {
        // An X server refuses a connection now and then when clients come
        // and go quickly (measured on Xvfb: about 1 in 40 right after another
        // client closed); a few spaced attempts ride over it.
        for (int attempt = 0; attempt < kVideoAttempts; ++attempt) {
            if (attempt)
                SDL_Delay(20);
            setHints();
            SDL_SetHint(SDL_HINT_VIDEODRIVER, driver);
            if (SDL_Init(SDL_INIT_VIDEO) == 0)
                return true;
            if (attempt + 1 == kVideoAttempts)
                reasons += std::string(reasons.empty() ? "" : "; ") + driver + ": " + SDL_GetError();
            SDL_Quit();
        }
    }
    if (error)
        *error = "no display to show windows on (" + reasons + ")";
    return false;
}

}  // namespace

std::unique_ptr<Host> createSdlHost(std::string* error)
{
    if (g_sdlHostAlive) {
        if (error)
            *error = "an SDL host already exists in this process";
        return nullptr;
    }
    // Before SDL opens its display, so that SDL's own handler passes errors
    // on to this one and not to Xlib's, which ends the process.
    installXErrorLog();
    if (!startVideo(error))
        return nullptr;
    // Windows created from now on announce that they accept dropped files.
    SDL_EventState(SDL_DROPFILE, SDL_ENABLE);
    SDL_EventState(SDL_DROPBEGIN, SDL_ENABLE);
    SDL_EventState(SDL_DROPCOMPLETE, SDL_ENABLE);
    SDL_EventState(SDL_DROPTEXT, SDL_DISABLE);
    SDL_EventState(SDL_SYSWMEVENT, SDL_ENABLE);
    SDL_StartTextInput();
    g_sdlHostAlive = true;
    return std::make_unique<SdlHost>();
}

}  // namespace corvane::host
