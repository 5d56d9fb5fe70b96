#pragma once
// What the colour pop-up knows without a window: its 40 named colours, the
// cell numbering, the chosen-cell lookup, where each arrow key leads, and the
// rule that keeps the pop-up on the screen. Kept apart from the window so the
// rules can be checked one by one.

#include "platform/afx.h"

struct ColorPopupGrid {
    static constexpr int kColorCount = 40;
    static constexpr int kColumns = 8;
    static constexpr int kRows = kColorCount / kColumns + (kColorCount % kColumns ? 1 : 0);
    static constexpr int kCellSize = 18;
    static constexpr int kMargin = 2;
    static constexpr int kLastCell = kColorCount - 1;

    // Cell indices besides the grid's 0..39.
    static constexpr int kNoCell = -1;
    static constexpr int kCustomCell = -2;     // "More Colors..."
    static constexpr int kAutomaticCell = -3;  // "Automatic"

    struct Entry {
        COLORREF color;
        const char* name;
    };
    static const Entry& At(int index);  // index 0..39
    static bool IsGridCell(int cell) { return cell >= 0 && cell < kColorCount; }

    // The cell marked as chosen when the pop-up opens on `initial`:
    // "Automatic" when it equals the automatic colour (and that button is
    // there), else the first table entry with that colour, else "More
    // Colors..." when present, else none.
    static int FindChosenCell(COLORREF initial, COLORREF automatic, bool hasAutomatic, bool hasCustom);
    // Where an arrow key (VK_UP/DOWN/LEFT/RIGHT) leads from `hovered`;
    // kNoCell for any other key.
    static int KeyTarget(int hovered, UINT vk, bool hasAutomatic, bool hasCustom);
    // Moves `rc` (screen coordinates) onto a screen of the given size: left
    // by its overflow at the right, right to 0 at the left, and above the
    // owner's row (by its own height plus the owner's) when it passes the
    // bottom, never above the screen's top.
    static CRect KeepOnScreen(CRect rc, int screenWidth, int screenHeight, int ownerHeight);
};
