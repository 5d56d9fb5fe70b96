/*
 * Wraps the platform RECT as a value type whose inline members read, move, grow and compare its
 * four edges. The operators map onto those members: adding or subtracting a point or size offsets
 * the rectangle, a rectangle pointer inflates or deflates it, and & and | intersect and unite. The
 * compound forms change this rectangle in place, while the binary forms work on a copy and return
 * it. The conversions to LPRECT and LPCRECT let a CRect go wherever the platform API takes a
 * rectangle pointer.
 */
#pragma once
// A rectangle value with the framework's members. Right and bottom are
// exclusive; empty means no area (width or height <= 0).

#include "platform/afx/CSize.h"

class CRect : public RECT {
public:
    constexpr CRect() : RECT{0, 0, 0, 0} {}
    constexpr CRect(int l, int t, int r, int b) : RECT{l, t, r, b} {}
    constexpr CRect(const RECT& src) : RECT(src) {}
    // A null source gives the all-zero rectangle instead of being dereferenced.
    constexpr CRect(LPCRECT src) : RECT(src ? *src : RECT{0, 0, 0, 0}) {}
    // The size is added to the point, so CPoint(10, 20) with CSize(30, 40) gives (10, 20, 40, 60).
    constexpr CRect(POINT pt, SIZE size) : RECT{pt.x, pt.y, pt.x + size.cx, pt.y + size.cy} {}
    constexpr CRect(POINT topLeft, POINT bottomRight) : RECT{topLeft.x, topLeft.y, bottomRight.x, bottomRight.y} {}

    constexpr int Width() const { return right - left; }
    constexpr int Height() const { return bottom - top; }
    constexpr CSize Size() const { return CSize(Width(), Height()); }
    constexpr CPoint TopLeft() const { return CPoint(left, top); }
    constexpr CPoint BottomRight() const { return CPoint(right, bottom); }
    // Integer division truncates toward zero: (10, 20, 40, 60) centres at (25, 40), and edges -5
    // and 0 give -2.
    constexpr CPoint CenterPoint() const { return CPoint((left + right) / 2, (top + bottom) / 2); }

    operator LPRECT() { return this; }
    operator LPCRECT() const { return this; }

    // Inverted edges count as empty, because the width or height comes out negative; (9, 5, 5, 10)
    // has width -4.
    constexpr BOOL IsRectEmpty() const { return Width() <= 0 || Height() <= 0; }
    // Null means all four edges are zero, the state of the default constructor and SetRectEmpty. A
    // rectangle can be empty without being null, such as (5, 5, 5, 10).
    constexpr BOOL IsRectNull() const { return left == 0 && top == 0 && right == 0 && bottom == 0; }
    // Half-open test: the left and top edges are inside, the right and bottom edges outside. (10,
    // 20, 40, 60) holds (39, 59) but not (40, 30).
    constexpr BOOL PtInRect(POINT pt) const { return pt.x >= left && pt.x < right && pt.y >= top && pt.y < bottom; }

    constexpr void SetRect(int l, int t, int r, int b)
    {
        left = l;
        top = t;
        right = r;
        bottom = b;
    }
    constexpr void SetRect(POINT topLeft, POINT bottomRight)
    {
        SetRect(topLeft.x, topLeft.y, bottomRight.x, bottomRight.y);
    }
    constexpr void SetRectEmpty() { SetRect(0, 0, 0, 0); }
    // A null source leaves this rectangle unchanged.
    constexpr void CopyRect(LPCRECT src)
    {
        if (src)
            *static_cast<RECT*>(this) = *src;
    }
    // A null pointer compares unequal.
    constexpr BOOL EqualRect(LPCRECT r) const
    {
        return r && left == r->left && top == r->top && right == r->right && bottom == r->bottom;
    }

