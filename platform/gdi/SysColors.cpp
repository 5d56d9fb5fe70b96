/*
 * Keeps the colour scheme as a copy of the constant classic table, made on first use. get and set
 * go through isValid, so an out-of-range index or the unused slot 25 reads as black and is ignored
 * on writes. resetToClassic overwrites every entry from the table.
 */
#include "platform/gdi/SysColors.h"

#include <array>

namespace corvane::gdi {

// Indexed by COLOR_* value. Slot 25 holds no real colour, and isValid rejects it, so get never
// returns this entry.
static constexpr std::array<Color, SysColors::kCount> kClassic = {
    Color(212, 208, 200),  //  0 COLOR_SCROLLBAR
    Color(58, 110, 165),   //  1 COLOR_BACKGROUND
    Color(10, 36, 106),    //  2 COLOR_ACTIVECAPTION
    Color(128, 128, 128),  //  3 COLOR_INACTIVECAPTION
    Color(212, 208, 200),  //  4 COLOR_MENU
    Color(255, 255, 255),  //  5 COLOR_WINDOW
    Color(0, 0, 0),        //  6 COLOR_WINDOWFRAME
    Color(0, 0, 0),        //  7 COLOR_MENUTEXT
    Color(0, 0, 0),        //  8 COLOR_WINDOWTEXT
    Color(255, 255, 255),  //  9 COLOR_CAPTIONTEXT
    Color(212, 208, 200),  // 10 COLOR_ACTIVEBORDER
    Color(212, 208, 200),  // 11 COLOR_INACTIVEBORDER
    Color(128, 128, 128),  // 12 COLOR_APPWORKSPACE
    Color(10, 36, 106),    // 13 COLOR_HIGHLIGHT
    Color(255, 255, 255),  // 14 COLOR_HIGHLIGHTTEXT
    Color(212, 208, 200),  // 15 COLOR_BTNFACE
    Color(128, 128, 128),  // 16 COLOR_BTNSHADOW
    Color(128, 128, 128),  // 17 COLOR_GRAYTEXT
    Color(0, 0, 0),        // 18 COLOR_BTNTEXT
    Color(212, 208, 200),  // 19 COLOR_INACTIVECAPTIONTEXT
    Color(255, 255, 255),  // 20 COLOR_BTNHIGHLIGHT
    Color(64, 64, 64),     // 21 COLOR_3DDKSHADOW
    Color(212, 208, 200),  // 22 COLOR_3DLIGHT
    Color(0, 0, 0),        // 23 COLOR_INFOTEXT
    Color(255, 255, 225),  // 24 COLOR_INFOBK
    Color(0, 0, 0),        // 25 (unused)
    Color(0, 0, 128),      // 26 COLOR_HOTLIGHT
    Color(166, 202, 240),  // 27 COLOR_GRADIENTACTIVECAPTION
    Color(192, 192, 192),  // 28 COLOR_GRADIENTINACTIVECAPTION
    Color(10, 36, 106),    // 29 COLOR_MENUHILIGHT
    Color(212, 208, 200),  // 30 COLOR_MENUBAR
};

static std::array<Color, SysColors::kCount>& current()
{
    // A function-local static, so the copy exists before any caller uses it whatever the static
    // initialisation order. It is also initialised once even if the first calls run concurrently.
    static std::array<Color, SysColors::kCount> colors = kClassic;
    return colors;
}

Color SysColors::get(int index) { return isValid(index) ? current()[std::size_t(index)] : Color(); }

void SysColors::set(int index, Color c)
{
    // Only c.rgb() is kept; the stored entry is rebuilt from it.
    if (isValid(index))
        current()[std::size_t(index)] = Color(c.rgb());
}

void SysColors::resetToClassic() { current() = kClassic; }

}  // namespace corvane::gdi
