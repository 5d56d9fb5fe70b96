#include "platform/gdi/font/Font.h"

#include <climits>
#include <gtest/gtest.h>

#include "platform/gdi/font/FontLibrary.h"
#include "TestFonts.h"

using namespace corvane::gdi;
using namespace corvane::gdi::testing;

namespace {

class FontTest : public ::testing::Test {
protected:
    void SetUp() override { pinLiberationSans(); }
};

TEST(FontSizes, PointsBecomePixelsAt96Dpi)
{
    EXPECT_EQ(pointsToPixels(8), 11);
    EXPECT_EQ(pointsToPixels(9), 12);
    EXPECT_EQ(pointsToPixels(10), 13);
    EXPECT_EQ(pointsToPixels(12), 16);
}

// Liberation Sans: 2048 units per em, win ascent 1854, win descent 434, average width 1187.
TEST_F(FontTest, MetricsFollowTheHeightConvention)
{
    struct Case {
        LONG height;
        LONG tmHeight, ascent, descent, internalLeading, externalLeading, aveCharWidth;
    };
    const Case cases[] = {
        {-11, 13, 10, 3, 2, 0, 6},  // 8 point character height
        {13, 13, 10, 3, 2, 0, 6},   // the same font asked by its cell height
        {16, 16, 13, 3, 2, 0, 8},   // cell 16 is em 14
        {-16, 19, 15, 4, 3, 1, 9},  // line gap 67 units rounds up to a pixel
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.height);
        Font font(logFont("Liberation Sans", c.height));
        const TEXTMETRICA& tm = font.textMetrics();
        EXPECT_EQ(tm.tmHeight, c.tmHeight);
        EXPECT_EQ(tm.tmAscent, c.ascent);
        EXPECT_EQ(tm.tmDescent, c.descent);
        EXPECT_EQ(tm.tmInternalLeading, c.internalLeading);
        EXPECT_EQ(tm.tmExternalLeading, c.externalLeading);
        EXPECT_EQ(tm.tmAveCharWidth, c.aveCharWidth);
        EXPECT_EQ(tm.tmWeight, FW_NORMAL);
        EXPECT_GT(tm.tmMaxCharWidth, tm.tmAveCharWidth);
    }
}

TEST_F(FontTest, ClassicFacesFallBackToLiberationSans)
{
    for (const char* face :
         {"Tahoma", "MS Sans Serif", "MS Shell Dlg", "Microsoft Sans Serif", "Arial", "tahoma", ""}) {
        SCOPED_TRACE(face);
        Font font(logFont(face, -11));
        EXPECT_EQ(font.faceName(), "Liberation Sans");
        ASSERT_NE(font.glyphs(), nullptr);
        EXPECT_EQ(font.glyphs()->face().path(), kSansRegular);
    }
}

TEST(FontMatching, OtherFacesFallBackByKind)
{
    Font courier(logFont("Courier New", -13));
    EXPECT_EQ(courier.faceName(), "Liberation Mono");
    LOGFONTA roman = logFont("No Such Face", -13);
    roman.lfPitchAndFamily = VARIABLE_PITCH | FF_ROMAN;
    EXPECT_EQ(Font(roman).faceName(), "Liberation Serif");
    // An installed family is used as it is, not replaced.
    EXPECT_EQ(Font(logFont("DejaVu Sans", -13)).faceName(), "DejaVu Sans");
}

TEST(FontMatching, FamilyExistsOnlyWhenInstalled)
{
    FontMatcher& m = FontLibrary::instance().matcher();
    pinLiberationSans();
    m.pinFace("Tahoma", false, false, kSansRegular);
    EXPECT_TRUE(m.familyInstalled("Liberation Sans"));
    EXPECT_TRUE(m.familyInstalled("dejavu sans"));
    EXPECT_FALSE(m.familyInstalled("Tahoma"));  // neither a substitute nor a pin makes it exist
    EXPECT_FALSE(m.familyInstalled("MS Sans Serif"));
    EXPECT_FALSE(m.familyInstalled(""));
    const auto families = m.installedFamilies();
    EXPECT_NE(std::find(families.begin(), families.end(), "Liberation Sans"), families.end());
    EXPECT_EQ(std::find(families.begin(), families.end(), "Tahoma"), families.end());
    m.clearPins();
}

