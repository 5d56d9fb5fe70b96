#pragma once
// A single-line edit field with a browse button drawn inside its own border.
// The button (or Ctrl and the period key) opens a file dialog, or the folder
// browser in folder mode; files dropped from the shell fill the field too.
// Shortcuts given to an Open field are replaced by their targets. The parent
// hears before and after a browse and after a drop (PathFieldNotify in a
// WM_NOTIFY) and may cancel or keep the new text out by answering non-zero.

#include "iconswap/pathfield/CPathButtonImage.h"
#include "iconswap/pathfield/CPathFieldDialog.h"
#include "iconswap/pathfield/PathFieldOptions.h"
#include "iconswap/pathfield/PathList.h"

#include "platform/afx.h"

#include <memory>
#include <string>

class CPathFieldCtrl;

// Notification codes.
constexpr UINT PFN_BEFOREBROWSE = 1;  // no text; non-zero: no dialog, the answer is Browse's result
constexpr UINT PFN_AFTERBROWSE = 2;   // the new text on OK, none on Cancel; non-zero: not written
constexpr UINT PFN_AFTERDROP = 3;     // the joined dropped names; non-zero: not written

struct PathFieldNotify {
    NMHDR hdr;
    CPathFieldCtrl* pPathField;
    LPCTSTR lpszPath;
};

// How the button was last drawn.
constexpr UINT PFB_NORMAL = 1;
constexpr UINT PFB_PRESSED = 2;
constexpr UINT PFB_DISABLED = 4;
constexpr UINT PFB_COLD = 8;

class CPathFieldCtrl : public CEdit {
public:
    explicit CPathFieldCtrl(bool bAutoDelete = false);
    ~CPathFieldCtrl() override;

    // FALSE, changing nothing but the text-changed mark, for an invalid word.
    BOOL SetOptions(UINT nOptions);
    UINT GetOptions() const;

    // The first name of the text, or none; the text is parsed again when it
    // changed since the last call.
    POSITION GetFirstPathPosition();
    // The full path at `pos`; moves `pos` to the next name or none.
    CString GetNextPath(POSITION& pos) const;
    const std::string& GetCommonFolder() const { return m_names.CommonFolder(); }

    // Runs the dialog; non-zero when a new text was written.
    LRESULT Browse();

    // Shows an image on the button instead of the dots (PFI_* flags); none
    // brings the dots back. FALSE when there is no image afterwards.
    BOOL SetBrowseImage(HANDLE hImage, UINT nFlags, COLORREF clrTransparent = PFI_NO_TRANSPARENT_COLOR);
    const CPathButtonImage* GetBrowseImage() const { return m_pImage.get(); }
    UINT GetImageFlags() const { return m_nImageFlags; }

    // -1: automatic (eight tenths of the text height).
    void SetButtonWidth(int nWidth);
    void SetTextTip(LPCTSTR lpszTip) { m_strTextTip = lpszTip ? lpszTip : ""; }

    // The button, relative to the control's outer top-left corner.
    CRect GetButtonRect() const { return m_rcButton; }
    UINT GetButtonState() const { return m_nButtonState; }
    bool IsPressed() const { return m_bPressed; }
    CPathFieldDialog* GetFileDialog() const { return m_pFileDialog.get(); }

    // A screen point on the button.
    bool IsOnButton(CPoint screen) const;

    // Asks the system for a new non-client size, so that the button is
    // carved out (again) after subclassing or a change of side.
    void RecalcFrame();

    BOOL PreTranslateMessage(MSG* pMsg) override;

protected:
    void PostNcDestroy() override;

    afx_msg void OnNcCalcSize(BOOL bCalcValidRects, NCCALCSIZE_PARAMS* lpncsp);
    afx_msg LRESULT OnNcHitTest(CPoint point);
    afx_msg void OnNcPaint();
    afx_msg void OnNcLButtonDown(UINT nHitTest, CPoint point);
    afx_msg void OnNcLButtonDblClk(UINT nHitTest, CPoint point);
    afx_msg void OnNcMouseMove(UINT nHitTest, CPoint point);
    afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
    afx_msg void OnMouseMove(UINT nFlags, CPoint point);
    afx_msg void OnLButtonUp(UINT nFlags, CPoint point);
    afx_msg void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags);
    afx_msg void OnSetFocus(CWnd* pOldWnd);
    afx_msg void OnKillFocus(CWnd* pNewWnd);
    afx_msg void OnEnable(BOOL bEnable);
    afx_msg void OnSize(UINT nType, int cx, int cy);
    afx_msg void OnDropFiles(HDROP hDropInfo);
    afx_msg LRESULT OnSetText(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnSetReadOnly(WPARAM wParam, LPARAM lParam);
    afx_msg BOOL OnToolTipText(UINT nID, NMHDR* pNMHDR, LRESULT* pResult);
    afx_msg BOOL OnChangeReflect();
    DECLARE_MESSAGE_MAP()

private:
    LRESULT Notify(UINT nCode, LPCTSTR lpszPath);
    void DrawButton(UINT nState);
    void DrawDots(CDC* pDC, int cx, int cy, int shift, COLORREF clr) const;
    // The cold look waits while the field has the focus, unless it is losing it.
    void ShowHotLook(bool bHot, bool bLosingFocus = false);
    void StartPress();
    void EndPress(bool bRedraw);
    void UpdateTooltip();
    void ShowPreview(const CString& path);
    LRESULT BrowseFolder();
    LRESULT BrowseFile();

    bool m_bAutoDelete;
    int m_nLeftButton = 0;
    bool m_bPressed = false;
    bool m_bTextChanged = true;
    UINT m_nOptions = 0;
    UINT m_nImageFlags = 0;
    corvane::pathfield::PathList m_names;
    UINT m_nButtonState = PFB_NORMAL;
    int m_nButtonWidth = -1;
    std::unique_ptr<BROWSEINFOA> m_pBrowseInfo;
    std::unique_ptr<CPathFieldDialog> m_pFileDialog;
    CRect m_rcButton;
    CString m_strTitle;
    std::string m_strTextTip;
    std::unique_ptr<CToolTipCtrl> m_pToolTip;
    std::unique_ptr<CPathButtonImage> m_pImage;
    bool m_bHotCapture = false;
    bool m_bInFrameUpdate = false;
    // The folder browser's first selection, kept for its callback.
    std::string m_strFolderStart;
};

// Binds the dialog item to the control on the first exchange (subclass and
// options; CNotSupportedException when either fails) and parses its text when
// the exchange saves.
void BindPathField(CDataExchange* pDX, int nIDC, CPathFieldCtrl& rControl, UINT nOptions);
