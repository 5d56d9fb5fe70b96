#pragma once
// A rectangle of 32-bit pixels (0xAARRGGBB, see Color.h).
//
// A surface is either colour or monochrome. A monochrome surface (a one-bit
// bitmap) keeps its pixels as 0x000000 / 0xFFFFFF in the same 32-bit layout, so
// every primitive and the raster-operation engine work on one representation;
// the packed one-bit form only exists at the API boundary (CreateBitmap,
// GetDIBits, GetObject).
//
// Rows are stored top-down unless the surface was made bottom-up, which a DIB
// section with a positive height asks for: its bits pointer then sees the
// bottom row first, as programs writing those bits expect.

#include "platform/gdi/Color.h"
#include "platform/gdi/Rect.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace corvane::gdi {

class Surface {
public:
    enum class Format { Rgb32, Monochrome };
    enum class RowOrder { TopDown, BottomUp };

    // Null when the size is not positive or too large (more than 2^28 pixels).
    static std::shared_ptr<Surface> create(int width, int height, Format format = Format::Rgb32,
                                           RowOrder order = RowOrder::TopDown);

    int width() const { return m_width; }
    int height() const { return m_height; }
    Size size() const { return {m_width, m_height}; }
    Rect rect() const { return {0, 0, m_width, m_height}; }
    bool isMonochrome() const { return m_format == Format::Monochrome; }
    Format format() const { return m_format; }
    RowOrder rowOrder() const { return m_order; }

    // Row y, or null when y is outside the surface.
    std::uint32_t* scanline(int y) { return (y >= 0 && y < m_height) ? rowUnchecked(y) : nullptr; }
    const std::uint32_t* scanline(int y) const
    {
        return (y >= 0 && y < m_height) ? const_cast<Surface*>(this)->rowUnchecked(y) : nullptr;
    }

    // Pixel access; reads outside give 0, writes outside are dropped.
    Color pixel(int x, int y) const;
    void setPixel(int x, int y, Color c);

    void fill(Color c);

    // The raw storage in memory order (row 0 of memory first).
    std::uint32_t* bits() { return m_pixels.data(); }
    const std::uint32_t* bits() const { return m_pixels.data(); }
    std::size_t byteSize() const { return m_pixels.size() * 4; }

    // The colour a monochrome surface stores for c; c itself on colour surfaces.
    Color quantize(Color c) const { return isMonochrome() ? c.toMonochrome() : c; }

    std::shared_ptr<Surface> clone() const;

private:
    Surface(int w, int h, Format f, RowOrder o);
    std::uint32_t* rowUnchecked(int y)
    {
        int memRow = m_order == RowOrder::TopDown ? y : m_height - 1 - y;
        return m_pixels.data() + std::size_t(memRow) * std::size_t(m_width);
    }

    int m_width;
    int m_height;
    Format m_format;
    RowOrder m_order;
    std::vector<std::uint32_t> m_pixels;
};

}  // namespace corvane::gdi
