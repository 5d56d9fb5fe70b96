/*
 * A pop-up that deletes itself, offering a grid of ColorPopupGrid colours plus optional Automatic
 * and Custom buttons and reporting the choice to its owner window. Open allocates and creates it;
 * CreatePopup stores the texts, lays out, adds tooltips and takes focus and capture. Mouse moves
 * and arrow keys change the hover through HoverCell, which sends STCP_SELCHANGE previews.
 * EndSelection sends at most one STCP_SELENDOK or STCP_SELENDCANCEL and asks for destruction.
 * WindowProc counts nested dispatch so that destruction and deletion wait until the outermost
 * message returns.
 */
#include "settingtree/CSettingColorPopup.h"

#include <algorithm>
#include <vector>

#include "settingtree/OffScreenPaint.h"

namespace {

constexpr int kM = ColorPopupGrid::kMargin;
constexpr int kC = ColorPopupGrid::kCellSize;
constexpr UINT kToolId = 1;

// The move and button messages of the left, right and middle buttons, which are the ones relayed
// to the tooltip control.
bool IsMouseMessage(UINT message) { return message >= WM_MOUSEMOVE && message <= WM_MBUTTONDBLCLK; }

}  // namespace

BEGIN_MESSAGE_MAP(CSettingColorPopup, CWnd)
    ON_WM_PAINT()
    ON_WM_ERASEBKGND()
    ON_WM_MOUSEMOVE()
    ON_WM_LBUTTONUP()
    ON_WM_KEYDOWN()
    ON_WM_KILLFOCUS()
    ON_WM_ACTIVATEAPP()
    ON_WM_QUERYNEWPALETTE()
    ON_WM_PALETTECHANGED()
END_MESSAGE_MAP()

CSettingColorPopup::CSettingColorPopup(COLORREF clrInitial, COLORREF clrAutomatic, CWnd* pOwner)
    : m_clrInitial(clrInitial), m_clrCurrent(clrInitial), m_clrAutomatic(clrAutomatic),
      m_hOwner(pOwner ? pOwner->m_hWnd : nullptr)
{
    NONCLIENTMETRICSA ncm{};
    ncm.cbSize = sizeof ncm;
    ::SystemParametersInfoA(SPI_GETNONCLIENTMETRICS, sizeof ncm, &ncm, 0);
    m_font.CreateFontIndirect(&ncm.lfMessageFont);

    // LOGPALETTE holds one entry; the other 39 follow it in the same block.
    std::vector<unsigned char> block(sizeof(LOGPALETTE) + (ColorPopupGrid::kColorCount - 1) * sizeof(PALETTEENTRY));
    auto* lp = reinterpret_cast<LOGPALETTE*>(block.data());
    lp->palVersion = 0x300;
    lp->palNumEntries = ColorPopupGrid::kColorCount;
    // There is one palette entry per grid colour, so on a palette device each swatch can use an
    // exact palette colour.
    for (int i = 0; i < ColorPopupGrid::kColorCount; ++i) {
        const COLORREF c = ColorPopupGrid::At(i).color;
        lp->palPalEntry[i] = PALETTEENTRY{GetRValue(c), GetGValue(c), GetBValue(c), 0};
    }
    m_palette.CreatePalette(lp);
}

CSettingColorPopup::~CSettingColorPopup() = default;

CSettingColorPopup* CSettingColorPopup::Open(int x, int y, COLORREF clrInitial, COLORREF clrAutomatic, CWnd* pOwner,
                                             LPCTSTR lpszAutoText, LPCTSTR lpszCustomText)
{
    // On failure the half-made object is deleted here. On success it owns itself and is deleted
    // from PostNcDestroy or WindowProc, so the caller must never delete it.
    auto* popup = new CSettingColorPopup(clrInitial, clrAutomatic, pOwner);
    if (!popup->CreatePopup(x, y, lpszAutoText, lpszCustomText)) {
        delete popup;
        return nullptr;
    }
    return popup;
}

