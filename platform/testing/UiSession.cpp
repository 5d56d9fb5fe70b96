/*
 * Gives a test a complete headless UI: installs a virtual-screen host as the current host, builds
 * a window manager of its own with the standard controls, and turns clicks, drags, keys and drops
 * into host events that pump() then dispatches. Queued idle steps are handed out one per idle turn
 * through the manager's idle hook, which lets a test drive modal loops from inside. The pixel and
 * snapshot readers map a window's client or window coordinates onto its top-level surface. The
 * constructor and destructor order matters: the host must be current before fonts and the manager
 * exist, and the manager must go before the host is switched back.
 */
#include "platform/testing/UiSession.h"

#include "platform/controls/ControlsApi.h"
#include "platform/gdi/PngFile.h"
#include "platform/gdi/TextApi.h"
#include "platform/user/WindowManager.h"

#include <cstdio>
#include <strings.h>

namespace corvane::testing {

using user::WindowManager;

namespace {
// Same bits as CLR_INVALID, returned for points that fall off the surface or the screen.
constexpr COLORREF kInvalid = 0xFFFFFFFF;

// Surfaces hold 0xAARRGGBB, while COLORREF packs 0x00BBGGRR; for example 0xFFFF8000 becomes
// RGB(255, 128, 0), and the alpha byte is dropped.
COLORREF toColorRef(std::uint32_t argb)
{
    return RGB(static_cast<BYTE>(argb >> 16), static_cast<BYTE>(argb >> 8), static_cast<BYTE>(argb));
}
}  // namespace

UiSession::UiSession(int screenWidth, int screenHeight)
    : m_host(screenWidth, screenHeight), m_previousHost(host::currentHost())
{
    // Set before the fonts are pinned and the manager is built, so both bind to the headless host
    // and not to the one that was current before.
    host::setCurrentHost(&m_host);
    gdi::pinClassicFonts();
    m_wm = std::make_unique<WindowManager>();
    controls::installControlClasses();
    // The hook reports true while a queued step ran and false once the queue is empty, which is
    // how a waiting loop learns that nothing is left to do.
    m_wm->setIdleHook([this] { return runIdleStep(); });
    m_host.setStarvationHandler([] {
        std::fprintf(stderr, "UiSession: a loop waits for input and no step is left; ending it\n");
    });
}

UiSession::~UiSession()
{
    // Steps go first, and then the manager while the session's host is still current, since
    // tearing down windows goes through the host.
    m_steps.clear();
    m_wm.reset();
    // The previous host is restored only if this session's host is still the current one, so a
    // host installed after it is left in place.
    if (host::currentHost() == &m_host)
        host::setCurrentHost(m_previousHost);
}

bool UiSession::runIdleStep()
{
    if (m_steps.empty())
        return false;
    // The step is moved out and popped before it runs: it may call then() or enter a nested loop
    // that runs the next step, and neither may see it still at the front.
    auto step = std::move(m_steps.front());
    m_steps.pop_front();
    step();
    return true;
}

HWND UiSession::find(const std::string& className, const std::string& text) const
{
    auto matches = [&](HWND h, const user::Window& w) {
        char name[256] = {};
        GetClassNameA(h, name, sizeof name);
        // Class names compare without case, and window text compares exactly; class names longer
        // than the 255-character buffer are cut short before the comparison.
        return (className.empty() || strcasecmp(name, className.c_str()) == 0) && (text.empty() || w.text == text);
    };
    for (HWND t : m_wm->topLevels())
        if (HWND r = m_wm->findInTree(t, matches))
            return r;
    return nullptr;
}

HWND UiSession::item(HWND parent, int id) const
{
    // The search also visits the root, so the parent is excluded in case its own id equals `id`.
    return m_wm->findInTree(parent,
                            [&](HWND h, const user::Window& w) { return h != parent && static_cast<int>(w.id) == id; });
}

POINT UiSession::toScreen(HWND hwnd, int x, int y) const
{
    POINT p{x, y};
    ClientToScreen(hwnd, &p);
    return p;
}

void UiSession::move(POINT s) { m_host.mouseMove(s.x, s.y); }
void UiSession::press(POINT s, host::MouseButton b) { m_host.mouseDown(s.x, s.y, b); }
void UiSession::release(POINT s, host::MouseButton b) { m_host.mouseUp(s.x, s.y, b); }

void UiSession::click(POINT s, host::MouseButton b)
{
    // The move comes first so that hit testing and the cursor are already at the point when the
    // button goes down.
    m_host.mouseMove(s.x, s.y);
    m_host.mouseDown(s.x, s.y, b);
    m_host.mouseUp(s.x, s.y, b);
}

void UiSession::doubleClick(POINT s)
{
    click(s);
    click(s);
}

void UiSession::drag(POINT from, POINT to, int steps)
{
    m_host.mouseMove(from.x, from.y);
    m_host.mouseDown(from.x, from.y);
    // Each step lands on an evenly spaced point and the last one lands on `to`; for example (0,0)
    // to (10,4) in 4 steps gives (2,1), (5,2), (7,3), (10,4). A count below 1 is treated as a
    // single move.
    steps = std::max(1, steps);
    for (int i = 1; i <= steps; ++i)
        m_host.mouseMove(from.x + (to.x - from.x) * i / steps, from.y + (to.y - from.y) * i / steps);
    m_host.mouseUp(to.x, to.y);
}

void UiSession::wheel(POINT s, int delta) { m_host.wheel(s.x, s.y, delta); }

void UiSession::key(UINT vk, unsigned modifiers)
{
    // Modifiers go down as Shift, Ctrl, Alt and come up in the reverse order, so the key itself
    // sees all of them held.
    if (modifiers & kShift)
        m_host.keyDown(VK_SHIFT);
    if (modifiers & kCtrl)
        m_host.keyDown(VK_CONTROL);
    if (modifiers & kAlt)
        m_host.keyDown(VK_MENU);
    m_host.keyDown(vk);
    m_host.keyUp(vk);
    if (modifiers & kAlt)
        m_host.keyUp(VK_MENU);
    if (modifiers & kCtrl)
        m_host.keyUp(VK_CONTROL);
    if (modifiers & kShift)
        m_host.keyUp(VK_SHIFT);
}

void UiSession::pump()
{
    MSG msg;
    while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
        // A WM_QUIT is dropped rather than ending the pump, so the queue is still drained until it
        // is empty.
        if (msg.message == WM_QUIT)
            continue;
        HWND active = GetActiveWindow();
        char name[16] = {};
        if (active)
            GetClassNameA(active, name, sizeof name);
        // Only an active window of the standard dialog class "#32770" gets IsDialogMessage, which
        // turns Enter, Escape and Tab into dialog commands and focus moves; anything else is
        // translated and dispatched.
        if (active && std::string(name) == "#32770" && IsDialogMessageA(active, &msg))
            continue;
        TranslateMessage(&msg);
        DispatchMessageA(&msg);
    }
}

