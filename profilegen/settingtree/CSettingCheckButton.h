#pragma once
// The window part of the check box row: a small child window over the value
// cell that draws a 3-D check mark (and, optionally, its caption) and toggles
// the state when the mouse button is released on it.

#include "platform/afx.h"

class CSettingTree;

// Check options (CreateCheckBoxItem).
constexpr DWORD STCB_CHECKMARK = 0x400;  // the row draws the check mark in its value cell
constexpr DWORD STCB_CAPTION = 0x40000;  // "Checked" / "UnChecked" next to the mark

class CSettingCheckButton : public CWnd {
public:
    // The 3-D mark's box inside the window (client coordinates).
    static constexpr int kBoxLeft = 1;
    static constexpr int kBoxTop = 4;
    static constexpr int kBoxSize = 14;
    static constexpr int kCaptionGap = 5;

    CSettingCheckButton() = default;

    // Neither repaints nor notifies: the owner sets and reads the value.
    void SetCheck(BOOL bCheck) { m_bChecked = bCheck ? TRUE : FALSE; }
    BOOL GetCheck() const { return m_bChecked; }
    void SetCheckText(LPCTSTR checked, LPCTSTR unchecked);
    CString GetCheckedText() const { return m_strChecked; }
    CString GetUnCheckedText() const { return m_strUnChecked; }
    CString GetCaption() const { return m_bChecked ? m_strChecked : m_strUnChecked; }
    BOOL HasCheckOption(DWORD dwOption) const { return (m_dwCheckOptions & dwOption) != 0; }
    DWORD GetCheckOptions() const { return m_dwCheckOptions; }
    void SetCheckOptions(DWORD dwOptions) { m_dwCheckOptions = dwOptions; }
    void SetCheckTree(CSettingTree* pTree) { m_pCheckTree = pTree; }

    // The clickable area for a window of the given client size: the mark's
    // box, widened to the right edge when the caption is shown. It depends on
    // the size and the options only, never on whether a paint ran.
    CRect GetCheckRect(const CRect& rcClient) const;
    // Paints the window's look into pDC at rcClient (used by the paint handler
    // through an off-screen bitmap).
    void DrawButton(CDC* pDC, const CRect& rcClient);

protected:
    afx_msg void OnPaint();
    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
    afx_msg void OnLButtonUp(UINT nFlags, CPoint point);
    DECLARE_MESSAGE_MAP()

    CString m_strUnChecked{"UnChecked"};
    CString m_strChecked{"Checked"};
    BOOL m_bChecked = FALSE;
    CSettingTree* m_pCheckTree = nullptr;
    DWORD m_dwCheckOptions = 0;
};
