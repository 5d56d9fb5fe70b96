#include "platform/gdi/Painter.h"

#include "platform/gdi/GdiApi.h"
#include "platform/gdi/Rop3.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>

namespace corvane::gdi {

// Fills n pixels with v at memset speed: a 64-byte block copied with a
// constant-size memcpy compiles to wide stores.
static void fillPixels(std::uint32_t* dst, int n, std::uint32_t v)
{
    if (n <= 0)
        return;
    if ((v & 0xff) * 0x01010101u == v) {
        std::memset(dst, int(v & 0xff), std::size_t(n) * 4);
        return;
    }
    std::uint32_t block[16];
    std::fill(block, block + 16, v);
    int i = 0;
    for (; i + 16 <= n; i += 16)
        std::memcpy(dst + i, block, sizeof block);
    for (; i < n; ++i)
        dst[i] = v;
}

Painter::Painter(Surface& target) : m_target(target) { m_state.clip = Region(target.rect()); }

void Painter::setDeviceClip(const Region& clip)
{
    m_state.clip = clip;
    m_state.clip.intersect(m_target.rect());
}

void Painter::clipToRect(const Rect& logical) { m_state.clip.intersect(logical.translated(m_state.origin)); }

void Painter::fillRect(const Rect& r, Color c)
{
    Rect dev = r.translated(m_state.origin);
    std::uint32_t v = m_target.quantize(c).value();
    forEachSpan(dev, [&](int y, int x0, int x1) { fillPixels(m_target.scanline(y) + x0, x1 - x0, v); });
}

void Painter::fillRectRop(const Rect& r, const BrushPaint& brush, std::uint8_t rop)
{
    Rect dev = r.translated(m_state.origin);
    if (rop == 0xF0 && brush.brush && brush.brush->style() == Brush::Style::Solid) {
        fillRect(r, brush.brush->color());
        return;
    }
    if (rop3UsesPattern(rop) && brush.isNull())
        return;  // a null brush paints nothing
    std::vector<std::uint32_t> pat;
    const bool mono = m_target.isMonochrome();
    forEachSpan(dev, [&](int y, int x0, int x1) {
        std::uint32_t* row = m_target.scanline(y) + x0;
        int n = x1 - x0;
        if (rop3UsesPattern(rop)) {
            pat.resize(std::size_t(n));
            brush.row(x0, y, n, pat.data());
        }
        rop3Row(rop, pat.data(), nullptr, row, n);
        if (mono)
            for (int i = 0; i < n; ++i)
                row[i] &= 0xffffff;
    });
}

void Painter::invertRect(const Rect& r)
{
    Rect dev = r.translated(m_state.origin);
    forEachSpan(dev, [&](int y, int x0, int x1) {
        std::uint32_t* row = m_target.scanline(y);
        for (int x = x0; x < x1; ++x)
            row[x] ^= 0xffffff;
    });
}

void Painter::setPixel(Point p, Color c)
{
    Point d = p + m_state.origin;
    if (m_state.clip.contains(d))
        m_target.setPixel(d.x, d.y, c);
}

bool Painter::pixel(Point p, Color& out) const
{
    Point d = p + m_state.origin;
    if (!m_state.clip.contains(d))
        return false;
    out = m_target.pixel(d.x, d.y);
    return true;
}

std::uint8_t Painter::rop2ToRop3(int rop2)
{
    if (rop2 < 1 || rop2 > 16)
        rop2 = R2_COPYPEN;
    unsigned table = unsigned(rop2 - 1);  // bit ((P << 1) | D)
    std::uint8_t rop3 = 0;
    for (int i = 0; i < 8; ++i) {
        int p = (i >> 2) & 1;
        int d = i & 1;
        if ((table >> ((p << 1) | d)) & 1)
            rop3 |= std::uint8_t(1u << i);
    }
    return rop3;
}

void Painter::plot(int x, int y, std::uint32_t pen, std::uint8_t rop3)
{
    if (!m_state.clip.contains({x, y}))
        return;
    std::uint32_t* row = m_target.scanline(y);
    std::uint32_t v = rop3Apply(rop3, pen, 0, row[x]);
    row[x] = m_target.isMonochrome() ? (v & 0xffffff) : v;
}

void Painter::drawLine(Point from, Point to, Color c, int rop2)
{
    Point a = from + m_state.origin;
    Point b = to + m_state.origin;
    const std::uint8_t rop3 = rop2ToRop3(rop2);
    const std::uint32_t pen = m_target.quantize(c).value();
    // Horizontal and vertical runs are the common case: fill them as spans.
    if (rop3 == 0xF0 && (a.y == b.y || a.x == b.x) && a != b) {
        Rect run = a.y == b.y ? (b.x > a.x ? Rect{a.x, a.y, b.x, a.y + 1} : Rect{b.x + 1, a.y, a.x + 1, a.y + 1})
                              : (b.y > a.y ? Rect{a.x, a.y, a.x + 1, b.y} : Rect{a.x, b.y + 1, a.x + 1, a.y + 1});
        forEachSpan(run, [&](int y, int x0, int x1) { fillPixels(m_target.scanline(y) + x0, x1 - x0, pen); });
        return;
    }
    // Nothing to do when the line's box misses the clip.
    const Rect bounds = m_state.clip.bounds();
    if (std::max(a.x, b.x) < bounds.left || std::min(a.x, b.x) >= bounds.right || std::max(a.y, b.y) < bounds.top ||
        std::min(a.y, b.y) >= bounds.bottom)
        return;
    // Bresenham, leaving out the last pixel as the platform does. The error
    // terms are 64-bit: a line across the whole coordinate range must not wrap.
    const std::int64_t dx = std::abs(std::int64_t(b.x) - a.x), dy = -std::abs(std::int64_t(b.y) - a.y);
    const int sx = a.x < b.x ? 1 : -1, sy = a.y < b.y ? 1 : -1;
    std::int64_t err = dx + dy;
    int x = a.x, y = a.y;
    while (!(x == b.x && y == b.y)) {
        // The line only moves away from an edge it has crossed: once past the
        // clip's far side in either direction, no later pixel is inside.
        if ((sx > 0 ? x >= bounds.right : x < bounds.left) || (sy > 0 ? y >= bounds.bottom : y < bounds.top))
            return;
        plot(x, y, pen, rop3);
        const std::int64_t e2 = 2 * err;
        if (e2 >= dy) {
            err += dy;
            x += sx;
        }
        if (e2 <= dx) {
            err += dx;
            y += sy;
        }
    }
}

// Horizontal extent [x0, x1) of row j of the ellipse inscribed in a w x h box.
static bool ellipseSpan(int w, int h, int j, int& x0, int& x1)
{
    double a = w / 2.0, b = h / 2.0;
    double t = (j + 0.5 - b) / b;
    double q = 1.0 - t * t;
    if (q < 0)
        return false;
    double dx = a * std::sqrt(q);
    x0 = std::max(0, int(std::ceil(a - dx - 0.5)));
    x1 = std::min(w, int(std::floor(a + dx - 0.5)) + 1);
    return x1 > x0;
}

void Painter::fillEllipse(const Rect& r, const BrushPaint& brush)
{
    if (r.isEmpty() || brush.isNull())
        return;
    // Only the rows that can show are worked out.
    const Rect visible = r.translated(m_state.origin).intersected(m_state.clip.bounds());
    if (visible.isEmpty())
        return;
    const int firstRow = visible.top - m_state.origin.y - r.top, endRow = visible.bottom - m_state.origin.y - r.top;
    for (int j = firstRow; j < endRow; ++j) {
        int x0, x1;
        if (ellipseSpan(r.width(), r.height(), j, x0, x1))
            fillRectRop(Rect{r.left + x0, r.top + j, r.left + x1, r.top + j + 1}, brush, 0xF0);
    }
}

void Painter::strokeEllipse(const Rect& r, Color c, int rop2)
{
    if (r.isEmpty())
        return;
    // Clip first: only the rows and columns of the box that can show are
    // worked out, so a huge ellipse costs what its visible part costs.
    const Rect box = r.translated(m_state.origin);
    const Rect visible = box.intersected(m_state.clip.bounds());
    if (visible.isEmpty())
        return;
    const int w = r.width(), h = r.height();
    struct Span {
        bool has = false;
        int lo = 0, hi = 0;
        bool covers(int x) const { return has && x >= lo && x < hi; }
    };
    auto span = [&](int j) {
        Span s;
        s.has = j >= 0 && j < h && ellipseSpan(w, h, j, s.lo, s.hi);
        return s;
    };
    const std::uint8_t rop3 = rop2ToRop3(rop2);
    const std::uint32_t pen = m_target.quantize(c).value();
    const int firstRow = visible.top - box.top, endRow = visible.bottom - box.top;
    const int firstCol = visible.left - box.left, endCol = visible.right - box.left;
    Span above = span(firstRow - 1), row = span(firstRow);
    for (int j = firstRow; j < endRow; ++j) {
        const Span below = span(j + 1);
        // A pixel of the disc is on the ring when a 4-neighbour is outside it.
        for (int x = std::max(row.lo, firstCol); row.has && x < std::min(row.hi, endCol); ++x)
            if (x == row.lo || x + 1 == row.hi || !above.covers(x) || !below.covers(x))
                plot(box.left + x, box.top + j, pen, rop3);
        above = row;
        row = below;
    }
}

void Painter::blit(const Rect& dst, const Surface& src, const Rect& srcRect, std::uint8_t rop, const BrushPaint* brush,
                   const BlitColors& colors)
{
    const int dw = dst.width(), dh = dst.height();
    const int sw = srcRect.width(), sh = srcRect.height();
    if (dw == 0 || dh == 0 || sw == 0 || sh == 0)
        return;
    // Normalise mirroring into per-axis direction flags.
    const bool flipX = (dw < 0) != (sw < 0);
    const bool flipY = (dh < 0) != (sh < 0);
    Rect d{std::min(dst.left, dst.right), std::min(dst.top, dst.bottom), std::max(dst.left, dst.right),
           std::max(dst.top, dst.bottom)};
    Rect s{std::min(srcRect.left, srcRect.right), std::min(srcRect.top, srcRect.bottom),
           std::max(srcRect.left, srcRect.right), std::max(srcRect.top, srcRect.bottom)};
    const int adw = d.width(), adh = d.height(), asw = s.width(), ash = s.height();
    Rect dev = d.translated(m_state.origin);
    const Point devOrigin{dev.left, dev.top};

    const bool usesSrc = rop3UsesSource(rop);
    const bool usesPat = rop3UsesPattern(rop);
    if (usesPat && (!brush || brush->isNull()) && rop != 0xAA) {
        // The platform paints with the null brush as black pattern bits; nothing
        // in the layer relies on it, so draw nothing rather than guess.
        return;
    }

    // Reading and writing the same pixels: take a copy of the source first.
    std::shared_ptr<Surface> copy;
    const Surface* source = &src;
    if (usesSrc && &src == &m_target) {
        Rect within = s.intersected(src.rect());
        if (within.isEmpty())
            return;
        copy = Surface::create(src.width(), src.height(), src.format());
        if (!copy)
            return;
        for (int y = within.top; y < within.bottom; ++y)
            std::copy(src.scanline(y) + within.left, src.scanline(y) + within.right, copy->scanline(y) + within.left);
        source = copy.get();
    }

    const bool srcMono = source->isMonochrome();
    const bool dstMono = m_target.isMonochrome();
    const std::uint32_t zero = m_target.quantize(colors.monoZero).value();
    const std::uint32_t one = m_target.quantize(colors.monoOne).value();
    const std::uint32_t srcBk = colors.sourceBackground.rgb();
    const bool sameScale = adw == asw && adh == ash;

    std::vector<std::uint32_t> srcRow, patRow, xmap;
    if (usesSrc && !sameScale) {
        xmap.resize(std::size_t(adw));
        for (int i = 0; i < adw; ++i) {
            int k = int((std::int64_t(i) * asw) / adw);
            xmap[std::size_t(i)] = std::uint32_t(flipX ? s.right - 1 - k : s.left + k);
        }
    }
    forEachSpan(dev, [&](int y, int x0, int x1) {
        int n = x1 - x0;
        std::uint32_t* out = m_target.scanline(y) + x0;
        const std::uint32_t* in = nullptr;
        int first = 0, last = n;  // part of the span that has source pixels
        if (usesSrc) {
            int j = y - devOrigin.y;
            int k = sameScale ? j : int((std::int64_t(j) * ash) / adh);
            int sy = flipY ? s.bottom - 1 - k : s.top + k;
            const std::uint32_t* srow = source->scanline(sy);
            if (!srow)
                return;  // source row outside the source surface
            if (sameScale && !flipX && srcMono == dstMono) {
                // Straight copy of a row part: no per-pixel work.
                int sx0 = s.left + (x0 - devOrigin.x);
                first = std::max(0, -sx0);
                last = std::min(n, source->width() - sx0);
                if (first >= last)
                    return;
                in = srow + sx0 + first;
            } else {
                srcRow.resize(std::size_t(n));
                // Destination pixels whose source lies outside the source
                // surface are left alone.
                first = n;
                last = 0;
                for (int i = 0; i < n; ++i) {
                    int di = x0 + i - devOrigin.x;
                    int sx;
                    if (sameScale)
                        sx = flipX ? s.right - 1 - di : s.left + di;
                    else
                        sx = int(xmap[std::size_t(di)]);
                    if (sx < 0 || sx >= source->width())
                        continue;
                    first = std::min(first, i);
                    last = std::max(last, i + 1);
                    std::uint32_t v = srow[sx];
                    if (srcMono != dstMono) {
                        if (srcMono)
                            v = (v & 0xffffff) ? one : zero;
                        else
                            v = (v & 0xffffff) == srcBk ? 0xffffffu : 0u;
                    }
                    srcRow[std::size_t(i)] = v;
                }
                if (first >= last)
                    return;
                in = srcRow.data() + first;
            }
        }
        if (usesPat) {
            patRow.resize(std::size_t(n));
            brush->row(x0 + first, y, last - first, patRow.data());
        }
        rop3Row(rop, patRow.data(), in, out + first, last - first);
        if (dstMono)
            for (int i = first; i < last; ++i)
                out[i] &= 0xffffff;
    });
}

}  // namespace corvane::gdi
