/*
 * Wraps a device-context handle as a CDC and keeps a process-wide map from handles to wrappers.
 * FromHandle gives the attached wrapper for a known handle and makes a new one otherwise. Attach
 * and Detach keep that map in step with m_hDC, and DeleteDC detaches before deleting. The
 * selection methods return the previously selected object as a wrapper from
 * CGdiObject::FromHandle. The rest forwards to the drawing layer and returns previous positions as
 * CPoint.
 */
#include "platform/afx/CDC.h"

#include "platform/afx/AfxHandleMap.h"
#include "platform/afx/CWnd.h"

namespace {

corvane::afx::HandleMap<HDC, CDC>& dcMap()
{
    // Never destroyed: objects with static storage may outlive it.
    static auto* map = new corvane::afx::HandleMap<HDC, CDC>;
    return *map;
}

}  // namespace

CDC::~CDC() { DeleteDC(); }

CDC* CDC::FromHandle(HDC hDC)
{
    return dcMap().fromHandle(hDC, [](HDC h) {
        auto p = std::make_unique<CDC>();
        p->m_hDC = p->m_hAttribDC = h;
        return p;
    });
}

BOOL CDC::Attach(HDC hDC)
{
    // A null handle leaves the current DC attached; a real one replaces it, deleting the old DC
    // first.
    if (!hDC)
        return FALSE;
    if (m_hDC)
        DeleteDC();
    m_hDC = m_hAttribDC = hDC;
    dcMap().attach(hDC, this);
    return TRUE;
}

HDC CDC::Detach()
{
    HDC h = m_hDC;
    // Unregister before clearing, so the map no longer maps h to this object.
    if (h)
        dcMap().detach(h, this);
    m_hDC = m_hAttribDC = nullptr;
    return h;
}

BOOL CDC::CreateCompatibleDC(CDC* pDC) { return Attach(::CreateCompatibleDC(pDC ? pDC->m_hDC : nullptr)); }

BOOL CDC::DeleteDC()
{
    if (!m_hDC)
        return FALSE;
    // Detaching first makes the map forget the wrapper before the handle is gone. The result is
    // the drawing layer's delete result.
    return ::DeleteDC(Detach());
}

// Null when no DC is attached; otherwise it is the window the DC belongs to, wrapped through
// CWnd::FromHandle.
CWnd* CDC::GetWindow() const { return m_hDC ? CWnd::FromHandle(::WindowFromDC(m_hDC)) : nullptr; }

template <typename T>
T* CDC::selectAs(T* p)
{
    if (!p || !m_hDC)
        return nullptr;
    // Returns the object selected before, or null when the argument or the DC is missing.
    return static_cast<T*>(CGdiObject::FromHandle(::SelectObject(m_hDC, p->m_hObject)));
}

CPen* CDC::SelectObject(CPen* p) { return selectAs(p); }
CBrush* CDC::SelectObject(CBrush* p) { return selectAs(p); }
CFont* CDC::SelectObject(CFont* p) { return selectAs(p); }
CBitmap* CDC::SelectObject(CBitmap* p) { return selectAs(p); }
CGdiObject* CDC::SelectObject(CGdiObject* p) { return selectAs(p); }

int CDC::SelectObject(CRgn* pRgn)
{
    // Selecting a region sets the clip; the result is the region kind.
    return pRgn ? ::SelectClipRgn(m_hDC, *pRgn) : ERROR;
}

CGdiObject* CDC::SelectStockObject(int nIndex)
{
    HGDIOBJ stock = ::GetStockObject(nIndex);
    // An unknown index or a missing DC gives null without touching the DC.
    if (!stock || !m_hDC)
        return nullptr;
    return CGdiObject::FromHandle(::SelectObject(m_hDC, stock));
}

CPalette* CDC::SelectPalette(CPalette* pPalette, BOOL bForceBackground)
{
    if (!pPalette)
        return nullptr;
    return CPalette::FromHandle(::SelectPalette(m_hDC, *pPalette, bForceBackground));
}

