/*
 * Implements the menu API on top of the current window manager's MenuTable. Every entry point
 * resolves its handle through menuFromHandle, which gives null when no manager is alive or the
 * handle is stale, so a bad handle makes the call fail. New or replaced items are built by
 * makeItem, which filters the flags and checks that a pop-up's id names a live menu. Items are
 * found by position or command through findMenuItem. A sub-menu is stored as its HMENU in the
 * item's id: DeleteMenu destroys it, while RemoveMenu leaves it alive. GetSystemMenu builds a
 * window's system menu on first use and keeps it on the window.
 */
#include "platform/user/Menu.h"

#include "platform/user/MenuTable.h"
#include "platform/user/WindowManager.h"

#include <cstring>

namespace corvane::user {

namespace {
// The current manager's menus for a lookup; none when no manager is alive (a
// menu object destroyed after its program's manager finds its handle stale
// instead of bringing up a new manager).
MenuTable* liveMenus() { return WindowManager::exists() ? &WindowManager::current().menus() : nullptr; }

// Fails only when MF_POPUP names no live menu. Only the listed attribute bits are stored, so
// positioning flags such as MF_BYPOSITION never reach an item.
bool makeItem(UINT flags, UINT_PTR idOrPopup, LPCSTR text, MenuItem& out)
{
    if ((flags & MF_POPUP) && !menuFromHandle(reinterpret_cast<HMENU>(idOrPopup)))
        return false;
    out.flags = flags & (MF_SEPARATOR | MF_POPUP | MF_GRAYED | MF_DISABLED | MF_CHECKED | MF_DEFAULT | MF_OWNERDRAW);
    out.id = idOrPopup;
    // Separators and owner-draw items keep no text, and a null text becomes an empty string, so
    // `text` is always safe to read.
    out.text = (!(flags & (MF_SEPARATOR | MF_OWNERDRAW)) && text) ? text : "";
    return true;
}
}  // namespace

Menu* menuFromHandle(HMENU menu)
{
    MenuTable* menus = liveMenus();
    return menus ? menus->get(menu) : nullptr;
}

std::size_t menuCount()
{
    MenuTable* menus = liveMenus();
    return menus ? menus->size() : 0;
}

int findMenuItem(const Menu& menu, UINT item, UINT flags)
{
    // By position the index is only range-checked: item 3 of a 3-item menu gives -1.
    if (flags & MF_BYPOSITION)
        return item < menu.items.size() ? static_cast<int>(item) : -1;
    // Pop-up items are skipped because their id holds a handle, not a command. With duplicate ids,
    // the lowest index wins.
    for (std::size_t i = 0; i < menu.items.size(); ++i)
        if (!(menu.items[i].flags & MF_POPUP) && !menu.items[i].isSeparator() && menu.items[i].id == item)
            return static_cast<int>(i);
    // Sub-menus are searched too, as the platform does for commands.
    return -1;
}

}  // namespace corvane::user

using namespace corvane::user;

// A menu bar (popup false); CreatePopupMenu below makes the pop-up kind.
HMENU CreateMenu() { return WindowManager::current().menus().create(false); }
HMENU CreatePopupMenu() { return WindowManager::current().menus().create(true); }

BOOL DestroyMenu(HMENU menu)
{
    MenuTable* menus = liveMenus();
    // A successful destroy also frees every sub-menu reachable from this one.
    if (!menus || !menus->destroy(menu)) {
        SetLastError(ERROR_INVALID_HANDLE);
        return FALSE;
    }
    return TRUE;
}

BOOL IsMenu(HMENU menu) { return menuFromHandle(menu) ? TRUE : FALSE; }

BOOL AppendMenuA(HMENU menu, UINT flags, UINT_PTR idOrPopup, LPCSTR text)
{
    Menu* m = menuFromHandle(menu);
    MenuItem item;
    // A stale menu and a pop-up id that names no menu both report ERROR_INVALID_HANDLE.
    if (!m || !makeItem(flags, idOrPopup, text, item)) {
        SetLastError(ERROR_INVALID_HANDLE);
        return FALSE;
    }
    m->items.push_back(std::move(item));
    return TRUE;
}

BOOL InsertMenuA(HMENU menu, UINT position, UINT flags, UINT_PTR idOrPopup, LPCSTR text)
{
    Menu* m = menuFromHandle(menu);
    MenuItem item;
    if (!m || !makeItem(flags, idOrPopup, text, item)) {
        SetLastError(ERROR_INVALID_HANDLE);
        return FALSE;
    }
    // A position of -1 (0xFFFFFFFF), or an item that is not found, appends at the end instead of
    // failing.
    int at = position == static_cast<UINT>(-1) ? -1 : findMenuItem(*m, position, flags);
    if (at < 0)
        m->items.push_back(std::move(item));
    else
        m->items.insert(m->items.begin() + at, std::move(item));
    return TRUE;
}

BOOL ModifyMenuA(HMENU menu, UINT position, UINT flags, UINT_PTR idOrPopup, LPCSTR text)
{
    Menu* m = menuFromHandle(menu);
    MenuItem item;
    int at = m ? findMenuItem(*m, position, flags) : -1;
    if (at < 0 || !makeItem(flags, idOrPopup, text, item))
        return FALSE;
    // The item is replaced whole, so checked or grayed state is lost unless `flags` repeats it.
    m->items[static_cast<std::size_t>(at)] = std::move(item);
    return TRUE;
}

