/*
 * Creates font handles through the drawing layer and attaches them to the CFont. The point-size
 * variants turn a height in tenths of a point into a negative pixel height, then create the font
 * from a LOGFONT.
 */
#include "platform/afx/CFont.h"

#include "platform/afx/CDC.h"

#include <cstring>

BOOL CFont::CreateFont(int nHeight, int nWidth, int nEscapement, int nOrientation, int nWeight, BYTE bItalic,
                       BYTE bUnderline, BYTE cStrikeOut, BYTE nCharSet, BYTE nOutPrecision, BYTE nClipPrecision,
                       BYTE nQuality, BYTE nPitchAndFamily, LPCTSTR lpszFacename)
{
    return Attach(::CreateFontA(nHeight, nWidth, nEscapement, nOrientation, nWeight, bItalic, bUnderline, cStrikeOut,
                                nCharSet, nOutPrecision, nClipPrecision, nQuality, nPitchAndFamily, lpszFacename));
}

BOOL CFont::CreatePointFont(int nPointSize, LPCTSTR lpszFaceName, CDC* pDC)
{
    LOGFONT lf{};
    lf.lfCharSet = DEFAULT_CHARSET;
    lf.lfHeight = nPointSize;
    if (lpszFaceName)
        std::strncpy(lf.lfFaceName, lpszFaceName, LF_FACESIZE - 1);
    return CreatePointFontIndirect(&lf, pDC);
}

BOOL CFont::CreatePointFontIndirect(const LOGFONT* lpLogFont, CDC* pDC)
{
    if (!lpLogFont)
        return FALSE;
    LOGFONT lf = *lpLogFont;
    // lfHeight holds tenths of a point: turn it into a character height in
    // pixels (negative) at the device's vertical resolution.
    HDC hdc = pDC && pDC->m_hDC ? pDC->m_hDC : ::CreateCompatibleDC(nullptr);
    int dpi = hdc ? ::GetDeviceCaps(hdc, LOGPIXELSY) : 96;
    if (dpi <= 0)
        dpi = 96;
    if (!(pDC && pDC->m_hDC) && hdc)
        ::DeleteDC(hdc);
    // A negative height counts by its size, so -120 and 120 both mean 12 points.
    const long tenths = lf.lfHeight < 0 ? -static_cast<long>(lf.lfHeight) : lf.lfHeight;
    // Rounded to the nearest pixel: 120 tenths at 96 dpi gives (11520+360)/720 = 16, so lfHeight
    // becomes -16.
    lf.lfHeight = -static_cast<LONG>((tenths * dpi + 360) / 720);
    return CreateFontIndirect(&lf);
}
