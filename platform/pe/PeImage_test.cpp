// The reader on real images (PE32, PE32+, ARM64) against wrestool's listing,
// and on malformed images made by editing them: each refusal names its table.

#include "platform/pe/PeError.h"
#include "platform/pe/PeImage.h"
#include "PeTestSupport.h"
#include "platform/pe/ResourceId.h"

#include <gtest/gtest.h>

#include <sstream>

using namespace corvane::pe;
using namespace corvane::pe::test;

namespace {

// The first two tests read sample launcher images from this fixed directory, so they need those
// files installed there.
const std::string kDistlib = "/usr/lib/python3/dist-packages/distlib/";

// Every non-empty line of the wrestool listing must match some resource the reader found, and the
// two counts must agree. That way both a missed resource and an extra one fail. Each image must
// also have the expected machine and format, and its resource section must be named .rsrc.
TEST(PeImageRead, RealImagesMatchWrestool)
{
    struct {
        std::string path;
        std::uint16_t machine;
        bool plus;
    } cases[] = {
        {kDistlib + "t32.exe", IMAGE_FILE_MACHINE_I386, false},
        {kDistlib + "t64.exe", IMAGE_FILE_MACHINE_AMD64, true},
        {kDistlib + "t64-arm.exe", IMAGE_FILE_MACHINE_ARM64, true},
        {"/usr/share/nsis/Stubs/zlib-amd64-unicode", IMAGE_FILE_MACHINE_AMD64, true},
    };
    for (const auto& c : cases) {
        MemoryByteSource source(readFile(c.path));
        auto image = PeImage::read(source);
        EXPECT_EQ(image->machine(), c.machine) << c.path;
        EXPECT_EQ(image->isPe32Plus(), c.plus) << c.path;
        ASSERT_TRUE(image->resourceSection()) << c.path;
        EXPECT_EQ(image->sections()[*image->resourceSection()].name, ".rsrc");
        std::string listing;
        // ASSERT returns from the whole test body, so a failed listing skips the remaining images.
        // Quoting the path keeps it a single shell word.
        ASSERT_EQ(run("wrestool -l '" + c.path + "'", &listing), 0);
        std::istringstream lines(listing);
        std::string line;
        std::size_t count = 0;
        while (std::getline(lines, line)) {
            if (line.empty())
                continue;
            ++count;
            bool found = false;
            for (const auto& r : image->resources()) {
                // A line matches either with full type, name and language options, or with a
                // quoted type followed by the name and no language check.
                std::string key = "--type=" + r.type.toString() + " --name=" + r.name.toString() +
                                  " --language=" + std::to_string(r.language) + " ";
                found = found || line.find(key) != std::string::npos ||
                        line.find("--type='" + r.type.toString() + "' --name=" + r.name.toString()) !=
                            std::string::npos;
            }
            EXPECT_TRUE(found) << line;
        }
        EXPECT_EQ(image->resources().size(), count) << c.path;
    }
}

// Each case edits one field of a valid PE32 image and requires a PeError whose message starts with
// the failing table's name. All offsets come from the unedited image, so each edit lands on the
// intended field.
TEST(PeImageRead, MalformedImagesNameTheFailingTable)
{
    const auto good = readFile(kDistlib + "t32.exe");
    ASSERT_FALSE(good.empty());
    MemoryByteSource goodSource(good);
    auto image = PeImage::read(goodSource);
    // The file header begins after the four-byte signature, so nt is the signature itself. Within
    // the file header, nt + 6 is NumberOfSections and nt + 20 is SizeOfOptionalHeader.
    const std::size_t nt = image->fileHeaderOffset() - 4;
    const std::size_t opt = image->optionalHeaderOffset();
    // The cases treat this offset as the root resource directory. Its 16-byte header has the
    // id-entry count at +14, and the first entry starts at +16.
    const std::size_t rsrcFile = image->sections()[*image->resourceSection()].rawOffset();

    using Edit = void (*)(std::vector<std::uint8_t>&, std::size_t nt, std::size_t opt, std::size_t rsrc);
    // b[60] is e_lfanew. In a PE32 optional header the data directories start at opt + 96, and +16
    // selects the resource entry. An offset of 0x80000000 flags a subdirectory at offset 0, which
    // is the root again. A name offset of 0x8000fff0 flags a string far past the section.
    struct {
        const char* name;
        Edit edit;
        const char* table;
    } cases[] = {
        {"no MZ", [](auto& b, auto, auto, auto) { b[0] = 'X'; }, "DOS header"},
        {"e_lfanew past the end", [](auto& b, auto, auto, auto) { writeLe32(&b[60], 0xfffffff0u); }, "NT headers"},
        {"no PE signature", [](auto& b, auto nt, auto, auto) { b[nt] = 'Q'; }, "NT headers"},
        {"optional header too short", [](auto& b, auto nt, auto, auto) { writeLe16(&b[nt + 20], 40); },
         "optional header"},
        {"unknown magic", [](auto& b, auto, auto opt, auto) { writeLe16(&b[opt], 0x107); }, "optional header"},
        {"too many sections", [](auto& b, auto nt, auto, auto) { writeLe16(&b[nt + 6], 0xffff); }, "section table"},
        {"resource directory outside sections",
         [](auto& b, auto, auto opt, auto) { writeLe32(&b[opt + 96 + 16], 0x7fff0000); }, "resource directory"},
        {"resource subdirectory loops to the root",
         [](auto& b, auto, auto, auto rsrc) { writeLe32(&b[rsrc + 16 + 4], 0x80000000u); }, "resource directory"},
        {"resource entry count beyond the section",
         [](auto& b, auto, auto, auto rsrc) { writeLe16(&b[rsrc + 14], 0xffff); }, "resource directory"},
        {"name string beyond the section",
         [](auto& b, auto, auto, auto rsrc) { writeLe32(&b[rsrc + 16], 0x8000fff0u); }, "resource directory"},
    };
    // Each case edits a fresh copy of the image. rfind(table, 0) == 0 holds only when the message
    // begins with the table name.
    for (const auto& c : cases) {
        auto bytes = good;
        c.edit(bytes, nt, opt, rsrcFile);
        MemoryByteSource source(bytes);
        try {
            PeImage::read(source);
            ADD_FAILURE() << c.name << ": accepted";
        } catch (const PeError& e) {
            EXPECT_EQ(std::string(e.what()).rfind(c.table, 0), 0u) << c.name << ": " << e.what();
        }
    }
    // NumberOfRvaAndSizes beyond what SizeOfOptionalHeader holds: only those are read.
    auto bytes = good;
    // opt + 92 is NumberOfRvaAndSizes in PE32. Set to 1000, it must still yield only the 16
    // directories that the header's size has room for.
    writeLe32(&bytes[opt + 92], 1000);
    MemoryByteSource source(bytes);
    EXPECT_EQ(PeImage::read(source)->dataDirectories().size(), 16u);
}

// Every prefix of a PE32+ image must either throw PeError or produce a result whose headers and
// entry records fit inside the prefix.
TEST(PeImageRead, EveryTruncationIsRefusedOrReadWithinItsBytes)
{
    const std::string path = "/usr/share/nsis/Stubs/zlib-amd64-unicode";
    const auto good = readFile(path);
    ASSERT_GT(good.size(), 4096u) << path << " missing: scripts/install-deps installs nsis";
    MemoryByteSource whole(good);
    const auto full = PeImage::read(whole);
    ASSERT_FALSE(full->resources().empty());

    std::size_t refused = 0;
    std::size_t read = 0;
    // Every length up to the whole file, in steps that land at odd places
    // inside each header and table.
    for (std::size_t length = 0; length <= good.size();
         length = length == good.size() ? length + 1 : std::min(length + 509, good.size())) {
        // Lengths advance by 509 and are clamped to the file size, so the whole file is always
        // tried; the next step then passes the end and stops. For example, with size 5000 the
        // lengths end 4581, 5000, then 5001, which leaves the loop.
        SCOPED_TRACE(length);
        MemoryByteSource source(std::vector<std::uint8_t>(good.begin(),
                                                          good.begin() + static_cast<std::ptrdiff_t>(length)));
        std::unique_ptr<PeImage> image;
        try {
            image = PeImage::read(source);
        } catch (const PeError&) {
            ++refused;
            continue;
        }
        ASSERT_TRUE(image);
        ++read;
        // What was read came from the bytes at hand: the headers and every
        // resource's entry record. A resource's data is looked up later; cut
        // off, it is refused then, never placed past the end.
        EXPECT_GE(length, 64u);
        // The section table is read from the prefix, so it cannot end past length.
        EXPECT_LE(image->sectionTableOffset() + image->sections().size() * sizeof(ImageSectionHeader), length);
        EXPECT_LE(image->resources().size(), full->resources().size());
        for (const auto& r : image->resources()) {
            EXPECT_LE(r.entryOffset + sizeof(ImageResourceDataEntry), length);
            try {
                // An entry may point at data past the prefix, but resolving that data must fail
                // with exactly this message and never give an offset beyond the end.
                EXPECT_LE(image->rvaToOffset(r.dataRva, r.size, "resource data") + r.size, length);
            } catch (const PeError& e) {
                EXPECT_STREQ(e.what(), "resource data: outside the file");
            }
        }
    }
    // Both counters must be positive: short prefixes are refused, and the whole file reads.
    EXPECT_GT(refused, 0u);
    EXPECT_GT(read, 0u) << "the whole file at least reads";
}

// A pointer value below 65536 is an id, and "#" digits must fit in 16 bits. "#1234567" fails on
// length and "#65536" on range. Text is upper-cased, and an invalid byte becomes U+FFFD.
TEST(ResourceIdArgument, IdsNamesAndNumbers)
{
    EXPECT_EQ(ResourceId::fromArgument(reinterpret_cast<const char*>(14)), ResourceId(14));
    EXPECT_EQ(ResourceId::fromArgument("#128"), ResourceId(128));
    EXPECT_EQ(ResourceId::fromArgument("Icon_a"), ResourceId::named(u"ICON_A"));
    EXPECT_EQ(ResourceId::fromArgument("\xc3\xa9t\xff"), ResourceId::named(u"\u00e9T\ufffd"));
    for (const char* bad : {"", "#", "#12a", "#65536", "#1234567"})
        EXPECT_FALSE(ResourceId::fromArgument(bad)) << bad;
    EXPECT_FALSE(ResourceId::fromArgument(nullptr));
    // Named keys sort before ids, as the tree is written.
    EXPECT_LT(ResourceId::named(u"Z"), ResourceId(1));
    EXPECT_TRUE(ResourceId::named(u"abc").matches(ResourceId::named(u"ABC")));
}

}  // namespace
