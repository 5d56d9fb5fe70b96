/*
 * Checks the icon loaders against icoutils, whose icotool and wrestool write and extract icons,
 * and against fixtures built in memory whose directory declarations are deliberately wrong. Tests
 * that need the tools or the sample executables skip through CORVANE_SKIP_MISSING when those are
 * absent. run shells out to the tools, samePicture compares a decoded image with ARGB pixels read
 * elsewhere, and pattern, solidDib and rawGroup build the inputs. The fixture tests cover choosing
 * by each image's own header, passing broken images over, the error codes reported, and refusing
 * files before they are read in full.
 */
#include "platform/pe/IconLoader.h"

#include "platform/pe/IconDecoder.h"
#include "platform/pe/IconDirectory.h"
#include "RequiredInput.h"
#include "IconFixtures.h"

#include "TempDir.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <map>

namespace fs = std::filesystem;
using namespace corvane::pe;
using namespace corvane::pe::fixtures;

namespace {

using corvane::testing::TempDir;

// The braces make the redirection cover the whole command list, including chains joined with &&.
// The result is true only when the exit status is zero.
bool run(const std::string& command) { return std::system(("{ " + command + "; } >/dev/null 2>&1").c_str()) == 0; }

// `command -v` fails for a missing program, so both tools must be present.
bool haveIcoutils() { return run("command -v icotool && command -v wrestool"); }

// Same picture: alpha equal everywhere, colour equal wherever anything shows.
::testing::AssertionResult samePicture(const IconImage& image, const std::vector<std::uint32_t>& argb, int w, int h)
{
    // Sizes are compared first, so the pixel loop never indexes past the end of argb.
    if (image.width() != w || image.height() != h)
        return ::testing::AssertionFailure()
               << "size " << image.width() << "x" << image.height() << " vs " << w << "x" << h;
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            const std::uint32_t mine = image.pixel(x, y);
            const std::uint32_t theirs = argb[static_cast<std::size_t>(y * w + x)];
            // Alpha must match exactly, but colour only counts where their pixel shows. A mine of
            // 0x00123456 against theirs of 0x00000000 still counts as the same.
            const bool same = (mine >> 24) == (theirs >> 24) && ((theirs >> 24) == 0 || mine == theirs);
            if (!same)
                return ::testing::AssertionFailure()
                       << "at " << x << "," << y << ": " << std::hex << mine << " vs " << theirs;
        }
    }
    return ::testing::AssertionSuccess();
}

// The colour index is (x + 3y) mod colours, so a 20-wide image cycles through every colour in the
// palette. Cells where x·y mod 7 is 3 become fully transparent, or, with partialAlpha, get alpha
// x·12. For example, x=1, y=3 gives alpha 12, and x=19 gives 228, which still fits in a byte.
std::vector<std::uint32_t> pattern(int w, int h, int colours, bool partialAlpha)
{
    std::vector<std::uint32_t> out;
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            const int index = (x + y * 3) % colours;
            std::uint32_t argb = 0xff000000u | patternColour(index % 16, index / 16 * 3);
            if ((x * y) % 7 == 3)
                argb = partialAlpha ? (static_cast<std::uint32_t>(x * 12) << 24) | (argb & 0xffffff) : 0;
            out.push_back(argb);
        }
    }
    return out;
}

// icotool writes each depth from a PNG; we read its icons back.
TEST(IconLoader, ReadsIcotoolIconsAtEveryDepth)
{
    if (!haveIcoutils())
        CORVANE_SKIP_MISSING() << "icoutils not installed";
    TempDir dir;
    struct Case {
        int bits;
        int colours;
        bool partialAlpha;
    };
    // Each depth gets no more colours than it can hold: 2 at 1 bit, 16 at 4, 200 at 8. Only the
    // 32-bit case carries partial alpha, so it alone should report hasAlpha.
    for (const Case c : {Case{1, 2, false}, {4, 16, false}, {8, 200, false}, {24, 400, false}, {32, 400, true}}) {
        SCOPED_TRACE(c.bits);
        // With a non-square size, a swapped width and height fails samePicture's size check.
        const auto argb = pattern(20, 19, c.colours, c.partialAlpha);
        const fs::path png = dir.path / ("src" + std::to_string(c.bits) + ".png");
        const fs::path ico = dir.path / ("out" + std::to_string(c.bits) + ".ico");
        writeFile(png, encodePng(20, 19, argb));
        ASSERT_TRUE(run("icotool -c -b " + std::to_string(c.bits) + " -o " + ico.string() + " " + png.string()));
        IconError error = IconError::None;
        // A 0 x 0 request keeps the natural size, so the pixels are compared without any scaling.
        const auto image = loadIconFromIcoFile(ico.string(), 0, 0, &error);
        ASSERT_TRUE(image) << iconErrorName(error);
        EXPECT_TRUE(samePicture(*image, argb, 20, 19));
        EXPECT_EQ(image->hasAlpha(), c.partialAlpha);
    }
}

