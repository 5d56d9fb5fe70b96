#pragma once
// The property-grid control: a child window holding the scrolling list of
// rows (upper pane) and the description pane (lower pane), plus an invisible
// root item whose children are the category rows. It owns every item
// inserted into it, keeps the selection, the column divider and the vertical
// scroll position, and reports to an owner window through WM_NOTIFY.

#include <vector>

#include "platform/afx.h"

#include "settingtree/CSettingItem.h"
#include "settingtree/CSettingTreeInfo.h"
#include "settingtree/CSettingTreeList.h"
#include "settingtree/SettingTreeShared.h"

// Tree options.
constexpr DWORD STO_INFOPANE = 0x01;
constexpr DWORD STO_NOTIFY = 0x02;
constexpr DWORD STO_PLACEHOLDERTEXT = 0x04;
constexpr DWORD STO_SHADEMARGIN = 0x08;
constexpr DWORD STO_SHADECATEGORIES = 0x10;

// Notification codes (NMHDR::code, as signed values).
constexpr int STN_INSERTITEM = -1101;
constexpr int STN_DELETEITEM = -1102;
constexpr int STN_ITEMCHANGED = -1105;
constexpr int STN_SELCHANGE = -1107;
constexpr int STN_ITEMEXPANDING = -1108;
constexpr int STN_DIVIDERDRAG = -1109;
constexpr int STN_ITEMACTIVATING = -1110;

// Hit-test results.
constexpr int ST_HIT_LABEL = 2024;
constexpr int ST_HIT_DIVIDER = 2025;
constexpr int ST_HIT_EXPAND = 2026;
constexpr int ST_HIT_ATTRIBUTE = 2027;
constexpr int ST_HIT_NOWHERE = 2028;

struct NMSETTINGTREE {
    NMHDR hdr;
    CSettingItem* pItem;
};
using LPNMSETTINGTREE = NMSETTINGTREE*;

class CSettingTree : public CWnd {
public:
    // Heights and widths of the layout.
    static constexpr int kInfoPaneHeight = 50;
    static constexpr int kListPaneId = 30000;
    static constexpr int kInfoPaneId = 0xFFFF;

    using TraverseProc = BOOL (*)(CSettingTree* pTree, CSettingItem* pItem, LPARAM lParam);

    CSettingTree();
    ~CSettingTree() override;

    BOOL Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, DWORD dwOptions, UINT nID);
    void SetNotify(BOOL bNotify, CWnd* pWnd);
    DWORD GetOptions() const { return m_dwOptions; }
    // TRUE when the tree window exists and is disabled (rows then draw grey).
    BOOL IsTreeDisabled() const;

    // Items.
    CSettingItem* InsertItem(CSettingItem* pItem, CSettingItem* pParent = nullptr);
    void DeleteItem(CSettingItem* pItem);
    void DeleteAllItems();
    CSettingItem* GetRootItem() { return &m_itemRoot; }
    CSettingItem* GetFocusedItem() const { return m_pFocused; }
    int GetColumn() const { return m_nColumn; }
    CSettingTreeList* GetListPane() { return &m_wndList; }
    CSettingTreeInfo* GetInfoPane() { return &m_wndInfo; }
    int GetScrollPosition() const { return m_nScrollPos; }
    // Stores the position and lays the rows out again (the pane scrolls
    // through ScrollTo, which also moves the bar).
    void SetScrollPosition(int nPos);
    BOOL Traverse(CSettingItem* pStart, TraverseProc proc, LPARAM lParam);

    // Selection and visibility.
    void SetFocusedItem(CSettingItem* pItem);
    // The one way the selection changes, for mouse and keys alike: every row
    // is deselected, pItem (may be null) selected, and the owner told with
    // STN_SELCHANGE while the old row is still the focused item (always when
    // bAlwaysNotify, else only when the row changed); then pItem becomes the
    // focused item.
    void ChangeSelection(CSettingItem* pItem, BOOL bAlwaysNotify = FALSE);
    CSettingItem* SelectFirstVisible();
    CSettingItem* SelectLastVisible();
    CSettingItem* SelectPrevVisible();
    CSettingItem* SelectNextVisible();
    int HitTest(POINT pt);
    CSettingItem* RowAtPoint(POINT pt);
    BOOL IsInVisibleList(const CSettingItem* pItem) const;
    void EnsureVisible(CSettingItem* pItem);
    void SetColumn(int x);
    CRect GetWidestLabelRect();
    LRESULT SendNotify(int nCode, CSettingItem* pItem);

    // The layout: every shown row (those whose ancestors are all expanded)
    // with its place, glyph and value cell, in the chain of next-visible
    // links. It is computed from the items, their expansion and heights, the
    // scroll position, the divider and the pane's width whenever one of them
    // changes; painting and hit testing only read it.
    void UpdateLayout();
    CSettingItem* GetFirstVisible() const { return m_pFirstVisible; }
    const std::vector<CSettingItem*>& GetShownRows() const { return m_rows; }
    // Paints the shown rows that reach into the pane's client rectangle
    // (only those: a long list costs no more than a short one).
    void DrawRows(CDC* pDC, const CRect& rcClient);

    // Whole-tree operations used by the panes and items.
    void DeselectAll();
    void MoveAll();
    void RefreshSubtree(CSettingItem* pItem);
    void ExpandSubtree(CSettingItem* pItem, BOOL bExpanded);
    // Empties the label text rectangles that the last paint stored.
    void ClearLabelRects();
    // Scroll range update and repaint of both panes.
    void UpdateScrollAndRepaint();
    // Repaints both panes.
    void Repaint();

    // Shared fonts of all trees in the process.
    static CFont* GetNormalFont();
    static CFont* GetBoldFont();

protected:
    afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct);
    afx_msg void OnPaint();
    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
    afx_msg void OnSize(UINT nType, int cx, int cy);
    afx_msg void OnEnable(BOOL bEnable);
    afx_msg void OnSetFocus(CWnd* pOldWnd);
    afx_msg void OnSysColorChange();
    DECLARE_MESSAGE_MAP()

private:
    void Layout(int cx, int cy);
    void LinkChild(CSettingItem* pItem, CSettingItem* pParent);
    void UnlinkItem(CSettingItem* pItem);
    CSettingItem* LastVisible() const;
    void ClearVisibleList();
    int LayOutItem(CSettingItem* pItem, int x, int y, int right);
    // Index of the first shown row whose bottom lies below content y.
    size_t FirstRowEndingBelow(int y) const;

    // Fonts and the list of live trees, shared with every other tree.
    std::shared_ptr<SettingTreeShared> m_shared;
    DWORD m_dwOptions = 0;
    CSettingTreeInfo m_wndInfo;
    CSettingItem m_itemRoot;
    CSettingItem* m_pFirstVisible = nullptr;
    CSettingItem* m_pFocused = nullptr;
    int m_nColumn = 150;
    int m_nScrollPos = 0;
    CSettingTreeList m_wndList;
    UINT m_nLastID = 0;
    CWnd* m_pNotifyWnd = nullptr;
    // The notify window's handle, checked before each notification, so that a
    // window destroyed (with its object) since SetNotify is never touched.
    HWND m_hNotifyWnd = nullptr;
    CSettingItem* m_pLastVisible = nullptr;
    // The chain as an array, top to bottom, for finding rows by y.
    std::vector<CSettingItem*> m_rows;
    // Rows whose label rectangle the last paint set.
    std::vector<CSettingItem*> m_painted;
    // While items are being deleted the layout waits for the end.
    int m_nLayoutHold = 0;
};
