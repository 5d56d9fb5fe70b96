/*
 * Rectangle set operations that work on copies of their inputs, so the result may overwrite either
 * argument. Each one empties this rectangle and returns FALSE when the result is empty.
 */
#include "platform/afx/CRect.h"

#include <algorithm>
#include <utility>

void CRect::NormalizeRect()
{
    if (left > right)
        std::swap(left, right);
    if (top > bottom)
        std::swap(top, bottom);
}

BOOL CRect::IntersectRect(LPCRECT a, LPCRECT b)
{
    const CRect ra(a), rb(b);  // copies: `this` may be one of the arguments
    // The overlap takes the larger near edges and the smaller far edges: (0,0,10,10) with
    // (5,5,20,20) gives (5,5,10,10).
    CRect r(std::max(ra.left, rb.left), std::max(ra.top, rb.top), std::min(ra.right, rb.right),
            std::min(ra.bottom, rb.bottom));
    if (ra.IsRectEmpty() || rb.IsRectEmpty() || r.IsRectEmpty()) {
        SetRectEmpty();
        return FALSE;
    }
    *this = r;
    return TRUE;
}

BOOL CRect::UnionRect(LPCRECT a, LPCRECT b)
{
    const CRect ra(a), rb(b);
    if (ra.IsRectEmpty() && rb.IsRectEmpty()) {
        SetRectEmpty();
        return FALSE;
    }
    // An empty operand is ignored, so its coordinates never stretch the union.
    if (ra.IsRectEmpty())
        *this = rb;
    else if (rb.IsRectEmpty())
        *this = ra;
    else
        SetRect(std::min(ra.left, rb.left), std::min(ra.top, rb.top), std::max(ra.right, rb.right),
                std::max(ra.bottom, rb.bottom));
    return TRUE;
}

BOOL CRect::SubtractRect(LPCRECT a, LPCRECT b)
{
    const CRect ra(a), rb(b);
    CRect cut;
    if (ra.IsRectEmpty()) {
        SetRectEmpty();
        return FALSE;
    }
    *this = ra;
    // With no overlap, a comes back unchanged.
    if (!cut.IntersectRect(&ra, &rb))
        return TRUE;
    if (cut == ra) {
        SetRectEmpty();
        return FALSE;
    }
    // Trims only when the cut spans all of a's height (or width) and touches one side. For
    // example, (0,0,10,10) minus (5,-5,20,20) cuts (5,0,10,10), so right becomes 5; a cut that
    // lands in the middle leaves a whole.
    if (cut.top == ra.top && cut.bottom == ra.bottom) {
        if (cut.left == ra.left)
            left = cut.right;
        else if (cut.right == ra.right)
            right = cut.left;
    } else if (cut.left == ra.left && cut.right == ra.right) {
        if (cut.top == ra.top)
            top = cut.bottom;
        else if (cut.bottom == ra.bottom)
            bottom = cut.top;
    }
    return !IsRectEmpty();
}
