#pragma once
// The on/off row: a check mark (and optionally a caption) in the value cell;
// activating the row shows the check window over the cell, where clicks
// toggle it. Every selection change commits the row, so a toggle reaches the
// owner with the next move in the tree.

#include "settingtree/CSettingCheckButton.h"
#include "settingtree/CSettingItem.h"

class CSettingItemCheckBox : public CSettingCheckButton, public CSettingItem {
public:
    // The flat mark's box inside the value cell.
    static constexpr int kMarkTop = 3;
    static constexpr int kMarkSize = 14;

    CSettingItemCheckBox() = default;
    ~CSettingItemCheckBox() override;

    // Makes the check window (hidden) over the value cell, as a child of the
    // tree's list pane with the item id as control id. Needs the item to be in
    // a tree; FALSE when it is not or the window exists already.
    BOOL CreateCheckBoxItem(BOOL bChecked, DWORD dwOptions);
    BOOL IsEditorFocused() const { return m_bEditorFocused; }

    void OnDrawAttribute(CDC* pDC, const RECT* rect) override;
    void OnActivate() override;
    void OnMove() override;
    void OnRefresh() override;
    void OnCommit() override;
    void DestroyEditorWindow() override;
    void OnDeSelect() override;
    void OnSelect() override;

protected:
    afx_msg void OnKillFocus(CWnd* pNewWnd);
    afx_msg void OnSetFocus(CWnd* pOldWnd);
    DECLARE_MESSAGE_MAP()

private:
    void PlaceOverCell();

    BOOL m_bEditorFocused = FALSE;
};