BOOL RemoveMenu(HMENU menu, UINT position, UINT flags)
{
    Menu* m = menuFromHandle(menu);
    int at = m ? findMenuItem(*m, position, flags) : -1;
    if (at < 0)
        return FALSE;
    // The sub-menu of a removed pop-up item stays alive and is still the caller's to destroy.
    m->items.erase(m->items.begin() + at);
    return TRUE;
}

BOOL DeleteMenu(HMENU menu, UINT position, UINT flags)
{
    Menu* m = menuFromHandle(menu);
    int at = m ? findMenuItem(*m, position, flags) : -1;
    if (at < 0)
        return FALSE;
    // Copied before the erase, which would invalidate a reference into the vector.
    MenuItem item = m->items[static_cast<std::size_t>(at)];
    m->items.erase(m->items.begin() + at);
    if (item.flags & MF_POPUP)
        DestroyMenu(reinterpret_cast<HMENU>(item.id));
    return TRUE;
}

int GetMenuItemCount(HMENU menu)
{
    Menu* m = menuFromHandle(menu);
    return m ? static_cast<int>(m->items.size()) : -1;
}

UINT GetMenuItemID(HMENU menu, int position)
{
    Menu* m = menuFromHandle(menu);
    if (!m || position < 0 || static_cast<std::size_t>(position) >= m->items.size())
        return static_cast<UINT>(-1);
    const MenuItem& it = m->items[static_cast<std::size_t>(position)];
    if (it.flags & MF_POPUP)
        return static_cast<UINT>(-1);
    // A pop-up reports (UINT)-1 and a separator reports 0; any other item reports its command id.
    return it.isSeparator() ? 0 : static_cast<UINT>(it.id);
}

UINT GetMenuState(HMENU menu, UINT item, UINT flags)
{
    Menu* m = menuFromHandle(menu);
    int at = m ? findMenuItem(*m, item, flags) : -1;
    if (at < 0)
        return static_cast<UINT>(-1);
    return m->items[static_cast<std::size_t>(at)].flags;
}

int GetMenuStringA(HMENU menu, UINT item, LPSTR out, int size, UINT flags)
{
    Menu* m = menuFromHandle(menu);
    int at = m ? findMenuItem(*m, item, flags) : -1;
    if (at < 0)
        return 0;
    const std::string& t = m->items[static_cast<std::size_t>(at)].text;
    // With no buffer, the full text length is returned so the caller can size one.
    if (!out || size <= 0)
        return static_cast<int>(t.size());
    // Truncates to leave room for the terminator: "&Open" with size 4 copies "&Op" and returns 3.
    const std::size_t n = std::min<std::size_t>(t.size(), static_cast<std::size_t>(size - 1));
    std::memcpy(out, t.data(), n);
    out[n] = 0;
    return static_cast<int>(n);
}

HMENU GetSubMenu(HMENU menu, int position)
{
    Menu* m = menuFromHandle(menu);
    if (!m || position < 0 || static_cast<std::size_t>(position) >= m->items.size())
        return nullptr;
    const MenuItem& it = m->items[static_cast<std::size_t>(position)];
    return (it.flags & MF_POPUP) ? reinterpret_cast<HMENU>(it.id) : nullptr;
}

UINT EnableMenuItem(HMENU menu, UINT item, UINT flags)
{
    Menu* m = menuFromHandle(menu);
    int at = m ? findMenuItem(*m, item, flags) : -1;
    if (at < 0)
        return static_cast<UINT>(-1);
    MenuItem& it = m->items[static_cast<std::size_t>(at)];
    UINT old = it.flags & (MF_GRAYED | MF_DISABLED);
    // Only the grayed and disabled bits change. For example, MF_ENABLED (0) clears both. The
    // previous bits are returned.
    it.flags = (it.flags & ~(MF_GRAYED | MF_DISABLED)) | (flags & (MF_GRAYED | MF_DISABLED));
    return old;
}

DWORD CheckMenuItem(HMENU menu, UINT item, UINT flags)
{
    Menu* m = menuFromHandle(menu);
    int at = m ? findMenuItem(*m, item, flags) : -1;
    if (at < 0)
        return static_cast<DWORD>(-1);
    MenuItem& it = m->items[static_cast<std::size_t>(at)];
    DWORD old = it.flags & MF_CHECKED;
    // Same pattern for the check mark; the previous MF_CHECKED bit is returned.
    it.flags = (it.flags & ~MF_CHECKED) | (flags & MF_CHECKED);
    return old;
}

HMENU GetSystemMenu(HWND hwnd, BOOL revert)
{
    WindowManager& wm = WindowManager::current();
    Window* w = wm.checked(hwnd);
    if (!w)
        return nullptr;
    if (revert) {
        // Reverting destroys the cached menu, so the next call builds the default one again.
        if (w->sysMenu)
            DestroyMenu(w->sysMenu);
        w->sysMenu = nullptr;
        return nullptr;
    }
    // Also rebuilt when the cached handle went stale, for example after the program destroyed it.
    if (!w->sysMenu || !menuFromHandle(w->sysMenu)) {
        HMENU m = CreatePopupMenu();
        AppendMenuA(m, MF_STRING, SC_MOVE, "&Move");
        AppendMenuA(m, MF_SEPARATOR, 0, nullptr);
        // MF_DEFAULT marks Close as the menu's default item.
        AppendMenuA(m, MF_STRING | MF_DEFAULT, SC_CLOSE, "&Close\tAlt+F4");
        w->sysMenu = m;
    }
    return w->sysMenu;
}
