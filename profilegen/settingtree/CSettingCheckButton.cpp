/*
 * Draws a check box row's mark and optional caption, and flips the state when the button is
 * released on them. The owning tree supplies the disabled state and the font, and reads the state
 * back on its own.
 */
#include "settingtree/CSettingCheckButton.h"

#include "settingtree/CSettingTree.h"
#include "settingtree/OffScreenPaint.h"

BEGIN_MESSAGE_MAP(CSettingCheckButton, CWnd)
    ON_WM_PAINT()
    ON_WM_ERASEBKGND()
    ON_WM_LBUTTONUP()
END_MESSAGE_MAP()

void CSettingCheckButton::SetCheckText(LPCTSTR checked, LPCTSTR unchecked)
{
    m_strChecked = checked ? checked : "";
    m_strUnChecked = unchecked ? unchecked : "";
}

// For a window 100 wide, the box is (1, 4)-(15, 18). With STCB_CAPTION it widens to (1, 4)-(100,
// 18), so a click on the caption toggles too. DrawButton builds the same box, so the two must stay
// in step.
CRect CSettingCheckButton::GetCheckRect(const CRect& rcClient) const
{
    CRect rc(rcClient.left + kBoxLeft, rcClient.top + kBoxTop, rcClient.left + kBoxLeft + kBoxSize,
             rcClient.top + kBoxTop + kBoxSize);
    if (HasCheckOption(STCB_CAPTION))
        rc.right = rcClient.right;
    return rc;
}

void CSettingCheckButton::DrawButton(CDC* pDC, const CRect& rcClient)
{
    if (!m_pCheckTree || !pDC)
        return;
    const bool disabled = m_pCheckTree->IsTreeDisabled();
    // The whole client area is filled, which is why OnEraseBkgnd can skip erasing without leaving
    // old pixels behind.
    pDC->FillSolidRect(&rcClient, ::GetSysColor(disabled ? COLOR_BTNFACE : COLOR_WINDOW));
    const COLORREF oldText = pDC->SetTextColor(::GetSysColor(COLOR_WINDOWTEXT));
    const int oldMode = pDC->SetBkMode(TRANSPARENT);
    CFont* oldFont = nullptr;
    if (CFont* font = m_pCheckTree->GetNormalFont())
        oldFont = pDC->SelectObject(font);

    CRect box(rcClient.left + kBoxLeft, rcClient.top + kBoxTop, rcClient.left + kBoxLeft + kBoxSize,
              rcClient.top + kBoxTop + kBoxSize);
    pDC->DrawFrameControl(&box, DFC_BUTTON, DFCS_BUTTONCHECK | (m_bChecked ? DFCS_CHECKED : 0));
    if (HasCheckOption(STCB_CAPTION)) {
        CRect text(box.right + kCaptionGap, rcClient.top, rcClient.right, rcClient.bottom);
        pDC->DrawText(GetCaption(), &text, DT_SINGLELINE | DT_VCENTER | DT_LEFT | DT_NOPREFIX);
    }

    // Font, mode and colour are put back, so the DC leaves in the state it came in.
    if (oldFont)
        pDC->SelectObject(oldFont);
    pDC->SetBkMode(oldMode);
    pDC->SetTextColor(oldText);
}

void CSettingCheckButton::OnPaint()
{
    CPaintDC dc(this);
    // Without a tree nothing is drawn, but the paint DC still validates the window.
    if (m_pCheckTree)
        PaintOffScreen(dc, this, [this](CDC* pDC, const CRect& rc) { DrawButton(pDC, rc); });
}

BOOL CSettingCheckButton::OnEraseBkgnd(CDC*) { return TRUE; }

void CSettingCheckButton::OnLButtonUp(UINT nFlags, CPoint point)
{
    CRect rc;
    GetClientRect(&rc);
    if (GetCheckRect(rc).PtInRect(point)) {
        // The owner hears of it with the row's next commit.
        m_bChecked = !m_bChecked;
        Invalidate(FALSE);
    }
    CWnd::OnLButtonUp(nFlags, point);
}
