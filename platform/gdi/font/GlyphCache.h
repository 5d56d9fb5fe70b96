#pragma once
// The glyphs of one face at one pixel size (with synthetic bold or slant when
// the face lacks them), rendered by FreeType with grayscale antialiasing on
// first use and kept for the life of the cache. Fonts that realize the same
// face, size and synthesis share one cache (see FontLibrary).

#include <array>
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "platform/gdi/font/FontFace.h"

namespace corvane::gdi {

struct Glyph {
    int advance = 0;  // pen movement in whole pixels
    int left = 0;     // bitmap origin relative to the pen, x to the right
    int top = 0;      // bitmap top above the baseline
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> coverage;  // width * height, 0..255, row by row
};

// Metrics of the face at this size, in pixels.
struct ScaledFontMetrics {
    int ppemX = 0;
    int ppemY = 0;
    int ascent = 0;
    int descent = 0;
    int externalLeading = 0;
    int avgCharWidth = 0;
    int maxCharWidth = 0;
    int underlineOffset = 0;  // below the baseline
    int underlineThickness = 1;
    int strikeoutOffset = 0;  // above the baseline
    int strikeoutThickness = 1;
};

struct GlyphCacheKey {
    const FontFace* face;
    int ppemX;
    int ppemY;
    bool syntheticBold;
    bool syntheticItalic;
    bool operator==(const GlyphCacheKey&) const = default;
};

class GlyphCache {
public:
    // Pixel sizes above this are clamped: a hostile height never makes a
    // glyph bitmap larger than a few megabytes.
    static constexpr int kMaxPixelSize = 1024;
    static constexpr std::size_t kMaxOtherGlyphs = 4096;

    GlyphCache(std::shared_ptr<FontFace> face, int ppemX, int ppemY, bool syntheticBold, bool syntheticItalic);
    ~GlyphCache();
    GlyphCache(const GlyphCache&) = delete;
    GlyphCache& operator=(const GlyphCache&) = delete;

    // The glyph of a code point. The reference is valid until the next lookup
    // (beyond Latin-1 the cache keeps at most kMaxOtherGlyphs glyphs, so text
    // full of distinct characters cannot grow it without bound).
    // Control characters are empty and zero-width; a character the face lacks
    // is taken from another installed face that has it (U+FFFD, for invalid
    // bytes, among them), else drawn as the face's missing-glyph box.
    const Glyph& glyph(char32_t codePoint)
    {
        if (codePoint < latin_.size() && latin_[codePoint])
            return *latin_[codePoint];
        return lookupSlow(codePoint);
    }
    int advance(char32_t codePoint) { return glyph(codePoint).advance; }

    // The cell height (ascent + descent) the face has at a pixel size.
    static int cellHeightAt(const FaceDesignMetrics& design, int ppem);

    const ScaledFontMetrics& metrics() const { return metrics_; }
    const FontFace& face() const { return *face_; }
    GlyphCacheKey key() const
    {
        return {face_.get(), metrics_.ppemX, metrics_.ppemY, syntheticBold_, syntheticItalic_};
    }
    bool syntheticBold() const { return syntheticBold_; }
    std::size_t size() const;

private:
    const Glyph& lookupSlow(char32_t codePoint);
    std::unique_ptr<Glyph> render(char32_t codePoint);
    std::unique_ptr<Glyph> renderFromFallback(char32_t codePoint);

    std::shared_ptr<FontFace> face_;
    FT_Size size_ = nullptr;
    bool syntheticBold_;
    bool syntheticItalic_;
    ScaledFontMetrics metrics_;
    std::array<std::unique_ptr<Glyph>, 256> latin_;
    std::unordered_map<char32_t, std::unique_ptr<Glyph>> others_;
};

}  // namespace corvane::gdi
