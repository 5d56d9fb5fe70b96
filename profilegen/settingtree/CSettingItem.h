#pragma once
// One row of the setting tree. A plain CSettingItem is a category row (or the
// tree's invisible root); value rows derive from it and from their editor
// window class, and fill in the virtual hooks below.
//
// Coordinates: "content" y runs from the top of the whole list as if it were
// not scrolled; list-pane client y = content y - the tree's scroll position.

#include "platform/afx.h"

#include "settingtree/SettingTreeMetrics.h"

class CSettingTree;

class CSettingItem {
public:
    CSettingItem();
    CSettingItem(const CSettingItem&) = delete;
    CSettingItem& operator=(const CSettingItem&) = delete;

    // Hooks of the row kinds, in this order. The base class does nothing.
    // Draws the value; the DC is clipped to rect (the attribute rectangle).
    virtual void OnDrawAttribute(CDC* pDC, const RECT* rect);
    // Shows the editor over the attribute rectangle and focuses it.
    virtual void OnActivate();
    // Layout changed (pane resized, divider moved): follow the attribute
    // rectangle; hide the editor unless it holds the focus.
    virtual void OnMove();
    // After a commit of this item or an ancestor: follow the attribute rectangle.
    virtual void OnRefresh();
    // Takes the edited value and puts the editor away (before the owner hears of it).
    virtual void OnCommit();
    // The tree is about to delete the item.
    virtual void DestroyEditorWindow();
    virtual void OnDeSelect();
    virtual void OnSelect();
    virtual void OnExpand(BOOL bExpanded);
    virtual ~CSettingItem();

    // Texts.
    void SetLabelText(LPCTSTR text) { m_strLabel = text ? text : ""; }
    CString GetLabelText() const { return m_strLabel; }
    void SetInfoText(LPCTSTR text) { m_strInfo = text ? text : ""; }
    CString GetInfoText() const { return m_strInfo; }

    // Links. (Named apart from CWnd's members, since window-backed rows are
    // windows too.) Only the tree sets them.
    UINT GetItemID() const { return m_nItemID; }
    CSettingItem* GetParentItem() const { return m_pParent; }
    CSettingItem* GetNextSibling() const { return m_pSibling; }
    CSettingItem* GetFirstChild() const { return m_pChild; }
    CSettingItem* GetNextVisible() const { return m_pNextVisible; }
    CSettingTree* GetTree() const { return m_pTree; }

    // Geometry from the tree's layout (kept current whenever rows, expansion,
    // scroll position, divider or pane size change).
    CPoint GetLocation() const { return m_ptLocation; }
    // A row kind's own height; the tree lays its rows out again.
    void SetItemHeight(int h);
    int GetItemHeight() const { return m_nHeight; }
    CRect GetAttributeRect() const { return m_rcAttribute; }
    // The label text as last painted (empty when the row was not painted).
    void SetLabelRect(const RECT& rc) { m_rcLabel = rc; }
    CRect GetLabelRect() const { return m_rcLabel; }
    CRect GetExpandRect() const { return m_rcExpand; }

    // State.
    BOOL IsSelected() const { return m_bSelected; }
    BOOL IsExpanded() const { return m_bExpanded; }
    BOOL IsReadOnly() const { return m_bReadOnly; }
    BOOL IsActive() const { return m_bActive; }
    BOOL IsCommitted() const { return m_bCommitted; }
    COLORREF GetValueBkColor() const { return m_clrValueBk; }
    COLORREF GetValueTextColor() const { return m_clrValueText; }

    // Stores the flag and calls OnSelect or OnDeSelect (even if unchanged).
    void Select(BOOL bSelected);
    // Stores the flag and calls OnExpand on this item and every descendant.
    // Does nothing outside a tree.
    void Expand(BOOL bExpanded);
    BOOL IsRootLevel() const;
    // pt in content coordinates.
    BOOL HitExpand(POINT pt) const;
    // Own height plus, when expanded, the visible heights of the children.
    int GetVisibleHeight() const;
    void Activate();
    // Ends an activation; the first call after it (or ever) commits and
    // notifies the owner, later calls only clear the active flag.
    void CommitChanges();
    // Paints the row (and its shown subtree) at indent x and content top y;
    // returns the height used.
    int DrawItem(CDC* pDC, const RECT* listClient, int x, int y);
    // Paints this row alone at the place the tree's layout gave it.
    void DrawRow(CDC* pDC, const RECT* listClient);
    // The label text's rectangle (list-pane client coordinates) for the row
    // at its laid-out place, measured as painting draws it.
    CRect MeasureLabel(CDC* pDC, const RECT* listClient);

    // The label cut to fit `width` - margin, ending in "..." when cut; measured
    // with the DC's current font.
    static CString ShortenLabel(CDC* pDC, const CString& text, int width, int margin);
    // Paints the 9 x 9 expand box at (left, top): a plus while collapsed, a
    // minus while expanded.
    static void DrawExpandGlyph(CDC* pDC, int left, int top, BOOL bFilled, BOOL bExpanded);

protected:
    CString m_strLabel;
    CString m_strInfo;
    UINT m_nItemID = 0;
    CSettingItem* m_pParent = nullptr;
    CSettingItem* m_pSibling = nullptr;
    CSettingItem* m_pChild = nullptr;
    CSettingItem* m_pNextVisible = nullptr;
    CRect m_rcExpand;
    CSettingTree* m_pTree = nullptr;
    CPoint m_ptLocation{0, 0};
    CRect m_rcAttribute;
    BOOL m_bCommitted = FALSE;
    int m_nHeight = SettingTreeMetrics::kRowHeight;
    CRect m_rcLabel;
    BOOL m_bSelected = FALSE;
    BOOL m_bExpanded = FALSE;
    BOOL m_bActive = FALSE;
    BOOL m_bReadOnly = FALSE;
    COLORREF m_clrValueBk;
    COLORREF m_clrValueText;
    COLORREF m_clrCategoryBk;
    COLORREF m_clrLabelText;
    COLORREF m_clrLabelBk;

private:
    friend class CSettingTree;
    void SetParentItem(CSettingItem* p) { m_pParent = p; }
    void SetNextSibling(CSettingItem* p) { m_pSibling = p; }
    void SetFirstChild(CSettingItem* p) { m_pChild = p; }
    void SetNextVisible(CSettingItem* p) { m_pNextVisible = p; }
    // Paints the row at indent x, content top y (no children).
    void PaintRow(CDC* pDC, const RECT* listClient, int x, int y);
    // The label cell's text and rectangles for a row at (x, ys) (ys scrolled).
    CRect LabelCell(const RECT* listClient, int x, int ys) const;
};
