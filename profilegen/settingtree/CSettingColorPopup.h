#pragma once
// The colour pop-up of the colour row: a borderless window under the pointer
// with 40 named colours, an "Automatic" button above them and a "More
// Colors..." button below. Hovering or the arrow keys highlight a choice and
// tell the owner at once; a click, Enter or Space accepts; Escape, a click
// outside or switching applications abandons; "More Colors..." asks the
// system colour dialog. It holds the mouse capture while open, reports to its
// owner by the three messages below, and deletes itself when its window goes.

#include "platform/afx.h"

#include "settingtree/ColorPopupGrid.h"

// Messages to the owner (wParam = a colour, lParam = 0).
constexpr UINT STCP_SELCHANGE = WM_USER + 1001;     // hovered choice changed
constexpr UINT STCP_SELENDOK = WM_USER + 1004;      // choice accepted: the current colour
constexpr UINT STCP_SELENDCANCEL = WM_USER + 1005;  // choice abandoned: the initial colour

class CSettingColorPopup : public CWnd {
public:
    // Creates and shows the pop-up with its top-left corner at (x, y) in
    // screen coordinates (moved to stay on the screen). An empty text leaves
    // that button out. Returns the open pop-up, which owns itself; null (and
    // nothing shown, nothing sent) when its window cannot be made.
    static CSettingColorPopup* Open(int x, int y, COLORREF clrInitial, COLORREF clrAutomatic, CWnd* pOwner,
                                    LPCTSTR lpszAutoText, LPCTSTR lpszCustomText);

    // State, for the owner and for tests.
    int GetHoveredCell() const { return m_nHovered; }
    int GetChosenCell() const { return m_nChosen; }
    COLORREF GetCurrentColor() const { return m_clrCurrent; }
    COLORREF GetInitialColor() const { return m_clrInitial; }
    BOOL IsColorDialogOpen() const { return m_bDialogOpen; }
    // Client rectangles of a grid cell and of the two buttons (empty when absent).
    CRect GetCellRect(int index) const;
    CRect GetAutomaticRect() const { return m_rcAutomatic; }
    CRect GetCustomRect() const { return m_rcCustom; }
    CToolTipCtrl* GetToolTip() { return &m_wndToolTip; }
    // The cell under a client point, as the pointer finds it; kNoCell when
    // none.
    int HitTest(CPoint pt) const;

    // Paints the whole pop-up into pDC (client coordinates).
    void DrawPopup(CDC* pDC);

protected:
    CSettingColorPopup(COLORREF clrInitial, COLORREF clrAutomatic, CWnd* pOwner);
    ~CSettingColorPopup() override;

    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    BOOL DestroyWindow() override;
    void PostNcDestroy() override;

    afx_msg void OnPaint();
    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
    afx_msg void OnMouseMove(UINT nFlags, CPoint point);
    afx_msg void OnLButtonUp(UINT nFlags, CPoint point);
    afx_msg void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags);
    afx_msg void OnKillFocus(CWnd* pNewWnd);
    afx_msg void OnActivateApp(BOOL bActive, DWORD dwThreadID);
    afx_msg BOOL OnQueryNewPalette();
    afx_msg void OnPaletteChanged(CWnd* pFocusWnd);
    DECLARE_MESSAGE_MAP()

private:
    BOOL CreatePopup(int x, int y, LPCTSTR lpszAutoText, LPCTSTR lpszCustomText);
    void Layout(int x, int y);
    void CreateToolTips();
    void HoverCell(int cell);
    void RedrawCell(int cell);
    void SendToOwner(UINT message, COLORREF clr);
    // Ends the choice; bAccepted FALSE abandons it.
    void EndSelection(BOOL bAccepted);
    void DrawCell(CDC* pDC, int index);
    void DrawAutomaticButton(CDC* pDC);
    void DrawCustomButton(CDC* pDC);
    void FillHalftone(CDC* pDC, const CRect& rc);
    void DrawSwatch(CDC* pDC, const CRect& rc, COLORREF clr);
    int AutomaticHeight() const;
    bool HasAutomatic() const { return !m_strAutoText.IsEmpty(); }
    bool HasCustom() const { return !m_strCustomText.IsEmpty(); }

    int m_nHovered = ColorPopupGrid::kNoCell;
    int m_nChosen = ColorPopupGrid::kNoCell;
    CString m_strAutoText;
    CString m_strCustomText;
    CRect m_rcCustom;
    CRect m_rcAutomatic;
    CRect m_rcWindow;
    CFont m_font;
    CPalette m_palette;
    COLORREF m_clrInitial;
    COLORREF m_clrCurrent;
    COLORREF m_clrAutomatic;
    CToolTipCtrl m_wndToolTip;
    // The owner by handle, checked before each message: the row may go while
    // the pop-up is open.
    HWND m_hOwner;
    BOOL m_bDialogOpen = FALSE;
    // Nesting of EndSelection: the window goes only when the outermost one
    // returns, so a handler running inside the colour dialog's loop never
    // destroys the object under the loop.
    int m_nEnding = 0;
    BOOL m_bEnded = FALSE;
    BOOL m_bDestroyPending = FALSE;
    // Depth of our own WindowProc frames, and whether the window went while
    // one of them ran (the object is deleted when the outermost returns).
    int m_nDepth = 0;
    BOOL m_bDead = FALSE;
    BOOL m_bOpen = FALSE;
    HWND m_hPrevFocus = nullptr;
};
