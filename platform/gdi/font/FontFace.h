#pragma once
// One font file (or one face of a collection) opened with FreeType, with the
// design metrics the layer needs in font units. Shared by every size of the
// face; glyph caches activate their own FreeType size object on it.

#include <memory>
#include <string>

#include <ft2build.h>
#include FT_FREETYPE_H

namespace corvane::gdi {

struct FaceDesignMetrics {
    int unitsPerEm = 2048;
    int winAscent = 0;     // above the baseline, positive
    int winDescent = 0;    // below the baseline, positive
    int lineGap = 0;       // extra leading the face asks for between lines
    int avgCharWidth = 0;  // OS/2 average width, 0 when the face has none
    int maxAdvance = 0;
    int underlinePosition = 0;  // below the baseline, positive
    int underlineThickness = 0;
    int strikeoutPosition = 0;  // above the baseline, positive
    int strikeoutThickness = 0;
};

class FontFace {
public:
    // Null when the file cannot be opened or is not a scalable font.
    static std::shared_ptr<FontFace> open(FT_Library library, const std::string& path, int index);
    ~FontFace();
    FontFace(const FontFace&) = delete;
    FontFace& operator=(const FontFace&) = delete;

    FT_Face ftFace() const { return face_; }
    const std::string& path() const { return path_; }
    int index() const { return index_; }
    const std::string& familyName() const { return family_; }
    const std::string& styleName() const { return style_; }
    bool isBold() const { return bold_; }
    bool isItalic() const { return italic_; }
    bool isFixedPitch() const { return fixedPitch_; }
    const FaceDesignMetrics& design() const { return design_; }

private:
    FontFace(FT_Face face, std::string path, int index);

    FT_Face face_;
    std::string path_;
    int index_;
    std::string family_;
    std::string style_;
    bool bold_ = false;
    bool italic_ = false;
    bool fixedPitch_ = false;
    FaceDesignMetrics design_;
};

}  // namespace corvane::gdi
