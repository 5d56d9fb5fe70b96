#include "platform/gdi/TextLayout.h"

#include <gtest/gtest.h>

using namespace corvane::gdi;

namespace {

// Every character 5 pixels wide except blanks (3), "W" (9) and "." (2); lines 10 high.
class FakeMeasurer final : public TextMeasurer {
public:
    int advance(char32_t c) const override
    {
        if (c == ' ')
            return 3;
        if (c == 'W')
            return 9;
        if (c == '.')
            return 2;
        if (c < 0x20)
            return 0;
        return 5;
    }
    int lineHeight() const override { return 10; }
    int averageCharWidth() const override { return 4; }
};

const FakeMeasurer kMeasure;

std::vector<std::string> lineTexts(const TextLayout& layout)
{
    std::vector<std::string> out;
    for (const LaidOutLine& line : layout.lines) {
        std::string s;
        for (const TextRun& run : line.runs)
            s += run.text;
        out.push_back(s);
    }
    return out;
}

using Lines = std::vector<std::string>;

TEST(TextPrefixes, AmpersandUnderlinesTheNextCharacter)
{
    struct Case {
        const char* in;
        const char* text;
        int underlined;  // -1: none
    };
    const Case cases[] = {
        {"&Open", "Open", 0},
        {"Save &As...", "Save As...", 5},
        {"Fish && Chips", "Fish & Chips", -1},
        {"&&&x", "&x", 1},
        {"a&b&c", "abc", 1},  // the first prefix counts
        {"end&", "end", -1},  // a lone "&" at the end is dropped
        {"&\xC3\xA9t\xC3\xA9", "\xC3\xA9t\xC3\xA9", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.in);
        PrefixedText p = parsePrefixes(c.in);
        EXPECT_EQ(p.text, c.text);
        EXPECT_EQ(p.underlined ? static_cast<int>(*p.underlined) : -1, c.underlined);
    }
}

TEST(TextLayoutTest, SingleLineAlignment)
{
    const Rect rect{10, 20, 110, 60};  // 100 x 40
    struct Case {
        UINT format;
        int x, y, height;
    };
    // "abcd" is 20 wide, 10 high.
    const Case cases[] = {
        {DT_SINGLELINE, 10, 20, 10},
        {DT_SINGLELINE | DT_CENTER, 50, 20, 10},
        {DT_SINGLELINE | DT_RIGHT, 90, 20, 10},
        {DT_SINGLELINE | DT_VCENTER, 10, 35, 25},  // returns the offset to the text's bottom
        {DT_SINGLELINE | DT_BOTTOM | DT_RIGHT, 90, 50, 40},
        {DT_VCENTER, 10, 20, 10},  // vertical alignment needs a single line
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.format);
        TextLayout l = layoutText("abcd", c.format, rect, kMeasure);
        ASSERT_EQ(l.lines.size(), 1u);
        EXPECT_EQ(l.lines[0].x, c.x);
        EXPECT_EQ(l.lines[0].y, c.y);
        EXPECT_EQ(l.lines[0].width, 20);
        EXPECT_EQ(l.height, c.height);
    }
}

