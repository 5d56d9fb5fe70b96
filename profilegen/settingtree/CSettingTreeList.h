#pragma once
// The upper pane of the setting tree: paints the visible rows, owns the
// vertical scrolling, lets the user drag the column divider, and turns
// clicks, double-clicks, wheel turns and keys into selection, expansion and
// activation. Editors of the row kinds are child windows of this pane.

#include "platform/afx.h"

#include "settingtree/SettingTreeMetrics.h"

class CSettingTree;
class CSettingItem;

class CSettingTreeList : public CWnd {
public:
    static constexpr int kMargin = SettingTreeMetrics::kMargin;
    static constexpr int kLineStep = SettingTreeMetrics::kRowHeight;
    static constexpr int kDragMin = 41;
    static constexpr int kDragRightGap = 25;
    static constexpr int kDragBarWidth = 4;
    // The program's divider cursor.
    static constexpr UINT kDividerCursorId = 130;

    CSettingTreeList() = default;
    ~CSettingTreeList() override;

    void SetTree(CSettingTree* pTree) { m_pTree = pTree; }
    CSettingTree* GetTree() const { return m_pTree; }
    BOOL Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID);

    // Recomputes the scroll range from the visible heights of the categories.
    void UpdateScroll();
    // Scrolls as the scroll bar would for `nCode` (SB_*); `nPos` is used by
    // SB_THUMBTRACK. Takes the keyboard focus first, so an open editor commits.
    void ScrollTo(UINT nCode, int nPos);

    BOOL IsDragging() const { return m_bDragging; }
    int GetDragX() const { return m_nDragX; }
    HCURSOR GetDividerCursor() const { return m_hDividerCursor; }
    HCURSOR GetHandCursor() const { return m_hHandCursor; }

    // Draws the whole pane into pDC (client coordinates); used by the paint
    // handler through an off-screen bitmap.
    void DrawPane(CDC* pDC, const CRect& rcClient);

protected:
    afx_msg void OnPaint();
    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
    afx_msg void OnSize(UINT nType, int cx, int cy);
    afx_msg BOOL OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message);
    afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
    afx_msg void OnLButtonUp(UINT nFlags, CPoint point);
    afx_msg void OnLButtonDblClk(UINT nFlags, CPoint point);
    afx_msg void OnMouseMove(UINT nFlags, CPoint point);
    afx_msg BOOL OnMouseWheel(UINT nFlags, short zDelta, CPoint pt);
    afx_msg void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags);
    afx_msg void OnVScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar);
    afx_msg void OnSetFocus(CWnd* pOldWnd);
    afx_msg void OnKillFocus(CWnd* pNewWnd);
    afx_msg UINT OnGetDlgCode();
    afx_msg void OnCaptureChanged(CWnd* pWnd);
    DECLARE_MESSAGE_MAP()

private:
    BOOL IsUsable() const;
    // Toggles a row with children, unless the owner vetoes; then drops a
    // selection that the collapse hid.
    void ToggleRow(CSettingItem* pItem);
    void DropHiddenSelection();
    void AutoSizeDivider();
    void ActivateFocused();
    void Repaint();

    CSettingTree* m_pTree = nullptr;
    BOOL m_bDragging = FALSE;
    HCURSOR m_hDividerCursor = nullptr;
    HCURSOR m_hHandCursor = nullptr;
    int m_nDragX = -1;
};
