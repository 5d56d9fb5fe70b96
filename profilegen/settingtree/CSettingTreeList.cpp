/*
 * Runs the upper pane of the setting tree: it paints through an off-screen buffer, with the tree's
 * DrawRows supplying the rows, and turns mouse, wheel, key and scroll-bar messages into calls on
 * the owning CSettingTree. The scroll position lives in the tree; this pane mirrors it onto its
 * own scroll bar, whose range is the summed visible height of the top-level rows. A divider drag
 * sets m_bDragging and captures the mouse; the bar follows m_nDragX until button-up commits the
 * column, or a capture loss cancels it. Most handlers return early until SetTree has been called,
 * and while the tree is disabled mouse and key input goes straight to CWnd.
 */
#include "settingtree/CSettingTreeList.h"

#include <algorithm>

#include "settingtree/CSettingTree.h"
#include "settingtree/OffScreenPaint.h"

namespace {

// Sums GetVisibleHeight over the root's direct children, the category rows; the scroll range and
// every position clamp use this pixel height.
int TotalHeight(CSettingTree* tree)
{
    int total = 0;
    for (CSettingItem* c = tree->GetRootItem()->GetFirstChild(); c; c = c->GetNextSibling())
        total += c->GetVisibleHeight();
    return total;
}

}  // namespace

BEGIN_MESSAGE_MAP(CSettingTreeList, CWnd)
    ON_WM_PAINT()
    ON_WM_ERASEBKGND()
    ON_WM_SIZE()
    ON_WM_SETCURSOR()
    ON_WM_LBUTTONDOWN()
    ON_WM_LBUTTONUP()
    ON_WM_LBUTTONDBLCLK()
    ON_WM_MOUSEMOVE()
    ON_WM_MOUSEWHEEL()
    ON_WM_KEYDOWN()
    ON_WM_VSCROLL()
    ON_WM_SETFOCUS()
    ON_WM_KILLFOCUS()
    ON_WM_GETDLGCODE()
    ON_WM_CAPTURECHANGED()
END_MESSAGE_MAP()

CSettingTreeList::~CSettingTreeList()
{
    // Shared system cursors refuse destruction; the program's own go here.
    if (m_hDividerCursor)
        ::DestroyCursor(m_hDividerCursor);
    if (m_hHandCursor)
        ::DestroyCursor(m_hHandCursor);
}

// Cursors are loaded once per pane: the program's divider cursor comes from the instance
// resources, with the system east-west sizing cursor as the fallback when that resource is absent.
// CS_DBLCLKS is what lets OnLButtonDblClk receive double-clicks at all.
BOOL CSettingTreeList::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID)
{
    if (!m_hDividerCursor) {
        m_hDividerCursor = ::LoadCursorA(AfxGetInstanceHandle(), MAKEINTRESOURCE(kDividerCursorId));
        if (!m_hDividerCursor)
            m_hDividerCursor = ::LoadCursorA(nullptr, IDC_SIZEWE);
    }
    if (!m_hHandCursor)
        m_hHandCursor = ::LoadCursorA(nullptr, IDC_HAND);
    LPCTSTR cls = AfxRegisterWndClass(CS_DBLCLKS | CS_HREDRAW | CS_VREDRAW, ::LoadCursorA(nullptr, IDC_ARROW), nullptr);
    return CWnd::Create(cls, "", dwStyle | WS_CLIPCHILDREN | WS_CLIPSIBLINGS, rect, pParentWnd, nID);
}

// Mouse and key handlers act only when a tree is attached and enabled.
BOOL CSettingTreeList::IsUsable() const { return m_pTree && !m_pTree->IsTreeDisabled(); }

// Repainting goes through the tree so the info pane, which shows the focused row, stays in step;
// without a tree only this pane is invalidated, without erasing.
void CSettingTreeList::Repaint()
{
    if (m_pTree)
        m_pTree->Repaint();
    else if (m_hWnd)
        Invalidate(FALSE);
}

// ---- Painting ----------------------------------------------------------------------

void CSettingTreeList::OnPaint()
{
    CPaintDC dc(this);
    if (m_pTree)
        PaintOffScreen(dc, this, [this](CDC* pDC, const CRect& rc) { DrawPane(pDC, rc); });
}

BOOL CSettingTreeList::OnEraseBkgnd(CDC*) { return TRUE; }

