#pragma once
// The about box, opened from the window's system menu.

#include "iconswap/res/Resource.h"

#include "platform/afx.h"

class CAboutDlg : public CDialog {
public:
    enum { IDD = IDD_ABOUTBOX };

    CAboutDlg();

protected:
    BOOL OnInitDialog() override;
};
