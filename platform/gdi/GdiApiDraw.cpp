// Facade: drawing primitives and block transfers.
#include "platform/gdi/Brush.h"
#include "platform/gdi/DeviceContext.h"
#include "platform/gdi/GdiApi.h"
#include "platform/gdi/GdiObjects.h"
#include "platform/gdi/Pen.h"
#include "platform/gdi/RegionObject.h"
#include "platform/gdi/Rop3.h"

#include <algorithm>

using namespace corvane::gdi;

namespace {

// A DC with a target, or null (and the error set).
DeviceContext* drawable(HDC hdc, Surface*& target)
{
    // Sets target in every case, and returns the DC only when it has a surface to draw on.
    DeviceContext* dc = DeviceContext::get(hdc);
    target = dc ? dc->target() : nullptr;
    if (!target) {
        SetLastError(ERROR_INVALID_HANDLE);
        return nullptr;
    }
    return dc;
}

Rect normalized(int l, int t, int r, int b)
{
    // Orders the corners, so (10,5,2,8) becomes {2,5,10,8}.
    return Rect{std::min(l, r), std::min(t, b), std::max(l, r), std::max(t, b)};
}

const Brush* brushOf(HBRUSH h) { return GdiObjects::getAs<Brush>(h, ObjectKind::Brush); }

// FillRect and friends accept a system colour index + 1 in place of a brush.
const Brush* brushOrSysColor(HBRUSH h)
{
    // Handle values 1 to 31 are taken as a colour index plus one, so 6 selects sysColorBrush(5);
    // any other value is looked up as a brush.
    auto v = reinterpret_cast<std::uintptr_t>(h);
    if (v > 0 && v <= 31)
        return brushOf(GdiObjects::sysColorBrush(int(v) - 1));
    return brushOf(h);
}

}  // namespace

int FillRect(HDC hdc, const RECT* rect, HBRUSH brush)
{
    Surface* s;
    DeviceContext* dc = drawable(hdc, s);
    const Brush* b = brushOrSysColor(brush);
    if (!dc || !rect || !b)
        return 0;
    Painter p = dc->painter(*s);
    // 0xF0 is the PATCOPY ternary code, so the brush replaces the destination.
    p.fillRectRop(Rect::fromRECT(*rect), dc->brushPaint(b), 0xF0);
    return 1;
}

int FrameRect(HDC hdc, const RECT* rect, HBRUSH brush)
{
    Surface* s;
    DeviceContext* dc = drawable(hdc, s);
    const Brush* b = brushOrSysColor(brush);
    if (!dc || !rect || !b)
        return 0;
    Rect r = Rect::fromRECT(*rect);
    // An empty rectangle draws nothing but still reports success.
    if (r.isEmpty())
        return 1;
    Painter p = dc->painter(*s);
    BrushPaint bp = dc->brushPaint(b);
    // Top and bottom strips span the full width; the side strips leave out the corner rows so no
    // pixel is filled twice.
    p.fillRectRop({r.left, r.top, r.right, r.top + 1}, bp, 0xF0);
    p.fillRectRop({r.left, r.bottom - 1, r.right, r.bottom}, bp, 0xF0);
    p.fillRectRop({r.left, r.top + 1, r.left + 1, r.bottom - 1}, bp, 0xF0);
    p.fillRectRop({r.right - 1, r.top + 1, r.right, r.bottom - 1}, bp, 0xF0);
    return 1;
}

BOOL InvertRect(HDC hdc, const RECT* rect)
{
    Surface* s;
    DeviceContext* dc = drawable(hdc, s);
    if (!dc || !rect)
        return FALSE;
    dc->painter(*s).invertRect(Rect::fromRECT(*rect));
    return TRUE;
}

BOOL PatBlt(HDC hdc, int x, int y, int w, int h, DWORD rop)
{
    Surface* s;
    DeviceContext* dc = drawable(hdc, s);
    if (!dc)
        return FALSE;
    // rop3Index reduces the DWORD raster operation to its ternary code; codes that read a source
    // are refused because PatBlt has none.
    const std::uint8_t code = rop3Index(rop);
    if (rop3UsesSource(code)) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    // Negative sizes are allowed: x=10, w=-4 gives left 6 and right 10.
    Rect r = normalized(x, y, x + w, y + h);
    Painter p = dc->painter(*s);
    p.fillRectRop(r, dc->brushPaint(dc->brush()), code);
    return TRUE;
}

BOOL FillRgn(HDC hdc, HRGN rgn, HBRUSH brush)
{
    Surface* s;
    DeviceContext* dc = drawable(hdc, s);
    auto* r = GdiObjects::getAs<RegionObject>(rgn, ObjectKind::Region);
    const Brush* b = brushOf(brush);
    if (!dc || !r || !b)
        return FALSE;
    Painter p = dc->painter(*s);
    BrushPaint bp = dc->brushPaint(b);
    // Region coordinates are logical here, as the platform has them for FillRgn.
    for (const Rect& part : r->region().rects())
        p.fillRectRop(part, bp, 0xF0);
    return TRUE;
}