void CSettingTreeList::DrawPane(CDC* pDC, const CRect& rcClient)
{
    if (!m_pTree)
        return;
    const bool disabled = m_pTree->IsTreeDisabled();
    const COLORREF face = ::GetSysColor(COLOR_BTNFACE);
    const COLORREF window = ::GetSysColor(COLOR_WINDOW);

    // The layers are a button-face frame, a body inset by 2 pixels in the window colour (face when
    // disabled), and then the margin strip, which is shaded when STO_SHADEMARGIN is set or the
    // tree is disabled.
    pDC->FillSolidRect(&rcClient, face);
    CRect inner = rcClient;
    inner.DeflateRect(2, 2);
    pDC->FillSolidRect(&inner, disabled ? face : window);
    pDC->FillSolidRect(0, 0, kMargin, rcClient.Height(),
                       (m_pTree->GetOptions() & STO_SHADEMARGIN) || disabled ? face : window);

    // The DC state is saved around DrawRows so that clipping and any objects the rows leave
    // selected do not affect the margin line, the edge and the drag bar drawn afterwards.
    const int saved = pDC->SaveDC();
    pDC->IntersectClipRect(&rcClient);
    m_pTree->DrawRows(pDC, rcClient);
    pDC->RestoreDC(saved);

    CPen shadow(PS_SOLID, 1, ::GetSysColor(COLOR_BTNSHADOW));
    CPen* oldPen = pDC->SelectObject(&shadow);
    pDC->MoveTo(kMargin, 0);
    pDC->LineTo(kMargin, rcClient.Height());
    pDC->SelectObject(oldPen);

    CRect edge = rcClient;
    pDC->DrawEdge(&edge, BDR_SUNKENOUTER, BF_RECT);

    // The drag bar is drawn last, over everything, centred on m_nDragX: with kDragBarWidth 4 and
    // m_nDragX 150 it covers x 148 to 151.
    if (m_bDragging) {
        // 8 x 8 checkerboard: alternate pixels set, rows alternating (word-aligned rows).
        static const WORD kChecker[8] = {0xAA, 0x55, 0xAA, 0x55, 0xAA, 0x55, 0xAA, 0x55};
        CBitmap pattern;
        if (pattern.CreateBitmap(8, 8, 1, 1, kChecker)) {
            CBrush brush;
            if (brush.CreatePatternBrush(&pattern)) {
                const int left = m_nDragX - kDragBarWidth / 2;
                // A monochrome pattern takes its colours from the DC: set
                // pixels invert (white), clear ones leave the pixel (black).
                const COLORREF oldText = pDC->SetTextColor(RGB(0, 0, 0));
                const COLORREF oldBk = pDC->SetBkColor(RGB(255, 255, 255));
                // The brush origin is moved to the bar's left edge so the pattern lines up with
                // the bar wherever it is drawn.
                const CPoint oldOrg = pDC->SetBrushOrg(left, 0);
                CBrush* oldBrush = pDC->SelectObject(&brush);
                pDC->PatBlt(left, 0, kDragBarWidth, rcClient.Height(), PATINVERT);
                pDC->SelectObject(oldBrush);
                pDC->SetBrushOrg(oldOrg);
                pDC->SetBkColor(oldBk);
                pDC->SetTextColor(oldText);
            }
        }
    }
}

// ---- Scrolling ------------------------------------------------------------------------

void CSettingTreeList::UpdateScroll()
{
    if (!m_pTree || !m_hWnd)
        return;
    CRect rc;
    GetClientRect(&rc);
    // The page is one more than the client height, the same as in ScrollTo; both use it as the
    // visible span when clamping.
    const int page = rc.Height() + 1;
    const int total = TotalHeight(m_pTree);
    SCROLLINFO si{};
    si.cbSize = sizeof si;
    si.fMask = SIF_RANGE | SIF_PAGE;
    si.nMin = 0;
    si.nMax = total;
    si.nPage = static_cast<UINT>(page);
    SetScrollInfo(SB_VERT, &si, TRUE);
    // Keep the position inside the new range: after a collapse near the end
    // the list would otherwise show empty space below its last row.
    const int maxPos = std::max(0, total - page);
    // Example: a client height of 199 gives a page of 200; with a total of 300 the largest
    // position is 100, so a stored 150 becomes 100, and with a total of 150 the page is larger and
    // the position becomes 0.
    if (page > total)
        m_pTree->SetScrollPosition(0);
    else if (m_pTree->GetScrollPosition() > maxPos)
        m_pTree->SetScrollPosition(maxPos);
    SetScrollPos(SB_VERT, m_pTree->GetScrollPosition(), TRUE);
    m_pTree->SetColumn(m_pTree->GetColumn());
}

