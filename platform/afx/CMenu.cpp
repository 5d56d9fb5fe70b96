/*
 * Links CMenu wrappers to menu handles through one handle map. Attach registers a wrapper, Detach
 * removes it, and FromHandle returns the registered wrapper or a temporary one holding the handle.
 * DestroyMenu detaches before destroying, so the map never points at a destroyed menu.
 */
#include "platform/afx/CMenu.h"

#include "platform/afx/AfxHandleMap.h"
#include "platform/afx/AfxResources.h"
#include "platform/afx/CWnd.h"

namespace {

corvane::afx::HandleMap<HMENU, CMenu>& menuMap()
{
    // Never destroyed: objects with static storage may outlive it.
    static auto* map = new corvane::afx::HandleMap<HMENU, CMenu>;
    return *map;
}

}  // namespace

CMenu::~CMenu() { DestroyMenu(); }

CMenu* CMenu::FromHandle(HMENU hMenu)
{
    return menuMap().fromHandle(hMenu, [](HMENU h) {
        auto p = std::make_unique<CMenu>();
        p->m_hMenu = h;
        return p;
    });
}

BOOL CMenu::Attach(HMENU hMenu)
{
    if (!hMenu)
        return FALSE;
    // Replacing a menu that is already held destroys the old one first.
    if (m_hMenu)
        DestroyMenu();
    m_hMenu = hMenu;
    menuMap().attach(hMenu, this);
    return TRUE;
}

HMENU CMenu::Detach()
{
    HMENU h = m_hMenu;
    if (h)
        menuMap().detach(h, this);
    m_hMenu = nullptr;
    return h;
}

// When AfxLoadMenu gives no menu, Attach's null check makes this return FALSE.
BOOL CMenu::LoadMenu(UINT nIDResource) { return Attach(AfxLoadMenu(nIDResource)); }

BOOL CMenu::DestroyMenu()
{
    if (!m_hMenu)
        return FALSE;
    return ::DestroyMenu(Detach());
}

BOOL CMenu::TrackPopupMenu(UINT nFlags, int x, int y, CWnd* pWnd, LPCRECT lpRect)
{
    // A null pWnd passes no owner window, and the reserved argument is always 0.
    return ::TrackPopupMenu(m_hMenu, nFlags, x, y, 0, pWnd ? pWnd->m_hWnd : nullptr, lpRect);
}
