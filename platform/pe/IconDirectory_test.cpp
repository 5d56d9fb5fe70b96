/*
 * Checks that .ico and group directories built by the fixtures parse into the expected entries,
 * that malformed headers and short entry tables fail with the right IconError, and that choose
 * picks entries as a table of probed image headers predicts. In the choice cases the probe, not
 * the directory, supplies each image's size and depth.
 */
#include "platform/pe/IconDirectory.h"

#include "IconFixtures.h"

#include <gtest/gtest.h>

using namespace corvane::pe;
using namespace corvane::pe::fixtures;

namespace {

TEST(IconDirectory, ReadsFileAndGroupEntries)
{
    const std::vector<IcoEntry> entries = {{Bytes(10, 1), 16, 16, 4}, {Bytes(7, 2), 256, 256, 32}};
    const Bytes ico = buildIco(entries);
    const auto file = IconDirectory::parseFile(ico);
    ASSERT_TRUE(file);
    ASSERT_EQ(file->entries().size(), 2u);
    // The expected offsets assume the images follow the 38-byte directory back to back: 6 + 2 * 16
    // = 38, then 38 + 10 = 48.
    EXPECT_EQ(file->entries()[0].imageOffset, 38u);
    EXPECT_EQ(file->entries()[1].imageOffset, 48u);
    EXPECT_EQ(file->entries()[1].width, 256);  // a 0 byte
    EXPECT_EQ(file->entries()[1].bytesInRes, 7u);
    EXPECT_EQ(file->entries()[1].bitCount, 32);

    const auto group = IconDirectory::parseGroup(buildGroup(entries, 5));
    ASSERT_TRUE(group);
    ASSERT_EQ(group->entries().size(), 2u);
    // Resource ids count up from the base passed to buildGroup, here 5.
    EXPECT_EQ(group->entries()[0].resourceId, 5);
    EXPECT_EQ(group->entries()[1].resourceId, 6);
    EXPECT_EQ(group->entries()[0].bytesInRes, 10u);
}

TEST(IconDirectory, RefusesBadHeadersAndShortEntryTables)
{
    const Bytes ico = buildIco({{Bytes(4), 16, 16, 4}, {Bytes(4), 32, 32, 4}});
    const Bytes group = buildGroup({{Bytes(4), 16, 16, 4}, {Bytes(4), 32, 32, 4}});
    struct Case {
        const char* name;
        Bytes bytes;
        bool isGroup;
        IconError error;
    };
    // Copies the bytes and overwrites one, leaving the well-formed original untouched for the
    // other cases.
    auto with = [](Bytes b, std::size_t off, std::uint8_t v) {
        b[off] = v;
        return b;
    };
    // Byte 0 is the reserved field, byte 2 the low byte of the type and bytes 4 and 5 the count.
    // Setting byte 4 to 0 turns count 2 into 0. Setting byte 5 to 0xff makes the count 0xff02, far
    // more entries than the data holds. The .ico directory needs 38 bytes, so 37 is too short.
    const Case cases[] = {
        {"empty", {}, false, IconError::Truncated},
        {"fiveBytes", Bytes(ico.begin(), ico.begin() + 5), false, IconError::Truncated},
        {"reserved", with(ico, 0, 1), false, IconError::NotAnIcon},
        {"cursor", with(ico, 2, 2), false, IconError::NotAnIcon},
        {"noEntries", with(ico, 4, 0), false, IconError::NoImages},
        {"secondEntryCut", Bytes(ico.begin(), ico.begin() + 37), false, IconError::Truncated},
        {"countBeyondData", with(ico, 5, 0xff), false, IconError::Truncated},
        {"groupSecondEntryCut", Bytes(group.begin(), group.begin() + 33), true, IconError::Truncated},
        {"groupCursor", with(group, 2, 2), true, IconError::NotAnIcon},
    };
    for (const Case& c : cases) {
        // Starting from None shows that the parser itself wrote the error.
        IconError error = IconError::None;
        const auto dir = c.isGroup ? IconDirectory::parseGroup(c.bytes, &error)
                                   : IconDirectory::parseFile(c.bytes, &error);
        EXPECT_FALSE(dir) << c.name;
        EXPECT_EQ(error, c.error) << c.name << ": " << iconErrorName(error);
    }
    // Group entries are 14 bytes: 6 + 2 * 14 is enough for a group.
    EXPECT_TRUE(IconDirectory::parseGroup(Bytes(group.begin(), group.begin() + 34)));
}

struct ChoiceCase {
    const char* name;
    // Entry i's probe returns images[i].
    std::vector<std::optional<IconImageInfo>> images;  // as their headers say; nothing = unreadable
    int width, height;
    std::optional<std::size_t> chosen;
};

class IconDirectoryChoice : public ::testing::TestWithParam<ChoiceCase> {};

TEST_P(IconDirectoryChoice, PicksBySizeThenDepthThenOrder)
{
    const ChoiceCase& c = GetParam();
    // The declarations say nothing useful: the real headers decide.
    std::vector<IcoEntry> entries(c.images.size(), IcoEntry{Bytes(1), 0, 0, 0});
    const auto dir = IconDirectory::parseFile(buildIco(entries));
    ASSERT_TRUE(dir);
    EXPECT_EQ(dir->choose(c.width, c.height, [&](std::size_t i) { return c.images[i]; }), c.chosen);
}

// A square image of the given side and depth, not PNG.
IconImageInfo img(int size, int bits) { return {size, size, bits, false}; }

// Worked choices: 16 x 15 aims at 16 and takes index 2. With target 16, sizes 48, 32 and 256 all
// exceed it, so the smallest, 32, wins. With target 256 every size fits, so 48 wins despite its 4
// bits. A 16 x 48 image counts as 48 and loses to 32 at target 32.
INSTANTIATE_TEST_SUITE_P(
    Cases, IconDirectoryChoice,
    ::testing::Values(ChoiceCase{"exact", {img(16, 32), img(32, 32), img(48, 32)}, 32, 32, 1},
                      ChoiceCase{"sixteenByFifteenTakesSixteen", {img(48, 32), img(32, 32), img(16, 32)}, 16, 15, 2},
                      ChoiceCase{"largestNotExceeding", {img(16, 32), img(32, 32), img(48, 32)}, 40, 40, 1},
                      ChoiceCase{"smallestAboveWhenNoneFits", {img(48, 32), img(32, 32), img(256, 32)}, 16, 16, 1},
                      ChoiceCase{"largestWhenAllSmaller", {img(16, 32), img(48, 4), img(32, 32)}, 256, 256, 1},
                      ChoiceCase{"deepestAtEqualSize", {img(32, 4), img(32, 32), img(32, 8), img(16, 32)}, 32, 32, 1},
                      ChoiceCase{"firstOfEqualImages", {img(32, 8), img(32, 8)}, 32, 32, 0},
                      ChoiceCase{"unreadableSkipped", {std::nullopt, img(48, 32), std::nullopt}, 32, 32, 1},
                      ChoiceCase{"nothingReadable", {std::nullopt, std::nullopt}, 32, 32, std::nullopt},
                      ChoiceCase{"zeroMeansUsualSize", {img(16, 32), img(32, 32), img(48, 32)}, 0, 0, 1},
                      ChoiceCase{
                          "nonSquareUsesLargerSide", {{IconImageInfo{16, 48, 32, false}}, img(32, 32)}, 32, 32, 1}),
    [](const auto& i) { return std::string(i.param.name); });

}  // namespace
