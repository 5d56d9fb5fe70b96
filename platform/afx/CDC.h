/*
 * Wraps a Win32 device context handle so drawing code can call member functions instead of GDI
 * directly. Most members pass m_hDC straight to the GDI call of the same name, while selection,
 * origins, text extent, fills and 3D frames are defined out of line. Text members always call the
 * ANSI (...A) functions, and the CString overloads pass the string's byte length. Objects read
 * back from the DC come as wrappers through each class's FromHandle. Copying is disabled, so a
 * wrapper cannot be duplicated along with its handle.
 */
#pragma once
// A device context wrapper. A CDC made by CreateCompatibleDC owns its DC and
// deletes it; CPaintDC, CClientDC and CWindowDC give theirs back to the window.

#include "platform/afx/CBitmap.h"
#include "platform/afx/CBrush.h"
#include "platform/afx/CFont.h"
#include "platform/afx/CGdiObject.h"
#include "platform/afx/CPalette.h"
#include "platform/afx/CPen.h"
#include "platform/afx/CRect.h"
#include "platform/afx/CRgn.h"
#include "platform/base/CString.h"

class CWnd;

class CDC {
public:
    CDC() = default;
    // Virtual, so deleting a derived wrapper through a CDC pointer runs the derived destructor and
    // its way of giving the DC back.
    virtual ~CDC();
    // Copy construction and assignment are deleted: a copy would hold the same HDC as the
    // original.
    CDC(const CDC&) = delete;
    CDC& operator=(const CDC&) = delete;

    // Null by default. Every inline member passes it to GDI unchecked, so drawing before a handle
    // is attached or created hands GDI a null DC.
    HDC m_hDC = nullptr;
    // None of the inline members read this; they query and draw through m_hDC alone.
    HDC m_hAttribDC = nullptr;

    // The implicit conversion lets a CDC be passed wherever an HDC is expected, for example to a
    // raw GDI call.
    operator HDC() const { return m_hDC; }
    // The same as the conversion operator; it is null for a wrapper that holds no DC.
    HDC GetSafeHdc() const { return m_hDC; }
    static CDC* FromHandle(HDC hDC);
    BOOL Attach(HDC hDC);
    HDC Detach();
    BOOL CreateCompatibleDC(CDC* pDC);
    BOOL DeleteDC();
    CWnd* GetWindow() const;
    // Only forgets both handles and releases nothing, so the DC stays alive and whoever owns it
    // must still free it.
    void detachTemporary() { m_hDC = m_hAttribDC = nullptr; }

    // Objects. Each returns the object selected before (a temporary wrapper
    // when no framework object owns it), or null on failure.
    CPen* SelectObject(CPen* pPen);
    CBrush* SelectObject(CBrush* pBrush);
    CFont* SelectObject(CFont* pFont);
    CBitmap* SelectObject(CBitmap* pBitmap);
    // Selecting a region reports the region's complexity (or an error) rather than a previous
    // object, so this overload returns int.
    int SelectObject(CRgn* pRgn);
    CGdiObject* SelectObject(CGdiObject* pObject);
    // The raw-handle overload involves no wrappers: it returns the previously selected handle,
    // which the caller can select again later to restore the DC.
    HGDIOBJ SelectObject(HGDIOBJ hObject) { return ::SelectObject(m_hDC, hObject); }
    CGdiObject* SelectStockObject(int nIndex);
    CPalette* SelectPalette(CPalette* pPalette, BOOL bForceBackground);
    UINT RealizePalette() { return ::RealizePalette(m_hDC); }
    // Reads the current pen without changing the selection; the result is whatever
    // CPen::FromHandle gives for that handle.
    CPen* GetCurrentPen() const { return CPen::FromHandle(static_cast<HPEN>(::GetCurrentObject(m_hDC, OBJ_PEN))); }
    CBrush* GetCurrentBrush() const
    {
        return CBrush::FromHandle(static_cast<HBRUSH>(::GetCurrentObject(m_hDC, OBJ_BRUSH)));
    }
    CFont* GetCurrentFont() const { return CFont::FromHandle(static_cast<HFONT>(::GetCurrentObject(m_hDC, OBJ_FONT))); }
    CBitmap* GetCurrentBitmap() const
    {
        return CBitmap::FromHandle(static_cast<HBITMAP>(::GetCurrentObject(m_hDC, OBJ_BITMAP)));
    }
    // An 8 x 8 checkerboard brush shared by the process (never delete it).
    static CBrush* GetHalftoneBrush();

