#pragma once
// The drop-down list row: the list pane draws the selected entry's text in
// the value cell; activating the row shows the drop-down list box itself over
// the cell, with room below it for its list. The value is the list box's
// selection; the row keeps no copy.

#include "platform/afx.h"

#include "settingtree/CSettingWindowItem.h"

class CSettingItemComboBox : public CSettingWindowItem<CComboBox> {
public:
    static constexpr int kDefaultDropDownHeight = 100;

    CSettingItemComboBox() = default;
    ~CSettingItemComboBox() override;

    // Makes the drop-down list box (hidden) over the value cell, as a child of
    // the tree's list pane with the item id as control id; CBS_SORT as extra
    // style keeps the entries in alphabetical order. 0 when the row is not in
    // a tree or the window exists already.
    int CreateComboWindow(DWORD dwExtraStyle);
    int GetDropDownHeight() const { return m_nDropDownHeight; }
    void SetDropDownHeight(int cy) { m_nDropDownHeight = cy < 0 ? 0 : cy; }

    void OnDrawAttribute(CDC* pDC, const RECT* rect) override;

protected:
    // Over the cell, with the dropped list's room below it.
    void PlaceForEditing() override;
    // Its window is one field high whatever it was asked for, so only the
    // place and the width tell whether it has to move.
    BOOL IsOverCell(const CRect& now) const override;
    DECLARE_MESSAGE_MAP()

private:
    int m_nDropDownHeight = kDefaultDropDownHeight;
};
