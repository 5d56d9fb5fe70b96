/*
 * Wraps a palette handle as a CGdiObject; CreatePalette attaches the new handle, so FALSE means
 * that creation failed.
 */
#pragma once
#include "platform/afx/CGdiObject.h"

class CPalette : public CGdiObject {
public:
    static CPalette* FromHandle(HPALETTE h) { return static_cast<CPalette*>(CGdiObject::FromHandle(h)); }
    operator HPALETTE() const { return static_cast<HPALETTE>(m_hObject); }
    BOOL CreatePalette(const LOGPALETTE* lp) { return Attach(::CreatePalette(lp)); }
};
