#pragma once
// Colours as the profile holds them: the text "RGB(r,g,b)".

#include "platform/base/CString.h"

class ColorText {
public:
    // "RGB(%d,%d,%d)" with red, green and blue from the three low bytes.
    static CString Format(COLORREF color);

    // Reads "RGB(" exactly, then three numbers separated by commas, each after
    // optional white space and with an optional sign; each keeps its low 8 bits
    // (300 gives 44, -1 gives 255). Text after the third number is not looked
    // at. Returns FALSE and leaves `color` as it was when the text does not
    // hold three numbers: the caller keeps the colour it had.
    static BOOL Parse(const CString& text, COLORREF& color);
};
