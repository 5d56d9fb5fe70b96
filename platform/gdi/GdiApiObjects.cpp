// Facade: device contexts, their state, clipping, regions and objects.
#include "platform/gdi/Bitmap.h"
#include "platform/gdi/Brush.h"
#include "platform/gdi/DeviceContext.h"
#include "platform/gdi/GdiApi.h"
#include "platform/gdi/GdiObjects.h"
#include "platform/gdi/Palette.h"
#include "platform/gdi/Pen.h"
#include "platform/gdi/RegionObject.h"
#include "platform/gdi/SysColors.h"

#include <algorithm>

using namespace corvane::gdi;

namespace {

// Looks up the DC and records ERROR_INVALID_HANDLE when the handle is unknown; each caller still
// returns its own failure value (ERROR, 0, FALSE or null).
DeviceContext* dcOrFail(HDC hdc)
{
    DeviceContext* dc = DeviceContext::get(hdc);
    if (!dc)
        SetLastError(ERROR_INVALID_HANDLE);
    return dc;
}

Region* regionOf(HRGN h)
{
    // getAs also checks the kind, so a pen or brush handle passed as an HRGN gives null here
    // instead of a misread object; the returned pointer is into the object held by the GdiObjects
    // table.
    auto* r = GdiObjects::getAs<RegionObject>(h, ObjectKind::Region);
    return r ? &r->region() : nullptr;
}

int complexity(const Region& r)
{
    // Maps a region to the GDI result codes: no rectangles gives NULLREGION, exactly one gives
    // SIMPLEREGION, more gives COMPLEXREGION.
    return r.isEmpty() ? NULLREGION : r.rects().size() == 1 ? SIMPLEREGION : COMPLEXREGION;
}

// Rectangle given in logical coordinates, in device units relative to the DC origin.
Rect logicalRectToDevice(const DeviceContext& dc, int l, int t, int r, int b)
{
    // Both corners are mapped, then min/max puts them back in order, so logical (10,10)-(0,0)
    // still gives a rectangle with left <= right and top <= bottom.
    Point a = dc.logicalToDevice({l, t});
    Point c = dc.logicalToDevice({r, b});
    return Rect{std::min(a.x, c.x), std::min(a.y, c.y), std::max(a.x, c.x), std::max(a.y, c.y)};
}

// The clip region a DC has when none is selected: its whole area, relative to its origin.
Region unclipped(DeviceContext& dc)
{
    // With no target surface the result is an empty region, so clipping on a DC without a surface
    // leaves nothing visible.
    Surface* s = dc.target();
    if (!s)
        return {};
    Region r(s->rect());
    // Shifts the surface rectangle by the negated origin; a 100x50 surface with origin (20,10)
    // gives (-20,-10)-(80,40).
    r.offset(-dc.origin().x, -dc.origin().y);
    return r;
}

int clipResult(DeviceContext& dc) { return complexity(dc.effectiveClip()); }

// Narrows the DC's clip region by a logical rectangle (starting from the whole
// area when none is selected); the complexity of what is left.
int changeClip(HDC hdc, int left, int top, int right, int bottom, void (Region::*change)(const Rect&))
{
    // The change is a member pointer (intersect or subtract), so both clip-rectangle calls share
    // this path.
    DeviceContext* dc = dcOrFail(hdc);
    if (!dc)
        return ERROR;
    auto& clip = dc->state().clip;
    // A missing clip means the whole area; it is made explicit first so the intersect or subtract
    // has a base to work on.
    if (!clip)
        clip = unclipped(*dc);
    ((*clip).*change)(logicalRectToDevice(*dc, left, top, right, bottom));
    return clipResult(*dc);
}

}  // namespace

HDC CreateCompatibleDC(HDC hdc)
{
    // A null source DC is allowed; a non-null one must be known, though the new DC is a memory DC
    // whatever the source is.
    if (hdc && !DeviceContext::get(hdc)) {
        SetLastError(ERROR_INVALID_HANDLE);
        return nullptr;
    }
    return DeviceContext::add(DeviceContext::memory());
}

