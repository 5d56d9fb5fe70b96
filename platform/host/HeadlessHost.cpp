/*
 * Implements the Host interface in memory. Each window is a WindowState whose presented buffer,
 * sized width × height, receives the clipped rows that present() copies in. Every test-side input
 * helper funnels into inject(), which fills in the target window by screen hit-testing and queues
 * the event; waitEvent() hands events out in queue order. m_zOrder (bottom first) and m_windows
 * hold the same ids, which createWindow and destroyWindow keep in step, and windowAt and
 * screenPixel rely on that when they look windows up with at().
 */
#include "platform/host/HeadlessHost.h"

#include <algorithm>
#include <utility>

namespace corvane::host {

namespace {

// An injected event at a screen point; inject() finds the window under it.
Event pointerEvent(EventType type, int x, int y)
{
    Event e;
    e.type = type;
    e.x = x;
    e.y = y;
    return e;
}

// An injected event for the window with the keyboard focus.
Event keyboardEvent(EventType type, HostWindowId focus)
{
    Event e;
    e.type = type;
    e.window = focus;
    return e;
}
}  // namespace

HeadlessHost::HeadlessHost(int screenWidth, int screenHeight) : m_screenWidth(screenWidth), m_screenHeight(screenHeight)
{
}

HostWindowId HeadlessHost::createWindow(const WindowDesc& desc)
{
    // Negative sizes fail with 0, while a zero-sized window is accepted with an empty buffer that
    // windowAt can never hit.
    if (desc.rect.width < 0 || desc.rect.height < 0)
        return 0;
    // Ids come from a counter starting at 1 and are never reused, so 0 stays free to mean none.
    HostWindowId id = m_nextId++;
    WindowState& w = m_windows[id];
    w.desc = desc;
    w.presented.assign(static_cast<std::size_t>(desc.rect.width) * static_cast<std::size_t>(desc.rect.height), 0);
    // A new window joins the top of the stack but stays hidden, so hit tests skip it until
    // showWindow.
    m_zOrder.push_back(id);
    return id;
}

void HeadlessHost::destroyWindow(HostWindowId id)
{
    m_windows.erase(id);
    // Unknown ids fall through harmlessly; destroying the focused window leaves no focus, so later
    // key events carry window 0.
    m_zOrder.erase(std::remove(m_zOrder.begin(), m_zOrder.end(), id), m_zOrder.end());
    if (m_keyboardFocus == id)
        m_keyboardFocus = 0;
}

void HeadlessHost::moveWindow(HostWindowId id, const HostRect& rect)
{
    auto it = m_windows.find(id);
    if (it == m_windows.end() || rect.width < 0 || rect.height < 0)
        return;
    WindowState& w = it->second;
    // Only a size change reallocates and zeroes the buffer; a pure move keeps the presented
    // pixels, and screenPixel depends on the buffer always matching width × height.
    if (rect.width != w.desc.rect.width || rect.height != w.desc.rect.height)
        w.presented.assign(static_cast<std::size_t>(rect.width) * static_cast<std::size_t>(rect.height), 0);
    w.desc.rect = rect;
}

void HeadlessHost::showWindow(HostWindowId id, bool show, bool activate)
{
    auto it = m_windows.find(id);
    if (it == m_windows.end())
        return;
    // Hiding leaves the stacking position and keyboard focus as they are.
    it->second.visible = show;
    if (show) {
        // A shown window comes to the top of the stack.
        m_zOrder.erase(std::remove(m_zOrder.begin(), m_zOrder.end(), id), m_zOrder.end());
        m_zOrder.push_back(id);
        if (activate)
            m_keyboardFocus = id;
    }
}

void HeadlessHost::setTitle(HostWindowId id, const std::string& title)
{
    auto it = m_windows.find(id);
    if (it != m_windows.end())
        it->second.desc.title = title;
}

void HeadlessHost::present(HostWindowId id, const PixelView& pixels, const HostRect& dirty)
{
    auto it = m_windows.find(id);
    if (it == m_windows.end() || !pixels.pixels)
        return;
    WindowState& w = it->second;
    const int width = w.desc.rect.width;
    const int height = w.desc.rect.height;
    // Clip the dirty rectangle to both the window and the source view.
    const int x0 = std::max(0, dirty.x);
    const int y0 = std::max(0, dirty.y);
    // Example: window 4×3, view 5×3, dirty {1,1,100,100} gives x0=1, y0=1, x1=min(101,4,5)=4,
    // y1=min(101,3,3)=3, so rows 1–2, columns 1–3 are copied; source rows step by stride,
    // destination rows by window width.
    const int x1 = std::min({dirty.x + dirty.width, width, pixels.width});
    const int y1 = std::min({dirty.y + dirty.height, height, pixels.height});
    for (int y = y0; y < y1; ++y) {
        const std::uint32_t* src = pixels.pixels +
                                   static_cast<std::size_t>(y) * static_cast<std::size_t>(pixels.stride);
        std::uint32_t* dst = w.presented.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(width);
        if (x1 > x0)
            std::copy(src + x0, src + x1, dst + x0);
    }
    // Counted even when clipping left nothing to copy.
    ++w.presentCount;
}

bool HeadlessHost::waitEvent(Event& out, int timeoutMs)
{
    // Any non-zero timeout, positive as well as negative, counts as starvation, since no amount of
    // waiting makes an event appear.
    if (m_events.empty() && timeoutMs != 0) {
        // Virtual time never passes by itself: a blocking wait with nothing to
        // deliver can only end through the starvation handler.
        ++m_starvations;
        if (m_starved)
            m_starved();
        // Events the handler queued are delivered first; otherwise Quit, so only a poll on an
        // empty queue returns false.
        if (m_events.empty()) {
            Event quit;
            quit.type = EventType::Quit;
            m_events.push_back(quit);
        }
    }
    if (m_events.empty())
        return false;
    out = std::move(m_events.front());
    m_events.pop_front();
    return true;
}

void HeadlessHost::setCursor(SystemCursor cursor)
{
    m_cursor = cursor;
    m_imageCursor = false;
}

// Only records that an image cursor is in use; the image itself is not kept.
void HeadlessHost::setCursorImage(const CursorImage&) { m_imageCursor = true; }

void HeadlessHost::inject(Event event)
{
    switch (event.type) {
    case EventType::MouseMove:
    case EventType::MouseDown:
    case EventType::MouseUp:
    case EventType::MouseWheel:
        // Pointer events move the virtual cursor that cursorPos reports; drops do not.
        m_cursorX = event.x;
        m_cursorY = event.y;
        // A window already set by the caller is kept; only 0 is replaced, by hit-testing at queue
        // time rather than at delivery.
        if (event.window == 0)
            event.window = windowAt(event.x, event.y);
        break;
    case EventType::Drop:
        if (event.window == 0)
            event.window = windowAt(event.x, event.y);
        break;
    default: break;
    }
    m_events.push_back(std::move(event));
}

void HeadlessHost::mouseMove(int x, int y) { inject(pointerEvent(EventType::MouseMove, x, y)); }

void HeadlessHost::mouseDown(int x, int y, MouseButton button)
{
    Event e = pointerEvent(EventType::MouseDown, x, y);
    e.button = button;
    inject(std::move(e));
}

void HeadlessHost::mouseUp(int x, int y, MouseButton button)
{
    Event e = pointerEvent(EventType::MouseUp, x, y);
    e.button = button;
    inject(std::move(e));
}

void HeadlessHost::wheel(int x, int y, int delta)
{
    Event e = pointerEvent(EventType::MouseWheel, x, y);
    e.wheelDelta = delta;
    inject(std::move(e));
}

void HeadlessHost::keyDown(unsigned vk, bool repeat)
{
    // The focus is read when the event is built, so a later setKeyboardFocus doesn't retarget keys
    // already queued.
    Event e = keyboardEvent(EventType::KeyDown, m_keyboardFocus);
    e.vk = vk;
    e.repeat = repeat;
    inject(std::move(e));
}

void HeadlessHost::keyUp(unsigned vk)
{
    Event e = keyboardEvent(EventType::KeyUp, m_keyboardFocus);
    e.vk = vk;
    inject(std::move(e));
}

void HeadlessHost::text(const std::string& utf8)
{
    Event e = keyboardEvent(EventType::Text, m_keyboardFocus);
    e.text = utf8;
    inject(std::move(e));
}

void HeadlessHost::drop(int x, int y, std::vector<std::string> paths)
{
    Event e = pointerEvent(EventType::Drop, x, y);
    e.paths = std::move(paths);
    inject(std::move(e));
}

// These only queue focus events; neither changes the focus that key events are routed by.
void HeadlessHost::focusApp(HostWindowId window) { inject(keyboardEvent(EventType::FocusGained, window)); }

void HeadlessHost::blurApp() { inject(keyboardEvent(EventType::FocusLost, 0)); }

const HeadlessHost::WindowState* HeadlessHost::window(HostWindowId id) const
{
    auto it = m_windows.find(id);
    return it == m_windows.end() ? nullptr : &it->second;
}

std::vector<HostWindowId> HeadlessHost::windows() const { return m_zOrder; }

HostWindowId HeadlessHost::windowAt(int x, int y) const
{
    // Topmost first: topmost windows above the rest, then stacking order.
    for (int pass = 0; pass < 2; ++pass) {
        for (auto it = m_zOrder.rbegin(); it != m_zOrder.rend(); ++it) {
            // at() relies on every id in m_zOrder also being in m_windows.
            const WindowState& w = m_windows.at(*it);
            if (!w.visible || w.desc.topmost != (pass == 0))
                continue;
            const HostRect& r = w.desc.rect;
            // Half-open bounds: a window at x 10 with width 4 covers 10 to 13, so 14 misses.
            if (x >= r.x && y >= r.y && x - r.x < r.width && y - r.y < r.height)
                return *it;
        }
    }
    return 0;
}

bool HeadlessHost::screenPixel(int x, int y, std::uint32_t& out) const
{
    HostWindowId id = windowAt(x, y);
    if (id == 0)
        return false;
    const WindowState& w = m_windows.at(id);
    // Screen point converted to window coordinates, row-major in a buffer width pixels wide;
    // windowAt already placed the point inside the rect.
    out = w.presented[static_cast<std::size_t>(y - w.desc.rect.y) * static_cast<std::size_t>(w.desc.rect.width) +
                      static_cast<std::size_t>(x - w.desc.rect.x)];
    return true;
}

}  // namespace corvane::host
