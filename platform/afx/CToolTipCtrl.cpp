/*
 * Creates the tooltip pop-up and adds, moves, retitles and removes its tools. Each tool call fills
 * a TOOLINFO through FillInToolInfo, so a given window and id name the same tool in every call,
 * and then sends the matching TTM message to the control. Calls with a null window or a window
 * that has no handle do nothing and, where they return a value, return FALSE.
 */
#include "platform/afx/CToolTipCtrl.h"

BOOL CToolTipCtrl::Create(CWnd* pParentWnd, DWORD dwStyle)
{
    // The parent's handle goes in as the owner of the pop-up; a null parent gives an unowned
    // tooltip.
    return CreateEx(0, TOOLTIPS_CLASSA, nullptr, WS_POPUP | dwStyle, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT,
                    CW_USEDEFAULT, pParentWnd ? pParentWnd->m_hWnd : nullptr, nullptr);
}

void CToolTipCtrl::FillInToolInfo(TOOLINFO& ti, CWnd* pWnd, UINT_PTR nIDTool)
{
    // Clears every field, so the flags, rectangle and text pointer start at zero unless set below.
    ti = TOOLINFO{};
    ti.cbSize = sizeof(TOOLINFO);
    if (nIDTool == 0) {
        // The whole child window is the tool; its parent hears the notifications.
        ti.hwnd = ::GetParent(pWnd->m_hWnd);
        ti.uFlags = TTF_IDISHWND;
        ti.uId = reinterpret_cast<UINT_PTR>(pWnd->m_hWnd);
    } else {
        // With a non-zero id, the window itself both receives the notifications and holds the
        // tool's area.
        ti.hwnd = pWnd->m_hWnd;
        ti.uId = nIDTool;
    }
}

BOOL CToolTipCtrl::AddTool(CWnd* pWnd, LPCTSTR lpszText, LPCRECT lpRectTool, UINT_PTR nIDTool)
{
    // Also guards FillInToolInfo, which reads pWnd->m_hWnd.
    if (!pWnd || !pWnd->m_hWnd)
        return FALSE;
    TOOLINFO ti;
    FillInToolInfo(ti, pWnd, nIDTool);
    // A whole-window tool (id 0) with no rectangle keeps an all-zero rect, since its area is the
    // child named by uId. An area tool with no rectangle covers the whole client area.
    if (lpRectTool)
        ti.rect = *lpRectTool;
    else if (nIDTool != 0)
        ::GetClientRect(pWnd->m_hWnd, &ti.rect);
    // The cast only fits TOOLINFO's non-const field; the text is read, not written.
    ti.lpszText = const_cast<LPSTR>(lpszText);
    return static_cast<BOOL>(SendMessage(TTM_ADDTOOL, 0, reinterpret_cast<LPARAM>(&ti)));
}

BOOL CToolTipCtrl::AddTool(CWnd* pWnd, UINT nIDText, LPCRECT lpRectTool, UINT_PTR nIDTool)
{
    CString text;
    // A missing string resource fails without adding a tool.
    if (!text.LoadString(nIDText))
        return FALSE;
    // The control keeps its own copy of the text.
    return AddTool(pWnd, static_cast<LPCTSTR>(text), lpRectTool, nIDTool);
}

void CToolTipCtrl::DelTool(CWnd* pWnd, UINT_PTR nIDTool)
{
    if (!pWnd || !pWnd->m_hWnd)
        return;
    TOOLINFO ti;
    FillInToolInfo(ti, pWnd, nIDTool);
    SendMessage(TTM_DELTOOL, 0, reinterpret_cast<LPARAM>(&ti));
}

void CToolTipCtrl::SetToolRect(CWnd* pWnd, UINT_PTR nIDTool, LPCRECT lpRect)
{
    if (!pWnd || !pWnd->m_hWnd || !lpRect)
        return;
    TOOLINFO ti;
    FillInToolInfo(ti, pWnd, nIDTool);
    ti.rect = *lpRect;
    SendMessage(TTM_NEWTOOLRECT, 0, reinterpret_cast<LPARAM>(&ti));
}

void CToolTipCtrl::UpdateTipText(LPCTSTR lpszText, CWnd* pWnd, UINT_PTR nIDTool)
{
    if (!pWnd || !pWnd->m_hWnd)
        return;
    TOOLINFO ti;
    FillInToolInfo(ti, pWnd, nIDTool);
    ti.lpszText = const_cast<LPSTR>(lpszText);
    SendMessage(TTM_UPDATETIPTEXT, 0, reinterpret_cast<LPARAM>(&ti));
}
