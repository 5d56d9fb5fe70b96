/*
 * Builds the three kinds of brush and turns a brush, with the colours a DC supplies, into rows of
 * 32-bit pixel values. A pattern is tiled from an origin, and a floor modulo wraps pixels left of
 * or above that origin back into the image.
 */
#include "platform/gdi/Brush.h"

#include "platform/gdi/GdiApi.h"

#include <algorithm>
#include <cstring>

namespace corvane::gdi {

std::unique_ptr<Brush> Brush::solid(Color c)
{
    // Only the low 24 bits are kept, so a solid brush's alpha byte is always zero.
    return std::unique_ptr<Brush>(new Brush(Style::Solid, Color(c.rgb()), nullptr));
}

std::unique_ptr<Brush> Brush::null() { return std::unique_ptr<Brush>(new Brush(Style::Null, Color(), nullptr)); }

std::unique_ptr<Brush> Brush::pattern(const Surface& image)
{
    auto copy = image.clone();
    if (!copy)
        return nullptr;
    return std::unique_ptr<Brush>(new Brush(Style::Pattern, Color(), std::move(copy)));
}

int Brush::describe(int size, void* out) const
{
    // A null buffer asks for the size: the caller gets sizeof(LOGBRUSH) and calls again with room
    // for it.
    if (!out)
        return int(sizeof(LOGBRUSH));
    if (size < int(sizeof(LOGBRUSH)))
        return 0;
    LOGBRUSH lb{};
    lb.lbStyle = m_style == Style::Solid ? BS_SOLID : m_style == Style::Null ? BS_NULL : BS_PATTERN;
    lb.lbColor = m_color.toColorRef();
    std::memcpy(out, &lb, sizeof lb);
    return int(sizeof lb);
}

static int floorMod(int a, int m)
{
    // C++ % keeps the sign of a, so a = -3, m = 8 gives -3, and adding m yields 5, the wrapped
    // column.
    int r = a % m;
    return r < 0 ? r + m : r;
}

void BrushPaint::row(int x0, int y, int count, std::uint32_t* out) const
{
    if (isNull()) {
        std::fill(out, out + count, 0u);
        return;
    }
    auto quantize = [&](Color c) { return monochromeTarget ? c.toMonochrome().value() : c.rgb(); };
    if (brush->style() == Brush::Style::Solid) {
        std::fill(out, out + count, quantize(brush->color()));
        return;
    }
    const Surface& pat = *brush->patternImage();
    const std::uint32_t* prow = pat.scanline(floorMod(y - origin.y, pat.height()));
    const bool mono = pat.isMonochrome();
    // Both colours are resolved once per row; a monochrome pattern's 0 bits take textColor and its
    // 1 bits backgroundColor.
    const std::uint32_t zero = quantize(textColor), one = quantize(backgroundColor);
    int px = floorMod(x0 - origin.x, pat.width());
    for (int i = 0; i < count; ++i) {
        std::uint32_t v = prow[px];
        out[i] = mono ? ((v & 0xffffff) ? one : zero) : quantize(Color(v));
        if (++px == pat.width())
            px = 0;
    }
}

}  // namespace corvane::gdi
