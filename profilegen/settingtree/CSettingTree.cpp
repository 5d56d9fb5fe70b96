/*
 * Owns a root item and two child panes: a list pane that draws the rows, and an info pane along
 * the bottom that is shown only with STO_INFOPANE. Items are linked through parent, child and
 * sibling pointers, and UpdateLayout walks the expanded ones in order to build the visible chain
 * and the m_rows vector, with each row's position and value-cell rectangle. Painting, hit testing
 * and the keyboard moves read that chain and vector, so insertions, deletions and expansions must
 * be followed by UpdateScrollAndRepaint. Fonts and the list of live trees sit in a shared object
 * used by every tree, and notifications go to the registered window as WM_NOTIFY with an
 * NMSETTINGTREE.
 */
#include "settingtree/CSettingTree.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "settingtree/SettingTreeMetrics.h"

namespace {

constexpr int kMargin = SettingTreeMetrics::kMargin;
constexpr int kDividerSlop = SettingTreeMetrics::kDividerSlop;

}  // namespace

BEGIN_MESSAGE_MAP(CSettingTree, CWnd)
    ON_WM_CREATE()
    ON_WM_PAINT()
    ON_WM_ERASEBKGND()
    ON_WM_SIZE()
    ON_WM_ENABLE()
    ON_WM_SETFOCUS()
    ON_WM_SYSCOLORCHANGE()
END_MESSAGE_MAP()

CSettingTree::CSettingTree() : m_shared(SettingTreeShared::Acquire())
{
    // Registered in the shared list so a colour change in any tree can reach this tree's editor
    // windows.
    m_shared->Trees().push_back(this);
    // The root counts as this tree's own item, so InsertItem accepts it as a parent.
    m_itemRoot.m_pTree = this;
}

CSettingTree::~CSettingTree()
{
    // Items go first, while the list pane still exists, because the editor windows that DeleteItem
    // destroys are children of that pane.
    DeleteAllItems();
    // Take the panes down while this object is still whole.
    if (m_hWnd)
        DestroyWindow();
    // Unregistered so a later colour change in another tree never walks this one.
    auto& trees = m_shared->Trees();
    trees.erase(std::remove(trees.begin(), trees.end(), this), trees.end());
    m_shared.reset();  // the last tree takes the fonts with it
}

// ---- Fonts ---------------------------------------------------------------------

CFont* CSettingTree::GetNormalFont()
{
    // Static, so it goes through the current shared object and gives null when there is none.
    SettingTreeShared* shared = SettingTreeShared::Current();
    return shared ? shared->GetNormalFont() : nullptr;
}

CFont* CSettingTree::GetBoldFont()
{
    SettingTreeShared* shared = SettingTreeShared::Current();
    return shared ? shared->GetBoldFont() : nullptr;
}

// ---- Creation and layout ---------------------------------------------------------

BOOL CSettingTree::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, DWORD dwOptions, UINT nID)
{
    // Stored before CWnd::Create, because OnCreate runs inside that call and reads STO_INFOPANE.
    m_dwOptions = dwOptions;
    LPCTSTR cls = AfxRegisterWndClass(CS_HREDRAW | CS_VREDRAW, ::LoadCursorA(nullptr, IDC_ARROW), nullptr);
    return CWnd::Create(cls, "", dwStyle | WS_CLIPCHILDREN | WS_CLIPSIBLINGS, rect, pParentWnd, nID);
}

int CSettingTree::OnCreate(LPCREATESTRUCT lpCreateStruct)
{
    if (CWnd::OnCreate(lpCreateStruct) == -1)
        return -1;
    // Both panes start at the full client size, and Layout splits them.
    CRect rc(0, 0, lpCreateStruct->cx, lpCreateStruct->cy);
    m_wndInfo.SetTree(this);
    if (!m_wndInfo.Create("", WS_CHILD | WS_VISIBLE, rc, this, kInfoPaneId))
        return -1;
    m_wndList.SetTree(this);
    if (!m_wndList.Create(WS_CHILD | WS_VISIBLE | WS_VSCROLL, rc, this, kListPaneId))
        return -1;
    // The info pane is created either way and only shown with the option.
    m_wndInfo.ShowWindow((m_dwOptions & STO_INFOPANE) ? SW_SHOW : SW_HIDE);
    Layout(lpCreateStruct->cx, lpCreateStruct->cy);
    ShowWindow(SW_SHOW);
    Repaint();
    return 0;
}