void UiSession::advance(unsigned ms)
{
    m_host.advance(ms);
    // Moving the clock only makes timers due; the pump then delivers them.
    pump();
}

COLORREF UiSession::pixel(HWND hwnd, int x, int y) const
{
    WindowManager& wm = *m_wm;
    user::Window* top = wm.get(wm.topLevelOf(hwnd));
    user::Window* w = wm.get(hwnd);
    if (!top || !w || !top->surface)
        return kInvalid;
    gdi::Point off = wm.surfaceOffset(hwnd);
    // Surface coordinates are the window's offset in its top-level surface, plus the client origin
    // inside the window, plus the client point.
    const int sx = off.x + w->client.left + x;
    const int sy = off.y + w->client.top + y;
    if (sx < 0 || sy < 0 || sx >= top->surface->width() || sy >= top->surface->height())
        return kInvalid;
    return toColorRef(top->surface->pixel(sx, sy).value());
}

COLORREF UiSession::screenPixel(int x, int y) const
{
    std::uint32_t v = 0;
    return m_host.screenPixel(x, y, v) ? toColorRef(v) : kInvalid;
}

bool UiSession::snapshot(HWND hwnd, const std::string& path) const
{
    WindowManager& wm = *m_wm;
    HWND topHwnd = wm.topLevelOf(hwnd);
    user::Window* top = wm.get(topHwnd);
    if (!top || !top->surface)
        return false;
    // A top-level window is written as its whole surface, non-client area included.
    if (topHwnd == hwnd)
        return gdi::PngFile::write(*top->surface, path);
    // A child: copy its part of the surface.
    gdi::Point off = wm.surfaceOffset(hwnd);
    user::Window* w = wm.get(hwnd);
    // The copy covers the child's whole window rectangle from its surface offset, and a zero-sized
    // child still yields a 1 x 1 image.
    auto part = gdi::Surface::create(std::max(1, w->rect.width()), std::max(1, w->rect.height()));
    if (!part)
        return false;
    for (int y = 0; y < part->height(); ++y)
        for (int x = 0; x < part->width(); ++x)
            part->setPixel(x, y, top->surface->pixel(off.x + x, off.y + y));
    return gdi::PngFile::write(*part, path);
}

}  // namespace corvane::testing
