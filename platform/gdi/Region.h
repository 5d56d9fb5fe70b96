#pragma once
// A set of pixels described as non-overlapping rectangles. Clip regions,
// visible regions of windows and HRGN objects are all Regions.

#include "platform/gdi/Rect.h"

#include <vector>

namespace corvane::gdi {

class Region {
public:
    Region() = default;
    explicit Region(const Rect& r)
    {
        if (!r.isEmpty())
            m_rects.push_back(r);
    }

    const std::vector<Rect>& rects() const { return m_rects; }
    bool isEmpty() const { return m_rects.empty(); }
    // True when the region is exactly one rectangle (or empty).
    bool isRectangle() const { return m_rects.size() <= 1; }
    Rect bounds() const;
    bool contains(Point p) const;
    bool intersects(const Rect& r) const;

    void unite(const Rect& r);
    void unite(const Region& r);
    void intersect(const Rect& r);
    void intersect(const Region& r);
    void subtract(const Rect& r);
    void subtract(const Region& r);
    void exclusiveOr(const Region& r);
    void offset(int dx, int dy);

    Region intersected(const Rect& r) const
    {
        Region c = *this;
        c.intersect(r);
        return c;
    }

    // Same set of pixels, whatever the split into rectangles.
    bool sameArea(const Region& other) const;

private:
    void coalesce();
    std::vector<Rect> m_rects;
};

}  // namespace corvane::gdi