void CSettingTree::SetNotify(BOOL bNotify, CWnd* pWnd)
{
    m_pNotifyWnd = pWnd;
    // The handle is kept as well, so SendNotify can check with IsWindow that the target still
    // exists.
    m_hNotifyWnd = pWnd ? pWnd->m_hWnd : nullptr;
    if (bNotify)
        m_dwOptions |= STO_NOTIFY;
    else
        m_dwOptions &= ~STO_NOTIFY;
    if (m_hWnd) {
        CRect rc;
        GetClientRect(&rc);
        Layout(rc.Width(), rc.Height());
    }
    Repaint();
}

BOOL CSettingTree::IsTreeDisabled() const { return m_hWnd && !IsWindowEnabled(); }

void CSettingTree::Layout(int cx, int cy)
{
    // A zero or negative size, or a call before the list pane exists, changes nothing.
    if (cx <= 0 || cy <= 0 || !m_wndList.m_hWnd)
        return;
    if ((m_dwOptions & STO_INFOPANE) && m_wndInfo.m_hWnd) {
        // The info pane takes the bottom kInfoPaneHeight pixels and the list gets the rest.
        m_wndInfo.MoveWindow(0, cy - kInfoPaneHeight, cx, kInfoPaneHeight);
        m_wndList.MoveWindow(0, 0, cx, cy - kInfoPaneHeight);
    } else {
        m_wndList.MoveWindow(0, 0, cx, cy);
    }
    Repaint();
}

void CSettingTree::Repaint()
{
    // FALSE skips the background erase; the panes paint every pixel themselves.
    if (m_wndList.m_hWnd)
        m_wndList.Invalidate(FALSE);
    if (m_wndInfo.m_hWnd)
        m_wndInfo.Invalidate(FALSE);
}

void CSettingTree::UpdateScrollAndRepaint()
{
    // The layout runs even without a window, so the chain follows the links; scroll and repaint
    // need the window.
    UpdateLayout();
    if (!m_hWnd)
        return;
    if (m_wndList.m_hWnd)
        m_wndList.UpdateScroll();
    Repaint();
}

void CSettingTree::OnPaint()
{
    CPaintDC dc(this);  // validates; the panes draw everything
    Repaint();
}

BOOL CSettingTree::OnEraseBkgnd(CDC*) { return TRUE; }

void CSettingTree::OnSize(UINT, int cx, int cy) { Layout(cx, cy); }

void CSettingTree::OnEnable(BOOL) { Repaint(); }

void CSettingTree::OnSetFocus(CWnd*) { Repaint(); }

void CSettingTree::OnSysColorChange()
{
    // New fonts first, so the editors can be moved over before the old ones go.
    std::unique_ptr<CFont> oldNormal;
    std::unique_ptr<CFont> oldBold;
    // The old fonts come back in the unique_ptrs and live until this function returns.
    m_shared->RebuildFonts(oldNormal, oldBold);
    CFont* normal = m_shared->GetNormalFont();
    for (CSettingTree* tree : m_shared->Trees()) {
        if (!tree->m_wndList.m_hWnd)
            continue;
        for (HWND child = ::GetWindow(tree->m_wndList.m_hWnd, GW_CHILD); child;
             child = ::GetWindow(child, GW_HWNDNEXT)) {
            // Only children still on the old normal font are switched; others, such as bold ones,
            // are left as they are.
            auto font = reinterpret_cast<HFONT>(::SendMessageA(child, WM_GETFONT, 0, 0));
            if (oldNormal && font == static_cast<HFONT>(*oldNormal))
                ::SendMessageA(child, WM_SETFONT, reinterpret_cast<WPARAM>(static_cast<HFONT>(*normal)), FALSE);
        }
        // Each WM_SETFONT is sent without a redraw; one repaint per tree covers them.
        tree->Repaint();
    }
    // The old fonts go here, no window using them any more.
}

// ---- Items ------------------------------------------------------------------------

void CSettingTree::LinkChild(CSettingItem* pItem, CSettingItem* pParent)
{
    // Appended after the last sibling, so children show in insertion order; the walk is linear in
    // the sibling count.
    pItem->m_pParent = pParent;
    pItem->m_pSibling = nullptr;
    if (!pParent->m_pChild) {
        pParent->m_pChild = pItem;
        return;
    }
    CSettingItem* last = pParent->m_pChild;
    while (last->m_pSibling)
        last = last->m_pSibling;
    last->m_pSibling = pItem;
}

