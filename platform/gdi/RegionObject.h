#pragma once
// An HRGN: a Region in the coordinates its creator gave.

#include "platform/gdi/GdiObject.h"
#include "platform/gdi/Region.h"

namespace corvane::gdi {

class RegionObject final : public GdiObject {
public:
    explicit RegionObject(Region r = {}) : m_region(std::move(r)) {}
    ObjectKind kind() const override { return ObjectKind::Region; }
    int describe(int, void*) const override { return 0; }
    Region& region() { return m_region; }

private:
    Region m_region;
};

}  // namespace corvane::gdi
