#include "iconswap/pathfield/CPathButtonImage.h"

#include <vector>

namespace {

// Brush where the source is black, destination kept where it is white: the
// one-bit image paints its dark parts in the selected brush only.
constexpr DWORD kRopPaintBlackWithBrush = 0x00B8074A;

bool bitmapSize(HBITMAP hBitmap, int& cx, int& cy)
{
    BITMAP bm{};
    if (!hBitmap || ::GetObject(hBitmap, sizeof bm, &bm) != static_cast<int>(sizeof bm))
        return false;
    cx = bm.bmWidth;
    cy = bm.bmHeight;
    return cx > 0 && cy > 0;
}

// Size of an icon from its mask; a monochrome icon's mask holds the AND and
// XOR images one above the other, so it counts half its height. The two
// bitmaps GetIconInfo hands out are ours to delete.
bool iconSize(HICON hIcon, int& cx, int& cy)
{
    ICONINFO ii{};
    if (!hIcon || !::GetIconInfo(hIcon, &ii))
        return false;
    const bool ok = bitmapSize(ii.hbmMask, cx, cy);
    if (ok && !ii.hbmColor)
        cy /= 2;
    if (ii.hbmMask)
        ::DeleteObject(ii.hbmMask);
    if (ii.hbmColor)
        ::DeleteObject(ii.hbmColor);
    return ok && cy > 0;
}

// A memory DC holding a new bitmap compatible with `hdc`; both go at scope end.
class OffScreen {
public:
    OffScreen(HDC hdc, int cx, int cy, bool mono = false)
    {
        m_hDC = ::CreateCompatibleDC(hdc);
        m_hBitmap = mono ? ::CreateBitmap(cx, cy, 1, 1, nullptr) : ::CreateCompatibleBitmap(hdc, cx, cy);
        if (m_hDC && m_hBitmap)
            m_hOld = ::SelectObject(m_hDC, m_hBitmap);
    }
    // Selects an existing bitmap it does not own.
    OffScreen(HDC hdc, HBITMAP hBorrowed)
    {
        m_hDC = ::CreateCompatibleDC(hdc);
        if (m_hDC && hBorrowed)
            m_hOld = ::SelectObject(m_hDC, hBorrowed);
        m_bOk = m_hOld != nullptr;
    }
    ~OffScreen()
    {
        if (m_hOld)
            ::SelectObject(m_hDC, m_hOld);
        if (m_hDC)
            ::DeleteDC(m_hDC);
        if (m_hBitmap)
            ::DeleteObject(m_hBitmap);
    }
    OffScreen(const OffScreen&) = delete;
    OffScreen& operator=(const OffScreen&) = delete;

    bool ok() const { return m_bOk || m_hOld != nullptr; }
    HDC dc() const { return m_hDC; }

private:
    HDC m_hDC = nullptr;
    HBITMAP m_hBitmap = nullptr;
    HGDIOBJ m_hOld = nullptr;
    bool m_bOk = false;
};

// Fills (0, 0, cx, cy) of `dst` with the brush selected in `target`, its
// pattern lined up with the target position the off-screen bitmap stands for.
void fillWithTargetBrush(HDC target, HDC dst, int x, int y, int cx, int cy)
{
    POINT org{};
    ::GetBrushOrgEx(target, &org);
    ::SetBrushOrgEx(dst, org.x - x, org.y - y, nullptr);
    HGDIOBJ old = ::SelectObject(dst, ::GetCurrentObject(target, OBJ_BRUSH));
    ::PatBlt(dst, 0, 0, cx, cy, PATCOPY);
    ::SelectObject(dst, old);
}

}  // namespace

CPathButtonImage::~CPathButtonImage() { ReleaseImage(); }

void CPathButtonImage::ReleaseImage()
{
    if (m_hImage && (m_nKind & PFI_OWNED)) {
        if (m_nKind & PFI_ICON)
            ::DestroyIcon(static_cast<HICON>(m_hImage));
        else
            ::DeleteObject(m_hImage);
    }
    m_hImage = nullptr;
}

