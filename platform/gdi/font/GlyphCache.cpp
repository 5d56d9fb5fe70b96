/*
 * Each cache owns a FreeType size object and derives its pixel metrics from the face's design
 * metrics when it is built. Glyphs are rendered lazily: glyph() either hits the 256-slot Latin-1
 * array or calls lookupSlow, which renders the glyph and stores it. For a code point the face
 * lacks, FontMatcher::matchCodePoint chooses another face, and the glyph is copied from
 * FontLibrary's shared cache for that face at the same pixel size.
 */
#include "platform/gdi/font/GlyphCache.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include FT_SIZES_H
#include "platform/gdi/font/FontLibrary.h"
#include FT_SYNTHESIS_H

namespace corvane::gdi {

namespace {

// Worked example: a winAscent of 1854 at 11 ppem over 2048 units gives 20394 / 2048 = 9.96, which
// rounds up to 10. The product is formed in long long, and zero or negative units give 0.
int scaleCeil(int units, int ppem, int unitsPerEm)
{
    // Rounded up like the cell of the platform's rasterizer, but exact values
    // stay exact.
    const long long n = static_cast<long long>(units) * ppem;
    if (n <= 0)
        return 0;
    return static_cast<int>((n + unitsPerEm - 1) / unitsPerEm);
}

// Rounds to nearest: a line gap of 67 units at 16 ppem is 0.52 pixels, which becomes 1, and an
// average width of 1187 at 11 ppem is 6.38, which becomes 6.
int scaleRound(int units, int ppem, int unitsPerEm)
{
    return static_cast<int>(std::lround(static_cast<double>(units) * ppem / unitsPerEm));
}

// C0 codes, DEL and C1 codes; render gives them an empty, zero-advance glyph, so "\t\r\n" measures
// 0.
bool isControl(char32_t c) { return c < 0x20 || (c >= 0x7F && c < 0xA0); }

}  // namespace

// Each part is rounded up on its own, so at 11 ppem the cell is 10 + 3 = 13 pixels.
int GlyphCache::cellHeightAt(const FaceDesignMetrics& d, int ppem)
{
    return scaleCeil(d.winAscent, ppem, d.unitsPerEm) + scaleCeil(d.winDescent, ppem, d.unitsPerEm);
}

GlyphCache::GlyphCache(std::shared_ptr<FontFace> face, int ppemX, int ppemY, bool syntheticBold, bool syntheticItalic)
    : face_(std::move(face)), syntheticBold_(syntheticBold), syntheticItalic_(syntheticItalic)
{
    // Hostile heights such as INT_MIN or INT_MAX end up between 1 and kMaxPixelSize pixels per em.
    ppemX = std::clamp(ppemX, 1, kMaxPixelSize);
    ppemY = std::clamp(ppemY, 1, kMaxPixelSize);
    FT_Face ft = face_->ftFace();
    // A size object of its own lets caches at different sizes share one FontFace. If creating or
    // setting it fails, size_ stays null: render then returns empty glyphs, while the metrics are
    // still scaled from the design values.
    if (FT_New_Size(ft, &size_) == 0) {
        FT_Activate_Size(size_);
        if (FT_Set_Pixel_Sizes(ft, static_cast<FT_UInt>(ppemX), static_cast<FT_UInt>(ppemY)) != 0) {
            FT_Done_Size(size_);
            size_ = nullptr;
        }
    }

    const FaceDesignMetrics& d = face_->design();
    const int em = d.unitsPerEm;
    ScaledFontMetrics& m = metrics_;
    // The ppem values are stored before the advance('x') call below, because render reads
    // metrics_.ppemY for the bold advance.
    m.ppemX = ppemX;
    m.ppemY = ppemY;
    m.ascent = scaleCeil(d.winAscent, ppemY, em);
    m.descent = scaleCeil(d.winDescent, ppemY, em);
    m.externalLeading = scaleRound(d.lineGap, ppemY, em);
    m.avgCharWidth = scaleRound(d.avgCharWidth, ppemX, em);
    m.maxCharWidth = scaleCeil(d.maxAdvance, ppemX, em);
    m.underlineOffset = std::max(1, scaleRound(d.underlinePosition, ppemY, em));
    m.underlineThickness = std::max(1, scaleRound(d.underlineThickness, ppemY, em));
    m.strikeoutOffset = std::max(1, scaleRound(d.strikeoutPosition, ppemY, em));
    m.strikeoutThickness = std::max(1, scaleRound(d.strikeoutThickness, ppemY, em));
    if (m.avgCharWidth == 0)
        m.avgCharWidth = std::max(1, advance('x'));
    if (syntheticBold_) {
        // Emboldening widens every glyph by about a 24th of the em.
        m.avgCharWidth += std::max(1, (ppemY + 12) / 24);
        // Worked example: at 11 ppem, (11 + 12) / 24 is 0, so the minimum of 1 pixel applies; at
        // 36 ppem the widening is 2 pixels.
        m.maxCharWidth += std::max(1, (ppemY + 12) / 24);
    }
}

GlyphCache::~GlyphCache()
{
    if (size_)
        FT_Done_Size(size_);
}

std::size_t GlyphCache::size() const
{
    std::size_t n = others_.size();
    for (const auto& g : latin_)
        n += g ? 1 : 0;
    return n;
}

const Glyph& GlyphCache::lookupSlow(char32_t codePoint)
{
    if (codePoint < latin_.size()) {
        // A Latin-1 slot is filled once and never evicted, so later lookups return it through the
        // inline fast path.
        latin_[codePoint] = render(codePoint);
        return *latin_[codePoint];
    }
    auto it = others_.find(codePoint);
    if (it == others_.end()) {
        // When the map is full, every stored non-Latin glyph is dropped at once. A dropped glyph
        // is rendered again on its next lookup, which is why references last only until the next
        // lookup.
        if (others_.size() >= kMaxOtherGlyphs)
            others_.clear();
        it = others_.emplace(codePoint, render(codePoint)).first;
    }
    return *it->second;
}

std::unique_ptr<Glyph> GlyphCache::render(char32_t codePoint)
{
    auto glyph = std::make_unique<Glyph>();
    if (isControl(codePoint) || !size_)
        return glyph;

    FT_Face ft = face_->ftFace();
    // Other caches of the same face may have activated their own size objects, so this one is
    // activated before loading.
    FT_Activate_Size(size_);
    const FT_UInt index = FT_Get_Char_Index(ft, codePoint);
    // Index 0 is the face's missing-glyph box. It is drawn only when no other face supplies the
    // character, after this size is activated again.
    if (index == 0) {
        if (auto fallback = renderFromFallback(codePoint))
            return fallback;
        FT_Activate_Size(size_);
    }
    // Embedded bitmaps are skipped, so coverage always comes from the outline in grayscale.
    FT_Int32 flags = FT_LOAD_DEFAULT | FT_LOAD_TARGET_NORMAL | FT_LOAD_NO_BITMAP;
    if (FT_Load_Glyph(ft, index, flags) != 0)
        return glyph;
    FT_GlyphSlot slot = ft->glyph;
    if (syntheticItalic_)
        FT_GlyphSlot_Oblique(slot);
    const FT_Pos advance = slot->advance.x;
    // The advance is in 26.6 fixed point, and adding 32 rounds it to the nearest pixel: 447 units
    // (6.98 pixels) becomes 7.
    glyph->advance = static_cast<int>((advance + 32) >> 6);
    if (syntheticBold_) {
        // Emboldening thickens strokes by about a 24th of the em; the pen
        // moves on by at least one whole pixel more, as with the platform's
        // simulated bold.
        FT_GlyphSlot_Embolden(slot);
        glyph->advance += std::max(1, (metrics_.ppemY + 12) / 24);
    }
    if (FT_Render_Glyph(slot, FT_RENDER_MODE_NORMAL) != 0)
        return glyph;

    const FT_Bitmap& bm = slot->bitmap;
    // A glyph with no ink, such as a space, keeps its advance but gets no bitmap.
    if (bm.pixel_mode != FT_PIXEL_MODE_GRAY || bm.width == 0 || bm.rows == 0)
        return glyph;
    glyph->left = slot->bitmap_left;
    glyph->top = slot->bitmap_top;
    glyph->width = static_cast<int>(bm.width);
    glyph->height = static_cast<int>(bm.rows);
    glyph->coverage.resize(static_cast<std::size_t>(bm.width) * bm.rows);
    // A negative pitch means the rows are stored bottom-up. Copying each row by index stores them
    // top-down with no padding, so coverage holds exactly width * height bytes.
    for (unsigned row = 0; row < bm.rows; ++row) {
        const unsigned char* src = bm.pitch >= 0
                                       ? bm.buffer + static_cast<std::ptrdiff_t>(row) * bm.pitch
                                       : bm.buffer + static_cast<std::ptrdiff_t>(bm.rows - 1 - row) * -bm.pitch;
        std::memcpy(glyph->coverage.data() + static_cast<std::size_t>(row) * bm.width, src, bm.width);
    }
    return glyph;
}

std::unique_ptr<Glyph> GlyphCache::renderFromFallback(char32_t codePoint)
{
    FontLibrary& library = FontLibrary::instance();
    // Bold and italic count whether the face has them or this cache synthesizes them.
    std::optional<FontChoice> choice = library.matcher().matchCodePoint(codePoint, face_->isBold() || syntheticBold_,
                                                                        face_->isItalic() || syntheticItalic_);
    if (!choice)
        return nullptr;
    auto face = library.face(choice->path, choice->index);
    // A choice that is this same face, or whose file lacks the character after all, is refused:
    // its cache could only miss again.
    if (!face || face.get() == face_.get() || FT_Get_Char_Index(face->ftFace(), codePoint) == 0)
        return nullptr;
    // The fallback cache uses this cache's pixel size, so the borrowed glyph matches the text
    // around it.
    auto cache = library.glyphCache(face, metrics_.ppemX, metrics_.ppemY, choice->syntheticBold,
                                    choice->syntheticItalic);
    if (!cache)
        return nullptr;
    // The fallback face has the character, so its cache renders it itself.
    return std::make_unique<Glyph>(cache->glyph(codePoint));
}

}  // namespace corvane::gdi
