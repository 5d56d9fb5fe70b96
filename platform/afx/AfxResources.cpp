/*
 * Keeps the program's dialog templates, menu tables and strings in one process-wide registry keyed
 * by id. The Afx*Register calls fill it and the lookup and load calls read it. Templates and menu
 * spans are stored as given, so their data must stay alive, while strings are copied. Registering
 * a string installs loadString as CString's load hook, which answers from the same map.
 * AfxLoadMenu builds a new menu handle from a registered table by recursing through appendItems.
 */
#include "platform/afx/AfxResources.h"

#include "platform/base/CString.h"

#include <map>
#include <string>

namespace {

struct Registry {
    std::map<UINT, const DLGTEMPLATE*> dialogs;
    std::map<UINT, std::span<const AFX_MENUITEM>> menus;
    std::map<UINT, std::string> strings;
};

Registry& registry()
{
    // Created on first use, so registrations made from other static initialisers find it ready.
    static Registry r;
    return r;
}

BOOL loadString(UINT nID, CString& out)
{
    auto& strings = registry().strings;
    auto it = strings.find(nID);
    if (it == strings.end())
        return FALSE;
    out = it->second.c_str();
    return TRUE;
}

// Appends the items to the menu; false when the layer refused one.
bool appendItems(HMENU menu, std::span<const AFX_MENUITEM> items, int depth)
{
    // Menu data is the program's own, but a cycle through spans would never
    // end: keep the nesting to what a menu can show.
    if (depth > 8)
        return false;
    for (const AFX_MENUITEM& item : items) {
        if (item.flags & MF_SEPARATOR) {
            if (!::AppendMenuA(menu, MF_SEPARATOR, 0, nullptr))
                return false;
        } else if ((item.flags & MF_POPUP) || !item.popup.empty()) {
            HMENU sub = ::CreatePopupMenu();
            // On any failure here the submenu is not yet owned by the parent, so it is destroyed
            // before returning false.
            if (!sub || !appendItems(sub, item.popup, depth + 1) ||
                !::AppendMenuA(menu, (item.flags | MF_POPUP), reinterpret_cast<UINT_PTR>(sub), item.text)) {
                if (sub)
                    ::DestroyMenu(sub);
                return false;
            }
        } else if (!::AppendMenuA(menu, item.flags, item.id, item.text)) {
            return false;
        }
    }
    return true;
}

}  // namespace

void AfxRegisterDialogTemplate(UINT nIDTemplate, const DLGTEMPLATE* pTemplate)
{
    registry().dialogs[nIDTemplate] = pTemplate;
}

const DLGTEMPLATE* AfxFindDialogTemplate(UINT nIDTemplate)
{
    auto& dialogs = registry().dialogs;
    auto it = dialogs.find(nIDTemplate);
    return it == dialogs.end() ? nullptr : it->second;
}

void AfxRegisterMenu(UINT nIDResource, std::span<const AFX_MENUITEM> items) { registry().menus[nIDResource] = items; }

HMENU AfxLoadMenu(UINT nIDResource)
{
    auto& menus = registry().menus;
    auto it = menus.find(nIDResource);
    if (it == menus.end())
        return nullptr;
    HMENU menu = ::CreateMenu();
    if (!menu)
        return nullptr;
    if (!appendItems(menu, it->second, 0)) {
        ::DestroyMenu(menu);
        return nullptr;
    }
    return menu;
}

void AfxRegisterString(UINT nID, LPCSTR text)
{
    // A null text is stored as an empty string.
    registry().strings[nID] = text ? text : "";
    CString::SetLoadStringHook(&loadString);
}

void AfxClearResources() { registry() = Registry{}; }