BOOL CPathButtonImage::SetImage(HANDLE hImage, UINT nFlags)
{
    const UINT kind = nFlags & (PFI_ICON | PFI_BITMAP);
    if (kind != PFI_ICON && kind != PFI_BITMAP)
        return FALSE;
    int cx = 0;
    int cy = 0;
    if (hImage) {
        const bool sized = kind == PFI_ICON ? iconSize(static_cast<HICON>(hImage), cx, cy)
                                            : bitmapSize(static_cast<HBITMAP>(hImage), cx, cy);
        // A handle we cannot measure is no image we could draw; refusing it
        // leaves the one held before in place.
        if (!sized)
            return FALSE;
    }
    if (hImage != m_hImage) {
        ReleaseImage();
        m_clrTransparent = PFI_NO_TRANSPARENT_COLOR;
    }
    m_hImage = hImage;
    m_cx = cx;
    m_cy = cy;
    m_nKind = nFlags;
    return TRUE;
}

COLORREF CPathButtonImage::SetTransparentColor(COLORREF clr)
{
    const COLORREF old = m_clrTransparent;
    m_clrTransparent = clr;
    return old;
}

COLORREF CPathButtonImage::GrayOf(COLORREF clr)
{
    const unsigned level = (30u * GetRValue(clr) + 59u * GetGValue(clr) + 11u * GetBValue(clr)) / 100u;
    return RGB(level, level, level);
}

