/*
 * Builds GDI bitmaps and icons in memory for tests, and reports whether GDI still knows a handle.
 * makeBitmap fills a 32-bit DIB pixel by pixel. makeIcon builds a colour bitmap and a mask bitmap
 * with it and joins them through CreateIconIndirect. iconAlive and bitmapAlive only query a
 * handle; they never destroy it.
 */
#pragma once
// Icons and bitmaps built in memory for the path field's tests.

#include "platform/win.h"

#include <cstdint>
#include <cstring>
#include <functional>
#include <vector>

namespace corvane::pathfield::testing {

// A 32-bit top-down DIB section filled by `colour(x, y)` (COLORREF).
inline HBITMAP makeBitmap(int w, int h, const std::function<COLORREF(int, int)>& colour)
{
    BITMAPINFO bi{};
    // The negative height makes the rows run top-down, so row y starts at px[y * w], with 32
    // uncompressed bits per pixel.
    bi.bmiHeader = {sizeof(BITMAPINFOHEADER), w, -h, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
    void* bits = nullptr;
    HBITMAP bmp = CreateDIBSection(nullptr, &bi, DIB_RGB_COLORS, &bits, nullptr, 0);
    if (!bmp)
        return nullptr;
    auto* px = static_cast<std::uint32_t*>(bits);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const COLORREF c = colour(x, y);
            // A COLORREF holds red in its low byte, but the DIB pixel wants blue there, so the
            // channels are swapped: RGB(255, 0, 0) is stored as 0x00FF0000.
            px[y * w + x] = (std::uint32_t(GetRValue(c)) << 16) | (std::uint32_t(GetGValue(c)) << 8) | GetBValue(c);
        }
    return bmp;
}

// A colour icon: `colour` where `opaque(x, y)`, see-through elsewhere.
inline HICON makeIcon(
    int w, int h, const std::function<COLORREF(int, int)>& colour,
    const std::function<bool(int, int)>& opaque = [](int, int) { return true; })
{
    HBITMAP c = makeBitmap(w, h, [&](int x, int y) { return opaque(x, y) ? colour(x, y) : RGB(0, 0, 0); });
    // In the mask, black keeps the colour pixel and white shows the background. The colour is
    // black where the mask is white, so drawing leaves the background as it was.
    HBITMAP m = makeBitmap(w, h, [&](int x, int y) { return opaque(x, y) ? RGB(0, 0, 0) : RGB(255, 255, 255); });
    ICONINFO ii{TRUE, 0, 0, m, c};
    HICON icon = CreateIconIndirect(&ii);
    // CreateIconIndirect copies both bitmaps, so they are deleted here and only the icon is handed
    // out.
    DeleteObject(c);
    DeleteObject(m);
    return icon;
}

inline HICON makeSolidIcon(int w, int h, COLORREF colour)
{
    return makeIcon(w, h, [colour](int, int) { return colour; });
}

inline bool iconAlive(HICON icon)
{
    ICONINFO ii{};
    // GetIconInfo returns fresh bitmaps, which are deleted so the check leaks nothing.
    if (!GetIconInfo(icon, &ii))
        return false;
    if (ii.hbmColor)
        DeleteObject(ii.hbmColor);
    if (ii.hbmMask)
        DeleteObject(ii.hbmMask);
    return true;
}

inline bool bitmapAlive(HBITMAP bmp) { return GetObjectType(bmp) == OBJ_BITMAP; }

}  // namespace corvane::pathfield::testing
