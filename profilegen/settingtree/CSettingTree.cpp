#include "settingtree/CSettingTree.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace {

constexpr int kMargin = 16;
constexpr int kDividerSlop = 5;

// The trees alive in the process; the shared fonts live while it is not empty.
std::vector<CSettingTree*>& LiveTrees()
{
    static std::vector<CSettingTree*> trees;
    return trees;
}

CFont* g_pNormalFont = nullptr;
CFont* g_pBoldFont = nullptr;

int FindFamily(const LOGFONTA* lf, const TEXTMETRICA*, DWORD, LPARAM lParam)
{
    auto* found = reinterpret_cast<bool*>(lParam);
    if (::strcasecmp(lf->lfFaceName, "Tahoma") == 0) {
        *found = true;
        return 0;
    }
    return 1;
}

// Asks about installed families only (never a substitute).
bool HasTahoma(HDC hdc)
{
    bool found = false;
    ::EnumFontFamiliesA(hdc, nullptr, FindFamily, reinterpret_cast<LPARAM>(&found));
    return found;
}

void CopyFace(LOGFONTA& lf, const char* face)
{
    std::snprintf(lf.lfFaceName, sizeof lf.lfFaceName, "%s", face);
}

} // namespace

BEGIN_MESSAGE_MAP(CSettingTree, CWnd)
    ON_WM_CREATE()
    ON_WM_PAINT()
    ON_WM_ERASEBKGND()
    ON_WM_SIZE()
    ON_WM_ENABLE()
    ON_WM_SETFOCUS()
    ON_WM_SYSCOLORCHANGE()
END_MESSAGE_MAP()

CSettingTree::CSettingTree()
{
    auto& trees = LiveTrees();
    if (trees.empty())
        CreateSharedFonts();
    trees.push_back(this);
    m_itemRoot.m_pTree = this;
}

CSettingTree::~CSettingTree()
{
    DeleteAllItems();
    // Take the panes down while this object is still whole.
    if (m_hWnd)
        DestroyWindow();
    auto& trees = LiveTrees();
    trees.erase(std::remove(trees.begin(), trees.end(), this), trees.end());
    if (trees.empty())
        DestroySharedFonts();
}

// ---- Fonts ---------------------------------------------------------------------

void CSettingTree::CreateSharedFonts()
{
    NONCLIENTMETRICSA ncm{};
    ncm.cbSize = sizeof ncm;
    ::SystemParametersInfoA(SPI_GETNONCLIENTMETRICS, sizeof ncm, &ncm, 0);
    LOGFONTA lf{};
    lf.lfHeight = ncm.lfMenuFont.lfHeight;
    lf.lfWeight = ncm.lfMenuFont.lfWeight;
    lf.lfItalic = ncm.lfMenuFont.lfItalic;
    CopyFace(lf, ncm.lfMenuFont.lfFaceName);
    HDC screen = ::GetDC(nullptr);
    TEXTMETRICA tm{};
    if (screen && ::GetTextMetricsA(screen, &tm))
        lf.lfCharSet = tm.tmCharSet;
    if (ncm.lfMenuFont.lfCharSet <= 2)
        CopyFace(lf, HasTahoma(screen) ? "Tahoma" : "MS Sans Serif");
    if (screen)
        ::ReleaseDC(nullptr, screen);

    CFont* normal = new CFont;
    normal->CreateFontIndirect(&lf);
    lf.lfWeight = FW_BOLD;
    CFont* bold = new CFont;
    bold->CreateFontIndirect(&lf);
    g_pNormalFont = normal;
    g_pBoldFont = bold;
}

void CSettingTree::DestroySharedFonts()
{
    delete g_pNormalFont;
    delete g_pBoldFont;
    g_pNormalFont = nullptr;
    g_pBoldFont = nullptr;
}

CFont* CSettingTree::GetNormalFont() { return g_pNormalFont; }
CFont* CSettingTree::GetBoldFont() { return g_pBoldFont; }

// ---- Creation and layout ---------------------------------------------------------

BOOL CSettingTree::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, DWORD dwOptions, UINT nID)
{
    m_dwOptions = dwOptions;
    LPCTSTR cls = AfxRegisterWndClass(CS_HREDRAW | CS_VREDRAW, ::LoadCursorA(nullptr, IDC_ARROW), nullptr);
    return CWnd::Create(cls, "", dwStyle | WS_CLIPCHILDREN | WS_CLIPSIBLINGS, rect, pParentWnd, nID);
}

