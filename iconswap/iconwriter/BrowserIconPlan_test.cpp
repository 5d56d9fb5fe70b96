/*
 * Exercises the platform-free plan with .ico bytes built in memory, where image n is filled with
 * the byte n + 1 so that a returned slice's first byte names the image chosen. Parameterised cases
 * pin the size and depth tie-breaks, and a table of damaged files must all be refused. The group
 * record and the resource list are compared against fixed expectations.
 */
#include "iconwriter/BrowserIconPlan.h"
#include "iconwriter/GroupIconRecord.h"

#include <gtest/gtest.h>

using namespace corvane::iconwriter;

namespace {

using Bytes = std::vector<std::uint8_t>;

struct Image {
    int width, height, bitCount;
    std::uint32_t size;
    std::uint8_t colorCount = 0;
};

// An .ico file whose images follow the directory, each `size` bytes of its
// index + 1.
Bytes icoFile(const std::vector<Image>& images)
{
    Bytes b = {0, 0, 1, 0, static_cast<std::uint8_t>(images.size()), 0};
    // Image data starts right after the 6-byte header and one 16-byte entry per image; with one
    // image that is offset 22.
    std::uint32_t offset = static_cast<std::uint32_t>(6 + 16 * images.size());
    for (const Image& i : images) {
        const std::uint32_t fields[] = {offset, i.size};
        b.push_back(static_cast<std::uint8_t>(i.width));
        b.push_back(static_cast<std::uint8_t>(i.height));
        b.push_back(i.colorCount);
        b.push_back(0);
        b.insert(b.end(), {1, 0, static_cast<std::uint8_t>(i.bitCount), 0});
        // Size is written before offset, matching the entry layout, and each value goes out low
        // byte first.
        for (std::uint32_t v : {fields[1], fields[0]})
            for (int k = 0; k < 4; ++k)
                b.push_back(static_cast<std::uint8_t>(v >> (8 * k)));
        offset += i.size;
    }
    for (std::size_t n = 0; n < images.size(); ++n)
        b.insert(b.end(), images[n].size, static_cast<std::uint8_t>(n + 1));
    return b;
}

std::optional<IconFileSlice> choose(const Bytes& file) { return chooseBrowserImage(file, file.size()); }

TEST(BrowserIconPlan, OneImageFileGivesEverythingAfterTheHeader)
{
    // 1000 image bytes follow a 22-byte directory, so the 1022-byte file yields offset 22 and size
    // 1000.
    const Bytes file = icoFile({{16, 16, 8, 1000}});
    const auto slice = choose(file);
    ASSERT_TRUE(slice);
    EXPECT_EQ(slice->offset, 22u);
    EXPECT_EQ(slice->size, file.size() - 22);
}

struct ChoiceCase {
    const char* name;
    std::vector<Image> images;
    std::size_t chosen;
};

class BrowserIconChoice : public ::testing::TestWithParam<ChoiceCase> {};

TEST_P(BrowserIconChoice, TakesTheImageClosestToThirtyTwo)
{
    const Bytes file = icoFile(GetParam().images);
    const auto slice = choose(file);
    ASSERT_TRUE(slice);
    ASSERT_LT(slice->offset, file.size());
    // Image n is filled with n + 1, so the slice's first byte tells which image was picked.
    EXPECT_EQ(file[slice->offset], GetParam().chosen + 1);
    EXPECT_EQ(slice->size, GetParam().images[GetParam().chosen].size);
}

// Distance to 32 x 32 decides first. In closestAbove, 256 % 256 gives the 0 an .ico stores for
// 256, and 48 x 48 still wins. In tieGoesToDeeperColour, 16 x 16 and 48 x 48 both score 32 and the
// 32-bit one wins. With bit count 0, colour counts 16, 0 and 2 give depths 4, 0 and 1, so the
// first wins.
INSTANTIATE_TEST_SUITE_P(
    Cases, BrowserIconChoice,
    ::testing::Values(
        ChoiceCase{"exact", {{16, 16, 32, 10}, {48, 48, 32, 20}, {32, 32, 32, 30}}, 2},
        ChoiceCase{"closestBelow", {{16, 16, 32, 10}, {24, 24, 32, 20}}, 1},
        ChoiceCase{"closestAbove", {{256 % 256, 0, 32, 10}, {48, 48, 32, 20}}, 1},
        ChoiceCase{"tieGoesToDeeperColour", {{16, 16, 8, 10}, {48, 48, 32, 20}}, 1},
        ChoiceCase{"deeperAtSameSize", {{32, 32, 4, 10}, {32, 32, 24, 20}, {32, 32, 8, 30}}, 1},
        ChoiceCase{"colourCountWhenNoBitCount", {{32, 32, 0, 10, 16}, {32, 32, 0, 20, 0}, {32, 32, 0, 30, 2}}, 0},
        ChoiceCase{"firstOfEquals", {{32, 32, 8, 10}, {32, 32, 8, 20}}, 0}),
    [](const auto& i) { return std::string(i.param.name); });

TEST(BrowserIconPlan, RefusesFilesThatAreNotUsableIcons)
{
    auto with = [](Bytes b, std::size_t off, std::uint8_t v) {
        b[off] = v;
        return b;
    };
    auto set32 = [](Bytes b, std::size_t off, std::uint32_t v) {
        for (int k = 0; k < 4; ++k)
            b[off + static_cast<std::size_t>(k)] = static_cast<std::uint8_t>(v >> (8 * k));
        return b;
    };
    // Entries sit at 6 and 22, with size fields at 14 and 30 and offsets at 18 and 34; the images
    // start at 38 and 138 in a 188-byte file.
    const Bytes good = icoFile({{32, 32, 32, 100}, {16, 16, 32, 50}});
    const struct {
        const char* name;
        Bytes file;
    } cases[] = {
        {"empty", {}},
        {"fiveBytes", Bytes(good.begin(), good.begin() + 5)},
        {"reservedSet", with(good, 0, 1)},
        {"cursor", with(good, 2, 2)},
        {"noImages", with(good, 4, 0)},
        {"directoryPastEnd", Bytes(good.begin(), good.begin() + 30)},
        {"exactlyTheHeader", icoFile({{32, 32, 32, 0}})},
        {"emptySecondImage", set32(good, 6 + 16 + 8, 0)},
        {"imageRunsPastEnd", set32(good, 6 + 8, 101 + 50)},
        {"imageStartsAtEnd", set32(good, 6 + 12, static_cast<std::uint32_t>(good.size()))},
        {"offsetNearFourGigabytes", set32(good, 6 + 12, 0xfffffff0)},
        {"sizeNearFourGigabytes", set32(good, 6 + 8, 0xffffffff)},
    };
    // imageRunsPastEnd asks for 151 bytes from 38, one past the 188-byte end; exactlyTheHeader is
    // a 22-byte file whose only entry is empty.
    for (const auto& c : cases)
        EXPECT_FALSE(choose(c.file)) << c.name;
    // Only the directory's bytes are at hand: an image past the real length is refused.
    EXPECT_FALSE(chooseBrowserImage(Bytes(good.begin(), good.begin() + 38), 100));
}

TEST(BrowserIconPlan, GroupRecordDeclaresOneThirtyTwoBitImage)
{
    // The expected array fixes all 20 bytes, so changing any fixed field, the position of the byte
    // count or the struct layout fails here.
    const auto bytes = GroupIconRecord::forImage(0x00012345).bytes();
    const std::array<std::uint8_t, 20> expected = {0x00, 0x00, 0x01, 0x00, 0x01, 0x00, 0x20, 0x20, 0x00, 0x00,
                                                   0x02, 0x00, 0x20, 0x00, 0x45, 0x23, 0x01, 0x00, 0x01, 0x00};
    EXPECT_EQ(bytes, expected);
}

TEST(BrowserIconPlan, ListsIconOneThenGroupsOneAndOneTwentyEight)
{
    const Bytes image(744, 0xab);
    const auto entries = browserIconResources(image);
    ASSERT_EQ(entries.size(), 3u);
    const auto record = GroupIconRecord::forImage(744).bytes();
    const Bytes group(record.begin(), record.end());
    const struct {
        std::uint16_t type, id;
        const Bytes& data;
    } expected[] = {{3, 1, image}, {14, 1, group}, {14, 128, group}};
    // Icon 3/1 carries the image unchanged, and groups 14/1 and 14/128 carry identical records for
    // 744 bytes, all in 1033, which is kLanguageEnglishUs (0x0409).
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(entries[i].type, expected[i].type);
        EXPECT_EQ(entries[i].id, expected[i].id);
        EXPECT_EQ(entries[i].language, 1033);
        EXPECT_EQ(entries[i].data, expected[i].data);
    }
}

}  // namespace