    // State.
    int SaveDC() { return ::SaveDC(m_hDC); }
    // nSavedDC is a value returned by SaveDC; a negative value counts back from the most recent
    // save, as in GDI.
    BOOL RestoreDC(int nSavedDC) { return ::RestoreDC(m_hDC, nSavedDC); }
    COLORREF SetTextColor(COLORREF c) { return ::SetTextColor(m_hDC, c); }
    COLORREF GetTextColor() const { return ::GetTextColor(m_hDC); }
    COLORREF SetBkColor(COLORREF c) { return ::SetBkColor(m_hDC, c); }
    COLORREF GetBkColor() const { return ::GetBkColor(m_hDC); }
    int SetBkMode(int nBkMode) { return ::SetBkMode(m_hDC, nBkMode); }
    int GetBkMode() const { return ::GetBkMode(m_hDC); }
    int SetROP2(int nDrawMode) { return ::SetROP2(m_hDC, nDrawMode); }
    int GetROP2() const { return ::GetROP2(m_hDC); }
    int SetStretchBltMode(int nMode) { return ::SetStretchBltMode(m_hDC, nMode); }
    CPoint SetBrushOrg(int x, int y);
    // Forwards to the (x, y) form, so both overloads share the out-of-line implementation.
    CPoint SetBrushOrg(POINT pt) { return SetBrushOrg(pt.x, pt.y); }
    CPoint GetBrushOrg() const;
    CPoint SetViewportOrg(int x, int y);
    CPoint SetViewportOrg(POINT pt) { return SetViewportOrg(pt.x, pt.y); }
    CPoint OffsetViewportOrg(int dx, int dy);
    CPoint GetViewportOrg() const;
    CPoint SetWindowOrg(int x, int y);
    CPoint GetWindowOrg() const;
    int GetDeviceCaps(int nIndex) const { return ::GetDeviceCaps(m_hDC, nIndex); }
    // count defaults to 1 for converting a single point in place.
    void LPtoDP(LPPOINT pts, int count = 1) const { ::LPtoDP(m_hDC, pts, count); }
    void DPtoLP(LPPOINT pts, int count = 1) const { ::DPtoLP(m_hDC, pts, count); }
    // A RECT is laid out as two POINTs (left/top, then right/bottom), so both corners are
    // converted in one call with a count of 2.
    void LPtoDP(LPRECT r) const { ::LPtoDP(m_hDC, reinterpret_cast<LPPOINT>(r), 2); }
    void DPtoLP(LPRECT r) const { ::DPtoLP(m_hDC, reinterpret_cast<LPPOINT>(r), 2); }

    // Clipping.
    int IntersectClipRect(int l, int t, int r, int b) { return ::IntersectClipRect(m_hDC, l, t, r, b); }
    // A null rectangle returns ERROR without touching the clip region.
    int IntersectClipRect(LPCRECT r) { return r ? IntersectClipRect(r->left, r->top, r->right, r->bottom) : ERROR; }
    int ExcludeClipRect(int l, int t, int r, int b) { return ::ExcludeClipRect(m_hDC, l, t, r, b); }
    int ExcludeClipRect(LPCRECT r) { return r ? ExcludeClipRect(r->left, r->top, r->right, r->bottom) : ERROR; }
    // A null region is passed to GDI as null, which removes the DC's clipping region.
    int SelectClipRgn(CRgn* pRgn) { return ::SelectClipRgn(m_hDC, pRgn ? static_cast<HRGN>(*pRgn) : nullptr); }
    int SelectClipRgn(CRgn* pRgn, int nMode)
    {
        // With a null region, GDI accepts only RGN_COPY, which resets clipping; other modes fail.
        return ::ExtSelectClipRgn(m_hDC, pRgn ? static_cast<HRGN>(*pRgn) : nullptr, nMode);
    }
    int GetClipBox(LPRECT r) const { return ::GetClipBox(m_hDC, r); }
    BOOL PtVisible(int x, int y) const { return ::PtVisible(m_hDC, x, y); }
    BOOL RectVisible(LPCRECT r) const { return ::RectVisible(m_hDC, r); }