void CSettingTree::UnlinkItem(CSettingItem* pItem)
{
    // Only the item's place under its parent is undone; its own children stay linked to it.
    CSettingItem* parent = pItem->m_pParent;
    if (parent) {
        if (parent->m_pChild == pItem) {
            parent->m_pChild = pItem->m_pSibling;
        } else {
            for (CSettingItem* p = parent->m_pChild; p; p = p->m_pSibling) {
                if (p->m_pSibling == pItem) {
                    p->m_pSibling = pItem->m_pSibling;
                    break;
                }
            }
        }
    }
    pItem->m_pParent = nullptr;
    pItem->m_pSibling = nullptr;
}

CSettingItem* CSettingTree::InsertItem(CSettingItem* pItem, CSettingItem* pParent)
{
    if (!pItem)
        return nullptr;
    // An item already in a tree, the root, or a parent from another tree would
    // corrupt the links (or be deleted twice): refuse them.
    if (pItem->m_pTree || pItem == &m_itemRoot)
        return nullptr;
    if (!pParent)
        pParent = &m_itemRoot;
    else if (pParent->m_pTree != this)
        return nullptr;
    LinkChild(pItem, pParent);
    // IDs come from a pre-increment, so after DeleteAllItems resets the counter to 1 the next item
    // gets 2; editor windows use the ID as their control ID.
    pItem->m_nItemID = ++m_nLastID;
    pItem->m_pTree = this;
    SendNotify(STN_INSERTITEM, pItem);
    UpdateScrollAndRepaint();
    return pItem;
}

void CSettingTree::DeleteItem(CSettingItem* pItem)
{
    // Only items of this tree are ours to delete.
    if (pItem && pItem->m_pTree != this)
        return;
    // No layout runs while the subtree goes (it would hold rows being
    // deleted, and cost a pass per row); one runs at the end.
    ClearVisibleList();
    // The hold counts nested DeleteItem calls; UpdateLayout returns at once while it is above
    // zero.
    ++m_nLayoutHold;
    // Sent before anything is removed, with null when the whole tree is being cleared.
    SendNotify(STN_DELETEITEM, pItem);
    CSettingItem* target = pItem ? pItem : &m_itemRoot;
    // Each recursive call unlinks the child it deletes, so m_pChild moves on until the parent has
    // none.
    while (CSettingItem* child = target->m_pChild) {
        DeleteItem(child);
        UpdateScrollAndRepaint();
    }
    UnlinkItem(target);
    // The root is a member object and is only emptied, never deleted.
    if (target != &m_itemRoot) {
        if (m_pFocused == target)
            m_pFocused = nullptr;
        // Out of the tree before its editor goes: a focus change caused by the
        // destruction must not commit (and notify about) a row being deleted.
        target->m_pTree = nullptr;
        target->DestroyEditorWindow();
        delete target;
    }
    // Only the outermost call lays the list out, once.
    if (--m_nLayoutHold == 0)
        UpdateLayout();
}

void CSettingTree::DeleteAllItems()
{
    // Null targets the root: every item is deleted and the root stays.
    DeleteItem(nullptr);
    UpdateScrollAndRepaint();
    m_nLastID = 1;
}

BOOL CSettingTree::Traverse(CSettingItem* pStart, TraverseProc proc, LPARAM lParam)
{
    if (!pStart || !proc)
        return FALSE;
    // The root itself is never passed to proc. A FALSE from proc skips that item's subtree and
    // makes the result FALSE, but its siblings are still visited.
    if (pStart != &m_itemRoot && !proc(this, pStart, lParam))
        return FALSE;
    BOOL result = TRUE;
    for (CSettingItem* c = pStart->m_pChild; c;) {
        // The next sibling is read before the visit, so the walk goes on even if the visit unlinks
        // c.
        CSettingItem* next = c->m_pSibling;
        if (!Traverse(c, proc, lParam))
            result = FALSE;
        c = next;
    }
    return result;
}

void CSettingTree::DeselectAll()
{
    Traverse(
        &m_itemRoot,
        [](CSettingTree*, CSettingItem* item, LPARAM) -> BOOL {
            item->Select(FALSE);
            return TRUE;
        },
        0);
}

void CSettingTree::MoveAll()
{
    Traverse(
        &m_itemRoot,
        [](CSettingTree*, CSettingItem* item, LPARAM) -> BOOL {
            item->OnMove();
            return TRUE;
        },
        0);
}

