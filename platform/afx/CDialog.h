#pragma once
// A dialog from a registered template (AfxRegisterDialogTemplate). DoModal
// disables the owner, runs the framework's loop (so PreTranslateMessage sees
// every message before the dialog's own keyboard handling) and returns the
// code given to EndDialog; Create makes a modeless one.

#include "platform/afx/CWnd.h"

class CDialog : public CWnd {
public:
    CDialog() = default;
    explicit CDialog(UINT nIDTemplate, CWnd* pParentWnd = nullptr);

    // -1 when the template is unknown or the window could not be made.
    virtual INT_PTR DoModal();
    BOOL Create(UINT nIDTemplate, CWnd* pParentWnd = nullptr);
    BOOL CreateIndirect(const DLGTEMPLATE* lpDialogTemplate, CWnd* pParentWnd = nullptr);
    BOOL InitModalIndirect(const DLGTEMPLATE* lpDialogTemplate, CWnd* pParentWnd = nullptr);

    // Fills the controls (UpdateData(FALSE)); TRUE lets the dialog manager
    // give the focus to the first tab stop.
    virtual BOOL OnInitDialog();
    // UpdateData(TRUE) and EndDialog(IDOK) when the data is valid.
    virtual void OnOK();
    virtual void OnCancel();
    void EndDialog(int nResult);

    BOOL PreTranslateMessage(MSG* pMsg) override;
    void NextDlgCtrl() const;
    void PrevDlgCtrl() const;
    void GotoDlgCtrl(CWnd* pWndCtrl);
    void SetDefID(UINT nID) { SendMessage(DM_SETDEFID, nID); }
    DWORD GetDefID() const { return static_cast<DWORD>(SendMessage(DM_GETDEFID)); }
    void MapDialogRect(LPRECT lpRect) const { ::MapDialogRect(m_hWnd, lpRect); }

    UINT m_nIDHelp = 0;
    UINT m_nIDTemplate = 0;
    const DLGTEMPLATE* m_lpDialogTemplate = nullptr;
    CWnd* m_pParentWnd = nullptr;

protected:
    BOOL CreateDlgIndirect(const DLGTEMPLATE* lpDialogTemplate, HWND hWndOwner);
    // OnInitDialog, then the placement of a dialog that did not place itself.
    BOOL HandleInitDialog();

    DECLARE_MESSAGE_MAP()

public:
    // The dialog procedure of every framework dialog: binds the window to
    // the object being created and answers WM_INITDIALOG with OnInitDialog.
    static INT_PTR DialogProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam);
};