void CSettingTreeList::ScrollTo(UINT nCode, int nPos)
{
    if (!m_pTree || !m_hWnd)
        return;
    SetFocus();  // an open editor commits
    CRect rc;
    GetClientRect(&rc);
    const int page = rc.Height() + 1;
    const int p = m_pTree->GetScrollPosition();
    int pos = p;
    switch (nCode) {
    // A line step is one row height and a page step is the page size; any other code, such as
    // SB_ENDSCROLL, keeps the position and only clamps it again.
    case SB_LINEUP: pos = p - kLineStep; break;
    case SB_LINEDOWN: pos = p + kLineStep; break;
    case SB_PAGEUP: pos = p - page; break;
    case SB_PAGEDOWN: pos = p + page; break;
    case SB_THUMBTRACK: pos = nPos; break;
    default: break;
    }
    // The position is clamped to the range from 0 to total minus page, with the lower bound
    // applied last so that a list shorter than the page stays at 0: a total of 150 and a page of
    // 200 give -50 and then 0.
    pos = std::min(pos, TotalHeight(m_pTree) - page);
    pos = std::max(pos, 0);
    m_pTree->SetScrollPosition(pos);
    SetScrollPos(SB_VERT, pos, TRUE);
    Repaint();
}

void CSettingTreeList::OnVScroll(UINT nSBCode, UINT nPos, CScrollBar*)
{
    int pos = static_cast<int>(nPos);
    if (nSBCode == SB_THUMBTRACK || nSBCode == SB_THUMBPOSITION) {
        // The message carries 16 bits. While the bar's thumb is dragged its
        // track position has all of them (and the same low 16); a position
        // sent by a program is taken as it stands, since the bar's track
        // position is then left over from an earlier drag.
        SCROLLINFO si{};
        si.cbSize = sizeof si;
        if (GetScrollInfo(SB_VERT, &si, SIF_TRACKPOS) && (si.nTrackPos & 0xFFFF) == static_cast<int>(nPos & 0xFFFF))
            pos = si.nTrackPos;
        // Both thumb codes become SB_THUMBTRACK so that ScrollTo takes the position just resolved.
        nSBCode = SB_THUMBTRACK;
    }
    ScrollTo(nSBCode, pos);
}

BOOL CSettingTreeList::OnMouseWheel(UINT, short zDelta, CPoint)
{
    if (!m_pTree)
        return TRUE;
    CRect rc;
    GetClientRect(&rc);
    // The wheel scrolls only when the content is at least as tall as the pane, by one line step
    // per message whatever the size of zDelta; a negative delta scrolls down.
    if (TotalHeight(m_pTree) >= rc.Height()) {
        SetFocus();
        ScrollTo(zDelta < 0 ? SB_LINEDOWN : SB_LINEUP, 0);
    }
    return TRUE;
}

void CSettingTreeList::OnSize(UINT nType, int cx, int cy)
{
    // A resize changes the page, so the range and position are recomputed, and then the tree's
    // MoveAll runs before the repaint.
    CWnd::OnSize(nType, cx, cy);
    if (!m_pTree)
        return;
    UpdateScroll();
    m_pTree->MoveAll();
    Repaint();
}

// ---- Mouse ----------------------------------------------------------------------------

BOOL CSettingTreeList::OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message)
{
    // Only the client area gets special cursors, for the divider and the expand glyph; everywhere
    // else falls back to CWnd and the class's arrow.
    if (m_pTree && nHitTest == HTCLIENT) {
        CPoint pt;
        ::GetCursorPos(&pt);
        ScreenToClient(&pt);
        const int hit = m_pTree->HitTest(pt);
        if (hit == ST_HIT_DIVIDER && m_hDividerCursor) {
            ::SetCursor(m_hDividerCursor);
            return TRUE;
        }
        if (hit == ST_HIT_EXPAND && m_hHandCursor) {
            ::SetCursor(m_hHandCursor);
            return TRUE;
        }
    }
    return CWnd::OnSetCursor(pWnd, nHitTest, message);
}

// After a collapse the focused row can sit under a collapsed parent; IsInVisibleList then fails,
// and the selection is cleared, which sends STN_SELCHANGE because the row changes to none.
void CSettingTreeList::DropHiddenSelection()
{
    CSettingItem* focused = m_pTree->GetFocusedItem();
    if (!focused || m_pTree->IsInVisibleList(focused))
        return;
    m_pTree->ChangeSelection(nullptr);
    Repaint();
}

