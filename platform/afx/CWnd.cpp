/*
 * Maps window handles to CWnd objects and routes each message from the shared window procedure
 * through the object's message map. AfxWndProc finds the object in the permanent handle map, or
 * adopts the object CreateEx is building through state().pWndInit. CallWndProc records the current
 * message for Default and catches framework exceptions. OnWndMsg then splits WM_COMMAND, WM_NOTIFY
 * and all other messages into map searches that walk the base maps too; a child's notifications
 * are first offered to that child's reflection entries. The file also holds creation and
 * subclassing, the modal loop, the pre-translate walk and thin wrappers over the window API.
 */
#include "platform/afx/CWnd.h"

#include "platform/afx/AfxHandleMap.h"
#include "platform/afx/AfxState.h"
#include "platform/base/CException.h"
#include "platform/afx/CMenu.h"

#include <algorithm>
#include <cstdio>
#include <set>
#include <string>

using corvane::afx::state;

namespace {

// Built on first use, so it exists before any static CWnd, such as wndTop below, is constructed.
corvane::afx::HandleMap<HWND, CWnd>& wndMap()
{
    // Never destroyed: objects with static storage may outlive it.
    static auto* map = new corvane::afx::HandleMap<HWND, CWnd>;
    return *map;
}

LPCTSTR defaultClassName()
{
    // Double-click messages and the arrow cursor. AfxRegisterWndClass returns the same name for
    // the same arguments, so the class is registered only once.
    return AfxRegisterWndClass(CS_DBLCLKS, ::LoadCursorA(nullptr, IDC_ARROW), nullptr, nullptr);
}

}  // namespace

// Special insert-after handles for SetWindowPos, which passes their m_hWnd straight through.
const CWnd CWnd::wndTop(HWND_TOP);
const CWnd CWnd::wndBottom(HWND_BOTTOM);
const CWnd CWnd::wndTopMost(HWND_TOPMOST);
const CWnd CWnd::wndNoTopMost(HWND_NOTOPMOST);

// ---- Message map of CWnd itself -----------------------------------------------

BEGIN_MESSAGE_MAP(CWnd, CCmdTarget)
    ON_WM_NCDESTROY()
    ON_WM_CTLCOLOR()
END_MESSAGE_MAP()

// ---- Attachment ------------------------------------------------------------------

CWnd::~CWnd()
{
    // The application stops pointing at this object before it goes, as in OnNcDestroy.
    corvane::afx::forgetMainWindow(this);
    // Only a permanent attachment takes the window down; an object that merely holds the handle
    // leaves it alone.
    if (m_hWnd && FromHandlePermanent(m_hWnd) == this) {
        // The window outlives its object only by mistake: take it down now.
        // Its last messages reach this (already mostly destroyed) object as a
        // plain CWnd, so only the default processing runs.
        if (::IsWindow(m_hWnd))
            ::DestroyWindow(m_hWnd);
        // WM_NCDESTROY from DestroyWindow normally detaches already, so this is for when it did
        // not.
        if (m_hWnd)
            Detach();
    }
}

CWnd* CWnd::FromHandle(HWND hWnd)
{
    // A handle with no object gets a plain CWnd from the lambda, handed over as a unique_ptr. It
    // only wraps the handle, so a derived class's handlers never run through it.
    return wndMap().fromHandle(hWnd, [](HWND h) {
        auto p = std::make_unique<CWnd>();
        p->m_hWnd = h;
        return p;
    });
}

// A permanent lookup never creates an object; a null handle gives null without a search.
CWnd* CWnd::FromHandlePermanent(HWND hWnd) { return hWnd ? wndMap().permanent(hWnd) : nullptr; }

BOOL CWnd::Attach(HWND hWndNew)
{
    // Refuses a null handle, an object that already has a window, and a handle some other object
    // owns. This keeps handles and objects one to one.
    if (!hWndNew || m_hWnd || FromHandlePermanent(hWndNew))
        return FALSE;
    m_hWnd = hWndNew;
    wndMap().attach(hWndNew, this);
    return TRUE;
}

HWND CWnd::Detach()
{
    HWND h = m_hWnd;
    if (h)
        wndMap().detach(h, this);
    m_hWnd = nullptr;
    return h;
}

BOOL CWnd::SubclassWindow(HWND hWnd)
{
    if (!::IsWindow(hWnd) || !Attach(hWnd))
        return FALSE;
    // Runs after Attach and before the procedure swap, so the override sees m_hWnd set but no
    // message has gone through AfxWndProc yet.
    PreSubclassWindow();
    // SetWindowLongPtr returns the previous procedure. Null means the swap failed, so the
    // attachment is undone.
    auto old = reinterpret_cast<WNDPROC>(::SetWindowLongPtrA(hWnd, GWLP_WNDPROC,
                                                             reinterpret_cast<LONG_PTR>(&AfxWndProc)));
    if (!old) {
        Detach();
        return FALSE;
    }
    // A window of a framework class already uses AfxWndProc. Keeping that as the super procedure
    // would send DefWindowProc back into AfxWndProc.
    if (old != &AfxWndProc)
        m_pfnSuper = old;
    return TRUE;
}