BOOL DeleteDC(HDC hdc)
{
    // destroy reports false for an unknown handle, which becomes FALSE plus ERROR_INVALID_HANDLE.
    if (!DeviceContext::destroy(hdc)) {
        SetLastError(ERROR_INVALID_HANDLE);
        return FALSE;
    }
    return TRUE;
}

HGDIOBJ SelectObject(HDC hdc, HGDIOBJ obj)
{
    DeviceContext* dc = dcOrFail(hdc);
    GdiObject* o = GdiObjects::get(obj);
    if (!dc || !o) {
        SetLastError(ERROR_INVALID_HANDLE);
        return nullptr;
    }
    auto& st = dc->state();
    // Stores the generic handle into a slot of a more specific handle type by casting to that
    // slot's type.
    auto swap = [](auto& slot, HGDIOBJ value) {
        HGDIOBJ previous = slot;
        slot = static_cast<std::remove_reference_t<decltype(slot)>>(value);
        return previous;
    };
    switch (o->kind()) {
    case ObjectKind::Pen: {
        // When nothing is selected the previous object is reported as the stock default, so
        // callers can always select the returned handle back.
        HGDIOBJ prev = st.pen ? HGDIOBJ(st.pen) : GdiObjects::stock(BLACK_PEN);
        swap(st.pen, obj);
        return prev;
    }
    case ObjectKind::Brush: {
        HGDIOBJ prev = st.brush ? HGDIOBJ(st.brush) : GdiObjects::stock(WHITE_BRUSH);
        swap(st.brush, obj);
        return prev;
    }
    case ObjectKind::Font: {
        HGDIOBJ prev = st.font ? HGDIOBJ(st.font) : GdiObjects::stock(SYSTEM_FONT);
        swap(st.font, obj);
        return prev;
    }
    // Bitmap selection, including what it returns, is left to the DC itself.
    case ObjectKind::Bitmap: return dc->selectBitmap(static_cast<HBITMAP>(obj));
    case ObjectKind::Region: {
        // Selecting a region sets the clip; the result is the region kind.
        int r = SelectClipRgn(hdc, static_cast<HRGN>(obj));
        // The region kind is returned packed into the handle value, for example SIMPLEREGION for a
        // one-rectangle region, ERROR on failure.
        return reinterpret_cast<HGDIOBJ>(static_cast<std::uintptr_t>(r));
    }
    case ObjectKind::Palette: return SelectPalette(hdc, static_cast<HPALETTE>(obj), FALSE);
    }
    // Reached only for a kind not handled above.
    return nullptr;
}

HGDIOBJ GetCurrentObject(HDC hdc, UINT type)
{
    DeviceContext* dc = dcOrFail(hdc);
    if (!dc)
        return nullptr;
    auto& st = dc->state();
    switch (type) {
    // Same stock defaults as SelectObject, so both report the same object for an unselected slot.
    case OBJ_PEN: return st.pen ? HGDIOBJ(st.pen) : GdiObjects::stock(BLACK_PEN);
    case OBJ_BRUSH: return st.brush ? HGDIOBJ(st.brush) : GdiObjects::stock(WHITE_BRUSH);
    case OBJ_FONT: return st.font ? HGDIOBJ(st.font) : GdiObjects::stock(SYSTEM_FONT);
    case OBJ_BITMAP: return dc->bitmap();
    case OBJ_PAL: return st.palette ? HGDIOBJ(st.palette) : GdiObjects::stock(DEFAULT_PALETTE);
    // Other object types, including OBJ_REGION, give null.
    default: return nullptr;
    }
}

int SaveDC(HDC hdc)
{
    DeviceContext* dc = dcOrFail(hdc);
    // 0 is the failure value, so a bad handle cannot be told apart from a failed save.
    return dc ? dc->save() : 0;
}

BOOL RestoreDC(HDC hdc, int saved)
{
    DeviceContext* dc = dcOrFail(hdc);
    return dc && dc->restore(saved) ? TRUE : FALSE;
}

