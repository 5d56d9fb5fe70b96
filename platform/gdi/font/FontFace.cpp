/*
 * Opens a face with FreeType and turns its tables into the FaceDesignMetrics used to size and
 * position text. open rejects unopenable files and non-scalable faces, then selects the Unicode
 * charmap. The constructor reads style flags and metrics, preferring the OS/2 table where present,
 * and fills defaults for missing underline and strike-out values. The destructor releases the
 * FreeType face.
 */
#include "platform/gdi/font/FontFace.h"

#include <algorithm>
#include <cstdlib>

#include FT_TRUETYPE_TABLES_H

namespace corvane::gdi {

std::shared_ptr<FontFace> FontFace::open(FT_Library library, const std::string& path, int index)
{
    if (!library)
        return nullptr;
    FT_Face face = nullptr;
    // FT_New_Face fails on unreadable files or on an index beyond the collection, and the caller
    // then gets null.
    if (FT_New_Face(library, path.c_str(), index, &face) != 0)
        return nullptr;
    // Only scalable faces with a usable em: bitmap-only fonts cannot be sized freely.
    if (!FT_IS_SCALABLE(face) || face->units_per_EM == 0) {
        FT_Done_Face(face);
        return nullptr;
    }
    // Code points are looked up as Unicode; a face without a Unicode charmap keeps FreeType's
    // default one.
    FT_Select_Charmap(face, FT_ENCODING_UNICODE);
    return std::shared_ptr<FontFace>(new FontFace(face, path, index));
}

FontFace::FontFace(FT_Face face, std::string path, int index) : face_(face), path_(std::move(path)), index_(index)
{
    family_ = face->family_name ? face->family_name : "";
    style_ = face->style_name ? face->style_name : "";
    bold_ = (face->style_flags & FT_STYLE_FLAG_BOLD) != 0;
    italic_ = (face->style_flags & FT_STYLE_FLAG_ITALIC) != 0;
    fixedPitch_ = FT_IS_FIXED_WIDTH(face) != 0;

    FaceDesignMetrics& d = design_;
    d.unitsPerEm = face->units_per_EM;
    d.maxAdvance = face->max_advance_width;
    // FreeType gives the underline position and the descender as negative below the baseline, so
    // both are negated into positive distances.
    d.underlinePosition = -face->underline_position;
    d.underlineThickness = face->underline_thickness;
    d.winAscent = face->ascender;
    d.winDescent = -face->descender;
    const int hheaHeight = face->ascender - face->descender;
    int lineHeight = face->height;

    auto* os2 = static_cast<TT_OS2*>(FT_Get_Sfnt_Table(face, FT_SFNT_OS2));
    // FreeType reports version 0xFFFF for a face without an OS/2 table, so such faces keep the
    // hhea ascent and descent.
    if (os2 && os2->version != 0xFFFF) {
        // The cell the platform measures with is the OS/2 "win" ascent and descent.
        if (os2->usWinAscent + os2->usWinDescent > 0) {
            d.winAscent = os2->usWinAscent;
            d.winDescent = os2->usWinDescent;
        }
        d.avgCharWidth = std::max<int>(0, os2->xAvgCharWidth);
        d.strikeoutPosition = os2->yStrikeoutPosition;
        d.strikeoutThickness = os2->yStrikeoutSize;
        // A weight class of 600 or more counts as bold even when the style flags do not say so.
        bold_ = bold_ || os2->usWeightClass >= 600;
    }
    // External leading: what the face's line spacing adds beyond the cell.
    d.lineGap = std::max(0, std::max(lineHeight, hheaHeight) - (d.winAscent + d.winDescent));
    if (d.underlineThickness <= 0)
        d.underlineThickness = std::max(1, d.unitsPerEm / 20);
    if (d.strikeoutThickness <= 0)
        d.strikeoutThickness = d.underlineThickness;
    if (d.strikeoutPosition <= 0)
        d.strikeoutPosition = d.winAscent / 3;
}

FontFace::~FontFace() { FT_Done_Face(face_); }

}  // namespace corvane::gdi
