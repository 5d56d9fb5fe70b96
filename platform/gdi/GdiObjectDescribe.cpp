// GetObject records of pens, bitmaps and palettes.
#include "platform/gdi/Bitmap.h"
#include "platform/gdi/GdiApi.h"
#include "platform/gdi/Palette.h"
#include "platform/gdi/Pen.h"

#include <cstring>

namespace corvane::gdi {

int Pen::describe(int size, void* out) const
{
    if (!out)
        return int(sizeof(LOGPEN));
    if (size < int(sizeof(LOGPEN)))
        return 0;
    LOGPEN lp{};
    lp.lopnStyle = UINT(m_style);
    lp.lopnWidth = POINT{m_width, 0};
    lp.lopnColor = m_color.toColorRef();
    std::memcpy(out, &lp, sizeof lp);
    return int(sizeof lp);
}

int Bitmap::describe(int size, void* out) const
{
    const bool asDib = m_dib && size >= int(sizeof(DIBSECTION));
    if (!out)
        return m_dib ? int(sizeof(DIBSECTION)) : int(sizeof(BITMAP));
    if (size < int(sizeof(BITMAP)))
        return 0;
    DIBSECTION ds{};
    BITMAP& bm = ds.dsBm;
    bm.bmType = 0;
    bm.bmWidth = m_surface->width();
    bm.bmHeight = m_surface->height();
    bm.bmPlanes = 1;
    bm.bmBitsPixel = WORD(bitsPerPixel());
    if (m_surface->isMonochrome())
        bm.bmWidthBytes = ((m_surface->width() + 15) / 16) * 2;  // device bitmaps pad rows to 16 bits
    else
        bm.bmWidthBytes = m_surface->width() * 4;
    // Only a DIB section hands out its bits; a 32-bit one shares the surface's memory.
    bm.bmBits = m_dib ? const_cast<std::uint32_t*>(m_surface->bits()) : nullptr;
    if (asDib) {
        BITMAPINFOHEADER& h = ds.dsBmih;
        h.biSize = sizeof(BITMAPINFOHEADER);
        h.biWidth = m_surface->width();
        h.biHeight = m_surface->rowOrder() == Surface::RowOrder::BottomUp ? m_surface->height() : -m_surface->height();
        h.biPlanes = 1;
        h.biBitCount = WORD(bitsPerPixel());
        h.biCompression = BI_RGB;
        h.biSizeImage = DWORD(m_surface->byteSize());
        std::memcpy(out, &ds, sizeof ds);
        return int(sizeof ds);
    }
    std::memcpy(out, &bm, sizeof bm);
    return int(sizeof bm);
}

int Palette::describe(int size, void* out) const
{
    // GetObject on a palette gives the number of entries as a WORD.
    if (!out)
        return int(sizeof(WORD));
    if (size < int(sizeof(WORD)))
        return 0;
    WORD n = WORD(m_entries.size());
    std::memcpy(out, &n, sizeof n);
    return int(sizeof n);
}

}  // namespace corvane::gdi