// Expands to a Set/Get pair for one COLORREF field of the DC state; Set answers the previous value
// and both answer failValue for a bad handle.
#define CORVANE_DC_SETTER(Name, Type, field, failValue)                                                                \
    Type Set##Name(HDC hdc, Type value)                                                                                \
    {                                                                                                                  \
        DeviceContext* dc = dcOrFail(hdc);                                                                             \
        if (!dc)                                                                                                       \
            return failValue;                                                                                          \
        Type previous = dc->state().field;                                                                             \
        dc->state().field = value;                                                                                     \
        return previous;                                                                                               \
    }                                                                                                                  \
    Type Get##Name(HDC hdc)                                                                                            \
    {                                                                                                                  \
        DeviceContext* dc = dcOrFail(hdc);                                                                             \
        return dc ? dc->state().field : failValue;                                                                     \
    }

// 0xFFFFFFFF is CLR_INVALID, the GDI failure value for colours.
CORVANE_DC_SETTER(TextColor, COLORREF, textColor, 0xFFFFFFFFu)
CORVANE_DC_SETTER(BkColor, COLORREF, bkColor, 0xFFFFFFFFu)
#undef CORVANE_DC_SETTER

// The DC's small integer modes: Set* refuses a value outside the mode's range
// and answers the previous value; both answer 0 for a bad handle.
static int setMode(HDC hdc, int DeviceContext::State::*field, int value, bool valid)
{
    DeviceContext* dc = dcOrFail(hdc);
    // An out-of-range value leaves the field unchanged and returns the same 0 as a bad handle;
    // SetROP2(hdc, 17) fails this way.
    if (!dc || !valid)
        return 0;
    int previous = dc->state().*field;
    dc->state().*field = value;
    return previous;
}

static int getMode(HDC hdc, int DeviceContext::State::*field)
{
    DeviceContext* dc = dcOrFail(hdc);
    return dc ? dc->state().*field : 0;
}

int SetBkMode(HDC hdc, int mode)
{
    // Only TRANSPARENT and OPAQUE are accepted as background modes.
    return setMode(hdc, &DeviceContext::State::bkMode, mode, mode == TRANSPARENT || mode == OPAQUE);
}
int GetBkMode(HDC hdc) { return getMode(hdc, &DeviceContext::State::bkMode); }
int SetROP2(HDC hdc, int rop2) { return setMode(hdc, &DeviceContext::State::rop2, rop2, rop2 >= 1 && rop2 <= 16); }
int GetROP2(HDC hdc) { return getMode(hdc, &DeviceContext::State::rop2); }
int SetStretchBltMode(HDC hdc, int mode)
{
    return setMode(hdc, &DeviceContext::State::stretchMode, mode, mode >= BLACKONWHITE && mode <= HALFTONE);
}
int GetStretchBltMode(HDC hdc) { return getMode(hdc, &DeviceContext::State::stretchMode); }

static BOOL setPoint(HDC hdc, Point DeviceContext::State::*field, Point value, POINT* previous, bool relative)
{
    DeviceContext* dc = dcOrFail(hdc);
    if (!dc)
        return FALSE;
    // A reference into the DC state, so the assignment below changes the DC directly.
    Point& p = dc->state().*field;
    if (previous)
        *previous = POINT{p.x, p.y};
    // Relative mode adds to the current point: origin (10,5) offset by (3,-2) becomes (13,3), and
    // previous receives (10,5).
    p = relative ? p + value : value;
    return TRUE;
}

static BOOL getPoint(HDC hdc, Point DeviceContext::State::*field, POINT* out)
{
    DeviceContext* dc = dcOrFail(hdc);
    // A null output pointer is a failure here, unlike setPoint, where previous may be null.
    if (!dc || !out)
        return FALSE;
    Point p = dc->state().*field;
    *out = POINT{p.x, p.y};
    return TRUE;
}

