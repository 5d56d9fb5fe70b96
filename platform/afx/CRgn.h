/*
 * Wraps a region handle kept in the base object's m_hObject. Each member forwards to the matching
 * platform region call, with this region as the destination or subject. The create members hand
 * the new handle to Attach and return its result.
 */
#pragma once
#include "platform/afx/CGdiObject.h"

class CRgn : public CGdiObject {
public:
    static CRgn* FromHandle(HRGN hRgn) { return static_cast<CRgn*>(CGdiObject::FromHandle(hRgn)); }
    operator HRGN() const { return static_cast<HRGN>(m_hObject); }
    BOOL CreateRectRgn(int x1, int y1, int x2, int y2) { return Attach(::CreateRectRgn(x1, y1, x2, y2)); }
    BOOL CreateRectRgnIndirect(LPCRECT r) { return Attach(::CreateRectRgnIndirect(r)); }
    int CombineRgn(const CRgn* a, const CRgn* b, int nCombineMode)
    {
        /* A null operand pointer is passed as a null handle, so RGN_COPY can leave out the second
           operand. */
        return ::CombineRgn(*this, a ? static_cast<HRGN>(*a) : nullptr, b ? static_cast<HRGN>(*b) : nullptr,
                            nCombineMode);
    }
    /* Copying is a combine in RGN_COPY mode with only the first operand. */
    int CopyRgn(const CRgn* src) { return CombineRgn(src, nullptr, RGN_COPY); }
    int OffsetRgn(int x, int y) { return ::OffsetRgn(*this, x, y); }
    int OffsetRgn(POINT pt) { return OffsetRgn(pt.x, pt.y); }
    BOOL PtInRegion(int x, int y) const { return ::PtInRegion(*this, x, y); }
    BOOL PtInRegion(POINT pt) const { return PtInRegion(pt.x, pt.y); }
    BOOL RectInRegion(LPCRECT r) const { return ::RectInRegion(*this, r); }
    int GetRgnBox(LPRECT r) const { return ::GetRgnBox(*this, r); }
    void SetRectRgn(int x1, int y1, int x2, int y2) { ::SetRectRgn(*this, x1, y1, x2, y2); }
    /* r must not be null, because it is dereferenced directly. */
    void SetRectRgn(LPCRECT r) { SetRectRgn(r->left, r->top, r->right, r->bottom); }
    /* A null region compares unequal without calling the platform. */
    BOOL EqualRgn(const CRgn* other) const { return other && ::EqualRgn(*this, *other); }
};
