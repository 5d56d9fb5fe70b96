/*
 * Implements a window manager's single caret: creating it, counted hiding and showing, moving it,
 * blinking it on the manager's clock, and drawing it by XOR onto the owner's top-level surface.
 * The state lives in CaretState, which holds both what the caret should be and what is drawn now.
 * sync() compares the two and redraws only on a difference. undraw() restores the pixels by
 * applying the same XOR again, which is why every move, resize or destruction undraws before it
 * changes the state. The Win32 caret calls at the end forward to the current manager's caret.
 */
#include "platform/user/Caret.h"

#include "platform/gdi/Bitmap.h"
#include "platform/gdi/GdiObjects.h"
#include "platform/user/WindowManager.h"

#include <algorithm>

namespace corvane::user {

namespace {
// The XOR value flips the three color bytes and leaves the top byte alone; white 0xFFFFFF becomes
// 0, which is black.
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
            // The origin is subtracted so that caretXor sees caret-relative pixels, whatever
            // surface position the caret is drawn at.
            for (int x = clipped.left; x < clipped.right; ++x)
                row[x] ^= caretXor(c, x - origin.x, y - origin.y);
        }
    }
}
}  // namespace

Caret::Caret(WindowManager& wm) : m_wm(wm) {}

std::uint32_t caretXor(const CaretState& c, int x, int y)
{
    // A bitmap caret inverts only inside its own size, by the bitmap's color bits, so white pixels
    // invert fully and black ones do nothing.
    if (c.pattern) {
        if (x < 0 || y < 0 || x >= c.pattern->width() || y >= c.pattern->height())
            return 0;
        return c.pattern->pixel(x, y).value() & kInvert;
    }
    if (c.gray)
        return ((x + y) & 1) ? 0 : kInvert;
    return kInvert;
}

bool Caret::create(HWND owner, HBITMAP bitmap, int width, int height)
{
    if (!m_wm.checked(owner))
        return false;
    // There is one caret per manager, so a new one first removes the old one's pixels.
    destroy();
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
        // A bitmap caret takes its size from the bitmap and ignores the width and height passed
        // in.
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
    // The state starts with a hide count of one, so the caret draws nothing until it is shown.
    c.due = m_wm.now() + m_blinkTime;
    m_state = std::move(c);
    return true;
}

bool Caret::destroy()
{
    if (!m_state.exists())
        return false;
    if (m_state.drawn())
        undraw(m_state.drawnTop);
    m_state = CaretState();
    return true;
}

bool Caret::show(HWND hwnd, bool show)
{
    if (!m_state.exists() || (hwnd && hwnd != m_state.owner))
        return false;
    if (show) {
        // Showing a caret that is already shown leaves the count at zero. For example, from shown:
        // hide twice gives 2, one show gives 1 and the caret is still hidden, and the next show
        // gives 0 and the caret is visible.
        if (m_state.hideCount > 0 && --m_state.hideCount == 0) {
            // A caret that appears starts in its visible phase.
            m_state.blinkOn = true;
            m_state.due = m_wm.now() + m_blinkTime;
        }
    } else {
        ++m_state.hideCount;
    }
    sync();
    return true;
}

bool Caret::setPos(int x, int y)
{
    if (!m_state.exists())
        return false;
    // The caret is taken off at its old place before the position changes, since undraw uses the
    // drawn origin and region.
    if (m_state.drawn())
        undraw(m_state.drawnTop);
    m_state.pos = Point{x, y};
    m_state.blinkOn = true;
    m_state.due = m_wm.now() + m_blinkTime;
    sync();
    return true;
}

bool Caret::pos(POINT* out) const
{
    if (!out)
        return false;
    *out = POINT{m_state.pos.x, m_state.pos.y};
    return true;
}

void Caret::blink()
{
    if (!m_state.exists() || m_blinkTime == INFINITE)
        return;
    const std::uint64_t t = m_wm.now();
    if (t < m_state.due)
        return;
    m_state.blinkOn = !m_state.blinkOn;
    // For example, with a 530 ms period, a due time of 1000 and a clock at 2200, the phase flips
    // once and the next due time is 2730.
    m_state.due = t + m_blinkTime;  // missed periods are one toggle
    sync();
}

