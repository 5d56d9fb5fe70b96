/*
 * Sets up and runs the colour dialog, and shows message boxes whose caption falls back to the
 * application's name. DoModal fills in the owner just before the call. The owner is therefore the
 * safe owner at that moment, not at construction.
 */
#include "platform/afx/CColorDialog.h"

#include "platform/afx/CWinApp.h"

CColorDialog::CColorDialog(COLORREF clrInit, DWORD dwFlags, CWnd* pParentWnd)
{
    m_pParentWnd = pParentWnd;
    m_cc.lStructSize = sizeof(m_cc);
    m_cc.lpCustColors = GetSavedCustomColors();
    m_cc.rgbResult = clrInit;
    // Always start on the given colour; black is a colour too.
    m_cc.Flags = dwFlags | CC_RGBINIT;
}

COLORREF* CColorDialog::GetSavedCustomColors()
{
    // All sixteen slots start white. Every dialog's m_cc points at this one array, so colours the
    // user sets in one dialog reappear in the next.
    static COLORREF colors[16] = {
        RGB(255, 255, 255), RGB(255, 255, 255), RGB(255, 255, 255), RGB(255, 255, 255),
        RGB(255, 255, 255), RGB(255, 255, 255), RGB(255, 255, 255), RGB(255, 255, 255),
        RGB(255, 255, 255), RGB(255, 255, 255), RGB(255, 255, 255), RGB(255, 255, 255),
        RGB(255, 255, 255), RGB(255, 255, 255), RGB(255, 255, 255), RGB(255, 255, 255),
    };
    return colors;
}

INT_PTR CColorDialog::DoModal()
{
    HWND hWndTop = nullptr;
    CWnd* pOwner = CWnd::GetSafeOwner(m_pParentWnd, &hWndTop);
    m_cc.hwndOwner = pOwner ? pOwner->m_hWnd : nullptr;
    const BOOL ok = ::ChooseColorA(&m_cc);
    // A top-level window reported by GetSafeOwner is enabled again once the dialog has closed, but
    // only if it still exists.
    if (hWndTop && ::IsWindow(hWndTop))
        ::EnableWindow(hWndTop, TRUE);
    return ok ? IDOK : IDCANCEL;
}

int AfxMessageBox(LPCTSTR lpszText, UINT nType, UINT)
{
    CWnd* pOwner = CWnd::GetSafeOwner();
    CWinApp* app = AfxGetApp();
    // Without an application or a name, the caption is empty.
    LPCTSTR caption = app && app->m_pszAppName ? app->m_pszAppName : "";
    return ::MessageBoxA(pOwner ? pOwner->m_hWnd : nullptr, lpszText ? lpszText : "", caption, nType);
}

int AfxMessageBox(UINT nIDPrompt, UINT nType, UINT nIDHelp)
{
    CString text;
    text.LoadString(nIDPrompt);
    return AfxMessageBox(text, nType, nIDHelp);
}

int CWnd::MessageBox(LPCTSTR lpszText, LPCTSTR lpszCaption, UINT nType)
{
    CWinApp* app = AfxGetApp();
    // Only a null caption is replaced; an empty string given by the caller is kept.
    if (!lpszCaption)
        lpszCaption = app && app->m_pszAppName ? app->m_pszAppName : "";
    return ::MessageBoxA(m_hWnd, lpszText ? lpszText : "", lpszCaption, nType);
}
