#include "platform/pe/IconImage.h"

#include <gtest/gtest.h>

using corvane::pe::IconImage;

namespace {

IconImage filled(int w, int h, std::uint32_t argb, std::uint8_t mask, bool hasAlpha)
{
    auto image = IconImage::create(w, h);
    for (int y = 0; y < h; ++y) {
        for (auto& p : image->scanline(y))
            p = argb;
        for (auto& m : image->maskScanline(y))
            m = mask;
    }
    image->setHasAlpha(hasAlpha);
    return *image;
}

TEST(IconImage, RefusesSizesOutsideTheCap)
{
    EXPECT_FALSE(IconImage::create(0, 16));
    EXPECT_FALSE(IconImage::create(16, -1));
    EXPECT_FALSE(IconImage::create(IconImage::kMaxDimension + 1, 1));
    EXPECT_TRUE(IconImage::create(IconImage::kMaxDimension, 1));
    EXPECT_FALSE(filled(2, 2, 0, 0, false).scaled(0, 2));
}

TEST(IconImage, ShrinkingAveragesInPremultipliedAlpha)
{
    auto image = IconImage::create(2, 2);
    image->scanline(0)[0] = 0xffff0000;  // opaque red
    image->scanline(0)[1] = 0x0000ff00;  // transparent green: must not tint the result
    image->scanline(1)[0] = 0xff0000ff;  // opaque blue
    image->scanline(1)[1] = 0x80ffffff;  // half-transparent white
    for (int y = 0; y < 2; ++y)
        for (auto& m : image->maskScanline(y))
            m = 0;
    image->maskScanline(0)[1] = 1;
    image->setHasAlpha(true);

    const auto out = image->scaled(1, 1);
    ASSERT_TRUE(out);
    // alpha (255 + 0 + 255 + 128) / 4; red (255*255 + 255*128) / 638, green 255*128 / 638.
    EXPECT_EQ(out->pixel(0, 0), 0xa0993399u);
    EXPECT_FALSE(out->masked(0, 0));  // one masked pixel of four
    EXPECT_TRUE(out->hasAlpha());
}

// Weights of every target pixel must add up exactly, whatever the ratio.
TEST(IconImage, UniformImageStaysUniformAtAnySize)
{
    const IconImage source = filled(16, 16, 0xff3a5c7e, 0, false);
    for (const auto& [w, h] : {std::pair{16, 15}, {15, 16}, {7, 3}, {48, 48}, {1, 1}, {33, 17}}) {
        const auto out = source.scaled(w, h);
        ASSERT_TRUE(out);
        ASSERT_EQ(out->width(), w);
        ASSERT_EQ(out->height(), h);
        EXPECT_EQ(out->pixels(), std::vector<std::uint32_t>(static_cast<std::size_t>(w * h), 0xff3a5c7e))
            << w << "x" << h;
        EXPECT_EQ(out->mask(), std::vector<std::uint8_t>(static_cast<std::size_t>(w * h), 0));
        EXPECT_FALSE(out->hasAlpha());
    }
}

TEST(IconImage, SqueezingSixteenRowsIntoFifteenBlendsNeighbours)
{
    // Rows alternate black and white; target row 0 covers source row 0 and a
    // fifteenth of row 1.
    auto image = IconImage::create(1, 16);
    for (int y = 0; y < 16; ++y) {
        image->scanline(y)[0] = y % 2 ? 0xffffffff : 0xff000000;
        image->maskScanline(y)[0] = 0;
    }
    const auto out = image->scaled(1, 15);
    ASSERT_TRUE(out);
    EXPECT_EQ(out->pixel(0, 0), 0xff101010u);   // 255 * 1/16, rounded
    EXPECT_EQ(out->pixel(0, 14), 0xffefefefu);  // 255 * 15/16, rounded
}

TEST(IconImage, MaskFollowsTheCoveredAreaAndEdgesGainAlpha)
{
    // Top opaque, bottom masked, no real alpha: one row from both is half
    // covered, so it is masked and gets partial alpha.
    auto image = IconImage::create(1, 2);
    image->scanline(0)[0] = 0xffffffff;
    image->maskScanline(0)[0] = 0;
    image->scanline(1)[0] = 0x00000000;
    image->maskScanline(1)[0] = 1;
    const auto out = image->scaled(1, 1);
    ASSERT_TRUE(out);
    EXPECT_TRUE(out->masked(0, 0));
    EXPECT_EQ(out->pixel(0, 0) >> 24, 128u);
    EXPECT_TRUE(out->hasAlpha());

    // Fully masked areas keep their colour (XOR pixels invert the screen).
    const auto xorArea = filled(4, 4, 0x00ffffff, 1, false).scaled(2, 2);
    ASSERT_TRUE(xorArea);
    EXPECT_EQ(xorArea->pixel(1, 1), 0x00ffffffu);
    EXPECT_TRUE(xorArea->masked(1, 1));
}

TEST(IconImage, EnlargingRepeatsPixels)
{
    auto image = IconImage::create(2, 1);
    image->scanline(0)[0] = 0xff0000ff;
    image->scanline(0)[1] = 0xffff0000;
    image->maskScanline(0)[0] = 0;
    image->maskScanline(0)[1] = 1;
    const auto out = image->scaled(4, 2);
    ASSERT_TRUE(out);
    EXPECT_EQ(out->pixels(), (std::vector<std::uint32_t>{0xff0000ff, 0xff0000ff, 0xffff0000, 0xffff0000, 0xff0000ff,
                                                         0xff0000ff, 0xffff0000, 0xffff0000}));
    EXPECT_EQ(out->mask(), (std::vector<std::uint8_t>{0, 0, 1, 1, 0, 0, 1, 1}));
}

}  // namespace
