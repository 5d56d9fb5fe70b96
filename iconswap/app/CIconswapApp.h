#pragma once
// The application object of iconswap: runs the main window modally and ends
// the program when it closes.

#include "platform/afx.h"

class CIconswapApp : public CWinApp {
public:
    CIconswapApp();

    BOOL InitInstance() override;

    // The default browser path, filled by the main window at start.
    CString m_strDefaultBrowser;
};
