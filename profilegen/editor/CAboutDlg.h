#pragma once
// The about box (template 100): the program's icon, its name and date, and
// an OK button that closes it.

#include "platform/afx.h"

class CAboutDlg : public CDialog {
public:
    CAboutDlg();

protected:
    DECLARE_MESSAGE_MAP()
};
