/*
 * Runs the writer against real executables copied into a temporary folder and checks the result
 * with outside readers. A pefile script lists every resource before and after, wrestool
 * re-extracts group 128 when installed, and the module loaders render it at 16 x 15. Other tests
 * write twice, pick from a multi-image file, and confirm that each failing icon file or target
 * leaves the target's bytes and the folder's contents unchanged. Tests skip when an executable or
 * pefile is absent.
 */
#include "iconwriter/IconResourceWriter.h"

#include "iconwriter/GroupIconRecord.h"
#include "platform/pe/IconDecoder.h"
#include "platform/pe/IconDirectory.h"
#include "RequiredInput.h"
#include "IconFixtures.h"
#include "platform/pe/IconModuleLoader.h"
#include "platform/pe/PeApi.h"

#include "TempDir.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstdio>
#include <map>
#include <set>

namespace fs = std::filesystem;
using namespace corvane::pe::fixtures;
using corvane::iconwriter::BrowserIconResult;
using corvane::iconwriter::writeBrowserIconWithResult;

namespace {

using corvane::testing::TempDir;

std::string capture(const std::string& command)
{
    // Collects a shell command's standard output; if popen fails, the result is simply empty.
    std::string out;
    if (FILE* p = popen(command.c_str(), "r")) {
        char buf[4096];
        std::size_t n;
        while ((n = fread(buf, 1, sizeof buf, p)) > 0)
            out.append(buf, n);
        pclose(p);
    }
    return out;
}

// Braces group the command so one redirect silences all of it; only exit status 0 counts as
// success.
bool run(const std::string& command) { return std::system(("{ " + command + "; } >/dev/null 2>&1").c_str()) == 0; }

// Debian's pefile, an independent reader: its warnings, then every resource
// as "type/name/lang hex-of-data", one a line.
constexpr const char* kPefileDump = R"PY(
import sys, pefile
pe = pefile.PE(sys.argv[1])
for w in pe.get_warnings():
    print("warning " + w)
def key(e):
    return str(e.name) if e.name is not None else str(e.id)
if hasattr(pe, "DIRECTORY_ENTRY_RESOURCE"):
    for t in pe.DIRECTORY_ENTRY_RESOURCE.entries:
        for n in t.directory.entries:
            for l in n.directory.entries:
                d = l.data.struct
                print("res %s/%s/%s %s" % (key(t), key(n), l.id, pe.get_data(d.OffsetToData, d.Size).hex()))
)PY";

struct PeDump {
    std::set<std::string> warnings;
    std::map<std::string, std::string> resources;  // "type/name/lang" -> hex
    bool parsed = false;
};

PeDump pefileDump(const fs::path& exe, const fs::path& scratch)
{
    // The script is written once per scratch folder and reused by later dumps in the same test.
    const fs::path script = scratch / "dump.py";
    if (!fs::exists(script))
        writeFile(script, Bytes(kPefileDump, kPefileDump + std::char_traits<char>::length(kPefileDump)));
    PeDump dump;
    // The trailing echo end marks that the shell got past the script, even when python3 printed
    // nothing or failed.
    const std::string out = capture("/usr/bin/python3 " + script.string() + " " + exe.string() +
                                    " 2>/dev/null; echo end");
    std::size_t pos = 0;
    while (pos < out.size()) {
        const std::size_t eol = out.find('\n', pos);
        const std::string line = out.substr(pos, eol - pos);
        // A last line without a newline still ends the loop, because npos moves pos to the end.
        pos = eol == std::string::npos ? out.size() : eol + 1;
        if (line.rfind("warning ", 0) == 0) {
            dump.warnings.insert(line.substr(8));
        } else if (line.rfind("res ", 0) == 0) {
            // The key is the text between "res " and the next space, e.g. 3/1/1033, and the hex
            // data follows it.
            const std::size_t space = line.find(' ', 4);
            dump.resources[line.substr(4, space - 4)] = line.substr(space + 1);
        } else if (line == "end") {
            // Output of just end plus a newline is 4 bytes, so parsed needs either a resource or
            // some other line such as a warning.
            dump.parsed = !dump.resources.empty() || out.size() > 4;
        }
    }
    return dump;
}

