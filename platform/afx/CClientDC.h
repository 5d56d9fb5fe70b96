#pragma once
// A DC for a window's client area (GetDC), released on destruction.

#include "platform/afx/CDC.h"

class CClientDC : public CDC {
public:
    explicit CClientDC(CWnd* pWnd);
    ~CClientDC() override;

    HWND m_hWnd = nullptr;
};