void CSettingTreeList::ToggleRow(CSettingItem* pItem)
{
    if (!pItem || !pItem->GetFirstChild())
        return;
    // A nonzero reply from the owner vetoes the toggle; rows without children return earlier and
    // never reach the owner.
    if (m_pTree->SendNotify(STN_ITEMEXPANDING, pItem) != 0)
        return;
    pItem->Expand(!pItem->IsExpanded());
    UpdateScroll();
    Repaint();
    DropHiddenSelection();
}

void CSettingTreeList::AutoSizeDivider()
{
    CRect rc;
    GetClientRect(&rc);
    // The divider goes 5 pixels past the right edge of the widest label, capped at kDragRightGap
    // from the pane's right edge: a widest right of 120 in a 300-wide pane gives 125, and 290
    // gives 275.
    const int x = std::min(static_cast<int>(m_pTree->GetWidestLabelRect().right) + 5, rc.Width() - kDragRightGap);
    m_pTree->SetColumn(x);
    m_pTree->MoveAll();
    Repaint();
}

void CSettingTreeList::OnLButtonDown(UINT nFlags, CPoint point)
{
    if (!IsUsable()) {
        CWnd::OnLButtonDown(nFlags, point);
        return;
    }
    // Taking the focus first commits any open editor before the click is acted on.
    SetFocus();
    const int hit = m_pTree->HitTest(point);
    if (hit == ST_HIT_DIVIDER) {
        // A nonzero owner reply cancels the drag before capture; otherwise the bar starts at the
        // current column.
        if (m_pTree->SendNotify(STN_DIVIDERDRAG, nullptr) != 0)
            return;
        m_bDragging = TRUE;
        SetCapture();
        m_nDragX = m_pTree->GetColumn();
        Repaint();
        return;
    }
    if (hit == ST_HIT_EXPAND) {
        ToggleRow(m_pTree->RowAtPoint(point));
        return;
    }
    CSettingItem* row = m_pTree->RowAtPoint(point);
    // A click below the last row clears the selection and always notifies, even when nothing was
    // selected.
    if (!row) {
        m_pTree->ChangeSelection(nullptr, TRUE);
        m_pTree->SetFocusedItem(nullptr);
        Repaint();
        return;
    }
    m_pTree->ChangeSelection(row);
    // The selection changes before any activation; category rows are never activated, and a
    // nonzero STN_ITEMACTIVATING reply or a read-only row keeps the editor closed.
    if (hit == ST_HIT_ATTRIBUTE && !row->IsRootLevel()) {
        // Scroll the row into view before its editor opens: scrolling takes
        // the focus, which would commit and close an editor opened first.
        m_pTree->EnsureVisible(row);
        if (m_pTree->SendNotify(STN_ITEMACTIVATING, row) == 0 && !row->IsReadOnly())
            row->Activate();
    }
    m_pTree->SetFocusedItem(row);
    Repaint();
}

void CSettingTreeList::OnMouseMove(UINT nFlags, CPoint point)
{
    if (m_bDragging) {
        // While dragging, only the bar follows the pointer; the column itself changes on
        // button-up.
        m_nDragX = point.x;
        Repaint();
        return;
    }
    CWnd::OnMouseMove(nFlags, point);
}

void CSettingTreeList::OnLButtonUp(UINT nFlags, CPoint point)
{
    if (!IsUsable()) {
        CWnd::OnLButtonUp(nFlags, point);
        return;
    }
    // Without a drag in progress, button-up does nothing.
    if (!m_bDragging)
        return;
    m_bDragging = FALSE;  // first, so the capture change below is not taken for a loss
    ::ReleaseCapture();
    CRect rc;
    GetClientRect(&rc);
    int x = point.x;
    // The drop point is clamped to the range from kDragMin to the width minus kDragRightGap: in a
    // 300-wide pane a drop at 10 gives 41, and a drop at 290 gives 275.
    if (x < kDragMin)
        x = kDragMin;
    else if (x > rc.Width() - kDragRightGap)
        x = rc.Width() - kDragRightGap;
    m_pTree->SetColumn(x);
    m_pTree->MoveAll();
    Repaint();
}