BOOL CSettingColorPopup::CreatePopup(int x, int y, LPCTSTR lpszAutoText, LPCTSTR lpszCustomText)
{
    LPCTSTR cls = AfxRegisterWndClass(CS_HREDRAW | CS_VREDRAW, nullptr, ::GetSysColorBrush(COLOR_BTNFACE), nullptr);
    // The window starts at a placeholder 100 by 100; Layout moves and sizes it once the texts are
    // known.
    if (!CreateEx(0, cls, "", WS_POPUP | WS_VISIBLE, x, y, 100, 100, m_hOwner, nullptr))
        return FALSE;
    ShowWindow(SW_SHOWNA);
    // The texts must be stored before Layout, which measures them. Layout must run before
    // CreateToolTips, because the cell rectangles depend on the Automatic button's height.
    m_strAutoText = lpszAutoText ? lpszAutoText : "";
    m_strCustomText = lpszCustomText ? lpszCustomText : "";
    Layout(x, y);
    CreateToolTips();
    m_nChosen = ColorPopupGrid::FindChosenCell(m_clrInitial, m_clrAutomatic, HasAutomatic(), HasCustom());
    // The keys of the pop-up come to it: the window under it was hidden to
    // make room, and the focus goes back where it was when the pop-up goes.
    m_hPrevFocus = ::SetFocus(m_hWnd);
    // Capture sends clicks outside the window here too, where OnLButtonUp treats them as an
    // abandonment.
    SetCapture();
    m_bOpen = TRUE;
    return TRUE;
}

int CSettingColorPopup::AutomaticHeight() const { return HasAutomatic() ? m_rcAutomatic.Height() : 0; }

void CSettingColorPopup::Layout(int x, int y)
{
    // wide and tall end up as the larger text extent plus margins: a text 60 wide and 13 tall
    // gives wide = 60 + 2kM and tall = 13 + 4kM + 2.
    int wide = 0;
    int tall = 0;
    if (HasAutomatic() || HasCustom()) {
        CClientDC dc(this);
        CFont* old = dc.SelectObject(&m_font);
        for (const CString* text : {&m_strAutoText, &m_strCustomText}) {
            if (text->IsEmpty())
                continue;
            const CSize size = dc.GetTextExtent(*text);
            wide = std::max<int>(wide, size.cx);
            tall = std::max<int>(tall, size.cy);
        }
        dc.SelectObject(old);
        wide += 2 * kM;
        tall += 4 * kM + 2;
    }

    CRect rc(x, y, x + ColorPopupGrid::kColumns * kC + 2 * kM, y + ColorPopupGrid::kRows * kC + 2 * kM);
    if (HasAutomatic()) {
        if (rc.Width() < wide)
            rc.right = rc.left + wide;
        // The Automatic button sits at the top, kM in from each side and tall + kM high; the
        // window grows by that height plus 2kM.
        m_rcAutomatic.SetRect(kM, kM, rc.Width() - kM, tall + 2 * kM);
        rc.bottom += 2 * kM + m_rcAutomatic.Height();
    }
    if (HasCustom()) {
        if (rc.Width() < wide)
            rc.right = rc.left + wide;
        // The Custom button starts at the window's current height, below the grid, and is kM +
        // tall high.
        m_rcCustom.SetRect(kM, rc.Height(), rc.Width() - kM, rc.Height() + kM + tall);
        rc.bottom += 2 * kM + m_rcCustom.Height();
    }

    int ownerHeight = 0;
    if (m_hOwner && ::IsWindow(m_hOwner)) {
        CRect owner;
        ::GetWindowRect(m_hOwner, &owner);
        ownerHeight = owner.Height();
    }
    m_rcWindow = ColorPopupGrid::KeepOnScreen(rc, ::GetSystemMetrics(SM_CXSCREEN), ::GetSystemMetrics(SM_CYSCREEN),
                                              ownerHeight);
    MoveWindow(&m_rcWindow);
}

CRect CSettingColorPopup::GetCellRect(int index) const
{
    if (!ColorPopupGrid::IsGridCell(index))
        return CRect();
    // Cells are numbered row by row: index kColumns + 2 is row 1, column 2. An index outside the
    // grid gives an empty rectangle.
    const int column = index % ColorPopupGrid::kColumns;
    const int row = index / ColorPopupGrid::kColumns;
    CRect rc(column * kC + kM, row * kC + kM, column * kC + kM + kC, row * kC + kM + kC);
    if (HasAutomatic())
        rc.OffsetRect(0, AutomaticHeight() + kM);
    return rc;
}