void CSettingTree::RefreshSubtree(CSettingItem* pItem)
{
    Traverse(
        pItem,
        [](CSettingTree*, CSettingItem* item, LPARAM) -> BOOL {
            item->OnRefresh();
            return TRUE;
        },
        0);
}

void CSettingTree::ExpandSubtree(CSettingItem* pItem, BOOL bExpanded)
{
    UpdateLayout();
    Traverse(
        pItem,
        [](CSettingTree*, CSettingItem* item, LPARAM expanded) -> BOOL {
            item->OnExpand(static_cast<BOOL>(expanded));
            return TRUE;
        },
        bExpanded);
}

void CSettingTree::ClearLabelRects()
{
    // Only painting sets them, so the rows it painted are all there is to clear.
    for (CSettingItem* item : m_painted)
        item->m_rcLabel.SetRectEmpty();
    m_painted.clear();
}

CRect CSettingTree::GetWidestLabelRect()
{
    // Measured for every shown option row, painted or scrolled out of view.
    CRect widest;
    // An empty rectangle comes back without a list pane or when no row qualifies.
    if (!m_wndList.m_hWnd)
        return widest;
    CRect client;
    m_wndList.GetClientRect(&client);
    CClientDC dc(&m_wndList);
    bool found = false;
    for (CSettingItem* item : m_rows) {
        // Root-level rows are skipped; only option rows under an expanded parent are measured.
        if (item->IsRootLevel() || !item->m_pParent || !item->m_pParent->m_bExpanded)
            continue;
        const CRect rc = item->MeasureLabel(&dc, &client);
        // The widest is the one reaching furthest right; on a tie the first row found stays.
        if (!found || rc.right > widest.right) {
            widest = rc;
            found = true;
        }
    }
    return widest;
}

// ---- Notifications ---------------------------------------------------------------

LRESULT CSettingTree::SendNotify(int nCode, CSettingItem* pItem)
{
    // Codes outside this list give 0 without sending anything.
    switch (nCode) {
    case STN_INSERTITEM:
    case STN_DELETEITEM:
    case STN_ITEMCHANGED:
    case STN_SELCHANGE:
    case STN_ITEMEXPANDING:
    case STN_DIVIDERDRAG:
    case STN_ITEMACTIVATING: break;
    default: return 0;
    }
    // Also 0 when notifications are off, no target is set, or the target window no longer exists.
    if (!m_hWnd || !(m_dwOptions & STO_NOTIFY) || !m_pNotifyWnd || !::IsWindow(m_hNotifyWnd))
        return 0;
    const int id = GetDlgCtrlID();
    NMSETTINGTREE nm{};
    nm.hdr.hwndFrom = m_hWnd;
    nm.hdr.idFrom = static_cast<UINT_PTR>(id);
    nm.hdr.code = static_cast<UINT>(nCode);
    nm.pItem = pItem;
    // The control ID goes in WPARAM as WM_NOTIFY expects, and the owner's answer is returned to
    // the caller.
    return ::SendMessageA(m_hNotifyWnd, WM_NOTIFY, static_cast<WPARAM>(id), reinterpret_cast<LPARAM>(&nm));
}

// ---- Visible chain, selection and visibility ------------------------------------------

void CSettingTree::ClearVisibleList()
{
    m_pFirstVisible = nullptr;
    m_pLastVisible = nullptr;
    m_rows.clear();
    m_painted.clear();
}

void CSettingTree::UpdateLayout()
{
    // While DeleteItem holds, nothing is laid out; it has already cleared the chain, so no list
    // refers to rows being deleted.
    if (m_nLayoutHold > 0)
        return;
    // Label rectangles of rows about to leave the chain must not outlive it.
    ClearLabelRects();
    ClearVisibleList();
    CRect client;
    if (m_wndList.m_hWnd)
        m_wndList.GetClientRect(&client);
    // Top-level items stack from y 0 in content coordinates; each call returns the height of the
    // row and its shown descendants.
    int y = 0;
    for (CSettingItem* c = m_itemRoot.m_pChild; c; c = c->m_pSibling)
        y += LayOutItem(c, 0, y, client.right);
}

