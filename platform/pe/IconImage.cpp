/*
 * Creates icon images within the size cap and hands out rows of pixels and mask as spans into flat
 * row-major vectors. scaled box-filters a copy to a new size. axisTaps first gives each target
 * column and row its covering source pixels with integer weights. Each target pixel then sums,
 * over the product of its row and column taps, its alpha, premultiplied colour, plain colour and
 * mask coverage.
 */
#include "platform/pe/IconImage.h"

#include <algorithm>

namespace corvane::pe {

namespace {

// Both sides must lie in 1..1024.
bool validSize(int width, int height)
{
    return width >= 1 && height >= 1 && width <= IconImage::kMaxDimension && height <= IconImage::kMaxDimension;
}

// A source pixel index and its overlap with the target pixel, in units of the common grid.
struct Tap {
    int index;
    std::uint32_t weight;
};

// Coverage weights of source pixels for each target pixel along one axis.
// Target pixel i spans [i*src, (i+1)*src) and source pixel j spans
// [j*dst, (j+1)*dst) on a common grid of src*dst units, so every overlap is an
// integer and the weights of one target pixel add up to `src`.
std::vector<std::vector<Tap>> axisTaps(int src, int dst)
{
    std::vector<std::vector<Tap>> taps(static_cast<std::size_t>(dst));
    for (int i = 0; i < dst; ++i) {
        const long begin = static_cast<long>(i) * src;
        const long end = begin + src;
        // Starts at the source pixel containing the target's start. With src 16, dst 15, target 0
        // spans [0,16): source 0 spans [0,15) for weight 15, source 1 spans [15,30) for weight 1,
        // and source 2 starts at 30 and stops the loop. The weights add up to 16. When enlarging 2
        // to 4, target 1 spans [2,4) and takes source 0 alone with weight 2.
        for (int j = static_cast<int>(begin / dst); j < src; ++j) {
            const long srcBegin = static_cast<long>(j) * dst;
            const long srcEnd = srcBegin + dst;
            if (srcBegin >= end)
                break;
            const long overlap = std::min(end, srcEnd) - std::max(begin, srcBegin);
            if (overlap > 0)
                taps[static_cast<std::size_t>(i)].push_back({j, static_cast<std::uint32_t>(overlap)});
        }
    }
    return taps;
}

}  // namespace

// The constructor does no size check; create and scaled validate the size first. Pixels start as 0
// (transparent black) and the mask as 1.
IconImage::IconImage(int width, int height)
    : m_width(width), m_height(height), m_pixels(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), 0),
      m_mask(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), 1)
{
}

std::optional<IconImage> IconImage::create(int width, int height)
{
    if (!validSize(width, height))
        return std::nullopt;
    return IconImage(width, height);
}

std::span<std::uint32_t> IconImage::scanline(int y)
{
    // Row y occupies elements y*width up to y*width+width-1 of the flat vector.
    return std::span<std::uint32_t>(m_pixels).subspan(static_cast<std::size_t>(y) * static_cast<std::size_t>(m_width),
                                                      static_cast<std::size_t>(m_width));
}

std::span<const std::uint32_t> IconImage::scanline(int y) const
{
    return std::span<const std::uint32_t>(m_pixels).subspan(
        static_cast<std::size_t>(y) * static_cast<std::size_t>(m_width), static_cast<std::size_t>(m_width));
}

std::span<std::uint8_t> IconImage::maskScanline(int y)
{
    return std::span<std::uint8_t>(m_mask).subspan(static_cast<std::size_t>(y) * static_cast<std::size_t>(m_width),
                                                   static_cast<std::size_t>(m_width));
}

std::span<const std::uint8_t> IconImage::maskScanline(int y) const
{
    return std::span<const std::uint8_t>(m_mask).subspan(
        static_cast<std::size_t>(y) * static_cast<std::size_t>(m_width), static_cast<std::size_t>(m_width));
}

