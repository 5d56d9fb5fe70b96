// ScrollWindow / ScrollWindowEx: the pixels of the scrolled part move on the
// surface; only what was uncovered (or whose source was hidden) is invalidated.

#include "platform/gdi/GdiApi.h"
#include "platform/gdi/GdiObjects.h"
#include "platform/gdi/RegionObject.h"
#include "platform/user/WindowManager.h"

#include <vector>

namespace corvane::user {

// Moves what is visible of the scroll area by (dx, dy) on the top-level window's surface and
// reports what is left to repaint: NULLREGION, SIMPLEREGION or COMPLEXREGION, or ERROR for a bad
// handle.
int WindowManager::scrollWindow(HWND hwnd, int dx, int dy, const Rect* scroll, const Rect* clip, Region* uncovered,
                                UINT flags)
{
    Window* w = checked(hwnd);
    if (!w)
        return ERROR;
    const Rect clientArea = Rect::fromSize(0, 0, w->client.width(), w->client.height());
    // area is the scroll rectangle inside the client area; limit narrows it further to the clip,
    // and nothing outside limit is written or invalidated.
    const Rect area = scroll ? scroll->intersected(clientArea) : clientArea;
    const Rect limit = clip ? area.intersected(*clip) : area;
    Region invalid;

    if (reallyVisible(hwnd) && (dx || dy)) {
        const HWND top = topLevelOf(hwnd);
        Window* t = get(top);
        // Adding off turns this window's client coordinates into coordinates on the top-level
        // surface.
        const Point off = surfaceOffset(hwnd) + Point{w->client.left, w->client.top};
        // Only pixels that are this window's own, before and after, can move.
        Region visible = visibleRegion(hwnd, true, true, true);
        visible.offset(-off.x, -off.y);
        Region source = visible.intersected(area);
        // Example: client 100 x 60, no rectangles, dy -5: dest is (0,0)-(100,55) and invalid is
        // the strip (0,55)-(100,60).
        Region dest = source;
        dest.offset(dx, dy);
        dest.intersect(limit);
        dest.intersect(visible);
        invalid = Region(limit);
        invalid.subtract(dest);
        if (t && t->surface && !dest.isEmpty()) {
            // The caret is taken off the surface first so its pixels are not copied along with the
            // content.
            caret().undraw(top);
            gdi::Surface& s = *t->surface;
            // from is the source block behind all of dest, in surface coordinates, clipped to the
            // surface.
            const Rect from = dest.bounds().translated(off.x - dx, off.y - dy).intersected(s.rect());
            // Copy the source first: source and destination overlap.
            std::vector<std::uint32_t> copy(static_cast<std::size_t>(from.width()) *
                                            static_cast<std::size_t>(from.height()));
            for (int y = 0; y < from.height(); ++y) {
                const std::uint32_t* row = s.scanline(from.top + y);
                std::copy(row + from.left, row + from.right,
                          copy.begin() + static_cast<std::ptrdiff_t>(y) * from.width());
            }
            for (Rect r : dest.rects()) {
                r = r.translated(off.x, off.y).intersected(s.rect());
                for (int y = r.top; y < r.bottom; ++y) {
                    // Pixels whose source falls outside the copied block are left as they were.
                    const int sy = y - dy - from.top;
                    if (sy < 0 || sy >= from.height())
                        continue;
                    std::uint32_t* row = s.scanline(y);
                    for (int x = r.left; x < r.right; ++x) {
                        const int sx = x - dx - from.left;
                        if (sx >= 0 && sx < from.width())
                            row[x] = copy[static_cast<std::size_t>(sy) * static_cast<std::size_t>(from.width()) +
                                          static_cast<std::size_t>(sx)];
                    }
                }
            }
            markDirty(top, dest.bounds().translated(off.x, off.y));
        }
        // What waited to be painted moves with the pixels.
        if (Window* x = get(hwnd)) {
            // Pending update inside area is shifted and clipped to limit; pending update outside
            // area stays where it was.
            Region pending = x->update.intersected(area);
            if (!pending.isEmpty()) {
                x->update.subtract(area);
                pending.offset(dx, dy);
                pending.intersect(limit);
                x->update.unite(pending);
            }
        }
    } else if (dx || dy) {
        // A hidden window copies nothing; the whole limit needs repainting.
        invalid = Region(limit);
    }

    if ((flags & SW_SCROLLCHILDREN) && get(hwnd)) {
        // The child list is copied because moving children can change it.
        std::vector<HWND> kids = get(hwnd)->children;
        for (HWND c : kids) {
            Window* cw = get(c);
            // With a scroll rectangle only children that overlap the area move; each moved child
            // is repainted whole.
            if (!cw || (scroll && !cw->rect.intersects(area)))
                continue;
            setWindowPos(c, nullptr, cw->rect.left + dx, cw->rect.top + dy, 0, 0,
                         SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOREDRAW);
            invalidate(c, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN);
        }
    }
    // Without SW_INVALIDATE the uncovered region is still reported through uncovered, just not
    // queued for painting.
    if ((flags & SW_INVALIDATE) && !invalid.isEmpty())
        invalidate(hwnd, &invalid, RDW_INVALIDATE | ((flags & SW_ERASE) ? RDW_ERASE : 0));
    caret().sync();
    if (uncovered)
        *uncovered = invalid;
    return invalid.isEmpty() ? NULLREGION : (invalid.isRectangle() ? SIMPLEREGION : COMPLEXREGION);
}

}  // namespace corvane::user

using namespace corvane::user;

int ScrollWindowEx(HWND hwnd, int dx, int dy, const RECT* scroll, const RECT* clip, HRGN update, RECT* updateRect,
                   UINT flags)
{
    // A region handle, if passed, must name a GDI region; it then receives the uncovered region.
    auto* out = update ? corvane::gdi::GdiObjects::getAs<corvane::gdi::RegionObject>(update,
                                                                                     corvane::gdi::ObjectKind::Region)
                       : nullptr;
    if (update && !out) {
        SetLastError(ERROR_INVALID_HANDLE);
        return ERROR;
    }
    Rect s, c;
    if (scroll)
        s = Rect::fromRECT(*scroll);
    if (clip)
        c = Rect::fromRECT(*clip);
    Region uncovered;
    const int kind = WindowManager::current().scrollWindow(hwnd, dx, dy, scroll ? &s : nullptr, clip ? &c : nullptr,
                                                           &uncovered, flags);
    if (kind == ERROR)
        return ERROR;
    if (out)
        out->region() = uncovered;
    if (updateRect)
        *updateRect = uncovered.bounds().toRECT();
    return kind;
}

BOOL ScrollWindow(HWND hwnd, int dx, int dy, const RECT* scroll, const RECT* clip)
{
    WindowManager& wm = WindowManager::current();
    // The caret scrolls with the text it stands in.
    const CaretState& caret = wm.caret().state();
    // The caret moves only if hwnd owns it and, when a scroll rectangle is given, it lies inside
    // that rectangle.
    if (caret.owner == hwnd && (!scroll || Rect::fromRECT(*scroll).contains(caret.pos)))
        wm.caret().setPos(caret.pos.x + dx, caret.pos.y + dy);
    // Without a scroll rectangle the children move too.
    const UINT flags = SW_INVALIDATE | SW_ERASE | (scroll ? 0u : SW_SCROLLCHILDREN);
    // ScrollWindow always invalidates and erases what it uncovers and reduces the region kind to
    // success or failure.
    return ScrollWindowEx(hwnd, dx, dy, scroll, clip, nullptr, nullptr, flags) != ERROR ? TRUE : FALSE;
}
