#pragma once
// iconswap's window: the Icon File and Browser path fields and the button that
// writes the icon file's image into the browser executable, then shows the
// executable's icon group 128 on the Browser field's browse button.

#include "iconswap/pathfield/CPathFieldCtrl.h"
#include "iconswap/res/Resource.h"

#include "platform/afx.h"

class CIconswapDlg : public CDialog {
public:
    enum { IDD = IDD_ICONSWAP_DIALOG };

    explicit CIconswapDlg(CWnd* pParent = nullptr);

    CPathFieldCtrl m_editBrowser{false};
    CPathFieldCtrl m_editIconFile{false};
    HICON m_hIcon = nullptr;

    // The default Browser path: corvane.exe in the program's folder.
    static CString DefaultBrowserPath();

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;

    afx_msg void OnSysCommand(UINT nID, LPARAM lParam);
    afx_msg void OnPaint();
    afx_msg HCURSOR OnQueryDragIcon();
    afx_msg void OnChangeBrowserIcon();
    DECLARE_MESSAGE_MAP()
};