    constexpr void InflateRect(int x, int y) { InflateRect(x, y, x, y); }
    constexpr void InflateRect(SIZE size) { InflateRect(size.cx, size.cy); }
    // The four edges of r are four separate margins, not an area. Each one moves the matching edge
    // outward, so (1, 1, 1, 1) grows every side by 1.
    constexpr void InflateRect(LPCRECT r)
    {
        if (r)
            InflateRect(r->left, r->top, r->right, r->bottom);
    }
    // Positive values move edges outward and negative values move them inward, with no
    // normalizing. Deflating (10, 10, 20, 20) by 6 on every side gives (16, 16, 14, 14), which
    // IsRectEmpty reports as empty.
    constexpr void InflateRect(int l, int t, int r, int b)
    {
        left -= l;
        top -= t;
        right += r;
        bottom += b;
    }
    constexpr void DeflateRect(int x, int y) { InflateRect(-x, -y); }
    constexpr void DeflateRect(SIZE size) { InflateRect(-size.cx, -size.cy); }
    constexpr void DeflateRect(LPCRECT r)
    {
        if (r)
            InflateRect(-r->left, -r->top, -r->right, -r->bottom);
    }
    constexpr void DeflateRect(int l, int t, int r, int b) { InflateRect(-l, -t, -r, -b); }

    constexpr void OffsetRect(int x, int y)
    {
        left += x;
        right += x;
        top += y;
        bottom += y;
    }
    constexpr void OffsetRect(POINT pt) { OffsetRect(pt.x, pt.y); }
    constexpr void OffsetRect(SIZE size) { OffsetRect(size.cx, size.cy); }
    // Width is read before left changes, so the width is kept. MoveToX(0) on (10, 20, 40, 60)
    // gives (0, 20, 30, 60).
    constexpr void MoveToX(int x)
    {
        right = Width() + x;
        left = x;
    }
    constexpr void MoveToY(int y)
    {
        bottom = Height() + y;
        top = y;
    }
    constexpr void MoveToXY(int x, int y)
    {
        MoveToX(x);
        MoveToY(y);
    }
    constexpr void MoveToXY(POINT pt) { MoveToXY(pt.x, pt.y); }

    // Swaps the edges so that left <= right and top <= bottom.
    void NormalizeRect();
    // Each returns TRUE when the result is not empty; an empty intersection
    // or union leaves all four edges zero.
    BOOL IntersectRect(LPCRECT a, LPCRECT b);
    BOOL UnionRect(LPCRECT a, LPCRECT b);
    // `a` minus `b` when the difference is a rectangle (b covers a whole side
    // strip of a); otherwise `a` unchanged; empty when b covers a.
    BOOL SubtractRect(LPCRECT a, LPCRECT b);

    // Returns void, so assignments cannot be chained.
    void operator=(const RECT& src) { CopyRect(&src); }
    bool operator==(const RECT& r) const { return EqualRect(&r); }
    bool operator==(const CRect& r) const { return EqualRect(&r); }
    bool operator!=(const RECT& r) const { return !EqualRect(&r); }
    void operator+=(POINT pt) { OffsetRect(pt); }
    void operator+=(SIZE size) { OffsetRect(size); }
    // Adding a rectangle pointer adds per-side margins through InflateRect; it is not a union,
    // which is |=.
    void operator+=(LPCRECT r) { InflateRect(r); }
    void operator-=(POINT pt) { OffsetRect(-pt.x, -pt.y); }
    void operator-=(SIZE size) { OffsetRect(-size.cx, -size.cy); }
    void operator-=(LPCRECT r) { DeflateRect(r); }
    // This rectangle is both an operand and the result; CRectTest.OperandMayBeTheResult expects
    // IntersectRect to handle that.
    void operator&=(const RECT& r) { IntersectRect(this, &r); }
    void operator|=(const RECT& r) { UnionRect(this, &r); }
    CRect operator+(POINT pt) const
    {
        CRect c(*this);
        c.OffsetRect(pt);
        return c;
    }
    CRect operator-(POINT pt) const
    {
        CRect c(*this);
        c.OffsetRect(-pt.x, -pt.y);
        return c;
    }
    CRect operator+(SIZE size) const
    {
        CRect c(*this);
        c.OffsetRect(size);
        return c;
    }
    CRect operator-(SIZE size) const
    {
        CRect c(*this);
        c.OffsetRect(-size.cx, -size.cy);
        return c;
    }
    CRect operator+(LPCRECT r) const
    {
        CRect c(*this);
        c.InflateRect(r);
        return c;
    }
    CRect operator-(LPCRECT r) const
    {
        CRect c(*this);
        c.DeflateRect(r);
        return c;
    }
    CRect operator&(const RECT& r) const
    {
        // Starts as all zeros; IntersectRect then writes all four edges, or leaves them zero when
        // the intersection is empty.
        CRect c;
        c.IntersectRect(this, &r);
        return c;
    }
    CRect operator|(const RECT& r) const
    {
        CRect c;
        c.UnionRect(this, &r);
        return c;
    }
};