BOOL CWnd::SubclassDlgItem(UINT nID, CWnd* pParent)
{
    if (!pParent || !pParent->m_hWnd)
        return FALSE;
    HWND hWndControl = ::GetDlgItem(pParent->m_hWnd, static_cast<int>(nID));
    return hWndControl ? SubclassWindow(hWndControl) : FALSE;
}

HWND CWnd::UnsubclassWindow()
{
    if (!m_hWnd)
        return nullptr;
    // Puts back the previous procedure; a framework-class window has no m_pfnSuper and keeps
    // AfxWndProc.
    if (m_pfnSuper)
        ::SetWindowLongPtrA(m_hWnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(m_pfnSuper));
    m_pfnSuper = nullptr;
    return Detach();
}

// ---- Creation ----------------------------------------------------------------------

BOOL CWnd::PreCreateWindow(CREATESTRUCT& cs)
{
    // A null class falls back to the framework's default class, which runs AfxWndProc.
    if (!cs.lpszClass)
        cs.lpszClass = defaultClassName();
    return TRUE;
}

BOOL CWnd::Create(LPCTSTR lpszClassName, LPCTSTR lpszWindowName, DWORD dwStyle, const RECT& rect, CWnd* pParentWnd,
                  UINT nID, void*)
{
    // WS_CHILD is always added, so Create makes child windows; CreateEx is for pop-ups.
    return CreateEx(0, lpszClassName, lpszWindowName, dwStyle | WS_CHILD, rect, pParentWnd, nID);
}

BOOL CWnd::CreateEx(DWORD dwExStyle, LPCTSTR lpszClassName, LPCTSTR lpszWindowName, DWORD dwStyle, const RECT& rect,
                    CWnd* pParentWnd, UINT nID, LPVOID lpParam)
{
    // The rectangle becomes a position and a size: (10, 20, 110, 70) gives x 10, y 20, width 100,
    // height 50. The control id travels in the menu slot.
    return CreateEx(dwExStyle, lpszClassName, lpszWindowName, dwStyle, rect.left, rect.top, rect.right - rect.left,
                    rect.bottom - rect.top, pParentWnd ? pParentWnd->m_hWnd : nullptr,
                    reinterpret_cast<HMENU>(static_cast<UINT_PTR>(nID)), lpParam);
}

BOOL CWnd::CreateEx(DWORD dwExStyle, LPCTSTR lpszClassName, LPCTSTR lpszWindowName, DWORD dwStyle, int x, int y,
                    int nWidth, int nHeight, HWND hWndParent, HMENU nIDorHMenu, LPVOID lpParam)
{
    if (m_hWnd)
        return FALSE;  // one window per object
    CREATESTRUCT cs{};
    cs.dwExStyle = dwExStyle;
    cs.lpszClass = lpszClassName;
    cs.lpszName = lpszWindowName;
    cs.style = static_cast<LONG>(dwStyle);
    cs.x = x;
    cs.y = y;
    cs.cx = nWidth;
    cs.cy = nHeight;
    cs.hwndParent = hWndParent;
    cs.hMenu = nIDorHMenu;
    cs.hInstance = AfxGetInstanceHandle();
    cs.lpCreateParams = lpParam;
    // A refused creation still calls PostNcDestroy, so objects that clean themselves up there
    // still do.
    if (!PreCreateWindow(cs)) {
        PostNcDestroy();
        return FALSE;
    }

    // A window of a class the framework registered attaches itself to this
    // object on its first message (so OnCreate and friends run); any other
    // class is subclassed once it exists.
    CWnd* previous = state().pWndInit;
    // The previous value is saved and restored, so a window created from inside another window's
    // creation does not lose the outer pending object.
    state().pWndInit = this;
    HWND hWnd = ::CreateWindowExA(cs.dwExStyle, cs.lpszClass, cs.lpszName, static_cast<DWORD>(cs.style), cs.x, cs.y,
                                  cs.cx, cs.cy, cs.hwndParent, cs.hMenu, cs.hInstance, cs.lpCreateParams);
    // AfxWndProc clears pWndInit when it adopts this object. If it still points here, no message
    // of a framework class arrived and the window, if any, belongs to another procedure.
    const bool attachedDuringCreation = state().pWndInit != this;
    state().pWndInit = previous;

    if (!hWnd) {
        // When the window existed for a while, its WM_NCDESTROY already ran
        // PostNcDestroy; otherwise the object is told here, as a window of its
        // own would have told it.
        if (!attachedDuringCreation)
            PostNcDestroy();
        return FALSE;
    }
    // A window of a foreign class is subclassed after it exists; if that fails, the window is
    // destroyed and the object is told as if the creation had failed.
    if (!attachedDuringCreation && !SubclassWindow(hWnd)) {
        ::DestroyWindow(hWnd);
        PostNcDestroy();
        return FALSE;
    }
    return TRUE;
}

