/*
 * A static control window, created through CWnd and with its icon set and read by STM messages.
 */
#pragma once
// The static control ("Static") as a framework window.

#include "platform/afx/CWnd.h"
#include "platform/controls/ControlsApi.h"

class CStatic : public CWnd {
public:
    BOOL Create(LPCTSTR lpszText, DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID = 0xffff)
    {
        // CWnd::Create adds WS_CHILD, so the control is always a child of pParentWnd.
        return CWnd::Create(WC_STATICA, lpszText, dwStyle, rect, pParentWnd, nID);
    }
    HICON SetIcon(HICON hIcon)
    {
        return reinterpret_cast<HICON>(SendMessage(STM_SETICON, reinterpret_cast<WPARAM>(hIcon)));
    }
    HICON GetIcon() const { return reinterpret_cast<HICON>(SendMessage(STM_GETICON)); }
};