std::string hex(const Bytes& b)
{
    // Lower-case, two digits per byte, matching python's bytes.hex() in the script.
    static const char* digits = "0123456789abcdef";
    std::string s;
    for (std::uint8_t v : b) {
        s.push_back(digits[v >> 4]);
        s.push_back(digits[v & 15]);
    }
    return s;
}

// True only if python3 can import pefile; the output is discarded.
bool havePefile() { return run("/usr/bin/python3 -c 'import pefile'"); }

// A one-image icon file: 32 x 32, 32 bits, opaque pattern with a few
// transparent pixels.
Bytes makeIconFile(int size = 32, int bits = 32)
{
    Dib d;
    d.width = size;
    d.height = size;
    d.bitCount = bits;
    // Images of 8 bits or fewer get a full palette of 2^bits colours and store indices; deeper
    // ones store opaque ARGB colours.
    if (bits <= 8) {
        for (int i = 0; i < (1 << bits); ++i)
            d.palette.push_back(patternColour(i % 64, i / 4));
    }
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            d.pixels.push_back(bits <= 8 ? static_cast<std::uint32_t>((x + y) % (1 << bits))
                                         : 0xff000000u | patternColour(x, y));
            // Every pixel whose x + y is divisible by 9 is masked, giving the few transparent
            // pixels.
            d.mask.push_back((x + y) % 9 == 0);
        }
    }
    // The tests take the image as everything from byte 22, that is, after a one-entry directory.
    return buildIco({{encodeDib(d), size, size, static_cast<std::uint16_t>(bits)}});
}

const char* const kExecutables[] = {
    "/usr/share/nsis/Stubs/zlib-x86-ansi",                 // PE32
    "/usr/share/nsis/Stubs/lzma-amd64-unicode",            // PE32+
    "/usr/lib/python3/dist-packages/distlib/t32.exe",      // x86, icons in language 0
    "/usr/lib/python3/dist-packages/distlib/w64.exe",      // x64
    "/usr/lib/python3/dist-packages/distlib/w64-arm.exe",  // ARM64
};

class IconResourceWriterReal : public ::testing::TestWithParam<const char*> {};