    // Drawing.
    void FillRect(LPCRECT r, CBrush* pBrush)
    {
        // A null brush draws nothing, and no failure is reported.
        if (pBrush)
            ::FillRect(m_hDC, r, *pBrush);
    }
    void FrameRect(LPCRECT r, CBrush* pBrush)
    {
        if (pBrush)
            ::FrameRect(m_hDC, r, *pBrush);
    }
    void InvertRect(LPCRECT r) { ::InvertRect(m_hDC, r); }
    // Short-circuits to FALSE for a null region or brush before GDI is called.
    BOOL FillRgn(CRgn* pRgn, CBrush* pBrush) { return pRgn && pBrush && ::FillRgn(m_hDC, *pRgn, *pBrush); }
    // Fills with a colour; like the framework, leaves that colour as the
    // DC's background colour.
    void FillSolidRect(LPCRECT r, COLORREF clr);
    // Takes origin and size (cx, cy) rather than right and bottom; for example (2, 2, 4, 3) covers
    // the same pixels as CRect(2, 2, 6, 5).
    void FillSolidRect(int x, int y, int cx, int cy, COLORREF clr);
    void Draw3dRect(LPCRECT r, COLORREF clrTopLeft, COLORREF clrBottomRight);
    // Takes origin and size, like the FillSolidRect overload above.
    void Draw3dRect(int x, int y, int cx, int cy, COLORREF clrTopLeft, COLORREF clrBottomRight);
    BOOL DrawEdge(LPRECT r, UINT nEdge, UINT nFlags) { return ::DrawEdge(m_hDC, r, nEdge, nFlags); }
    BOOL DrawFrameControl(LPRECT r, UINT nType, UINT nState) { return ::DrawFrameControl(m_hDC, r, nType, nState); }
    void DrawFocusRect(LPCRECT r) { ::DrawFocusRect(m_hDC, r); }
    BOOL Rectangle(int l, int t, int r, int b) { return ::Rectangle(m_hDC, l, t, r, b); }
    // A null rectangle gives FALSE without drawing.
    BOOL Rectangle(LPCRECT r) { return r && Rectangle(r->left, r->top, r->right, r->bottom); }
    BOOL Ellipse(int l, int t, int r, int b) { return ::Ellipse(m_hDC, l, t, r, b); }
    BOOL Ellipse(LPCRECT r) { return r && Ellipse(r->left, r->top, r->right, r->bottom); }
    CPoint MoveTo(int x, int y);
    CPoint MoveTo(POINT pt) { return MoveTo(pt.x, pt.y); }
    BOOL LineTo(int x, int y) { return ::LineTo(m_hDC, x, y); }
    BOOL LineTo(POINT pt) { return LineTo(pt.x, pt.y); }
    CPoint GetCurrentPosition() const;
    // Polyline neither uses nor moves the current position that MoveTo and LineTo work with.
    BOOL Polyline(const POINT* pts, int count) { return ::Polyline(m_hDC, pts, count); }
    COLORREF GetPixel(int x, int y) const { return ::GetPixel(m_hDC, x, y); }
    COLORREF GetPixel(POINT pt) const { return GetPixel(pt.x, pt.y); }
    COLORREF SetPixel(int x, int y, COLORREF c) { return ::SetPixel(m_hDC, x, y, c); }
    COLORREF SetPixel(POINT pt, COLORREF c) { return SetPixel(pt.x, pt.y, c); }
    // Unlike SetPixel, it reports only success, not the colour actually set.
    BOOL SetPixelV(int x, int y, COLORREF c) { return ::SetPixelV(m_hDC, x, y, c); }
    BOOL PatBlt(int x, int y, int w, int h, DWORD dwRop) { return ::PatBlt(m_hDC, x, y, w, h, dwRop); }
    BOOL BitBlt(int x, int y, int w, int h, CDC* pSrcDC, int xSrc, int ySrc, DWORD dwRop)
    {
        // A null source wrapper becomes a null source HDC, which GDI accepts only for raster
        // operations that do not read a source.
        return ::BitBlt(m_hDC, x, y, w, h, pSrcDC ? pSrcDC->m_hDC : nullptr, xSrc, ySrc, dwRop);
    }
    BOOL StretchBlt(int x, int y, int w, int h, CDC* pSrcDC, int xSrc, int ySrc, int wSrc, int hSrc, DWORD dwRop)
    {
        return ::StretchBlt(m_hDC, x, y, w, h, pSrcDC ? pSrcDC->m_hDC : nullptr, xSrc, ySrc, wSrc, hSrc, dwRop);
    }
    BOOL DrawIcon(int x, int y, HICON hIcon) { return ::DrawIcon(m_hDC, x, y, hIcon); }
    BOOL DrawIcon(POINT pt, HICON hIcon) { return DrawIcon(pt.x, pt.y, hIcon); }

