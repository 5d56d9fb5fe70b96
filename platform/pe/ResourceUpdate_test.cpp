// Resource updates on real executables that nobody here wrote (NSIS stubs and
// distlib launchers, installed by scripts/install-deps), checked with Debian's
// pefile (testdata/pe_compare.py) and icoutils' wrestool.

#include "platform/pe/PeApi.h"
#include "platform/pe/PeFormat.h"
#include "platform/pe/PeImage.h"
#include "RequiredInput.h"
#include "PeTestSupport.h"
#include "platform/pe/ResourceModule.h"
#include "platform/pe/ResourceUpdate.h"

#include <gtest/gtest.h>

#include <sys/mount.h>
#include <sys/stat.h>

using namespace corvane::pe;
using namespace corvane::pe::test;

namespace {

// Absolute path of the checker script; the two folders below are where the distro packages install
// the launchers and stubs the cases use, and a case whose file is absent is skipped.
const std::string kCompare = std::string(CORVANE_SOURCE_DIR) + "/platform/pe/testdata/pe_compare.py";
const std::string kDistlib = "/usr/lib/python3/dist-packages/distlib/";
const std::string kNsis = "/usr/share/nsis/Stubs/";

// The writer's three entries: icon 1 and groups 1 and 128, language 1033.
struct Staged {
    std::vector<std::uint8_t> icon;
    std::vector<std::uint8_t> group;
};

// Builds payloads for an icon of `iconSize` bytes, filled by `pattern` with seed 7, and a 20-byte
// group shared by groups 1 and 128.
Staged stagedEntries(std::size_t iconSize)
{
    Staged s;
    s.icon = pattern(iconSize, 7);
    s.group = {0, 0, 1, 0, 1, 0, 32, 32, 0, 0, 2, 0, 32, 0, 0, 0, 0, 0, 1, 0};
    // The group's four bytes at offset 14 carry the icon's length, so a group always describes the
    // icon staged with it; for example, 3000 yields the bytes B8 0B 00 00.
    writeLe32(&s.group[14], static_cast<std::uint32_t>(iconSize));
    return s;
}

bool writeIcon(const std::string& target, const Staged& s)
{
    HANDLE h = BeginUpdateResourceA(target.c_str(), FALSE);
    if (!h)
        return false;
    // UpdateResourceA takes a non-const pointer, hence the casts; the vectors are only read
    // through them.
    auto* icon = const_cast<std::uint8_t*>(s.icon.data());
    auto* group = const_cast<std::uint8_t*>(s.group.data());
    // Short-circuits on the first failed update, but the handle is still ended below, so it is
    // never leaked.
    bool ok = UpdateResourceA(h, RT_ICON, MAKEINTRESOURCE(1), 1033, icon, DWORD(s.icon.size())) &&
              UpdateResourceA(h, RT_GROUP_ICON, MAKEINTRESOURCE(1), 1033, group, 20) &&
              UpdateResourceA(h, RT_GROUP_ICON, MAKEINTRESOURCE(128), 1033, group, 20);
    // EndUpdateResourceA runs even when `ok` is false, and FALSE commits rather than discards;
    // success needs both the updates and the commit to succeed.
    return EndUpdateResourceA(h, FALSE) && ok;
}

// Runs the independent comparison; returns its complaints ("" when none).
std::string compare(const std::string& original, const std::string& updated, const TempDir& dir, const Staged& s)
{
    // The checker reads the expected payloads from files in the scratch folder, which is why these
    // two extra entries appear in `dir`.
    writeFile(dir.file("icon.bin"), s.icon);
    writeFile(dir.file("group.bin"), s.group);
    std::string out;
    // Each spec is type/name/language=file. For example, 14/128/1033 checks that group 128 in
    // language 1033 holds group.bin's bytes, while the checker compares everything else against
    // `original`.
    int rc = run("/usr/bin/python3 " + kCompare + " '" + original + "' '" + updated +
                     "' 3/1/1033=" + dir.file("icon.bin") + " 14/1/1033=" + dir.file("group.bin") +
                     " 14/128/1033=" + dir.file("group.bin"),
                 &out);
    // A non-zero exit with no output still fails the test, through the fixed text.
    return rc == 0 ? "" : (out.empty() ? "checker failed" : out);
}

// Parses from memory, so fixtures can be inspected and patched before any file is written.
std::unique_ptr<PeImage> parse(const std::vector<std::uint8_t>& bytes)
{
    MemoryByteSource source(bytes);
    return PeImage::read(source);
}

// Data directory entries are 8 bytes each, an RVA then a size. Index 2, the resource entry, is
// therefore at offset 16. The image is reparsed on each call, so `bytes` must still parse.
void putDirectory(std::vector<std::uint8_t>& bytes, unsigned index, std::uint32_t rva, std::uint32_t size)
{
    auto image = parse(bytes);
    std::size_t at = image->dataDirectoriesOffset() + index * 8;
    writeLe32(&bytes[at], rva);
    writeLe32(&bytes[at + 4], size);
}

// --- Fixtures made from the real files --------------------------------------

using Fixture = std::vector<std::uint8_t> (*)(const std::string& original, const TempDir& dir);

std::vector<std::uint8_t> asIs(const std::string& original, const TempDir&) { return readFile(original); }

std::vector<std::uint8_t> withOverlay(const std::string& original, const TempDir&)
{
    auto bytes = readFile(original);
    auto extra = pattern(70001, 3);  // odd length: the checksum must handle it
    bytes.insert(bytes.end(), extra.begin(), extra.end());
    return bytes;
}

// An overlay larger than the writer's copy buffer, odd in length: the checksum
// runs over several kernel-copied pieces and ends on half a word.
std::vector<std::uint8_t> withLargeOverlay(const std::string& original, const TempDir&)
{
    auto bytes = readFile(original);
    // 2 MiB plus 500001 gives 2,597,153 bytes: odd, as the checksum case needs.
    auto extra = pattern(2 * 1024 * 1024 + 500001, 9);
    bytes.insert(bytes.end(), extra.begin(), extra.end());
    return bytes;
}

std::vector<std::uint8_t> withoutResources(const std::string& original, const TempDir&)
{
    auto bytes = readFile(original);
    // With the resource entry zeroed, the image reads as having no resources, so the update must
    // build a tree from nothing.
    putDirectory(bytes, IMAGE_DIRECTORY_ENTRY_RESOURCE, 0, 0);
    return bytes;
}

// A COFF symbol table (two symbols and a string table) after the sections,
// followed by more overlay.
std::vector<std::uint8_t> withSymbolTable(const std::string& original, const TempDir&)
{
    auto bytes = readFile(original);
    auto image = parse(bytes);
    // The old end of file becomes PointerToSymbolTable: the table sits right after the original
    // bytes, before nothing else.
    std::uint32_t at = static_cast<std::uint32_t>(bytes.size());
    // 36 bytes is two 18-byte COFF symbol records.
    std::vector<std::uint8_t> table = pattern(36, 5);
    // The string table's leading length, 12, counts its own 4 bytes plus the 8 bytes of "abcdefg"
    // and its terminator.
    std::vector<std::uint8_t> strings = {12, 0, 0, 0, 'a', 'b', 'c', 'd', 'e', 'f', 'g', 0};
    bytes.insert(bytes.end(), table.begin(), table.end());
    bytes.insert(bytes.end(), strings.begin(), strings.end());
    // Offset 8 of the COFF file header is PointerToSymbolTable and offset 12 is NumberOfSymbols.
    writeLe32(&bytes[image->fileHeaderOffset() + 8], at);
    writeLe32(&bytes[image->fileHeaderOffset() + 12], 2);
    return bytes;
}

std::vector<std::uint8_t> signedImage(const std::string& original, const TempDir& dir)
{
    std::string key = dir.file("key.pem"), cert = dir.file("cert.pem");
    // Signs with a throwaway self-signed certificate; if openssl or osslsigncode is missing or
    // fails, the empty result makes the test skip.
    if (run("openssl req -x509 -newkey rsa:2048 -nodes -keyout " + key + " -out " + cert +
            " -days 2 -subj /CN=corvane-test") != 0 ||
        run("osslsigncode sign -certs " + cert + " -key " + key + " -in '" + original + "' -out " +
            dir.file("signed.exe")) != 0)
        return {};
    return readFile(dir.file("signed.exe"));
}

// One parameterised run: the display name, the installed file, how to turn it into the starting
// bytes, and the icon size that decides whether .rsrc must grow.
struct Case {
    const char* name;
    std::string path;
    Fixture fixture;
    std::size_t iconSize;
};

// Lets gtest print a failing parameter by its name instead of raw bytes.
std::ostream& operator<<(std::ostream& os, const Case& c) { return os << c.name; }

class RealExecutable : public ::testing::TestWithParam<Case> {};

TEST_P(RealExecutable, IconUpdateKeepsEverythingElse)
{
    const Case& c = GetParam();
    if (!exists(c.path))
        CORVANE_SKIP_MISSING() << c.path << " not installed";
    TempDir dir;
    auto bytes = c.fixture(c.path, dir);
    if (bytes.empty())
        CORVANE_SKIP_MISSING() << "fixture tools unavailable";
    std::string original = dir.file("original.exe"), target = dir.file("target.exe");
    writeFile(original, bytes);
    writeFile(target, bytes);
    // An unusual mode is set so the check below proves that replacing the file keeps its
    // permissions.
    chmod(target.c_str(), 0751);
    Staged s = stagedEntries(c.iconSize);

    // GetLastError is streamed so a failed commit shows its platform error code.
    ASSERT_TRUE(writeIcon(target, s)) << GetLastError();
    EXPECT_EQ(compare(original, target, dir, s), "");

    std::string listing;
    // wrestool is a second, independent reader; every staged entry must appear in its listing.
    ASSERT_EQ(run("wrestool -l '" + target + "'", &listing), 0) << listing;
    for (const char* entry : {"--type=3 --name=1 --language=1033", "--type=14 --name=1 --language=1033",
                              "--type=14 --name=128 --language=1033"})
        EXPECT_NE(listing.find(entry), std::string::npos) << entry << " missing from\n" << listing;

    struct stat st {};
    stat(target.c_str(), &st);
    EXPECT_EQ(st.st_mode & 07777, 0751u);
    // The four files are original.exe, target.exe, icon.bin and group.bin. The signed fixture adds
    // key.pem, cert.pem and signed.exe, making 7. Anything more is a leftover temporary file.
    EXPECT_EQ(dir.entries(), std::size_t(c.fixture == signedImage ? 7 : 4)) << "temporary file left behind";

    // Our own reader agrees and reads the staged bytes back.
    auto module = ResourceModule::open(target);
    ASSERT_TRUE(module);
    auto icon = module->load(ResourceId(3), ResourceId(1), 1033);
    ASSERT_TRUE(icon);
    EXPECT_TRUE(std::equal(icon->begin(), icon->end(), s.icon.begin(), s.icon.end()));

    // A second update of the result replaces rather than adds.
    Staged again = stagedEntries(c.iconSize / 2 + 1);
    ASSERT_TRUE(writeIcon(target, again));
    // Keeps a copy of the twice-updated file in the scratch folder.
    writeFile(dir.file("second.exe"), readFile(target));
    EXPECT_EQ(compare(original, target, dir, again), "");
}

std::vector<Case> cases()
{
    std::vector<Case> list;
    // Plain updates with a 3000-byte icon on every installed launcher and stub.
    for (const char* exe : {"t32.exe", "t64.exe", "t64-arm.exe", "w32.exe", "w64.exe", "w64-arm.exe"})
        list.push_back({exe, kDistlib + exe, asIs, 3000});
    for (const char* stub : {"zlib-x86-ansi", "lzma-amd64-unicode", "bzip2_solid-x86-unicode"})
        list.push_back({stub, kNsis + stub, asIs, 3000});
    // .reloc follows .rsrc in the launchers: a big icon makes .rsrc grow past it.
    list.push_back({"t32_grow_past_reloc", kDistlib + "t32.exe", asIs, 40000});
    list.push_back({"t64_arm_grow_past_reloc", kDistlib + "t64-arm.exe", asIs, 40000});
    // The stub's .rsrc is the last section, so a 100000-byte icon grows the file at its end.
    list.push_back({"nsis_grow_last", kNsis + "zlib-x86-ansi", asIs, 100000});
    list.push_back({"t64_overlay_odd_length", kDistlib + "t64.exe", withOverlay, 40000});
    list.push_back({"t64_large_overlay", kDistlib + "t64.exe", withLargeOverlay, 3000});
    list.push_back({"nsis_overlay", kNsis + "lzma-amd64-unicode", withOverlay, 3000});
    list.push_back({"t32_no_resources", kDistlib + "t32.exe", withoutResources, 3000});
    // The 64-bit stub, with its resource entry cleared, needs a tree built from nothing.
    list.push_back({"nsis64_no_resources", kNsis + "zlib-amd64-unicode", withoutResources, 3000});
    list.push_back({"w32_symbol_table", kDistlib + "w32.exe", withSymbolTable, 40000});
    // Signed cases check that the signature is removed, both when .rsrc stays in place and when it
    // grows.
    list.push_back({"t64_signed", kDistlib + "t64.exe", signedImage, 3000});
    list.push_back({"t32_signed_grow", kDistlib + "t32.exe", signedImage, 40000});
    return list;
}

// gtest names allow only letters, digits and underscores, so for example "t32.exe" becomes
// "t32_exe".
INSTANTIATE_TEST_SUITE_P(Pe, RealExecutable, ::testing::ValuesIn(cases()), [](const auto& info) {
    std::string n = info.param.name;
    for (char& ch : n)
        if (!isalnum(static_cast<unsigned char>(ch)))
            ch = '_';
    return n;
});

}  // namespace

