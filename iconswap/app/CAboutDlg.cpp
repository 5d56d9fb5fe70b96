#include "iconswap/app/CAboutDlg.h"

CAboutDlg::CAboutDlg() : CDialog(IDD) {}

BOOL CAboutDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    // The icon item names no image of its own; it shows the application's.
    SendDlgItemMessage(IDC_ABOUT_ICON, STM_SETICON,
                       reinterpret_cast<WPARAM>(::LoadIconA(AfxGetResourceHandle(), MAKEINTRESOURCE(IDR_MAINFRAME))));
    return TRUE;
}
