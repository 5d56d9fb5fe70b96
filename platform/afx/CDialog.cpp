#include "platform/afx/CDialog.h"

#include "platform/afx/AfxResources.h"
#include "platform/afx/AfxState.h"
#include "platform/base/CException.h"

using corvane::afx::state;

BEGIN_MESSAGE_MAP(CDialog, CWnd)
    ON_COMMAND(IDOK, OnOK)
    ON_COMMAND(IDCANCEL, OnCancel)
END_MESSAGE_MAP()

CDialog::CDialog(UINT nIDTemplate, CWnd* pParentWnd)
    : m_nIDHelp(nIDTemplate), m_nIDTemplate(nIDTemplate), m_pParentWnd(pParentWnd)
{
}

BOOL CDialog::InitModalIndirect(const DLGTEMPLATE* lpDialogTemplate, CWnd* pParentWnd)
{
    m_lpDialogTemplate = lpDialogTemplate;
    m_pParentWnd = pParentWnd;
    return lpDialogTemplate != nullptr;
}

BOOL CDialog::HandleInitDialog()
{
    // A dialog that is still hidden and did not place itself while it
    // initialised is centred (on its owner, or on the screen for a main
    // window): a template's own position is relative to a corner and
    // would open it there. Templates that ask for their own placement
    // (DS_CENTER, DS_CENTERMOUSE, DS_ABSALIGN) keep what the dialog
    // manager gave them.
    const DWORD styleBefore = GetStyle();
    RECT before{};
    GetWindowRect(&before);
    const BOOL result = OnInitDialog();
    if (!::IsWindow(m_hWnd) || (styleBefore & (WS_VISIBLE | WS_CHILD | DS_CENTER | DS_CENTERMOUSE | DS_ABSALIGN)))
        return result;
    RECT after{};
    GetWindowRect(&after);
    if ((GetStyle() & WS_VISIBLE) || after.left != before.left || after.top != before.top)
        return result;
    CenterWindow();
    return result;
}

INT_PTR CDialog::DialogProc(HWND hWnd, UINT message, WPARAM, LPARAM)
{
    CWnd* pWnd = CWnd::FromHandlePermanent(hWnd);
    if (!pWnd && state().pDlgInit && !state().pDlgInit->m_hWnd) {
        // The first message of a dialog being created: from now on its
        // messages go through the object, and the dialog manager's own
        // procedure becomes the default processing.
        CDialog* pDlg = state().pDlgInit;
        state().pDlgInit = nullptr;
        if (!pDlg->SubclassWindow(hWnd))
            return FALSE;
        pWnd = pDlg;
    }
    if (message != WM_INITDIALOG)
        return FALSE;
    auto* pDlg = dynamic_cast<CDialog*>(pWnd);
    if (!pDlg)
        return TRUE;
    // OnInitDialog runs outside the window procedure when the dialog manager
    // calls the dialog procedure directly: keep framework exceptions inside.
    try {
        return pDlg->HandleInitDialog();
    } catch (CException* e) {
        e->Delete();
        return TRUE;
    }
}

BOOL CDialog::CreateDlgIndirect(const DLGTEMPLATE* lpDialogTemplate, HWND hWndOwner)
{
    if (!lpDialogTemplate || m_hWnd)
        return FALSE;
    CDialog* previous = state().pDlgInit;
    state().pDlgInit = this;
    HWND hWnd = ::CreateDialogIndirectParamA(AfxGetInstanceHandle(), lpDialogTemplate, hWndOwner, &CDialog::DialogProc,
                                             0);
    const bool bound = state().pDlgInit != this;
    state().pDlgInit = previous;
    if (!hWnd)
        return FALSE;
    if (!bound) {
        // The dialog procedure never ran: bind and initialise here.
        if (!SubclassWindow(hWnd)) {
            ::DestroyWindow(hWnd);
            return FALSE;
        }
        if (HandleInitDialog() && ::IsWindow(hWnd)) {
            if (HWND first = ::GetNextDlgTabItem(hWnd, nullptr, FALSE))
                ::SetFocus(first);
        }
    }
    return ::IsWindow(hWnd);
}

BOOL CDialog::Create(UINT nIDTemplate, CWnd* pParentWnd)
{
    m_nIDTemplate = nIDTemplate;
    m_pParentWnd = pParentWnd;
    CWnd* owner = pParentWnd ? pParentWnd : AfxGetMainWnd();
    return CreateDlgIndirect(AfxFindDialogTemplate(nIDTemplate), owner && owner != this ? owner->m_hWnd : nullptr);
}

