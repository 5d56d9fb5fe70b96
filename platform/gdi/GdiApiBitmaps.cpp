// Facade: bitmaps, DIB transfers and single pixels.
#include "platform/gdi/Bitmap.h"
#include "platform/gdi/DeviceContext.h"
#include "platform/gdi/GdiApi.h"
#include "platform/gdi/GdiObjects.h"

#include <algorithm>
#include <cstring>
#include <limits>

using namespace corvane::gdi;

namespace {

// Sentinel returned by GetPixel and SetPixel when there is no target or the point cannot be read;
// SetPixelV treats any other value as success.
constexpr COLORREF CLR_INVALID = 0xFFFFFFFF;

// Takes Surface::create's result directly, so a failed allocation becomes a null handle with
// ERROR_NOT_ENOUGH_MEMORY instead of a Bitmap around nothing.
HBITMAP addBitmap(std::shared_ptr<Surface> s, bool dib)
{
    if (!s) {
        SetLastError(ERROR_NOT_ENOUGH_MEMORY);
        return nullptr;
    }
    return static_cast<HBITMAP>(GdiObjects::add(std::make_unique<Bitmap>(std::move(s), dib)));
}

// Bytes per row of a DIB: rows are padded to 4 bytes.
std::uint64_t dibStride(int width, int bpp) { return ((std::uint64_t(width) * std::uint64_t(bpp) + 31) / 32) * 4; }

// Counts colour-table entries: none above 8 bpp, otherwise biClrUsed capped at 2^bpp, or 2^bpp
// when biClrUsed is 0. Example: 4 bpp with biClrUsed 20 gives min(20, 16) = 16; 8 bpp with
// biClrUsed 0 gives 256.
int paletteSize(const BITMAPINFOHEADER& h)
{
    if (h.biBitCount > 8)
        return 0;
    return h.biClrUsed ? int(std::min<DWORD>(h.biClrUsed, 1u << h.biBitCount)) : 1 << h.biBitCount;
}

// Colour of palette entry i, or black when the table is shorter.
Color paletteColor(const BITMAPINFO* info, int i)
{
    // A pixel index can reach 2^bpp - 1 while biClrUsed declares fewer entries, so this check
    // keeps reads inside the declared table.
    if (i >= paletteSize(info->bmiHeader))
        return Color();
    const RGBQUAD& q = info->bmiColors[i];
    return Color(q.rgbRed, q.rgbGreen, q.rgbBlue);
}

}  // namespace

// Accepts only one plane at 1 or 32 bpp; a zero width or height returns the shared default bitmap
// instead of creating a new object. Without bits the surface is left as Surface::create made it.
HBITMAP CreateBitmap(int width, int height, UINT planes, UINT bitsPerPixel, const void* bits)
{
    if (planes != 1 || (bitsPerPixel != 1 && bitsPerPixel != 32) || width < 0 || height < 0) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    if (width == 0 || height == 0)
        return GdiObjects::defaultBitmap();
    auto s = Surface::create(width, height, bitsPerPixel == 1 ? Surface::Format::Monochrome : Surface::Format::Rgb32);
    if (s && bits) {
        const auto* src = static_cast<const BYTE*>(bits);
        if (bitsPerPixel == 1) {
            // Device bitmap rows are padded to 16 bits; a set bit is white.
            const std::size_t stride = std::size_t((width + 15) / 16) * 2;
            for (int y = 0; y < height; ++y)
                for (int x = 0; x < width; ++x) {
                    // Worked example: width 20 gives a stride of ((20+15)/16)*2 = 4 bytes, so
                    // pixel x=10 of row 1 is byte 4+1 = 5, bit 7-2 = 5, most significant bit
                    // first.
                    bool set = (src[std::size_t(y) * stride + std::size_t(x / 8)] >> (7 - x % 8)) & 1;
                    s->scanline(y)[x] = set ? 0xffffff : 0;
                }
        } else {
            // The 32-bit input is copied as one block of byteSize bytes, so the caller's data must
            // match the surface's row layout exactly.
            std::memcpy(s->bits(), src, s->byteSize());
        }
    }
    return addBitmap(std::move(s), false);
}