TEST(TextLayoutTest, LineBreaksAndWordWrap)
{
    struct Case {
        const char* text;
        UINT format;
        int width;
        Lines lines;
    };
    const Case cases[] = {
        {"one\ntwo\r\nthree\rfour", DT_LEFT, 100, {"one", "two", "three", "four"}},
        {"one\ntwo", DT_SINGLELINE, 100, {"one\ntwo"}},
        {"a\n", DT_LEFT, 100, {"a"}},  // a final break opens no line
        {"a\n\nb", DT_LEFT, 100, {"a", "", "b"}},
        // "aaa bbb ccc": words 15 wide, blanks 3. Width 33 holds two words.
        {"aaa bbb ccc", DT_WORDBREAK, 33, {"aaa bbb", "ccc"}},
        {"aaa bbb ccc", DT_WORDBREAK, 32, {"aaa", "bbb", "ccc"}},
        {"aaa    bbb", DT_WORDBREAK, 20, {"aaa", "bbb"}},  // blanks vanish at the wrap
        {"  aaa", DT_WORDBREAK, 100, {"  aaa"}},           // leading blanks of a paragraph stay
        // A word wider than the line is never split: it stands alone on its line.
        {"aaaaaaaa", DT_WORDBREAK, 20, {"aaaaaaaa"}},
        {"ab aaaaaaaa cd", DT_WORDBREAK, 20, {"ab", "aaaaaaaa", "cd"}},
        {"ab aaaaaaaa", DT_WORDBREAK, 100, {"ab aaaaaaaa"}},
        {"x", DT_WORDBREAK, 0, {"x"}},  // at least one word per line
        {"\xC3\xA9\xC3\xA9\xC3\xA9 \xC3\xA9", DT_WORDBREAK, 10, {"\xC3\xA9\xC3\xA9\xC3\xA9", "\xC3\xA9"}},
        {"aaa bbb\nccc", DT_WORDBREAK, 20, {"aaa", "bbb", "ccc"}},
        {"aaa bbb", DT_WORDBREAK | DT_SINGLELINE, 20, {"aaa bbb"}},
        {"", DT_LEFT, 100, {}},
        {"", DT_SINGLELINE, 100, {""}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        TextLayout l = layoutText(c.text, c.format, Rect{0, 0, c.width, 100}, kMeasure);
        EXPECT_EQ(lineTexts(l), c.lines);
        for (std::size_t i = 0; i < l.lines.size(); ++i)
            EXPECT_EQ(l.lines[i].y, static_cast<int>(i) * 10);
        EXPECT_EQ(l.height, static_cast<int>(c.lines.size()) * 10);
    }
}

TEST(TextLayoutTest, WrappedLinesAlignWithoutTheirTrailingBlanks)
{
    TextLayout l = layoutText("aaa bbb", DT_WORDBREAK | DT_RIGHT, Rect{0, 0, 20, 100}, kMeasure);
    ASSERT_EQ(l.lines.size(), 2u);
    EXPECT_EQ(l.lines[0].width, 15);
    EXPECT_EQ(l.lines[0].x, 5);
}

TEST(TextLayoutTest, CalcRectBoundsTheText)
{
    // Widest line 35 ("ccccccc"), three lines.
    TextLayout l = layoutText("aa\nbbbb\nccccccc", DT_CALCRECT, Rect{7, 3, 500, 4}, kMeasure);
    EXPECT_EQ(l.bounds, (Rect{7, 3, 42, 33}));
    EXPECT_EQ(l.height, 30);
    // Word wrap measures against the given width and reports the widest line.
    l = layoutText("aaa bbb ccc", DT_CALCRECT | DT_WORDBREAK, Rect{0, 0, 40, 0}, kMeasure);
    EXPECT_EQ(l.bounds, (Rect{0, 0, 33, 20}));
    // A word wider than the given width widens the rectangle to it.
    l = layoutText("ab abcdefgh ij", DT_CALCRECT | DT_WORDBREAK, Rect{0, 0, 20, 0}, kMeasure);
    EXPECT_EQ(l.bounds, (Rect{0, 0, 40, 30}));
    // Single line with vertical centring: the measured rectangle starts at the top.
    l = layoutText("abc", DT_CALCRECT | DT_SINGLELINE | DT_VCENTER, Rect{0, 0, 100, 50}, kMeasure);
    EXPECT_EQ(l.bounds, (Rect{0, 0, 15, 10}));
    EXPECT_EQ(l.height, 10);
}

TEST(TextLayoutTest, Ellipses)
{
    struct Case {
        const char* text;
        UINT format;
        int width;
        const char* shown;
    };
    // "..." is 6 wide.
    const Case cases[] = {
        {"abcdef", DT_END_ELLIPSIS, 30, "abcdef"},    // fits exactly
        {"abcdefg", DT_END_ELLIPSIS, 30, "abcd..."},  // 20 + 6 <= 30
        {"abcdefg", DT_END_ELLIPSIS, 25, "abc..."},
        {"abcdefg", DT_END_ELLIPSIS, 4, "..."},
        {"abcdefg", DT_WORD_ELLIPSIS, 25, "abc..."},
        {"\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9", DT_END_ELLIPSIS, 17, "\xC3\xA9\xC3\xA9..."},
        {"C:\\dir\\sub\\file.txt", DT_PATH_ELLIPSIS, 80, "C:\\dir...\\file.txt"},  // 30 + 6 + 42 <= 80
        {"C:\\dir\\sub\\file.txt", DT_PATH_ELLIPSIS, 20, "...\\file.txt"},         // the file name is kept
        {"abcdefgh", DT_PATH_ELLIPSIS, 26, "abcd..."},                             // no folder: shortened at the end
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        UINT format = c.format | DT_SINGLELINE;
        TextLayout l = layoutText(c.text, format, Rect{0, 0, c.width, 10}, kMeasure);
        EXPECT_EQ(lineTexts(l), Lines{c.shown});
    }
    // With word wrap an over-long word is shortened rather than split.
    TextLayout l = layoutText("ab abcdefgh", DT_WORDBREAK | DT_END_ELLIPSIS, Rect{0, 0, 26, 100}, kMeasure);
    EXPECT_EQ(lineTexts(l), (Lines{"ab", "abcd..."}));
}

TEST(TextLayoutTest, PrefixUnderlineFollowsLayout)
{
    // "Save &As" centred in 100: "Save As" is 4*5 + 3 + 2*5 = 33 wide, starts at 33.
    TextLayout l = layoutText("Save &As", DT_SINGLELINE | DT_CENTER, Rect{0, 0, 100, 10}, kMeasure);
    ASSERT_TRUE(l.underline);
    EXPECT_EQ(l.underline->line, 0u);
    EXPECT_EQ(l.underline->x, 33 + 23);
    EXPECT_EQ(l.underline->width, 5);

    l = layoutText("one\ntw&o", DT_LEFT, Rect{0, 0, 100, 100}, kMeasure);
    ASSERT_TRUE(l.underline);
    EXPECT_EQ(l.underline->line, 1u);
    EXPECT_EQ(l.underline->x, 10);

    EXPECT_FALSE(layoutText("Save &As", DT_SINGLELINE | DT_NOPREFIX, Rect{0, 0, 100, 10}, kMeasure).underline);
    EXPECT_EQ(lineTexts(layoutText("a&&b", DT_NOPREFIX, Rect{0, 0, 100, 10}, kMeasure)), Lines{"a&&b"});
    EXPECT_FALSE(layoutText("&Save", DT_SINGLELINE | DT_HIDEPREFIX, Rect{0, 0, 100, 10}, kMeasure).underline);
    // A prefixed character cut off by the ellipsis loses its underline; one before the cut keeps it.
    EXPECT_FALSE(layoutText("abcde&fgh", DT_SINGLELINE | DT_END_ELLIPSIS, Rect{0, 0, 25, 10}, kMeasure).underline);
    EXPECT_TRUE(layoutText("a&bcdefgh", DT_SINGLELINE | DT_END_ELLIPSIS, Rect{0, 0, 25, 10}, kMeasure).underline);
}

TEST(TextLayoutTest, TabsExpandToStopsOfEightAverageCharacters)
{
    // Tab stops every 32 pixels.
    TextLayout l = layoutText("ab\tc\td", DT_EXPANDTABS, Rect{0, 0, 200, 10}, kMeasure);
    ASSERT_EQ(l.lines.size(), 1u);
    ASSERT_EQ(l.lines[0].runs.size(), 3u);
    EXPECT_EQ(l.lines[0].runs[0].x, 0);
    EXPECT_EQ(l.lines[0].runs[1].x, 32);
    EXPECT_EQ(l.lines[0].runs[2].text, "d");
    EXPECT_EQ(l.lines[0].runs[2].x, 64);
    EXPECT_EQ(l.lines[0].width, 69);
    // DT_TABSTOP takes the stop in characters from the format's second byte.
    l = layoutText("a\tb", DT_EXPANDTABS | DT_TABSTOP | (2 << 8), Rect{0, 0, 200, 10}, kMeasure);
    EXPECT_EQ(l.lines[0].runs[1].x, 8);
    // Without DT_EXPANDTABS a tab is an ordinary (here empty) character.
    l = layoutText("a\tb", 0, Rect{0, 0, 200, 10}, kMeasure);
    EXPECT_EQ(l.lines[0].runs.size(), 1u);
    EXPECT_EQ(l.lines[0].width, 10);
}

}  // namespace
