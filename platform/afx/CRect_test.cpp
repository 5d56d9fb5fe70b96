/*
 * Checks the rectangle set operations against tables of named cases, then the case where the
 * result object is also an operand, then the inline members and operators. Each row's name goes
 * into the failure message, so a failure says which case broke. PrintTo makes a failing rectangle
 * print as its four edges.
 */
#include "platform/afx/CRect.h"

#include <gtest/gtest.h>

// Readable failures for rectangle comparisons.
inline void PrintTo(const CRect& r, std::ostream* os)
{
    *os << "(" << r.left << "," << r.top << "," << r.right << "," << r.bottom << ")";
}

namespace {

// One case: the two operands, the expected edges of the result and the expected return value.
struct RectCase {
    const char* name;
    CRect a;
    CRect b;
    CRect expected;
    BOOL result;
};

TEST(CRectTest, IntersectUnionSubtractTable)
{
    // A 40 by 30 box that serves as the first operand of most rows.
    const CRect box(10, 10, 50, 40);
    const RectCase intersect[] = {
        {"overlap", box, CRect(30, 20, 70, 60), CRect(30, 20, 50, 40), TRUE},
        {"inside", box, CRect(20, 20, 30, 30), CRect(20, 20, 30, 30), TRUE},
        {"touching edge is empty", box, CRect(50, 10, 60, 40), CRect(0, 0, 0, 0), FALSE},
        {"disjoint", box, CRect(100, 100, 120, 120), CRect(0, 0, 0, 0), FALSE},
        {"empty operand", box, CRect(20, 20, 20, 30), CRect(0, 0, 0, 0), FALSE},
    };
    for (const auto& c : intersect) {
        // The result starts non-zero, so a row that expects all zeros passes only if the operation
        // clears every edge itself.
        CRect r(1, 2, 3, 4);
        EXPECT_EQ(r.IntersectRect(&c.a, &c.b), c.result) << c.name;
        EXPECT_EQ(r, c.expected) << c.name;
    }
    const RectCase unite[] = {
        {"bounding box", box, CRect(60, 0, 70, 5), CRect(10, 0, 70, 40), TRUE},
        {"empty second ignored", box, CRect(0, 0, 0, 100), box, TRUE},
        {"empty first ignored", CRect(5, 5, 5, 5), box, box, TRUE},
        {"both empty", CRect(5, 5, 5, 9), CRect(), CRect(0, 0, 0, 0), FALSE},
    };
    for (const auto& c : unite) {
        CRect r(1, 2, 3, 4);
        EXPECT_EQ(r.UnionRect(&c.a, &c.b), c.result) << c.name;
        EXPECT_EQ(r, c.expected) << c.name;
    }
    // Only a b that spans a whole side strip of a changes it. For "left strip", b covers x 10 to
    // 20 over all of y 10 to 40, so a becomes (20, 10, 50, 40). A hole or a corner leaves a
    // unchanged.
    const RectCase subtract[] = {
        {"left strip", box, CRect(0, 0, 20, 50), CRect(20, 10, 50, 40), TRUE},
        {"right strip", box, CRect(45, 0, 90, 50), CRect(10, 10, 45, 40), TRUE},
        {"top strip", box, CRect(0, 0, 90, 15), CRect(10, 15, 50, 40), TRUE},
        {"bottom strip", box, CRect(0, 30, 90, 90), CRect(10, 10, 50, 30), TRUE},
        {"hole keeps the rectangle", box, CRect(20, 20, 30, 30), box, TRUE},
        {"corner keeps the rectangle", box, CRect(0, 0, 20, 20), box, TRUE},
        {"covered", box, CRect(0, 0, 100, 100), CRect(0, 0, 0, 0), FALSE},
        {"disjoint", box, CRect(60, 60, 70, 70), box, TRUE},
    };
    for (const auto& c : subtract) {
        CRect r;
        EXPECT_EQ(r.SubtractRect(&c.a, &c.b), c.result) << c.name;
        EXPECT_EQ(r, c.expected) << c.name;
    }
}

TEST(CRectTest, OperandMayBeTheResult)
{
    CRect r(0, 0, 10, 10);
    // The temporary CRect converts to LPCRECT. The intersection of (0, 0, 10, 10) and (5, 5, 20,
    // 20) is (5, 5, 10, 10).
    r.IntersectRect(&r, CRect(5, 5, 20, 20));
    EXPECT_EQ(r, CRect(5, 5, 10, 10));
    // The union with (0, 0, 1, 1) spans back to (0, 0, 10, 10).
    r.UnionRect(CRect(0, 0, 1, 1), &r);
    EXPECT_EQ(r, CRect(0, 0, 10, 10));
    r &= CRect(8, 8, 30, 30);
    EXPECT_EQ(r, CRect(8, 8, 10, 10));
    r |= CRect(0, 0, 2, 2);
    EXPECT_EQ(r, CRect(0, 0, 10, 10));
}

TEST(CRectTest, MembersAndOperators)
{
    CRect r(10, 20, 40, 60);
    EXPECT_EQ(r.Width(), 30);
    EXPECT_EQ(r.Height(), 40);
    EXPECT_EQ(r.Size(), CSize(30, 40));
    EXPECT_EQ(r.TopLeft(), CPoint(10, 20));
    EXPECT_EQ(r.BottomRight(), CPoint(40, 60));
    // The centre is ((10+40)/2, (20+60)/2) = (25, 40).
    EXPECT_EQ(r.CenterPoint(), CPoint(25, 40));

    // Right and bottom edges are outside.
    EXPECT_TRUE(r.PtInRect(CPoint(10, 20)));
    EXPECT_TRUE(r.PtInRect(CPoint(39, 59)));
    EXPECT_FALSE(r.PtInRect(CPoint(40, 30)));
    EXPECT_FALSE(r.PtInRect(CPoint(20, 60)));

    EXPECT_FALSE(r.IsRectEmpty());
    EXPECT_TRUE(CRect(5, 5, 5, 10).IsRectEmpty());
    EXPECT_TRUE(CRect(9, 5, 5, 10).IsRectEmpty());  // inverted counts as empty
    EXPECT_FALSE(CRect(5, 5, 5, 10).IsRectNull());
    EXPECT_TRUE(CRect().IsRectNull());

    CRect m = r;
    m.InflateRect(2, 3);
    // Each side grows: (10-2, 20-3, 40+2, 60+3).
    EXPECT_EQ(m, CRect(8, 17, 42, 63));
    m.DeflateRect(1, 2, 3, 4);
    // Per-side deflation: (8+1, 17+2, 42-3, 63-4) = (9, 19, 39, 59).
    EXPECT_EQ(m, CRect(9, 19, 39, 59));
    m.InflateRect(CRect(1, 1, 1, 1));
    // The rectangle argument adds 1 on each side, as margins.
    EXPECT_EQ(m, CRect(8, 18, 40, 60));
    m.OffsetRect(-8, -18);
    EXPECT_EQ(m, CRect(0, 0, 32, 42));
    m += CPoint(1, 1);
    m -= CSize(2, 3);
    // (0, 0, 32, 42) offset by (1, 1) and then by (-2, -3) gives (-1, -2, 31, 40).
    EXPECT_EQ(m, CRect(-1, -2, 31, 40));
    EXPECT_EQ(r + CPoint(1, 2), CRect(11, 22, 41, 62));
    EXPECT_EQ(r - CSize(10, 20), CRect(0, 0, 30, 40));
    // The intersection keeps the overlap of x 10 to 20 and y 20 to 30.
    EXPECT_EQ(r & CRect(0, 0, 20, 30), CRect(10, 20, 20, 30));
    EXPECT_EQ(r | CRect(0, 0, 1, 1), CRect(0, 0, 40, 60));
    EXPECT_TRUE(r != CRect(10, 20, 40, 61));

    CRect n(40, 60, 10, 20);
    n.NormalizeRect();
    EXPECT_EQ(n, r);
    n.MoveToXY(0, 5);
    // MoveToXY keeps the 30 by 40 size: (0, 5, 30, 45).
    EXPECT_EQ(n, CRect(0, 5, 30, 45));
    n.SetRectEmpty();
    EXPECT_TRUE(n.IsRectNull());

    LPRECT raw = r;
    EXPECT_EQ(raw->left, 10);
    // The test expects CPoint's LPARAM constructor to read each 16-bit half as signed, so the
    // packed low word of -5 comes back as x = -5.
    EXPECT_EQ(CPoint(MAKELPARAM(static_cast<WORD>(-5), 7)), CPoint(-5, 7));
    // A point minus a point gives a CSize, through the operator defined in CSize.h.
    EXPECT_EQ(CPoint(3, 4) - CPoint(1, 1), CSize(2, 3));
}

}  // namespace
