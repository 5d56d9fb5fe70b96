#pragma once
// The colour dialog as a framework object. The sixteen custom colours are
// shared by every colour dialog of the run, as the framework keeps them.

#include "platform/afx/CDialog.h"
#include "platform/commdlg/CommDlgApi.h"

class CColorDialog : public CDialog {
public:
    // The dialog opens on clrInit (CC_RGBINIT is always set).
    explicit CColorDialog(COLORREF clrInit = 0, DWORD dwFlags = 0, CWnd* pParentWnd = nullptr);

    INT_PTR DoModal() override;
    COLORREF GetColor() const { return m_cc.rgbResult; }
    static COLORREF* GetSavedCustomColors();

    CHOOSECOLOR m_cc{};
};

// A message box owned by the main window (its top-level window), titled with
// the application's name. IDOK, IDYES... or 0 when it could not be shown.
int AfxMessageBox(LPCTSTR lpszText, UINT nType = MB_OK, UINT nIDHelp = 0);
// The text is string resource nIDPrompt (AfxRegisterString).
int AfxMessageBox(UINT nIDPrompt, UINT nType = MB_OK, UINT nIDHelp = UINT(-1));
