/*
 * Implements the windowless rules of the colour pop-up over one read-only table of 40 colour and
 * name pairs, laid out 8 to a row. At reads an entry, FindChosenCell picks the cell marked when
 * the pop-up opens, KeyTarget moves the hover for an arrow key, and KeepOnScreen places the
 * pop-up's rectangle. The functions are static and share nothing but the table, so they can be
 * called in any order. Negative cell numbers stand for the two buttons outside the grid and for no
 * cell.
 */
#include "settingtree/ColorPopupGrid.h"

namespace {

// The names are shown as tooltips exactly as they stand (one keeps its
// trailing blank).
const ColorPopupGrid::Entry kTable[ColorPopupGrid::kColorCount] = {
    {RGB(0, 0, 0), "Black"},
    {RGB(165, 42, 0), "Brown"},
    {RGB(0, 64, 64), "Dark Olive Green"},
    {RGB(0, 85, 0), "Dark Green"},
    {RGB(0, 0, 94), "Dark Teal"},
    {RGB(0, 0, 139), "Dark Blue"},
    {RGB(75, 0, 130), "Indigo"},
    {RGB(40, 40, 40), "Gray-80%"},
    {RGB(139, 0, 0), "Dark Red"},
    {RGB(255, 104, 32), "Orange"},
    {RGB(139, 139, 0), "Dark Yellow"},
    {RGB(0, 147, 0), "Green"},
    {RGB(56, 142, 142), "Teal"},
    {RGB(0, 0, 255), "Blue"},
    {RGB(123, 123, 192), "Blue-Gray"},
    {RGB(102, 102, 102), "Gray-50%"},
    {RGB(255, 0, 0), "Red"},
    {RGB(255, 173, 91), "Light Orange"},
    {RGB(50, 205, 50), "Lime"},
    {RGB(60, 179, 113), "Sea Green"},
    {RGB(127, 255, 212), "Aqua"},
    {RGB(125, 158, 192), "Light Blue"},
    {RGB(128, 0, 128), "Violet"},
    {RGB(127, 127, 127), "Gray-40%"},
    {RGB(255, 192, 203), "Pink"},
    {RGB(255, 215, 0), "Gold"},
    {RGB(255, 255, 0), "Yellow"},
    {RGB(0, 255, 0), "Bright Green"},
    {RGB(64, 224, 208), "Turquoise"},
    {RGB(192, 255, 255), "Skyblue"},
    {RGB(72, 0, 72), "Plum"},
    {RGB(192, 192, 192), "Gray-25%"},
    {RGB(255, 228, 225), "Rose"},
    {RGB(210, 180, 140), "Tan"},
    {RGB(255, 255, 224), "Light Yellow"},
    {RGB(152, 251, 152), "Pale Green "},
    {RGB(175, 238, 238), "Pale Turquoise"},
    {RGB(104, 131, 139), "Pale Blue"},
    {RGB(230, 230, 250), "Lavender"},
    {RGB(255, 255, 255), "White"},
};

}  // namespace

const ColorPopupGrid::Entry& ColorPopupGrid::At(int index)
{
    // Callers pass grid cells; anything else reads the first entry rather
    // than outside the table.
    return kTable[IsGridCell(index) ? index : 0];
}

// Automatic is tested before the table, so a colour that is both automatic and listed marks the
// button rather than its grid cell: black with an automatic of black gives kAutomaticCell, not 0.
// The scan stops at the first match, so a colour listed twice would only ever mark its earlier
// cell.
int ColorPopupGrid::FindChosenCell(COLORREF initial, COLORREF automatic, bool hasAutomatic, bool hasCustom)
{
    if (hasAutomatic && initial == automatic)
        return kAutomaticCell;
    for (int i = 0; i < kColorCount; ++i)
        if (kTable[i].color == initial)
            return i;
    return hasCustom ? kCustomCell : kNoCell;
}

int ColorPopupGrid::KeyTarget(int hovered, UINT vk, bool hasAutomatic, bool hasCustom)
{
    // The two ways round the grid's ends: forwards past the last cell, and
    // backwards before the first.
    const int forwardWrap = hasCustom ? kCustomCell : hasAutomatic ? kAutomaticCell : 0;
    // With both buttons present, moving forwards off cell 39 reaches More Colors... and moving
    // backwards off cell 0 reaches Automatic. With neither button, the grid wraps to cell 0 or to
    // cell 39.
    const int backwardWrap = hasAutomatic ? kAutomaticCell : hasCustom ? kCustomCell : kLastCell;

    // From Automatic, forwards enters the grid at cell 0. Backwards goes to More Colors..., or to
    // the last cell when that button is absent.
    if (hovered == kAutomaticCell) {
        switch (vk) {
        case VK_DOWN:
        case VK_RIGHT: return 0;
        case VK_UP:
        case VK_LEFT: return hasCustom ? kCustomCell : kLastCell;
        default: return kNoCell;
        }
    }
    // From More Colors..., forwards goes round to Automatic, or to cell 0 without it. Backwards
    // always returns to the last grid cell.
    if (hovered == kCustomCell) {
        switch (vk) {
        case VK_DOWN:
        case VK_RIGHT: return hasAutomatic ? kAutomaticCell : 0;
        case VK_UP:
        case VK_LEFT: return kLastCell;
        default: return kNoCell;
        }
    }
    // This case covers kNoCell and any other value outside the grid. The first arrow jumps
    // straight to a wrap target: Down with both buttons lands on More Colors....
    if (!IsGridCell(hovered)) {
        switch (vk) {
        case VK_DOWN:
        case VK_RIGHT: return forwardWrap;
        case VK_UP:
        case VK_LEFT: return backwardWrap;
        default: return kNoCell;
        }
    }
    // Example: cell 33 is in row 4. Down gives 41, which is past 39, so it wraps; Up gives 25.
    // Left and Right run through the cells in order, so Right from 7 goes to 8 on the next row.
    const int row = hovered / kColumns;
    switch (vk) {
    case VK_DOWN: return hovered + kColumns < kColorCount ? hovered + kColumns : forwardWrap;
    case VK_UP: return row > 0 ? hovered - kColumns : backwardWrap;
    case VK_RIGHT: return hovered + 1 < kColorCount ? hovered + 1 : forwardWrap;
    case VK_LEFT: return hovered > 0 ? hovered - 1 : backwardWrap;
    default: return kNoCell;
    }
}

// The right edge is fixed before the left, so a rectangle wider than the screen ends with its left
// edge at 0. Example: 950..1098 on a 1024-wide screen moves left by 74 to 876..1024.
CRect ColorPopupGrid::KeepOnScreen(CRect rc, int screenWidth, int screenHeight, int ownerHeight)
{
    if (rc.right > screenWidth)
        rc.OffsetRect(-(rc.right - screenWidth), 0);
    if (rc.left < 0)
        rc.OffsetRect(-rc.left, 0);
    // Overflow at the bottom flips the rectangle upwards by its own height plus the owner's row.
    // Example: top 700, height 154 and row 20 give a new top of 526.
    if (rc.bottom > screenHeight)
        rc.OffsetRect(0, -(rc.Height() + ownerHeight));
    // On a screen too short for the pop-up above the row as well, its top
    // (with the grid's first rows) stays reachable.
    if (rc.top < 0)
        rc.OffsetRect(0, -rc.top);
    return rc;
}