void CSettingTreeList::OnLButtonDblClk(UINT nFlags, CPoint point)
{
    if (!IsUsable()) {
        CWnd::OnLButtonDblClk(nFlags, point);
        return;
    }
    CSettingItem* row = m_pTree->RowAtPoint(point);
    const int hit = m_pTree->HitTest(point);
    // For rows with children, the divider auto-sizes the column, the glyph toggles once, the value
    // cell of a non-category row does nothing, and any other spot selects the row and toggles it.
    if (row && row->GetFirstChild()) {
        switch (hit) {
        case ST_HIT_DIVIDER: AutoSizeDivider(); return;
        case ST_HIT_EXPAND: ToggleRow(row); return;
        case ST_HIT_ATTRIBUTE:
            if (!row->IsRootLevel())
                return;
            [[fallthrough]];
        default:
            m_pTree->ChangeSelection(row);
            m_pTree->SetFocusedItem(row);
            ToggleRow(row);
            return;
        }
    }
    // Rows without children and empty space react only on the divider.
    if (hit == ST_HIT_DIVIDER)
        AutoSizeDivider();
}

void CSettingTreeList::OnCaptureChanged(CWnd* pWnd)
{
    // The mouse was taken away mid-drag (another window captured it): the
    // drag ends where it began instead of leaving the bar on screen.
    if (m_bDragging && (!pWnd || pWnd->m_hWnd != m_hWnd)) {
        m_bDragging = FALSE;
        Repaint();
    }
    CWnd::OnCaptureChanged(pWnd);
}

// ---- Keys and focus -----------------------------------------------------------------------

void CSettingTreeList::ActivateFocused()
{
    // Used by both Tab and Enter: only a focused row that is neither a category nor read-only
    // opens its editor.
    CSettingItem* focused = m_pTree->GetFocusedItem();
    if (focused && !focused->IsRootLevel() && !focused->IsReadOnly())
        focused->Activate();
}

void CSettingTreeList::OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags)
{
    if (!IsUsable()) {
        CWnd::OnKeyDown(nChar, nRepCnt, nFlags);
        return;
    }
    CSettingItem* focused = m_pTree->GetFocusedItem();
    CSettingItem* moved = nullptr;
    switch (nChar) {
    case VK_TAB:
        // Tab moves only from a value row, Shift+Tab backwards; from a category row, or with
        // nothing focused, it only tries to activate the current row.
        if (focused && !focused->IsRootLevel()) {
            moved = (::GetKeyState(VK_SHIFT) < 0) ? m_pTree->SelectPrevVisible() : m_pTree->SelectNextVisible();
            // Keep the new row on screen (scrolling first: it takes the focus).
            m_pTree->EnsureVisible(m_pTree->GetFocusedItem());
        }
        ActivateFocused();
        Repaint();
        return;
    case VK_RETURN: ActivateFocused(); return;
    case VK_HOME: moved = m_pTree->SelectFirstVisible(); break;
    case VK_END: moved = m_pTree->SelectLastVisible(); break;
    case VK_LEFT:
    case VK_RIGHT: {
        if (focused) {
            const bool expand = nChar == VK_RIGHT;
            // Left collapses and Right expands a focused row with children unless the owner
            // vetoes; the notification is sent even when the row needs no change, and in every
            // case that does not toggle the keys act like Up and Down.
            const LRESULT veto = m_pTree->SendNotify(STN_ITEMEXPANDING, focused);
            const bool expanded = focused->IsExpanded() != FALSE;
            if (veto == 0 && focused->GetFirstChild() && expanded != expand) {
                focused->Expand(expand ? TRUE : FALSE);
                UpdateScroll();
                Repaint();
                DropHiddenSelection();
                return;
            }
        }
        moved = nChar == VK_RIGHT ? m_pTree->SelectNextVisible() : m_pTree->SelectPrevVisible();
        break;
    }
    case VK_UP: moved = m_pTree->SelectPrevVisible(); break;
    case VK_DOWN: moved = m_pTree->SelectNextVisible(); break;
    // Other keys go to CWnd; because of DLGC_WANTALLKEYS, Tab and Enter still reach this handler
    // inside a dialog.
    default: CWnd::OnKeyDown(nChar, nRepCnt, nFlags); return;
    }
    if (moved) {
        // A keyboard move keeps the selected row on screen.
        m_pTree->EnsureVisible(moved);
        Repaint();
    }
}

// Gaining and losing the focus both repaint the panes through the tree.
void CSettingTreeList::OnSetFocus(CWnd* pOldWnd)
{
    CWnd::OnSetFocus(pOldWnd);
    Repaint();
}

void CSettingTreeList::OnKillFocus(CWnd* pNewWnd)
{
    CWnd::OnKillFocus(pNewWnd);
    Repaint();
}

// Asks the dialog manager for arrows, characters and all keys, so navigation, Tab and Enter reach
// OnKeyDown instead of moving the dialog focus.
UINT CSettingTreeList::OnGetDlgCode() { return DLGC_WANTARROWS | DLGC_WANTCHARS | DLGC_WANTALLKEYS; }
