/*
 * Implements the dialog data exchange. UpdateData builds a CDataExchange for one direction and
 * runs the window's DoDataExchange, whose DDX_ calls find each control through PrepareCtrl or
 * PrepareEditCtrl and copy text into or out of it. DDV_ checks act only when saving, and call
 * Fail, which throws. Errors are reported by exception: UpdateData catches any CException and
 * returns FALSE. While the exchange runs, the shared framework state's hWndLockoutNotify names
 * this window, and it is put back afterwards.
 */
#include "platform/afx/CDataExchange.h"

#include "platform/afx/AfxState.h"
#include "platform/afx/CNotSupportedException.h"

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>

HWND CDataExchange::PrepareCtrl(int nIDC)
{
    // A null dialog window and a missing item both end with the exception below.
    HWND h = m_pDlgWnd ? ::GetDlgItem(m_pDlgWnd->m_hWnd, nIDC) : nullptr;
    if (!h)
        AfxThrowNotSupportedException();
    // Recorded so Fail can give the focus back to the control checked most recently; a DDV_ call
    // after a DDX_ call therefore refers to that DDX_ call's control.
    m_hWndLastControl = h;
    // Reset on every prepare; PrepareEditCtrl sets it again after calling this.
    m_bEditLastControl = FALSE;
    return h;
}

HWND CDataExchange::PrepareEditCtrl(int nIDC)
{
    HWND h = PrepareCtrl(nIDC);
    m_bEditLastControl = TRUE;
    return h;
}

void CDataExchange::Fail()
{
    // Focus moves only when saving, and only if the recorded control still exists.
    if (m_bSaveAndValidate && m_hWndLastControl && ::IsWindow(m_hWndLastControl))
        ::SetFocus(m_hWndLastControl);
    AfxThrowUserException();
}

void DDX_Control(CDataExchange* pDX, int nIDC, CWnd& rControl)
{
    // An object already attached is left alone, so a second UpdateData does not subclass the
    // control again.
    if (rControl.m_hWnd)
        return;
    HWND h = pDX->PrepareCtrl(nIDC);
    if (!rControl.SubclassWindow(h))
        AfxThrowNotSupportedException();
}

namespace {

CString windowText(HWND h)
{
    CString s;
    CWnd::FromHandle(h)->GetWindowText(s);
    return s;
}

void setWindowTextIfChanged(HWND h, const CString& text)
{
    // Unchanged text is left alone: no flicker, no change notification.
    if (windowText(h) != text)
        ::SetWindowTextA(h, text);
}

bool parseLong(const CString& text, long long& out)
{
    const char* s = text;
    // Only spaces and tabs count as blanks; a string of nothing but blanks fails at the next
    // check.
    while (*s == ' ' || *s == '\t')
        ++s;
    if (!*s)
        return false;
    // errno is cleared first, so an ERANGE left by an earlier call is not taken for this one.
    errno = 0;
    char* end = nullptr;
    out = std::strtoll(s, &end, 10);
    // For "12x", strtoll stops at 'x'. The blank skip below does not move past it, and *end is
    // 'x', so the text is rejected.
    if (end == s || errno == ERANGE)
        return false;
    while (*end == ' ' || *end == '\t')
        ++end;
    return *end == '\0';
}

}  // namespace

void DDX_Text(CDataExchange* pDX, int nIDC, CString& value)
{
    HWND h = pDX->PrepareEditCtrl(nIDC);
    if (pDX->m_bSaveAndValidate)
        value = windowText(h);
    else
        setWindowTextIfChanged(h, value);
}

void DDX_Text(CDataExchange* pDX, int nIDC, int& value)
{
    HWND h = pDX->PrepareEditCtrl(nIDC);
    if (pDX->m_bSaveAndValidate) {
        long long v = 0;
        // The range is checked in long long: "3000000000" parses but is above INT_MAX, so it
        // fails. Fail never returns, so the cast below runs only on valid input.
        if (!parseLong(windowText(h), v) || v < INT_MIN || v > INT_MAX)
            pDX->Fail();
        value = static_cast<int>(v);
    } else {
        CString s;
        s.Format("%d", value);
        setWindowTextIfChanged(h, s);
    }
}

void DDX_Text(CDataExchange* pDX, int nIDC, UINT& value)
{
    HWND h = pDX->PrepareEditCtrl(nIDC);
    if (pDX->m_bSaveAndValidate) {
        long long v = 0;
        // "-1" is rejected by v < 0 instead of wrapping to a large UINT.
        if (!parseLong(windowText(h), v) || v < 0 || v > static_cast<long long>(UINT_MAX))
            pDX->Fail();
        value = static_cast<UINT>(v);
    } else {
        CString s;
        s.Format("%u", value);
        setWindowTextIfChanged(h, s);
    }
}

void DDV_MaxChars(CDataExchange* pDX, const CString& value, int nChars)
{
    if (pDX->m_bSaveAndValidate && value.GetLength() > nChars)
        pDX->Fail();
}

void DDV_MinMaxInt(CDataExchange* pDX, int value, int minVal, int maxVal)
{
    if (pDX->m_bSaveAndValidate && (value < minVal || value > maxVal))
        pDX->Fail();
}

// CWnd::UpdateData lives here, beside the exchange it runs.
BOOL CWnd::UpdateData(BOOL bSaveAndValidate)
{
    CDataExchange dx(this, bSaveAndValidate);
    auto& st = corvane::afx::state();
    // Saved so that a nested UpdateData puts back the outer call's value rather than null.
    HWND savedLockout = st.hWndLockoutNotify;
    st.hWndLockoutNotify = m_hWnd;
    BOOL ok = FALSE;
    try {
        DoDataExchange(&dx);
        ok = TRUE;
    } catch (CException* e) {
        // A failed check (CUserException) or a control that could not be
        // bound: the exchange stops there and reports FALSE.
        e->Delete();
    }
    // Restored on both the success path and the caught-failure path.
    st.hWndLockoutNotify = savedLockout;
    return ok;
}
