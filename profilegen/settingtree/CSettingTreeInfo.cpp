/*
 * Paints the description pane of the setting tree through an off-screen buffer: a sunken
 * button-face panel with the focused row's label in the shared bold font and, below it, the row's
 * info text word-wrapped in the normal font. With no focused row, placeholder text appears only
 * when the tree has STO_PLACEHOLDERTEXT, and otherwise both strings stay empty. Text turns grey
 * while the tree is disabled, and nothing is drawn until SetTree has given the pane a tree.
 */
#include "settingtree/CSettingTreeInfo.h"

#include "settingtree/CSettingTree.h"
#include "settingtree/OffScreenPaint.h"

BEGIN_MESSAGE_MAP(CSettingTreeInfo, CStatic)
    ON_WM_PAINT()
    ON_WM_ERASEBKGND()
END_MESSAGE_MAP()

void CSettingTreeInfo::OnPaint()
{
    CPaintDC dc(this);
    if (m_pTree)
        PaintOffScreen(dc, this, [this](CDC* pDC, const CRect& rc) { DrawPane(pDC, rc); });
}

// Erasing is skipped because DrawPane fills the whole client rectangle itself, so a separate erase
// would only add flicker.
BOOL CSettingTreeInfo::OnEraseBkgnd(CDC*) { return TRUE; }

void CSettingTreeInfo::DrawPane(CDC* pDC, const CRect& rcClient)
{
    if (!m_pTree)
        return;
    pDC->FillSolidRect(&rcClient, ::GetSysColor(COLOR_BTNFACE));
    CRect edge = rcClient;
    pDC->DrawEdge(&edge, BDR_SUNKENOUTER, BF_RECT);

    CRect text = rcClient;
    text.DeflateRect(kTextInset, kTextInset);
    const COLORREF oldColor = pDC->SetTextColor(::GetSysColor(m_pTree->IsTreeDisabled() ? COLOR_GRAYTEXT
                                                                                        : COLOR_BTNTEXT));
    const int oldMode = pDC->SetBkMode(TRANSPARENT);

    CString title;
    CString description;
    if (CSettingItem* item = m_pTree->GetFocusedItem()) {
        title = item->GetLabelText();
        description = item->GetInfoText();
    } else if (m_pTree->GetOptions() & STO_PLACEHOLDERTEXT) {
        title = "No Item Selected";
        description = "Select an item to see its description.";
    }

    CFont* oldFont = nullptr;
    if (CFont* bold = CSettingTree::GetBoldFont())
        oldFont = pDC->SelectObject(bold);
    constexpr UINT kTitle = DT_SINGLELINE | DT_LEFT | DT_TOP | DT_NOPREFIX;
    CRect rcTitle(text.left, text.top, text.right, text.bottom);
    // Measuring first shrinks rcTitle to the title's height, so rcTitle.bottom is where the
    // description starts.
    pDC->DrawText(title, &rcTitle, kTitle | DT_CALCRECT);
    pDC->DrawText(title, &rcTitle, kTitle);

    if (CFont* normal = CSettingTree::GetNormalFont()) {
        CFont* previous = pDC->SelectObject(normal);
        // oldFont must end up holding the DC's original font: when the bold font was never
        // selected, the font replaced here is that original.
        if (!oldFont)
            oldFont = previous;
    }
    CRect rcBody(text.left, rcTitle.bottom, text.right, text.bottom);
    pDC->DrawText(description, &rcBody, DT_WORDBREAK | DT_LEFT | DT_TOP | DT_NOPREFIX);

    if (oldFont)
        pDC->SelectObject(oldFont);
    pDC->SetBkMode(oldMode);
    pDC->SetTextColor(oldColor);
}