// The bitmap's depth follows the DC: monochrome DCs give monochrome bitmaps, all others 32-bit. A
// bad handle reports ERROR_INVALID_HANDLE; a negative size reports ERROR_INVALID_PARAMETER.
HBITMAP CreateCompatibleBitmap(HDC hdc, int width, int height)
{
    DeviceContext* dc = DeviceContext::get(hdc);
    if (!dc || width < 0 || height < 0) {
        SetLastError(dc ? ERROR_INVALID_PARAMETER : ERROR_INVALID_HANDLE);
        return nullptr;
    }
    if (width == 0 || height == 0)
        return GdiObjects::defaultBitmap();
    auto format = dc->isMonochrome() ? Surface::Format::Monochrome : Surface::Format::Rgb32;
    return addBitmap(Surface::create(width, height, format), false);
}

HBITMAP CreateDIBSection(HDC, const BITMAPINFO* info, UINT usage, void** bits, HANDLE section, DWORD)
{
    // Cleared first so every failure path leaves the caller's pointer null.
    if (bits)
        *bits = nullptr;
    // Only 32-bit DIB sections share their memory with a surface; other depths
    // would need a second copy kept in step, so they are refused plainly.
    if (!info || usage != DIB_RGB_COLORS || section || info->bmiHeader.biBitCount != 32 ||
        (info->bmiHeader.biCompression != BI_RGB && info->bmiHeader.biCompression != BI_BITFIELDS) ||
        info->bmiHeader.biWidth <= 0 || info->bmiHeader.biHeight == 0 ||
        info->bmiHeader.biHeight == std::numeric_limits<LONG>::min()) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    // A negative height means top-down rows, so the surface gets the absolute height and the
    // matching row order. The pointer handed back then reads rows in the DIB's own order. LONG's
    // minimum is rejected above because negating it overflows.
    const LONG h = info->bmiHeader.biHeight;
    auto s = Surface::create(info->bmiHeader.biWidth, h < 0 ? -h : h, Surface::Format::Rgb32,
                             h < 0 ? Surface::RowOrder::TopDown : Surface::RowOrder::BottomUp);
    // The caller writes straight into the surface's memory through this pointer; the true flag
    // marks the bitmap as a DIB section.
    if (s && bits)
        *bits = s->bits();
    return addBitmap(std::move(s), true);
}

