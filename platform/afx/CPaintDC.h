#pragma once
// The DC of a WM_PAINT handler: BeginPaint on construction, EndPaint on destruction.

#include "platform/afx/CDC.h"

class CPaintDC : public CDC {
public:
    explicit CPaintDC(CWnd* pWnd);
    ~CPaintDC() override;

    HWND m_hWnd = nullptr;
    PAINTSTRUCT m_ps{};
};
