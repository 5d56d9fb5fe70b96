#include "settingtree/CSettingItemComboBox.h"

#include "settingtree/CSettingTree.h"
#include "settingtree/ValueTextScope.h"

BEGIN_MESSAGE_MAP(CSettingItemComboBox, CComboBox)
    ON_WM_SETFOCUS()
    ON_WM_KILLFOCUS()
END_MESSAGE_MAP()

// The window goes while the object is still a list row, so its last focus
// change reaches the row's own handlers.
CSettingItemComboBox::~CSettingItemComboBox() { DestroyEditorWindow(); }

int CSettingItemComboBox::CreateComboWindow(DWORD dwExtraStyle)
{
    if (!m_pTree || m_hWnd)
        return 0;
    const DWORD style = WS_CHILD | WS_VISIBLE | WS_VSCROLL | CBS_DROPDOWNLIST | dwExtraStyle;
    if (!CComboBox::Create(style, m_rcAttribute, m_pTree->GetListPane(), m_nItemID))
        return 0;
    SetFont(CSettingTree::GetNormalFont(), TRUE);
    PlaceOverCell();
    ShowWindow(SW_HIDE);
    return 1;
}

// Placed over the value cell at the cell's own height, the combo stays one
// field high and keeps the dropped list's height from the last activation.
BOOL CSettingItemComboBox::IsOverCell(const CRect& now) const
{
    return now.left == m_rcAttribute.left && now.top == m_rcAttribute.top && now.Width() == m_rcAttribute.Width();
}

void CSettingItemComboBox::OnDrawAttribute(CDC* pDC, const RECT* rect)
{
    if (m_bEditorFocused || !m_pTree || !m_hWnd || !pDC || !rect)
        return;
    PlaceOverCell();
    CString text;
    GetWindowText(text);
    ValueTextScope scope(pDC, *this, IsValueGrey());
    CRect rc(rect);
    pDC->DrawText(text, &rc, DT_SINGLELINE | DT_VCENTER | DT_LEFT | DT_NOPREFIX);
}

void CSettingItemComboBox::PlaceForEditing()
{
    // A requested height above the field's sets the dropped list's room.
    MoveWindow(m_rcAttribute.left, m_rcAttribute.top, m_rcAttribute.Width(),
               m_rcAttribute.Height() + m_nDropDownHeight);
}