int CSettingTree::LayOutItem(CSettingItem* pItem, int x, int y, int right)
{
    // Rows join the chain and m_rows in pre-order, which is screen order.
    if (m_pLastVisible)
        m_pLastVisible->m_pNextVisible = pItem;
    else
        m_pFirstVisible = pItem;
    m_pLastVisible = pItem;
    pItem->m_pNextVisible = nullptr;
    m_rows.push_back(pItem);

    const int h = pItem->m_nHeight;
    pItem->m_ptLocation = CPoint(x, y);
    // m_ptLocation is in content coordinates and the value cell in pane coordinates, with an
    // inclusive bottom: y 40, height 20 and scroll 30 give top 10 and bottom 29.
    pItem->m_rcAttribute.SetRect(m_nColumn + SettingTreeMetrics::kTextIndent, y - m_nScrollPos, right,
                                 y + h - 1 - m_nScrollPos);
    if (pItem->m_pChild) {
        // Kept in content coordinates, unscrolled; HitTest adds the scroll position before testing
        // it.
        const int top = y + SettingTreeMetrics::kGlyphTop;
        // The hit area leaves out the box's last column and row.
        pItem->m_rcExpand.SetRect(SettingTreeMetrics::kGlyphLeft, top,
                                  SettingTreeMetrics::kGlyphLeft + SettingTreeMetrics::kGlyphSize - 1,
                                  top + SettingTreeMetrics::kGlyphSize - 1);
    } else {
        pItem->m_rcExpand.SetRectEmpty();
    }

    int total = h;
    if (pItem->m_pChild && pItem->m_bExpanded) {
        // Children of a top-level row keep its x; each deeper level moves kMargin to the right.
        const int childX = pItem->IsRootLevel() ? x : x + SettingTreeMetrics::kMargin;
        for (CSettingItem* c = pItem->m_pChild; c; c = c->m_pSibling)
            total += LayOutItem(c, childX, y + total, right);
    }
    // A 20-pixel row with two expanded 20-pixel children returns 60.
    return total;
}

size_t CSettingTree::FirstRowEndingBelow(int y) const
{
    // Shown rows run top to bottom without gaps, so their bottoms are sorted.
    const auto it = std::upper_bound(m_rows.begin(), m_rows.end(), y, [](int value, const CSettingItem* row) {
        // Finds the first row whose bottom lies past y: rows at 0 and 20, each 20 high, give index
        // 1 for y 20.
        return value < row->m_ptLocation.y + row->m_nHeight;
    });
    return static_cast<size_t>(it - m_rows.begin());
}

void CSettingTree::DrawRows(CDC* pDC, const CRect& rcClient)
{
    ClearLabelRects();
    // A category draws a grid line one pixel above its top, so the row just
    // below the pane is painted too.
    const int bottom = m_nScrollPos + rcClient.Height();
    // Starting one pixel above the scroll position also takes the row whose bottom meets the
    // pane's top edge.
    for (size_t i = FirstRowEndingBelow(m_nScrollPos - 1); i < m_rows.size(); ++i) {
        CSettingItem* row = m_rows[i];
        // A row starting exactly at the bottom edge is still drawn.
        if (row->m_ptLocation.y > bottom)
            break;
        row->DrawRow(pDC, &rcClient);
        // Recorded so ClearLabelRects resets only the rows that got a label rectangle.
        m_painted.push_back(row);
    }
}

void CSettingTree::SetScrollPosition(int nPos)
{
    // Not clamped here; the new position only shifts the value-cell rectangles that UpdateLayout
    // computes.
    m_nScrollPos = nPos;
    UpdateLayout();
}

BOOL CSettingTree::IsInVisibleList(const CSettingItem* pItem) const
{
    if (!pItem)
        return FALSE;
    // A linear walk over the chain, so collapsed-away items are not found.
    for (const CSettingItem* p = m_pFirstVisible; p; p = p->m_pNextVisible)
        if (p == pItem)
            return TRUE;
    return FALSE;
}

CSettingItem* CSettingTree::LastVisible() const { return m_pLastVisible; }

void CSettingTree::SetFocusedItem(CSettingItem* pItem)
{
    m_pFocused = pItem;
    // May expand ancestors and scroll the list.
    EnsureVisible(pItem);
    Repaint();
}

void CSettingTree::ChangeSelection(CSettingItem* pItem, BOOL bAlwaysNotify)
{
    CSettingItem* previous = m_pFocused;
    // Every item is deselected first, so at most the new one stays selected.
    DeselectAll();
    if (pItem)
        pItem->Select(TRUE);
    // Reselecting the same item notifies only with bAlwaysNotify; the handler still sees the old
    // m_pFocused.
    if (bAlwaysNotify || pItem != previous)
        SendNotify(STN_SELCHANGE, pItem);
    m_pFocused = pItem;
}

