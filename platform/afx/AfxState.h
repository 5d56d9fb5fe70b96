#pragma once
// The framework's per-process state (the layer has one UI thread).

#include "platform/win.h"
#include "platform/user/UserApi.h"

class CWnd;
class CDialog;
class CWinApp;

namespace corvane::afx {

struct AfxState {
    MSG lastSent{};                    // the message the innermost handler is processing
    int handlerDepth = 0;              // framework handlers on the stack
    CWnd* pWndInit = nullptr;          // the object whose window is being created
    CDialog* pDlgInit = nullptr;       // the dialog whose window is being created
    HWND hWndLockoutNotify = nullptr;  // control notifications to it are ignored (UpdateData)

    // The application, registered by its CWinApp constructor: the object, the
    // member that holds its main window (programs assign m_pMainWnd directly)
    // and its message filter. Windows reach the application only through here.
    CWinApp* app = nullptr;
    CWnd** mainWnd = nullptr;
    BOOL (*preTranslate)(MSG* pMsg) = nullptr;
};

AfxState& state();

// Clears the application's main window when it is `wnd`; true when it was.
bool forgetMainWindow(const CWnd* wnd);

}  // namespace corvane::afx

CWinApp* AfxGetApp();
CWnd* AfxGetMainWnd();
HINSTANCE AfxGetInstanceHandle();
HINSTANCE AfxGetResourceHandle();
// Frees temporary wrappers when no framework handler is running (the loops
// call it when they go idle).
void AfxIdleCleanup();