BOOL SetBrushOrgEx(HDC hdc, int x, int y, POINT* previous)
{
    return setPoint(hdc, &DeviceContext::State::brushOrigin, {x, y}, previous, false);
}
BOOL GetBrushOrgEx(HDC hdc, POINT* org) { return getPoint(hdc, &DeviceContext::State::brushOrigin, org); }
BOOL SetViewportOrgEx(HDC hdc, int x, int y, POINT* previous)
{
    return setPoint(hdc, &DeviceContext::State::viewportOrigin, {x, y}, previous, false);
}
BOOL OffsetViewportOrgEx(HDC hdc, int dx, int dy, POINT* previous)
{
    return setPoint(hdc, &DeviceContext::State::viewportOrigin, {dx, dy}, previous, true);
}
BOOL GetViewportOrgEx(HDC hdc, POINT* org) { return getPoint(hdc, &DeviceContext::State::viewportOrigin, org); }
BOOL SetWindowOrgEx(HDC hdc, int x, int y, POINT* previous)
{
    return setPoint(hdc, &DeviceContext::State::windowOrigin, {x, y}, previous, false);
}
BOOL GetWindowOrgEx(HDC hdc, POINT* org) { return getPoint(hdc, &DeviceContext::State::windowOrigin, org); }

BOOL LPtoDP(HDC hdc, POINT* pts, int count)
{
    DeviceContext* dc = dcOrFail(hdc);
    // A null array is accepted only with count 0, which succeeds without doing anything; a
    // negative count always fails.
    if (!dc || (!pts && count > 0) || count < 0)
        return FALSE;
    for (int i = 0; i < count; ++i) {
        Point p = dc->logicalToDevice({pts[i].x, pts[i].y});
        pts[i] = POINT{p.x, p.y};
    }
    return TRUE;
}

BOOL DPtoLP(HDC hdc, POINT* pts, int count)
{
    DeviceContext* dc = dcOrFail(hdc);
    if (!dc || (!pts && count > 0) || count < 0)
        return FALSE;
    for (int i = 0; i < count; ++i) {
        // The device position of logical (0,0) is subtracted from each point; logicalToDevice
        // itself is not inverted.
        Point d = dc->logicalToDevice({0, 0});
        pts[i] = POINT{pts[i].x - d.x, pts[i].y - d.y};
    }
    return TRUE;
}

int GetDeviceCaps(HDC hdc, int index)
{
    DeviceContext* dc = dcOrFail(hdc);
    if (!dc)
        return 0;
    Surface* s = dc->target();
    switch (index) {
    case HORZRES: return s ? s->width() : 0;
    case VERTRES: return s ? s->height() : 0;
    // Only two depths are reported, 1 for a monochrome DC and 32 otherwise.
    case BITSPIXEL: return dc->isMonochrome() ? 1 : 32;
    case PLANES: return 1;
    // -1 is the value GDI gives for devices with more than 256 colours.
    case NUMCOLORS: return -1;
    case LOGPIXELSX:
    case LOGPIXELSY: return 96;
    case RASTERCAPS: return RC_BITBLT | RC_STRETCHBLT;  // no palette device
    case SIZEPALETTE: return 0;
    default: return 0;
    }
}

HPALETTE SelectPalette(HDC hdc, HPALETTE pal, BOOL)
{
    DeviceContext* dc = dcOrFail(hdc);
    // The palette handle must name a palette object, so a stale handle fails; the third argument
    // is ignored.
    if (!dc || !GdiObjects::getAs<Palette>(pal, ObjectKind::Palette))
        return nullptr;
    // An unset palette is reported as the stock DEFAULT_PALETTE, matching GetCurrentObject.
    HPALETTE previous = dc->state().palette ? dc->state().palette
                                            : static_cast<HPALETTE>(GdiObjects::stock(DEFAULT_PALETTE));
    dc->state().palette = pal;
    return previous;
}

// Uses DeviceContext::get directly, so a bad handle returns UINT(-1) without setting the last
// error.
UINT RealizePalette(HDC hdc)
{
    // A 32-bit surface has no hardware palette to map into.
    return DeviceContext::get(hdc) ? 0 : UINT(-1);
}

