#include "settingtree/CSettingItemCheckBox.h"

#include "settingtree/CSettingTree.h"

BEGIN_MESSAGE_MAP(CSettingItemCheckBox, CSettingCheckButton)
    ON_WM_KILLFOCUS()
    ON_WM_SETFOCUS()
END_MESSAGE_MAP()

// The window goes while the object is still a check row, so its last focus
// change reaches the row's own handlers.
CSettingItemCheckBox::~CSettingItemCheckBox() { DestroyEditorWindow(); }

BOOL CSettingItemCheckBox::CreateCheckBoxItem(BOOL bChecked, DWORD dwOptions)
{
    if (!m_pTree || m_hWnd)
        return FALSE;
    LPCTSTR cls = AfxRegisterWndClass(CS_HREDRAW | CS_VREDRAW, ::LoadCursorA(nullptr, IDC_ARROW), nullptr);
    if (!CWnd::Create(cls, "", WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | WS_CLIPCHILDREN, m_rcAttribute,
                      m_pTree->GetListPane(), m_nItemID))
        return FALSE;
    SetFont(CSettingTree::GetNormalFont());
    m_dwCheckOptions = dwOptions;
    SetCheck(bChecked);
    SetCheckTree(m_pTree);
    PlaceOverCell();
    ShowWindow(SW_HIDE);
    return TRUE;
}

void CSettingItemCheckBox::OnDrawAttribute(CDC* pDC, const RECT* rect)
{
    if (m_bEditorFocused || !m_pTree || !m_hWnd || !pDC || !rect)
        return;
    PlaceOverCell();
    // A row that cannot be edited shows it in its mark as well as its caption.
    const BOOL grey = IsValueGrey();
    CFont* oldFont = nullptr;
    if (CFont* font = CSettingTree::GetNormalFont())
        oldFont = pDC->SelectObject(font);
    const COLORREF oldText = pDC->SetTextColor(grey ? ::GetSysColor(COLOR_GRAYTEXT) : m_clrValueText);
    const int oldMode = pDC->SetBkMode(TRANSPARENT);

    int textLeft = rect->left;
    if (HasCheckOption(STCB_CHECKMARK)) {
        CRect mark(rect->left, rect->top + kMarkTop, rect->left + kMarkSize, rect->top + kMarkTop + kMarkSize);
        pDC->DrawFrameControl(&mark, DFC_BUTTON,
                              DFCS_BUTTONCHECK | DFCS_FLAT | (GetCheck() ? DFCS_CHECKED : 0) |
                                  (grey ? DFCS_INACTIVE : 0));
        textLeft = mark.right + kCaptionGap;
    }
    if (HasCheckOption(STCB_CAPTION)) {
        CRect text(textLeft, rect->top, rect->right, rect->bottom);
        pDC->DrawText(GetCaption(), &text, DT_SINGLELINE | DT_VCENTER | DT_LEFT | DT_NOPREFIX);
    }

    pDC->SetBkMode(oldMode);
    pDC->SetTextColor(oldText);
    if (oldFont)
        pDC->SelectObject(oldFont);
}

// Every selection change deselects all rows and selects one: both commit, so
// a toggle reaches the owner as soon as the user moves on.
void CSettingItemCheckBox::OnDeSelect() { CommitChanges(); }
void CSettingItemCheckBox::OnSelect() { CommitChanges(); }
