/*
 * Draws classic 3-D widget chrome (edges, check boxes, scroll arrows and focus rectangles) through
 * a Painter, taking every colour from SysColors. drawEdge peels one ring per edge part off a
 * working rectangle with drawRing. That way the inner ring and the optional middle fill land
 * inside the outer ring. The check box and the scroll arrow both draw their frame through drawEdge
 * before drawing their glyph.
 */
#include "platform/gdi/StylePainter.h"

#include "platform/gdi/GdiApi.h"
#include "platform/gdi/SysColors.h"

#include <algorithm>

namespace corvane::gdi::StylePainter {

namespace {

Color sys(int index) { return SysColors::get(index); }

struct LineColors {
    Color topLeft;
    Color bottomRight;
};

// One ring of an edge: top and left in one colour, bottom and right in the
// other; the bottom and right lines run the full length, so the two mixed
// corners take the bottom-right colour.
void drawRing(Painter& p, Rect& r, UINT sides, LineColors c)
{
    // An empty rectangle draws nothing and is not shrunk any further.
    if (r.isEmpty())
        return;
    if (sides & BF_TOP)
        p.fillRect({r.left, r.top, (sides & BF_RIGHT) ? r.right - 1 : r.right, r.top + 1}, c.topLeft);
    if (sides & BF_LEFT)
        p.fillRect({r.left, r.top, r.left + 1, (sides & BF_BOTTOM) ? r.bottom - 1 : r.bottom}, c.topLeft);
    if (sides & BF_BOTTOM)
        p.fillRect({r.left, r.bottom - 1, r.right, r.bottom}, c.bottomRight);
    if (sides & BF_RIGHT)
        p.fillRect({r.right - 1, r.top, r.right, r.bottom}, c.bottomRight);
    // Only the drawn sides shrink r, by one pixel each, so the next ring or fill sits inside what
    // was drawn.
    if (sides & BF_LEFT)
        ++r.left;
    if (sides & BF_TOP)
        ++r.top;
    if (sides & BF_RIGHT)
        --r.right;
    if (sides & BF_BOTTOM)
        --r.bottom;
}

}  // namespace

void drawEdge(Painter& p, Rect& rect, UINT edge, UINT flags)
{
    // Diagonal edges are not drawn, and rect is left unchanged.
    if (flags & BF_DIAGONAL)
        return;
    const UINT sides = flags & BF_RECT;
    // Works on a copy, so the caller's rect changes only with BF_ADJUST.
    Rect r = rect;
    const bool mono = flags & BF_MONO;
    const bool flat = flags & BF_FLAT;
    const bool soft = flags & BF_SOFT;

    const UINT outer = edge & BDR_OUTER;
    const UINT inner = edge & BDR_INNER;
    // Raised outer edges light the top-left and darken the bottom-right, and sunken ones swap
    // that. BF_MONO, checked first, and then BF_FLAT replace this with a single colour.
    if (outer) {
        LineColors c;
        if (mono)
            c = {sys(COLOR_WINDOWFRAME), sys(COLOR_WINDOWFRAME)};
        else if (flat)
            c = {sys(COLOR_BTNSHADOW), sys(COLOR_BTNSHADOW)};
        else if (outer & BDR_RAISEDOUTER)
            c = {sys(soft ? COLOR_BTNHIGHLIGHT : COLOR_3DLIGHT), sys(COLOR_3DDKSHADOW)};
        else
            c = {sys(soft ? COLOR_3DDKSHADOW : COLOR_BTNSHADOW), sys(COLOR_BTNHIGHLIGHT)};
        drawRing(p, r, sides, c);
    }
    if (inner) {
        LineColors c;
        if (mono)
            c = {sys(COLOR_WINDOW), sys(COLOR_WINDOW)};
        else if (flat)
            c = {sys(COLOR_BTNFACE), sys(COLOR_BTNFACE)};
        else if (inner & BDR_RAISEDINNER)
            c = {sys(soft ? COLOR_3DLIGHT : COLOR_BTNHIGHLIGHT), sys(COLOR_BTNSHADOW)};
        else
            c = {sys(soft ? COLOR_BTNSHADOW : COLOR_3DDKSHADOW), sys(COLOR_3DLIGHT)};
        drawRing(p, r, sides, c);
    }
    // The middle is whatever both rings left. For a 10 x 10 rect with both rings on all four
    // sides, it fills {2,2,8,8}.
    if ((flags & BF_MIDDLE) && !r.isEmpty())
        p.fillRect(r, sys(mono ? COLOR_WINDOW : COLOR_BTNFACE));
    if (flags & BF_ADJUST)
        rect = r;
}

void drawCheckBox(Painter& p, const Rect& r, UINT state)
{
    const int side = std::min(r.width(), r.height());
    if (side <= 0)
        return;
    // Takes the largest centred square: a 20 x 13 rect gives a 13 x 13 box starting 3 pixels in.
    Rect box = Rect::fromSize(r.left + (r.width() - side) / 2, r.top + (r.height() - side) / 2, side, side);
    if (state & DFCS_MONO)
        drawEdge(p, box, BDR_SUNKENOUTER, BF_RECT | BF_ADJUST | BF_MONO);
    else if (state & DFCS_FLAT)
        drawEdge(p, box, BDR_SUNKENOUTER, BF_RECT | BF_ADJUST | BF_FLAT);
    else
        drawEdge(p, box, EDGE_SUNKEN, BF_RECT | BF_ADJUST);
    const bool grey = state & (DFCS_PUSHED | DFCS_INACTIVE);
    // BF_ADJUST has already shrunk box, so this fill covers only the inside of the border.
    p.fillRect(box, sys(grey ? COLOR_BTNFACE : COLOR_WINDOW));
    if (!(state & DFCS_CHECKED) || box.width() < 7 || box.height() < 7)
        return;
    // The classic 7 x 7 tick: each column a 3-pixel run, falling then rising.
    static constexpr int kRunTop[7] = {2, 3, 4, 3, 2, 1, 0};
    const Color mark = sys((state & DFCS_INACTIVE) ? COLOR_BTNSHADOW : COLOR_WINDOWTEXT);
    // Centres the 7 x 7 tick, so an inside 9 pixels wide gives x0 = box.left + 1.
    const int x0 = box.left + (box.width() - 7) / 2;
    const int y0 = box.top + (box.height() - 7) / 2;
    // Column i covers rows kRunTop[i] to kRunTop[i] + 2, so the lowest point is column 2, at rows
    // 4-6.
    for (int i = 0; i < 7; ++i)
        p.fillRect(Rect::fromSize(x0 + i, y0 + kRunTop[i], 1, 3), mark);
}

void drawScrollArrow(Painter& p, const Rect& r, UINT state)
{
    if (r.isEmpty())
        return;
    Rect inside = r;
    const bool pushed = state & DFCS_PUSHED;
    // Pushed and flat buttons get a thin flat border, and the others a raised edge. Both kinds
    // fill the middle.
    if (pushed || (state & DFCS_FLAT))
        drawEdge(p, inside, BDR_SUNKENOUTER | BDR_RAISEDINNER, BF_RECT | BF_MIDDLE | BF_FLAT | BF_ADJUST);
    else
        drawEdge(p, inside, EDGE_RAISED, BF_RECT | BF_MIDDLE | BF_ADJUST);

    const int side = std::min(r.width(), r.height());
    // A side of 10 gives (10-4)/3 = 2 rows. Any side under 7 still draws the one-pixel tip.
    const int rows = std::max(1, (side - 4) / 3);  // 4 rows (7 wide) in a 16-pixel button
    // A pushed button shifts the glyph one pixel right and down, along with its sunken look.
    const int cx = r.left + (r.width() - 1) / 2 + (pushed ? 1 : 0);
    const int cy = r.top + (r.height() - 1) / 2 + (pushed ? 1 : 0);
    // The low four bits select the direction. Any value other than the four scroll codes draws
    // nothing.
    const UINT dir = state & 0x000F;
    auto glyph = [&](int dx, int dy, Color c) {
        for (int i = 0; i < rows; ++i) {
            int half = i;  // row i of the triangle, counted from the tip, is 2i+1 long
            // offset centres the triangle on cy. With 4 rows it runs from -2 to 1, so an up
            // arrow's tip sits two rows above the centre.
            int offset = i - rows / 2;
            switch (dir) {
            case DFCS_SCROLLUP:
                p.fillRect({cx - half + dx, cy + offset + dy, cx + half + 1 + dx, cy + offset + 1 + dy}, c);
                break;
            case DFCS_SCROLLDOWN:
                p.fillRect({cx - half + dx, cy - offset + dy, cx + half + 1 + dx, cy - offset + 1 + dy}, c);
                break;
            case DFCS_SCROLLLEFT:
                p.fillRect({cx + offset + dx, cy - half + dy, cx + offset + 1 + dx, cy + half + 1 + dy}, c);
                break;
            case DFCS_SCROLLRIGHT:
                p.fillRect({cx - offset + dx, cy - half + dy, cx - offset + 1 + dx, cy + half + 1 + dy}, c);
                break;
            default: break;
            }
        }
    };
    // A disabled arrow is embossed: a highlight copy one pixel down and right, then the shadow
    // copy over it.
    if (state & DFCS_INACTIVE) {
        glyph(1, 1, sys(COLOR_BTNHIGHLIGHT));
        glyph(0, 0, sys(COLOR_BTNSHADOW));
    } else {
        glyph(0, 0, sys(COLOR_BTNTEXT));
    }
}

void drawFocusRect(Painter& p, const Rect& r)
{
    if (r.isEmpty())
        return;
    auto dot = [&](int x, int y) {
        // Only pixels at an even distance from the top-left corner are inverted, giving an
        // alternating dotted outline.
        if (((x - r.left) + (y - r.top)) % 2 == 0)
            p.invertRect({x, y, x + 1, y + 1});
    };
    for (int x = r.left; x < r.right; ++x) {
        dot(x, r.top);
        // A one-pixel-high rect has its top and bottom on the same row, so that row is dotted once
        // rather than inverted twice.
        if (r.height() > 1)
            dot(x, r.bottom - 1);
    }
    // The side columns skip the corner rows that the top and bottom loop already handled.
    for (int y = r.top + 1; y < r.bottom - 1; ++y) {
        dot(r.left, y);
        if (r.width() > 1)
            dot(r.right - 1, y);
    }
}

}  // namespace corvane::gdi::StylePainter
