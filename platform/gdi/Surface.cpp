/*
 * Creates and reads pixel storage. create rejects empty or oversize sizes, and a failed
 * allocation, by returning null. pixel and setPixel check x themselves and leave the y check and
 * the row order to scanline. Every write goes through quantize, so a monochrome surface only ever
 * holds its two values.
 */
#include "platform/gdi/Surface.h"

#include <algorithm>
#include <new>

namespace corvane::gdi {

std::shared_ptr<Surface> Surface::create(int width, int height, Format format, RowOrder order)
{
    if (width <= 0 || height <= 0)
        return nullptr;
    // The limit is 2^28 pixels, which is 1 GiB of 32-bit storage. Multiplying in 64 bits keeps
    // width * height from overflowing int.
    if (std::uint64_t(width) * std::uint64_t(height) > (std::uint64_t(1) << 28))
        return nullptr;
    try {
        return std::shared_ptr<Surface>(new Surface(width, height, format, order));
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
}

Surface::Surface(int w, int h, Format f, RowOrder o)
    : m_width(w), m_height(h), m_format(f), m_order(o), m_pixels(std::size_t(w) * std::size_t(h), 0)
{
}

Color Surface::pixel(int x, int y) const
{
    if (x < 0 || x >= m_width)
        return Color();
    const std::uint32_t* row = scanline(y);
    return row ? Color(row[x]) : Color();
}

void Surface::setPixel(int x, int y, Color c)
{
    if (x < 0 || x >= m_width)
        return;
    if (std::uint32_t* row = scanline(y))
        row[x] = quantize(c).value();
}

void Surface::fill(Color c) { std::fill(m_pixels.begin(), m_pixels.end(), quantize(c).value()); }

std::shared_ptr<Surface> Surface::clone() const
{
    auto copy = create(m_width, m_height, m_format, m_order);
    if (copy)
        copy->m_pixels = m_pixels;
    return copy;
}

}  // namespace corvane::gdi