int CSettingTree::OnCreate(LPCREATESTRUCT lpCreateStruct)
{
    if (CWnd::OnCreate(lpCreateStruct) == -1)
        return -1;
    CRect rc(0, 0, lpCreateStruct->cx, lpCreateStruct->cy);
    m_wndInfo.SetTree(this);
    if (!m_wndInfo.Create("", WS_CHILD | WS_VISIBLE, rc, this, kInfoPaneId))
        return -1;
    m_wndList.SetTree(this);
    if (!m_wndList.Create(WS_CHILD | WS_VISIBLE | WS_VSCROLL, rc, this, kListPaneId))
        return -1;
    m_wndInfo.ShowWindow((m_dwOptions & STO_INFOPANE) ? SW_SHOW : SW_HIDE);
    Layout(lpCreateStruct->cx, lpCreateStruct->cy);
    ShowWindow(SW_SHOW);
    Repaint();
    return 0;
}

void CSettingTree::SetNotify(BOOL bNotify, CWnd* pWnd)
{
    m_pNotifyWnd = pWnd;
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

BOOL CSettingTree::IsTreeDisabled() const
{
    return m_hWnd && !IsWindowEnabled();
}

void CSettingTree::Layout(int cx, int cy)
{
    if (cx <= 0 || cy <= 0 || !m_wndList.m_hWnd)
        return;
    if ((m_dwOptions & STO_INFOPANE) && m_wndInfo.m_hWnd) {
        m_wndInfo.MoveWindow(0, cy - kInfoPaneHeight, cx, kInfoPaneHeight);
        m_wndList.MoveWindow(0, 0, cx, cy - kInfoPaneHeight);
    } else {
        m_wndList.MoveWindow(0, 0, cx, cy);
    }
    Repaint();
}

void CSettingTree::Repaint()
{
    if (m_wndList.m_hWnd)
        m_wndList.Invalidate(FALSE);
    if (m_wndInfo.m_hWnd)
        m_wndInfo.Invalidate(FALSE);
}

void CSettingTree::UpdateScrollAndRepaint()
{
    if (!m_hWnd)
        return;
    if (m_wndList.m_hWnd)
        m_wndList.UpdateScroll();
    Repaint();
}

void CSettingTree::OnPaint()
{
    CPaintDC dc(this); // validates; the panes draw everything
    Repaint();
}

BOOL CSettingTree::OnEraseBkgnd(CDC*) { return TRUE; }

void CSettingTree::OnSize(UINT, int cx, int cy) { Layout(cx, cy); }

void CSettingTree::OnEnable(BOOL) { Repaint(); }

void CSettingTree::OnSetFocus(CWnd*) { Repaint(); }

void CSettingTree::OnSysColorChange()
{
    // New fonts first, so the editors can be moved over before the old ones go.
    CFont* oldNormal = g_pNormalFont;
    CFont* oldBold = g_pBoldFont;
    CreateSharedFonts();
    for (CSettingTree* tree : LiveTrees()) {
        if (!tree->m_wndList.m_hWnd)
            continue;
        for (HWND child = ::GetWindow(tree->m_wndList.m_hWnd, GW_CHILD); child;
             child = ::GetWindow(child, GW_HWNDNEXT)) {
            auto font = reinterpret_cast<HFONT>(::SendMessageA(child, WM_GETFONT, 0, 0));
            if (oldNormal && font == static_cast<HFONT>(*oldNormal))
                ::SendMessageA(child, WM_SETFONT, reinterpret_cast<WPARAM>(static_cast<HFONT>(*g_pNormalFont)),
                               FALSE);
        }
        tree->Repaint();
    }
    delete oldNormal;
    delete oldBold;
}

// ---- Items ------------------------------------------------------------------------

void CSettingTree::LinkChild(CSettingItem* pItem, CSettingItem* pParent)
{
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
    ClearVisibleList();
    SendNotify(STN_DELETEITEM, pItem);
    CSettingItem* target = pItem ? pItem : &m_itemRoot;
    while (CSettingItem* child = target->m_pChild) {
        DeleteItem(child);
        UpdateScrollAndRepaint();
    }
    UnlinkItem(target);
    if (target == &m_itemRoot)
        return;
    if (m_pFocused == target)
        m_pFocused = nullptr;
    // Out of the tree before its editor goes: a focus change caused by the
    // destruction must not commit (and notify about) a row being deleted.
    target->m_pTree = nullptr;
    target->DestroyEditorWindow();
    delete target;
}

void CSettingTree::DeleteAllItems()
{
    DeleteItem(nullptr);
    UpdateScrollAndRepaint();
    m_nLastID = 1;
}

BOOL CSettingTree::Traverse(CSettingItem* pStart, TraverseProc proc, LPARAM lParam)
{
    if (!pStart || !proc)
        return FALSE;
    if (pStart != &m_itemRoot && !proc(this, pStart, lParam))
        return FALSE;
    BOOL result = TRUE;
    for (CSettingItem* c = pStart->m_pChild; c;) {
        CSettingItem* next = c->m_pSibling;
        if (!Traverse(c, proc, lParam))
            result = FALSE;
        c = next;
    }
    return result;
}

void CSettingTree::DeselectAll()
{
    Traverse(&m_itemRoot, [](CSettingTree*, CSettingItem* item, LPARAM) -> BOOL {
        item->Select(FALSE);
        return TRUE;
    }, 0);
}

void CSettingTree::MoveAll()
{
    Traverse(&m_itemRoot, [](CSettingTree*, CSettingItem* item, LPARAM) -> BOOL {
        item->OnMove();
        return TRUE;
    }, 0);
}

void CSettingTree::RefreshSubtree(CSettingItem* pItem)
{
    Traverse(pItem, [](CSettingTree*, CSettingItem* item, LPARAM) -> BOOL {
        item->OnRefresh();
        return TRUE;
    }, 0);
}

void CSettingTree::ExpandSubtree(CSettingItem* pItem, BOOL bExpanded)
{
    Traverse(pItem, [](CSettingTree*, CSettingItem* item, LPARAM expanded) -> BOOL {
        item->OnExpand(static_cast<BOOL>(expanded));
        return TRUE;
    }, bExpanded);
}

void CSettingTree::ClearLabelRects()
{
    Traverse(&m_itemRoot, [](CSettingTree*, CSettingItem* item, LPARAM) -> BOOL {
        item->m_rcLabel.SetRectEmpty();
        return TRUE;
    }, 0);
}

CRect CSettingTree::GetWidestLabelRect()
{
    CRect widest;
    bool found = false;
    struct Search {
        CRect* widest;
        bool* found;
    } search{&widest, &found};
    Traverse(&m_itemRoot, [](CSettingTree*, CSettingItem* item, LPARAM lParam) -> BOOL {
        auto* s = reinterpret_cast<Search*>(lParam);
        if (!item->IsRootLevel() && item->m_pParent && item->m_pParent->m_bExpanded &&
            (!*s->found || item->m_rcLabel.right > s->widest->right)) {
            *s->widest = item->m_rcLabel;
            *s->found = true;
        }
        return TRUE;
    }, reinterpret_cast<LPARAM>(&search));
    return widest;
}

// ---- Notifications ---------------------------------------------------------------

LRESULT CSettingTree::SendNotify(int nCode, CSettingItem* pItem)
{
    switch (nCode) {
    case STN_INSERTITEM:
    case STN_DELETEITEM:
    case STN_ITEMCHANGED:
    case STN_SELCHANGE:
    case STN_ITEMEXPANDING:
    case STN_DIVIDERDRAG:
    case STN_ITEMACTIVATING:
        break;
    default:
        return 0;
    }
    if (!m_hWnd || !(m_dwOptions & STO_NOTIFY) || !m_pNotifyWnd || !::IsWindow(m_hNotifyWnd))
        return 0;
    const int id = GetDlgCtrlID();
    NMSETTINGTREE nm{};
    nm.hdr.hwndFrom = m_hWnd;
    nm.hdr.idFrom = static_cast<UINT_PTR>(id);
    nm.hdr.code = static_cast<UINT>(nCode);
    nm.pItem = pItem;
    return ::SendMessageA(m_hNotifyWnd, WM_NOTIFY, static_cast<WPARAM>(id), reinterpret_cast<LPARAM>(&nm));
}

// ---- Visible chain, selection and visibility ------------------------------------------

void CSettingTree::ClearVisibleList()
{
    m_pFirstVisible = nullptr;
    m_pLastVisible = nullptr;
}

void CSettingTree::AddToVisibleList(CSettingItem* pItem)
{
    if (m_pLastVisible)
        m_pLastVisible->m_pNextVisible = pItem;
    else
        m_pFirstVisible = pItem;
    m_pLastVisible = pItem;
    pItem->m_pNextVisible = nullptr;
}

BOOL CSettingTree::IsInVisibleList(const CSettingItem* pItem) const
{
    if (!pItem)
        return FALSE;
    for (const CSettingItem* p = m_pFirstVisible; p; p = p->m_pNextVisible)
        if (p == pItem)
            return TRUE;
    return FALSE;
}

CSettingItem* CSettingTree::LastVisible() const { return m_pLastVisible; }

void CSettingTree::SetFocusedItem(CSettingItem* pItem)
{
    m_pFocused = pItem;
    EnsureVisible(pItem);
    Repaint();
}

void CSettingTree::FocusRow(CSettingItem* pItem)
{
    CSettingItem* previous = m_pFocused;
    m_pFocused = pItem;
    DeselectAll();
    m_pFocused->Select(TRUE);
    if (m_pFocused != previous)
        SendNotify(STN_SELCHANGE, m_pFocused);
}

CSettingItem* CSettingTree::SelectFirstVisible()
{
    // An empty chain leaves the selection alone, as the other moves do, so
    // the selected flag never stays on an item that is no longer focused.
    if (!m_pFirstVisible)
        return nullptr;
    FocusRow(m_pFirstVisible);
    return m_pFocused;
}

CSettingItem* CSettingTree::SelectLastVisible()
{
    CSettingItem* last = LastVisible();
    if (!last)
        return nullptr;
    FocusRow(last);
    return m_pFocused;
}

CSettingItem* CSettingTree::SelectPrevVisible()
{
    CSettingItem* target = nullptr;
    if (!m_pFocused) {
        target = LastVisible();
    } else {
        for (CSettingItem* p = m_pFirstVisible; p && p != m_pFocused; p = p->m_pNextVisible)
            if (p->m_pNextVisible == m_pFocused)
                target = p;
    }
    if (!target)
        return nullptr;
    FocusRow(target);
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
    FocusRow(target);
    return target;
}

CSettingItem* CSettingTree::RowAtPoint(POINT pt)
{
    const int y = pt.y + m_nScrollPos;
    for (CSettingItem* p = m_pFirstVisible; p; p = p->m_pNextVisible) {
        const int top = p->m_ptLocation.y;
        if (y >= top && y < top + p->m_nHeight)
            return p;
    }
    return nullptr;
}

int CSettingTree::HitTest(POINT pt)
{
    CSettingItem* row = RowAtPoint(pt);
    if (!row)
        return ST_HIT_NOWHERE;
    if (!row->IsRootLevel() && std::abs(pt.x - m_nColumn) <= kDividerSlop)
        return ST_HIT_DIVIDER;
    if (pt.x > m_nColumn + kDividerSlop)
        return ST_HIT_ATTRIBUTE;
    if (row->HitExpand(CPoint(pt.x, pt.y + m_nScrollPos)))
        return ST_HIT_EXPAND;
    return ST_HIT_LABEL;
}

void CSettingTree::EnsureVisible(CSettingItem* pItem)
{
    if (!pItem || !m_wndList.m_hWnd)
        return;
    if (!IsInVisibleList(pItem)) {
        for (CSettingItem* p = pItem->m_pParent; p && p != &m_itemRoot; p = p->m_pParent)
            p->Expand(TRUE);
        UpdateScrollAndRepaint();
        m_wndList.UpdateWindow(); // rebuilds the visible chain now
    }
    if (!IsInVisibleList(pItem))
        return;
    CRect rc;
    m_wndList.GetClientRect(&rc);
    const int clientHeight = rc.Height();
    rc.OffsetRect(0, m_nScrollPos);
    rc.bottom -= pItem->m_nHeight;
    if (rc.PtInRect(pItem->m_ptLocation))
        return;
    const int top = pItem->m_ptLocation.y;
    const int pos = top < rc.top ? top : top + 2 * pItem->m_nHeight - clientHeight;
    m_wndList.ScrollTo(SB_THUMBTRACK, pos);
}

void CSettingTree::SetColumn(int x)
{
    CRect rc;
    if (m_hWnd)
        GetClientRect(&rc);
    if (rc.IsRectEmpty()) {
        x = std::max(x, kMargin);
    } else {
        const int w = rc.Width();
        x = std::max(x, kMargin) >= w - kMargin ? w - kMargin : std::max(x, kMargin);
    }
    m_nColumn = x;
    Repaint();
}
