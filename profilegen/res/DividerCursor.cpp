// The cursor shown over the column divider of the setting tree: two upright
// bars with an arrow to either side, black with a white outline so it stays
// visible on the white value column and on the grey margin alike.

#include "res/ProfilegenResources.h"

#include "platform/gdi/GdiApi.h"

#include <array>
#include <cstdint>
#include <cstdlib>
#include <cstring>

namespace profilegen::res {

namespace {

constexpr int kSize = 32;

bool isInk(int x, int y)
{
    const int cx = kDividerHotX;
    const int cy = kDividerHotY;
    // The bars, one pixel apart.
    if ((x == cx - 1 || x == cx + 1) && y >= cy - 7 && y <= cy + 7)
        return true;
    // The shafts.
    if (y == cy && ((x >= cx - 8 && x <= cx - 3) || (x >= cx + 3 && x <= cx + 8)))
        return true;
    // The arrow heads: tips at cx - 8 and cx + 8, three pixels of slope.
    const int dy = std::abs(y - cy);
    if (dy >= 1 && dy <= 3 && (x == cx - 8 + dy || x == cx + 8 - dy))
        return true;
    return false;
}

bool isOutline(int x, int y)
{
    if (isInk(x, y))
        return false;
    for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx)
            if (isInk(x + dx, y + dy))
                return true;
    return false;
}

HBITMAP dibOf(const std::array<std::uint32_t, kSize * kSize>& pixels)
{
    BITMAPINFO bi{};
    bi.bmiHeader = {sizeof(BITMAPINFOHEADER), kSize, -kSize, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
    void* bits = nullptr;
    HBITMAP bitmap = CreateDIBSection(nullptr, &bi, DIB_RGB_COLORS, &bits, nullptr, 0);
    if (bitmap)
        std::memcpy(bits, pixels.data(), sizeof pixels);
    return bitmap;
}

}  // namespace

HCURSOR CreateDividerCursor()
{
    // Colour and mask as the platform combines them: mask white (all bits
    // set) keeps the screen, mask black with a colour paints it.
    std::array<std::uint32_t, kSize * kSize> colour{};
    std::array<std::uint32_t, kSize * kSize> mask{};
    for (int y = 0; y < kSize; ++y)
        for (int x = 0; x < kSize; ++x) {
            const std::size_t i = static_cast<std::size_t>(y * kSize + x);
            if (isInk(x, y)) {
                colour[i] = 0x00000000;
                mask[i] = 0;
            } else if (isOutline(x, y)) {
                colour[i] = 0x00ffffff;
                mask[i] = 0;
            } else {
                colour[i] = 0;
                mask[i] = 0x00ffffff;
            }
        }
    HBITMAP c = dibOf(colour);
    HBITMAP m = dibOf(mask);
    HCURSOR cursor = nullptr;
    if (c && m) {
        ICONINFO ii{FALSE, kDividerHotX, kDividerHotY, m, c};
        cursor = CreateIconIndirect(&ii);
    }
    if (c)
        DeleteObject(c);
    if (m)
        DeleteObject(m);
    return cursor;
}

}  // namespace profilegen::res
