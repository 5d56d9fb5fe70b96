/*
 * Converts between RGB bytes and the dialog's integer HLS scale, each division rounding by adding
 * half the divisor first. toHls takes luminance from the largest and smallest channel, saturation
 * from their span, and hue from which channel is largest. toRgb clamps its input, builds two
 * levels m1 and m2 from luminance and saturation, and reads each channel from hueToChannel at the
 * hue shifted a third either way.
 */
#include "platform/commdlg/ColorSpace.h"

#include <algorithm>

namespace corvane::commdlg {
namespace {

constexpr int H = ColorSpace::HlsMax;
constexpr int R = ColorSpace::RgbMax;

// Hue is wrapped once into 0..H. The channel then ramps from n1 to n2 over the first sixth, holds
// n2 until half, ramps back down until two-thirds, and stays n1 after that.
int hueToChannel(int n1, int n2, int hue)
{
    if (hue < 0)
        hue += H;
    if (hue > H)
        hue -= H;
    if (hue < H / 6)
        return n1 + (((n2 - n1) * hue + H / 12) / (H / 6));
    if (hue < H / 2)
        return n2;
    if (hue < H * 2 / 3)
        return n1 + (((n2 - n1) * ((H * 2 / 3) - hue) + H / 12) / (H / 6));
    return n1;
}

}  // namespace

Hls ColorSpace::toHls(COLORREF rgb)
{
    const int r = GetRValue(rgb), g = GetGValue(rgb), b = GetBValue(rgb);
    const int cMax = std::max({r, g, b}), cMin = std::min({r, g, b});
    Hls out;
    out.lum = ((cMax + cMin) * H + R) / (2 * R);
    if (cMax == cMin) {
        out.sat = 0;
        out.hue = UndefinedHue;
        return out;
    }
    const int span = cMax - cMin, sum = cMax + cMin;
    if (out.lum <= H / 2)
        out.sat = (span * H + sum / 2) / sum;
    else
        out.sat = (span * H + (2 * R - sum) / 2) / (2 * R - sum);
    // For RGB(46, 139, 87): lum 87, span 93, green largest, rd 40 and bd 22, so hue = 80 + 40 - 22
    // = 98.
    const int rd = ((cMax - r) * (H / 6) + span / 2) / span;
    const int gd = ((cMax - g) * (H / 6) + span / 2) / span;
    const int bd = ((cMax - b) * (H / 6) + span / 2) / span;
    int hue;
    if (r == cMax)
        hue = bd - gd;
    else if (g == cMax)
        hue = H / 3 + rd - bd;
    else
        hue = 2 * H / 3 + gd - rd;
    if (hue < 0)
        hue += H;
    if (hue >= H)
        hue -= H;
    out.hue = hue;
    out.sat = std::min(out.sat, H);
    return out;
}

COLORREF ColorSpace::toRgb(Hls hls)
{
    const int hue = std::clamp(hls.hue, 0, H), lum = std::clamp(hls.lum, 0, H), sat = std::clamp(hls.sat, 0, H);
    if (sat == 0) {
        const int v = (lum * R + H / 2) / H;
        return RGB(static_cast<BYTE>(v), static_cast<BYTE>(v), static_cast<BYTE>(v));
    }
    // At lum 240 both m2 and m1 come out 240, so every channel is 255 whatever hue and sat are.
    const int m2 = lum <= H / 2 ? (lum * (H + sat) + H / 2) / H : lum + sat - (lum * sat + H / 2) / H;
    const int m1 = 2 * lum - m2;
    auto channel = [&](int h) {
        return static_cast<BYTE>(std::clamp((hueToChannel(m1, m2, h) * R + H / 2) / H, 0, R));
    };
    return RGB(channel(hue + H / 3), channel(hue), channel(hue - H / 3));
}

}  // namespace corvane::commdlg