BOOL CWnd::DestroyWindow()
{
    if (!m_hWnd)
        return FALSE;
    return ::DestroyWindow(m_hWnd);
}

// ---- Window procedure and dispatch ----------------------------------------------------

LRESULT AfxWndProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    CWnd* pWnd = CWnd::FromHandlePermanent(hWnd);
    // The pending object is adopted only while it has no handle yet, so only the first window it
    // creates can claim it.
    if (!pWnd && state().pWndInit && !state().pWndInit->m_hWnd) {
        pWnd = state().pWndInit;
        state().pWndInit = nullptr;
        pWnd->Attach(hWnd);
        // Framework-class windows get PreSubclassWindow here, as SubclassWindow gives it to other
        // windows.
        pWnd->PreSubclassWindow();
    }
    // A window with no object gets the default processing.
    if (!pWnd)
        return ::DefWindowProcA(hWnd, message, wParam, lParam);
    return CWnd::CallWndProc(pWnd, hWnd, message, wParam, lParam);
}

LRESULT CWnd::CallWndProc(CWnd* pWnd, HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    auto& st = state();
    // Saved and restored around the handler, so a message sent from inside a handler leaves
    // Default and GetCurrentMessage pointing at the outer message once it returns.
    const MSG saved = st.lastSent;
    st.lastSent = MSG{hWnd, message, wParam, lParam, 0, {}};
    ++st.handlerDepth;
    LRESULT result = 0;
    try {
        result = pWnd->WindowProc(message, wParam, lParam);
    } catch (CException* e) {
        // A framework exception must not unwind through the window layer;
        // the message counts as failed.
        e->Delete();
        // Returning -1 from WM_CREATE makes the creation fail; other messages report 0.
        result = message == WM_CREATE ? -1 : 0;
    }
    --st.handlerDepth;
    st.lastSent = saved;
    // A handler that called the base OnNcDestroy has already detached, so this clean-up runs at
    // most once.
    if (message == WM_NCDESTROY && FromHandlePermanent(hWnd) == pWnd) {
        // A handler that left out the base OnNcDestroy: finish the job.
        pWnd->m_pfnSuper = nullptr;
        pWnd->Detach();
        pWnd->PostNcDestroy();
    }
    return result;
}

const MSG* CWnd::GetCurrentMessage() { return &state().lastSent; }

LRESULT CWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    LRESULT lResult = 0;
    if (!OnWndMsg(message, wParam, lParam, &lResult))
        lResult = DefWindowProc(message, wParam, lParam);
    return lResult;
}

LRESULT CWnd::DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    // A subclassed window passes the message on to its previous procedure, not to the default one.
    if (m_pfnSuper)
        return ::CallWindowProcA(m_pfnSuper, m_hWnd, message, wParam, lParam);
    return ::DefWindowProcA(m_hWnd, message, wParam, lParam);
}

LRESULT CWnd::Default()
{
    // Replays the message now being handled, so it is meaningful only from inside a handler.
    const MSG& m = state().lastSent;
    return DefWindowProc(m.message, m.wParam, m.lParam);
}

template <typename Match>
bool CWnd::dispatchEntries(Match match, WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    // Starts with the derived class's map and walks each base map, so entries of a derived class
    // take a message first. A null pfnGetBaseMap ends the chain.
    for (const AFX_MSGMAP* map = GetMessageMap(); map; map = map->pfnGetBaseMap ? map->pfnGetBaseMap() : nullptr) {
        for (const AFX_MSGMAP_ENTRY* e = map->lpEntries; e->kind != AfxEntryKind::End; ++e) {
            if (!match(*e))
                continue;
            // The handler may destroy this object: nothing of it is touched
            // once a handler took the message.
            LRESULT r = *pResult;
            if (e->pfn(this, wParam, lParam, &r)) {
                *pResult = r;
                return true;
            }
        }
    }
    return false;
}

