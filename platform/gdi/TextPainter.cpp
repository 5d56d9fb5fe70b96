/*
 * TextPainter draws text runs and their lines onto a Painter. drawRun decodes the UTF-8 text,
 * looks up each glyph in the font's cache and blends it through the painter's spans while
 * advancing the pen. Underline and strike-out are rectangles filled in the same colour. The colour
 * is quantized to the target once, at construction, and the monochrome flag chooses between a
 * threshold and blending.
 */
#include "platform/gdi/TextPainter.h"

#include "platform/gdi/font/Utf8.h"

namespace corvane::gdi {

namespace {

// x / 255 rounded, exact for every x in [0, 255 * 255].
inline std::uint32_t div255(std::uint32_t x)
{
    // For 255*255 = 65025: adding 128 gives 65153, 65153>>8 is 254, and (65153+254)>>8 is 255.
    x += 128;
    return (x + (x >> 8)) >> 8;
}

}  // namespace

// Solid and blended pixels both use the colour as the target can hold it.
TextPainter::TextPainter(Painter& painter, const Font& font, Color textColor)
    : painter_(painter), font_(font), color_(painter.target().quantize(textColor)),
      monochrome_(painter.target().isMonochrome())
{
}

int TextPainter::drawRun(int x, int baselineY, std::string_view text, const int* dx, std::size_t dxCount)
{
    GlyphCache* glyphs = font_.glyphs();
    const Point origin = painter_.origin();
    int pen = 0;
    std::size_t index = 0;
    forEachChar(text, [&](char32_t cp, std::size_t, std::size_t) {
        int advance = 0;
        // Without a glyph cache nothing is drawn and the pen moves only by dx entries.
        if (glyphs) {
            const Glyph& g = glyphs->glyph(cp);
            if (g.width > 0)
                blendGlyph(g, origin.x + x + pen + g.left, origin.y + baselineY - g.top);
            advance = g.advance;
        }
        // The index counts characters, not bytes.
        if (dx && index < dxCount)
            advance = dx[index];
        pen = addTextWidths(pen, advance);
        ++index;
    });
    return pen;
}

void TextPainter::blendGlyph(const Glyph& g, int gx, int gy)
{
    Surface& target = painter_.target();
    const std::uint32_t sr = color_.red(), sg = color_.green(), sb = color_.blue();
    const std::uint32_t solid = color_.value();
    painter_.forEachSpan(Rect{gx, gy, gx + g.width, gy + g.height}, [&](int y, int x0, int x1) {
        std::uint32_t* row = target.scanline(y);
        if (!row)
            return;
        // Coverage is stored row by row, g.width bytes each, and the span may start inside the
        // glyph after clipping.
        const std::uint8_t* cov = g.coverage.data() + static_cast<std::size_t>(y - gy) * g.width + (x0 - gx);
        for (int x = x0; x < x1; ++x, ++cov) {
            const std::uint32_t a = *cov;
            if (a == 0)
                continue;
            if (monochrome_) {
                if (a >= 128)
                    row[x] = solid;
                continue;
            }
            if (a == 255) {
                row[x] = solid;
                continue;
            }
            const std::uint32_t d = row[x];
            const std::uint32_t na = 255 - a;
            const std::uint32_t r = div255(sr * a + ((d >> 16) & 0xFF) * na);
            const std::uint32_t gg = div255(sg * a + ((d >> 8) & 0xFF) * na);
            const std::uint32_t b = div255(sb * a + (d & 0xFF) * na);
            // The alpha byte comes from the solid colour; each channel is (src*a +
            // dst*(255-a))/255. Black under white at a 128 gives 128.
            row[x] = (solid & 0xFF000000u) | (r << 16) | (gg << 8) | b;
        }
    });
}

void TextPainter::drawDecorations(int x, int baselineY, int width)
{
    if (width <= 0)
        return;
    if (font_.underline())
        drawUnderline(x, baselineY, width);
    if (font_.strikeOut()) {
        const int top = baselineY - font_.strikeoutOffset();
        painter_.fillRect(Rect{x, top, x + width, top + font_.strikeoutThickness()}, color_);
    }
}

void TextPainter::drawUnderline(int x, int baselineY, int width)
{
    if (width <= 0)
        return;
    const int top = baselineY + font_.underlineOffset();
    painter_.fillRect(Rect{x, top, x + width, top + font_.underlineThickness()}, color_);
}

}  // namespace corvane::gdi
