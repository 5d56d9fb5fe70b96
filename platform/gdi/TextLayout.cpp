/*
 * layoutText turns DrawText input into positioned lines in five steps. It strips "&" prefixes with
 * parsePrefixes, splits the text into byte ranges at CR and LF, and word-wraps each paragraph with
 * wrapParagraph when asked. It can then shorten each line with a Cut from cutEnd or cutPath, which
 * applyCut applies to the text and mapThroughCut applies to the underline offset. Last, it splits
 * lines into runs at expanded tabs and places them. Every width comes from step, so tab stops are
 * measured from the line start the same way everywhere. ellipsizeEnd and ellipsizePath expose the
 * cuts alone.
 */
#include "platform/gdi/TextLayout.h"

#include <algorithm>

#include "platform/gdi/font/Utf8.h"

namespace corvane::gdi {

namespace {

// Measured with textWidth at each cut; its byte size (3) shifts offsets in mapThroughCut.
constexpr std::string_view kEllipsis = "...";

bool isBlank(char32_t c) { return c == ' ' || c == '\t'; }

// Pen movement for one character at pen position x (relative to the line start).
int step(char32_t c, int x, const TextMeasurer& m, int tabWidth)
{
    // Jumps to the next multiple of tabWidth. With tabWidth 32, a tab at x 10 moves 22, and a tab
    // at x 32 moves a full 32, never 0. When tabWidth is 0 the tab is an ordinary character.
    if (c == '\t' && tabWidth > 0)
        return (x / tabWidth + 1) * tabWidth - x;
    return m.advance(c);
}

int lineWidth(std::string_view text, const TextMeasurer& m, int tabWidth)
{
    int x = 0;
    forEachChar(text, [&](char32_t c, std::size_t, std::size_t) { x = addTextWidths(x, step(c, x, m, tabWidth)); });
    return x;
}

// A shortened line: text[0, headEnd) + "..." + text[tailBegin, end), or the
// text itself when headEnd == npos.
struct Cut {
    // npos means no cut. cutEnd sets tailBegin to the text size, so nothing follows the ellipsis.
    std::size_t headEnd = std::string::npos;
    std::size_t tailBegin = 0;
};

// The largest character boundary b <= limit of `text` with width(text[0,b)) + extra <= maxWidth.
std::size_t fittingPrefix(std::string_view text, std::size_t limit, int extra, int maxWidth, const TextMeasurer& m,
                          int tabWidth)
{
    // Returns 0 when not even the first character fits, leaving just "...". Example with widths of
    // 5 and extra 6, maxWidth 25: "abc" reaches 15+6, then "d" gives 20+6 > 25, so the result is 3
    // and the line shows "abc...".
    std::size_t best = 0;
    int x = 0;
    std::size_t pos = 0;
    while (pos < limit) {
        Utf8Char c = decodeUtf8(text, pos);
        x = addTextWidths(x, step(c.codePoint, x, m, tabWidth));
        // Stops before a character that would run past limit, so the prefix never ends inside one.
        if (pos + c.length > limit || x + extra > maxWidth)
            break;
        pos += c.length;
        best = pos;
    }
    return best;
}

Cut cutEnd(std::string_view text, int maxWidth, const TextMeasurer& m, int tabWidth)
{
    Cut cut;
    // The whole line is measured with tab expansion; if it fits, it stays uncut.
    if (lineWidth(text, m, tabWidth) <= maxWidth)
        return cut;
    const int e = m.textWidth(kEllipsis);
    cut.headEnd = fittingPrefix(text, text.size(), e, maxWidth, m, tabWidth);
    cut.tailBegin = text.size();
    return cut;
}

Cut cutPath(std::string_view text, int maxWidth, const TextMeasurer& m, int tabWidth)
{
    Cut cut;
    if (lineWidth(text, m, tabWidth) <= maxWidth)
        return cut;
    // The kept tail starts at the separator itself. A separator at 0 leaves no head to shorten, so
    // the line is cut at its end.
    const std::size_t sep = text.find_last_of("\\/");
    if (sep == std::string_view::npos || sep == 0)
        return cutEnd(text, maxWidth, m, tabWidth);
    const int e = m.textWidth(kEllipsis);
    const int tail = m.textWidth(text.substr(sep));
    cut.tailBegin = sep;
    // For "C:\dir\sub\file.txt" at width 80, the tail "\file.txt" measures 42. The head then fits
    // 30+6+42 up to "C:\dir", giving "C:\dir...\file.txt". At width 20 the tail with the ellipsis
    // does not fit, so the head is empty and the line shows "...\file.txt", wider than maxWidth.
    cut.headEnd = (tail + e >= maxWidth) ? 0 : fittingPrefix(text, sep, e + tail, maxWidth, m, tabWidth);
    return cut;
}

std::string applyCut(std::string_view text, const Cut& cut)
{
    if (cut.headEnd == std::string::npos)
        return std::string(text);
    std::string out(text.substr(0, cut.headEnd));
    out += kEllipsis;
    out += text.substr(cut.tailBegin);
    return out;
}

std::optional<std::size_t> mapThroughCut(std::optional<std::size_t> at, const Cut& cut)
{
    if (!at || cut.headEnd == std::string::npos)
        return at;
    if (*at < cut.headEnd)
        return at;
    // An offset in the tail shifts to the ellipsis end. In the path example above (headEnd 6,
    // tailBegin 10), "f" at 11 becomes 6+3+1 = 10.
    if (*at >= cut.tailBegin)
        return cut.headEnd + kEllipsis.size() + (*at - cut.tailBegin);
    // An offset inside the removed bytes has no place in the new text, so its underline is
    // dropped.
    return std::nullopt;
}

struct Line {
    std::string text;
    // Byte offset within this line's text, not within the whole input.
    std::optional<std::size_t> underlined;
};

// Splits [begin, end) of `text` into lines no wider than `maxWidth`, breaking
// after blanks only: a word wider than a line stands whole on a line of its
// own (clipped when drawn, or shortened with an ellipsis), never split between
// characters, and DT_CALCRECT widens the rectangle to it.
void wrapParagraph(std::string_view text, std::size_t begin, std::size_t end, int maxWidth, const TextMeasurer& m,
                   int tabWidth, std::vector<std::pair<std::size_t, std::size_t>>& out)
{
    std::size_t pos = begin;
    bool first = true;
    while (true) {
        // Only lines after the first skip leading blanks, so a paragraph's own indent stays. If
        // only blanks remain, no further line is added.
        if (!first) {
            // A wrapped line starts at its first word.
            while (pos < end && (text[pos] == ' ' || text[pos] == '\t'))
                ++pos;
            if (pos >= end)
                return;
        }
        first = false;
        const std::size_t lineStart = pos;
        std::size_t breakEnd = std::string::npos;  // end of the last word followed by blanks
        int x = 0;
        std::size_t i = lineStart;
        std::size_t lineEnd = end;
        std::size_t next = end;
        while (i < end) {
            // The view is limited to end, so decoding sees nothing past the paragraph.
            Utf8Char c = decodeUtf8(text.substr(0, end), i);
            const int w = step(c.codePoint, x, m, tabWidth);
            if (isBlank(c.codePoint)) {
                // Only the first blank after a word records a break, so runs of blanks keep the
                // word's end.
                if (i > lineStart && !isBlank(decodeUtf8(text, i - 1).codePoint))
                    breakEnd = i;
                // Blanks never push a line over: they vanish at a wrap.
                x = addTextWidths(x, w);
                i += c.length;
                continue;
            }
            // Blanks and the line's first character are never tested, so each line holds at least
            // one character. With "aaa bbb ccc" at width 32, "aaa " is 18 wide and "bbb" would
            // reach 33, so the line ends at "aaa". At width 33, "ccc" breaks after "aaa bbb".
            if (x + w > maxWidth && i > lineStart) {
                if (breakEnd != std::string::npos && breakEnd > lineStart) {
                    lineEnd = breakEnd;
                    next = breakEnd;
                } else {
                    // No word has ended on this line yet, so the whole word that overflows stays
                    // on it, running to the next blank. For example, "aaaaaaaa" at width 20 stays
                    // one line.
                    std::size_t j = i;
                    while (j < end && !isBlank(decodeUtf8(text, j).codePoint))
                        j += decodeUtf8(text, j).length;
                    lineEnd = j;
                    next = j;
                }
                break;
            }
            x = addTextWidths(x, w);
            i += c.length;
        }
        // The paragraph ended without an overflow, so the rest of it forms the line.
        if (i >= end) {
            lineEnd = end;
            next = end;
        }
        // Trailing blanks of a wrapped line are not drawn and do not count.
        std::size_t trimmed = lineEnd;
        // Only a line that another follows is trimmed; the last line of a paragraph keeps its
        // trailing blanks.
        if (next < end || lineEnd < end) {
            while (trimmed > lineStart && (text[trimmed - 1] == ' ' || text[trimmed - 1] == '\t'))
                --trimmed;
        }
        out.emplace_back(lineStart, trimmed);
        if (next >= end)
            return;
        pos = next;
    }
}

}  // namespace

PrefixedText parsePrefixes(std::string_view text)
{
    PrefixedText out;
    out.text.reserve(text.size());
    // Works byte by byte. An "&" before a multi-byte character records the offset of its first
    // byte. In "&&&x", the "&&" yields "&" and then "&x" underlines offset 1.
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '&') {
            out.text += text[i];
            continue;
        }
        if (i + 1 >= text.size())
            break;  // a lone "&" at the end is dropped
        if (text[i + 1] == '&') {
            out.text += '&';
            ++i;
            continue;
        }
        // The offset is where the next kept byte will land; later prefixes are removed but not
        // recorded.
        if (!out.underlined)
            out.underlined = out.text.size();
    }
    return out;
}