int Caret::timeout() const
{
    if (!m_state.exists() || m_blinkTime == INFINITE || m_state.hideCount > 0)
        return -1;
    const std::uint64_t t = m_wm.now();
    // 0 means a toggle is already overdue. The wait is capped at 2^30 ms so that it fits in an
    // int.
    return m_state.due > t ? static_cast<int>(std::min<std::uint64_t>(m_state.due - t, 1u << 30)) : 0;
}

void Caret::undraw(HWND top)
{
    if (!m_state.drawn() || m_state.drawnTop != top)
        return;
    Window* t = m_wm.get(top);
    auto surface = m_state.drawnSurface.lock();
    // A surface that was replaced (resized) or a window that died holds no caret pixels any more.
    if (t && surface && t->surface == surface) {
        xorCaret(*surface, m_state, m_state.drawnRegion, m_state.drawnOrigin);
        m_wm.markDirty(top, m_state.drawnRegion.bounds());
    }
    m_state.drawnTop = nullptr;
    m_state.drawnSurface.reset();
    m_state.drawnRegion = Region();
}

void Caret::sync()
{
    HWND top = m_state.exists() ? m_wm.topLevelOf(m_state.owner) : nullptr;
    bool want = top && m_state.hideCount == 0 && m_state.blinkOn && m_wm.reallyVisible(m_state.owner);
    // While a DC draws on that top-level window the caret stays off, and it comes back on a later
    // sync.
    if (want && m_wm.drawingOn(top))
        want = false;  // something is drawing there: the caret waits
    Window* t = top ? m_wm.get(top) : nullptr;
    Window* o = m_state.exists() ? m_wm.get(m_state.owner) : nullptr;
    if (!t || !t->surface || !o)
        want = false;

    Region region;
    Point origin;
    if (want) {
        const Point off = m_wm.surfaceOffset(m_state.owner);
        // The origin is the owner's surface offset, plus its client origin, plus the caret
        // position. The region is then clipped to the owner's visible area, so a caret at (-2, 0)
        // that is 4 wide shows only its two right columns.
        origin = Point{off.x + o->client.left + m_state.pos.x, off.y + o->client.top + m_state.pos.y};
        region = m_wm.visibleRegion(m_state.owner, true, (o->style & WS_CLIPCHILDREN) != 0,
                                    (o->style & WS_CLIPSIBLINGS) != 0);
        region.intersect(Rect::fromSize(origin.x, origin.y, m_state.width, m_state.height));
        want = !region.isEmpty();
    }
    if (m_state.drawn()) {
        // Nothing is redrawn when the same pixels are already inverted on the same surface.
        if (want && m_state.drawnTop == top && m_state.drawnOrigin.x == origin.x && m_state.drawnOrigin.y == origin.y &&
            m_state.drawnRegion.sameArea(region) && m_state.drawnSurface.lock() == t->surface)
            return;  // already right
        undraw(m_state.drawnTop);
    }
    if (!want)
        return;
    xorCaret(*t->surface, m_state, region, origin);
    m_wm.markDirty(top, region.bounds());
    m_state.drawnTop = top;
    m_state.drawnSurface = t->surface;
    m_state.drawnRegion = region;
    m_state.drawnOrigin = origin;
}

}  // namespace corvane::user

using namespace corvane::user;

namespace {
// Every entry point acts on the current window manager's caret.
WindowManager& wm() { return WindowManager::current(); }
}  // namespace

BOOL CreateCaret(HWND hwnd, HBITMAP bitmap, int width, int height)
{
    return wm().caret().create(hwnd, bitmap, width, height) ? TRUE : FALSE;
}

BOOL DestroyCaret() { return wm().caret().destroy() ? TRUE : FALSE; }
BOOL ShowCaret(HWND hwnd) { return wm().caret().show(hwnd, true) ? TRUE : FALSE; }
BOOL HideCaret(HWND hwnd) { return wm().caret().show(hwnd, false) ? TRUE : FALSE; }
BOOL SetCaretPos(int x, int y) { return wm().caret().setPos(x, y) ? TRUE : FALSE; }
BOOL GetCaretPos(POINT* pt) { return wm().caret().pos(pt) ? TRUE : FALSE; }

BOOL SetCaretBlinkTime(UINT ms)
{
    // Zero is rejected with ERROR_INVALID_PARAMETER. INFINITE is accepted, and blink() and
    // timeout() then treat the caret as never toggling.
    if (ms == 0) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    wm().caret().setBlinkTime(ms);
    return TRUE;
}

UINT GetCaretBlinkTime() { return wm().caret().blinkTime(); }