BOOL CWnd::OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    LRESULT lResult = 0;
    if (message == WM_COMMAND) {
        if (!OnCommand(wParam, lParam))
            return FALSE;
        // A handled command reports 1 as its result.
        lResult = 1;
    } else if (message == WM_NOTIFY) {
        if (!lParam || !OnNotify(wParam, lParam, &lResult))
            return FALSE;
    } else {
        UINT key = message;
        // The WM_CTLCOLOR* messages share the single WM_CTLCOLOR key. The starting result is the
        // message's offset from WM_CTLCOLORMSGBOX.
        if (message >= WM_CTLCOLORMSGBOX && message <= WM_CTLCOLORSTATIC) {
            // The handler learns the kind of control through the starting result.
            key = WM_CTLCOLOR;
            lResult = static_cast<LRESULT>(message - WM_CTLCOLORMSGBOX);
        }
        auto match = [&](const AFX_MSGMAP_ENTRY& e) {
            if (e.kind != AfxEntryKind::Message)
                return false;
            // An entry that points at a message number matches the live value. While that value is
            // 0 the entry never matches.
            if (e.pMessage)
                return *e.pMessage != 0 && *e.pMessage == message;
            return e.nMessage == key;
        };
        if (!dispatchEntries(match, wParam, lParam, &lResult))
            return FALSE;
    }
    if (pResult)
        *pResult = lResult;
    return TRUE;
}

BOOL CWnd::OnCommand(WPARAM wParam, LPARAM lParam)
{
    // The low word holds the id and the high word the notification code.
    const UINT nID = LOWORD(wParam);
    HWND hWndCtrl = reinterpret_cast<HWND>(lParam);
    UINT nCode = HIWORD(wParam);
    if (!hWndCtrl) {
        // Menu and accelerator commands match only entries whose code is 0.
        nCode = 0;  // menus and accelerators are plain commands
    } else {
        // While UpdateData fills the controls, their notifications are not
        // this window's business.
        if (state().hWndLockoutNotify == m_hWnd)
            return TRUE;
        // The child's own reflection entries get a control's command first; the parent's map sees
        // it only if the child declines.
        if (hWndCtrl != m_hWnd && ReflectLastMsg(hWndCtrl, WM_COMMAND, wParam, lParam))
            return TRUE;
    }
    LRESULT r = 0;
    auto match = [&](const AFX_MSGMAP_ENTRY& e) {
        // Matches an inclusive id range from nID to nLastID.
        return e.kind == AfxEntryKind::Command && e.nCode == nCode && nID >= e.nID && nID <= e.nLastID;
    };
    return dispatchEntries(match, wParam, lParam, &r);
}

BOOL CWnd::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    const NMHDR* pNMHDR = reinterpret_cast<const NMHDR*>(lParam);
    if (!pNMHDR)
        return FALSE;
    HWND hWndCtrl = pNMHDR->hwndFrom;
    if (hWndCtrl && state().hWndLockoutNotify == m_hWnd)
        return TRUE;
    if (hWndCtrl && hWndCtrl != m_hWnd && ReflectLastMsg(hWndCtrl, WM_NOTIFY, wParam, lParam, pResult))
        return TRUE;
    const UINT nID = AfxNotifyId(pNMHDR);
    const UINT nCode = pNMHDR->code;
    LRESULT r = 0;
    auto match = [&](const AFX_MSGMAP_ENTRY& e) {
        return e.kind == AfxEntryKind::Notify && e.nCode == nCode && nID >= e.nID && nID <= e.nLastID;
    };
    if (!dispatchEntries(match, wParam, lParam, &r))
        return FALSE;
    if (pResult)
        *pResult = r;
    return TRUE;
}

BOOL CWnd::ReflectLastMsg(HWND hWndChild, UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    // Only a child with a permanent object can take a reflected message; wrapped handles decline.
    CWnd* pChild = FromHandlePermanent(hWndChild);
    if (!pChild)
        return FALSE;
    LRESULT r = 0;
    if (!pChild->OnChildNotify(message, wParam, lParam, &r))
        return FALSE;
    if (pResult)
        *pResult = r;
    return TRUE;
}

BOOL CWnd::OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    return ReflectChildNotify(message, wParam, lParam, pResult);
}

