#pragma once
// The fixed measures of the setting tree's layout, shared by the layout
// pass, the painting and the row kinds so they can never disagree.

struct SettingTreeMetrics {
    // The list's left margin: the expand glyphs' column, and the indent of
    // each level below an option row.
    static constexpr int kMargin = 16;
    // Height of a row unless the row kind asks for another.
    static constexpr int kRowHeight = 21;
    // Label text and value cell start this far right of their column.
    static constexpr int kTextIndent = 5;
    // A point this close to the divider grabs it.
    static constexpr int kDividerSlop = 5;
    // The expand glyph's box, from the row's top.
    static constexpr int kGlyphLeft = 4;
    static constexpr int kGlyphTop = 5;
    static constexpr int kGlyphSize = 9;
};
