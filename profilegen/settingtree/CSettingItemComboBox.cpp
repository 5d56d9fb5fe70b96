#include "settingtree/CSettingItemComboBox.h"

#include "settingtree/CSettingTree.h"

BEGIN_MESSAGE_MAP(CSettingItemComboBox, CComboBox)
    ON_WM_SETFOCUS()
    ON_WM_KILLFOCUS()
END_MESSAGE_MAP()

CSettingItemComboBox::~CSettingItemComboBox()
{
    if (m_hWnd)
        DestroyWindow();
}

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

// Over the value cell at the cell's own height: the combo stays one field
// high and keeps the dropped list's height from the last activation.
void CSettingItemComboBox::PlaceOverCell()
{
    // Its window is one field high whatever it was asked for, so only the
    // place and the width tell whether it has to move.
    CRect now;
    GetWindowRect(&now);
    if (CWnd* parent = CComboBox::GetParent())
        parent->ScreenToClient(&now);
    if (now.TopLeft() != m_rcAttribute.TopLeft() || now.Width() != m_rcAttribute.Width())
        MoveWindow(&m_rcAttribute);
}

void CSettingItemComboBox::OnDrawAttribute(CDC* pDC, const RECT* rect)
{
    if (m_nFocus || !m_pTree || !m_hWnd || !pDC || !rect)
        return;
    PlaceOverCell();
    CString text;
    GetWindowText(text);
    CFont* oldFont = nullptr;
    if (CFont* font = CSettingTree::GetNormalFont())
        oldFont = pDC->SelectObject(font);
    const bool grey = m_bReadOnly || m_pTree->IsTreeDisabled();
    const COLORREF oldText = pDC->SetTextColor(grey ? ::GetSysColor(COLOR_GRAYTEXT) : m_clrValueText);
    const int oldMode = pDC->SetBkMode(TRANSPARENT);
    const COLORREF oldBk = pDC->SetBkColor(m_clrValueBk);
    CRect rc(rect);
    pDC->DrawText(text, &rc, DT_SINGLELINE | DT_VCENTER | DT_LEFT | DT_NOPREFIX);
    pDC->SetBkColor(oldBk);
    pDC->SetBkMode(oldMode);
    pDC->SetTextColor(oldText);
    if (oldFont)
        pDC->SelectObject(oldFont);
}

void CSettingItemComboBox::OnActivate()
{
    if (!m_hWnd)
        return;
    ShowWindow(SW_SHOW);
    // A requested height above the field's sets the dropped list's room.
    MoveWindow(m_rcAttribute.left, m_rcAttribute.top, m_rcAttribute.Width(),
               m_rcAttribute.Height() + m_nDropDownHeight);
    SetFocus();
}

void CSettingItemComboBox::OnMove()
{
    if (!m_hWnd)
        return;
    PlaceOverCell();
    if (!m_nFocus)
        ShowWindow(SW_HIDE);
}

void CSettingItemComboBox::OnRefresh()
{
    if (m_hWnd)
        PlaceOverCell();
}

void CSettingItemComboBox::OnCommit()
{
    if (m_hWnd)
        ShowWindow(SW_HIDE);
}

void CSettingItemComboBox::DestroyEditorWindow()
{
    if (m_hWnd)
        DestroyWindow();
}

void CSettingItemComboBox::OnDeSelect()
{
    if (m_hWnd)
        ShowWindow(SW_HIDE);
}

void CSettingItemComboBox::OnSetFocus(CWnd* pOldWnd)
{
    m_nFocus = 1;
    CComboBox::OnSetFocus(pOldWnd);
}

void CSettingItemComboBox::OnKillFocus(CWnd* pNewWnd)
{
    // Only a move inside the tree ends the edit; focus lost to another window
    // or application leaves the list box showing the value.
    if (m_pTree && m_pTree->m_hWnd && pNewWnd && ::IsChild(m_pTree->m_hWnd, pNewWnd->m_hWnd)) {
        m_nFocus = 0;
        CommitChanges();
    }
    CComboBox::OnKillFocus(pNewWnd);
}
