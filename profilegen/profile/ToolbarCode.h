#pragma once
// The toolbar code: a group of Show/Hide rows packed into one decimal number,
// one digit per row (0 Default, 1 Show, 2 Hide); the units digit is always 0.
//
//   Browser rows: All 100000, Navigation 10000, Sponsor 1000, Search 100, Print 10
//   Tabs rows:    All 1000000, Blocker 100000, Search 10000, Print 1000,
//                 Add Login 100, Update 10
//
// Rows are passed in that order, "All" first.

#include "platform/base/WinTypes.h"

#include <span>

class ToolbarCode {
public:
    enum Group { Browser, Tabs };
    enum Choice { Default = 0, Show = 1, Hide = 2 };

    static constexpr int kBrowserRows = 5;
    static constexpr int kTabRows = 6;
    static int RowCount(Group group) { return group == Browser ? kBrowserRows : kTabRows; }

    // Sums 2 x weight for each row at Hide and 1 x weight for each at Show.
    // Rows beyond the group are ignored.
    static LONG Encode(Group group, std::span<const Choice> rows);

    // Walks the weights from high to low: at weight w, if the code is at least
    // 2w, subtract it and apply Hide; then if at least w, subtract it and apply
    // Show. At the "All" weight a choice goes to every browser row (All
    // included), or to the five tab rows other than All (the tab All row keeps
    // its choice). Rows whose digit is 0 are not touched; a negative code
    // changes nothing; what remains below 10 is ignored.
    static void Decode(Group group, LONG code, std::span<Choice> rows);
};
