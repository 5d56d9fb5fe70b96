/*
 * A SIZE value whose arithmetic returns new CSize values, or a CPoint when a point is added or
 * subtracted. The file also defines CPoint::operator-(POINT), which returns a CSize. That
 * definition must come after CSize is a complete type, which is why it sits here and not in
 * CPoint.h.
 */
#pragma once
// A size value (also used as an offset) with the framework's arithmetic.

#include "platform/afx/CPoint.h"

class CSize : public SIZE {
public:
    constexpr CSize() : SIZE{0, 0} {}
    constexpr CSize(int initCX, int initCY) : SIZE{initCX, initCY} {}
    constexpr CSize(SIZE size) : SIZE(size) {}
    // Converts a point component by component: (3, 4) becomes cx 3, cy 4.
    constexpr CSize(POINT pt) : SIZE{pt.x, pt.y} {}

    constexpr void SetSize(int CX, int CY)
    {
        cx = CX;
        cy = CY;
    }
    constexpr bool operator==(SIZE s) const { return cx == s.cx && cy == s.cy; }
    constexpr bool operator!=(SIZE s) const { return !(*this == s); }
    constexpr CSize& operator+=(SIZE s)
    {
        cx += s.cx;
        cy += s.cy;
        return *this;
    }
    constexpr CSize& operator-=(SIZE s)
    {
        cx -= s.cx;
        cy -= s.cy;
        return *this;
    }
    constexpr CSize operator+(SIZE s) const { return CSize(cx + s.cx, cy + s.cy); }
    constexpr CSize operator-(SIZE s) const { return CSize(cx - s.cx, cy - s.cy); }
    constexpr CSize operator-() const { return CSize(-cx, -cy); }
    constexpr CPoint operator+(POINT pt) const { return CPoint(cx + pt.x, cy + pt.y); }
    // A size minus a point gives a point: (5, 5) - (1, 2) = (4, 3).
    constexpr CPoint operator-(POINT pt) const { return CPoint(cx - pt.x, cy - pt.y); }
};

// A point minus a point gives the offset between them: (3, 4) - (1, 1) = CSize(2, 3).
constexpr CSize CPoint::operator-(POINT pt) const { return CSize(x - pt.x, y - pt.y); }