void CSettingColorPopup::CreateToolTips()
{
    if (!m_wndToolTip.Create(this))
        return;
    // Every cell is the same tool id of this window; the control tells them
    // apart by their rectangles.
    for (int i = 0; i < ColorPopupGrid::kColorCount; ++i) {
        const CRect rc = GetCellRect(i);
        m_wndToolTip.AddTool(this, ColorPopupGrid::At(i).name, &rc, kToolId);
    }
    m_wndToolTip.Activate(TRUE);
}

int CSettingColorPopup::HitTest(CPoint pt) const
{
    // The pointer's point moves in by the margin first (cells and buttons are
    // found from there, as they always have been).
    const int x = pt.x - kM;
    int y = pt.y - kM;
    if (HasCustom() && m_rcCustom.PtInRect(CPoint(x, y)))
        return ColorPopupGrid::kCustomCell;
    if (HasAutomatic() && m_rcAutomatic.PtInRect(CPoint(x, y)))
        return ColorPopupGrid::kAutomaticCell;
    // Below the Automatic button the grid is reached by taking off that button's height. A point
    // beyond the grid, or in the last row past kColorCount, gives kNoCell.
    if (HasAutomatic())
        y -= AutomaticHeight();
    const int row = y / kC;
    const int column = x / kC;
    if (row < 0 || column < 0 || row >= ColorPopupGrid::kRows || column >= ColorPopupGrid::kColumns)
        return ColorPopupGrid::kNoCell;
    const int index = row * ColorPopupGrid::kColumns + column;
    return index < ColorPopupGrid::kColorCount ? index : ColorPopupGrid::kNoCell;
}

void CSettingColorPopup::SendToOwner(UINT message, COLORREF clr)
{
    // The owner is kept as a handle and checked before each send, so an owner that has been
    // destroyed is simply not told. The colour travels in wParam.
    if (m_hOwner && ::IsWindow(m_hOwner))
        ::SendMessageA(m_hOwner, message, static_cast<WPARAM>(clr), 0);
}

void CSettingColorPopup::RedrawCell(int cell)
{
    // Nothing is invalidated before the window exists, for kNoCell, or for a button the pop-up
    // does not show.
    if (!m_hWnd)
        return;
    CRect rc;
    if (ColorPopupGrid::IsGridCell(cell))
        rc = GetCellRect(cell);
    else if (cell == ColorPopupGrid::kAutomaticCell && HasAutomatic())
        rc = m_rcAutomatic;
    else if (cell == ColorPopupGrid::kCustomCell && HasCustom())
        rc = m_rcCustom;
    else
        return;
    InvalidateRect(&rc, FALSE);
}

void CSettingColorPopup::HoverCell(int cell)
{
    const int old = m_nHovered;
    m_nHovered = cell;
    RedrawCell(old);
    RedrawCell(cell);
    // Hovering Custom previews the initial colour and leaves m_clrCurrent unchanged. Hovering
    // kNoCell changes the hover but sends nothing.
    if (cell == ColorPopupGrid::kCustomCell) {
        SendToOwner(STCP_SELCHANGE, m_clrInitial);
        return;
    }
    if (cell == ColorPopupGrid::kAutomaticCell)
        m_clrCurrent = m_clrAutomatic;
    else if (ColorPopupGrid::IsGridCell(cell))
        m_clrCurrent = ColorPopupGrid::At(cell).color;
    else
        return;
    SendToOwner(STCP_SELCHANGE, m_clrCurrent);
}

void CSettingColorPopup::EndSelection(BOOL bAccepted)
{
    // m_bEnded makes sure the owner hears at most one final answer, however often this method is
    // reached.
    if (m_bEnded)
        return;
    // While the colour dialog is open only an abandonment ends the pop-up: a
    // second accept would open a second dialog over the first.
    if (m_bDialogOpen && bAccepted)
        return;
    // m_nEnding counts nested calls. The modal colour dialog pumps messages, so a handler such as
    // OnActivateApp can call this again before DoModal returns.
    ++m_nEnding;
    if (::GetCapture() == m_hWnd)
        ::ReleaseCapture();

    if (bAccepted && m_nHovered == ColorPopupGrid::kCustomCell) {
        m_bDialogOpen = TRUE;
        CColorDialog dialog(m_clrInitial, CC_FULLOPEN | CC_ANYCOLOR, this);
        const INT_PTR result = dialog.DoModal();
        m_bDialogOpen = FALSE;
        // A cancelled colour dialog turns the accept into an abandonment, so the initial colour is
        // restored and STCP_SELENDCANCEL is sent.
        if (result == IDOK)
            m_clrCurrent = dialog.GetColor();
        else
            bAccepted = FALSE;
    }

    // An abandonment that came while the dialog was open has answered already.
    if (!m_bEnded) {
        m_bEnded = TRUE;
        if (!bAccepted)
            m_clrCurrent = m_clrInitial;
        SendToOwner(bAccepted ? STCP_SELENDOK : STCP_SELENDCANCEL, m_clrCurrent);
    }
    // Only the outermost call asks for destruction; WindowProc carries it out once no handler is
    // running.
    if (--m_nEnding == 0)
        m_bDestroyPending = TRUE;
}

