#pragma once
// Draws runs of text with a font onto a Painter: each glyph's grayscale
// coverage is blended in the text colour onto the destination, through the
// painter's origin and clip. A monochrome target takes the pixels that are
// at least half covered.

#include <cstddef>
#include <string_view>

#include "platform/gdi/Color.h"
#include "platform/gdi/Painter.h"
#include "platform/gdi/font/Font.h"

namespace corvane::gdi {

class TextPainter {
public:
    TextPainter(Painter& painter, const Font& font, Color textColor);

    // Draws `text` with the pen starting at x on the baseline y (logical
    // coordinates) and returns the pen movement. With `dx`, the pen moves by
    // dx[i] after the i-th character instead of its advance (at most dxCount
    // entries are read; characters past them use their advances).
    int drawRun(int x, int baselineY, std::string_view text, const int* dx = nullptr, std::size_t dxCount = 0);

    // The font's own underline and strike-out over a run of the given width.
    void drawDecorations(int x, int baselineY, int width);
    // A prefix underline under one character.
    void drawUnderline(int x, int baselineY, int width);

private:
    void blendGlyph(const Glyph& glyph, int deviceX, int deviceY);

    Painter& painter_;
    const Font& font_;
    Color color_;
    bool monochrome_;
};

}  // namespace corvane::gdi
