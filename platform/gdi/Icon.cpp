/*
 * Implements icons and cursors, together with the table that maps HICON values to Icon objects. An
 * icon is either a colour surface with a monochrome AND mask, or a mask alone that stacks an AND
 * half above an XOR half. The constructor scans the colour pixels once to record whether any top
 * byte is non-zero. draw uses that flag to choose between per-pixel alpha blending and the
 * raster-op mask path. scaled makes nearest-pixel copies through resample, and destroy leaves
 * shared icons in the table.
 */
#include "platform/gdi/Icon.h"

#include "platform/base/HandleTable.h"
#include "platform/gdi/GdiApi.h"

#include <algorithm>

namespace corvane::gdi {

namespace {
HandleTable<Icon>& table()
{
    static HandleTable<Icon> t(0x49);
    return t;
}

// Nearest-pixel copy of a whole surface at another size.
std::shared_ptr<Surface> resample(const Surface& src, int srcTop, int srcHeight, int w, int h)
{
    // srcTop and srcHeight select a band of rows, so the two halves of a monochrome mask can be
    // scaled separately. 0xCC is the plain source copy.
    auto out = Surface::create(w, h, src.format());
    if (!out)
        return nullptr;
    Painter p(*out);
    p.blit(Rect{0, 0, w, h}, src, Rect{0, srcTop, src.width(), srcTop + srcHeight}, 0xCC, nullptr, BlitColors{});
    return out;
}

const BlitColors kMaskColors{Color(0, 0, 0), Color(255, 255, 255), Color(255, 255, 255)};
}  // namespace

Icon::Icon(std::shared_ptr<Surface> color, std::shared_ptr<Surface> mask, bool isIcon, Point hotSpot)
    : m_color(std::move(color)), m_mask(std::move(mask)), m_isIcon(isIcon), m_hotSpot(hotSpot)
{
    // Stops at the first pixel whose top byte is non-zero, and the outer loop condition ends the
    // scan once the flag is set. A colour image whose top bytes are all zero is drawn through the
    // mask.
    if (m_color)
        for (int y = 0; y < m_color->height() && !m_hasAlpha; ++y)
            for (int x = 0; x < m_color->width(); ++x)
                if (m_color->scanline(y)[x] >> 24) {
                    m_hasAlpha = true;
                    break;
                }
}

void Icon::draw(Painter& p, const Rect& dst, UINT flags) const
{
    // DI_NORMAL is DI_MASK | DI_IMAGE, so nothing is drawn unless at least one of those two bits
    // is set.
    if (dst.isEmpty() || !(flags & DI_NORMAL))
        return;
    const int h = height();
    if (!m_color) {
        // Monochrome: AND with the top half, XOR with the bottom half.
        if (flags & DI_MASK)
            p.blit(dst, *m_mask, Rect{0, 0, width(), h}, 0x88, nullptr, kMaskColors);
        if (flags & DI_IMAGE)
            p.blit(dst, *m_mask, Rect{0, h, width(), 2 * h}, (flags & DI_MASK) ? 0x66 : 0xCC, nullptr, kMaskColors);
        return;
    }
    // Blending needs both flags; an alpha icon drawn with only one of them goes through the mask
    // path below.
    if (m_hasAlpha && (flags & DI_NORMAL) == DI_NORMAL) {
        auto scaledColor = resample(*m_color, 0, h, dst.width(), dst.height());
        if (!scaledColor)
            return;
        const Rect dev = dst.translated(p.origin());
        Surface& target = p.target();
        p.forEachSpan(dev, [&](int y, int x0, int x1) {
            std::uint32_t* out = target.scanline(y);
            const std::uint32_t* in = scaledColor->scanline(y - dev.top);
            for (int x = x0; x < x1; ++x) {
                std::uint32_t s = in[x - dev.left];
                std::uint32_t a = s >> 24;
                std::uint32_t d = out[x];
                auto mix = [&](int shift) {
                    std::uint32_t sc = (s >> shift) & 0xff, dc = (d >> shift) & 0xff;
                    // Each channel is blended and rounded. For example, source 0x80FF0000 over
                    // blue 0x0000FF gives red (255*128+127)/255 = 128 and blue (255*127+127)/255 =
                    // 127.
                    return ((sc * a + dc * (255 - a) + 127) / 255) << shift;
                };
                std::uint32_t v = mix(16) | mix(8) | mix(0);
                out[x] = target.isMonochrome() ? Color(v).toMonochrome().value() : v;
            }
        });
        return;
    }
    if (flags & DI_MASK)
        p.blit(dst, *m_mask, Rect{0, 0, width(), h}, 0x88, nullptr, kMaskColors);
    if (flags & DI_IMAGE) {
        // Without alpha the colour image's top byte means nothing: drop it.
        auto opaque = m_color->clone();
        if (!opaque)
            return;
        for (int y = 0; y < opaque->height(); ++y)
            for (int x = 0; x < opaque->width(); ++x)
                opaque->scanline(y)[x] &= 0xffffff;
        p.blit(dst, *opaque, Rect{0, 0, width(), h}, (flags & DI_MASK) ? 0x66 : 0xCC, nullptr, kMaskColors);
    }
}

std::unique_ptr<Icon> Icon::scaled(int w, int h) const
{
    if (w <= 0 || h <= 0)
        return nullptr;
    std::shared_ptr<Surface> color, mask;
    if (m_color) {
        color = resample(*m_color, 0, height(), w, h);
        mask = resample(*m_mask, 0, height(), w, h);
    } else {
        // Scaling each half separately keeps the AND/XOR boundary at row h of the new mask, which
        // is 2h rows high.
        auto andPart = resample(*m_mask, 0, height(), w, h);
        auto xorPart = resample(*m_mask, height(), height(), w, h);
        mask = Surface::create(w, 2 * h, Surface::Format::Monochrome);
        if (andPart && xorPart && mask)
            for (int y = 0; y < h; ++y) {
                std::copy(andPart->scanline(y), andPart->scanline(y) + w, mask->scanline(y));
                std::copy(xorPart->scanline(y), xorPart->scanline(y) + w, mask->scanline(y + h));
            }
        else
            mask.reset();
    }
    if (!mask || (m_color && !color))
        return nullptr;
    // Uses integer scaling: hot spot (3,5) on an 8 x 8 cursor scaled to 16 x 16 becomes (6,10).
    // max guards against a zero-size source.
    Point hot{m_hotSpot.x * w / std::max(1, width()), m_hotSpot.y * h / std::max(1, height())};
    return std::make_unique<Icon>(color, mask, m_isIcon, hot);
}

HICON Icon::add(std::unique_ptr<Icon> icon) { return reinterpret_cast<HICON>(table().add(std::move(icon))); }

Icon* Icon::get(HICON handle) { return table().get(reinterpret_cast<std::uintptr_t>(handle)); }

bool Icon::destroy(HICON handle)
{
    Icon* icon = get(handle);
    if (!icon)
        return false;
    // Returns false only for an unknown handle.
    if (!icon->isShared())
        table().remove(reinterpret_cast<std::uintptr_t>(handle));
    return true;
}

std::size_t Icon::liveCount() { return table().size(); }

bool GetCursorHotSpot(HCURSOR cursor, Point& hotSpot)
{
    Icon* icon = Icon::get(cursor);
    if (!icon)
        return false;
    hotSpot = icon->hotSpot();
    return true;
}

}  // namespace corvane::gdi
