/*
 * Turns a LOGFONTA into a drawable font. The constructor asks the shared FontLibrary's matcher for
 * a face file and opens it. It then converts the requested height and width into a pixel em size,
 * fetches the shared glyph cache for that size, and fills TEXTMETRICA from the cache's scaled
 * metrics. When no face is found, the font keeps the asked face name, has no glyph cache and uses
 * simple metrics built from a 16-pixel em, and every advance is 0. The other members read the
 * stored LOGFONTA, the filled metrics or the glyph cache.
 */
#include "platform/gdi/font/Font.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>

#include "platform/gdi/font/FontLibrary.h"
#include "platform/gdi/font/Utf8.h"

namespace corvane::gdi {

namespace {

// A cell height of 16 pixels (12 point class) when the program leaves the height to us.
constexpr int kDefaultCellHeight = 16;

// Keeps any computed pixel size between 1 and the glyph cache's largest size, so zero, negative or
// huge heights still give a usable size.
int clampPixels(long long v) { return static_cast<int>(std::clamp<long long>(v, 1, GlyphCache::kMaxPixelSize)); }

std::string faceNameOf(const LOGFONTA& lf)
{
    // The face name field need not be terminated: read at most its size.
    const char* begin = lf.lfFaceName;
    // memchr stops at the first NUL within LF_FACESIZE bytes; when there is none, all LF_FACESIZE
    // bytes form the name.
    const void* nul = std::memchr(begin, 0, LF_FACESIZE);
    const std::size_t len = nul ? static_cast<std::size_t>(static_cast<const char*>(nul) - begin) : LF_FACESIZE;
    return std::string(begin, len);
}

}  // namespace

// For example, 12 points gives round(16.0) = 16 pixels and 9 points gives round(12.0) = 12.
int pointsToPixels(int points) { return static_cast<int>(std::lround(points * 96.0 / 72.0)); }

int TextMeasurer::textWidth(std::string_view utf8) const
{
    int width = 0;
    // Advances are summed through addTextWidths, so the total saturates at kMaxTextCoordinate
    // instead of overflowing.
    forEachChar(utf8, [&](char32_t cp, std::size_t, std::size_t) { width = addTextWidths(width, advance(cp)); });
    return width;
}

Font::Font(const LOGFONTA& logFont) : logFont_(logFont)
{
    // Only the stored copy is terminated, so logFont() and describe() hand out a terminated name,
    // while the request reads the caller's struct through faceNameOf.
    logFont_.lfFaceName[LF_FACESIZE - 1] = '\0';
    const std::string asked = faceNameOf(logFont);
    // FW_DONTCARE (0) counts as normal weight and other weights are clamped to 1..1000; a weight
    // of 600 (FW_SEMIBOLD) or more requests bold.
    const LONG weight = logFont.lfWeight == FW_DONTCARE ? FW_NORMAL : std::clamp<LONG>(logFont.lfWeight, 1, 1000);

    FontLibrary& library = FontLibrary::instance();
    FontRequest request;
    request.family = asked;
    request.bold = weight >= FW_SEMIBOLD;
    request.italic = logFont.lfItalic != 0;
    request.pitchAndFamily = logFont.lfPitchAndFamily;
    std::shared_ptr<FontFace> face;
    std::optional<FontChoice> choice = library.matcher().match(request);
    if (choice)
        face = library.face(choice->path, choice->index);

    int ppemY = kDefaultCellHeight;
    int ppemX = ppemY;
    if (face) {
        const FaceDesignMetrics& d = face->design();
        const long long cell = static_cast<long long>(d.winAscent) + d.winDescent;
        const long long h = logFont.lfHeight;
        // A negative height is the em size itself, so -12 asks for a 12-pixel em.
        if (h < 0)
            ppemY = clampPixels(-h);
        else if (cell > 0) {
            // A cell height: the largest size whose cell is no taller than asked.
            const long long wanted = h ? h : kDefaultCellHeight;
            // Scales the wanted cell into an em: with wanted 16, 2048 units per em and a 2400-unit
            // cell, round(16 * 2048 / 2400) = 14. The loop then steps down while the cache's cell
            // height at that size still exceeds 16.
            ppemY = clampPixels(std::llround(static_cast<double>(wanted) * d.unitsPerEm / cell));
            while (ppemY > 1 && GlyphCache::cellHeightAt(d, ppemY) > wanted)
                --ppemY;
        }
        ppemX = ppemY;
        // The sign of lfWidth is ignored. A nonzero width is scaled through the face's OS/2
        // average width, and a face without that average keeps ppemX equal to ppemY.
        const long long w = std::llabs(static_cast<long long>(logFont.lfWidth));
        if (w != 0 && d.avgCharWidth > 0)
            ppemX = clampPixels(std::llround(static_cast<double>(w) * d.unitsPerEm / d.avgCharWidth));
        // choice is set whenever a face exists, because a face is only opened from a match; its
        // synthetic bold and italic flags pass straight to the cache.
        glyphs_ = library.glyphCache(face, ppemX, ppemY, choice->syntheticBold, choice->syntheticItalic);
        faceName_ = face->familyName();
    } else {
        faceName_ = asked;
    }

    TEXTMETRICA& tm = metrics_;
    if (glyphs_) {
        const ScaledFontMetrics& m = glyphs_->metrics();
        tm.tmAscent = m.ascent;
        tm.tmDescent = m.descent;
        tm.tmHeight = m.ascent + m.descent;
        // Internal leading is the part of the cell above the em, and it is never negative.
        tm.tmInternalLeading = std::max(0, tm.tmHeight - m.ppemY);
        tm.tmExternalLeading = m.externalLeading;
        tm.tmAveCharWidth = m.avgCharWidth;
        tm.tmMaxCharWidth = m.maxCharWidth;
    } else {
        // Without a glyph cache the 16-pixel default splits into an ascent of 12 and a descent of
        // 4.
        tm.tmAscent = ppemY * 4 / 5;
        tm.tmDescent = ppemY - tm.tmAscent;
        tm.tmHeight = ppemY;
    }
    tm.tmWeight = weight;
    tm.tmOverhang = 0;
    tm.tmDigitizedAspectX = 96;
    tm.tmDigitizedAspectY = 96;
    tm.tmFirstChar = 0x20;
    tm.tmLastChar = 0xFF;
    tm.tmDefaultChar = 0x1F;
    tm.tmBreakChar = 0x20;
    tm.tmItalic = logFont.lfItalic ? 1 : 0;
    tm.tmUnderlined = logFont.lfUnderline ? 1 : 0;
    tm.tmStruckOut = logFont.lfStrikeOut ? 1 : 0;
    const bool fixed = glyphs_ && glyphs_->face().isFixedPitch();
    BYTE family = FF_SWISS;
    if (fixed)
        family = FF_MODERN;
    else if ((logFont.lfPitchAndFamily & 0xF0) == FF_ROMAN)
        family = FF_ROMAN;
    // By the platform's convention TMPF_FIXED_PITCH is set for variable-pitch fonts, so it is
    // added only when the face is not fixed pitch.
    tm.tmPitchAndFamily = static_cast<BYTE>(family | TMPF_VECTOR | TMPF_TRUETYPE | (fixed ? 0 : TMPF_FIXED_PITCH));
    // DEFAULT_CHARSET is reported as ANSI_CHARSET; any other charset is echoed back unchanged.
    tm.tmCharSet = logFont.lfCharSet == DEFAULT_CHARSET ? ANSI_CHARSET : logFont.lfCharSet;
}

int Font::describe(int size, void* out) const
{
    // A null buffer asks for the size GetObject needs, which is sizeof(LOGFONTA).
    if (!out)
        return static_cast<int>(sizeof(LOGFONTA));
    if (size <= 0)
        return 0;
    // A smaller buffer receives only the first size bytes, and the count copied is returned.
    const std::size_t n = std::min(static_cast<std::size_t>(size), sizeof(LOGFONTA));
    std::memcpy(out, &logFont_, n);
    return static_cast<int>(n);
}

int Font::advance(char32_t codePoint) const { return glyphs_ ? glyphs_->advance(codePoint) : 0; }

SIZE Font::dialogBaseUnits() const
{
    int total = 0;
    for (char32_t c = 'A'; c <= 'Z'; ++c)
        total += advance(c);
    for (char32_t c = 'a'; c <= 'z'; ++c)
        total += advance(c);
    // total/26 is twice the average advance of the 52 letters, and (x + 1) / 2 halves it, rounding
    // up. For example, a total of 370 gives 14, then 7.
    return SIZE{(total / 26 + 1) / 2, metrics_.tmHeight};
}

int Font::underlineOffset() const
{
    // The offset is capped one pixel above the bottom of the descent, and the cap is never below
    // 1, so a descent of 4 caps it at 3. Without a cache the underline sits 1 pixel below the
    // baseline.
    return glyphs_ ? std::min(glyphs_->metrics().underlineOffset, std::max(1, metrics_.tmDescent - 1)) : 1;
}

int Font::underlineThickness() const { return glyphs_ ? glyphs_->metrics().underlineThickness : 1; }

// Without a glyph cache the strike-out sits a third of the ascent above the baseline.
int Font::strikeoutOffset() const { return glyphs_ ? glyphs_->metrics().strikeoutOffset : metrics_.tmAscent / 3; }

int Font::strikeoutThickness() const { return glyphs_ ? glyphs_->metrics().strikeoutThickness : 1; }

}  // namespace corvane::gdi
