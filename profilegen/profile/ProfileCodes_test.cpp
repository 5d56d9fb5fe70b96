#include "profile/ColorText.h"
#include "profile/FontStyleCode.h"
#include "profile/ToolbarCode.h"

#include <gtest/gtest.h>

#include <array>
#include <vector>

using TC = ToolbarCode;

TEST(ColorText, FormatAndParse)
{
    EXPECT_EQ(ColorText::Format(RGB(255, 0, 128)), "RGB(255,0,128)");
    EXPECT_EQ(ColorText::Format(0xFF123456), "RGB(86,52,18)");  // the high byte is not a colour

    struct Case {
        const char* text;
        BOOL ok;
        COLORREF color;
    } cases[] = {
        {"RGB(255,0,128)", TRUE, 8388863},
        {"RGB(256,0,0)", TRUE, 0},
        {"RGB(300,0,0)", TRUE, 44},
        {"RGB( 1, 2,\t3)", TRUE, RGB(1, 2, 3)},
        {"RGB(1,2,3", TRUE, RGB(1, 2, 3)},  // the closing parenthesis is not examined
        {"RGB(1,2,3)trailing", TRUE, RGB(1, 2, 3)},
        {"RGB(-1,+2,3)", TRUE, RGB(255, 2, 3)},                      // as %u reads a sign
        {"RGB(99999999999999999999999,0,0)", TRUE, RGB(255, 0, 0)},  // 10^23 - 1
        {"rgb(1,2,3)", FALSE, 0},
        {"RGB (1,2,3)", FALSE, 0},
        {"RGB(1 ,2,3)", FALSE, 0},
        {"RGB(1,2)", FALSE, 0},
        {"RGB(,2,3)", FALSE, 0},
        {"", FALSE, 0},
    };
    for (const auto& c : cases) {
        COLORREF color = 0xABCDEF;
        EXPECT_EQ(ColorText::Parse(c.text, color), c.ok) << c.text;
        EXPECT_EQ(color, c.ok ? c.color : 0xABCDEFu) << c.text;
    }
}

TEST(ColorText, HugeNumbersKeepTheirLowByte)
{
    // 10^23 mod 256 = 0 (10^23 = 2^23 * 5^23); 2^70 + 7 gives 7.
    COLORREF color = 1;
    ASSERT_TRUE(ColorText::Parse("RGB(1180591620717411303431,0,0)", color));
    EXPECT_EQ(color, 7u);
}

TEST(ToolbarCode, DecodeTable)
{
    const TC::Choice D = TC::Default, S = TC::Show, H = TC::Hide;
    struct Case {
        TC::Group group;
        LONG code;
        std::vector<TC::Choice> before;
        std::vector<TC::Choice> after;
    } cases[] = {
        // Browser rows: All, Navigation, Sponsor, Search, Print.
        {TC::Browser, 21020, {D, D, D, D, D}, {D, H, S, D, H}},
        {TC::Browser, 200000, {D, D, D, D, D}, {H, H, H, H, H}},
        {TC::Browser, 210000, {D, D, D, D, D}, {H, S, H, H, H}},  // a row digit overrides "All"
        {TC::Browser, 0, {S, H, S, H, S}, {S, H, S, H, S}},       // digit 0 leaves a row alone
        {TC::Browser, -10, {S, S, S, S, S}, {S, S, S, S, S}},
        {TC::Browser, 19, {D, D, D, D, D}, {D, D, D, D, S}},   // below 10 ignored
        {TC::Browser, 30, {D, D, D, D, D}, {D, D, D, D, S}},   // 3: Hide, then Show
        {TC::Browser, 50, {D, D, D, D, D}, {D, D, D, D, S}},   // spills: 50 - 20 - 10 = 20 left over
        {TC::Browser, 500, {D, D, D, D, D}, {D, D, D, S, S}},  // 500-200-100 = 200 spills into Print
        // Tab rows: All, Blocker, Search, Print, Add Login, Update.
        {TC::Tabs, 1000000, {H, D, D, D, D, D}, {H, S, S, S, S, S}},  // the All row keeps its choice
        {TC::Tabs, 2000110, {D, D, D, D, D, D}, {D, H, H, H, S, S}},
    };
    for (const auto& c : cases) {
        auto rows = c.before;
        TC::Decode(c.group, c.code, rows);
        EXPECT_EQ(rows, c.after) << c.code;
    }
}

TEST(ToolbarCode, EncodeTable)
{
    const TC::Choice D = TC::Default, S = TC::Show, H = TC::Hide;
    std::array<TC::Choice, 5> browser{D, H, S, D, H};
    EXPECT_EQ(TC::Encode(TC::Browser, browser), 21020);
    std::array<TC::Choice, 6> tabs{H, H, H, H, H, H};
    EXPECT_EQ(TC::Encode(TC::Tabs, tabs), 2222220);
    std::array<TC::Choice, 2> shortRows{S, S};  // fewer rows than the group: the rest count as Default
    EXPECT_EQ(TC::Encode(TC::Tabs, shortRows), 1100000);
    std::array<TC::Choice, 3> fewer{S, S, S};
    TC::Decode(TC::Browser, 222220, fewer);  // never writes past the rows given
    EXPECT_EQ(fewer[2], TC::Hide);
}

TEST(ToolbarCode, DecodeThenEncodeRoundTripsEveryPlainCode)
{
    // Every code whose row digits are 0, 1 or 2, units 0 and "All" digit 0.
    for (TC::Group group : {TC::Browser, TC::Tabs}) {
        int rows = TC::RowCount(group) - 1;  // without "All"
        int combos = 1;
        for (int i = 0; i < rows; ++i)
            combos *= 3;
        for (int n = 0; n < combos; ++n) {
            LONG code = 0, weight = 10;
            for (int i = 0, v = n; i < rows; ++i, v /= 3, weight *= 10)
                code += (v % 3) * weight;
            std::vector<TC::Choice> choice(static_cast<size_t>(TC::RowCount(group)), TC::Default);
            TC::Decode(group, code, choice);
            EXPECT_EQ(TC::Encode(group, choice), code);
        }
    }
}

TEST(FontStyleCode, BothWays)
{
    struct Case {
        LONG code;
        BOOL bold, italic, underline;
    } cases[] = {
        {1110, TRUE, TRUE, TRUE}, {110, FALSE, TRUE, TRUE}, {1000, TRUE, FALSE, FALSE},
        {10, FALSE, FALSE, TRUE}, {1, FALSE, FALSE, FALSE}, {-1, FALSE, FALSE, FALSE},
        {0, FALSE, FALSE, FALSE}, {2000, TRUE, TRUE, TRUE},  // 2000 - 1000 leaves 1000: at least 100 and 10
    };
    for (const auto& c : cases) {
        BOOL b = TRUE, i = TRUE, u = TRUE;
        FontStyleCode::Decode(c.code, b, i, u);
        EXPECT_EQ(b, c.bold) << c.code;
        EXPECT_EQ(i, c.italic) << c.code;
        EXPECT_EQ(u, c.underline) << c.code;
        if (c.code >= 0 && c.code <= 1110 && c.code % 10 == 0) {
            EXPECT_EQ(FontStyleCode::Encode(b, i, u), c.code);
        }
    }
}
