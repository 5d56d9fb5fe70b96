#include "platform/afx/CWinApp.h"

#include "platform/afx/AfxState.h"
#include "platform/afx/CGdiObject.h"
#include "platform/afx/CWnd.h"
#include "platform/host/Host.h"

namespace {

CWinApp*& currentApp()
{
    static CWinApp* app = nullptr;
    return app;
}

} // namespace

CWinApp::CWinApp(LPCTSTR lpszAppName) : m_pszAppName(lpszAppName)
{
    currentApp() = this;
    m_hInstance = AfxGetInstanceHandle();
}

CWinApp::~CWinApp()
{
    if (currentApp() == this)
        currentApp() = nullptr;
}

int CWinApp::Run()
{
    MSG msg{};
    for (;;) {
        LONG idleCount = 0;
        while (!::PeekMessageA(&msg, nullptr, 0, 0, PM_NOREMOVE) && OnIdle(idleCount++)) {
        }
        if (!::GetMessageA(&msg, nullptr, 0, 0)) {
            m_nExitCode = static_cast<int>(msg.wParam);
            break;
        }
        if (!PreTranslateMessage(&msg)) {
            ::TranslateMessage(&msg);
            ::DispatchMessageA(&msg);
        }
    }
    return ExitInstance();
}

BOOL CWinApp::PreTranslateMessage(MSG* pMsg)
{
    CWnd* pMain = m_pMainWnd;
    return CWnd::WalkPreTranslateTree(pMain ? pMain->m_hWnd : nullptr, pMsg);
}

BOOL CWinApp::OnIdle(LONG)
{
    AfxIdleCleanup();
    return FALSE;
}

HICON CWinApp::LoadIcon(UINT nIDResource) const
{
    return ::LoadIconA(AfxGetResourceHandle(), MAKEINTRESOURCE(nIDResource));
}

HICON CWinApp::LoadIcon(LPCTSTR lpszResourceName) const
{
    return ::LoadIconA(AfxGetResourceHandle(), lpszResourceName);
}

HCURSOR CWinApp::LoadCursor(UINT nIDResource) const
{
    return ::LoadCursorA(AfxGetResourceHandle(), MAKEINTRESOURCE(nIDResource));
}

CWinApp* AfxGetApp()
{
    return currentApp();
}

CWnd* AfxGetMainWnd()
{
    CWinApp* app = currentApp();
    return app ? app->m_pMainWnd : nullptr;
}

HINSTANCE AfxGetInstanceHandle()
{
    // The program's own resources are the images, templates, menus and
    // strings it registered in code; the drawing layer finds those under a
    // null instance.
    return nullptr;
}

HINSTANCE AfxGetResourceHandle()
{
    return AfxGetInstanceHandle();
}

void AfxEnableControlContainer() {}

BOOL AfxPreTranslateMessage(MSG* pMsg)
{
    if (CWinApp* app = currentApp())
        return app->PreTranslateMessage(pMsg);
    return CWnd::WalkPreTranslateTree(nullptr, pMsg);
}

void AfxIdleCleanup()
{
    if (corvane::afx::state().handlerDepth == 0)
        AfxDeleteTempObjects();
}

int AfxWinMain(corvane::host::Host* host)
{
    corvane::host::Host* previous = corvane::host::currentHost();
    if (host)
        corvane::host::setCurrentHost(host);
    int code = -1;
    if (CWinApp* app = currentApp()) {
        if (app->InitInstance()) {
            code = app->Run();
        } else {
            if (app->m_pMainWnd && app->m_pMainWnd->m_hWnd)
                app->m_pMainWnd->DestroyWindow();
            code = app->ExitInstance();
        }
    }
    AfxDeleteTempObjects();
    if (host)
        corvane::host::setCurrentHost(previous);
    return code;
}