// Works in two modes. With biBitCount 0 it only fills in the bitmap's format and returns its
// height. Otherwise it converts rows to 1, 16, 24 or 32 bpp, and the requested size must match the
// bitmap exactly.
int GetDIBits(HDC hdc, HBITMAP bitmap, UINT start, UINT lines, void* bits, BITMAPINFO* info, UINT usage)
{
    auto* bm = GdiObjects::getAs<Bitmap>(bitmap, ObjectKind::Bitmap);
    if (!DeviceContext::get(hdc) || !bm || !info || usage != DIB_RGB_COLORS ||
        info->bmiHeader.biSize < sizeof(BITMAPINFOHEADER)) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
    }
    const Surface& s = bm->surface();
    BITMAPINFOHEADER& h = info->bmiHeader;
    if (h.biBitCount == 0) {
        // Asked for the format only.
        h.biWidth = s.width();
        h.biHeight = s.height();
        h.biPlanes = 1;
        h.biBitCount = WORD(bm->bitsPerPixel());
        h.biCompression = BI_RGB;
        // Example: width 10 at 32 bpp gives a stride of 40, so height 5 gives biSizeImage 200.
        h.biSizeImage = DWORD(dibStride(s.width(), h.biBitCount) * std::uint64_t(s.height()));
        return s.height();
    }
    const int bpp = h.biBitCount;
    if (bpp != 1 && bpp != 16 && bpp != 24 && bpp != 32) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
    }
    // Only the sign of biHeight may differ from the surface, and it selects the row order. LONG's
    // minimum is refused before it is negated.
    if (h.biWidth != s.width() || h.biHeight == 0 || h.biHeight == std::numeric_limits<LONG>::min() ||
        (h.biHeight < 0 ? -h.biHeight : h.biHeight) != s.height()) {
        // The platform would scale; nothing in the layer needs it.
        SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
    }
    const bool topDown = h.biHeight < 0;
    h.biPlanes = 1;
    h.biCompression = BI_RGB;
    // Example: 24 bpp at width 3 gives (72+31)/32 = 3 words, which is 12 bytes per row: 9 bytes of
    // pixels and 3 of padding.
    h.biSizeImage = DWORD(dibStride(s.width(), bpp) * std::uint64_t(s.height()));
    if (bpp == 1) {
        h.biClrUsed = 0;
        // Index 0 is black and index 1 is white, matching the 1-bpp case below, which sets a bit
        // for every pixel whose monochrome form is not black.
        info->bmiColors[0] = RGBQUAD{0, 0, 0, 0};
        // bmiColors has room for one entry in the declaration; callers pass a
        // BITMAPINFO followed by room for the second, as on the platform.
        (&info->bmiColors[0])[1] = RGBQUAD{255, 255, 255, 0};
    }
    // With no buffer, the header and palette are still filled in and the full height is returned
    // without copying.
    if (!bits)
        return s.height();
    // A start at or past the last row copies nothing and returns 0.
    if (start >= UINT(s.height()))
        return 0;
    const int count = int(std::min<UINT>(lines, UINT(s.height()) - start));
    const std::size_t stride = std::size_t(dibStride(s.width(), bpp));
    auto* out = static_cast<BYTE*>(bits);
    for (int i = 0; i < count; ++i) {
        // Scan line numbers count from the bottom for a bottom-up DIB.
        int dibRow = int(start) + i;
        // For a bottom-up DIB, row 0 is the surface's last row: height 10 and dibRow 0 give y = 9.
        int y = topDown ? dibRow : s.height() - 1 - dibRow;
        const std::uint32_t* row = s.scanline(y);
        BYTE* o = out + std::size_t(i) * stride;
        // Zeroing clears the padding bytes, and the 1-bpp case needs it because that case only ORs
        // bits in.
        std::memset(o, 0, stride);
        for (int x = 0; x < s.width(); ++x) {
            std::uint32_t v = row[x];
            // The shifts read surface pixels as 0x00RRGGBB.
            BYTE r = BYTE(v >> 16), g = BYTE(v >> 8), b = BYTE(v);
            switch (bpp) {
            case 32: std::memcpy(o + 4 * x, &v, 4); break;
            case 24:
                o[3 * x] = b;
                o[3 * x + 1] = g;
                o[3 * x + 2] = r;
                break;
            case 16: {
                // Packs 5-5-5 by keeping the top five bits of each channel. For example, r=255,
                // g=128, b=0 gives (31<<10)|(16<<5)|0 = 0x7E00.
                WORD w = WORD(((r >> 3) << 10) | ((g >> 3) << 5) | (b >> 3));
                std::memcpy(o + 2 * x, &w, 2);
                break;
            }
            case 1:
                if (Color(v).toMonochrome().rgb())
                    o[x / 8] |= BYTE(0x80 >> (x % 8));
                break;
            }
        }
    }
    // Returns the number of rows written, which can be fewer than lines near the end of the
    // bitmap.
    return count;
}

