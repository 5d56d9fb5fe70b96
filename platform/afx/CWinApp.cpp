/*
 * The application object registers itself in the shared framework state on construction, so
 * AfxGetApp, the main-window pointer and the message filter can find it. It clears them on
 * destruction only if it is still the registered application. AfxWinMain installs the host and a
 * window manager, runs InitInstance and then Run, or tears down when InitInstance fails, and
 * restores the previous host afterwards. Run pumps messages: idle work while the queue is empty,
 * then the filter, then translate and dispatch.
 */
#include "platform/afx/CWinApp.h"

#include "platform/afx/AfxState.h"
#include "platform/afx/CGdiObject.h"
#include "platform/afx/CWnd.h"
#include "platform/controls/ControlsApi.h"
#include "platform/host/Host.h"
#include "platform/user/WindowManager.h"

#include <memory>

using corvane::afx::state;

namespace {

// A plain function, so it fits the state's function pointer; it looks up the application at call
// time.
BOOL appPreTranslate(MSG* pMsg)
{
    CWinApp* app = AfxGetApp();
    return app ? app->PreTranslateMessage(pMsg) : FALSE;
}

}  // namespace

CWinApp::CWinApp(LPCTSTR lpszAppName) : m_pszAppName(lpszAppName)
{
    state().app = this;
    // Stores the address of m_pMainWnd, so later assignments to it are seen without registering
    // again.
    state().mainWnd = &m_pMainWnd;
    state().preTranslate = &appPreTranslate;
    m_hInstance = AfxGetInstanceHandle();
}

CWinApp::~CWinApp()
{
    // A later application object may have replaced the registration, so only the owner clears it.
    if (state().app == this) {
        state().app = nullptr;
        state().mainWnd = nullptr;
        state().preTranslate = nullptr;
    }
}

int CWinApp::Run()
{
    MSG msg{};
    for (;;) {
        // The idle count restarts at 0 after each message.
        LONG idleCount = 0;
        // OnIdle is called with 0, 1, 2 and so on while the queue stays empty and it keeps
        // returning TRUE. The base version returns FALSE, so it runs once per empty spell.
        while (!::PeekMessageA(&msg, nullptr, 0, 0, PM_NOREMOVE) && OnIdle(idleCount++)) {
        }
        // GetMessage returns 0 for WM_QUIT, whose wParam holds the code given to PostQuitMessage.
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
    // With no main window, the walk ends only at a top-level window or when a filter takes the
    // message.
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

void AfxEnableControlContainer() {}

int AfxWinMain(corvane::host::Host* host)
{
    corvane::host::Host* previous = corvane::host::currentHost();
    if (host)
        corvane::host::setCurrentHost(host);
    // The run's window manager, unless the caller (a test's UI driver) made
    // one already; the standard controls go into whichever is used.
    std::unique_ptr<corvane::user::WindowManager> manager;
    // A test's UI driver may already own the manager; this run creates, and later destroys, only
    // its own.
    if (!corvane::user::WindowManager::exists())
        manager = std::make_unique<corvane::user::WindowManager>();
    corvane::controls::installControlClasses();
    int code = -1;
    if (CWinApp* app = AfxGetApp()) {
        if (app->InitInstance()) {
            code = app->Run();
        } else {
            // When InitInstance fails, a main window it created is destroyed before ExitInstance
            // runs.
            if (app->m_pMainWnd && app->m_pMainWnd->m_hWnd)
                app->m_pMainWnd->DestroyWindow();
            code = app->ExitInstance();
        }
    }
    // Temporary wrapper objects are freed before the window manager goes away.
    AfxDeleteTempObjects();
    // The manager is destroyed before the previous host is put back.
    manager.reset();
    if (host)
        corvane::host::setCurrentHost(previous);
    return code;
}
