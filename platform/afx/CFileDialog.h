#pragma once
// The file open and save dialog as a framework object. The filter uses the
// framework's form, "Text (*.txt)|*.txt|All Files (*.*)|*.*||". While the
// dialog runs, this object is its (invisible) hook child window, so the
// virtual hooks below run and GetParent() is the dialog itself.

#include "platform/afx/CDialog.h"
#include "platform/base/AfxPosition.h"
#include "platform/commdlg/CommDlgApi.h"

#include <cstddef>
#include <string>

class CFileDialog : public CDialog {
public:
    explicit CFileDialog(BOOL bOpenFileDialog, LPCTSTR lpszDefExt = nullptr, LPCTSTR lpszFileName = nullptr,
                         DWORD dwFlags = OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT, LPCTSTR lpszFilter = nullptr,
                         CWnd* pParentWnd = nullptr);

    // IDOK or IDCANCEL. A choice too long for m_ofn.lpstrFile is explained
    // to the user in the dialog, which stays open.
    INT_PTR DoModal() override;

    // The choice (after DoModal), or the dialog's current one while it runs.
    CString GetPathName() const;
    CString GetFileName() const;
    CString GetFileExt() const;
    CString GetFileTitle() const;
    CString GetFolderPath() const;  // while the dialog runs
    BOOL GetReadOnlyPref() const { return (m_ofn.Flags & OFN_READONLY) != 0; }
    // The chosen names one by one (several under OFN_ALLOWMULTISELECT).
    POSITION GetStartPosition() const;
    CString GetNextPathName(POSITION& pos) const;
    // While the dialog runs: change a control of the dialog.
    void SetControlText(int nID, LPCSTR lpsz);
    void HideControl(int nID);
    void SetDefExt(LPCSTR lpsz);

    OPENFILENAME m_ofn{};

protected:
    virtual void OnInitDone() {}
    virtual void OnFileNameChange() {}
    virtual void OnFolderChange() {}
    virtual void OnTypeChange() {}
    // TRUE refuses the name and keeps the dialog open.
    virtual BOOL OnFileNameOK() { return FALSE; }
    BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;

    BOOL m_bOpenFileDialog;
    std::string m_strDefExt;
    std::string m_strFilter;  // with its NUL separators
    // Sized for the host's paths (PATH_MAX, NAME_MAX + 1), not the
    // platform's MAX_PATH: a path the file system accepts must come back.
    static constexpr std::size_t kPathBuffer = 4096;
    static constexpr std::size_t kTitleBuffer = 256;
    char m_szFileTitle[kTitleBuffer] = {};
    char m_szFileName[kPathBuffer] = {};

private:
    static UINT_PTR HookProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam);
    CString dialogText(UINT message) const;
};
