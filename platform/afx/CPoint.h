#pragma once
// A point value with the framework's arithmetic.

#include "platform/base/WinTypes.h"

class CSize;

class CPoint : public POINT {
public:
    constexpr CPoint() : POINT{0, 0} {}
    constexpr CPoint(int initX, int initY) : POINT{initX, initY} {}
    constexpr CPoint(POINT pt) : POINT(pt) {}
    constexpr CPoint(SIZE size) : POINT{size.cx, size.cy} {}
    // From a mouse-message LPARAM: signed x in the low word, signed y in the high word.
    constexpr explicit CPoint(LPARAM lp) : POINT{GET_X_LPARAM(lp), GET_Y_LPARAM(lp)} {}

    constexpr void Offset(int dx, int dy)
    {
        x += dx;
        y += dy;
    }
    constexpr void Offset(POINT pt) { Offset(pt.x, pt.y); }
    constexpr void Offset(SIZE size) { Offset(size.cx, size.cy); }
    constexpr void SetPoint(int X, int Y)
    {
        x = X;
        y = Y;
    }

    constexpr bool operator==(POINT pt) const { return x == pt.x && y == pt.y; }
    constexpr bool operator!=(POINT pt) const { return !(*this == pt); }
    constexpr CPoint& operator+=(SIZE size)
    {
        Offset(size);
        return *this;
    }
    constexpr CPoint& operator-=(SIZE size)
    {
        Offset(-size.cx, -size.cy);
        return *this;
    }
    constexpr CPoint& operator+=(POINT pt)
    {
        Offset(pt);
        return *this;
    }
    constexpr CPoint& operator-=(POINT pt)
    {
        Offset(-pt.x, -pt.y);
        return *this;
    }
    constexpr CPoint operator+(SIZE size) const { return CPoint(x + size.cx, y + size.cy); }
    constexpr CPoint operator-(SIZE size) const { return CPoint(x - size.cx, y - size.cy); }
    constexpr CPoint operator+(POINT pt) const { return CPoint(x + pt.x, y + pt.y); }
    constexpr CPoint operator-() const { return CPoint(-x, -y); }
    // The difference of two points is a size (declared in CSize.h).
    constexpr CSize operator-(POINT pt) const;
};
