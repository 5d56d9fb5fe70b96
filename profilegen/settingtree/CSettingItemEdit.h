#pragma once
// The free-text row: its value cell shows the text box's text, and
// activating the row puts the live single-line text box over the cell. The
// object is both the text box window and the row; the value is the window
// text, with no separate copy.

#include "platform/afx.h"

#include "settingtree/CSettingWindowItem.h"

// Edit row options (CreateEditItem).
constexpr DWORD STE_NUMERIC = 0x200;      // digits only
constexpr DWORD STE_PASSWORD = 0x400;     // hidden characters, "*" per character in the row
constexpr DWORD STE_MULTILINE = 0x40000;  // multi-line box, 75-pixel row

class CSettingItemEdit : public CSettingWindowItem<CEdit> {
public:
    static constexpr int kMultiLineHeight = 75;

    CSettingItemEdit() = default;
    ~CSettingItemEdit() override;

    // Makes the text box (hidden) over the value cell, as a child of the
    // tree's list pane with the item id as control id. Needs the item to be in
    // a tree; FALSE when it is not or the box exists already.
    BOOL CreateEditItem(DWORD dwOptions, DWORD dwExtraStyle);
    DWORD GetEditOptions() const { return m_dwEditOptions; }

    void OnDrawAttribute(CDC* pDC, const RECT* rect) override;

protected:
    // Editing starts with the caret at the start of the text.
    void PlaceForEditing() override;

    afx_msg UINT OnGetDlgCode();
    afx_msg void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags);
    afx_msg void OnChar(UINT nChar, UINT nRepCnt, UINT nFlags);
    DECLARE_MESSAGE_MAP()

private:
    BOOL WantsReturn() const;

    DWORD m_dwEditOptions = 0;
};