// Reads pixel x of one DIB row into out. It returns false only for an unsupported depth, which
// makes copyDibRows stop.
static bool readDibPixel(const BITMAPINFO* info, const BYTE* row, int x, Color& out)
{
    switch (info->bmiHeader.biBitCount) {
    case 32: {
        std::uint32_t v;
        std::memcpy(&v, row + 4 * x, 4);
        out = Color(v);
        return true;
    }
    // 24-bit pixels are stored as blue, green, red.
    case 24: out = Color(row[3 * x + 2], row[3 * x + 1], row[3 * x]); return true;
    case 16: {
        WORD w;
        std::memcpy(&w, row + 2 * x, 2);
        // Widens 5 bits to 8 by repeating the top bits in the low bits: 31 becomes 248|7 = 255, 16
        // becomes 128|4 = 132, and 0 stays 0.
        auto five = [](int v) { return BYTE((v << 3) | (v >> 2)); };
        out = Color(five((w >> 10) & 31), five((w >> 5) & 31), five(w & 31));
        return true;
    }
    case 8: out = paletteColor(info, row[x]); return true;
    // At 4 bpp the even pixel is in the high nibble, so x=0 shifts by 4 and x=1 by 0.
    case 4: out = paletteColor(info, (row[x / 2] >> (x % 2 ? 0 : 4)) & 15); return true;
    case 1: out = paletteColor(info, (row[x / 8] >> (7 - x % 8)) & 1); return true;
    default: return false;
    }
}

// Copies DIB rows into a surface region; shared by SetDIBits and SetDIBitsToDevice.
static int copyDibRows(Surface& s, int dstX, int dstY, int w, int srcX, int srcY, UINT startScan, UINT lines,
                       const void* bits, const BITMAPINFO* info, Painter* painter)
{
    // Compressed DIBs, zero or unnegatable heights and unlisted depths return 0 before anything is
    // written. The result counts DIB lines consumed, and the loop stops at the image's height.
    const BITMAPINFOHEADER& h = info->bmiHeader;
    const int bpp = h.biBitCount;
    if (h.biCompression != BI_RGB || h.biWidth <= 0 || h.biHeight == 0 ||
        h.biHeight == std::numeric_limits<LONG>::min() ||
        (bpp != 1 && bpp != 4 && bpp != 8 && bpp != 16 && bpp != 24 && bpp != 32))
        return 0;
    const bool topDown = h.biHeight < 0;
    const int height = topDown ? -h.biHeight : h.biHeight;
    const std::size_t stride = std::size_t(dibStride(h.biWidth, bpp));
    const auto* in = static_cast<const BYTE*>(bits);
    int done = 0;
    for (UINT i = 0; i < lines; ++i) {
        int dibRow = int(startScan + i);  // counted in the DIB's own row order
        if (dibRow >= height)
            break;
        int imageY = topDown ? dibRow : height - 1 - dibRow;  // top-down row of the image
        // The caller's buffer starts at scan line startScan, so line i is at i*stride whatever
        // startScan is.
        const BYTE* row = in + std::size_t(i) * stride;
        // Maps an image row to the destination: dstY 10, srcY 2 and imageY 5 give y = 13.
        int y = dstY + (imageY - srcY);
        for (int x = 0; x < w; ++x) {
            int sx = srcX + x;
            // Columns outside the DIB's width and image rows above srcY are skipped, but the row
            // still counts toward done.
            if (sx < 0 || sx >= h.biWidth || imageY < srcY)
                continue;
            Color c;
            if (!readDibPixel(info, row, sx, c))
                return done;
            // SetDIBitsToDevice passes a painter so writes go through the DC's painter and clip;
            // SetDIBits writes to the surface directly.
            if (painter)
                painter->setPixel({dstX + x, y}, c);
            else
                s.setPixel(dstX + x, y, c);
        }
        ++done;
    }
    return done;
}

// Copies the whole DIB into the bitmap at its origin and ignores the HDC. Failures return 0
// without setting the last error.
int SetDIBits(HDC, HBITMAP bitmap, UINT start, UINT lines, const void* bits, const BITMAPINFO* info, UINT usage)
{
    auto* bm = GdiObjects::getAs<Bitmap>(bitmap, ObjectKind::Bitmap);
    if (!bm || !bits || !info || usage != DIB_RGB_COLORS)
        return 0;
    return copyDibRows(bm->surface(), 0, 0, bm->surface().width(), 0, 0, start, lines, bits, info, nullptr);
}