std::optional<IconImage> IconImage::scaled(int width, int height) const
{
    if (!validSize(width, height))
        return std::nullopt;
    // The copy keeps hasAlpha as well as pixels and mask.
    if (width == m_width && height == m_height)
        return *this;

    IconImage out(width, height);
    const auto xTaps = axisTaps(m_width, width);
    const auto yTaps = axisTaps(m_height, height);
    // Every target pixel's weights add up to the source area.
    const std::uint64_t total = static_cast<std::uint64_t>(m_width) * static_cast<std::uint64_t>(m_height);
    bool partialAlpha = false;

    for (int y = 0; y < height; ++y) {
        auto row = out.scanline(y);
        auto maskRow = out.maskScanline(y);
        for (int x = 0; x < width; ++x) {
            // Colour weighted by alpha (premultiplied), and plain colour for
            // areas without any alpha so that masked XOR colours survive.
            std::uint64_t sumA = 0, sumR = 0, sumG = 0, sumB = 0;
            std::uint64_t plainR = 0, plainG = 0, plainB = 0, sumMask = 0;
            for (const Tap& ty : yTaps[static_cast<std::size_t>(y)]) {
                const auto srcRow = scanline(ty.index);
                const auto srcMask = maskScanline(ty.index);
                for (const Tap& tx : xTaps[static_cast<std::size_t>(x)]) {
                    // The sums stay below 255 * 255 * 1024 * 1024, well within 64 bits.
                    const std::uint64_t w = static_cast<std::uint64_t>(ty.weight) * tx.weight;
                    const std::uint32_t p = srcRow[static_cast<std::size_t>(tx.index)];
                    const std::uint64_t a = p >> 24, r = (p >> 16) & 0xff, g = (p >> 8) & 0xff, b = p & 0xff;
                    sumA += a * w;
                    sumR += r * a * w;
                    sumG += g * a * w;
                    sumB += b * a * w;
                    plainR += r * w;
                    plainG += g * w;
                    plainB += b * w;
                    sumMask += srcMask[static_cast<std::size_t>(tx.index)] ? w : 0;
                }
            }
            // Rounded mean alpha; in the 2 x 2 test, 638 over 4 rounds to 160 (0xa0).
            const std::uint32_t a = static_cast<std::uint32_t>((sumA + total / 2) / total);
            std::uint32_t r, g, b;
            // Dividing by the alpha sum undoes the premultiplication, so fully transparent sources
            // add no tint: red is (255*255 + 255*128) / 638, rounded to 153.
            if (sumA > 0) {
                r = static_cast<std::uint32_t>((sumR + sumA / 2) / sumA);
                g = static_cast<std::uint32_t>((sumG + sumA / 2) / sumA);
                b = static_cast<std::uint32_t>((sumB + sumA / 2) / sumA);
            } else {
                // When every covered pixel has zero alpha, the plain average keeps masked XOR
                // colours such as 0x00ffffff unchanged.
                r = static_cast<std::uint32_t>((plainR + total / 2) / total);
                g = static_cast<std::uint32_t>((plainG + total / 2) / total);
                b = static_cast<std::uint32_t>((plainB + total / 2) / total);
            }
            if (a != 0 && a != 255)
                partialAlpha = true;
            row[static_cast<std::size_t>(x)] = (a << 24) | (r << 16) | (g << 8) | b;
            // Masked when at least half the area was masked: 1 of 2 rows gives 2 >= 2, masked, but
            // 1 of 4 pixels gives 2 < 4, not masked.
            maskRow[static_cast<std::size_t>(x)] = sumMask * 2 >= total ? 1 : 0;
        }
    }
    // Alpha counts as meaningful if the source had it or if averaging produced any value other
    // than 0 and 255.
    out.m_hasAlpha = m_hasAlpha || partialAlpha;
    return out;
}

}  // namespace corvane::pe