// Icons of executables nobody here wrote, in every image they carry, against
// icoutils' own extraction.
TEST(IconLoader, ReadsRealExecutableIconsAsIcoutilsDoes)
{
    if (!haveIcoutils())
        CORVANE_SKIP_MISSING() << "icoutils not installed";
    TempDir dir;
    // If none of the executables exist, the test skips rather than passing with nothing compared.
    int checked = 0;
    for (const char* exe : {"/usr/share/nsis/Stubs/zlib-x86-ansi", "/usr/lib/python3/dist-packages/distlib/t32.exe",
                            "/usr/lib/python3/dist-packages/distlib/w64-arm.exe"}) {
        if (!fs::exists(exe))
            continue;
        SCOPED_TRACE(exe);
        const fs::path out = dir.path / fs::path(exe).filename();
        fs::create_directory(out);
        // -t14 selects group icons; wrestool writes each one as an .ico file into out.
        ASSERT_TRUE(run(std::string("wrestool -x -t14 -o ") + out.string() + " " + exe));
        for (const auto& f : fs::directory_iterator(out)) {
            const Bytes ico = readFile(f.path());
            const auto parsed = IconDirectory::parseFile(ico);
            ASSERT_TRUE(parsed);
            for (std::size_t i = 0; i < parsed->entries().size(); ++i) {
                const fs::path png = dir.path / "x.png";
                // icotool numbers images from 1, hence i + 1.
                ASSERT_TRUE(run("icotool -x -i " + std::to_string(i + 1) + " -o " + png.string() + " " +
                                f.path().string()));
                int w = 0, h = 0;
                const auto theirs = readPngFile(png.string(), w, h);
                ASSERT_FALSE(theirs.empty());
                // Decoding straight from each entry's offset bypasses choose, so every image is
                // compared, not only the one a request would pick.
                const auto mine = decodeIconImage(std::span(ico).subspan(parsed->entries()[i].imageOffset));
                ASSERT_TRUE(mine);
                EXPECT_TRUE(samePicture(*mine, theirs, w, h)) << "image " << i + 1;
                ++checked;
            }
        }
    }
    if (checked == 0)
        CORVANE_SKIP_MISSING() << "no test executables installed";
}

// A launcher's raw group and icon resources as the module would hand them out.
struct RawGroup {
    // The group resource's bytes exactly as stored, with no .ico conversion.
    Bytes group;
    // The RT_ICON resources, keyed by the ids the group lists.
    std::map<std::uint16_t, Bytes> icons;
};

// Extracts a group and each RT_ICON it names with --raw. Any failed extraction, or a group that
// doesn't parse, gives nothing.
std::optional<RawGroup> rawGroup(const fs::path& dir, const char* exe, int groupId)
{
    RawGroup g;
    const fs::path groupFile = dir / "group.bin";
    if (!run("wrestool -x --raw -t14 -n" + std::to_string(groupId) + " -o " + groupFile.string() + " " + exe))
        return std::nullopt;
    g.group = readFile(groupFile);
    const auto parsed = IconDirectory::parseGroup(g.group);
    if (!parsed)
        return std::nullopt;
    for (const auto& e : parsed->entries()) {
        const fs::path iconFile = dir / ("icon" + std::to_string(e.resourceId) + ".bin");
        if (!run("wrestool -x --raw -t3 -n" + std::to_string(e.resourceId) + " -o " + iconFile.string() + " " + exe))
            return std::nullopt;
        g.icons[e.resourceId] = readFile(iconFile);
    }
    return g;
}

