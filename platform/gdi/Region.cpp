/*
 * Implements the Region set operations over a list of disjoint rectangles. Most operations rest on
 * two helpers: subtractRect splits one rectangle around another into at most four pieces, and
 * coalesce merges pairs that share a full edge. Union subtracts the existing rectangles from the
 * new one before appending it. Subtraction splits each member. Exclusive-or and area comparison
 * are built from those two, so the rectangles stay disjoint after every call that changes them.
 */
#include "platform/gdi/Region.h"

namespace corvane::gdi {

// Starts from the zero rectangle. Because united ignores an empty side, an empty region yields {}
// and the first rectangle is taken as it is.
Rect Region::bounds() const
{
    Rect b;
    for (const Rect& r : m_rects)
        b = b.united(r);
    return b;
}

bool Region::contains(Point p) const
{
    for (const Rect& r : m_rects)
        if (r.contains(p))
            return true;
    return false;
}

bool Region::intersects(const Rect& rect) const
{
    for (const Rect& r : m_rects)
        if (r.intersects(rect))
            return true;
    return false;
}

// Pieces of a that lie outside b (at most four), appended to out.
static void subtractRect(const Rect& a, const Rect& b, std::vector<Rect>& out)
{
    // Full-width bands above and below the overlap come first. The left and right pieces then span
    // only the overlap's rows, so no two pieces overlap. For a={0,0,10,10} and b={2,2,8,8} this
    // gives {0,0,10,2}, {0,8,10,10}, {0,2,2,8} and {8,2,10,8}.
    Rect i = a.intersected(b);
    if (i.isEmpty()) {
        out.push_back(a);
        return;
    }
    if (a.top < i.top)
        out.push_back({a.left, a.top, a.right, i.top});
    if (i.bottom < a.bottom)
        out.push_back({a.left, i.bottom, a.right, a.bottom});
    if (a.left < i.left)
        out.push_back({a.left, i.top, i.left, i.bottom});
    if (i.right < a.right)
        out.push_back({i.right, i.top, a.right, i.bottom});
}

void Region::subtract(const Rect& r)
{
    // Subtracting an empty rectangle, or subtracting from an empty region, changes nothing.
    if (r.isEmpty() || m_rects.empty())
        return;
    std::vector<Rect> out;
    out.reserve(m_rects.size() + 4);
    for (const Rect& a : m_rects)
        subtractRect(a, r, out);
    m_rects = std::move(out);
    coalesce();
}

void Region::subtract(const Region& r)
{
    for (const Rect& b : r.m_rects)
        subtract(b);
}

void Region::unite(const Rect& r)
{
    if (r.isEmpty())
        return;
    // Add only the parts of r not yet covered, keeping rectangles disjoint.
    std::vector<Rect> pieces{r};
    // Each existing rectangle carves up what is left of r. Once nothing is left, r was already
    // covered and the region is returned unchanged.
    for (const Rect& a : m_rects) {
        std::vector<Rect> next;
        for (const Rect& p : pieces)
            subtractRect(p, a, next);
        pieces = std::move(next);
        if (pieces.empty())
            return;
    }
    m_rects.insert(m_rects.end(), pieces.begin(), pieces.end());
    coalesce();
}

void Region::unite(const Region& r)
{
    for (const Rect& b : r.m_rects)
        unite(b);
}

void Region::intersect(const Rect& r)
{
    std::vector<Rect> out;
    for (const Rect& a : m_rects) {
        Rect i = a.intersected(r);
        if (!i.isEmpty())
            out.push_back(i);
    }
    // Clipping disjoint rectangles by one rectangle keeps them disjoint. No coalesce runs here, so
    // the pieces stay as they were split.
    m_rects = std::move(out);
}

void Region::intersect(const Region& r)
{
    // Pairwise intersections of two disjoint sets are themselves disjoint, so no subtraction step
    // is needed.
    std::vector<Rect> out;
    for (const Rect& a : m_rects)
        for (const Rect& b : r.m_rects) {
            Rect i = a.intersected(b);
            if (!i.isEmpty())
                out.push_back(i);
        }
    m_rects = std::move(out);
    coalesce();
}

void Region::exclusiveOr(const Region& r)
{
    // This must be taken while *this is still unchanged. Once r has been subtracted from *this, r
    // minus *this would be all of r.
    Region onlyOther = r;
    onlyOther.subtract(*this);
    subtract(r);
    unite(onlyOther);
}

void Region::offset(int dx, int dy)
{
    for (Rect& r : m_rects)
        r = r.translated(dx, dy);
}

// Two regions cover the same pixels when each minus the other is empty, however each is split into
// rectangles.
bool Region::sameArea(const Region& other) const
{
    Region a = *this;
    a.subtract(other);
    Region b = other;
    b.subtract(*this);
    return a.isEmpty() && b.isEmpty();
}

// Merges rectangles that share a whole edge, so simple shapes stay simple
// (a rectangle cut and rejoined is one rectangle again).
void Region::coalesce()
{
    bool merged = true;
    // The scan restarts after every merge, because erasing shifts the indices and the grown
    // rectangle may now match ones already passed. It stops when a full pass merges nothing.
    while (merged && m_rects.size() > 1) {
        merged = false;
        for (std::size_t i = 0; i < m_rects.size() && !merged; ++i)
            for (std::size_t j = i + 1; j < m_rects.size(); ++j) {
                Rect& a = m_rects[i];
                const Rect& b = m_rects[j];
                // sameRows joins horizontal neighbours with equal top and bottom, so {0,0,5,4} and
                // {5,0,9,4} become {0,0,9,4}. sameCols does the same for vertical neighbours.
                bool sameRows = a.top == b.top && a.bottom == b.bottom && (a.right == b.left || b.right == a.left);
                bool sameCols = a.left == b.left && a.right == b.right && (a.bottom == b.top || b.bottom == a.top);
                if (sameRows || sameCols) {
                    a = a.united(b);
                    m_rects.erase(m_rects.begin() + std::ptrdiff_t(j));
                    merged = true;
                    break;
                }
            }
    }
}

}  // namespace corvane::gdi
