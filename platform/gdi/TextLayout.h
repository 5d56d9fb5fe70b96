#pragma once
// Layout of DrawText: "&" prefixes, line breaks, word wrapping, tab
// expansion, ellipses and alignment, computed over a measurer so it can be
// checked without a device. Every break and every cut falls on a character
// boundary of the UTF-8 text.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/gdi/Rect.h"
#include "platform/gdi/TextFlags.h"
#include "platform/gdi/font/Font.h"

namespace corvane::gdi {

// Text with its "&" prefixes taken out: "&&" stands for "&", "&x" underlines
// x (the first such character counts), a lone "&" at the end is dropped.
struct PrefixedText {
    std::string text;
    std::optional<std::size_t> underlined;  // byte offset in text
};
PrefixedText parsePrefixes(std::string_view text);

// A piece of a line drawn at x pixels from the line's left (tabs split lines into runs).
struct TextRun {
    std::string text;
    int x = 0;
};

struct LaidOutLine {
    std::vector<TextRun> runs;
    int x = 0;  // left of the line
    int y = 0;  // top of the line
    int width = 0;
};

struct TextLayout {
    std::vector<LaidOutLine> lines;
    // The prefix underline: a span under one character of one line.
    struct Underline {
        std::size_t line;
        int x;
        int width;
    };
    std::optional<Underline> underline;
    Rect bounds;     // what DT_CALCRECT reports
    int height = 0;  // what DrawText returns
};

TextLayout layoutText(std::string_view text, UINT format, const Rect& rect, const TextMeasurer& measurer);

// The longest start of `text` that fits `maxWidth` together with "...", then
// "..."; the text unchanged when it fits. Tab stops as for DrawText.
std::string ellipsizeEnd(std::string_view text, int maxWidth, const TextMeasurer& measurer, int tabWidth = 0);
// The last path component is kept; the start of the rest is shortened.
std::string ellipsizePath(std::string_view text, int maxWidth, const TextMeasurer& measurer, int tabWidth = 0);

}  // namespace corvane::gdi
