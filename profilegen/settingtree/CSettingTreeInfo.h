#pragma once
// The lower pane of the setting tree: the selected row's label as a bold
// title and its description word-wrapped below it.

#include "platform/afx.h"

class CSettingTree;

class CSettingTreeInfo : public CStatic {
public:
    static constexpr int kTextInset = 4;

    void SetTree(CSettingTree* pTree) { m_pTree = pTree; }
    CSettingTree* GetTree() const { return m_pTree; }

    // Draws the pane into pDC (client coordinates).
    void DrawPane(CDC* pDC, const CRect& rcClient);

protected:
    afx_msg void OnPaint();
    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
    DECLARE_MESSAGE_MAP()

private:
    CSettingTree* m_pTree = nullptr;
};
