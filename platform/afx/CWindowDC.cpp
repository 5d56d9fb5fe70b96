/*
 * Gets the whole-window DC on construction and releases it with the same handle on destruction.
 */
#include "platform/afx/CWindowDC.h"

#include "platform/afx/CWnd.h"

CWindowDC::CWindowDC(CWnd* pWnd) : m_hWnd(pWnd ? pWnd->m_hWnd : nullptr) { Attach(::GetWindowDC(m_hWnd)); }

CWindowDC::~CWindowDC()
{
    if (HDC h = Detach())
        ::ReleaseDC(m_hWnd, h);
}
