#pragma once
// The framework's per-process state (the layer has one UI thread).

#include "platform/win.h"
#include "platform/user/UserApi.h"

class CWnd;
class CDialog;

namespace corvane::afx {

struct AfxState {
    MSG lastSent{};                 // the message the innermost handler is processing
    int handlerDepth = 0;           // framework handlers on the stack
    CWnd* pWndInit = nullptr;       // the object whose window is being created
    CDialog* pDlgInit = nullptr;    // the dialog whose window is being created
    HWND hWndLockoutNotify = nullptr; // control notifications to it are ignored (UpdateData)
};

AfxState& state();

} // namespace corvane::afx
