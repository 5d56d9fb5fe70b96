#pragma once
// The image a path field shows on its browse button in place of the three
// dots: an icon or a bitmap, owned or borrowed, drawn plain, in grey, or
// embossed for a disabled field.

#include "platform/afx.h"

// Kind of the handle, and whether the image object destroys it.
constexpr UINT PFI_ICON = 0x01;
constexpr UINT PFI_BITMAP = 0x02;
constexpr UINT PFI_OWNED = 0x04;
// Placement, kept by the field with the kind.
constexpr UINT PFI_TRANSPARENT = 0x10;
constexpr UINT PFI_STRETCH = 0x20;
constexpr UINT PFI_CENTER = 0x40;
// Added by the field at draw time.
constexpr UINT PFI_DISABLED = 0x80;
constexpr UINT PFI_GRAY = 0x100;

// No transparent colour: a bitmap then takes the colour of its top-left pixel.
constexpr COLORREF PFI_NO_TRANSPARENT_COLOR = 0xff000000;

class CPathButtonImage {
public:
    CPathButtonImage() = default;
    virtual ~CPathButtonImage();
    CPathButtonImage(const CPathButtonImage&) = delete;
    CPathButtonImage& operator=(const CPathButtonImage&) = delete;

    // Takes the handle (none is accepted too) with exactly one of PFI_ICON and
    // PFI_BITMAP. FALSE, with nothing changed, for another kind or a handle
    // whose size cannot be read. A different handle held before is released
    // when owned; the one already held is kept alive.
    virtual BOOL SetImage(HANDLE hImage, UINT nFlags);
    // The previous colour.
    COLORREF SetTransparentColor(COLORREF clr);
    // Draws into (x, y, cx, cy) of pDC; nothing without an image or in an
    // empty area. The area clips the drawing.
    virtual void DrawImage(CDC* pDC, int x, int y, int cx, int cy, UINT nFlags);

    HANDLE GetImage() const { return m_hImage; }
    UINT GetKind() const { return m_nKind; }
    UINT GetDrawFlags() const { return m_nDrawFlags; }
    CSize GetSize() const { return CSize(m_cx, m_cy); }
    COLORREF GetTransparentColor() const { return m_clrTransparent; }

    // Grey level of a colour as the button uses it for grey images and dots.
    static COLORREF GrayOf(COLORREF clr);
    // A 32-bit grey copy of a bitmap (colours equal to `keep` untouched, pass
    // PFI_NO_TRANSPARENT_COLOR for none); null on failure.
    static HBITMAP CreateGrayCopy(HBITMAP hBitmap, COLORREF keep);

protected:
    void ReleaseImage();

    UINT m_nKind = 0;
    UINT m_nDrawFlags = 0;
    HANDLE m_hImage = nullptr;
    int m_cx = 0;
    int m_cy = 0;
    COLORREF m_clrTransparent = PFI_NO_TRANSPARENT_COLOR;
};
