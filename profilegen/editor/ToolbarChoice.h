#pragma once
// The toolbar rows' drop-down lists are sorted, so a row's list position and
// the digit the toolbar code gives its choice differ:
//
//   choice    list position   code digit
//   Default   0               0
//   Hide      1               2
//   Show      2               1

#include "profile/ToolbarCode.h"

class ToolbarChoice {
public:
    static constexpr int kDefaultPosition = 0;
    static constexpr int kHidePosition = 1;
    static constexpr int kShowPosition = 2;

    // The choice at a list position; no selection or an unknown position
    // counts as Default.
    static ToolbarCode::Choice FromListPosition(int position);
    static int ListPosition(ToolbarCode::Choice choice);
    // The list entry's text, which selects the choice in the list.
    static LPCSTR Text(ToolbarCode::Choice choice);
};