BOOL CWnd::ReflectChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    LRESULT r = 0;
    bool handled = false;
    if (message == WM_COMMAND) {
        const UINT code = HIWORD(wParam);
        // Reflection entries match on the code alone; the id does not matter, because this object
        // is the sender.
        handled = dispatchEntries(
            [&](const AFX_MSGMAP_ENTRY& e) { return e.kind == AfxEntryKind::ControlReflect && e.nCode == code; },
            wParam, lParam, &r);
    } else if (message == WM_NOTIFY) {
        const NMHDR* pNMHDR = reinterpret_cast<const NMHDR*>(lParam);
        if (!pNMHDR)
            return FALSE;
        const UINT code = pNMHDR->code;
        handled = dispatchEntries(
            [&](const AFX_MSGMAP_ENTRY& e) { return e.kind == AfxEntryKind::NotifyReflect && e.nCode == code; }, wParam,
            lParam, &r);
    } else if (message >= WM_CTLCOLORMSGBOX && message <= WM_CTLCOLORSTATIC) {
        // Seeds the same starting result as OnWndMsg, so a reflection handler also learns the kind
        // of control.
        r = static_cast<LRESULT>(message - WM_CTLCOLORMSGBOX);
        handled = dispatchEntries([&](const AFX_MSGMAP_ENTRY& e) { return e.kind == AfxEntryKind::CtlColorReflect; },
                                  wParam, lParam, &r);
    }
    if (handled && pResult)
        *pResult = r;
    return handled ? TRUE : FALSE;
}

BOOL CWnd::PreTranslateMessage(MSG*) { return FALSE; }

BOOL CWnd::WalkPreTranslateTree(HWND hWndStop, MSG* pMsg)
{
    if (!pMsg)
        return FALSE;
    // Starts at the target window and moves up one parent at a time.
    for (HWND h = pMsg->hwnd; h;) {
        if (CWnd* p = FromHandlePermanent(h))
            if (p->PreTranslateMessage(pMsg))
                return TRUE;
        // The stop window gets its turn before the walk ends; a window destroyed by a filter
        // cannot be climbed from.
        if (h == hWndStop || !::IsWindow(h))
            break;
        // Up through parents only: a top-level window ends the walk (its
        // owner does not filter its messages).
        if (!(static_cast<DWORD>(::GetWindowLongA(h, GWL_STYLE)) & WS_CHILD))
            break;
        h = ::GetParent(h);
    }
    return FALSE;
}

BOOL AfxPreTranslateMessage(MSG* pMsg)
{
    // The application's filter, registered by CWinApp, when there is one; otherwise a walk with no
    // stop window.
    if (BOOL(*filter)(MSG*) = corvane::afx::state().preTranslate)
        return filter(pMsg);
    return CWnd::WalkPreTranslateTree(nullptr, pMsg);
}

int CWnd::RunModalLoop(DWORD)
{
    // A copy of the handle, because the loop keeps checking it even after the object lets go of
    // the window.
    HWND hWnd = m_hWnd;
    m_bModalLoop = true;
    MSG msg{};
    // Ends on EndModalLoop, or when the window is destroyed; OnNcDestroy also sets m_bModalEnded
    // for a running loop.
    while (!m_bModalEnded && ::IsWindow(hWnd)) {
        // Temporary objects are cleaned up on each pass, since Run's idle processing does not run
        // during this loop.
        AfxIdleCleanup();
        if (!::GetMessageA(&msg, nullptr, 0, 0)) {
            // Quit ends every loop: pass it on to the one outside.
            ::PostQuitMessage(static_cast<int>(msg.wParam));
            break;
        }
        if (!AfxPreTranslateMessage(&msg)) {
            ::TranslateMessage(&msg);
            ::DispatchMessageA(&msg);
        }
    }
    // Clears the flag only while this object still owns a live window; on destruction OnNcDestroy
    // has already cleared it.
    if (::IsWindow(hWnd) && FromHandlePermanent(hWnd) == this)
        m_bModalLoop = false;
    return m_nModalResult;
}

void CWnd::EndModalLoop(int nResult)
{
    m_nModalResult = nResult;
    m_bModalEnded = true;
    // Wakes a loop that is waiting for input, so that it sees the end.
    if (m_hWnd)
        ::PostMessageA(m_hWnd, WM_NULL, 0, 0);
}

// ---- Helpers ---------------------------------------------------------------------------

BOOL CWnd::ModifyStyle(DWORD dwRemove, DWORD dwAdd, UINT nFlags)
{
    const DWORD style = GetStyle();
    // Removes first and then adds, so a bit in both masks ends up set. When nothing changes, the
    // result is FALSE and nothing is sent.
    const DWORD newStyle = (style & ~dwRemove) | dwAdd;
    if (style == newStyle)
        return FALSE;
    ::SetWindowLongA(m_hWnd, GWL_STYLE, static_cast<LONG>(newStyle));
    // The added flags keep the position, size and z-order; a flag such as SWP_FRAMECHANGED makes
    // the window apply the new style.
    if (nFlags)
        ::SetWindowPos(m_hWnd, nullptr, 0, 0, 0, 0, SWP_NOSIZE | SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE | nFlags);
    return TRUE;
}