TEST_P(IconResourceWriterReal, WritesIconAndGroupsAndKeepsEverythingElse)
{
    const fs::path source = GetParam();
    if (!fs::exists(source) || !havePefile())
        CORVANE_SKIP_MISSING() << "test executable or pefile not installed";
    TempDir dir;
    const fs::path target = dir.path / "corvane.exe";
    // The writer edits this copy in place; the installed executable is never written.
    fs::copy_file(source, target);
    const fs::path icon = dir.path / "new.ico";
    const Bytes iconBytes = makeIconFile();
    writeFile(icon, iconBytes);
    const PeDump before = pefileDump(target, dir.path);
    ASSERT_TRUE(before.parsed);

    EXPECT_EQ(writeBrowserIconWithResult(target.c_str(), icon.c_str()), BrowserIconResult::Written);

    const PeDump after = pefileDump(target, dir.path);
    ASSERT_TRUE(after.parsed);
    // Warnings the original already had are tolerated; any new one means the rewrite produced
    // something pefile objects to.
    for (const std::string& w : after.warnings)
        EXPECT_TRUE(before.warnings.count(w)) << "new pefile warning: " << w;

    // makeIconFile builds one image, so its image is the bytes from offset 22 on.
    const Bytes image(iconBytes.begin() + 22, iconBytes.end());
    const auto record =
        corvane::iconwriter::GroupIconRecord::forImage(static_cast<std::uint32_t>(image.size())).bytes();
    const std::string group = hex(Bytes(record.begin(), record.end()));
    // Only the first 14 bytes are compared; the byte count after them depends on the image.
    EXPECT_EQ(group.substr(0, 28), "0000010001002020000002002000");
    // Starting from the original listing and overwriting three keys, equality proves nothing else
    // was added, dropped or altered, including entries in other languages.
    std::map<std::string, std::string> expected = before.resources;
    expected["3/1/1033"] = hex(image);
    expected["14/1/1033"] = group;
    expected["14/128/1033"] = group;
    EXPECT_EQ(after.resources, expected);

    // icoutils rebuilds an .ico from group 128 whose image is the source's.
    if (run("command -v wrestool")) {
        const fs::path extracted = dir.path / "extracted.ico";
        ASSERT_TRUE(run("wrestool -x -t14 -n128 -o " + extracted.string() + " " + target.string()));
        // wrestool appends 20 stray bytes after the image even for untouched
        // executables, so the image is taken as its directory declares it.
        const Bytes ico = readFile(extracted);
        const auto parsed = corvane::pe::IconDirectory::parseFile(ico);
        ASSERT_TRUE(parsed);
        ASSERT_EQ(parsed->entries().size(), 1u);
        const auto& entry = parsed->entries()[0];
        // The extracted directory must declare exactly the written size, as the group record
        // states it.
        ASSERT_EQ(entry.bytesInRes, image.size());
        ASSERT_LE(entry.imageOffset + image.size(), ico.size());
        EXPECT_EQ(Bytes(ico.begin() + entry.imageOffset, ico.begin() + entry.imageOffset + image.size()), image);
    }

    // The refresh of the window loads group 128 at 16 x 15 and gets the new
    // image, not an older icon 1 of another language.
    const auto expectedShown = corvane::pe::decodeIconImage(image)->scaled(16, 15);
    // Both the file-based loader and LoadLibraryA with the handle loader must show the new pixels
    // through group 128.
    const auto shown = corvane::pe::loadIconFromModuleFile(target.string(), 128, 16, 15);
    ASSERT_TRUE(shown);
    EXPECT_EQ(shown->pixels(), expectedShown->pixels());
    const HMODULE module = LoadLibraryA(target.c_str());
    ASSERT_TRUE(module);
    const auto shownThroughHandle = corvane::pe::loadIconFromModuleHandle(module, 128, 16, 15);
    FreeLibrary(module);
    ASSERT_TRUE(shownThroughHandle);
    EXPECT_EQ(shownThroughHandle->pixels(), expectedShown->pixels());
    EXPECT_EQ(dir.names(), (std::set<std::string>{"corvane.exe", "new.ico", "dump.py", "extracted.ico"}));
}

// gtest names allow only letters, digits and underscores, so w64-arm.exe becomes w64_arm_exe.
INSTANTIATE_TEST_SUITE_P(Executables, IconResourceWriterReal, ::testing::ValuesIn(kExecutables), [](const auto& i) {
    std::string name = fs::path(i.param).filename().string();
    for (char& c : name)
        if (!std::isalnum(static_cast<unsigned char>(c)))
            c = '_';
    return name;
});

TEST(IconResourceWriter, SecondWriteReplacesTheFirst)
{
    const char* source = kExecutables[0];
    if (!fs::exists(source) || !havePefile())
        CORVANE_SKIP_MISSING() << "test executable or pefile not installed";
    TempDir dir;
    const fs::path target = dir.path / "corvane.exe";
    fs::copy_file(source, target);
    const fs::path icon = dir.path / "a.ico";
    writeFile(icon, makeIconFile(32, 32));
    // The silent wrapper is used here; the outcome is judged only by the dump.
    WriteBrowserIcon(target.c_str(), icon.c_str());
    // A 16 x 16 8-bit icon is written the same way: the groups still declare 32 x 32, 32 bits.
    const Bytes second = makeIconFile(16, 8);
    writeFile(icon, second);
    WriteBrowserIcon(target.c_str(), icon.c_str());

    const PeDump after = pefileDump(target, dir.path);
    const Bytes image(second.begin() + 22, second.end());
    // Icon 1 now holds the second, 16 x 16 8-bit image rather than the first.
    EXPECT_EQ(after.resources.at("3/1/1033"), hex(image));
    const auto record =
        corvane::iconwriter::GroupIconRecord::forImage(static_cast<std::uint32_t>(image.size())).bytes();
    EXPECT_EQ(after.resources.at("14/128/1033"), hex(Bytes(record.begin(), record.end())));
    EXPECT_EQ(after.resources.at("14/103/1033").size(), 40u);  // the stub's own group stays
}