CBrush* CDC::GetHalftoneBrush()
{
    // Shared for the whole run and never deleted (it must not be deleted
    // after the drawing layer's own tables at exit).
    static CBrush& brush = *new CBrush;
    // Built on the first call. If creation fails, the brush stays empty and null is returned, and
    // the next call tries again.
    if (!brush.m_hObject) {
        // Rows are padded to 16 bits; alternate pixels set, rows alternating.
        static const WORD pattern[8] = {0x5555, 0xAAAA, 0x5555, 0xAAAA, 0x5555, 0xAAAA, 0x5555, 0xAAAA};
        CBitmap bitmap;
        if (bitmap.CreateBitmap(8, 8, 1, 1, pattern))
            brush.CreatePatternBrush(&bitmap);
    }
    return brush.m_hObject ? &brush : nullptr;
}

CPoint CDC::SetBrushOrg(int x, int y)
{
    POINT old{};
    ::SetBrushOrgEx(m_hDC, x, y, &old);
    return old;
}

CPoint CDC::GetBrushOrg() const
{
    POINT p{};
    ::GetBrushOrgEx(m_hDC, &p);
    return p;
}

CPoint CDC::SetViewportOrg(int x, int y)
{
    POINT old{};
    ::SetViewportOrgEx(m_hDC, x, y, &old);
    return old;
}

CPoint CDC::OffsetViewportOrg(int dx, int dy)
{
    POINT old{};
    ::OffsetViewportOrgEx(m_hDC, dx, dy, &old);
    return old;
}

CPoint CDC::GetViewportOrg() const
{
    POINT p{};
    ::GetViewportOrgEx(m_hDC, &p);
    return p;
}

CPoint CDC::SetWindowOrg(int x, int y)
{
    POINT old{};
    ::SetWindowOrgEx(m_hDC, x, y, &old);
    return old;
}

CPoint CDC::GetWindowOrg() const
{
    POINT p{};
    ::GetWindowOrgEx(m_hDC, &p);
    return p;
}

void CDC::FillSolidRect(LPCRECT r, COLORREF clr)
{
    if (!r)
        return;
    ::SetBkColor(m_hDC, clr);
    HBRUSH brush = ::CreateSolidBrush(clr);
    ::FillRect(m_hDC, r, brush);
    ::DeleteObject(brush);
}

void CDC::FillSolidRect(int x, int y, int cx, int cy, COLORREF clr)
{
    CRect r(x, y, x + cx, y + cy);
    // Negative sizes are allowed: (10, 10, -4, 2) becomes left 6, top 10, right 10, bottom 12.
    r.NormalizeRect();
    FillSolidRect(&r, clr);
}

void CDC::Draw3dRect(LPCRECT r, COLORREF clrTopLeft, COLORREF clrBottomRight)
{
    if (r)
        Draw3dRect(r->left, r->top, r->right - r->left, r->bottom - r->top, clrTopLeft, clrBottomRight);
}

void CDC::Draw3dRect(int x, int y, int cx, int cy, COLORREF clrTopLeft, COLORREF clrBottomRight)
{
    // Top and left lines stop one short so that the bottom-right colour
    // owns the two far corners.
    FillSolidRect(x, y, cx - 1, 1, clrTopLeft);
    // Example: for (0, 0, 4, 3), the first colour paints top row x 0..2 and left column y 0..1.
    // The second colour then paints column x 3 and row y 2 in full.
    FillSolidRect(x, y, 1, cy - 1, clrTopLeft);
    FillSolidRect(x + cx - 1, y, 1, cy, clrBottomRight);
    FillSolidRect(x, y + cy - 1, cx, 1, clrBottomRight);
}

CPoint CDC::MoveTo(int x, int y)
{
    POINT old{};
    ::MoveToEx(m_hDC, x, y, &old);
    return old;
}

CPoint CDC::GetCurrentPosition() const
{
    POINT p{};
    ::GetCurrentPositionEx(m_hDC, &p);
    return p;
}

CSize CDC::GetTextExtent(LPCTSTR s, int nCount) const
{
    SIZE size{};
    if (s)
        ::GetTextExtentPoint32A(m_hDC, s, nCount > 0 ? nCount : 0, &size);
    return size;
}
