/*
 * Keeps the paint bookkeeping of each window and opens device contexts on the surface of its
 * top-level window. invalidate and validate edit a window's update region and its erase, frame and
 * internal-paint flags. nextPaintWindow and updateWindow use those flags to choose who gets
 * WM_PAINT. beginPaint clears them, sends WM_NCPAINT and WM_ERASEBKGND, and opens a DC through
 * getDC that is clipped to the old update region. Each DC from getDC is recorded in m_dcs until
 * releaseDC, which marks its bounds dirty on the top-level surface and resyncs the caret, so
 * getDC/releaseDC and beginPaint/endPaint must be called in pairs.
 */
#include "platform/user/WindowManager.h"

#include "platform/gdi/DeviceContext.h"
#include "platform/gdi/GdiApi.h"

#include <algorithm>

namespace corvane::user {

// The area is in client coordinates, and a null area means the whole client rectangle; windows
// that are not really visible are left untouched. Only the client area enters the update region,
// so the frame is reached only through the RDW_FRAME flag.
void WindowManager::invalidate(HWND hwnd, const Region* area, UINT flags)
{
    Window* w = get(hwnd);
    if (!w || !reallyVisible(hwnd))
        return;
    const Rect clientArea = Rect::fromSize(0, 0, w->client.width(), w->client.height());
    Region part = area ? *area : Region(clientArea);
    part.intersect(clientArea);
    if (flags & RDW_INVALIDATE) {
        if (!part.isEmpty()) {
            w->update.unite(part);
            if (flags & RDW_ERASE)
                w->erasePending = true;
        }
        // The frame flag is set even when the client part is empty, so RDW_FRAME alone still leads
        // to a WM_NCPAINT.
        if ((flags & RDW_FRAME) && !(flags & RDW_NOFRAME))
            w->ncPaintPending = true;
    }
    // The erase request is dropped only once nothing is left to update, and a pending frame paint
    // is kept unless RDW_NOFRAME is also given.
    if (flags & RDW_VALIDATE) {
        w->update.subtract(part);
        if (w->update.isEmpty())
            w->erasePending = false;
        if (flags & RDW_NOFRAME)
            w->ncPaintPending = false;
    }
    if (flags & RDW_INTERNALPAINT)
        w->internalPaint = true;
    if (flags & RDW_NOINTERNALPAINT)
        w->internalPaint = false;

    // Children are visited with RDW_ALLCHILDREN, otherwise only when RDW_NOCHILDREN is absent and
    // this window does not clip its children.
    const bool children = (flags & RDW_ALLCHILDREN) || (!(flags & RDW_NOCHILDREN) && !(w->style & WS_CLIPCHILDREN));
    if (!children)
        return;
    // The children's share of the area, in their own client coordinates.
    Region whole = area ? *area : Region(clientArea);
    whole.intersect(clientArea);
    const std::vector<HWND> kids = w->shownChildren;
    for (HWND c : kids) {
        Window* cw = get(c);
        if (!cw || !cw->visibleFlag())
            continue;
        const Rect cr = cw->rect;  // already in this window's client coordinates
        if (!whole.intersects(cr))
            continue;
        Region sub = whole.intersected(cr);
        // Moves the share from parent-client coordinates to child-client coordinates. For example,
        // with the child at rect.left 10 and client.left 2, a parent x of 15 becomes child x 3.
        sub.offset(-(cr.left + cw->client.left), -(cr.top + cw->client.top));
        UINT childFlags = flags & ~RDW_NOCHILDREN;
        // A child whose window (not only its client area) is touched repaints its frame too.
        if (flags & RDW_INVALIDATE)
            childFlags |= RDW_FRAME;
        invalidate(c, &sub, childFlags);
    }
}

void WindowManager::invalidateFrame(HWND hwnd)
{
    Window* w = get(hwnd);
    if (w && reallyVisible(hwnd))
        w->ncPaintPending = true;
}

// Touches only this window's client update region: neither children nor the pending frame paint
// are cleared, since RDW_NOFRAME is not passed.
void WindowManager::validate(HWND hwnd, const Region* area) { invalidate(hwnd, area, RDW_VALIDATE | RDW_NOCHILDREN); }

// Top-levels are tried from the back of m_topLevels, each one before its descendants. A minimized
// window and its whole subtree are skipped; the first window found with an update region, a
// pending frame or an internal paint is returned.
HWND WindowManager::nextPaintWindow() const
{
    auto needsPaint = [](const Window& w) { return !w.update.isEmpty() || w.ncPaintPending || w.internalPaint; };
    // Hidden windows hold nothing to paint: only the shown ones are walked,
    // the bottom child first, since a sibling above paints after the one below it.
    const WalkOrder painting{true, true};
    for (auto it = m_topLevels.rbegin(); it != m_topLevels.rend(); ++it) {
        const Window* t = get(*it);
        if (!t || !t->visibleFlag() || (t->style & WS_MINIMIZE))
            continue;
        if (needsPaint(*t))
            return *it;
        HWND found = nullptr;
        forEachDescendant(
            *it,
            [&](HWND h, const Window& w) {
                if (w.style & WS_MINIMIZE)
                    return Walk::SkipChildren;
                if (!needsPaint(w))
                    return Walk::Continue;
                found = h;
                return Walk::Stop;
            },
            painting);
        if (found)
            return found;
    }
    return nullptr;
}

bool WindowManager::updateWindow(HWND hwnd, bool withChildren)
{
    Window* w = checked(hwnd);
    if (!w)
        return false;
    // WM_PAINT is dispatched at once rather than queued, stamped with the current time and cursor.
    if (reallyVisible(hwnd) && (!w->update.isEmpty() || w->ncPaintPending || w->internalPaint)) {
        MSG m{hwnd, WM_PAINT, 0, 0, static_cast<DWORD>(now()), m_cursor};
        dispatch(m);
    }
    if (withChildren) {
        // The paint handler may have destroyed the window, so it is looked up again. A window that
        // has gone still counts as success.
        w = get(hwnd);
        if (!w)
            return true;
        // A hidden child and everything in it has nothing to paint: only the
        // shown ones are visited, so a window with many hidden children
        // (editors of rows) stays cheap. Bottom child first, as above.
        const std::vector<HWND> kids(w->shownChildren.rbegin(), w->shownChildren.rend());
        for (HWND c : kids)
            updateWindow(c, true);
    }
    return true;
}

// The result is in the surface coordinates of the top-level window, so it can clip a DC on that
// surface directly. client picks the client rectangle over the whole window rectangle.
Region WindowManager::visibleRegion(HWND hwnd, bool client, bool clipChildren, bool clipSiblings) const
{
    Window* w = get(hwnd);
    if (!w || !reallyVisible(hwnd))
        return Region();
    const Point off = surfaceOffset(hwnd);
    auto surfaceRect = [&](HWND h) {
        Point o = surfaceOffset(h);
        Window* x = get(h);
        return Rect::fromSize(o.x, o.y, x->rect.width(), x->rect.height());
    };
    Rect area = client ? w->client.translated(off.x, off.y) : surfaceRect(hwnd);
    Region r(area);
    // Up the parent chain: each parent's client area, and the siblings above
    // where they clip.
    forEachAncestor(hwnd, [&](HWND h, const Window& x) {
        const Window* p = x.isChild() ? get(x.parent) : nullptr;
        // The walk stops at the first window that is not a child, so a top-level contributes no
        // parent clip.
        if (!p)
            return false;
        Point po = surfaceOffset(x.parent);
        r.intersect(p->client.translated(po.x, po.y));
        // The clipSiblings argument decides for the window itself, and each ancestor's own
        // WS_CLIPSIBLINGS decides for that ancestor.
        const bool siblings = h == hwnd ? clipSiblings : (x.style & WS_CLIPSIBLINGS) != 0;
        if (siblings) {
            for (HWND s : p->shownChildren) {
                if (s == h)
                    break;  // only the siblings above
                r.subtract(surfaceRect(s));
            }
        }
        return true;
    });
    if (clipChildren)
        for (HWND c : w->shownChildren)
            r.subtract(surfaceRect(c));
    // Anything outside the top-level surface is cut off last.
    if (Window* top = get(topLevelOf(hwnd)); top && top->surface)
        r.intersect(top->surface->rect());
    return r;
}

HDC WindowManager::getDC(HWND hwnd, const Region* clip, DWORD flags)
{
    // A null hwnd gives a DC on a shared 1 x 1 surface with an empty visible region.
    if (!hwnd) {
        // The screen DC: measuring only, nothing it draws is shown.
        if (!m_screen)
            m_screen = gdi::Surface::create(1, 1);
        return gdi::CreateSurfaceDC(m_screen, {}, Region());
    }
    Window* w = checked(hwnd);
    if (!w)
        return nullptr;
    HWND top = topLevelOf(hwnd);
    Window* t = get(top);
    if (!t || !t->surface)
        return nullptr;
    const bool window = (flags & DCX_WINDOW) != 0;
    const bool clipChildren = (flags & DCX_CLIPCHILDREN) || (w->style & WS_CLIPCHILDREN);
    const bool clipSiblings = (flags & DCX_CLIPSIBLINGS) || (w->style & WS_CLIPSIBLINGS);
    Region vis = visibleRegion(hwnd, !window, clipChildren, clipSiblings);
    Point off = surfaceOffset(hwnd);
    // Without DCX_WINDOW the DC origin is the client corner, so drawing coordinates are client
    // coordinates.
    if (!window)
        off = off + Point{w->client.left, w->client.top};
    // The caller's region is in the DC's own coordinates and is moved onto the surface first. When
    // both flags are set, DCX_INTERSECTRGN wins.
    if (clip && (flags & (DCX_INTERSECTRGN | DCX_EXCLUDERGN))) {
        Region c = *clip;
        c.offset(off.x, off.y);
        if (flags & DCX_INTERSECTRGN)
            vis.intersect(c);
        else
            vis.subtract(c);
    }
    // The caret's pixels leave the surface while anything draws on it.
    m_caret.undraw(top);
    HDC dc = gdi::CreateSurfaceDC(t->surface, off, vis);
    if (dc)
        m_dcs[dc] = OpenDC{hwnd, top};
    return dc;
}

// The hwnd argument is ignored. A DC not made by getDC is only deleted: no dirty marking and no
// caret sync.
int WindowManager::releaseDC(HWND, HDC hdc)
{
    auto it = m_dcs.find(hdc);
    if (it != m_dcs.end()) {
        if (gdi::DeviceContext* dc = gdi::DeviceContext::get(hdc))
            markDirty(it->second.top, dc->visibleRegion().bounds());
        m_dcs.erase(it);
        const BOOL done = DeleteDC(hdc);
        m_caret.sync();
        return done ? 1 : 0;
    }
    return DeleteDC(hdc) ? 1 : 0;
}

HWND WindowManager::windowFromDC(HDC hdc) const
{
    auto it = m_dcs.find(hdc);
    return it == m_dcs.end() ? nullptr : it->second.hwnd;
}

HDC WindowManager::beginPaint(HWND hwnd, PAINTSTRUCT* ps)
{
    Window* w = checked(hwnd);
    if (!w || !ps)
        return nullptr;
    // The frame is painted first, with wParam 1. Its handler may destroy the window, in which case
    // no DC is returned.
    if (w->ncPaintPending) {
        w->ncPaintPending = false;
        send(hwnd, WM_NCPAINT, 1, 0);
        w = get(hwnd);
        if (!w)
            return nullptr;
    }
    // The update state is taken and cleared before drawing, so an invalidation made during the
    // paint calls for another WM_PAINT.
    Region update = w->update;
    w->update = Region();
    w->internalPaint = false;
    const bool erase = w->erasePending;
    w->erasePending = false;

    Region clip = update;
    HDC dc = getDC(hwnd, &clip, DCX_INTERSECTRGN);
    *ps = PAINTSTRUCT{};
    ps->hdc = dc;
    ps->rcPaint = update.bounds().toRECT();
    ps->fErase = FALSE;
    if (dc && erase)
        ps->fErase = send(hwnd, WM_ERASEBKGND, reinterpret_cast<WPARAM>(dc), 0) ? FALSE : TRUE;
    return dc;
}

bool WindowManager::endPaint(HWND hwnd, const PAINTSTRUCT* ps)
{
    if (!ps || !ps->hdc)
        return false;
    releaseDC(hwnd, ps->hdc);
    return true;
}

void WindowManager::markDirty(HWND topLevel, const Rect& r)
{
    Window* t = get(topLevel);
    if (!t || !t->surface)
        return;
    // The dirty rectangle only grows (a union), clipped to the surface bounds.
    t->dirty = t->dirty.united(r.intersected(t->surface->rect()));
}

void WindowManager::resizeSurface(HWND hwnd)
{
    Window* w = get(hwnd);
    if (!w || w->isChild())
        return;
    // Child windows have no surface. The new surface is sized to the window with at least 1 x 1
    // and is wholly dirty. If creation fails, the old surface stays.
    auto s = gdi::Surface::create(std::max(1, w->rect.width()), std::max(1, w->rect.height()));
    if (s) {
        w->surface = s;
        w->dirty = s->rect();
    }
}

bool WindowManager::drawingOn(HWND top) const
{
    // True while any DC opened on that top-level window has not yet been released.
    for (const auto& dc : m_dcs)
        if (dc.second.top == top)
            return true;
    return false;
}

}  // namespace corvane::user
