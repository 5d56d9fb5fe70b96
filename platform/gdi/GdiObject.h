#pragma once
// Base of every object behind an HGDIOBJ (pens, brushes, bitmaps, regions,
// fonts, palettes). Objects live in the GdiObjects table; a handle reaches one
// only through that table, so a stale or foreign handle is refused.
//
// Fonts are made by the text code: it derives from GdiObject with kind Font and
// stores the object with GdiObjects::add, then DeleteObject, GetObject and
// SelectObject work on it like on any other object.

namespace corvane::gdi {

enum class ObjectKind { Pen, Brush, Bitmap, Region, Font, Palette };

class GdiObject {
public:
    virtual ~GdiObject() = default;
    virtual ObjectKind kind() const = 0;

    // Writes the platform's description record (LOGPEN, LOGBRUSH, BITMAP,
    // DIBSECTION, LOGFONT...) into out when out is non-null and size allows;
    // returns the number of bytes written, or the size needed when out is null,
    // or 0 on failure.
    virtual int describe(int size, void* out) const = 0;

    // Stock objects survive DeleteObject (which still reports success).
    bool isStock() const { return m_stock; }
    void markStock() { m_stock = true; }

private:
    bool m_stock = false;
};

}  // namespace corvane::gdi