BOOL CWnd::ModifyStyleEx(DWORD dwRemove, DWORD dwAdd, UINT nFlags)
{
    const DWORD style = GetExStyle();
    const DWORD newStyle = (style & ~dwRemove) | dwAdd;
    if (style == newStyle)
        return FALSE;
    ::SetWindowLongA(m_hWnd, GWL_EXSTYLE, static_cast<LONG>(newStyle));
    if (nFlags)
        ::SetWindowPos(m_hWnd, nullptr, 0, 0, 0, 0, SWP_NOSIZE | SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE | nFlags);
    return TRUE;
}

int CWnd::SetDlgCtrlID(int nID) { return static_cast<int>(::SetWindowLongPtrA(m_hWnd, GWLP_ID, nID)); }

// A RECT is laid out as two POINTs, top-left and then bottom-right, so each corner is converted in
// turn.
void CWnd::ScreenToClient(LPRECT r) const
{
    ::ScreenToClient(m_hWnd, reinterpret_cast<LPPOINT>(r));
    ::ScreenToClient(m_hWnd, reinterpret_cast<LPPOINT>(r) + 1);
}

void CWnd::ClientToScreen(LPRECT r) const
{
    ::ClientToScreen(m_hWnd, reinterpret_cast<LPPOINT>(r));
    ::ClientToScreen(m_hWnd, reinterpret_cast<LPPOINT>(r) + 1);
}

BOOL CWnd::SetWindowPos(const CWnd* pWndInsertAfter, int x, int y, int cx, int cy, UINT nFlags)
{
    return ::SetWindowPos(m_hWnd, pWndInsertAfter ? pWndInsertAfter->m_hWnd : nullptr, x, y, cx, cy, nFlags);
}

