#pragma once
// A DC for a whole window, non-client area included (GetWindowDC), released on destruction.

#include "platform/afx/CDC.h"

class CWindowDC : public CDC {
public:
    explicit CWindowDC(CWnd* pWnd);
    ~CWindowDC() override;

    HWND m_hWnd = nullptr;
};