TEST(IconLoader, ChoosesFromARealGroupByItsImagesHeaders)
{
    const char* exe = "/usr/lib/python3/dist-packages/distlib/t32.exe";
    if (!haveIcoutils() || !fs::exists(exe))
        CORVANE_SKIP_MISSING() << "icoutils or distlib not installed";
    TempDir dir;
    auto g = rawGroup(dir.path, exe, 101);
    ASSERT_TRUE(g);
    ASSERT_EQ(g->icons.size(), 7u);  // 32/16 at 4 and 8 bits, 48/32/16 at 32 bits
    // Behaves like a module: an unknown id gives nothing. The span points into the map's vector,
    // so it stays valid until that entry is erased.
    const IconResourceSource source = [&](std::uint16_t id) -> std::optional<std::span<const std::uint8_t>> {
        const auto it = g->icons.find(id);
        if (it == g->icons.end())
            return std::nullopt;
        return std::span<const std::uint8_t>(it->second);
    };
    // The expected image comes from decoding the named resource directly and scaling it to the
    // same size. That checks both which image was chosen and how it was scaled.
    const auto expectImage = [&](const Bytes& group, int w, int h, std::uint16_t id) {
        const auto image = loadIconFromGroup(group, source, w, h);
        ASSERT_TRUE(image);
        const auto expected = decodeIconImage(g->icons[id])->scaled(w, h);
        EXPECT_EQ(image->pixels(), expected->pixels()) << w << "x" << h;
        EXPECT_EQ(image->mask(), expected->mask());
    };
    expectImage(g->group, 16, 15, 7);  // the 32-bit 16 x 16, squeezed
    expectImage(g->group, 32, 32, 6);
    expectImage(g->group, 48, 48, 5);
    // No image is 24 x 24, so the expectation is image 7 scaled up.
    expectImage(g->group, 24, 24, 7);

    // Declarations zeroed (sizes, depths, byte counts): the images' own
    // headers and the resources' sizes still lead to the same choice.
    Bytes blank = g->group;
    // A group has a 6-byte header and then 14-byte entries. The first 12 bytes of each entry hold
    // size, colour count, reserved, planes, bit count and byte count; the last 2 hold the id,
    // which is kept. The loop stops once fewer than 14 bytes remain.
    for (std::size_t off = 6; off + 14 <= blank.size(); off += 14)
        std::fill(blank.begin() + static_cast<std::ptrdiff_t>(off),
                  blank.begin() + static_cast<std::ptrdiff_t>(off + 12), 0);
    expectImage(blank, 32, 32, 6);

    // A missing image is passed over; with none left the group fails.
    g->icons.erase(6);
    // Image 6 now fails its probe, so the 32 x 32 request falls to image 3.
    expectImage(g->group, 32, 32, 3);
    g->icons.clear();
    IconError error = IconError::None;
    // Every probe fails as ResourceNotFound, and the first of those failures is reported.
    EXPECT_FALSE(loadIconFromGroup(g->group, source, 32, 32, &error));
    EXPECT_EQ(error, IconError::ResourceNotFound);
}

// Up to 8 bits, the image has a one-entry palette and every index is 0. Above that, each pixel
// holds the colour itself.
Bytes solidDib(int size, int bits, std::uint32_t colour)
{
    Dib d;
    d.width = size;
    d.height = size;
    d.bitCount = bits;
    if (bits <= 8) {
        d.palette = {colour};
        d.pixels.assign(static_cast<std::size_t>(size * size), 0);
    } else {
        d.pixels.assign(static_cast<std::size_t>(size * size), colour);
    }
    return encodeDib(d);
}

TEST(IconLoader, IcoImagesAreFoundByTheirOwnHeaders)
{
    const Bytes png256 = encodePng(256, 256, std::vector<std::uint32_t>(256 * 256, 0xff00ff00));
    // Declared sizes and depths are wrong or zero; byte counts are wrong too.
    std::vector<IcoEntry> entries = {
        {png256, 256, 256, 0},
        {solidDib(48, 24, 0x0000ff), 16, 16, 0},
        {solidDib(16, 8, 0xff0000), 0, 0, 0},
        {solidDib(16, 24, 0x00ff00), 32, 32, 8},
    };
    Bytes ico = buildIco(entries);
    // An .ico has a 6-byte header and then 16-byte entries, with the byte count at entry offset 8
    // and the image offset at 12. So 6 + 16 + 8 is the second entry's count and 6 + 32 + 8 is the
    // third's.
    set32(ico, 6 + 16 + 8, 0);           // image 2 declares 0 bytes
    set32(ico, 6 + 32 + 8, 0x7fffffff);  // image 3 declares more than the file
    // A failed load gives 0, which fails the comparison instead of stopping the test.
    const auto colourAt = [&](int w, int h) {
        const auto image = loadIconFromIcoBytes(ico, w, h);
        return image ? image->pixel(0, 0) : 0u;
    };
    EXPECT_EQ(colourAt(256, 256), 0xff00ff00u);
    // The DIB's own 48 x 48 header wins over the 16 x 16 in its entry. The stored 0x0000ff comes
    // back opaque.
    EXPECT_EQ(colourAt(48, 48), 0xff0000ffu);
    EXPECT_EQ(colourAt(16, 16), 0xff00ff00u);  // 24 bits beat 8
    EXPECT_EQ(colourAt(20, 20), 0xff00ff00u);
    const auto natural = loadIconFromIcoBytes(ico, 0, 0);
    ASSERT_TRUE(natural);
    EXPECT_EQ(natural->width(), 16);  // the usual 32 is not exceeded by 16 only
    // Height 0 keeps the chosen 48 x 48 image's own height, so the result is stretched to 64 x 48.
    const auto wide = loadIconFromIcoBytes(ico, 64, 0);
    ASSERT_TRUE(wide);
    EXPECT_EQ(wide->width(), 64);
    EXPECT_EQ(wide->height(), 48);
}