// ---- Clipping ---------------------------------------------------------------

int IntersectClipRect(HDC hdc, int left, int top, int right, int bottom)
{
    // Intersecting with a rectangle when no clip is set starts from the whole surface.
    return changeClip(hdc, left, top, right, bottom, &Region::intersect);
}

int ExcludeClipRect(HDC hdc, int left, int top, int right, int bottom)
{
    // Excluding a rectangle when no clip is set cuts it out of the whole surface.
    return changeClip(hdc, left, top, right, bottom, &Region::subtract);
}

int ExtSelectClipRgn(HDC hdc, HRGN rgn, int mode)
{
    DeviceContext* dc = dcOrFail(hdc);
    if (!dc)
        return ERROR;
    auto& clip = dc->state().clip;
    if (!rgn) {
        // A null region only makes sense with RGN_COPY, where it removes the clip; the other modes
        // fail.
        if (mode != RGN_COPY)
            return ERROR;
        clip.reset();
        return clipResult(*dc);
    }
    Region* r = regionOf(rgn);
    if (!r) {
        SetLastError(ERROR_INVALID_HANDLE);
        return ERROR;
    }
    // Combining works on a copy of the current clip, or the whole area when there is none, so an
    // unknown mode returns ERROR with the clip unchanged.
    Region current = clip ? *clip : unclipped(*dc);
    switch (mode) {
    case RGN_COPY: current = *r; break;
    case RGN_AND: current.intersect(*r); break;
    case RGN_OR: current.unite(*r); break;
    case RGN_DIFF: current.subtract(*r); break;
    case RGN_XOR: current.exclusiveOr(*r); break;
    default: return ERROR;
    }
    clip = std::move(current);  // the DC keeps its own copy
    return clipResult(*dc);
}

int SelectClipRgn(HDC hdc, HRGN rgn) { return ExtSelectClipRgn(hdc, rgn, RGN_COPY); }

int GetClipBox(HDC hdc, RECT* rect)
{
    DeviceContext* dc = dcOrFail(hdc);
    if (!dc || !rect)
        return ERROR;
    *rect = dc->clipBox().toRECT();
    // The result code comes from the effective clip, so it matches the rectangle just written.
    return clipResult(*dc);
}

int GetClipRgn(HDC hdc, HRGN rgn)
{
    DeviceContext* dc = dcOrFail(hdc);
    Region* r = regionOf(rgn);
    // -1 for a bad DC or region, 0 when no clip is selected (rgn is left untouched), 1 after
    // copying the clip into rgn.
    if (!dc || !r)
        return -1;
    if (!dc->state().clip)
        return 0;
    *r = *dc->state().clip;
    return 1;
}

BOOL PtVisible(HDC hdc, int x, int y)
{
    DeviceContext* dc = dcOrFail(hdc);
    // The point is mapped with toSurface before the test against the effective clip.
    return dc && dc->effectiveClip().contains(dc->toSurface({x, y})) ? TRUE : FALSE;
}

BOOL RectVisible(HDC hdc, const RECT* rect)
{
    DeviceContext* dc = dcOrFail(hdc);
    if (!dc || !rect)
        return FALSE;
    Point a = dc->toSurface({rect->left, rect->top});
    // Only the top-left corner is mapped; width and height are kept, so (10,10)-(30,20) with a
    // corner mapped to (15,12) tests (15,12)-(35,22).
    Rect r{a.x, a.y, a.x + (rect->right - rect->left), a.y + (rect->bottom - rect->top)};
    return dc->effectiveClip().intersects(r) ? TRUE : FALSE;
}

// ---- Regions -----------------------------------------------------------------

HRGN CreateRectRgn(int left, int top, int right, int bottom)
{
    // Corners are normalized: CreateRectRgn(50,0,10,20) covers (10,0)-(50,20).
    Rect r{std::min(left, right), std::min(top, bottom), std::max(left, right), std::max(top, bottom)};
    // The GdiObjects table owns the new region; it lives until DeleteObject.
    return static_cast<HRGN>(GdiObjects::add(std::make_unique<RegionObject>(Region(r))));
}

