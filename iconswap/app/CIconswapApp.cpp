#include "iconswap/app/CIconswapApp.h"

#include "iconswap/app/CIconswapDlg.h"
#include "iconswap/res/IconswapResources.h"

CIconswapApp::CIconswapApp() : CWinApp("iconswap") {}

BOOL CIconswapApp::InitInstance()
{
    AfxEnableControlContainer();
    Enable3dControls();
    corvane::iconswap::RegisterResources();

    CIconswapDlg dlg;
    m_pMainWnd = &dlg;
    dlg.DoModal();
    m_pMainWnd = nullptr;
    // No message loop: the program ends with its window.
    return FALSE;
}
