#pragma once
// A logical font: the description a program asked for (LOGFONTA) realized on
// an installed face at a pixel size. This is the object behind an HFONT.
// Heights follow the platform: a negative lfHeight is the character (em)
// height in pixels, a positive one the cell height, 0 a default size.

#include <memory>
#include <string>
#include <string_view>

#include "platform/gdi/GdiObject.h"
#include "platform/gdi/font/FontTypes.h"
#include "platform/gdi/font/GlyphCache.h"

namespace corvane::gdi {

// Text coordinates and widths stay within +-2^28 pixels: sums of advances
// saturate there, so huge texts or caller-given spacing cannot overflow.
constexpr int kMaxTextCoordinate = 1 << 28;
constexpr int clampTextCoordinate(long long v)
{
    return static_cast<int>(v < -kMaxTextCoordinate ? -kMaxTextCoordinate
                                                    : (v > kMaxTextCoordinate ? kMaxTextCoordinate : v));
}
constexpr int addTextWidths(int a, int b) { return clampTextCoordinate(static_cast<long long>(a) + b); }

// How text layout measures: whole-pixel advances without kerning, so the
// width of a string is the sum of its characters' advances.
class TextMeasurer {
public:
    virtual ~TextMeasurer() = default;
    virtual int advance(char32_t codePoint) const = 0;
    virtual int lineHeight() const = 0;
    virtual int averageCharWidth() const = 0;
    int textWidth(std::string_view utf8) const;
};

class Font final : public GdiObject, public TextMeasurer {
public:
    explicit Font(const LOGFONTA& logFont);

    ObjectKind kind() const override { return ObjectKind::Font; }
    // GetObject: the LOGFONTA, or as much of it as the buffer holds.
    int describe(int size, void* out) const override;

    const LOGFONTA& logFont() const { return logFont_; }
    const TEXTMETRICA& textMetrics() const { return metrics_; }
    // The family the font is drawn with (what GetTextFace reports).
    const std::string& faceName() const { return faceName_; }
    bool underline() const { return logFont_.lfUnderline != 0; }
    bool strikeOut() const { return logFont_.lfStrikeOut != 0; }

    // Null only when no font file at all could be found.
    GlyphCache* glyphs() const { return glyphs_.get(); }

    int advance(char32_t codePoint) const override;
    int lineHeight() const override { return metrics_.tmHeight; }
    int averageCharWidth() const override { return metrics_.tmAveCharWidth; }

    // The character size dialog units are based on: the average advance of
    // "A".."Z" and "a".."z" (rounded up half a character) and the cell height.
    SIZE dialogBaseUnits() const;

    // Where underline and strike-out lines sit, relative to the baseline.
    int underlineOffset() const;
    int underlineThickness() const;
    int strikeoutOffset() const;
    int strikeoutThickness() const;

private:
    LOGFONTA logFont_;
    std::shared_ptr<GlyphCache> glyphs_;
    TEXTMETRICA metrics_{};
    std::string faceName_;
};

// A point size in pixels at the screen's 96 dots per inch: round(p * 96 / 72).
int pointsToPixels(int points);

}  // namespace corvane::gdi