HRGN CreateRectRgnIndirect(const RECT* rect)
{
    // Null input sets ERROR_INVALID_PARAMETER, unlike the handle failures elsewhere.
    if (!rect) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    return CreateRectRgn(rect->left, rect->top, rect->right, rect->bottom);
}

int CombineRgn(HRGN dst, HRGN src1, HRGN src2, int mode)
{
    Region* d = regionOf(dst);
    Region* a = regionOf(src1);
    // src2 is neither looked up nor required for RGN_COPY, so it may be null there.
    Region* b = mode == RGN_COPY ? nullptr : regionOf(src2);
    if (!d || !a || (mode != RGN_COPY && !b)) {
        SetLastError(ERROR_INVALID_HANDLE);
        return ERROR;
    }
    Region result = *a;
    switch (mode) {
    case RGN_COPY: break;
    case RGN_AND: result.intersect(*b); break;
    case RGN_OR: result.unite(*b); break;
    case RGN_DIFF: result.subtract(*b); break;
    case RGN_XOR: result.exclusiveOr(*b); break;
    // An unknown mode returns before dst is written.
    default: return ERROR;
    }
    *d = std::move(result);  // dst may be one of the sources
    return complexity(*d);
}

int OffsetRgn(HRGN rgn, int dx, int dy)
{
    Region* r = regionOf(rgn);
    if (!r)
        return ERROR;
    // Moves the region in place; the result code is unchanged by an offset.
    r->offset(dx, dy);
    return complexity(*r);
}

BOOL PtInRegion(HRGN rgn, int x, int y)
{
    Region* r = regionOf(rgn);
    return r && r->contains({x, y}) ? TRUE : FALSE;
}

BOOL RectInRegion(HRGN rgn, const RECT* rect)
{
    Region* r = regionOf(rgn);
    // A null rectangle gives FALSE rather than an error.
    return r && rect && r->intersects(Rect::fromRECT(*rect)) ? TRUE : FALSE;
}

int GetRgnBox(HRGN rgn, RECT* rect)
{
    Region* r = regionOf(rgn);
    if (!r || !rect)
        return ERROR;
    *rect = r->bounds().toRECT();
    return complexity(*r);
}

BOOL SetRectRgn(HRGN rgn, int left, int top, int right, int bottom)
{
    Region* r = regionOf(rgn);
    if (!r)
        return FALSE;
    *r = Region(Rect{std::min(left, right), std::min(top, bottom), std::max(left, right), std::max(top, bottom)});
    return TRUE;
}

BOOL EqualRgn(HRGN a, HRGN b)
{
    Region* ra = regionOf(a);
    Region* rb = regionOf(b);
    if (!ra || !rb)
        return ERROR;
    // Compares the two regions with sameArea.
    return ra->sameArea(*rb) ? TRUE : FALSE;
}

// ---- Objects --------------------------------------------------------------------

HGDIOBJ GetStockObject(int index) { return GdiObjects::stock(index); }

BOOL DeleteObject(HGDIOBJ obj) { return GdiObjects::destroy(obj) ? TRUE : FALSE; }

int GetObject(HGDIOBJ obj, int size, LPVOID out)
{
    GdiObject* o = GdiObjects::get(obj);
    // A negative size is refused with ERROR_INVALID_HANDLE, the same error as an unknown handle.
    if (!o || size < 0) {
        SetLastError(ERROR_INVALID_HANDLE);
        return 0;
    }
    // Follows the describe rules: the needed size when out is null, 0 when size is too small.
    return o->describe(size, out);
}

// The ANSI name forwards to GetObject.
int GetObjectA(HGDIOBJ obj, int size, LPVOID out) { return GetObject(obj, size, out); }