TEST_F(FontTest, BoldUsesTheBoldFileOrSynthesizesIt)
{
    Font regular(logFont("Tahoma", -11));
    Font bold(logFont("Tahoma", -11, FW_BOLD));
    ASSERT_NE(bold.glyphs(), nullptr);
    EXPECT_EQ(bold.glyphs()->face().path(), kSansBold);
    EXPECT_FALSE(bold.glyphs()->syntheticBold());
    EXPECT_EQ(bold.textMetrics().tmWeight, FW_BOLD);
    EXPECT_GT(bold.textWidth("Background Color"), regular.textWidth("Background Color"));

    // Only a regular file pinned: bold is drawn emboldened from it.
    FontMatcher& m = FontLibrary::instance().matcher();
    m.clearPins();
    m.pinFace("Liberation Sans", false, false, kSansRegular);
    Font synthetic(logFont("Tahoma", -11, FW_BOLD));
    ASSERT_NE(synthetic.glyphs(), nullptr);
    EXPECT_EQ(synthetic.glyphs()->face().path(), kSansRegular);
    EXPECT_TRUE(synthetic.glyphs()->syntheticBold());
    EXPECT_GT(synthetic.textWidth("Background Color"), regular.textWidth("Background Color"));
}

TEST_F(FontTest, DialogBaseUnitsMatchTheClassicEightPointFace)
{
    // The classic 8 point dialog face has 6 x 13 dialog base units; the
    // fallback keeps dialog layouts at their intended size.
    Font font(logFont("MS Sans Serif", -11));
    const SIZE units = font.dialogBaseUnits();
    EXPECT_EQ(units.cx, 6);
    EXPECT_EQ(units.cy, 13);
}

TEST_F(FontTest, InvalidBytesMeasureAsReplacementCharacter)
{
    Font font(logFont("Liberation Sans", -11));
    const int replacement = font.textWidth("\xEF\xBF\xBD");
    ASSERT_GT(replacement, 0);
    EXPECT_EQ(font.textWidth("\xFF"), replacement);
    EXPECT_EQ(font.textWidth("\xC3"
                             "A"),
              replacement + font.textWidth("A"));            // truncated sequence
    EXPECT_EQ(font.textWidth("\xC0\x80"), 2 * replacement);  // overlong: two bad bytes
    EXPECT_EQ(font.textWidth("\xC3\xA9"), font.textWidth("\xC3\xA9"));
    EXPECT_NE(font.textWidth("\xC3\xA9"), 2 * replacement);  // a real two-byte letter
    EXPECT_EQ(font.textWidth("\t\r\n"), 0);                  // controls draw nothing
}

TEST_F(FontTest, HostileSizesAreClamped)
{
    for (LONG h : {LONG(INT_MIN), LONG(INT_MAX), LONG(-100000), LONG(1)}) {
        SCOPED_TRACE(h);
        LOGFONTA lf = logFont("Liberation Sans", h);
        lf.lfWidth = h;
        Font font(lf);
        EXPECT_GT(font.textMetrics().tmHeight, 0);
        EXPECT_LE(font.textMetrics().tmHeight, 2 * GlyphCache::kMaxPixelSize);
        font.textWidth("W");
    }
    // An unterminated face name is read within its field.
    LOGFONTA lf{};
    lf.lfHeight = -11;
    std::fill(std::begin(lf.lfFaceName), std::end(lf.lfFaceName), 'x');
    EXPECT_EQ(Font(lf).faceName(), "Liberation Sans");
}

TEST_F(FontTest, FontsOfTheSameSizeShareOneGlyphCache)
{
    Font a(logFont("Tahoma", -11));
    Font b(logFont("MS Shell Dlg", -11));
    Font c(logFont("Tahoma", -12));
    EXPECT_EQ(a.glyphs(), b.glyphs());
    EXPECT_NE(a.glyphs(), c.glyphs());

    const Glyph& g = a.glyphs()->glyph('H');
    EXPECT_EQ(&g, &a.glyphs()->glyph('H'));
    EXPECT_GT(g.width, 0);
    EXPECT_EQ(g.top, 8);  // cap height of Liberation Sans at 11 pixels
    EXPECT_EQ(g.coverage.size(), static_cast<std::size_t>(g.width * g.height));
    // Not in any installed face: the face's missing-glyph box.
    const Glyph& missing = a.glyphs()->glyph(0x4E2D);
    EXPECT_GT(missing.advance, 0);
    EXPECT_GT(missing.width, 0);
    // U+FFFD (drawn for invalid bytes) is not in Liberation Sans: it comes from a
    // face that has it, so it is not the box.
    const Glyph& replacement = a.glyphs()->glyph(0xFFFD);
    EXPECT_GT(replacement.width, 0);
    EXPECT_NE(replacement.coverage, missing.coverage);
}

}  // namespace

namespace {

TEST_F(FontTest, GlyphCacheStaysBoundedForManyDistinctCharacters)
{
    Font font(logFont("Liberation Sans", -11));
    GlyphCache* cache = font.glyphs();
    ASSERT_NE(cache, nullptr);
    for (char32_t c = 0xE000; c < 0xE000 + GlyphCache::kMaxOtherGlyphs + 100; ++c)
        cache->glyph(c);
    EXPECT_LE(cache->size(), 256 + GlyphCache::kMaxOtherGlyphs);
    EXPECT_GT(cache->glyph(0xE001).advance, 0);  // evicted glyphs come back
}

}  // namespace
