/*
 * Small constexpr value types for integer geometry, with conversion to and from the platform RECT.
 * Rect operations return new values instead of changing the rectangle. Any rectangle with right <=
 * left or bottom <= top counts as empty. Intersection turns such results into the zero rectangle,
 * and union skips empty operands, so Region can build on these without special cases.
 */
#pragma once
// Point, size and rectangle value types. Rectangles are half-open: they cover
// x in [left, right) and y in [top, bottom), as the platform's RECT does.

#include "platform/base/WinTypes.h"

#include <algorithm>

namespace corvane::gdi {

struct Point {
    int x = 0;
    int y = 0;
    friend constexpr bool operator==(Point, Point) = default;
    constexpr Point operator+(Point o) const { return {x + o.x, y + o.y}; }
    constexpr Point operator-(Point o) const { return {x - o.x, y - o.y}; }
};

struct Size {
    int width = 0;
    int height = 0;
    friend constexpr bool operator==(Size, Size) = default;
};

struct Rect {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;

    static constexpr Rect fromRECT(const RECT& r) { return {r.left, r.top, r.right, r.bottom}; }
    // Width and height become exclusive edges: fromSize(2, 3, 4, 5) is {2, 3, 6, 8}.
    static constexpr Rect fromSize(int x, int y, int w, int h) { return {x, y, x + w, y + h}; }
    constexpr RECT toRECT() const { return RECT{left, top, right, bottom}; }

    constexpr int width() const { return right - left; }
    constexpr int height() const { return bottom - top; }
    // Zero or negative extent is empty, so {5,5,5,9} covers no pixel.
    constexpr bool isEmpty() const { return right <= left || bottom <= top; }
    // right and bottom are exclusive: {0,0,10,10} contains (9,9) but not (10,0).
    constexpr bool contains(Point p) const { return p.x >= left && p.x < right && p.y >= top && p.y < bottom; }
    constexpr bool contains(const Rect& r) const
    {
        return r.left >= left && r.right <= right && r.top >= top && r.bottom <= bottom;
    }

    constexpr Rect translated(int dx, int dy) const { return {left + dx, top + dy, right + dx, bottom + dy}; }
    constexpr Rect translated(Point p) const { return translated(p.x, p.y); }
    // Grows each side by dx and dy, and negative values shrink it: {0,0,10,10}.inflated(1,1) is
    // {-1,-1,11,11}.
    constexpr Rect inflated(int dx, int dy) const { return {left - dx, top - dy, right + dx, bottom + dy}; }

    // Empty results are normalised to {0,0,0,0} so they compare equal.
    constexpr Rect intersected(const Rect& o) const
    {
        // {0,0,10,10} with {5,5,15,15} gives {5,5,10,10}. With {20,0,30,10} the edges cross, so
        // the result becomes {}.
        Rect r{std::max(left, o.left), std::max(top, o.top), std::min(right, o.right), std::min(bottom, o.bottom)};
        return r.isEmpty() ? Rect{} : r;
    }
    constexpr bool intersects(const Rect& o) const { return !intersected(o).isEmpty(); }
    constexpr Rect united(const Rect& o) const
    {
        // An empty side is ignored rather than stretching the bounds toward its leftover
        // coordinates.
        if (isEmpty())
            return o;
        if (o.isEmpty())
            return *this;
        return {std::min(left, o.left), std::min(top, o.top), std::max(right, o.right), std::max(bottom, o.bottom)};
    }

    friend constexpr bool operator==(const Rect&, const Rect&) = default;
};

}  // namespace corvane::gdi
