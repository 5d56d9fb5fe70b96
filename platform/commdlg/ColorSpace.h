#pragma once
// Hue, luminance and saturation on the colour dialog's scale: each 0..240
// (hue 0..239, going round; a grey has the undefined hue 160), against red,
// green and blue 0..255. Integer arithmetic with rounding, so that a colour
// converted to HLS and back comes out within one step of itself.

#include "platform/base/WinTypes.h"

namespace corvane::commdlg {

struct Hls {
    int hue = 0;
    int lum = 0;
    int sat = 0;
    bool operator==(const Hls&) const = default;
};

class ColorSpace {
public:
    static constexpr int HlsMax = 240;
    static constexpr int RgbMax = 255;
    static constexpr int UndefinedHue = HlsMax * 2 / 3;

    static Hls toHls(COLORREF rgb);
    // Out-of-range inputs are clamped first.
    static COLORREF toRgb(Hls hls);
};

}  // namespace corvane::commdlg
