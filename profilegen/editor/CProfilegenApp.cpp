#include "editor/CProfilegenApp.h"

#include "editor/CProfilegenDlg.h"
#include "res/ProfilegenResources.h"

CProfilegenApp::CProfilegenApp() = default;

BOOL CProfilegenApp::InitInstance()
{
    profilegen::res::RegisterResources();
    AfxEnableControlContainer();
    Enable3dControls();

    CProfilegenDlg dlg;
    m_pMainWnd = &dlg;
    m_nDialogResult = dlg.DoModal();
    // The window is gone: end the program instead of entering a message loop.
    return FALSE;
}