TEST(IconLoader, BrokenImagesArePassedOverOrReported)
{
    const Bytes good = solidDib(16, 32, 0xff123456);
    // The first image points past the end of the file; the second is fine.
    Bytes ico = buildIco({{Bytes(40, 0), 32, 32, 32}, {good, 16, 16, 32}});
    // The first entry's offset is set to exactly the file's size, which the loader treats as
    // outside. The load then succeeds through the second entry.
    set32(ico, 6 + 12, static_cast<std::uint32_t>(ico.size()));
    const auto image = loadIconFromIcoBytes(ico, 32, 32);
    ASSERT_TRUE(image);
    EXPECT_EQ(image->pixel(5, 5), 0xff123456u);

    struct Case {
        const char* name;
        Bytes bytes;
        IconError error;
    };
    Bytes outside = buildIco({{good, 16, 16, 32}});
    // An offset far past the end gives ImageOutOfBounds.
    set32(outside, 6 + 12, 0xffffffff);
    Bytes cut = buildIco({{good, 16, 16, 32}});
    // Dropping the final byte cuts the image short, so it reports Truncated rather than being
    // passed over silently.
    cut.resize(cut.size() - 1);
    const Case cases[] = {
        {"imageOutside", outside, IconError::ImageOutOfBounds},
        {"imageCut", cut, IconError::Truncated},
        {"notAnIcon", Bytes{'h', 'e', 'l', 'l', 'o', '\n', 'w'}, IconError::NotAnIcon},
        {"cursor",
         [] {
             Bytes b = buildIco({{solidDib(16, 32, 0), 16, 16, 32}});
             // Byte 2 is the .ico type field: 1 for an icon, 2 for a cursor. A cursor is refused
             // as NotAnIcon.
             b[2] = 2;
             return b;
         }(),
         IconError::NotAnIcon},
    };
    for (const Case& c : cases) {
        IconError error = IconError::None;
        EXPECT_FALSE(loadIconFromIcoBytes(c.bytes, 16, 16, &error)) << c.name;
        EXPECT_EQ(error, c.error) << c.name << ": " << iconErrorName(error);
    }
    // Both a negative size and one past kMaxDimension give BadSize, even with a valid icon.
    for (const auto& [w, h] : {std::pair{-1, 16}, {16, IconImage::kMaxDimension + 1}}) {
        IconError error = IconError::None;
        EXPECT_FALSE(loadIconFromIcoBytes(buildIco({{good, 16, 16, 32}}), w, h, &error));
        EXPECT_EQ(error, IconError::BadSize);
    }
}

TEST(IconLoader, FilesThatAreNoIconsAreTurnedAway)
{
    TempDir dir;
    IconError error = IconError::None;
    EXPECT_FALSE(loadIconFromIcoFile((dir.path / "missing.ico").string(), 16, 16, &error));
    EXPECT_EQ(error, IconError::FileUnreadable);
    // Only some error is required for a directory; which one is not pinned.
    EXPECT_FALSE(loadIconFromIcoFile(dir.path.string(), 16, 16, &error));  // a folder
    EXPECT_NE(error, IconError::None);

    const fs::path text = dir.path / "notes.txt";
    writeFile(text, Bytes{'a', 'b', 'c', 'd', 'e', 'f', 'g', 'h'});
    EXPECT_FALSE(loadIconFromIcoFile(text.string(), 16, 16, &error));
    EXPECT_EQ(error, IconError::NotAnIcon);

    // An icon header in front of a huge (sparse) file is not read in full.
    const fs::path huge = dir.path / "huge.ico";
    writeFile(huge, buildIco({{solidDib(16, 32, 0), 16, 16, 32}}));
    // The file is extended sparsely. The size check comes before the full read, so the test never
    // allocates 64 MiB.
    fs::resize_file(huge, kMaxIconFileSize + 1);
    EXPECT_FALSE(loadIconFromIcoFile(huge.string(), 16, 16, &error));
    EXPECT_EQ(error, IconError::TooLarge);

    const fs::path ok = dir.path / "ok.ico";
    writeFile(ok, buildIco({{solidDib(32, 32, 0xff445566), 32, 32, 32}}));
    // The 32 x 32 image is shrunk to 16 x 16. It is solid, so every pixel keeps the colour.
    const auto image = loadIconFromIcoFile(ok.string(), 16, 16, &error);
    ASSERT_TRUE(image);
    EXPECT_EQ(image->pixel(15, 15), 0xff445566u);
}

}  // namespace
