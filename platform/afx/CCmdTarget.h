#pragma once
// The base of the framework's objects that messages and commands are routed
// to: windows and the application. It holds the end of every chain of
// message maps, so a class's map names its base's whatever that base is.
// Windows dispatch through their maps (CWnd::OnWndMsg); the application's
// map stays empty, since commands are routed to windows, but a class derived
// from CWinApp may still declare one, as wizard code does.

#include "platform/afx/AfxMsgMap.h"

class CCmdTarget {
public:
    virtual ~CCmdTarget() = default;

    static const AFX_MSGMAP* GetThisMessageMap() { return nullptr; }
    virtual const AFX_MSGMAP* GetMessageMap() const { return nullptr; }
};
