#include "settingtree/CSettingItemColor.h"

#include <cstdio>

#include "settingtree/CSettingTree.h"
#include "settingtree/OffScreenPaint.h"
#include "settingtree/ValueTextScope.h"

BEGIN_MESSAGE_MAP(CSettingItemColor, CWnd)
    ON_WM_SETFOCUS()
    ON_WM_KILLFOCUS()
    ON_WM_LBUTTONUP()
    ON_WM_ERASEBKGND()
    ON_WM_PAINT()
    ON_MESSAGE(STCP_SELCHANGE, OnSelChange)
    ON_MESSAGE(STCP_SELENDOK, OnSelEndOk)
    ON_MESSAGE(STCP_SELENDCANCEL, OnSelEndCancel)
END_MESSAGE_MAP()

// The window goes while the object is still a colour row, so its last focus
// change reaches the row's own handlers.
CSettingItemColor::~CSettingItemColor() { DestroyEditorWindow(); }

int CSettingItemColor::CreateColorWindow(DWORD dwOptions, COLORREF clr, COLORREF clrAutomatic)
{
    if (!m_pTree || m_hWnd)
        return 0;
    LPCTSTR cls = AfxRegisterWndClass(CS_HREDRAW | CS_VREDRAW, ::LoadCursorA(nullptr, IDC_ARROW), nullptr);
    if (!CWnd::Create(cls, "", WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | WS_CLIPCHILDREN, m_rcAttribute,
                      m_pTree->GetListPane(), m_nItemID))
        return 0;
    SetFont(CSettingTree::GetNormalFont(), TRUE);
    SetColorValue(clr);
    m_clrAutomatic = clrAutomatic;
    m_dwColorOptions = dwOptions;
    PlaceOverCell();
    ShowWindow(SW_HIDE);
    return 1;
}

CSettingColorPopup* CSettingItemColor::GetOpenPopup() const
{
    if (!m_hPopup || !::IsWindow(m_hPopup))
        return nullptr;
    return static_cast<CSettingColorPopup*>(CWnd::FromHandlePermanent(m_hPopup));
}

CString CSettingItemColor::FormatColor(COLORREF clr, DWORD dwOptions)
{
    char text[32];
    if (dwOptions & STCL_HEXTEXT)
        std::snprintf(text, sizeof text, "#%02X%02X%02X", GetRValue(clr), GetGValue(clr), GetBValue(clr));
    else
        std::snprintf(text, sizeof text, "RGB (%d, %d, %d)", GetRValue(clr), GetGValue(clr), GetBValue(clr));
    return CString(text);
}

void CSettingItemColor::DrawValue(CDC* pDC, const CRect& rc)
{
    if (!pDC || !m_pTree)
        return;
    ValueTextScope scope(pDC, *this, IsValueGrey());

    CRect frame(rc.left, rc.top + kSwatchTop, rc.left + kSwatchSize, rc.top + kSwatchTop + kSwatchSize);
    ::FillRect(*pDC, &frame, ::GetSysColorBrush(COLOR_BTNSHADOW));
    CRect swatch = frame;
    swatch.DeflateRect(1, 1);
    CBrush brush(m_clrValue);
    pDC->FillRect(&swatch, &brush);

    CRect text(rc.left + kTextLeft, rc.top, rc.right, rc.bottom);
    pDC->DrawText(FormatColor(m_clrValue, m_dwColorOptions), &text, DT_SINGLELINE | DT_VCENTER | DT_LEFT | DT_NOPREFIX);
}

void CSettingItemColor::UpdateTree()
{
    if (m_pTree)
        m_pTree->UpdateScrollAndRepaint();
}

void CSettingItemColor::OnDrawAttribute(CDC* pDC, const RECT* rect)
{
    if (m_bEditorFocused || !m_pTree || !m_hWnd || !pDC || !rect)
        return;
    PlaceOverCell();
    DrawValue(pDC, CRect(rect));
}

void CSettingItemColor::OnKillFocus(CWnd* pNewWnd)
{
    m_bEditorFocused = FALSE;
    // Hiding the window for the pop-up moves the focus; the edit goes on
    // until the pop-up answers, so that move commits nothing.
    if (!IsPicking())
        CommitChanges();
    CWnd::OnKillFocus(pNewWnd);
}

void CSettingItemColor::OnLButtonUp(UINT nFlags, CPoint point)
{
    OpenPopup();
    CWnd::OnLButtonUp(nFlags, point);
}

BOOL CSettingItemColor::IsPicking() const
{
    // While the pop-up is being made there is no window yet; once made, a
    // pop-up that went without answering ends the pick as well.
    return m_bPicking && (!m_hPopup || ::IsWindow(m_hPopup));
}

void CSettingItemColor::OpenPopup()
{
    if (IsPicking())
        return;
    CPoint pt;
    ::GetCursorPos(&pt);
    m_clrBeforePopup = m_clrValue;
    m_hPopup = nullptr;
    m_bPicking = TRUE;
    HideEditor();
    CSettingColorPopup* popup = CSettingColorPopup::Open(pt.x, pt.y, m_clrValue, m_clrAutomatic, this, "Automatic",
                                                         "More Colors...");
    m_hPopup = popup ? popup->m_hWnd : nullptr;
    if (!popup)
        m_bPicking = FALSE;  // nothing opened: the colour stays, nothing is sent
    UpdateTree();
}

void CSettingItemColor::OnPaint()
{
    CPaintDC dc(this);
    if (!m_bEditorFocused)
        return;
    PaintOffScreen(dc, this, [this](CDC* pDC, const CRect& rc) {
        pDC->FillSolidRect(&rc, m_clrValueBk);
        DrawValue(pDC, rc);
    });
}

BOOL CSettingItemColor::OnEraseBkgnd(CDC*) { return TRUE; }

LRESULT CSettingItemColor::OnSelChange(WPARAM wParam, LPARAM)
{
    if (m_dwColorOptions & STCL_LIVEPREVIEW)
        m_clrValue = static_cast<COLORREF>(wParam);
    HideEditor();
    UpdateTree();
    return 1;
}

LRESULT CSettingItemColor::OnSelEndOk(WPARAM wParam, LPARAM)
{
    // Store, then commit: the owner hears of the pick once, with the row
    // already holding the picked colour.
    m_clrValue = static_cast<COLORREF>(wParam);
    m_bPicking = FALSE;
    m_hPopup = nullptr;
    m_bCommitted = FALSE;
    CommitChanges();
    UpdateTree();
    return 1;
}

LRESULT CSettingItemColor::OnSelEndCancel(WPARAM, LPARAM)
{
    // An abandoned pick leaves the row as it was, live preview or not.
    m_clrValue = m_clrBeforePopup;
    m_bPicking = FALSE;
    m_hPopup = nullptr;
    HideEditor();
    UpdateTree();
    return 1;
}
