/*
 * Checks the icon decoder on DIBs built by hand or with the fixtures' encoders, and on PNGs. It
 * covers exact pixels and mask bits at every supported depth, PNG alpha kept as stored, each
 * malformed input refused with one named IconError, and every truncated prefix refused.
 */
#include "platform/pe/IconDecoder.h"

#include "IconFixtures.h"

#include <gtest/gtest.h>

using namespace corvane::pe;
using namespace corvane::pe::fixtures;

namespace {

// Opaque 0xAARRGGBB from 0xRRGGBB.
constexpr std::uint32_t opaque(std::uint32_t rgb) { return 0xff000000u | rgb; }

TEST(IconDecoder, OneBitImageReadsBottomUpRowsMsbFirstWithMask)
{
    // 3 x 2 pixels, written out by hand. Rows are padded to 4 bytes and stored
    // bottom row first, in both the colour and the mask half.
    Bytes b;
    // BITMAPINFOHEADER fields in order: size 40, width, height, then planes and bit count as
    // 16-bit values. The six zero dwords are compression, image size, both resolutions, colours
    // used and colours important; colours used 0 means the full two-entry table.
    put32(b, 40);
    put32(b, 3);
    put32(b, 4);  // two image rows plus two mask rows
    put16(b, 1);
    put16(b, 1);
    for (int i = 0; i < 6; ++i)
        put32(b, 0);
    put32(b, 0x00ff0000);                                  // index 0: red (stored B, G, R, 0)
    put32(b, 0x000000ff);                                  // index 1: blue
    // Each row is 3 bits in a 4-byte padded row, read from the top bit: 0x60 is 011 and 0xa0 is
    // 101.
    for (std::uint8_t v : {0x60, 0, 0, 0, 0xa0, 0, 0, 0})  // bottom 0 1 1, top 1 0 1
        b.push_back(v);
    for (std::uint8_t v : {0x80, 0, 0, 0, 0x20, 0, 0, 0})  // bottom 1 0 0, top 0 0 1
        b.push_back(v);

    IconError error = IconError::None;
    const auto image = decodeIconImage(b, &error);
    ASSERT_TRUE(image) << iconErrorName(error);
    ASSERT_EQ(image->width(), 3);
    ASSERT_EQ(image->height(), 2);
    EXPECT_FALSE(image->hasAlpha());
    // Image row 0 is the top stored row, with indexes 1 0 1 under mask bits 0 0 1, so it reads
    // blue, red, then masked blue.
    EXPECT_EQ(image->pixel(0, 0), opaque(0x0000ff));
    EXPECT_EQ(image->pixel(1, 0), opaque(0xff0000));
    EXPECT_EQ(image->pixel(2, 0), 0x000000ffu);  // masked: colour kept, alpha 0
    // Row 1 is the bottom stored row, with indexes 0 1 1 and mask 1 0 0, so the red pixel keeps
    // its colour and loses its alpha.
    EXPECT_EQ(image->pixel(0, 1), 0x00ff0000u);
    EXPECT_EQ(image->pixel(1, 1), opaque(0x0000ff));
    EXPECT_EQ(image->pixel(2, 1), opaque(0x0000ff));
    EXPECT_EQ(image->mask(), (std::vector<std::uint8_t>{0, 0, 1, 1, 0, 0}));
}

// One depth to run. paletteSize entries are written, clrUsed goes into the header, and alpha says
// whether 32-bit pixels carry nonzero alpha.
struct DepthCase {
    const char* name;
    int bitCount;
    int paletteSize;  // 0 for true colour
    std::uint32_t clrUsed;
    bool alpha;  // 32 bits with real alpha
};

class IconDecoderDepth : public ::testing::TestWithParam<DepthCase> {};

// Odd widths exercise the row padding of every depth; a short palette
// (clrUsed) moves where the pixels start.
TEST_P(IconDecoderDepth, DecodesEveryPixelAndMaskBit)
{
    const DepthCase& c = GetParam();
    Dib d;
    d.width = 13;
    d.height = 5;
    d.bitCount = c.bitCount;
    d.clrUsed = c.clrUsed;
    for (int i = 0; i < c.paletteSize; ++i)
        d.palette.push_back(patternColour(i % 64, i / 4));
    std::vector<std::uint32_t> expected;
    for (int y = 0; y < d.height; ++y) {
        for (int x = 0; x < d.width; ++x) {
            // Masked positions follow (x + 2y) % 5, so they shift from row to row.
            const bool masked = (x + 2 * y) % 5 == 0;
            d.mask.push_back(masked ? 1 : 0);
            std::uint32_t colour;
            if (c.bitCount <= 8) {
                // Indexes stay below paletteSize, so the short-palette cases never point past the
                // entries they carry.
                const auto index = static_cast<std::uint32_t>((x * 3 + y) % c.paletteSize);
                d.pixels.push_back(index);
                colour = d.palette[index];
            } else {
                colour = patternColour(x, y);
                // Alpha varies per pixel but is 0 at x = 0, y = 0. That pixel checks that a zero
                // alpha is kept as it is once the image has alpha elsewhere.
                const std::uint32_t a = c.alpha ? static_cast<std::uint32_t>((x * 20 + y) & 0xff) : 0;
                d.pixels.push_back((a << 24) | colour);
            }
            // With real alpha the decoder keeps pixels exactly; otherwise alpha comes from the
            // mask, as in decodeDib.
            if (c.alpha)
                expected.push_back(d.pixels.back());
            else
                expected.push_back(colour | (masked ? 0u : 0xff000000u));
        }
    }
    IconError error = IconError::None;
    const auto image = decodeIconImage(encodeDib(d), &error);
    ASSERT_TRUE(image) << iconErrorName(error);
    EXPECT_EQ(image->hasAlpha(), c.alpha);
    EXPECT_EQ(image->pixels(), expected);
    EXPECT_EQ(image->mask(), d.mask);

    // The probe must report the image height, 5, and the stored depth without decoding.
    const auto info = probeIconImage(encodeDib(d));
    ASSERT_TRUE(info);
    EXPECT_EQ(info->width, 13);
    EXPECT_EQ(info->height, 5);
    EXPECT_EQ(info->bitCount, c.bitCount);
}

// Width 13 forces padding at every depth: 13 bits become 4 bytes, and 39 bytes at 24 bits become
// 40. argbWithoutAlpha writes 32-bit pixels with all-zero alpha, which the decoder treats as
// having no alpha.
INSTANTIATE_TEST_SUITE_P(
    Depths, IconDecoderDepth,
    ::testing::Values(DepthCase{"mono", 1, 2, 0, false}, DepthCase{"nibble", 4, 16, 0, false},
                      DepthCase{"nibbleShortPalette", 4, 5, 5, false}, DepthCase{"byte", 8, 256, 0, false},
                      DepthCase{"byteShortPalette", 8, 20, 20, false}, DepthCase{"rgb", 24, 0, 0, false},
                      DepthCase{"rgbWithHintPalette", 24, 3, 3, false}, DepthCase{"argb", 32, 0, 0, true},
                      DepthCase{"argbWithoutAlpha", 32, 0, 0, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(IconDecoder, PngKeepsStraightAlphaAndMasksTransparentPixels)
{
    // Alpha values such as 0x80, 0x01 and 0x7f must come back unchanged, so no premultiplication
    // takes place. Only the pixel with alpha 0 is masked.
    const std::vector<std::uint32_t> argb = {0xff102030, 0x80405060, 0x00000000, 0x01ffffff, 0xfe0000ff, 0x7f00ff00};
    IconError error = IconError::None;
    const auto image = decodeIconImage(encodePng(3, 2, argb), &error);
    ASSERT_TRUE(image) << iconErrorName(error);
    EXPECT_TRUE(image->hasAlpha());
    EXPECT_EQ(image->pixels(), argb);
    EXPECT_EQ(image->mask(), (std::vector<std::uint8_t>{0, 0, 1, 0, 0, 0}));
    const auto info = probeIconImage(encodePng(3, 2, argb));
    ASSERT_TRUE(info);
    EXPECT_TRUE(info->png);
    // 32 is probePng's channel count times bit depth, capped at 32.
    EXPECT_EQ(info->bitCount, 32);
}

// A valid 4 x 4, 8-bit image with a full palette: 40 header bytes, 1024 palette bytes, 16 pixel
// bytes and 16 mask bytes, 1096 bytes in all. The malformed cases patch this image.
Bytes validDib()
{
    Dib d;
    d.width = 4;
    d.height = 4;
    d.bitCount = 8;
    d.palette.assign(256, 0x123456);
    d.pixels.assign(16, 7);
    return encodeDib(d);
}

struct BadCase {
    const char* name;
    std::function<Bytes()> make;
    IconError error;
};

class IconDecoderMalformed : public ::testing::TestWithParam<BadCase> {};

TEST_P(IconDecoderMalformed, IsRefusedWithItsReason)
{
    const Bytes bytes = GetParam().make();
    IconError error = IconError::None;
    EXPECT_FALSE(decodeIconImage(bytes, &error));
    EXPECT_EQ(error, GetParam().error) << iconErrorName(error);
    error = IconError::None;
    // The probe may accept what decoding refuses, such as a PNG with broken compressed data, but
    // when it refuses it must give a reason.
    if (!probeIconImage(bytes, &error)) {
        EXPECT_NE(error, IconError::None);
    }
}

// Offsets follow the header layout: 0 is size, 4 width, 8 height, 16 compression and 32 colours
// used.
Bytes patched(std::size_t off, std::uint32_t value)
{
    Bytes b = validDib();
    set32(b, off, value);
    return b;
}

Bytes pngWithBrokenData()
{
    Bytes b = encodePng(8, 8, std::vector<std::uint32_t>(64, 0xff00ff00));
    // Flip bytes inside the compressed data (after the 33-byte signature and
    // IHDR, past the IDAT length and tag).
    for (std::size_t i = 41; i < b.size() - 12; ++i)
        b[i] ^= 0x5a;
    return b;
}

// 0xfffffffc and 0xfffffff8 read as -4 and -8. hugeHeight halves to 0x3fffffff, past the limit.
// Width 1000 passes the size limit but needs 1000-byte rows, 4000 bytes that the image lacks. 257
// colours exceed an 8-bit table.
INSTANTIATE_TEST_SUITE_P(
    Cases, IconDecoderMalformed,
    ::testing::Values(BadCase{"empty", [] { return Bytes{}; }, IconError::Truncated},
                      BadCase{"shortHeader",
                              [] {
                                  Bytes b = validDib();
                                  b.resize(39);
                                  return b;
                              },
                              IconError::Truncated},
                      BadCase{"headerSizeBeyondData", [] { return patched(0, 0x10000); }, IconError::Truncated},
                      BadCase{"headerSizeTooSmall", [] { return patched(0, 20); }, IconError::BadImageHeader},
                      BadCase{"coreHeader", [] { return patched(0, 12); }, IconError::UnsupportedFormat},
                      BadCase{"zeroWidth", [] { return patched(4, 0); }, IconError::BadImageHeader},
                      BadCase{"negativeWidth", [] { return patched(4, 0xfffffffc); }, IconError::BadImageHeader},
                      BadCase{"topDownHeight", [] { return patched(8, 0xfffffff8); }, IconError::BadImageHeader},
                      BadCase{"heightWithoutMaskHalf", [] { return patched(8, 1); }, IconError::BadImageHeader},
                      BadCase{"hugeWidth", [] { return patched(4, 0x7fffffff); }, IconError::TooLarge},
                      BadCase{"hugeHeight", [] { return patched(8, 0x7ffffffe); }, IconError::TooLarge},
                      BadCase{"rleCompressed", [] { return patched(16, 1); }, IconError::UnsupportedFormat},
                      BadCase{"sixteenBits",
                              [] {
                                  Bytes b = validDib();
                                  // Byte 14 is the low byte of the 16-bit bit count.
                                  b[14] = 16;
                                  return b;
                              },
                              IconError::UnsupportedFormat},
                      BadCase{"bitCountSeven",
                              [] {
                                  Bytes b = validDib();
                                  b[14] = 7;
                                  return b;
                              },
                              IconError::BadImageHeader},
                      BadCase{"paletteBiggerThanDepth", [] { return patched(32, 257); }, IconError::BadImageHeader},
                      BadCase{"paletteCountOverflow", [] { return patched(32, 0xffffffff); },
                              IconError::BadImageHeader},
                      BadCase{"maskOneByteShort",
                              [] {
                                  Bytes b = validDib();
                                  // Drops the last byte of the last mask row, so the final range
                                  // check in parseDib fails.
                                  b.pop_back();
                                  return b;
                              },
                              IconError::Truncated},
                      BadCase{"widthBeyondRows", [] { return patched(4, 1000); }, IconError::Truncated},
                      BadCase{"pngSignatureOnly",
                              [] {
                                  Bytes b = encodePng(2, 2, {0, 0, 0, 0});
                                  // Eight bytes hold only the signature, too few for the 29 bytes
                                  // probePng needs.
                                  b.resize(8);
                                  return b;
                              },
                              IconError::BadPng},
                      BadCase{"pngBrokenData", pngWithBrokenData, IconError::BadPng},
                      BadCase{"pngTooWide", [] { return encodePng(2000, 1, std::vector<std::uint32_t>(2000, 0)); },
                              IconError::TooLarge},
                      BadCase{"pngZeroHeight",
                              [] {
                                  Bytes b = encodePng(2, 2, {0, 0, 0, 0});
                                  // Offset 20 is the IHDR height.
                                  set32(b, 20, 0);
                                  return b;
                              },
                              IconError::BadPng}),
    [](const auto& info) { return std::string(info.param.name); });

// Every prefix of a valid image that cuts into its pixels is refused
// cleanly. (A PNG that only lacks its 12-byte end chunk still holds the whole
// image, and libpng accepts it.)
TEST(IconDecoder, EveryTruncationIsRefused)
{
    // Every DIB prefix is tried. For the PNG, cut 12 leaves out the prefixes that lack only the
    // end chunk.
    std::vector<std::uint32_t> argb(9 * 9, 0xff336699);
    Dib d;
    d.width = 9;
    d.height = 9;
    d.bitCount = 32;
    d.pixels = argb;
    const Bytes png = encodePng(9, 9, argb);
    for (const auto& [full, cut] : {std::pair{encodeDib(d), std::size_t{0}}, std::pair{png, std::size_t{12}}}) {
        ASSERT_TRUE(decodeIconImage(full));
        // PNG prefixes under 8 bytes lose the signature and fail as truncated DIBs, which still
        // sets an error.
        for (std::size_t n = 0; n + cut < full.size(); ++n) {
            const Bytes prefix(full.begin(), full.begin() + static_cast<std::ptrdiff_t>(n));
            IconError error = IconError::None;
            EXPECT_FALSE(decodeIconImage(prefix, &error)) << n;
            EXPECT_NE(error, IconError::None) << n;
        }
    }
}

}  // namespace
