#pragma once
// A value row whose editor is a window of its own (TWnd: a text box, a combo
// box, a check window, a colour value window). The object is both that window
// and the row. This base owns the editor window's life over the value cell:
// it is made hidden, shown over the cell when the row activates, follows the
// cell while the layout changes, hides when the edit ends and goes with the
// row. A row kind fills in only the steps where it differs.
//
// The focus handlers are not in a message map of their own: each row lists
// ON_WM_SETFOCUS() and ON_WM_KILLFOCUS() in its map, which reach the handlers
// below (or the row's own, where it declares them).

#include "platform/afx.h"

#include "settingtree/CSettingItem.h"
#include "settingtree/CSettingTree.h"

template <class TWnd>
class CSettingWindowItem : public TWnd, public CSettingItem {
public:
    BOOL IsEditorFocused() const { return m_bEditorFocused; }

    void OnActivate() override
    {
        if (!this->m_hWnd)
            return;
        this->ShowWindow(SW_SHOW);
        PlaceForEditing();
        this->SetFocus();
    }

    // A row that keeps the focus keeps its editor showing; the list paints
    // the value of every other row itself.
    void OnMove() override
    {
        if (!this->m_hWnd)
            return;
        PlaceOverCell();
        if (!m_bEditorFocused)
            this->ShowWindow(SW_HIDE);
    }

    void OnRefresh() override
    {
        if (this->m_hWnd)
            PlaceOverCell();
    }

    void OnCommit() override { HideEditor(); }

    void DestroyEditorWindow() override
    {
        if (this->m_hWnd)
            this->DestroyWindow();
    }

    void OnDeSelect() override { HideEditor(); }

protected:
    CSettingWindowItem() = default;

    // The editor is shown and about to take the focus: put it where editing
    // happens (the value cell, unless the row needs more room).
    virtual void PlaceForEditing() { PlaceOverCell(); }

    // Whether the editor, at `now` (list-pane client coordinates), already
    // covers the value cell; moving it only when it does not keeps a layout
    // pass from repainting every editor.
    virtual BOOL IsOverCell(const CRect& now) const { return now.EqualRect(&m_rcAttribute); }

    void PlaceOverCell()
    {
        CRect now;
        this->GetWindowRect(&now);
        if (CWnd* parent = TWnd::GetParent())
            parent->ScreenToClient(&now);
        if (!IsOverCell(now))
            this->MoveWindow(&m_rcAttribute);
    }

    void HideEditor()
    {
        if (this->m_hWnd)
            this->ShowWindow(SW_HIDE);
    }

    // A value that cannot be edited is drawn in grey.
    BOOL IsValueGrey() const { return m_bReadOnly || (m_pTree && m_pTree->IsTreeDisabled()); }

    afx_msg void OnSetFocus(CWnd* pOldWnd)
    {
        m_bEditorFocused = TRUE;
        TWnd::OnSetFocus(pOldWnd);
    }

    // Only a move inside the tree ends the edit; focus lost to another window
    // or application leaves the editor showing the value.
    afx_msg void OnKillFocus(CWnd* pNewWnd)
    {
        if (m_pTree && m_pTree->m_hWnd && pNewWnd && ::IsChild(m_pTree->m_hWnd, pNewWnd->m_hWnd)) {
            m_bEditorFocused = FALSE;
            CommitChanges();
        }
        TWnd::OnKillFocus(pNewWnd);
    }

    BOOL m_bEditorFocused = FALSE;
};
