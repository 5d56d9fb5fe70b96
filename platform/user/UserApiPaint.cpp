// Facade: DCs of windows, invalidation and painting.

#include "platform/user/UserApi.h"

#include "platform/gdi/GdiApi.h"
#include "platform/gdi/GdiObjects.h"
#include "platform/gdi/RegionObject.h"
#include "platform/user/WindowManager.h"

using namespace corvane::user;
using corvane::gdi::Rect;
using corvane::gdi::Region;

namespace {
WindowManager& wm() { return WindowManager::current(); }

// Copies the region only when the handle names a region object; any other handle gives false and
// leaves out untouched.
bool regionOf(HRGN rgn, Region& out)
{
    if (auto* r = corvane::gdi::GdiObjects::getAs<corvane::gdi::RegionObject>(rgn, corvane::gdi::ObjectKind::Region)) {
        out = r->region();
        return true;
    }
    return false;
}
}  // namespace

HDC BeginPaint(HWND hwnd, PAINTSTRUCT* ps) { return wm().beginPaint(hwnd, ps); }
BOOL EndPaint(HWND hwnd, const PAINTSTRUCT* ps) { return wm().endPaint(hwnd, ps) ? TRUE : FALSE; }
HDC GetDC(HWND hwnd) { return wm().getDC(hwnd, nullptr, 0); }
HDC GetWindowDC(HWND hwnd) { return wm().getDC(hwnd, nullptr, DCX_WINDOW); }

HDC GetDCEx(HWND hwnd, HRGN clip, DWORD flags)
{
    Region r;
    // The clip handle is used only when one of the intersect or exclude flags is set and it names
    // a region.
    if ((flags & (DCX_INTERSECTRGN | DCX_EXCLUDERGN)) && regionOf(clip, r)) {
        // The region is in screen coordinates, as WM_NCPAINT hands it out.
        Window* w = wm().get(hwnd);
        if (!w)
            return nullptr;
        // Moves the region from screen coordinates to the window or client origin; with the client
        // at screen (100,50), the rectangle (110,60)-(120,70) becomes (10,10)-(20,20).
        Rect origin = (flags & DCX_WINDOW) ? wm().windowScreenRect(hwnd) : wm().clientScreenRect(hwnd);
        r.offset(-origin.left, -origin.top);
        return wm().getDC(hwnd, &r, flags);
    }
    // Without a usable region, both region flags are stripped so that getDC never gets a region
    // flag without a region.
    return wm().getDC(hwnd, nullptr, flags & ~(DCX_INTERSECTRGN | DCX_EXCLUDERGN));
}

int ReleaseDC(HWND hwnd, HDC hdc) { return wm().releaseDC(hwnd, hdc); }
HWND WindowFromDC(HDC hdc) { return wm().windowFromDC(hdc); }

BOOL InvalidateRect(HWND hwnd, const RECT* rect, BOOL erase)
{
    // A null window invalidates every top-level window, together with its frame and children, and
    // erases it; rect and erase are ignored in this case.
    if (!hwnd) {
        for (HWND t : wm().topLevels())
            wm().invalidate(t, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN);
        return TRUE;
    }
    if (!wm().checked(hwnd))
        return FALSE;
    // For a null rect the empty region is never passed; invalidate gets a null pointer instead.
    Region r = rect ? Region(Rect::fromRECT(*rect)) : Region();
    wm().invalidate(hwnd, rect ? &r : nullptr, RDW_INVALIDATE | (erase ? RDW_ERASE : 0u));
    return TRUE;
}

BOOL InvalidateRgn(HWND hwnd, HRGN rgn, BOOL erase)
{
    if (!wm().checked(hwnd))
        return FALSE;
    Region r;
    // A handle that is not a region object is treated like a null region.
    const bool has = rgn && regionOf(rgn, r);
    wm().invalidate(hwnd, has ? &r : nullptr, RDW_INVALIDATE | (erase ? RDW_ERASE : 0u));
    return TRUE;
}

BOOL ValidateRect(HWND hwnd, const RECT* rect)
{
    if (!wm().checked(hwnd))
        return FALSE;
    Region r = rect ? Region(Rect::fromRECT(*rect)) : Region();
    wm().validate(hwnd, rect ? &r : nullptr);
    return TRUE;
}

BOOL ValidateRgn(HWND hwnd, HRGN rgn)
{
    if (!wm().checked(hwnd))
        return FALSE;
    Region r;
    const bool has = rgn && regionOf(rgn, r);
    wm().validate(hwnd, has ? &r : nullptr);
    return TRUE;
}

BOOL GetUpdateRect(HWND hwnd, RECT* rect, BOOL)
{
    Window* w = wm().checked(hwnd);
    if (!w)
        return FALSE;
    // The bounds are written even when nothing is pending; the return value tells whether anything
    // is, and the erase argument is ignored.
    if (rect)
        *rect = w->update.bounds().toRECT();
    return w->update.isEmpty() ? FALSE : TRUE;
}

int GetUpdateRgn(HWND hwnd, HRGN rgn, BOOL)
{
    Window* w = wm().checked(hwnd);
    auto* r = corvane::gdi::GdiObjects::getAs<corvane::gdi::RegionObject>(rgn, corvane::gdi::ObjectKind::Region);
    if (!w || !r)
        return ERROR;
    r->region() = w->update;
    // An empty update area gives NULLREGION, a single rectangle gives SIMPLEREGION, and anything
    // else gives COMPLEXREGION.
    return w->update.isEmpty() ? NULLREGION : (w->update.isRectangle() ? SIMPLEREGION : COMPLEXREGION);
}

BOOL UpdateWindow(HWND hwnd) { return wm().updateWindow(hwnd, true) ? TRUE : FALSE; }

BOOL RedrawWindow(HWND hwnd, const RECT* rect, HRGN rgn, UINT flags)
{
    if (!hwnd) {
        // Recurses once per top-level window with the same flags and no area.
        for (HWND t : wm().topLevels())
            RedrawWindow(t, nullptr, nullptr, flags);
        return TRUE;
    }
    if (!wm().checked(hwnd))
        return FALSE;
    Region r;
    const Region* area = nullptr;
    // When both a region and a rectangle are given, the region takes precedence.
    if (rgn && regionOf(rgn, r))
        area = &r;
    else if (rect) {
        r = Region(Rect::fromRECT(*rect));
        area = &r;
    }
    // The flags are passed through unchanged, so invalidate also handles the validate and
    // internal-paint bits.
    if (flags & (RDW_INVALIDATE | RDW_VALIDATE | RDW_INTERNALPAINT | RDW_NOINTERNALPAINT))
        wm().invalidate(hwnd, area, flags);
    // RDW_UPDATENOW and RDW_ERASENOW both lead to the same immediate update, and children are
    // included unless RDW_NOCHILDREN is set.
    if (flags & RDW_UPDATENOW)
        wm().updateWindow(hwnd, !(flags & RDW_NOCHILDREN));
    else if (flags & RDW_ERASENOW) {
        // Erasing alone is done by the paint itself here.
        wm().updateWindow(hwnd, !(flags & RDW_NOCHILDREN));
    }
    return TRUE;
}
