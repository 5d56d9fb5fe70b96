#pragma once
// The menus of one window manager behind their HMENU values. Each manager
// owns one, so the menus a program or a test session makes go when its
// manager goes, and a handle of one manager names nothing in another.

#include "platform/base/HandleTable.h"
#include "platform/user/Menu.h"

#include <cstdint>

namespace corvane::user {

class MenuTable {
public:
    // `firstGeneration` is the manager's, so two managers alive at once hand
    // out different values.
    explicit MenuTable(std::uint64_t firstGeneration) : m_menus(0x4D, firstGeneration) {}

    // A new empty menu: a pop-up menu or a menu bar. Null when the table is full.
    HMENU create(bool popup);
    // The menu behind a handle, or null for a stale or foreign one.
    Menu* get(HMENU menu) const { return m_menus.get(reinterpret_cast<std::uintptr_t>(menu)); }
    // Destroys the menu and, with it, the sub-menus it holds (and theirs);
    // false for a handle that names no menu.
    bool destroy(HMENU menu);
    // Menus alive, system menus included (leak checks).
    std::size_t size() const { return m_menus.size(); }

private:
    HandleTable<Menu> m_menus;
};

}  // namespace corvane::user