HBITMAP CPathButtonImage::CreateGrayCopy(HBITMAP hBitmap, COLORREF keep)
{
    int cx = 0;
    int cy = 0;
    if (!bitmapSize(hBitmap, cx, cy))
        return nullptr;
    BITMAPINFO bi{};
    bi.bmiHeader = {sizeof(BITMAPINFOHEADER), cx, -cy, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
    std::vector<RGBQUAD> pixels(static_cast<std::size_t>(cx) * static_cast<std::size_t>(cy));
    HDC screen = ::CreateCompatibleDC(nullptr);
    const int rows = ::GetDIBits(screen, hBitmap, 0, static_cast<UINT>(cy), pixels.data(), &bi, DIB_RGB_COLORS);
    ::DeleteDC(screen);
    if (rows != cy)
        return nullptr;
    for (RGBQUAD& q : pixels) {
        const COLORREF c = RGB(q.rgbRed, q.rgbGreen, q.rgbBlue);
        if (keep != PFI_NO_TRANSPARENT_COLOR && c == (keep & 0x00ffffff))
            continue;
        const BYTE level = GetRValue(GrayOf(c));
        q.rgbRed = q.rgbGreen = q.rgbBlue = level;
    }
    void* bits = nullptr;
    HBITMAP hGray = ::CreateDIBSection(nullptr, &bi, DIB_RGB_COLORS, &bits, nullptr, 0);
    if (!hGray || !bits) {
        if (hGray)
            ::DeleteObject(hGray);
        return nullptr;
    }
    std::copy(pixels.begin(), pixels.end(), static_cast<RGBQUAD*>(bits));
    return hGray;
}

void CPathButtonImage::DrawImage(CDC* pDC, int x, int y, int cx, int cy, UINT nFlags)
{
    if (!m_hImage || !pDC || !pDC->GetSafeHdc() || cx <= 0 || cy <= 0 || m_cx <= 0 || m_cy <= 0)
        return;
    m_nDrawFlags = nFlags;
    HDC target = pDC->GetSafeHdc();
    const int saved = ::SaveDC(target);
    ::IntersectClipRect(target, x, y, x + cx, y + cy);

    int px = x;
    int py = y;
    if (nFlags & PFI_CENTER) {
        px = x + cx / 2 - m_cx / 2;
        py = y + cy / 2 - m_cy / 2;
    }
    int dw = m_cx;
    int dh = m_cy;
    if (nFlags & PFI_STRETCH) {
        dw = cx;
        dh = cy;
    }

    // The finished picture ends up selected in `result` (off-screen, dw x dh).
    OffScreen result(target, dw, dh);
    if (!result.ok()) {
        ::RestoreDC(target, saved);
        return;
    }

    if (nFlags & PFI_ICON) {
        fillWithTargetBrush(target, result.dc(), px, py, dw + 1, dh + 1);
        HICON hIcon = static_cast<HICON>(m_hImage);
        HICON hGrayIcon = nullptr;
        if (nFlags & PFI_GRAY) {
            ICONINFO ii{};
            if (::GetIconInfo(hIcon, &ii)) {
                if (ii.hbmColor) {
                    if (HBITMAP hGray = CreateGrayCopy(ii.hbmColor, PFI_NO_TRANSPARENT_COLOR)) {
                        ICONINFO grey{TRUE, 0, 0, ii.hbmMask, hGray};
                        hGrayIcon = ::CreateIconIndirect(&grey);
                        ::DeleteObject(hGray);
                    }
                    ::DeleteObject(ii.hbmColor);
                }
                if (ii.hbmMask)
                    ::DeleteObject(ii.hbmMask);
            }
        }
        ::DrawIconEx(result.dc(), 0, 0, hGrayIcon ? hGrayIcon : hIcon, dw, dh, 0, nullptr, DI_NORMAL);
        if (hGrayIcon)
            ::DestroyIcon(hGrayIcon);
    } else {
        HBITMAP hBitmap = static_cast<HBITMAP>(m_hImage);
        OffScreen source(target, hBitmap);
        if (!source.ok()) {
            ::RestoreDC(target, saved);
            return;
        }
        if (m_clrTransparent == PFI_NO_TRANSPARENT_COLOR)
            m_clrTransparent = ::GetPixel(source.dc(), 0, 0);
        // The source at the drawing size.
        ::SetStretchBltMode(result.dc(), COLORONCOLOR);
        ::StretchBlt(result.dc(), 0, 0, dw, dh, source.dc(), 0, 0, m_cx, m_cy, SRCCOPY);
        if (nFlags & PFI_TRANSPARENT) {
            // mask: white where the transparent colour is.
            OffScreen mask(target, dw, dh, true);
            OffScreen face(target, dw, dh);
            if (mask.ok() && face.ok()) {
                const COLORREF oldBk = ::SetBkColor(result.dc(), m_clrTransparent);
                ::BitBlt(mask.dc(), 0, 0, dw, dh, result.dc(), 0, 0, SRCCOPY);
                ::SetBkColor(result.dc(), oldBk);
                fillWithTargetBrush(target, face.dc(), px, py, dw, dh);
                ::SetTextColor(face.dc(), RGB(0, 0, 0));
                ::SetBkColor(face.dc(), RGB(255, 255, 255));
                // face ^ src, kept only where transparent, ^ src again:
                // transparent pixels come out as face, the others as src.
                ::BitBlt(face.dc(), 0, 0, dw, dh, result.dc(), 0, 0, SRCINVERT);
                ::BitBlt(face.dc(), 0, 0, dw, dh, mask.dc(), 0, 0, SRCAND);
                ::BitBlt(face.dc(), 0, 0, dw, dh, result.dc(), 0, 0, SRCINVERT);
                ::BitBlt(result.dc(), 0, 0, dw, dh, face.dc(), 0, 0, SRCCOPY);
            }
        } else if (nFlags & PFI_GRAY) {
            HBITMAP current = static_cast<HBITMAP>(::GetCurrentObject(result.dc(), OBJ_BITMAP));
            if (HBITMAP hGray = CreateGrayCopy(current, PFI_NO_TRANSPARENT_COLOR)) {
                {
                    // The selection is released before the bitmap goes.
                    OffScreen grey(target, hGray);
                    if (grey.ok())
                        ::BitBlt(result.dc(), 0, 0, dw, dh, grey.dc(), 0, 0, SRCCOPY);
                }
                ::DeleteObject(hGray);
            }
        }
    }

    if (nFlags & PFI_DISABLED) {
        // One bit per pixel: the button face becomes white, everything else
        // black, so only the image itself is embossed.
        OffScreen mono(target, dw, dh, true);
        if (mono.ok()) {
            const COLORREF oldBk = ::SetBkColor(result.dc(), ::GetSysColor(COLOR_BTNFACE));
            ::BitBlt(mono.dc(), 0, 0, dw, dh, result.dc(), 0, 0, SRCCOPY);
            ::SetBkColor(result.dc(), oldBk);
            const COLORREF oldText = ::SetTextColor(target, RGB(0, 0, 0));
            const COLORREF oldTargetBk = ::SetBkColor(target, RGB(255, 255, 255));
            HGDIOBJ oldBrush = ::SelectObject(target, ::GetSysColorBrush(COLOR_BTNHIGHLIGHT));
            ::BitBlt(target, px + 1, py + 1, dw, dh, mono.dc(), 0, 0, kRopPaintBlackWithBrush);
            ::SelectObject(target, ::GetSysColorBrush(COLOR_BTNSHADOW));
            ::BitBlt(target, px, py, dw, dh, mono.dc(), 0, 0, kRopPaintBlackWithBrush);
            ::SelectObject(target, oldBrush);
            ::SetBkColor(target, oldTargetBk);
            ::SetTextColor(target, oldText);
        }
    } else {
        ::BitBlt(target, px, py, dw, dh, result.dc(), 0, 0, SRCCOPY);
    }
    ::RestoreDC(target, saved);
}
