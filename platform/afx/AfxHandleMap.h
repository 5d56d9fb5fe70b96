#pragma once
// Which framework object wraps a handle. A permanent entry is made by Attach
// and removed by Detach; FromHandle on an unknown handle makes a temporary
// wrapper that AfxDeleteTempObjects frees (detaching it first, so the handle
// itself is never destroyed by a temporary).

#include <functional>
#include <memory>
#include <unordered_map>
#include <vector>

namespace corvane::afx {

// Cleanup functions of every map, run by AfxDeleteTempObjects.
std::vector<std::function<void()>>& tempCleaners();

template <typename Handle, typename Object>
class HandleMap {
public:
    HandleMap()
    {
        tempCleaners().push_back([this] { deleteTemps(); });
    }

    Object* permanent(Handle h) const
    {
        auto it = m_permanent.find(h);
        return it == m_permanent.end() ? nullptr : it->second;
    }
    Object* find(Handle h) const
    {
        if (Object* p = permanent(h))
            return p;
        auto it = m_temporary.find(h);
        return it == m_temporary.end() ? nullptr : it->second.get();
    }
    void attach(Handle h, Object* obj) { m_permanent[h] = obj; }
    void detach(Handle h, Object* obj)
    {
        auto it = m_permanent.find(h);
        if (it != m_permanent.end() && it->second == obj)
            m_permanent.erase(it);
    }
    // The wrapper for h: permanent, existing temporary, or a new temporary
    // made by `make` (which must set the wrapper's handle without attaching it).
    template <typename Make>
    Object* fromHandle(Handle h, Make make)
    {
        if (!h)
            return nullptr;
        if (Object* p = find(h))
            return p;
        std::unique_ptr<Object> temp = make(h);
        Object* raw = temp.get();
        m_temporary[h] = std::move(temp);
        return raw;
    }
    void deleteTemps()
    {
        // Move out first: a destructor may look the map up again.
        auto temps = std::move(m_temporary);
        m_temporary.clear();
        for (auto& [h, p] : temps)
            p->detachTemporary();
        temps.clear();
    }

private:
    std::unordered_map<Handle, Object*> m_permanent;
    std::unordered_map<Handle, std::unique_ptr<Object>> m_temporary;
};

}  // namespace corvane::afx
