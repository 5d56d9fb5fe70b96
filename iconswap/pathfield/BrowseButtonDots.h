#pragma once
// Where the three dots of a browse button go: spacing, diameter and the
// first dot's top-left corner for a button of a given size.

namespace corvane::pathfield {

struct BrowseButtonDots {
    int spacing = 0;   // from one dot's left edge to the next
    int diameter = 0;  // below 2, the dots are single pixels
    int x = 0;         // first dot, relative to the button
    int y = 0;

    // `shift` is 1 for the pressed look and the highlight of the disabled one.
    static BrowseButtonDots For(int width, int height, int shift);
};

}  // namespace corvane::pathfield
