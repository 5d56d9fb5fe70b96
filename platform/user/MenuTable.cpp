#include "platform/user/MenuTable.h"

#include <memory>
#include <vector>

namespace corvane::user {

HMENU MenuTable::create(bool popup)
{
    auto m = std::make_unique<Menu>();
    m->popup = popup;
    return reinterpret_cast<HMENU>(m_menus.add(std::move(m)));
}

bool MenuTable::destroy(HMENU menu)
{
    if (!get(menu))
        return false;
    // Sub-menus go with their parent, however deep they nest. A menu listed
    // twice (or holding itself) is gone the second time and skipped.
    std::vector<HMENU> pending{menu};
    while (!pending.empty()) {
        const HMENU h = pending.back();
        pending.pop_back();
        std::unique_ptr<Menu> m = m_menus.remove(reinterpret_cast<std::uintptr_t>(h));
        if (!m)
            continue;
        for (const MenuItem& it : m->items)
            if (it.flags & MF_POPUP)
                pending.push_back(reinterpret_cast<HMENU>(it.id));
    }
    return true;
}

}  // namespace corvane::user
