#pragma once
// The application object. A program defines one static instance of a class
// derived from CWinApp and a main() that calls AfxWinMain with the host it
// wants (the SDL host for the real program, a headless host in tests):
//     CMyApp theApp;
//     int main() { corvane::host::SdlHost host; return AfxWinMain(&host); }

#include "platform/win.h"
#include "platform/user/UserApi.h"
#include "platform/afx/AfxState.h"
#include "platform/afx/CCmdTarget.h"

namespace corvane::host {
class Host;
}

class CWnd;

class CWinApp : public CCmdTarget {
public:
    explicit CWinApp(LPCTSTR lpszAppName = nullptr);
    ~CWinApp() override;
    CWinApp(const CWinApp&) = delete;
    CWinApp& operator=(const CWinApp&) = delete;

    // Returns FALSE to end the program without running the message loop.
    virtual BOOL InitInstance() { return TRUE; }
    // The message loop: returns ExitInstance's result after WM_QUIT.
    virtual int Run();
    virtual int ExitInstance() { return m_nExitCode; }
    // The framework's filter: the target window and its parents up to the
    // main window, each through its PreTranslateMessage.
    virtual BOOL PreTranslateMessage(MSG* pMsg);
    // Called when the queue is empty; TRUE asks for more idle time.
    virtual BOOL OnIdle(LONG lCount);

    // The 3-D look is the only look; the control container needs nothing.
    BOOL Enable3dControls() { return TRUE; }
    BOOL Enable3dControlsStatic() { return TRUE; }

    HICON LoadIcon(UINT nIDResource) const;
    HICON LoadIcon(LPCTSTR lpszResourceName) const;
    HICON LoadStandardIcon(LPCTSTR lpszIconName) const { return ::LoadIconA(nullptr, lpszIconName); }
    HCURSOR LoadCursor(UINT nIDResource) const;
    HCURSOR LoadStandardCursor(LPCTSTR lpszCursorName) const { return ::LoadCursorA(nullptr, lpszCursorName); }

    CWnd* m_pMainWnd = nullptr;
    HINSTANCE m_hInstance = nullptr;
    LPCTSTR m_pszAppName = nullptr;
    LPTSTR m_lpCmdLine = nullptr;
    int m_nCmdShow = SW_SHOWNORMAL;
    int m_nExitCode = 0;
};

void AfxEnableControlContainer();

// Runs the application object: installs `host` (when not null) as the
// presenter for the run, calls InitInstance, and Run when it returned TRUE.
// Returns the exit code; the previous host is put back afterwards.
int AfxWinMain(corvane::host::Host* host);