TEST(IconResourceWriter, SeveralImagesWriteTheOneClosestToThirtyTwo)
{
    const char* source = kExecutables[2];
    if (!fs::exists(source) || !havePefile())
        CORVANE_SKIP_MISSING() << "test executable or pefile not installed";
    TempDir dir;
    const fs::path target = dir.path / "corvane.exe";
    fs::copy_file(source, target);
    // Pixel counts 256, 1024 and 2304 are 16, 32 and 48 squared; only the middle image is exactly
    // 32 x 32.
    const Bytes small = encodeDib({16, 16, 32, {}, std::vector<std::uint32_t>(256, 0xff0000ff), {}, 0});
    const Bytes mid = encodeDib({32, 32, 32, {}, std::vector<std::uint32_t>(1024, 0xff00ff00), {}, 0});
    const Bytes large = encodeDib({48, 48, 32, {}, std::vector<std::uint32_t>(2304, 0xffff0000), {}, 0});
    const fs::path icon = dir.path / "multi.ico";
    writeFile(icon, buildIco({{small, 16, 16, 32}, {mid, 32, 32, 32}, {large, 48, 48, 32}}));

    WriteBrowserIcon(target.c_str(), icon.c_str());

    const PeDump after = pefileDump(target, dir.path);
    // Icon 1 holds exactly the middle image's bytes, so only that slice was copied from the file.
    EXPECT_EQ(after.resources.at("3/1/1033"), hex(mid));
    const auto record = corvane::iconwriter::GroupIconRecord::forImage(static_cast<std::uint32_t>(mid.size())).bytes();
    EXPECT_EQ(after.resources.at("14/1/1033"), hex(Bytes(record.begin(), record.end())));
    EXPECT_TRUE(after.resources.count("3/1/0"));  // the launcher's own icon 1 in language 0 stays
}

