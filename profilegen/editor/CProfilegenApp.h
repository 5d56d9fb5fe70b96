#pragma once
// The application object: runs the main window modally and ends the program
// when it closes. It keeps nothing of its own; the program reads no
// registry, initialisation file or command line.

#include "platform/afx.h"

class CProfilegenApp : public CWinApp {
public:
    CProfilegenApp();

    BOOL InitInstance() override;

    // The main window's result, for whoever started the run.
    INT_PTR GetDialogResult() const { return m_nDialogResult; }

private:
    INT_PTR m_nDialogResult = 0;
};