LRESULT CSettingColorPopup::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    // Mouse messages go to the tooltip before normal handling so that it can show the cell names.
    if (IsMouseMessage(message) && m_wndToolTip.m_hWnd) {
        MSG msg{m_hWnd, message, wParam, lParam, 0, {}};
        m_wndToolTip.RelayEvent(&msg);
    }
    // m_nDepth counts nested dispatch, because a handler may destroy the window while an outer
    // handler is still running on this object.
    ++m_nDepth;
    const LRESULT result = CWnd::WindowProc(message, wParam, lParam);
    --m_nDepth;
    if (m_nDepth > 0)
        return result;
    // The outermost handler has returned: only now may the object go.
    if (m_bDead) {
        delete this;
        return result;
    }
    // After DestroyWindow the object may already be deleted, so no member is read again.
    if (m_bDestroyPending && m_hWnd) {
        m_bDestroyPending = FALSE;
        DestroyWindow();  // deletes this (PostNcDestroy, at depth 0)
        return result;
    }
    // Capture lost while the choice is still open, for example released by OnKillFocus, is taken
    // back after every message.
    if (m_bOpen && !m_bEnded && !m_bDialogOpen && m_hWnd && ::GetCapture() != m_hWnd)
        SetCapture();
    return result;
}

BOOL CSettingColorPopup::DestroyWindow()
{
    // The focus goes back where it was before the pop-up took it.
    if (m_hWnd && ::GetFocus() == m_hWnd && m_hPrevFocus && ::IsWindow(m_hPrevFocus) && ::IsWindowVisible(m_hPrevFocus))
        ::SetFocus(m_hPrevFocus);
    return CWnd::DestroyWindow();
}

void CSettingColorPopup::PostNcDestroy()
{
    // Clearing m_bOpen stops WindowProc from taking capture again for a window that is going away.
    m_bOpen = FALSE;
    if (m_nDepth > 0)
        m_bDead = TRUE;  // deleted when the outermost handler returns
    else
        delete this;
}

void CSettingColorPopup::OnMouseMove(UINT nFlags, CPoint point)
{
    const int cell = HitTest(point);
    // Moving off every cell keeps the last hover, so the last colour under the pointer stays the
    // current one.
    if (cell != ColorPopupGrid::kNoCell && cell != m_nHovered)
        HoverCell(cell);
    CWnd::OnMouseMove(nFlags, point);
}

void CSettingColorPopup::OnLButtonUp(UINT, CPoint point)
{
    // With capture, the point may lie outside the window. A release inside accepts whatever is
    // hovered, and a release outside abandons the choice.
    CPoint screen = point;
    ClientToScreen(&screen);
    CRect rc;
    GetWindowRect(&rc);
    EndSelection(rc.PtInRect(screen));
}

void CSettingColorPopup::OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags)
{
    switch (nChar) {
    case VK_UP:
    case VK_DOWN:
    case VK_LEFT:
    case VK_RIGHT: {
        // Arrow keys move the hover to the cell that ColorPopupGrid::KeyTarget gives, with the
        // presence of both buttons passed along.
        const int target = ColorPopupGrid::KeyTarget(m_nHovered, nChar, HasAutomatic(), HasCustom());
        if (target != m_nHovered)
            HoverCell(target);
        return;
    }
    case VK_RETURN:
    case VK_SPACE: EndSelection(TRUE); return;
    case VK_ESCAPE:
        m_clrCurrent = m_clrInitial;
        EndSelection(FALSE);
        return;
    default: CWnd::OnKeyDown(nChar, nRepCnt, nFlags);
    }
}

void CSettingColorPopup::OnKillFocus(CWnd* pNewWnd)
{
    if (::GetCapture() == m_hWnd)
        ::ReleaseCapture();
    CWnd::OnKillFocus(pNewWnd);
}

