#pragma once
// A decoded icon image: 32-bit pixels plus the icon's 1-bit AND mask.
//
// Pixels are straight (not premultiplied) ARGB held in a std::uint32_t as
// 0xAARRGGBB, so a pixel reads the same on any byte order. The mask holds one
// byte per pixel: 1 where the AND bit is set (the screen shows through, or is
// inverted where the colour is not black), 0 where the colour is drawn.
//
// hasAlpha() says whether the alpha channel is meaningful. When it is false
// the image came without real alpha (palette, 24-bit, or 32-bit with every
// alpha byte zero) and alpha is derived from the mask: 255 where the mask is
// 0, 0 where it is 1. Either way the pixels can be composited with alpha; the
// mask is kept for callers that draw the classic AND/XOR way.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace corvane::pe {

class IconImage {
public:
    // Largest width or height an icon image may have. The format itself stops
    // at 256 in its directory bytes; PNG-compressed images can claim more, and
    // the cap keeps a hostile header from asking for gigabytes.
    static constexpr int kMaxDimension = 1024;

    // An image of the given size, all pixels transparent black and the mask
    // set everywhere; nothing when the size is not within 1..kMaxDimension.
    static std::optional<IconImage> create(int width, int height);

    int width() const { return m_width; }
    int height() const { return m_height; }
    bool hasAlpha() const { return m_hasAlpha; }
    void setHasAlpha(bool value) { m_hasAlpha = value; }

    // Rows run top to bottom. y must lie in 0..height()-1.
    std::span<std::uint32_t> scanline(int y);
    std::span<const std::uint32_t> scanline(int y) const;
    std::span<std::uint8_t> maskScanline(int y);
    std::span<const std::uint8_t> maskScanline(int y) const;

    std::uint32_t pixel(int x, int y) const { return scanline(y)[static_cast<std::size_t>(x)]; }
    bool masked(int x, int y) const { return maskScanline(y)[static_cast<std::size_t>(x)] != 0; }

    const std::vector<std::uint32_t>& pixels() const { return m_pixels; }
    const std::vector<std::uint8_t>& mask() const { return m_mask; }

    // A copy at the given size, box-filtered: every target pixel averages the
    // source area it covers (weighted by coverage, in premultiplied alpha), so
    // shrinking 32 to 16 averages 2 x 2 blocks and enlarging repeats pixels.
    // A target pixel is masked when at least half of its area was masked.
    // Averaging produces partial alpha at edges, so the result has meaningful
    // alpha when the source had it or when any partial alpha arose.
    // Returns a plain copy when the size is unchanged; nothing for a size
    // outside 1..kMaxDimension.
    std::optional<IconImage> scaled(int width, int height) const;

private:
    IconImage(int width, int height);

    int m_width = 0;
    int m_height = 0;
    bool m_hasAlpha = false;
    std::vector<std::uint32_t> m_pixels;
    std::vector<std::uint8_t> m_mask;
};

}  // namespace corvane::pe
