#include "settingtree/CSettingItemEdit.h"

#include "settingtree/CSettingTree.h"
#include "settingtree/ValueTextScope.h"

BEGIN_MESSAGE_MAP(CSettingItemEdit, CEdit)
    ON_WM_GETDLGCODE()
    ON_WM_KEYDOWN()
    ON_WM_CHAR()
    ON_WM_KILLFOCUS()
    ON_WM_SETFOCUS()
END_MESSAGE_MAP()

// The window goes while the object is still a text row, so its last focus
// change reaches the row's own handlers.
CSettingItemEdit::~CSettingItemEdit() { DestroyEditorWindow(); }

BOOL CSettingItemEdit::CreateEditItem(DWORD dwOptions, DWORD dwExtraStyle)
{
    if (!m_pTree || m_hWnd)
        return FALSE;
    DWORD style = WS_CHILD | WS_VISIBLE | ES_AUTOHSCROLL | dwExtraStyle;
    if (dwOptions & STE_NUMERIC)
        style |= ES_NUMBER;
    if (dwOptions & STE_PASSWORD)
        style |= ES_PASSWORD;
    if (dwOptions & STE_MULTILINE)
        style |= ES_MULTILINE;
    if (!CEdit::Create(style, m_rcAttribute, m_pTree->GetListPane(), m_nItemID))
        return FALSE;
    SetFont(CSettingTree::GetNormalFont());
    ModifyStyleEx(0, WS_EX_CLIENTEDGE, SWP_FRAMECHANGED);
    m_dwEditOptions = dwOptions;
    SetSel(0, 0);
    if (dwOptions & STE_MULTILINE) {
        m_nHeight = kMultiLineHeight;
        // The taller row changes the list's height: keep the scroll range true.
        m_pTree->UpdateScrollAndRepaint();
    }
    PlaceOverCell();
    ShowWindow(SW_HIDE);
    return TRUE;
}

BOOL CSettingItemEdit::WantsReturn() const { return (GetStyle() & ES_WANTRETURN) != 0; }

void CSettingItemEdit::OnDrawAttribute(CDC* pDC, const RECT* rect)
{
    if (m_bEditorFocused || !m_pTree || !m_hWnd || !pDC || !rect)
        return;
    PlaceOverCell();
    CString text;
    GetWindowText(text);
    if (m_dwEditOptions & STE_PASSWORD)
        text = CString('*', text.GetLength());
    ValueTextScope scope(pDC, *this, IsValueGrey());
    CRect rc(rect);
    const UINT format = (m_dwEditOptions & STE_MULTILINE) ? (DT_LEFT | DT_TOP | DT_NOPREFIX)
                                                          : (DT_SINGLELINE | DT_VCENTER | DT_LEFT | DT_NOPREFIX);
    pDC->DrawText(text, &rc, format);
}

void CSettingItemEdit::PlaceForEditing()
{
    SetSel(0, 0);
    PlaceOverCell();
}

UINT CSettingItemEdit::OnGetDlgCode() { return CEdit::OnGetDlgCode() | DLGC_WANTALLKEYS; }

void CSettingItemEdit::OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags)
{
    if (nChar == VK_RETURN && !WantsReturn()) {
        CommitChanges();
        return;
    }
    CEdit::OnKeyDown(nChar, nRepCnt, nFlags);
}

void CSettingItemEdit::OnChar(UINT nChar, UINT nRepCnt, UINT nFlags)
{
    // The Enter that committed goes no further (a multi-line box would
    // otherwise take its character as a line break).
    if (nChar == '\r' && !WantsReturn())
        return;
    CEdit::OnChar(nChar, nRepCnt, nFlags);
}