void CSettingColorPopup::OnActivateApp(BOOL bActive, DWORD dwThreadID)
{
    CWnd::OnActivateApp(bActive, dwThreadID);
    // Switching to another application abandons the choice.
    if (!bActive)
        EndSelection(FALSE);
}

BOOL CSettingColorPopup::OnQueryNewPalette()
{
    Invalidate(FALSE);
    return TRUE;
}

void CSettingColorPopup::OnPaletteChanged(CWnd* pFocusWnd)
{
    // A palette change made by another window repaints the pop-up; a change this window caused
    // itself is ignored.
    if (!pFocusWnd || pFocusWnd->m_hWnd != m_hWnd)
        Invalidate(FALSE);
}

// ---- Painting ---------------------------------------------------------------------

BOOL CSettingColorPopup::OnEraseBkgnd(CDC*) { return TRUE; }

void CSettingColorPopup::OnPaint()
{
    CPaintDC dc(this);
    // DrawPopup covers the whole client area, so erasing is skipped and the off-screen copy
    // replaces the window in one step.
    PaintOffScreen(dc, this, [this](CDC* pDC, const CRect&) { DrawPopup(pDC); });
}

void CSettingColorPopup::DrawPopup(CDC* pDC)
{
    CRect client;
    GetClientRect(&client);
    // Layers are drawn from the back: background, Automatic button, grid cells, Custom button,
    // then the raised border over them all.
    pDC->FillSolidRect(&client, ::GetSysColor(COLOR_BTNFACE));
    if (HasAutomatic())
        DrawAutomaticButton(pDC);
    for (int i = 0; i < ColorPopupGrid::kColorCount; ++i)
        DrawCell(pDC, i);
    if (HasCustom())
        DrawCustomButton(pDC);
    pDC->DrawEdge(&client, EDGE_RAISED, BF_RECT);
}

void CSettingColorPopup::FillHalftone(CDC* pDC, const CRect& rc)
{
    // The halftone brush mixes the text and background colours, here highlight and face, which
    // marks the chosen cell with a dithered fill.
    const COLORREF oldText = pDC->SetTextColor(::GetSysColor(COLOR_BTNHIGHLIGHT));
    const COLORREF oldBk = pDC->SetBkColor(::GetSysColor(COLOR_BTNFACE));
    CBrush* old = pDC->SelectObject(CDC::GetHalftoneBrush());
    pDC->PatBlt(rc.left, rc.top, rc.Width(), rc.Height(), PATCOPY);
    pDC->SelectObject(old);
    pDC->SetBkColor(oldBk);
    pDC->SetTextColor(oldText);
}

void CSettingColorPopup::DrawSwatch(CDC* pDC, const CRect& rc, COLORREF clr)
{
    CPalette* oldPalette = nullptr;
    const bool palette = (pDC->GetDeviceCaps(RASTERCAPS) & RC_PALETTE) != 0;
    if (palette) {
        oldPalette = pDC->SelectPalette(&m_palette, FALSE);
        pDC->RealizePalette();
    }
    // With the palette realised the table colours are exact entries of it.
    CBrush brush(clr);
    // Rectangle fills the swatch with the colour's brush and outlines it with a 1-pixel shadow
    // pen.
    CPen pen(PS_SOLID, 1, ::GetSysColor(COLOR_BTNSHADOW));
    CBrush* oldBrush = pDC->SelectObject(&brush);
    CPen* oldPen = pDC->SelectObject(&pen);
    pDC->Rectangle(&rc);
    pDC->SelectObject(oldPen);
    pDC->SelectObject(oldBrush);
    if (oldPalette)
        pDC->SelectPalette(oldPalette, FALSE);
}

void CSettingColorPopup::DrawCell(CDC* pDC, int index)
{
    CRect rc = GetCellRect(index);
    const bool hovered = index == m_nHovered;
    const bool chosen = index == m_nChosen;
    // A cell that is chosen but not hovered gets the dithered fill and a sunken edge. A hovered
    // cell gets a plain fill and a raised edge, whether it is chosen or not.
    if (chosen && !hovered)
        FillHalftone(pDC, rc);
    else
        pDC->FillSolidRect(&rc, ::GetSysColor(COLOR_BTNFACE));
    if (hovered)
        pDC->DrawEdge(&rc, BDR_RAISEDINNER, BF_RECT);
    else if (chosen)
        pDC->DrawEdge(&rc, BDR_SUNKENOUTER, BF_RECT);
    CRect swatch = rc;
    swatch.DeflateRect(kM + 1, kM + 1);
    DrawSwatch(pDC, swatch, ColorPopupGrid::At(index).color);
}

