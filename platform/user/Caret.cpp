#include "platform/user/Caret.h"

#include "platform/gdi/Bitmap.h"
#include "platform/gdi/GdiObjects.h"
#include "platform/user/WindowManager.h"

#include <algorithm>

namespace corvane::user {

namespace {
constexpr std::uint32_t kInvert = 0x00FFFFFF;
// CreateCaret's bitmap value for a gray caret.
const HBITMAP kGrayCaret = reinterpret_cast<HBITMAP>(static_cast<std::uintptr_t>(1));
constexpr int kMaxCaretSide = 4096;

// XOR the caret over one region of the surface (its own inverse).
void xorCaret(gdi::Surface& s, const CaretState& c, const Region& region, Point origin)
{
    for (const Rect& r : region.rects()) {
        const Rect clipped = r.intersected(s.rect());
        for (int y = clipped.top; y < clipped.bottom; ++y) {
            std::uint32_t* row = s.scanline(y);
            if (!row)
                continue;
            for (int x = clipped.left; x < clipped.right; ++x)
                row[x] ^= caretXor(c, x - origin.x, y - origin.y);
        }
    }
}
} // namespace

std::uint32_t caretXor(const CaretState& c, int x, int y)
{
    if (c.pattern) {
        if (x < 0 || y < 0 || x >= c.pattern->width() || y >= c.pattern->height())
            return 0;
        return c.pattern->pixel(x, y).value() & kInvert;
    }
    if (c.gray)
        return ((x + y) & 1) ? 0 : kInvert;
    return kInvert;
}

bool WindowManager::createCaret(HWND owner, HBITMAP bitmap, int width, int height)
{
    if (!checked(owner))
        return false;
    destroyCaret();
    CaretState c;
    c.owner = owner;
    if (bitmap && bitmap != kGrayCaret) {
        auto* bmp = gdi::GdiObjects::getAs<gdi::Bitmap>(bitmap, gdi::ObjectKind::Bitmap);
        if (!bmp) {
            SetLastError(ERROR_INVALID_HANDLE);
            return false;
        }
        // A copy: the program may delete its bitmap while the caret lives.
        c.pattern = bmp->surface().clone();
        if (!c.pattern)
            return false;
        width = c.pattern->width();
        height = c.pattern->height();
    } else {
        c.gray = bitmap == kGrayCaret;
        // Zero means the system's border width and height.
        if (width <= 0)
            width = 1;
        if (height <= 0)
            height = 1;
    }
    c.width = std::min(width, kMaxCaretSide);
    c.height = std::min(height, kMaxCaretSide);
    c.due = now() + m_caretBlinkTime;
    m_caret = std::move(c);
    return true;
}

bool WindowManager::destroyCaret()
{
    if (!m_caret.exists())
        return false;
    if (m_caret.drawn())
        undrawCaret(m_caret.drawnTop);
    m_caret = CaretState();
    return true;
}

bool WindowManager::showCaret(HWND hwnd, bool show)
{
    if (!m_caret.exists() || (hwnd && hwnd != m_caret.owner))
        return false;
    if (show) {
        if (m_caret.hideCount > 0 && --m_caret.hideCount == 0) {
            // A caret that appears starts in its visible phase.
            m_caret.blinkOn = true;
            m_caret.due = now() + m_caretBlinkTime;
        }
    } else {
        ++m_caret.hideCount;
    }
    syncCaret();
    return true;
}

bool WindowManager::setCaretPos(int x, int y)
{
    if (!m_caret.exists())
        return false;
    if (m_caret.drawn())
        undrawCaret(m_caret.drawnTop);
    m_caret.pos = Point{x, y};
    m_caret.blinkOn = true;
    m_caret.due = now() + m_caretBlinkTime;
    syncCaret();
    return true;
}

bool WindowManager::caretPos(POINT* out) const
{
    if (!out)
        return false;
    *out = POINT{m_caret.pos.x, m_caret.pos.y};
    return true;
}

void WindowManager::blinkCaret()
{
    if (!m_caret.exists() || m_caretBlinkTime == INFINITE)
        return;
    const std::uint64_t t = now();
    if (t < m_caret.due)
        return;
    m_caret.blinkOn = !m_caret.blinkOn;
    m_caret.due = t + m_caretBlinkTime; // missed periods are one toggle
    syncCaret();
}

int WindowManager::caretTimeout() const
{
    if (!m_caret.exists() || m_caretBlinkTime == INFINITE || m_caret.hideCount > 0)
        return -1;
    const std::uint64_t t = now();
    return m_caret.due > t ? static_cast<int>(std::min<std::uint64_t>(m_caret.due - t, 1u << 30)) : 0;
}

void WindowManager::undrawCaret(HWND top)
{
    if (!m_caret.drawn() || m_caret.drawnTop != top)
        return;
    Window* t = get(top);
    auto surface = m_caret.drawnSurface.lock();
    // A surface that was replaced (resized) or a window that died holds no caret pixels any more.
    if (t && surface && t->surface == surface) {
        xorCaret(*surface, m_caret, m_caret.drawnRegion, m_caret.drawnOrigin);
        markDirty(top, m_caret.drawnRegion.bounds());
    }
    m_caret.drawnTop = nullptr;
    m_caret.drawnSurface.reset();
    m_caret.drawnRegion = Region();
}

void WindowManager::syncCaret()
{
    HWND top = m_caret.exists() ? topLevelOf(m_caret.owner) : nullptr;
    bool want = top && m_caret.hideCount == 0 && m_caret.blinkOn && reallyVisible(m_caret.owner);
    if (want)
        for (const auto& dc : m_dcs)
            if (dc.second.top == top) {
                want = false; // something is drawing there: the caret waits
                break;
            }
    Window* t = top ? get(top) : nullptr;
    Window* o = m_caret.exists() ? get(m_caret.owner) : nullptr;
    if (!t || !t->surface || !o)
        want = false;

    Region region;
    Point origin;
    if (want) {
        const Point off = surfaceOffset(m_caret.owner);
        origin = Point{off.x + o->client.left + m_caret.pos.x, off.y + o->client.top + m_caret.pos.y};
        region = visibleRegion(m_caret.owner, true, (o->style & WS_CLIPCHILDREN) != 0, (o->style & WS_CLIPSIBLINGS) != 0);
        region.intersect(Rect::fromSize(origin.x, origin.y, m_caret.width, m_caret.height));
        want = !region.isEmpty();
    }
    if (m_caret.drawn()) {
        if (want && m_caret.drawnTop == top && m_caret.drawnOrigin.x == origin.x && m_caret.drawnOrigin.y == origin.y &&
            m_caret.drawnRegion.sameArea(region) && m_caret.drawnSurface.lock() == t->surface)
            return; // already right
        undrawCaret(m_caret.drawnTop);
    }
    if (!want)
        return;
    xorCaret(*t->surface, m_caret, region, origin);
    markDirty(top, region.bounds());
    m_caret.drawnTop = top;
    m_caret.drawnSurface = t->surface;
    m_caret.drawnRegion = region;
    m_caret.drawnOrigin = origin;
}

} // namespace corvane::user

using namespace corvane::user;

namespace {
WindowManager& wm() { return WindowManager::current(); }
} // namespace

BOOL CreateCaret(HWND hwnd, HBITMAP bitmap, int width, int height)
{
    return wm().createCaret(hwnd, bitmap, width, height) ? TRUE : FALSE;
}

BOOL DestroyCaret() { return wm().destroyCaret() ? TRUE : FALSE; }
BOOL ShowCaret(HWND hwnd) { return wm().showCaret(hwnd, true) ? TRUE : FALSE; }
BOOL HideCaret(HWND hwnd) { return wm().showCaret(hwnd, false) ? TRUE : FALSE; }
BOOL SetCaretPos(int x, int y) { return wm().setCaretPos(x, y) ? TRUE : FALSE; }
BOOL GetCaretPos(POINT* pt) { return wm().caretPos(pt) ? TRUE : FALSE; }

BOOL SetCaretBlinkTime(UINT ms)
{
    if (ms == 0) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    wm().setCaretBlinkTime(ms);
    return TRUE;
}

UINT GetCaretBlinkTime() { return wm().caretBlinkTime(); }