// --- Failures leave the target byte for byte and nothing behind -------------

namespace {

TEST(ResourceUpdateFailure, BeginRefusesWhatIsNotAnImage)
{
    TempDir dir;
    // Every other fixture is derived from this launcher, so its absence skips the whole test.
    auto good = readFile(kDistlib + "t64.exe");
    if (good.empty())
        CORVANE_SKIP_MISSING() << "t64.exe not installed";
    writeFile(dir.file("text.exe"), std::vector<std::uint8_t>{'h', 'e', 'l', 'l', 'o'});
    // Only the first 300 bytes are kept, so the headers end early.
    writeFile(dir.file("truncated.exe"), std::vector<std::uint8_t>(good.begin(), good.begin() + 300));
    auto badResources = good;
    // The resource directory entry is pointed at 0x7ffff000, which begin must reject as a bad
    // format rather than read.
    putDirectory(badResources, IMAGE_DIRECTORY_ENTRY_RESOURCE, 0x7ffff000, 16);
    writeFile(dir.file("badrsrc.exe"), badResources);
    struct {
        std::string path;
        DWORD error;
    } cases[] = {
        {dir.file("missing.exe"), ERROR_FILE_NOT_FOUND},   {dir.file("text.exe"), ERROR_BAD_EXE_FORMAT},
        {dir.file("truncated.exe"), ERROR_BAD_EXE_FORMAT}, {dir.file("badrsrc.exe"), ERROR_BAD_EXE_FORMAT},
        {dir.path.string(), ERROR_ACCESS_DENIED},
    };
    for (const auto& c : cases) {
        SetLastError(0);
        EXPECT_EQ(BeginUpdateResourceA(c.path.c_str(), FALSE), nullptr) << c.path;
        EXPECT_EQ(GetLastError(), c.error) << c.path;
    }
    EXPECT_EQ(BeginUpdateResourceA(nullptr, FALSE), nullptr);
    EXPECT_EQ(BeginUpdateResourceA("", FALSE), nullptr);
    // Only the three fixtures written above exist: a refused begin creates nothing, and
    // missing.exe is never made.
    EXPECT_EQ(dir.entries(), 3u);
}

// A tmpfs mounted in the scratch folder; skipped where mounting isn't allowed.
bool mountTmpfs(const std::string& at, const std::string& options)
{
    mkdir(at.c_str(), 0755);
    // Mounting needs privileges, so callers skip when this returns false.
    return mount("tmpfs", at.c_str(), "tmpfs", 0, options.c_str()) == 0;
}

TEST(ResourceUpdateFailure, ReadOnlyFileSystemLeavesTargetAlone)
{
    TempDir dir;
    std::string mnt = dir.file("ro");
    if (!mountTmpfs(mnt, "size=1m"))
        CORVANE_SKIP_MISSING() << "can't mount a tmpfs here";
    std::string target = mnt + "/target.exe";
    auto bytes = readFile(kDistlib + "t32.exe");
    writeFile(target, bytes);
    // The file is written first and the mount then made read-only, so the update can read the
    // target but not replace it.
    ASSERT_EQ(mount(nullptr, mnt.c_str(), nullptr, MS_REMOUNT | MS_RDONLY, nullptr), 0);
    SetLastError(0);
    EXPECT_FALSE(writeIcon(target, stagedEntries(3000)));
    EXPECT_EQ(GetLastError(), ERROR_ACCESS_DENIED);
    EXPECT_EQ(readFile(target), bytes);
    umount(mnt.c_str());
}

TEST(ResourceUpdateFailure, FullDiskLeavesTargetAloneAndNoTemporaryFile)
{
    TempDir dir;
    std::string mnt = dir.file("full");
    // 160k holds the roughly 96 KB target, but not a second full copy beside it, so writing the
    // temporary file runs out of space.
    auto bytes = readFile(kDistlib + "t32.exe");  // about 96 KB
    if (!mountTmpfs(mnt, "size=160k"))
        CORVANE_SKIP_MISSING() << "can't mount a tmpfs here";
    std::string target = mnt + "/target.exe";
    writeFile(target, bytes);
    ASSERT_EQ(readFile(target), bytes);
    SetLastError(0);
    EXPECT_FALSE(writeIcon(target, stagedEntries(3000)));
    EXPECT_EQ(GetLastError(), ERROR_DISK_FULL);
    EXPECT_EQ(readFile(target), bytes);
    std::string listing;
    run("ls -A '" + mnt + "'", &listing);
    // The failed write's temporary file must be gone, leaving only the target.
    EXPECT_EQ(listing, "target.exe\n");
    umount(mnt.c_str());
}

TEST(ResourceUpdateFailure, FileReplacedAfterBeginIsNotOverwritten)
{
    TempDir dir;
    std::string target = dir.file("target.exe");
    writeFile(target, readFile(kDistlib + "t64.exe"));
    HANDLE h = BeginUpdateResourceA(target.c_str(), FALSE);
    ASSERT_NE(h, nullptr);
    std::uint8_t data[4] = {1, 2, 3, 4};
    ASSERT_TRUE(UpdateResourceA(h, RT_RCDATA, MAKEINTRESOURCE(5), 0, data, 4));
    auto other = readFile(kDistlib + "w64.exe");
    writeFile(dir.file("other.exe"), other);
    // The rename puts a different file under the same path after begin() recorded the target's
    // identity, so the commit must refuse rather than overwrite it.
    rename(dir.file("other.exe").c_str(), target.c_str());
    EXPECT_FALSE(EndUpdateResourceA(h, FALSE));
    EXPECT_EQ(readFile(target), other);
    // Only target.exe remains: other.exe was renamed over it and no temporary file was left.
    EXPECT_EQ(dir.entries(), 1u);
}

// A debug directory whose records lie over the headers (a fuzzer found one
// over the section table): moving its file pointers would overwrite the very
// fields the update rewrites, so the update is refused instead.
TEST(ResourceUpdateFailure, DebugDirectoryOverTheHeadersIsRefused)
{
    const std::string stub = kNsis + "zlib-x86-ansi";  // .rsrc last: adding an icon grows the file
    if (!exists(stub))
        CORVANE_SKIP_MISSING() << stub << " not installed";
    auto bytes = readFile(stub);
    auto image = parse(bytes);
    // Both fields patched below lie in the headers, and the last section is where growth happens.
    ASSERT_EQ(image->sections().back().name, ".rsrc");
    // Header fields holding RVAs beyond the old end of file, which the update would
    // "move" as if they were the record's PointerToRawData.
    struct {
        const char* what;
        std::uint64_t field;
    } cases[] = {
        {"resource directory entry", image->dataDirectoriesOffset() + IMAGE_DIRECTORY_ENTRY_RESOURCE * 8},
        {".rsrc section header", image->sections().back().headerOffset + offsetof(ImageSectionHeader, VirtualAddress)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        auto fixture = bytes;
        // The record is placed so that its PointerToRawData field coincides with `c.field`. The
        // debug data's file pointer is then the very header value the update also rewrites.
        std::uint32_t record = static_cast<std::uint32_t>(c.field - offsetof(ImageDebugDirectory, PointerToRawData));
        ASSERT_LT(record + sizeof(ImageDebugDirectory), image->sizeOfHeaders());
        putDirectory(fixture, IMAGE_DIRECTORY_ENTRY_DEBUG, record, sizeof(ImageDebugDirectory));
        // The value is at least the file size, so it lies in the region a growing update shifts,
        // and the update would otherwise adjust it.
        ASSERT_GE(readLe32(&fixture[c.field]), fixture.size());
        TempDir dir;
        std::string target = dir.file("target.exe");
        writeFile(target, fixture);

        // Uses the class directly rather than the handle API, to get the text of the refusal.
        auto update = ResourceUpdate::begin(target, false);
        ASSERT_TRUE(update);
        Staged s = stagedEntries(3000);
        update->set(ResourceId(3), ResourceId(1), 1033, s.icon);
        update->set(ResourceId(14), ResourceId(1), 1033, s.group);
        std::string error;
        EXPECT_FALSE(update->commit(&error));
        // rfind with position 0 tests only the prefix: the error must start with "debug
        // directory:".
        EXPECT_EQ(error.rfind("debug directory:", 0), 0u) << error;
        EXPECT_EQ(readFile(target), fixture);
        EXPECT_EQ(dir.entries(), 1u) << "temporary file left behind";
    }
}

// --- Semantics of staging ----------------------------------------------------

TEST(ResourceUpdateSemantics, DiscardDeleteAndDeleteExisting)
{
    TempDir dir;
    std::string original = dir.file("original.exe"), target = dir.file("target.exe");
    auto bytes = readFile(kDistlib + "t32.exe");
    writeFile(original, bytes);
    writeFile(target, bytes);
    std::uint8_t data[3] = {9, 8, 7};

    // Discarding writes nothing.
    HANDLE h = BeginUpdateResourceA(target.c_str(), TRUE);
    ASSERT_NE(h, nullptr);
    // "#7" is the string form of integer ID 7.
    ASSERT_TRUE(UpdateResourceA(h, RT_RCDATA, "#7", 0, data, 3));
    // Discarding still reports success.
    EXPECT_TRUE(EndUpdateResourceA(h, TRUE));
    EXPECT_EQ(readFile(target), bytes);
    // The handle is closed either way.
    EXPECT_FALSE(EndUpdateResourceA(h, FALSE));
    EXPECT_EQ(GetLastError(), ERROR_INVALID_HANDLE);

    // Null data with size 0 deletes exactly one entry; a missing one is refused.
    h = BeginUpdateResourceA(target.c_str(), FALSE);
    ASSERT_NE(h, nullptr);
    // The neutral-language icon 2 exists and is removed; the same name in 1033 does not exist, so
    // it is refused, and a null pointer with a non-zero size is also refused.
    EXPECT_TRUE(UpdateResourceA(h, RT_ICON, MAKEINTRESOURCE(2), 0, nullptr, 0));
    EXPECT_FALSE(UpdateResourceA(h, RT_ICON, MAKEINTRESOURCE(2), 1033, nullptr, 0));
    EXPECT_FALSE(UpdateResourceA(h, RT_ICON, MAKEINTRESOURCE(3), 0, nullptr, 5));
    // The checker expects CUSTOM/NAME, so string type and name IDs are stored upper-cased.
    ASSERT_TRUE(UpdateResourceA(h, "custom", "Name", 0, data, 3));
    ASSERT_TRUE(EndUpdateResourceA(h, FALSE));
    writeFile(dir.file("d.bin"), {9, 8, 7});
    std::string out;
    EXPECT_EQ(run("/usr/bin/python3 " + kCompare + " " + original + " " + target +
                      " 3/2/0=- CUSTOM/NAME/0=" + dir.file("d.bin"),
                  &out),
              0)
        << out;

    // deleteExisting: only the staged entries remain.
    h = BeginUpdateResourceA(target.c_str(), TRUE);
    ASSERT_NE(h, nullptr);
    ASSERT_TRUE(UpdateResourceA(h, RT_RCDATA, MAKEINTRESOURCE(1), 1033, data, 3));
    ASSERT_TRUE(EndUpdateResourceA(h, FALSE));
    auto module = ResourceModule::open(target);
    ASSERT_TRUE(module);
    // deleteExisting dropped every original entry, leaving just the RCDATA entry staged here.
    ASSERT_EQ(module->entries().size(), 1u);
    EXPECT_EQ(module->entries()[0].language, 1033);
    // pefile must parse the result without warnings, and the stored checksum must equal the one it
    // computes.
    EXPECT_EQ(
        run("/usr/bin/python3 -c \"import pefile,sys; p=pefile.PE(sys.argv[1]); sys.exit(bool(p.get_warnings()) or "
            "p.OPTIONAL_HEADER.CheckSum != p.generate_checksum())\" " +
                target,
            &out),
        0)
        << out;
}

TEST(ResourceUpdateSemantics, HandlesAreChecked)
{
    TempDir dir;
    std::string target = dir.file("target.exe");
    writeFile(target, readFile(kDistlib + "w32.exe"));
    std::uint8_t data[1] = {1};
    HANDLE h = BeginUpdateResourceA(target.c_str(), FALSE);
    ASSERT_NE(h, nullptr);
    // The fake handle is offset by 2^24 from a live one, so handle checks must validate more than
    // the range.
    HANDLE madeUp = reinterpret_cast<HANDLE>(reinterpret_cast<std::uintptr_t>(h) + (1ull << 24));
    EXPECT_FALSE(UpdateResourceA(madeUp, RT_RCDATA, MAKEINTRESOURCE(1), 0, data, 1));
    EXPECT_FALSE(UpdateResourceA(reinterpret_cast<HANDLE>(0x1234), RT_RCDATA, MAKEINTRESOURCE(1), 0, data, 1));
    EXPECT_EQ(GetLastError(), ERROR_INVALID_HANDLE);
    HMODULE m = LoadLibraryA(target.c_str());
    ASSERT_NE(m, nullptr);
    // A module handle passed as an update handle must be rejected, and the reverse on the next
    // line.
    EXPECT_FALSE(EndUpdateResourceA(reinterpret_cast<HANDLE>(m), FALSE));  // a module is no update
    EXPECT_FALSE(FreeLibrary(reinterpret_cast<HMODULE>(h)));
    EXPECT_TRUE(EndUpdateResourceA(h, TRUE));
    // The freed slot is reused with a new generation: the old handle stays dead.
    HANDLE h2 = BeginUpdateResourceA(target.c_str(), FALSE);
    ASSERT_NE(h2, nullptr);
    EXPECT_NE(h2, h);
    EXPECT_FALSE(UpdateResourceA(h, RT_RCDATA, MAKEINTRESOURCE(1), 0, data, 1));
    EXPECT_TRUE(EndUpdateResourceA(h2, TRUE));

    // Looks up a resource while the module is loaded, to show afterwards that the HRSRC and
    // HGLOBAL go dead with it.
    HRSRC r = FindResourceA(m, MAKEINTRESOURCE(1), RT_ICON);
    ASSERT_NE(r, nullptr);
    HGLOBAL g = LoadResource(m, r);
    ASSERT_NE(g, nullptr);
    EXPECT_NE(LockResource(g), nullptr);
    EXPECT_TRUE(FreeLibrary(m));
    EXPECT_FALSE(FreeLibrary(m));
    // After the last FreeLibrary, every earlier lookup result yields null or zero instead of stale
    // data.
    EXPECT_EQ(LoadResource(m, r), nullptr);
    EXPECT_EQ(LockResource(g), nullptr);
    EXPECT_EQ(SizeofResource(m, r), 0u);
    EXPECT_EQ(FindResourceA(m, MAKEINTRESOURCE(1), RT_ICON), nullptr);
}

TEST(ResourceModuleLookup, LanguageOrderAndData)
{
    TempDir dir;
    std::string target = dir.file("target.exe");
    writeFile(target, readFile(kDistlib + "t64.exe"));  // icons in language 0
    Staged s = stagedEntries(500);
    ASSERT_TRUE(writeIcon(target, s));
    HMODULE m = LoadLibraryExA(target.c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE);
    ASSERT_NE(m, nullptr);
    auto sizeOf = [&](HRSRC r) { return r ? SizeofResource(m, r) : 0xffffffffu; };
    // The asked language first; the neutral entry when asked for a missing one.
    EXPECT_EQ(sizeOf(FindResourceExA(m, RT_ICON, MAKEINTRESOURCE(1), 1033)), 500u);
    EXPECT_NE(sizeOf(FindResourceA(m, MAKEINTRESOURCE(1), RT_ICON)), 500u);
    EXPECT_NE(sizeOf(FindResourceExA(m, RT_ICON, MAKEINTRESOURCE(1), 0x0407)), 500u);
    // Only language 1033 exists for group 128: any language finds it.
    EXPECT_EQ(sizeOf(FindResourceA(m, "#128", RT_GROUP_ICON)), 20u);
    EXPECT_EQ(sizeOf(FindResourceExA(m, RT_GROUP_ICON, MAKEINTRESOURCE(128), 0x0407)), 20u);
    EXPECT_EQ(FindResourceA(m, MAKEINTRESOURCE(999), RT_ICON), nullptr);
    // A missing name sets a specific error, not a generic one.
    EXPECT_EQ(GetLastError(), ERROR_RESOURCE_NAME_NOT_FOUND);
    HRSRC r = FindResourceExA(m, RT_ICON, MAKEINTRESOURCE(1), 1033);
    auto* p = static_cast<const std::uint8_t*>(LockResource(LoadResource(m, r)));
    ASSERT_NE(p, nullptr);
    EXPECT_TRUE(std::equal(s.icon.begin(), s.icon.end(), p));
    EXPECT_TRUE(FreeLibrary(m));
    // A missing file gives the module-not-found code, not file-not-found.
    EXPECT_EQ(LoadLibraryA(dir.file("missing.dll").c_str()), nullptr);
    EXPECT_EQ(GetLastError(), ERROR_MOD_NOT_FOUND);
}

}  // namespace