void CSettingColorPopup::DrawAutomaticButton(CDC* pDC)
{
    const bool hovered = m_nHovered == ColorPopupGrid::kAutomaticCell;
    const bool chosen = m_nChosen == ColorPopupGrid::kAutomaticCell;
    pDC->FillSolidRect(&m_rcAutomatic, ::GetSysColor(COLOR_BTNFACE));
    CRect inner = m_rcAutomatic;
    inner.DeflateRect(1, 1);
    if (chosen && !hovered)
        FillHalftone(pDC, inner);

    // A shadow-coloured frame is drawn with the null brush so that the fill beneath is kept.
    CPen shadow(PS_SOLID, 1, ::GetSysColor(COLOR_BTNSHADOW));
    CPen* oldPen = pDC->SelectObject(&shadow);
    CGdiObject* oldBrush = pDC->SelectStockObject(NULL_BRUSH);
    pDC->Rectangle(inner.left + 3, inner.top + 2, inner.right - 3, inner.bottom - 3);
    pDC->SelectObject(oldBrush);
    pDC->SelectObject(oldPen);

    if (hovered)
        pDC->DrawEdge(&inner, BDR_RAISEDINNER, BF_RECT);
    else if (chosen)
        pDC->DrawEdge(&inner, BDR_SUNKENOUTER, BF_RECT);

    CFont* oldFont = pDC->SelectObject(&m_font);
    const int oldMode = pDC->SetBkMode(TRANSPARENT);
    const COLORREF oldText = pDC->SetTextColor(::GetSysColor(COLOR_BTNTEXT));
    CRect text = inner;
    pDC->DrawText(m_strAutoText, &text, DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
    pDC->SetTextColor(oldText);
    pDC->SetBkMode(oldMode);
    pDC->SelectObject(oldFont);

    // A sample of the automatic colour: a kC square at the frame's top-left corner, inset by 3.
    CRect sample(inner.left + 3, inner.top + 2, inner.left + 3 + kC, inner.top + 2 + kC);
    sample.DeflateRect(3, 3);
    DrawSwatch(pDC, sample, m_clrAutomatic);
}

void CSettingColorPopup::DrawCustomButton(CDC* pDC)
{
    const bool hovered = m_nHovered == ColorPopupGrid::kCustomCell;
    const bool chosen = m_nChosen == ColorPopupGrid::kCustomCell;
    CRect rc = m_rcCustom;
    // The top 2kM of m_rcCustom hold an etched separator line, shadow over highlight; the button
    // proper lies below it.
    rc.top += 2 * kM;
    pDC->FillSolidRect(&rc, ::GetSysColor(COLOR_BTNFACE));

    const int x = m_rcCustom.left + 2 * kM;
    const int length = m_rcCustom.Width() - 4 * kM;
    pDC->FillSolidRect(x, m_rcCustom.top, length, 1, ::GetSysColor(COLOR_BTNSHADOW));
    pDC->FillSolidRect(x, m_rcCustom.top + 1, length, 1, ::GetSysColor(COLOR_BTNHIGHLIGHT));

    CRect inner = rc;
    inner.DeflateRect(1, 1);
    // When chosen and not hovered, the Custom button shows a light fill instead of the halftone
    // used by the grid and the Automatic button.
    pDC->FillSolidRect(&inner, ::GetSysColor(chosen && !hovered ? COLOR_3DLIGHT : COLOR_BTNFACE));
    if (hovered)
        pDC->DrawEdge(&inner, BDR_RAISEDINNER, BF_RECT);

    CFont* oldFont = pDC->SelectObject(&m_font);
    const int oldMode = pDC->SetBkMode(TRANSPARENT);
    const COLORREF oldText = pDC->SetTextColor(::GetSysColor(COLOR_BTNTEXT));
    CRect text = inner;
    pDC->DrawText(m_strCustomText, &text, DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
    pDC->SetTextColor(oldText);
    pDC->SetBkMode(oldMode);
    pDC->SelectObject(oldFont);
}
