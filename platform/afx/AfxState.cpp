#include "platform/afx/AfxState.h"

#include "platform/afx/CGdiObject.h"

namespace corvane::afx {

AfxState& state()
{
    static AfxState s;
    return s;
}

bool forgetMainWindow(const CWnd* wnd)
{
    CWnd** main = state().mainWnd;
    if (!wnd || !main || *main != wnd)
        return false;
    *main = nullptr;
    return true;
}

}  // namespace corvane::afx

CWinApp* AfxGetApp() { return corvane::afx::state().app; }

CWnd* AfxGetMainWnd()
{
    CWnd** main = corvane::afx::state().mainWnd;
    return main ? *main : nullptr;
}

HINSTANCE AfxGetInstanceHandle()
{
    // The program's own resources are the images, templates, menus and
    // strings it registered in code; the drawing layer finds those under a
    // null instance.
    return nullptr;
}

HINSTANCE AfxGetResourceHandle() { return AfxGetInstanceHandle(); }

void AfxIdleCleanup()
{
    if (corvane::afx::state().handlerDepth == 0)
        AfxDeleteTempObjects();
}
