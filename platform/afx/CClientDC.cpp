#include "platform/afx/CClientDC.h"

#include "platform/afx/CWnd.h"

CClientDC::CClientDC(CWnd* pWnd) : m_hWnd(pWnd ? pWnd->m_hWnd : nullptr)
{
    // A null window means the screen, as in the framework.
    Attach(::GetDC(m_hWnd));
}

CClientDC::~CClientDC()
{
    if (HDC h = Detach())
        ::ReleaseDC(m_hWnd, h);
}
