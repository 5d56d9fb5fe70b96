#pragma once
// Test helpers: a memory DC with a fresh 32-bit bitmap, cleaned up at scope end.

#include "platform/gdi/Bitmap.h"
#include "platform/gdi/GdiApi.h"
#include "platform/gdi/GdiObjects.h"
#include "platform/gdi/PngFile.h"
#include "platform/gdi/Surface.h"

#include <string>

namespace corvane::gdi::testing {

class MemoryCanvas {
public:
    MemoryCanvas(int w, int h, COLORREF fill = RGB(255, 255, 255), bool mono = false)
    {
        dc = CreateCompatibleDC(nullptr);
        bitmap = mono ? CreateBitmap(w, h, 1, 1, nullptr) : CreateBitmap(w, h, 1, 32, nullptr);
        old = SelectObject(dc, bitmap);
        HBRUSH b = CreateSolidBrush(fill);
        RECT r{0, 0, w, h};
        FillRect(dc, &r, b);
        DeleteObject(b);
    }
    ~MemoryCanvas()
    {
        SelectObject(dc, old);
        DeleteDC(dc);
        DeleteObject(bitmap);
    }
    MemoryCanvas(const MemoryCanvas&) = delete;
    MemoryCanvas& operator=(const MemoryCanvas&) = delete;

    // Through the DC (logical coordinates, clip applied).
    COLORREF at(int x, int y) const { return GetPixel(dc, x, y); }
    // Straight from the bitmap.
    COLORREF raw(int x, int y) const { return surface().pixel(x, y).toColorRef(); }
    Surface& surface() const { return GdiObjects::getAs<Bitmap>(bitmap, ObjectKind::Bitmap)->surface(); }

    HDC dc = nullptr;
    HBITMAP bitmap = nullptr;
    HGDIOBJ old = nullptr;
};

inline std::string snapshotPath(const std::string& name) { return std::string(CORVANE_SNAPSHOT_DIR) + "/" + name; }

}  // namespace corvane::gdi::testing