// Every failure leaves the target byte for byte and nothing beside it.
TEST(IconResourceWriter, FailuresLeaveTheTargetAlone)
{
    const char* source = kExecutables[0];
    if (!fs::exists(source))
        CORVANE_SKIP_MISSING() << "test executable not installed";
    TempDir dir;
    const fs::path target = dir.path / "corvane.exe";
    fs::copy_file(source, target);
    const Bytes original = readFile(target);
    const Bytes good = makeIconFile();

    Bytes outside = good;
    // Offset 14 is the first entry's byte count; set to the file's length, it reaches past the end
    // from offset 22.
    set32(outside, 14, static_cast<std::uint32_t>(good.size()));  // image size past the end
    Bytes empty = good;
    // A zero byte count makes the entry empty, which the plan refuses.
    set32(empty, 14, 0);
    const auto unusable = BrowserIconResult::IconFileNotUsable;
    const struct {
        const char* name;
        std::optional<Bytes> icon;  // nothing: no such file
        BrowserIconResult result;
    } cases[] = {
        {"missing", std::nullopt, BrowserIconResult::IconFileUnreadable},
        {"empty", Bytes{}, unusable},
        {"short", Bytes(good.begin(), good.begin() + 21), unusable},
        {"headerOnly", Bytes(good.begin(), good.begin() + 22), unusable},
        {"text", Bytes{'n', 'o', 't', ' ', 'a', 'n', ' ', 'i', 'c', 'o', 'n', '\n',
                       'x', 'x', 'x', 'x', 'x', 'x', 'x', 'x', 'x', 'x', 'x', 'x'},
         unusable},
        {"reserved",
         [&] {
             Bytes b = good;
             // A nonzero reserved field means the header is not an icon directory.
             b[0] = 1;
             return b;
         }(),
         unusable},
        {"cursor",
         [&] {
             Bytes b = good;
             // Type 2 marks a cursor directory, which is refused.
             b[2] = 2;
             return b;
         }(),
         unusable},
        {"noImages",
         [&] {
             Bytes b = good;
             // A count of 0 leaves no image to choose.
             b[4] = 0;
             return b;
         }(),
         unusable},
        {"imageOutside", outside, unusable},
        {"emptyImage", empty, unusable},
    };
    for (const auto& c : cases) {
        const fs::path icon = dir.path / "icon.ico";
        // Removed each round, so the missing case finds no file and every other case starts fresh.
        fs::remove(icon);
        if (c.icon)
            writeFile(icon, *c.icon);
        EXPECT_EQ(writeBrowserIconWithResult(target.c_str(), icon.c_str()), c.result) << c.name;
        // The update begun on the target is discarded in each case, so its bytes must match the
        // copy read before.
        EXPECT_EQ(readFile(target), original) << c.name;
        std::set<std::string> expectedNames = {"corvane.exe"};
        if (c.icon)
            expectedNames.insert("icon.ico");
        // No temporary or backup file may remain beside the target.
        EXPECT_EQ(dir.names(), expectedNames) << c.name;
    }
    fs::remove(dir.path / "icon.ico");

    // A folder or a pipe in place of the icon file: refused without blocking.
    EXPECT_EQ(writeBrowserIconWithResult(target.c_str(), dir.path.c_str()), BrowserIconResult::IconFileUnreadable);
    // With O_NONBLOCK, opening a FIFO that has no writer returns at once, and fstat then refuses
    // it as not a regular file.
    const fs::path fifo = dir.path / "pipe.ico";
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    EXPECT_EQ(writeBrowserIconWithResult(target.c_str(), fifo.c_str()), BrowserIconResult::IconFileUnreadable);
    fs::remove(fifo);
    EXPECT_EQ(readFile(target), original);
    // An empty path fails at open.
    EXPECT_EQ(writeBrowserIconWithResult(target.c_str(), ""), BrowserIconResult::IconFileUnreadable);
    EXPECT_EQ(readFile(target), original);
    EXPECT_EQ(dir.names(), std::set<std::string>{"corvane.exe"});
}

TEST(IconResourceWriter, TargetsThatAreNoExecutablesStayAsTheyWere)
{
    TempDir dir;
    const fs::path icon = dir.path / "icon.ico";
    writeFile(icon, makeIconFile());
    const fs::path text = dir.path / "readme.exe";
    const Bytes textBytes = {'M', 'Z', 'n', 'o', 't', ' ', 'a', ' ', 'P', 'E', '\n'};
    writeFile(text, textBytes);

    // The icon file is valid, so the refusal here comes from the target giving no update handle.
    EXPECT_EQ(writeBrowserIconWithResult((dir.path / "missing.exe").c_str(), icon.c_str()),
              BrowserIconResult::TargetRefused);
    // A file that starts with MZ but holds no PE image is refused the same way.
    EXPECT_EQ(writeBrowserIconWithResult(text.c_str(), icon.c_str()), BrowserIconResult::TargetRefused);
    // The platform function itself, through CString, the way the window calls it.
    WriteBrowserIcon(CString(""), CString(icon.c_str()));

    // Refused targets are left unchanged, and no file is created for the missing one.
    EXPECT_EQ(readFile(text), textBytes);
    EXPECT_EQ(dir.names(), (std::set<std::string>{"icon.ico", "readme.exe"}));
}

}  // namespace
