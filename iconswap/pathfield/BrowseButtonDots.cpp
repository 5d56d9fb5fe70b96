#include "iconswap/pathfield/BrowseButtonDots.h"

namespace corvane::pathfield {

BrowseButtonDots BrowseButtonDots::For(int width, int height, int shift)
{
    BrowseButtonDots d;
    d.spacing = width / 4;
    d.diameter = width / 10;
    // A width that is a multiple of four would put the middle dot one pixel
    // right of the centre; move the row back by one.
    const int even = width % 4 == 0 ? 1 : 0;
    d.x = width / 2 - d.spacing - even + shift;
    d.y = height / 2 - d.diameter / 2 + shift;
    return d;
}

}  // namespace corvane::pathfield