CSettingItem* CSettingTree::SelectFirstVisible()
{
    // An empty chain leaves the selection alone, as the other moves do, so
    // the selected flag never stays on an item that is no longer focused.
    if (!m_pFirstVisible)
        return nullptr;
    ChangeSelection(m_pFirstVisible);
    return m_pFocused;
}

CSettingItem* CSettingTree::SelectLastVisible()
{
    CSettingItem* last = LastVisible();
    if (!last)
        return nullptr;
    ChangeSelection(last);
    return m_pFocused;
}

CSettingItem* CSettingTree::SelectPrevVisible()
{
    CSettingItem* target = nullptr;
    if (!m_pFocused) {
        target = LastVisible();
    } else {
        // Searches the chain for the focused row's predecessor; the first row, or a focused row
        // not in the chain, gives null and changes nothing.
        for (CSettingItem* p = m_pFirstVisible; p && p != m_pFocused; p = p->m_pNextVisible)
            if (p->m_pNextVisible == m_pFocused)
                target = p;
    }
    if (!target)
        return nullptr;
    ChangeSelection(target);
    return target;
}

CSettingItem* CSettingTree::SelectNextVisible()
{
    CSettingItem* target = nullptr;
    if (!m_pFocused) {
        target = m_pFirstVisible;
    } else if (IsInVisibleList(m_pFocused)) {
        target = m_pFocused->m_pNextVisible;
    }
    if (!target)
        return nullptr;
    ChangeSelection(target);
    return target;
}

CSettingItem* CSettingTree::RowAtPoint(POINT pt)
{
    // Pane coordinates become content coordinates; a point below the last row gives null.
    const int y = pt.y + m_nScrollPos;
    const size_t i = FirstRowEndingBelow(y);
    if (i >= m_rows.size() || y < m_rows[i]->m_ptLocation.y)
        return nullptr;
    return m_rows[i];
}

int CSettingTree::HitTest(POINT pt)
{
    CSettingItem* row = RowAtPoint(pt);
    if (!row)
        return ST_HIT_NOWHERE;
    // Checked before the value cell, within kDividerSlop on either side of the column; top-level
    // rows have no divider.
    if (!row->IsRootLevel() && std::abs(pt.x - m_nColumn) <= kDividerSlop)
        return ST_HIT_DIVIDER;
    if (pt.x > m_nColumn + kDividerSlop)
        return ST_HIT_ATTRIBUTE;
    // The expand box is stored unscrolled, hence the scroll offset added back.
    if (row->HitExpand(CPoint(pt.x, pt.y + m_nScrollPos)))
        return ST_HIT_EXPAND;
    return ST_HIT_LABEL;
}

void CSettingTree::EnsureVisible(CSettingItem* pItem)
{
    if (!pItem || !m_wndList.m_hWnd)
        return;
    if (!IsInVisibleList(pItem)) {
        // Collapsed ancestors are expanded and the chain rebuilt, so a hidden item can come into
        // view.
        for (CSettingItem* p = pItem->m_pParent; p && p != &m_itemRoot; p = p->m_pParent)
            p->Expand(TRUE);
        UpdateScrollAndRepaint();
    }
    if (!IsInVisibleList(pItem))
        return;
    CRect rc;
    m_wndList.GetClientRect(&rc);
    const int clientHeight = rc.Height();
    rc.OffsetRect(0, m_nScrollPos);
    // With the bottom pulled up by the row's height, the test asks whether the whole row fits in
    // the pane.
    rc.bottom -= pItem->m_nHeight;
    if (rc.PtInRect(pItem->m_ptLocation))
        return;
    const int top = pItem->m_ptLocation.y;
    // Above the view the row goes to the top; below it, the row is placed with one row of room
    // under it: client 200, height 20 and top 400 give position 240, showing the row at 160.
    const int pos = top < rc.top ? top : top + 2 * pItem->m_nHeight - clientHeight;
    m_wndList.ScrollTo(SB_THUMBTRACK, pos);
}

void CSettingTree::SetColumn(int x)
{
    CRect rc;
    if (m_hWnd)
        GetClientRect(&rc);
    if (rc.IsRectEmpty()) {
        // Before a window exists, or at zero size, only the lower bound kMargin applies.
        x = std::max(x, kMargin);
    } else {
        const int w = rc.Width();
        // Otherwise the column stays between kMargin and the tree's width less kMargin, so a
        // request past the right end stops kMargin short of it.
        x = std::max(x, kMargin) >= w - kMargin ? w - kMargin : std::max(x, kMargin);
    }
    m_nColumn = x;
    UpdateLayout();
    Repaint();
}