BOOL CDialog::CreateIndirect(const DLGTEMPLATE* lpDialogTemplate, CWnd* pParentWnd)
{
    m_pParentWnd = pParentWnd;
    CWnd* owner = pParentWnd ? pParentWnd : AfxGetMainWnd();
    return CreateDlgIndirect(lpDialogTemplate, owner && owner != this ? owner->m_hWnd : nullptr);
}

INT_PTR CDialog::DoModal()
{
    const DLGTEMPLATE* tmpl = m_lpDialogTemplate ? m_lpDialogTemplate : AfxFindDialogTemplate(m_nIDTemplate);
    if (!tmpl || m_hWnd)
        return -1;

    // The owner is the top-level window above the parent (or the main
    // window); it stays disabled while the dialog runs.
    HWND hWndTop = nullptr;
    CWnd* pOwner = CWnd::GetSafeOwner(m_pParentWnd, &hWndTop);
    HWND hWndOwner = pOwner && pOwner != this ? pOwner->m_hWnd : nullptr;
    const bool enableOwner = hWndOwner && ::IsWindowEnabled(hWndOwner);
    if (enableOwner)
        ::EnableWindow(hWndOwner, FALSE);

    m_nModalResult = -1;
    m_bModalEnded = false;
    m_bModalLoop = true;  // EndDialog during OnInitDialog ends the dialog before the loop
    if (CreateDlgIndirect(tmpl, hWndOwner)) {
        HWND hWnd = m_hWnd;
        if (!m_bModalEnded) {
            if (!(static_cast<DWORD>(::GetWindowLongA(hWnd, GWL_STYLE)) & WS_VISIBLE))
                ::ShowWindow(hWnd, SW_SHOWNORMAL);
            RunModalLoop();
        }
        if (::IsWindow(hWnd))
            ::SetWindowPos(hWnd, nullptr, 0, 0, 0, 0,
                           SWP_HIDEWINDOW | SWP_NOSIZE | SWP_NOMOVE | SWP_NOACTIVATE | SWP_NOZORDER);
    }
    m_bModalLoop = false;

    // The owner comes back before the dialog goes, so activation returns to it.
    if (hWndTop && ::IsWindow(hWndTop))
        ::EnableWindow(hWndTop, TRUE);
    if (enableOwner && ::IsWindow(hWndOwner))
        ::EnableWindow(hWndOwner, TRUE);
    if (hWndOwner && ::IsWindow(hWndOwner) && m_hWnd && ::GetActiveWindow() == m_hWnd)
        ::SetActiveWindow(hWndOwner);
    if (m_hWnd)
        DestroyWindow();
    return m_nModalResult;
}

BOOL CDialog::OnInitDialog()
{
    UpdateData(FALSE);
    return TRUE;
}

void CDialog::OnOK()
{
    if (!UpdateData(TRUE))
        return;
    EndDialog(IDOK);
}

void CDialog::OnCancel() { EndDialog(IDCANCEL); }

void CDialog::EndDialog(int nResult)
{
    if (m_bModalLoop)
        EndModalLoop(nResult);
    else
        m_nModalResult = nResult;
    if (m_hWnd)
        ::EndDialog(m_hWnd, nResult);
}

BOOL CDialog::PreTranslateMessage(MSG* pMsg)
{
    // The dialog filter: keyboard input for this dialog's windows gets the
    // dialog manager's handling (Tab, arrows, Enter, Escape, mnemonics).
    if (!pMsg || !m_hWnd || pMsg->message < WM_KEYFIRST || pMsg->message > WM_KEYLAST)
        return FALSE;
    if (pMsg->hwnd != m_hWnd && !::IsChild(m_hWnd, pMsg->hwnd))
        return FALSE;
    return ::IsDialogMessageA(m_hWnd, pMsg);
}

void CDialog::NextDlgCtrl() const { SendMessage(WM_NEXTDLGCTL, 0, 0); }

void CDialog::PrevDlgCtrl() const { SendMessage(WM_NEXTDLGCTL, 1, 0); }

void CDialog::GotoDlgCtrl(CWnd* pWndCtrl)
{
    if (pWndCtrl && pWndCtrl->m_hWnd)
        SendMessage(WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(pWndCtrl->m_hWnd), 1);
}