int SetDIBitsToDevice(HDC hdc, int xDest, int yDest, DWORD w, DWORD h, int xSrc, int ySrc, UINT startScan, UINT lines,
                      const void* bits, const BITMAPINFO* info, UINT usage)
{
    DeviceContext* dc = DeviceContext::get(hdc);
    Surface* s = dc ? dc->target() : nullptr;
    // Sizes above INT_MAX are refused because the int conversions below would make them negative.
    if (!s || !bits || !info || usage != DIB_RGB_COLORS || w > 0x7fffffff || h > 0x7fffffff)
        return 0;
    Painter p = dc->painter(*s);
    // The clip limits writes to the w by h destination rectangle.
    p.clipToRect(Rect::fromSize(xDest, yDest, int(w), int(h)));
    return copyDibRows(*s, xDest, yDest, int(w), xSrc, ySrc, startScan, lines, bits, info, &p);
}

// Returns bytes written. Monochrome bitmaps are packed one bit per pixel into rows padded to 16
// bits, with a bit set for any non-black pixel. 32-bit bitmaps are copied row by row. Both are cut
// off at size.
LONG GetBitmapBits(HBITMAP bitmap, LONG size, void* bits)
{
    auto* bm = GdiObjects::getAs<Bitmap>(bitmap, ObjectKind::Bitmap);
    if (!bm || size < 0 || !bits)
        return 0;
    const Surface& s = bm->surface();
    if (s.isMonochrome()) {
        const std::size_t stride = std::size_t((s.width() + 15) / 16) * 2;
        std::size_t total = std::min<std::size_t>(std::size_t(size), stride * std::size_t(s.height()));
        auto* out = static_cast<BYTE*>(bits);
        std::memset(out, 0, total);
        for (int y = 0; y < s.height(); ++y)
            for (int x = 0; x < s.width(); ++x) {
                std::size_t at = std::size_t(y) * stride + std::size_t(x / 8);
                // Pixels whose byte lies past total are dropped, so a short buffer gets only whole
                // leading bytes.
                if (at < total && (s.scanline(y)[x] & 0xffffff))
                    out[at] |= BYTE(0x80 >> (x % 8));
            }
        return LONG(total);
    }
    std::size_t total = std::min<std::size_t>(std::size_t(size), s.byteSize());
    auto* out = static_cast<BYTE*>(bits);
    const std::size_t rowBytes = std::size_t(s.width()) * 4;
    // The last row may be partial: size 10 with width 2 (8 bytes per row) copies 8 bytes of row 0,
    // then 2 of row 1.
    for (int y = 0; y < s.height() && std::size_t(y) * rowBytes < total; ++y)
        std::memcpy(out + std::size_t(y) * rowBytes, s.scanline(y),
                    std::min(rowBytes, total - std::size_t(y) * rowBytes));
    return LONG(total);
}

COLORREF GetPixel(HDC hdc, int x, int y)
{
    DeviceContext* dc = DeviceContext::get(hdc);
    Surface* s = dc ? dc->target() : nullptr;
    if (!s)
        return CLR_INVALID;
    Color c;
    Painter p = dc->painter(*s);
    // Painter::pixel reports whether the point could be read; if it could not, CLR_INVALID is
    // returned instead of a colour.
    return p.pixel({x, y}, c) ? c.toColorRef() : CLR_INVALID;
}

COLORREF SetPixel(HDC hdc, int x, int y, COLORREF color)
{
    DeviceContext* dc = DeviceContext::get(hdc);
    Surface* s = dc ? dc->target() : nullptr;
    if (!s)
        return CLR_INVALID;
    Painter p = dc->painter(*s);
    // The colour is first reduced to what the surface can hold, and that reduced colour is what
    // the call returns.
    Color c = s->quantize(Color::fromColorRef(color));
    Color old;
    // Reading first tests that the point is reachable; when it is not, nothing is drawn.
    if (!p.pixel({x, y}, old))
        return CLR_INVALID;
    p.setPixel({x, y}, c);
    return c.toColorRef();
}

BOOL SetPixelV(HDC hdc, int x, int y, COLORREF color)
{
    return SetPixel(hdc, x, y, color) != CLR_INVALID ? TRUE : FALSE;
}

BOOL GdiFlush()
{
    return TRUE;  // drawing is immediate
}
