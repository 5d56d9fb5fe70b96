#pragma once
// Menu objects behind HMENU values: an ordered list of items (command,
// separator or sub-menu) with their state flags. Shown by TrackPopupMenu
// through the pop-up menu window (PopupMenu.cpp).

#include "platform/user/UserApi.h"

#include <string>
#include <vector>

namespace corvane::user {

struct MenuItem {
    UINT flags = 0;    // MF_SEPARATOR, MF_POPUP, MF_GRAYED, MF_DISABLED, MF_CHECKED, MF_DEFAULT
    UINT_PTR id = 0;   // command id, or the sub-menu's HMENU with MF_POPUP
    std::string text;  // "&" marks the mnemonic; "\t" starts the accelerator column

    bool isSeparator() const { return (flags & MF_SEPARATOR) != 0; }
    bool isSelectable() const { return !isSeparator() && !(flags & (MF_GRAYED | MF_DISABLED)); }
};

struct Menu {
    bool popup = true;
    std::vector<MenuItem> items;
};

// The menu behind a handle, or null for a stale or foreign one.
Menu* menuFromHandle(HMENU menu);
// Menus alive, system menus included (leak checks).
std::size_t menuCount();
// Index of the item named by command (MF_BYCOMMAND) or position; -1 if none.
int findMenuItem(const Menu& menu, UINT item, UINT flags);

}  // namespace corvane::user
