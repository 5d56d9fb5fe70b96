#pragma once
// The sizes of the classic look, in pixels, and the one table behind
// GetSystemMetrics. The non-client painter and the input code read the same
// values through the names below, so a size is stated once.

namespace corvane::user::metrics {

constexpr int kScrollBar = 16;              // SM_CXVSCROLL, SM_CYHSCROLL, arrows and the fixed thumb
constexpr int kCaption = 19;                // SM_CYCAPTION, including the line under it
constexpr int kBorder = 1;                  // SM_CXBORDER
constexpr int kDialogFrame = 3;             // SM_CXDLGFRAME: a caption or dialog frame
constexpr int kThickFrame = 4;              // SM_CXFRAME: a sizing frame
constexpr int kEdge = 2;                    // SM_CXEDGE: a client edge
constexpr int kDoubleClickBox = 4;          // SM_CXDOUBLECLK: both clicks fall in a box this wide
constexpr int kDragBox = 4;                 // SM_CXDRAG
constexpr unsigned kDoubleClickTime = 500;  // GetDoubleClickTime, milliseconds

// The value GetSystemMetrics answers for `index` on a screen of the given size;
// 0 for an index the layer does not know.
int value(int index, int screenWidth, int screenHeight);

}  // namespace corvane::user::metrics