void CWnd::CenterWindow(CWnd* pAlternateOwner)
{
    if (!m_hWnd)
        return;
    RECT area{};
    if (!::SystemParametersInfoA(SPI_GETWORKAREA, 0, &area, 0))
        return;
    RECT over = area;
    // A top-level window is centred over a visible, non-minimized owner, or else over the work
    // area. A child is centred over its parent's client area and kept inside it.
    if (!(GetStyle() & WS_CHILD)) {
        HWND owner = pAlternateOwner ? pAlternateOwner->m_hWnd : ::GetWindow(m_hWnd, GW_OWNER);
        if (owner && ::IsWindowVisible(owner) && !::IsIconic(owner))
            ::GetWindowRect(owner, &over);
    } else if (HWND parent = ::GetParent(m_hWnd)) {
        ::GetClientRect(parent, &over);
        area = over;
    }
    RECT r{};
    ::GetWindowRect(m_hWnd, &r);
    const int w = r.right - r.left;
    const int h = r.bottom - r.top;
    // Over a span 800 wide starting at 0, a window 200 wide gets x = (800 - 200) / 2 = 300.
    int x = over.left + ((over.right - over.left) - w) / 2;
    int y = over.top + ((over.bottom - over.top) - h) / 2;
    // Too large for the area: its top left corner stays visible.
    x = std::max<int>(area.left, std::min<int>(x, area.right - w));
    y = std::max<int>(area.top, std::min<int>(y, area.bottom - h));
    ::SetWindowPos(m_hWnd, nullptr, x, y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void CWnd::GetWindowText(CString& rString) const
{
    const int n = ::GetWindowTextLengthA(m_hWnd);
    if (n <= 0) {
        rString.Empty();
        return;
    }
    std::string buf(static_cast<std::size_t>(n) + 1, '\0');
    const int got = ::GetWindowTextA(m_hWnd, buf.data(), n + 1);
    // Trims to the count actually copied, so the string never keeps trailing zero bytes.
    buf.resize(static_cast<std::size_t>(got > 0 ? got : 0));
    rString = buf.c_str();
}

int CWnd::GetDlgItemText(int nID, CString& rString) const
{
    // A missing control gives an empty string and a length of 0.
    rString.Empty();
    if (CWnd* p = GetDlgItem(nID))
        p->GetWindowText(rString);
    return rString.GetLength();
}

void CWnd::SetFont(CFont* pFont, BOOL bRedraw)
{
    SendMessage(WM_SETFONT, reinterpret_cast<WPARAM>(pFont ? pFont->m_hObject : nullptr), bRedraw);
}

CFont* CWnd::GetFont() const { return CFont::FromHandle(reinterpret_cast<HFONT>(SendMessage(WM_GETFONT))); }

CWnd* CWnd::GetSafeOwner(CWnd* pParent, HWND* pWndTop)
{
    if (pWndTop)
        *pWndTop = nullptr;
    // With no usable parent, the main window is the starting point.
    HWND h = pParent ? pParent->m_hWnd : nullptr;
    if (!h) {
        CWnd* pMain = AfxGetMainWnd();
        h = pMain ? pMain->m_hWnd : nullptr;
    }
    // Climbs child windows to their top-level ancestor.
    while (h && (static_cast<DWORD>(::GetWindowLongA(h, GWL_STYLE)) & WS_CHILD))
        h = ::GetParent(h);
    if (pWndTop) {
        // The owner may be a pop-up whose own owner sits inside another
        // window (a drop-down of a control, say): the window at the end of
        // that chain would stay usable under the modal window, so it is
        // disabled too, and handed back to be enabled again afterwards.
        HWND top = h;
        int steps = 0;
        // Follows the chain for at most 256 steps.
        for (HWND t = h; t && steps < 256; t = ::GetParent(t), ++steps)
            top = t;
        if (top && top != h && ::IsWindowEnabled(top)) {
            ::EnableWindow(top, FALSE);
            *pWndTop = top;
        }
    }
    // May return a temporary wrapper when the top-level window has no object of its own.
    return FromHandle(h);
}

CWnd* CWnd::GetTopLevelParent() const
{
    HWND h = m_hWnd;
    while (h && (static_cast<DWORD>(::GetWindowLongA(h, GWL_STYLE)) & WS_CHILD))
        h = ::GetParent(h);
    return FromHandle(h);
}

int CWnd::ReleaseDC(CDC* pDC)
{
    if (!pDC)
        return 0;
    // The handle is read first, because Detach clears m_hDC.
    HDC h = pDC->m_hDC;
    // A temporary wrapper forgets the DC; an attached one lets go of it.
    if (CDC::FromHandle(h) == pDC)
        pDC->Detach();
    return ::ReleaseDC(m_hWnd, h);
}

BOOL CWnd::GetScrollInfo(int nBar, LPSCROLLINFO info, UINT nMask) const
{
    if (!info)
        return FALSE;
    // Sets cbSize so callers need not fill it in.
    info->cbSize = sizeof(SCROLLINFO);
    info->fMask = nMask;
    return ::GetScrollInfo(m_hWnd, nBar, info);
}

CMenu* CWnd::GetSystemMenu(BOOL bRevert) const { return CMenu::FromHandle(::GetSystemMenu(m_hWnd, bRevert)); }

// ---- Default handlers ---------------------------------------------------------------------

int CWnd::OnCreate(LPCREATESTRUCT) { return static_cast<int>(Default()); }
void CWnd::OnDestroy() { Default(); }
void CWnd::OnNcDestroy()
{
    // Saved before the default processing, so the map check below uses this message's handle.
    HWND h = m_hWnd;
    // The main window going away ends the application's loop, and the
    // application forgets it (the object often lives on the stack).
    if (corvane::afx::forgetMainWindow(this))
        ::PostQuitMessage(0);
    Default();
    m_pfnSuper = nullptr;
    // Tells a running modal loop to stop, since its window is going away.
    if (m_bModalLoop) {
        m_bModalEnded = true;
        m_bModalLoop = false;
    }
    // Detaches only if this object still owns the handle.
    if (FromHandlePermanent(h) == this)
        Detach();
    // Comes last, after the object is detached, so an override may end the object's life.
    PostNcDestroy();
}
void CWnd::OnClose() { Default(); }
void CWnd::OnPaint() { Default(); }
BOOL CWnd::OnEraseBkgnd(CDC*) { return static_cast<BOOL>(Default()); }
void CWnd::OnSize(UINT, int, int) { Default(); }
void CWnd::OnMove(int, int) { Default(); }
void CWnd::OnSetFocus(CWnd*) { Default(); }
void CWnd::OnKillFocus(CWnd*) { Default(); }
void CWnd::OnMouseMove(UINT, CPoint) { Default(); }
void CWnd::OnLButtonDown(UINT, CPoint) { Default(); }
void CWnd::OnLButtonUp(UINT, CPoint) { Default(); }
void CWnd::OnLButtonDblClk(UINT, CPoint) { Default(); }
void CWnd::OnRButtonDown(UINT, CPoint) { Default(); }
void CWnd::OnRButtonUp(UINT, CPoint) { Default(); }
void CWnd::OnRButtonDblClk(UINT, CPoint) { Default(); }
void CWnd::OnMButtonDown(UINT, CPoint) { Default(); }
void CWnd::OnMButtonUp(UINT, CPoint) { Default(); }
BOOL CWnd::OnMouseWheel(UINT, short, CPoint) { return static_cast<BOOL>(Default()); }
void CWnd::OnKeyDown(UINT, UINT, UINT) { Default(); }
void CWnd::OnKeyUp(UINT, UINT, UINT) { Default(); }
void CWnd::OnSysKeyDown(UINT, UINT, UINT) { Default(); }
void CWnd::OnSysKeyUp(UINT, UINT, UINT) { Default(); }
void CWnd::OnChar(UINT, UINT, UINT) { Default(); }
void CWnd::OnSysChar(UINT, UINT, UINT) { Default(); }
UINT CWnd::OnGetDlgCode() { return static_cast<UINT>(Default()); }
BOOL CWnd::OnSetCursor(CWnd*, UINT, UINT) { return static_cast<BOOL>(Default()); }
void CWnd::OnNcCalcSize(BOOL, NCCALCSIZE_PARAMS*) { Default(); }
LRESULT CWnd::OnNcHitTest(CPoint) { return Default(); }
void CWnd::OnNcPaint() { Default(); }
BOOL CWnd::OnNcActivate(BOOL) { return static_cast<BOOL>(Default()); }
void CWnd::OnNcMouseMove(UINT, CPoint) { Default(); }
void CWnd::OnNcLButtonDown(UINT, CPoint) { Default(); }
void CWnd::OnNcLButtonUp(UINT, CPoint) { Default(); }
void CWnd::OnNcLButtonDblClk(UINT, CPoint) { Default(); }
void CWnd::OnNcRButtonDown(UINT, CPoint) { Default(); }
void CWnd::OnVScroll(UINT, UINT, CScrollBar*) { Default(); }
void CWnd::OnHScroll(UINT, UINT, CScrollBar*) { Default(); }
void CWnd::OnTimer(UINT_PTR) { Default(); }
void CWnd::OnCaptureChanged(CWnd*) { Default(); }
void CWnd::OnContextMenu(CWnd*, CPoint) { Default(); }
void CWnd::OnDropFiles(HDROP) { Default(); }
void CWnd::OnSysCommand(UINT, LPARAM) { Default(); }
HCURSOR CWnd::OnQueryDragIcon() { return reinterpret_cast<HCURSOR>(Default()); }
void CWnd::OnActivate(UINT, CWnd*, BOOL) { Default(); }
void CWnd::OnActivateApp(BOOL, DWORD) { Default(); }
int CWnd::OnMouseActivate(CWnd*, UINT, UINT) { return static_cast<int>(Default()); }
void CWnd::OnEnable(BOOL) { Default(); }
void CWnd::OnShowWindow(BOOL, UINT) { Default(); }
void CWnd::OnCancelMode() { Default(); }
void CWnd::OnSysColorChange() { Default(); }
void CWnd::OnSettingChange(UINT, LPCTSTR) { Default(); }
void CWnd::OnWindowPosChanging(WINDOWPOS*) { Default(); }
void CWnd::OnWindowPosChanged(WINDOWPOS*) { Default(); }
void CWnd::OnGetMinMaxInfo(MINMAXINFO*) { Default(); }
void CWnd::OnPaletteChanged(CWnd*) { Default(); }
BOOL CWnd::OnQueryNewPalette() { return static_cast<BOOL>(Default()); }

HBRUSH CWnd::OnCtlColor(CDC*, CWnd* pWnd, UINT)
{
    const MSG m = state().lastSent;
    LRESULT r = 0;
    // Offers the message to the control's reflection handler first; a brush it returns wins over
    // the default one.
    if (pWnd && pWnd->m_hWnd && pWnd->m_hWnd != m_hWnd &&
        ReflectLastMsg(pWnd->m_hWnd, m.message, m.wParam, m.lParam, &r))
        return reinterpret_cast<HBRUSH>(r);
    return reinterpret_cast<HBRUSH>(Default());
}

// ---- Window classes ---------------------------------------------------------------------------

LPCTSTR AfxRegisterWndClass(UINT nClassStyle, HCURSOR hCursor, HBRUSH hbrBackground, HICON hIcon)
{
    // A set keeps each name alive at a fixed address, so the returned pointer stays valid for
    // later calls.
    static std::set<std::string> names;
    char buf[128];
    // The name encodes all four arguments, so equal arguments share one class.
    std::snprintf(buf, sizeof buf, "Afx:%x:%p:%p:%p", nClassStyle, static_cast<void*>(hCursor),
                  static_cast<void*>(hbrBackground), static_cast<void*>(hIcon));
    const std::string& name = *names.insert(buf).first;
    WNDCLASSA existing{};
    // A name already registered is reused instead of being registered again.
    if (::GetClassInfoA(AfxGetInstanceHandle(), name.c_str(), &existing))
        return name.c_str();
    WNDCLASSA wc{};
    wc.style = nClassStyle;
    wc.lpfnWndProc = &AfxWndProc;
    wc.hInstance = AfxGetInstanceHandle();
    wc.hIcon = hIcon;
    wc.hCursor = hCursor;
    wc.hbrBackground = hbrBackground;
    wc.lpszClassName = name.c_str();
    ::RegisterClassA(&wc);
    return name.c_str();
}