    // Text.
    BOOL TextOut(int x, int y, LPCTSTR s, int nCount) { return ::TextOutA(m_hDC, x, y, s, nCount); }
    // Counts bytes, not characters, because TextOutA takes a byte count; a multi-byte character
    // therefore counts for more than one.
    BOOL TextOut(int x, int y, const CString& s) { return TextOut(x, y, s, s.GetByteLength()); }
    BOOL ExtTextOut(int x, int y, UINT nOptions, LPCRECT r, LPCTSTR s, UINT nCount, const int* lpDxWidths)
    {
        return ::ExtTextOutA(m_hDC, x, y, nOptions, r, s, nCount, lpDxWidths);
    }
    BOOL ExtTextOut(int x, int y, UINT nOptions, LPCRECT r, const CString& s, const int* lpDxWidths)
    {
        // The byte length is cast to UINT because ExtTextOutA takes an unsigned count.
        return ExtTextOut(x, y, nOptions, r, s, static_cast<UINT>(s.GetByteLength()), lpDxWidths);
    }
    int DrawText(LPCTSTR s, int nCount, LPRECT r, UINT nFormat) { return ::DrawTextA(m_hDC, s, nCount, r, nFormat); }
    // Passes the byte length as nCount; the format flags and rectangle go through unchanged.
    int DrawText(const CString& s, LPRECT r, UINT nFormat) { return DrawText(s, s.GetByteLength(), r, nFormat); }
    CSize GetTextExtent(LPCTSTR s, int nCount) const;
    CSize GetTextExtent(const CString& s) const { return GetTextExtent(s, s.GetByteLength()); }
    // Measures on m_hDC, the same DC as GetTextExtent; no separate output DC is consulted.
    CSize GetOutputTextExtent(const CString& s) const { return GetTextExtent(s); }
    // Takes the ANSI TEXTMETRICA explicitly, matching the ...A text calls above.
    BOOL GetTextMetrics(TEXTMETRICA* tm) const { return ::GetTextMetricsA(m_hDC, tm); }
    UINT SetTextAlign(UINT nFlags) { return ::SetTextAlign(m_hDC, nFlags); }
    // nCount is the size of the face buffer in characters.
    int GetTextFace(int nCount, LPTSTR face) const { return ::GetTextFaceA(m_hDC, nCount, face); }

private:
    template <typename T>
    T* selectAs(T* p);
};