std::string ellipsizeEnd(std::string_view text, int maxWidth, const TextMeasurer& measurer, int tabWidth)
{
    return applyCut(text, cutEnd(text, maxWidth, measurer, tabWidth));
}

std::string ellipsizePath(std::string_view text, int maxWidth, const TextMeasurer& measurer, int tabWidth)
{
    return applyCut(text, cutPath(text, maxWidth, measurer, tabWidth));
}

TextLayout layoutText(std::string_view input, UINT format, const Rect& rect, const TextMeasurer& m)
{
    TextLayout layout;
    // A negative line height is treated as 0.
    const int lh = std::max(0, m.lineHeight());
    const int maxWidth = rect.width();
    const bool singleLine = (format & DT_SINGLELINE) != 0;

    int tabWidth = 0;
    if (format & DT_EXPANDTABS) {
        // A zero count also means 8. With an average width of 4, stops fall every 32 pixels, or
        // every 8 with DT_TABSTOP and 2 in the second byte.
        const int chars = (format & DT_TABSTOP) ? static_cast<int>((format >> 8) & 0xFF) : 8;
        tabWidth = std::max(1, (chars ? chars : 8) * std::max(1, m.averageCharWidth()));
    }

    PrefixedText prefixed;
    // DT_NOPREFIX keeps the text byte for byte, "&&" included.
    if (format & DT_NOPREFIX)
        prefixed.text.assign(input);
    else
        prefixed = parsePrefixes(input);
    // DT_HIDEPREFIX still strips the "&" signs but draws no underline.
    if (format & DT_HIDEPREFIX)
        prefixed.underlined.reset();
    const std::string& text = prefixed.text;

    // Lines as byte ranges of the prefix-free text.
    std::vector<std::pair<std::size_t, std::size_t>> ranges;
    // A single line keeps CR and LF bytes in its text.
    if (singleLine) {
        ranges.emplace_back(0, text.size());
    } else {
        const bool wrap = (format & DT_WORDBREAK) != 0;
        std::size_t pos = 0;
        while (pos < text.size()) {
            std::size_t brk = text.find_first_of("\r\n", pos);
            const std::size_t end = brk == std::string::npos ? text.size() : brk;
            // Two breaks in a row give an empty paragraph, which becomes one empty line.
            if (wrap && end > pos)
                wrapParagraph(text, pos, end, maxWidth, m, tabWidth, ranges);
            else
                ranges.emplace_back(pos, end);
            // Only a break followed by more text opens a line, so "a\n" has one line.
            if (brk == std::string::npos)
                break;
            pos = brk + 1;
            // CR LF is one break; a lone CR or LF is one break each.
            if (text[brk] == '\r' && pos < text.size() && text[pos] == '\n')
                ++pos;
        }
    }

    std::vector<Line> lines;
    lines.reserve(ranges.size());
    for (const auto& [b, e] : ranges) {
        Line line{text.substr(b, e - b), std::nullopt};
        // An offset that falls on a break or on trimmed blanks belongs to no line and is not
        // underlined.
        if (prefixed.underlined && *prefixed.underlined >= b && *prefixed.underlined < e)
            line.underlined = *prefixed.underlined - b;
        Cut cut;
        // The cut runs per line after wrapping, so an overlong wrapped word is shortened rather
        // than split. DT_PATH_ELLIPSIS wins over the other two, and DT_WORD_ELLIPSIS cuts like
        // DT_END_ELLIPSIS.
        if (format & DT_PATH_ELLIPSIS)
            cut = cutPath(line.text, maxWidth, m, tabWidth);
        else if (format & (DT_END_ELLIPSIS | DT_WORD_ELLIPSIS))
            cut = cutEnd(line.text, maxWidth, m, tabWidth);
        line.underlined = mapThroughCut(line.underlined, cut);
        line.text = applyCut(line.text, cut);
        lines.push_back(std::move(line));
    }

    int y = rect.top;
    if (singleLine && (format & DT_VCENTER))
        y = rect.top + (rect.height() - lh) / 2;
    else if (singleLine && (format & DT_BOTTOM))
        y = rect.bottom - lh;

    int widest = 0;
    for (std::size_t li = 0; li < lines.size(); ++li) {
        const Line& line = lines[li];
        LaidOutLine out;
        out.y = clampTextCoordinate(y + static_cast<long long>(li) * lh);
        // Runs: a new run starts after each expanded tab.
        int x = 0;
        std::size_t runStart = 0;
        int runX = 0;
        std::optional<TextLayout::Underline> underline;
        // The tab itself belongs to no run, and the next run starts at the tab stop. For
        // "ab\tc\td" with stops of 32, "ab" is at 0 and "c" at 32. From x 37 the second tab moves
        // 27, so "d" is at 64 and the line is 69 wide.
        forEachChar(line.text, [&](char32_t c, std::size_t off, std::size_t len) {
            const int w = step(c, x, m, tabWidth);
            // x here is relative to the line; it is moved by out.x once the line is placed.
            if (line.underlined && off == *line.underlined)
                underline = TextLayout::Underline{li, x, w};
            if (c == '\t' && tabWidth > 0) {
                if (off > runStart)
                    out.runs.push_back({line.text.substr(runStart, off - runStart), runX});
                runStart = off + len;
                runX = addTextWidths(x, w);
            }
            x = addTextWidths(x, w);
        });
        if (runStart < line.text.size())
            out.runs.push_back({line.text.substr(runStart), runX});
        out.width = x;
        widest = std::max(widest, x);
        // A line wider than the rect gets a negative offset and starts left of it. "Save As" (33
        // wide) in 100 starts at 33.
        if (format & DT_CENTER)
            out.x = rect.left + (maxWidth - x) / 2;
        else if (format & DT_RIGHT)
            out.x = rect.right - x;
        else
            out.x = rect.left;
        if (underline) {
            underline->x += out.x;
            layout.underline = underline;
        }
        layout.lines.push_back(std::move(out));
    }

    // The bounds start at the rect's top-left for any alignment, with the widest line as width and
    // all lines as height.
    const int total = clampTextCoordinate(static_cast<long long>(lines.size()) * lh);
    layout.bounds = Rect{rect.left, rect.top, clampTextCoordinate(static_cast<long long>(rect.left) + widest),
                         clampTextCoordinate(static_cast<long long>(rect.top) + total)};
    // When a single line is moved down, the returned height runs from rect.top to the text's
    // bottom: 35+10-20 = 25 for the centring example.
    if (singleLine && (format & (DT_VCENTER | DT_BOTTOM)) && !(format & DT_CALCRECT))
        layout.height = clampTextCoordinate(static_cast<long long>(y) + total - rect.top);
    else
        layout.height = total;
    return layout;
}

}  // namespace corvane::gdi
