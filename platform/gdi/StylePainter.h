#pragma once
// The classic look's pieces as free functions over a Painter: 3-D edges, frame
// controls (check box, scroll arrows) and the dotted focus rectangle. They
// know nothing of windows; colours come from the system colour scheme.
// Flags are the platform's BDR_*/BF_* and DFCS_* values.

#include "platform/base/WinTypes.h"
#include "platform/gdi/Painter.h"
#include "platform/gdi/Rect.h"

namespace corvane::gdi::StylePainter {

// Draws the edge lines inside r; with BF_ADJUST r is shrunk by the lines
// drawn. BF_DIAGONAL edges are not drawn (r is left as it is).
void drawEdge(Painter& p, Rect& r, UINT edge, UINT flags);

// The check box frame control in the square of side min(width, height)
// centred in r.
void drawCheckBox(Painter& p, const Rect& r, UINT state);

// A scroll-bar arrow button (DFCS_SCROLLUP/DOWN/LEFT/RIGHT in the low bits of state).
void drawScrollArrow(Painter& p, const Rect& r, UINT state);

// Inverts every other pixel of r's one-pixel border, starting with the top
// left corner; drawing it twice restores the pixels.
void drawFocusRect(Painter& p, const Rect& r);

}  // namespace corvane::gdi::StylePainter
