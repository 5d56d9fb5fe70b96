#pragma once
// The colour row: a swatch and the colour's components as text in the value
// cell. Activating the row shows its value window over the cell; releasing
// the mouse button on it opens the colour pop-up at the pointer, and the
// colour accepted there becomes the row's value and is committed.

#include "platform/afx.h"

#include "settingtree/CSettingColorPopup.h"
#include "settingtree/CSettingWindowItem.h"

// Colour row options (CreateColorWindow).
constexpr DWORD STCL_LIVEPREVIEW = 0x400;  // the row follows the hovered colour while the pop-up is open
constexpr DWORD STCL_HEXTEXT = 0x40000;    // "#RRGGBB" text instead of "RGB (r, g, b)"

class CSettingItemColor : public CSettingWindowItem<CWnd> {
public:
    // Swatch geometry inside the value cell.
    static constexpr int kSwatchTop = 2;
    static constexpr int kSwatchSize = 16;  // the frame; the colour fills it less one pixel all round
    static constexpr int kTextLeft = 20;

    CSettingItemColor() = default;
    ~CSettingItemColor() override;

    // Makes the value window (hidden) over the value cell, as a child of the
    // tree's list pane with the item id as control id. 0 when the row is not
    // in a tree or the window exists already.
    int CreateColorWindow(DWORD dwOptions, COLORREF clr, COLORREF clrAutomatic);
    COLORREF GetColorValue() const { return m_clrValue; }
    // Stores the colour; the list shows it at its next repaint.
    void SetColorValue(COLORREF clr) { m_clrValue = clr; }
    COLORREF GetAutomaticColor() const { return m_clrAutomatic; }
    void SetAutomaticColor(COLORREF clr) { m_clrAutomatic = clr; }
    DWORD GetColorOptions() const { return m_dwColorOptions; }
    // The pop-up this row opened and that is still open, or null.
    CSettingColorPopup* GetOpenPopup() const;

    // The value's text: "RGB (r, g, b)", or the hex form with STCL_HEXTEXT.
    static CString FormatColor(COLORREF clr, DWORD dwOptions);
    // Draws swatch and text into pDC at rc.
    void DrawValue(CDC* pDC, const CRect& rc);

    void OnDrawAttribute(CDC* pDC, const RECT* rect) override;

protected:
    // Any loss of the focus ends the edit, unless the row's own pop-up took it.
    afx_msg void OnKillFocus(CWnd* pNewWnd);
    afx_msg void OnLButtonUp(UINT nFlags, CPoint point);
    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
    afx_msg void OnPaint();
    afx_msg LRESULT OnSelChange(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnSelEndOk(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnSelEndCancel(WPARAM wParam, LPARAM lParam);
    DECLARE_MESSAGE_MAP()

private:
    void OpenPopup();
    BOOL IsPicking() const;
    void UpdateTree();

    COLORREF m_clrValue = 0;
    COLORREF m_clrAutomatic = 0;
    DWORD m_dwColorOptions = 0;
    // The colour before the pop-up opened, put back when it is abandoned.
    COLORREF m_clrBeforePopup = 0;
    // The pop-up's window while it is open (checked before use: it deletes itself).
    HWND m_hPopup = nullptr;
    // While the pop-up is open the row's window is hidden, which moves the
    // focus away; that is not the end of the edit, so it must not commit.
    BOOL m_bPicking = FALSE;
};
