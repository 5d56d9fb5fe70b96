// The colour pop-up's rules without a window: its table, the chosen cell,
// where each arrow key leads from every kind of place, and the screen edges.

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "settingtree/ColorPopupGrid.h"

namespace {

using G = ColorPopupGrid;
constexpr int kAuto = G::kAutomaticCell;
constexpr int kMore = G::kCustomCell;

TEST(ColorPopupGrid, FortyNamedColoursInTableOrder)
{
    struct Case {
        int index;
        const char* name;
        COLORREF color;
    } cases[] = {
        {0, "Black", RGB(0, 0, 0)},
        {1, "Brown", RGB(165, 42, 0)},
        {7, "Gray-80%", RGB(40, 40, 40)},
        {13, "Blue", RGB(0, 0, 255)},
        {19, "Sea Green", RGB(60, 179, 113)},
        {20, "Aqua", RGB(127, 255, 212)},
        {35, "Pale Green ", RGB(152, 251, 152)},  // the trailing blank belongs to the name
        {37, "Pale Blue", RGB(104, 131, 139)},
        {39, "White", RGB(255, 255, 255)},
    };
    for (const Case& c : cases) {
        EXPECT_STREQ(G::At(c.index).name, c.name) << c.index;
        EXPECT_EQ(G::At(c.index).color, c.color) << c.index;
    }
    std::set<std::string> names;
    for (int i = 0; i < G::kColorCount; ++i)
        names.insert(G::At(i).name);
    EXPECT_EQ(names.size(), 40u);
    EXPECT_EQ(G::kRows, 5);
}

TEST(ColorPopupGrid, ChosenCellFromTheInitialColour)
{
    struct Case {
        COLORREF initial, automatic;
        bool hasAuto, hasMore;
        int chosen;
    } cases[] = {
        {RGB(0, 0, 255), RGB(0, 0, 0), true, true, 13},         // a listed colour
        {RGB(0, 0, 0), RGB(0, 0, 0), true, true, kAuto},        // automatic wins over the table
        {RGB(0, 0, 0), RGB(0, 0, 0), false, true, 0},           // without the button, the table
        {RGB(1, 2, 3), RGB(0, 0, 0), true, true, kMore},        // not listed
        {RGB(1, 2, 3), RGB(0, 0, 0), true, false, G::kNoCell},  // not listed, no "More Colors..."
        {RGB(1, 2, 3), RGB(1, 2, 3), true, false, kAuto},
    };
    for (const Case& c : cases)
        EXPECT_EQ(G::FindChosenCell(c.initial, c.automatic, c.hasAuto, c.hasMore), c.chosen)
            << std::hex << c.initial << " auto " << c.automatic << " " << c.hasAuto << c.hasMore;
}

TEST(ColorPopupGrid, ArrowKeysAtEveryEdge)
{
    struct Case {
        int from;
        UINT vk;
        bool hasAuto, hasMore;
        int to;
    } cases[] = {
        // Inside the grid.
        {9, VK_DOWN, true, true, 17},
        {9, VK_UP, true, true, 1},
        {9, VK_RIGHT, true, true, 10},
        {9, VK_LEFT, true, true, 8},
        {7, VK_RIGHT, true, true, 8},
        {8, VK_LEFT, true, true, 7},
        // Bottom row and last cell: on to "More Colors...", else "Automatic", else cell 0.
        {33, VK_DOWN, true, true, kMore},
        {33, VK_DOWN, true, false, kAuto},
        {33, VK_DOWN, false, false, 0},
        {39, VK_RIGHT, true, true, kMore},
        {39, VK_RIGHT, true, false, kAuto},
        {39, VK_RIGHT, false, false, 0},
        // Top row and first cell: back to "Automatic", else "More Colors...", else the last cell.
        {3, VK_UP, true, true, kAuto},
        {3, VK_UP, false, true, kMore},
        {3, VK_UP, false, false, 39},
        {0, VK_LEFT, true, true, kAuto},
        {0, VK_LEFT, false, true, kMore},
        {0, VK_LEFT, false, false, 39},
        // From "Automatic".
        {kAuto, VK_DOWN, true, true, 0},
        {kAuto, VK_RIGHT, true, true, 0},
        {kAuto, VK_UP, true, true, kMore},
        {kAuto, VK_LEFT, true, false, 39},
        // From "More Colors...".
        {kMore, VK_DOWN, true, true, kAuto},
        {kMore, VK_RIGHT, false, true, 0},
        {kMore, VK_UP, true, true, 39},
        {kMore, VK_LEFT, true, true, 39},
        // Nothing hovered yet.
        {G::kNoCell, VK_DOWN, true, true, kMore},
        {G::kNoCell, VK_RIGHT, true, false, kAuto},
        {G::kNoCell, VK_DOWN, false, false, 0},
        {G::kNoCell, VK_UP, true, true, kAuto},
        {G::kNoCell, VK_LEFT, false, true, kMore},
        {G::kNoCell, VK_UP, false, false, 39},
        // Not an arrow.
        {9, VK_HOME, true, true, G::kNoCell},
    };
    for (const Case& c : cases)
        EXPECT_EQ(G::KeyTarget(c.from, c.vk, c.hasAuto, c.hasMore), c.to)
            << "from " << c.from << " key " << c.vk << " auto " << c.hasAuto << " more " << c.hasMore;
}

TEST(ColorPopupGrid, StaysOnTheScreen)
{
    struct Case {
        CRect in;
        int screenHeight;
        CRect out;
    } cases[] = {
        {CRect(100, 100, 248, 254), 768, CRect(100, 100, 248, 254)},    // fits
        {CRect(950, 100, 1098, 254), 768, CRect(876, 100, 1024, 254)},  // right edge meets the screen's
        {CRect(-30, 100, 118, 254), 768, CRect(0, 100, 148, 254)},
        {CRect(100, 700, 248, 854), 768, CRect(100, 526, 248, 680)},  // above the row (20 high)
        {CRect(100, 120, 248, 274), 200, CRect(100, 0, 248, 154)},    // short screen: top clamped at 0
    };
    for (const Case& c : cases) {
        const CRect r = G::KeepOnScreen(c.in, 1024, c.screenHeight, 20);
        EXPECT_TRUE(r.EqualRect(&c.out)) << c.in.left << "," << c.in.top << " -> " << r.left << "," << r.top;
    }
}

}  // namespace
