#pragma once
// The main window of profilegen (template 102): one setting tree over the
// whole client area holding the option catalogue, the profile record those
// rows are loaded from and saved into, the path of the current profile, and
// the File menu that pops up on a right-click.

#include "platform/afx.h"

#include "editor/ProfileRows.h"
#include "profile/ProfileDocument.h"
#include "settingtree/CSettingTree.h"

class CProfilegenDlg : public CDialog {
public:
    explicit CProfilegenDlg(CWnd* pParent = nullptr);
    ~CProfilegenDlg() override;

    // Empties the record, blanks the rows, reads the current profile into the
    // record and shows it in the rows. Says nothing, whatever happens.
    void LoadProfile();
    // Empties the record (the button list excepted), collects the rows into
    // it and writes it to the current profile. Says nothing.
    void SaveProfile();
    // Blanks the rows; the record and the file stay as they are.
    void ClearRows();
    void PushRows();
    void CollectRows();

    const CString& GetProfilePath() const { return m_strProfilePath; }
    const ProfileDocument& GetDocument() const { return m_document; }
    CSettingTree& GetTree() { return m_wndTree; }
    const ProfileRows& GetRows() const { return m_rows; }
    // TRUE once the tree exists and the catalogue is in it; until then every
    // command does nothing.
    BOOL HasRows() const { return m_bRowsBuilt; }

protected:
    // The folder the default profile is taken from (the running program's).
    virtual CString GetProgramFolder() const;
    // Makes the setting tree as child 101 over `rect`.
    virtual BOOL CreateSettingTree(const CRect& rect);

    BOOL OnInitDialog() override;
    BOOL PreTranslateMessage(MSG* pMsg) override;

    afx_msg void OnSysCommand(UINT nID, LPARAM lParam);
    afx_msg void OnPaint();
    afx_msg HCURSOR OnQueryDragIcon();
    afx_msg void OnSize(UINT nType, int cx, int cy);
    afx_msg void OnContextMenu(CWnd* pWnd, CPoint point);
    afx_msg void OnOpenSettings();
    afx_msg void OnSaveSettings();
    afx_msg void OnSaveSettingsAs();
    afx_msg void OnRefreshSettings();
    afx_msg void OnClearSettings();
    afx_msg void OnItemChanged(NMHDR* pNotifyStruct, LRESULT* pResult);
    DECLARE_MESSAGE_MAP()

    HICON m_hIcon = nullptr;
    CString m_strProfilePath;

private:
    void RedrawAtOnce();

    ProfileDocument m_document;
    CSettingTree m_wndTree;
    ProfileRows m_rows;
    BOOL m_bRowsBuilt = FALSE;
};
