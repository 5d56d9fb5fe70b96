#pragma once
// The file dialog of a path field. Its file-name buffer grows with the
// selection, and when a choice still does not fit, the names and folder it
// copied on the last selection change stand in for it, so a long path or a
// long list of names is taken whole rather than cut.

#include "platform/afx.h"

#include <string>
#include <vector>

class CPathFieldDialog : public CFileDialog {
public:
    CPathFieldDialog(BOOL bOpenFileDialog, DWORD dwFlags, LPCTSTR lpszFilter, CWnd* pParentWnd);

    // IDOK also when the dialog's buffer was too small but the copied names
    // hold the choice.
    INT_PTR DoModal() override;

    void SetOpenFileDialog(BOOL bOpen) { m_bOpenFileDialog = bOpen; }
    BOOL IsOpenFileDialog() const { return m_bOpenFileDialog; }
    // The initial name (any length).
    void SetInitialFileName(const std::string& name);

    // The chosen paths, one by one: the dialog's own answer, or the copies.
    POSITION GetStartPosition() const;
    CString GetNextPathName(POSITION& pos) const;

    // The copies kept from the last selection change (tests).
    const std::string& CopiedFolder() const { return m_strFolder; }
    const std::string& CopiedNames() const { return m_strNames; }
    // Splits a selection text into names: a text that starts with a quote is
    // a list of quoted names, anything else is one name, taken whole.
    static std::vector<std::string> SplitNames(const std::string& names);

protected:
    BOOL OnInitDialog() override;
    void OnInitDone() override;
    void OnFileNameChange() override;

private:
    void ReserveFileBuffer(std::size_t bytes);
    bool UsingCopies() const { return !m_strNames.empty(); }

    std::vector<char> m_fileBuffer;
    std::string m_strNames;
    std::string m_strFolder;
    mutable std::vector<std::string> m_splitNames;
    mutable bool m_bSplit = false;
};
