/*
 * Holds the registered classes in a list of shared records, so a window keeps its class after
 * removal. A class given without an atom is numbered from a counter that starts at 0xC000. An
 * integer-resource argument is looked up by atom, and anything else by name without regard to
 * case.
 */
#include "platform/user/WindowClass.h"

#include <algorithm>
#include <strings.h>

namespace corvane::user {

std::shared_ptr<WindowClass> ClassRegistry::add(WindowClass cls)
{
    if (cls.name.empty() || !cls.proc || cls.wndExtra < 0 || cls.clsExtra < 0 || cls.wndExtra > 4096)
        return nullptr;
    // A name already registered, in any letter case, is refused.
    if (find(cls.name.c_str()))
        return nullptr;
    if (cls.atom == 0)
        cls.atom = m_nextAtom++;
    auto p = std::make_shared<WindowClass>(std::move(cls));
    m_classes.push_back(p);
    return p;
}

std::shared_ptr<WindowClass> ClassRegistry::find(LPCSTR nameOrAtom) const
{
    if (!nameOrAtom)
        return nullptr;
    if (IS_INTRESOURCE(nameOrAtom)) {
        ATOM atom = static_cast<ATOM>(reinterpret_cast<ULONG_PTR>(nameOrAtom));
        for (const auto& c : m_classes)
            if (c->atom == atom)
                return c;
        return nullptr;
    }
    for (const auto& c : m_classes)
        if (strcasecmp(c->name.c_str(), nameOrAtom) == 0)
            return c;
    return nullptr;
}

bool ClassRegistry::remove(LPCSTR nameOrAtom)
{
    auto c = find(nameOrAtom);
    // Classes marked system are never removed.
    if (!c || c->system)
        return false;
    m_classes.erase(std::remove(m_classes.begin(), m_classes.end(), c), m_classes.end());
    return true;
}

}  // namespace corvane::user