DWORD GetObjectType(HGDIOBJ obj)
{
    // Objects in the GDI table are checked first, then the handle is tried as a DC.
    if (GdiObject* o = GdiObjects::get(obj)) {
        switch (o->kind()) {
        case ObjectKind::Pen: return OBJ_PEN;
        case ObjectKind::Brush: return OBJ_BRUSH;
        case ObjectKind::Bitmap: return OBJ_BITMAP;
        case ObjectKind::Region: return OBJ_REGION;
        case ObjectKind::Font: return OBJ_FONT;
        case ObjectKind::Palette: return OBJ_PAL;
        }
    }
    if (DeviceContext* dc = DeviceContext::get(static_cast<HDC>(obj)))
        return dc->kind() == DeviceContext::Kind::Memory ? OBJ_MEMDC : OBJ_DC;
    // 0 when the handle is neither a GDI object nor a DC.
    return 0;
}

HBRUSH CreateSolidBrush(COLORREF color)
{
    return static_cast<HBRUSH>(GdiObjects::add(Brush::solid(Color::fromColorRef(color))));
}

HBRUSH CreatePatternBrush(HBITMAP bitmap)
{
    auto* bm = GdiObjects::getAs<Bitmap>(bitmap, ObjectKind::Bitmap);
    if (!bm) {
        SetLastError(ERROR_INVALID_HANDLE);
        return nullptr;
    }
    // The brush is built from the bitmap's surface.
    return static_cast<HBRUSH>(GdiObjects::add(Brush::pattern(bm->surface())));
}

HBRUSH CreateBrushIndirect(const LOGBRUSH* lb)
{
    if (!lb)
        return nullptr;
    // Styles other than solid, null and pattern, such as hatched brushes, fail with
    // ERROR_INVALID_PARAMETER.
    switch (lb->lbStyle) {
    case BS_SOLID: return CreateSolidBrush(lb->lbColor);
    case BS_NULL: return static_cast<HBRUSH>(GdiObjects::add(Brush::null()));
    // For BS_PATTERN the lbHatch field carries the bitmap handle.
    case BS_PATTERN: return CreatePatternBrush(reinterpret_cast<HBITMAP>(lb->lbHatch));
    default: SetLastError(ERROR_INVALID_PARAMETER); return nullptr;
    }
}

HPEN CreatePen(int style, int width, COLORREF color)
{
    // Only the style is range-checked; width is passed on as given.
    if (style < PS_SOLID || style > PS_INSIDEFRAME) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    return static_cast<HPEN>(GdiObjects::add(std::make_unique<Pen>(style, width, Color::fromColorRef(color))));
}

HPEN CreatePenIndirect(const LOGPEN* lp)
{
    // Only lopnWidth.x is used; a null pointer returns null without setting the last error.
    return lp ? CreatePen(int(lp->lopnStyle), lp->lopnWidth.x, lp->lopnColor) : nullptr;
}

HPALETTE CreatePalette(const LOGPALETTE* lp)
{
    // An empty palette is refused.
    if (!lp || lp->palNumEntries == 0) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    std::vector<std::uint32_t> entries;
    for (WORD i = 0; i < lp->palNumEntries; ++i) {
        const PALETTEENTRY& e = lp->palPalEntry[i];
        // Each entry is packed with RGB, so peFlags is not stored.
        entries.push_back(RGB(e.peRed, e.peGreen, e.peBlue));
    }
    return static_cast<HPALETTE>(GdiObjects::add(std::make_unique<Palette>(std::move(entries))));
}

// ---- System colours ---------------------------------------------------------------

DWORD GetSysColor(int index) { return SysColors::get(index).toColorRef(); }

HBRUSH GetSysColorBrush(int index) { return GdiObjects::sysColorBrush(index); }

BOOL SetSysColors(int count, const int* indices, const COLORREF* colors)
{
    // Null arrays are allowed only with a count of 0, which still succeeds and refreshes the
    // brushes.
    if (count < 0 || (count > 0 && (!indices || !colors)))
        return FALSE;
    for (int i = 0; i < count; ++i)
        SysColors::set(indices[i], Color::fromColorRef(colors[i]));
    // Brushes from GetSysColorBrush are refreshed so they follow the new colours.
    GdiObjects::refreshSysColorBrushes();
    return TRUE;
}
