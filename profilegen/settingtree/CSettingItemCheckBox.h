#pragma once
// The on/off row: a check mark (and optionally a caption) in the value cell;
// activating the row shows the check window over the cell, where clicks
// toggle it. Every selection change commits the row, so a toggle reaches the
// owner with the next move in the tree.

#include "settingtree/CSettingCheckButton.h"
#include "settingtree/CSettingWindowItem.h"

class CSettingItemCheckBox : public CSettingWindowItem<CSettingCheckButton> {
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

    void OnDrawAttribute(CDC* pDC, const RECT* rect) override;
    void OnDeSelect() override;
    void OnSelect() override;

protected:
    DECLARE_MESSAGE_MAP()
};