BOOL Rectangle(HDC hdc, int left, int top, int right, int bottom)
{
    Surface* s;
    DeviceContext* dc = drawable(hdc, s);
    if (!dc)
        return FALSE;
    // With a pen, the interior is filled one pixel in and the outline is drawn on the outer ring;
    // a rectangle smaller than 2 in either direction draws nothing.
    Rect r = normalized(left, top, right, bottom);
    const Pen* pen = dc->pen();
    Painter p = dc->painter(*s);
    BrushPaint bp = dc->brushPaint(dc->brush());
    if (pen->isNull()) {
        // Without an outline the right-most column and bottom row stay untouched.
        p.fillRectRop({r.left, r.top, r.right - 1, r.bottom - 1}, bp, 0xF0);
        return TRUE;
    }
    if (r.width() < 2 || r.height() < 2)
        return TRUE;
    p.fillRectRop(r.inflated(-1, -1), bp, 0xF0);
    const Color c = pen->color();
    const int rop2 = dc->state().rop2;
    // The lines end at right-1 and bottom-1, so the outline stays inside the exclusive right and
    // bottom edges.
    p.drawLine({r.left, r.top}, {r.right - 1, r.top}, c, rop2);
    p.drawLine({r.right - 1, r.top}, {r.right - 1, r.bottom - 1}, c, rop2);
    p.drawLine({r.right - 1, r.bottom - 1}, {r.left, r.bottom - 1}, c, rop2);
    p.drawLine({r.left, r.bottom - 1}, {r.left, r.top}, c, rop2);
    return TRUE;
}

BOOL Ellipse(HDC hdc, int left, int top, int right, int bottom)
{
    Surface* s;
    DeviceContext* dc = drawable(hdc, s);
    if (!dc)
        return FALSE;
    Rect r = normalized(left, top, right, bottom);
    const Pen* pen = dc->pen();
    // As in Rectangle, a null pen shrinks the bounds by one on the right and bottom.
    if (pen->isNull())
        r = Rect{r.left, r.top, r.right - 1, r.bottom - 1};
    Painter p = dc->painter(*s);
    p.fillEllipse(r, dc->brushPaint(dc->brush()));
    if (!pen->isNull())
        p.strokeEllipse(r, pen->color(), dc->state().rop2);
    return TRUE;
}

BOOL MoveToEx(HDC hdc, int x, int y, POINT* previous)
{
    DeviceContext* dc = DeviceContext::get(hdc);
    if (!dc)
        return FALSE;
    // A reference, so the assignment below updates the DC's stored position.
    Point& cp = dc->state().currentPosition;
    if (previous)
        *previous = POINT{cp.x, cp.y};
    cp = {x, y};
    return TRUE;
}

BOOL GetCurrentPositionEx(HDC hdc, POINT* pos)
{
    DeviceContext* dc = DeviceContext::get(hdc);
    if (!dc || !pos)
        return FALSE;
    *pos = POINT{dc->state().currentPosition.x, dc->state().currentPosition.y};
    return TRUE;
}

BOOL LineTo(HDC hdc, int x, int y)
{
    Surface* s;
    DeviceContext* dc = drawable(hdc, s);
    if (!dc)
        return FALSE;
    const Pen* pen = dc->pen();
    Point from = dc->state().currentPosition;
    // The current position moves even when the null pen draws nothing.
    dc->state().currentPosition = {x, y};
    if (!pen->isNull())
        dc->painter(*s).drawLine(from, {x, y}, pen->color(), dc->state().rop2);
    return TRUE;
}

BOOL Polyline(HDC hdc, const POINT* pts, int count)
{
    Surface* s;
    DeviceContext* dc = drawable(hdc, s);
    // Fewer than two points fail; with a null pen the call succeeds without drawing.
    if (!dc || !pts || count < 2)
        return FALSE;
    const Pen* pen = dc->pen();
    if (pen->isNull())
        return TRUE;
    Painter p = dc->painter(*s);
    for (int i = 1; i < count; ++i)
        p.drawLine({pts[i - 1].x, pts[i - 1].y}, {pts[i].x, pts[i].y}, pen->color(), dc->state().rop2);
    return TRUE;
}

BOOL StretchBlt(HDC dst, int x, int y, int w, int h, HDC src, int xSrc, int ySrc, int wSrc, int hSrc, DWORD rop)
{
    Surface* ds;
    DeviceContext* ddc = drawable(dst, ds);
    if (!ddc)
        return FALSE;
    const std::uint8_t code = rop3Index(rop);
    Painter p = ddc->painter(*ds);
    BrushPaint bp = ddc->brushPaint(ddc->brush());
    // When the code uses no source, the source DC is never looked up and may be invalid.
    if (!rop3UsesSource(code)) {
        p.fillRectRop(normalized(x, y, x + w, y + h), bp, code);
        return TRUE;
    }
    Surface* ss;
    DeviceContext* sdc = drawable(src, ss);
    if (!sdc)
        return FALSE;
    // The source rectangle in the source surface's coordinates.
    Point a = sdc->toSurface({xSrc, ySrc});
    // Only the origin goes through toSurface; wSrc and hSrc are used as given, and the destination
    // is not normalised, so the blit receives the rectangles unchanged.
    Rect srcRect{a.x, a.y, a.x + wSrc, a.y + hSrc};
    // blitColors comes from the destination DC paired with the source DC.
    p.blit(Rect{x, y, x + w, y + h}, *ss, srcRect, code, &bp, ddc->blitColors(sdc));
    return TRUE;
}

BOOL BitBlt(HDC dst, int x, int y, int w, int h, HDC src, int xSrc, int ySrc, DWORD rop)
{
    // A blit with equal source and destination sizes.
    return StretchBlt(dst, x, y, w, h, src, xSrc, ySrc, w, h, rop);
}
