/*
 * Keeps the per-DC drawing state, resolves a DC's target surface and clip, and maps HDC values to
 * DeviceContext objects through one process-wide handle table. A memory DC's bitmap handle is
 * resolved on each call, so a bitmap that is gone yields a null target. Points go logical to
 * device (window and viewport origins), then to surface (DC origin). The clip, painter and brush
 * origin are all built in surface coordinates.
 */
#include "platform/gdi/DeviceContext.h"

#include "platform/base/HandleTable.h"
#include "platform/gdi/Bitmap.h"
#include "platform/gdi/GdiApi.h"
#include "platform/gdi/GdiObjects.h"
#include "platform/gdi/Pen.h"

namespace corvane::gdi {

namespace {
HandleTable<DeviceContext>& table()
{
    static HandleTable<DeviceContext> t(0x44);
    return t;
}
}  // namespace

std::unique_ptr<DeviceContext> DeviceContext::forSurface(std::shared_ptr<Surface> surface, Point origin, Region visible)
{
    if (!surface)
        return nullptr;
    std::unique_ptr<DeviceContext> dc(new DeviceContext(Kind::Surface));
    dc->m_surface = std::move(surface);
    dc->m_origin = origin;
    dc->m_visible = std::move(visible);
    return dc;
}

std::unique_ptr<DeviceContext> DeviceContext::memory()
{
    std::unique_ptr<DeviceContext> dc(new DeviceContext(Kind::Memory));
    // A fresh memory DC already holds a bitmap handle for target() to resolve, rather than null.
    dc->m_bitmap = GdiObjects::defaultBitmap();
    return dc;
}

DeviceContext::~DeviceContext()
{
    // Release the selected bitmap so it can be deleted.
    if (auto* bm = GdiObjects::getAs<Bitmap>(m_bitmap, ObjectKind::Bitmap); bm && !bm->isStock())
        bm->setSelected(false);
}

Surface* DeviceContext::target()
{
    if (m_kind == Kind::Surface)
        return m_surface.get();
    auto* bm = GdiObjects::getAs<Bitmap>(m_bitmap, ObjectKind::Bitmap);
    return bm ? &bm->surface() : nullptr;
}

std::shared_ptr<Surface> DeviceContext::sharedTarget()
{
    if (m_kind == Kind::Surface)
        return m_surface;
    auto* bm = GdiObjects::getAs<Bitmap>(m_bitmap, ObjectKind::Bitmap);
    return bm ? bm->sharedSurface() : nullptr;
}

int DeviceContext::save()
{
    // The whole State is copied; m_bitmap, m_origin and m_visible live outside it and are not
    // rolled back by restore.
    m_saved.push_back(m_state);
    return int(m_saved.size());
}

bool DeviceContext::restore(int level)
{
    int count = int(m_saved.size());
    // With three saved levels, restore(2) targets 2, restore(-1) targets 3 and restore(-3) targets
    // 1; restore(0) targets 4 and fails.
    int target = level > 0 ? level : count + level + 1;  // -1 means the newest
    if (target < 1 || target > count)
        return false;
    m_state = m_saved[std::size_t(target - 1)];
    // The target level and every newer one are dropped: from three saved, restore(2) leaves one,
    // so the next save returns 2 again.
    m_saved.resize(std::size_t(target - 1));
    return true;
}

HBITMAP DeviceContext::selectBitmap(HBITMAP handle)
{
    if (m_kind != Kind::Memory)
        return nullptr;
    auto* bm = GdiObjects::getAs<Bitmap>(handle, ObjectKind::Bitmap);
    if (!bm)
        return nullptr;
    // Checked before isSelected, because a bitmap already in this DC is flagged as selected and
    // would otherwise be refused.
    if (handle == m_bitmap)
        return m_bitmap;
    if (bm->isSelected())
        return nullptr;
    // Stock bitmaps are never flagged, so one can sit in several DCs at once.
    if (auto* old = GdiObjects::getAs<Bitmap>(m_bitmap, ObjectKind::Bitmap); old && !old->isStock())
        old->setSelected(false);
    if (!bm->isStock())
        bm->setSelected(true);
    HBITMAP previous = m_bitmap;
    m_bitmap = handle;
    return previous;
}

// Example: window origin (10, 0) and viewport origin (5, 5) map logical (20, 20) to (15, 25).
Point DeviceContext::logicalToDevice(Point p) const { return p - m_state.windowOrigin + m_state.viewportOrigin; }

Point DeviceContext::toSurface(Point p) const { return logicalToDevice(p) + m_origin; }

// The exact inverse of toSurface: with DC origin (0, 0) and the origins above, surface (15, 25)
// goes back to (20, 20).
Point DeviceContext::fromSurface(Point p) const { return p - m_origin - m_state.viewportOrigin + m_state.windowOrigin; }

Region DeviceContext::effectiveClip()
{
    Surface* s = target();
    if (!s)
        return {};
    Region clip(s->rect());
    // Memory DCs have no visible region; only the bitmap's rectangle and their own clip limit
    // them.
    if (m_kind == Kind::Surface)
        clip.intersect(m_visible);
    if (m_state.clip) {
        Region c = *m_state.clip;
        // The selected clip is relative to the DC origin, so it is shifted into surface
        // coordinates before the intersection.
        c.offset(m_origin.x, m_origin.y);
        clip.intersect(c);
    }
    return clip;
}

Rect DeviceContext::clipBox()
{
    Rect b = effectiveClip().bounds();
    if (b.isEmpty())
        return {};
    Point tl = fromSurface({b.left, b.top});
    return Rect{tl.x, tl.y, tl.x + b.width(), tl.y + b.height()};
}

Painter DeviceContext::painter(Surface& target)
{
    Painter p(target);
    p.setDeviceClip(effectiveClip());
    // The translation is the surface position of logical (0, 0), so drawing code can pass logical
    // coordinates straight to the painter.
    Point t = toSurface({0, 0});
    p.translate(t.x, t.y);
    return p;
}

const Pen* DeviceContext::pen() const
{
    if (auto* p = GdiObjects::getAs<Pen>(m_state.pen, ObjectKind::Pen))
        return p;
    // An unset or stale handle falls back to the stock black pen, as brush() does with the white
    // brush.
    return GdiObjects::getAs<Pen>(GdiObjects::stock(BLACK_PEN), ObjectKind::Pen);
}

const Brush* DeviceContext::brush() const
{
    if (auto* b = GdiObjects::getAs<Brush>(m_state.brush, ObjectKind::Brush))
        return b;
    return GdiObjects::getAs<Brush>(GdiObjects::stock(WHITE_BRUSH), ObjectKind::Brush);
}

BrushPaint DeviceContext::brushPaint(const Brush* b)
{
    BrushPaint bp;
    bp.brush = b;
    bp.textColor = Color::fromColorRef(m_state.textColor);
    bp.backgroundColor = Color::fromColorRef(m_state.bkColor);
    // The brush origin is in device units relative to the DC origin.
    bp.origin = m_state.brushOrigin + m_origin;
    bp.monochromeTarget = isMonochrome();
    return bp;
}

BlitColors DeviceContext::blitColors(DeviceContext* source) const
{
    BlitColors c;
    c.monoZero = Color::fromColorRef(m_state.textColor);
    c.monoOne = Color::fromColorRef(m_state.bkColor);
    // With no source DC, the destination's own background colour is used.
    c.sourceBackground = Color::fromColorRef(source ? source->m_state.bkColor : m_state.bkColor);
    return c;
}

HDC DeviceContext::add(std::unique_ptr<DeviceContext> dc) { return reinterpret_cast<HDC>(table().add(std::move(dc))); }

DeviceContext* DeviceContext::get(HDC hdc) { return table().get(reinterpret_cast<std::uintptr_t>(hdc)); }

bool DeviceContext::destroy(HDC hdc) { return table().remove(reinterpret_cast<std::uintptr_t>(hdc)) != nullptr; }

bool DeviceContext::anySelects(HGDIOBJ object)
{
    if (!object)
        return false;
    bool found = false;
    auto selects = [&](const State& s) { return HGDIOBJ(s.pen) == object || HGDIOBJ(s.brush) == object; };
    table().forEach([&](std::uintptr_t, const DeviceContext& dc) {
        // forEach still visits every DC, but once a match is found the rest are skipped at once.
        if (found)
            return;
        found = selects(dc.m_state);
        for (const State& saved : dc.m_saved)
            found = found || selects(saved);
    });
    return found;
}

std::size_t DeviceContext::liveCount() { return table().size(); }

HDC CreateSurfaceDC(std::shared_ptr<Surface> surface, Point origin, Region visible)
{
    return DeviceContext::add(DeviceContext::forSurface(std::move(surface), origin, std::move(visible)));
}

BOOL SetSurfaceDCOrigin(HDC hdc, Point origin)
{
    DeviceContext* dc = DeviceContext::get(hdc);
    // Only surface DCs have a window-layer origin; memory DCs and unknown handles yield FALSE.
    if (!dc || dc->kind() != DeviceContext::Kind::Surface)
        return FALSE;
    dc->setOrigin(origin);
    return TRUE;
}

BOOL SetSurfaceDCVisibleRegion(HDC hdc, Region visible)
{
    DeviceContext* dc = DeviceContext::get(hdc);
    if (!dc || dc->kind() != DeviceContext::Kind::Surface)
        return FALSE;
    dc->setVisibleRegion(std::move(visible));
    return TRUE;
}

}  // namespace corvane::gdi
