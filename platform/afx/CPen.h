/*
 * Wraps a pen handle as a CGdiObject. Both creation methods attach the new handle, so a success
 * deletes any pen already held and a failure returns FALSE.
 */
#pragma once
#include "platform/afx/CGdiObject.h"

class CPen : public CGdiObject {
public:
    CPen() = default;
    /* The constructor ignores CreatePen's result; check m_hObject to find out whether the pen was
       created. */
    CPen(int nPenStyle, int nWidth, COLORREF crColor) { CreatePen(nPenStyle, nWidth, crColor); }
    static CPen* FromHandle(HPEN hPen) { return static_cast<CPen*>(CGdiObject::FromHandle(hPen)); }
    operator HPEN() const { return static_cast<HPEN>(m_hObject); }
    BOOL CreatePen(int nPenStyle, int nWidth, COLORREF crColor)
    {
        return Attach(::CreatePen(nPenStyle, nWidth, crColor));
    }
    BOOL CreatePenIndirect(const LOGPEN* lp) { return Attach(::CreatePenIndirect(lp)); }
    /* Returns the byte count from GetObject, which is 0 when no handle is attached. */
    int GetLogPen(LOGPEN* lp) const { return GetObject(sizeof(LOGPEN), lp); }
};
