/*
 * Exercises shortcut parsing and resolution, plus the shell and code-page facade. LinkBuilder
 * assembles shortcut bytes field by field and sets each header flag from whichever fields are
 * non-empty, so a case only fills in the parts it tests. Parse results are compared field by
 * field, and truncated or patched copies of a good file must be refused. ShortcutFiles gives each
 * test its own temporary folder holding target.ico and sub/deep.exe, which the resolve cases point
 * at. The facade tests follow the component-library call sequence and check that error codes,
 * live-object counts and allocator counts return to their starting values.
 */
#include "platform/shell/ShellApi.h"
#include "platform/shell/ShellLink.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

using corvane::shell::ShellLink;
namespace fs = std::filesystem;

namespace {

// Builds shortcut files field by field from the documented layout.
struct LinkBuilder {
    // Extra header flags only: build() ORs in every flag implied by the fields below.
    std::uint32_t flags = 0;
    // Written after a two-byte size; empty means no list and no HasLinkTargetIDList flag.
    std::vector<std::uint8_t> idList;  // without its size
    bool linkInfo = false;
    // The wider header adds offsets at 0x1C and 0x20 to UTF-16 copies of the base path and suffix.
    bool unicodeLinkInfo = false;  // header size 0x24 with wide offsets
    std::string localBase, suffix, netName;
    std::string name, relative, workingDir, arguments, icon;
    // Counted strings become UTF-16, and their counts are then in 16-bit units rather than bytes.
    bool unicode = false;

    // Little-endian; bits above 16 are dropped, so a size over 0xFFFF wraps.
    static void put16(std::vector<std::uint8_t>& b, std::uint32_t v)
    {
        b.push_back(v & 0xFF);
        b.push_back((v >> 8) & 0xFF);
    }
    static void put32(std::vector<std::uint8_t>& b, std::uint32_t v)
    {
        for (int i = 0; i < 4; ++i)
            b.push_back((v >> (8 * i)) & 0xFF);
    }
    // Patches sizes and offsets once the parts they point to are laid out, so at + 3 must already
    // be inside b.
    static void set32(std::vector<std::uint8_t>& b, std::size_t at, std::uint32_t v)
    {
        for (int i = 0; i < 4; ++i)
            b[at + i] = (v >> (8 * i)) & 0xFF;
    }
    static std::vector<std::uint16_t> utf16(const std::string& s)
    {
        // The fixtures use ASCII and a few BMP characters given as UTF-8.
        std::vector<std::uint16_t> out;
        for (std::size_t i = 0; i < s.size();) {
            auto c = static_cast<unsigned char>(s[i]);
            if (c < 0x80) {
                out.push_back(c);
                i += 1;
            } else if ((c & 0xE0) == 0xC0) {
                // Two-byte sequence: for 0xC3 0xA9, ((0xC3 & 0x1F) << 6) | (0xA9 & 0x3F) = 0xC0 |
                // 0x29 = 0xE9.
                out.push_back(((c & 0x1F) << 6) | (s[i + 1] & 0x3F));
                i += 2;
            } else {
                out.push_back(((c & 0x0F) << 12) | ((s[i + 1] & 0x3F) << 6) | (s[i + 2] & 0x3F));
                i += 3;
            }
        }
        return out;
    }

    // Offsets are relative to the block start, and the total size goes into the first four bytes
    // last. For a local-only block the header is 0x1C, the volume record sits at 0x1C and the base
    // path at 0x1C + 0x11 = 0x2D.
    std::vector<std::uint8_t> linkInfoBlock() const
    {
        std::vector<std::uint8_t> b;
        const std::uint32_t headerSize = unicodeLinkInfo ? 0x24 : 0x1C;
        std::uint32_t liFlags = 0;
        // Bit 1 marks a local base path and bit 2 a network share; with both empty, only the
        // suffix is written.
        if (!localBase.empty())
            liFlags |= 1;
        if (!netName.empty())
            liFlags |= 2;
        // Zero-filling the header leaves every unused offset at 0.
        b.resize(headerSize, 0);
        set32(b, 4, headerSize);
        set32(b, 8, liFlags);
        if (liFlags & 1) {
            set32(b, 0x0C, static_cast<std::uint32_t>(b.size()));  // volume id: a minimal 0x11-byte record
            std::vector<std::uint8_t> vol(0x11, 0);
            // The record's first four bytes hold its own size, 0x11.
            vol[0] = 0x11;
            vol[0x0C] = 0x10;
            b.insert(b.end(), vol.begin(), vol.end());
            set32(b, 0x10, static_cast<std::uint32_t>(b.size()));
            b.insert(b.end(), localBase.begin(), localBase.end());
            b.push_back(0);
        }
        if (liFlags & 2) {
            set32(b, 0x14, static_cast<std::uint32_t>(b.size()));
            // A 0x14-byte record header whose offset 8 points at the share name right after it;
            // the record's size is filled in once the name is appended.
            std::vector<std::uint8_t> net(0x14, 0);
            set32(net, 8, 0x14);
            net.insert(net.end(), netName.begin(), netName.end());
            net.push_back(0);
            set32(net, 0, static_cast<std::uint32_t>(net.size()));
            b.insert(b.end(), net.begin(), net.end());
        }
        // The suffix is always written, so an empty one still leaves a single NUL for the parser
        // to find.
        set32(b, 0x18, static_cast<std::uint32_t>(b.size()));
        b.insert(b.end(), suffix.begin(), suffix.end());
        b.push_back(0);
        if (unicodeLinkInfo) {
            if (liFlags & 1) {
                set32(b, 0x1C, static_cast<std::uint32_t>(b.size()));
                for (auto u : utf16(localBase))
                    put16(b, u);
                put16(b, 0);
            }
            set32(b, 0x20, static_cast<std::uint32_t>(b.size()));
            for (auto u : utf16(suffix))
                put16(b, u);
            put16(b, 0);
        }
        set32(b, 0, static_cast<std::uint32_t>(b.size()));
        return b;
    }

    // Header, optional item list, optional link info, counted strings, then a zero terminal block.
    std::vector<std::uint8_t> build() const
    {
        std::vector<std::uint8_t> b;
        // An empty string leaves its flag clear and is not written, so a case can't record a
        // present but empty string.
        std::uint32_t f = flags;
        if (!idList.empty())
            f |= ShellLink::HasLinkTargetIDList;
        if (linkInfo)
            f |= ShellLink::HasLinkInfo;
        if (!name.empty())
            f |= ShellLink::HasName;
        if (!relative.empty())
            f |= ShellLink::HasRelativePath;
        if (!workingDir.empty())
            f |= ShellLink::HasWorkingDir;
        if (!arguments.empty())
            f |= ShellLink::HasArguments;
        if (!icon.empty())
            f |= ShellLink::HasIconLocation;
        if (unicode)
            f |= ShellLink::IsUnicode;
        put32(b, 0x4C);
        const std::uint8_t clsid[16] = {0x01, 0x14, 0x02, 0, 0, 0, 0, 0, 0xC0, 0, 0, 0, 0, 0, 0, 0x46};
        b.insert(b.end(), clsid, clsid + 16);
        put32(b, f);
        put32(b, 0x20);  // archive
        // Zero-fills the rest of the header up to 0x4C bytes.
        b.resize(0x4C, 0);
        if (!idList.empty()) {
            put16(b, static_cast<std::uint32_t>(idList.size()));
            b.insert(b.end(), idList.begin(), idList.end());
        }
        if (linkInfo) {
            auto li = linkInfoBlock();
            b.insert(b.end(), li.begin(), li.end());
        }
        // The fixed order in which the format records the strings.
        for (const std::string* s : {&name, &relative, &workingDir, &arguments, &icon}) {
            if (s->empty())
                continue;
            if (unicode) {
                auto units = utf16(*s);
                // For a name with four ASCII characters, one two-byte and one three-byte sequence,
                // the count is 6 units although the UTF-8 is 9 bytes.
                put16(b, static_cast<std::uint32_t>(units.size()));
                for (auto u : units)
                    put16(b, u);
            } else {
                put16(b, static_cast<std::uint32_t>(s->size()));
                b.insert(b.end(), s->begin(), s->end());
            }
        }
        put32(b, 0);  // terminal extra-data block
        return b;
    }
};

class ShortcutFiles : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The process id and test name keep runs and tests apart; remove_all clears leftovers from
        // an earlier run first.
        dir_ = fs::temp_directory_path() / ("corvane-shell-" + std::to_string(::getpid()) + "-" +
                                            ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir_);
        fs::create_directories(dir_ / "sub");
        // The entries the relative-path cases must find; their content doesn't matter.
        std::ofstream(dir_ / "target.ico") << "x";
        std::ofstream(dir_ / "sub" / "deep.exe") << "x";
    }
    void TearDown() override { fs::remove_all(dir_); }

    std::string write(const std::string& name, const std::vector<std::uint8_t>& bytes)
    {
        const fs::path p = dir_ / name;
        // Binary mode keeps the bytes unchanged.
        std::ofstream out(p, std::ios::binary);
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        return p.string();
    }

    fs::path dir_;
};

TEST(ShellLinkParse, ReadsEachPartOfTheFormat)
{
    struct Case {
        const char* what;
        LinkBuilder link;
        std::string target, name, relative, workingDir, arguments, icon;
    };
    LinkBuilder localOnly;
    localOnly.linkInfo = true;
    localOnly.localBase = "C:\\Program Files\\Corvane\\corvane.exe";

    LinkBuilder withSuffix;
    withSuffix.linkInfo = true;
    withSuffix.localBase = "C:\\Tools\\";
    withSuffix.suffix = "browser.exe";
    // The link info after this list is only found if the list is skipped by its size; the content
    // isn't checked.
    withSuffix.idList = {0x14, 0x00, 0x1F, 0x50, 0xE0, 0x4F, 0xD0, 0x20, 0xEA, 0x3A, 0x69,
                         0x10, 0xA2, 0xD8, 0x08, 0x00, 0x2B, 0x30, 0x30, 0x9D, 0x00, 0x00};

    LinkBuilder unicodeStrings;
    unicodeStrings.linkInfo = true;
    unicodeStrings.localBase = "D:\\x.ico";
    unicodeStrings.unicode = true;
    unicodeStrings.name = "Caf\xC3\xA9 \xE2\x82\xAC";
    unicodeStrings.relative = "..\\x.ico";
    unicodeStrings.workingDir = "D:\\";
    unicodeStrings.arguments = "-q";
    unicodeStrings.icon = "D:\\x.ico";

    LinkBuilder unicodeInfo;
    unicodeInfo.linkInfo = true;
    unicodeInfo.unicodeLinkInfo = true;
    unicodeInfo.localBase = "C:\\\xC3\xBC\\";
    unicodeInfo.suffix = "\xE2\x82\xAC.exe";

    LinkBuilder network;
    network.linkInfo = true;
    // With no base path the target is share + "\\" + suffix.
    network.netName = "\\\\server\\share";
    network.suffix = "dir\\app.exe";

    LinkBuilder stringsOnly;
    // No link info: targetPath() is empty while the strings still parse.
    stringsOnly.relative = ".\\a.txt";
    stringsOnly.arguments = "--x";

    // Strings a builder doesn't set are expected to parse as empty.
    const Case cases[] = {
        {"local base path only", localOnly, "C:\\Program Files\\Corvane\\corvane.exe", "", "", "", "", ""},
        {"base path plus common suffix after an item list", withSuffix, "C:\\Tools\\browser.exe", "", "", "", "", ""},
        {"Unicode strings", unicodeStrings, "D:\\x.ico", "Caf\xC3\xA9 \xE2\x82\xAC", "..\\x.ico", "D:\\", "-q",
         "D:\\x.ico"},
        {"Unicode link info offsets", unicodeInfo, "C:\\\xC3\xBC\\\xE2\x82\xAC.exe", "", "", "", "", ""},
        {"network share", network, "\\\\server\\share\\dir\\app.exe", "", "", "", "", ""},
        {"strings without link info", stringsOnly, "", "", ".\\a.txt", "", "--x", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        auto bytes = c.link.build();
        auto data = ShellLink::parse(bytes);
        ASSERT_TRUE(data);
        EXPECT_EQ(data->targetPath(), c.target);
        EXPECT_EQ(data->name, c.name);
        EXPECT_EQ(data->relativePath, c.relative);
        EXPECT_EQ(data->workingDir, c.workingDir);
        EXPECT_EQ(data->arguments, c.arguments);
        EXPECT_EQ(data->iconLocation, c.icon);
    }
}

TEST(ShellLinkParse, RefusesMalformedFilesWithoutReadingPastThem)
{
    LinkBuilder full;
    full.linkInfo = true;
    full.localBase = "C:\\a\\";
    full.suffix = "b.exe";
    full.idList = {4, 0, 1, 2, 0, 0};
    full.relative = "b.exe";
    full.unicode = true;
    // Checked first, so each refusal below comes from the cut or patch alone.
    const auto good = full.build();
    ASSERT_TRUE(ShellLink::parse(good));

    // Every cut shorter than the last string is refused; none reads outside.
    const std::size_t stringsEnd = good.size() - 4;  // before the terminal block
    // The loop ends at stringsEnd, so cuts that keep every string and drop only the terminal block
    // are not covered.
    for (std::size_t n = 0; n < stringsEnd; ++n) {
        std::vector<std::uint8_t> cut(good.begin(), good.begin() + static_cast<std::ptrdiff_t>(n));
        EXPECT_FALSE(ShellLink::parse(cut)) << "cut at " << n;
    }

    struct Patch {
        const char* what;
        std::size_t at;
        std::uint32_t value;
        int width;
    };
    // 0x4C + 2 + 6 = 0x54.
    const std::size_t li = 0x4C + 2 + 6;  // link info after the header and the item list
    // Each patch writes width bytes little-endian at at: li + 4 is the link info header size, li +
    // 0x10 the base path offset. The string count of "b.exe" sits 4 + 10 + 2 bytes from the end:
    // terminal block, five UTF-16 units, then its own field. With 0xFFFFFFFF, li plus the size
    // wraps in 32 bits.
    const Patch patches[] = {
        {"header size", 0, 0x4D, 4},
        {"class id", 4, 0x00021402, 4},
        {"item list longer than the file", 0x4C, 0xFFFF, 2},
        {"link info size beyond the file", li, 0x7FFFFFF0, 4},
        {"link info size near 2^32", li, 0xFFFFFFFF, 4},
        {"link info header larger than the block", li + 4, 0x400, 4},
        {"local base path offset outside the block", li + 0x10, 0x1000, 4},
        {"string count beyond the file", good.size() - 4 - 2 * 5 - 2, 0xFFFF, 2},
    };
    for (const auto& p : patches) {
        SCOPED_TRACE(p.what);
        auto bad = good;
        for (int i = 0; i < p.width; ++i)
            bad[p.at + i] = (p.value >> (8 * i)) & 0xFF;
        EXPECT_FALSE(ShellLink::parse(bad));
    }

    // A base path with no terminator inside its block.
    LinkBuilder open;
    open.linkInfo = true;
    open.localBase = "C:\\x";
    auto bytes = open.build();
    // Header, link info header, volume record and the 4 bytes of "C:\x" lead to the base path's
    // NUL; the next byte is the empty suffix's NUL. Overwriting both leaves no terminator inside
    // the block, and the terminal block's zeros after it must not count as one.
    const std::size_t nul = 0x4C + 0x1C + 0x11 + 4;
    ASSERT_EQ(bytes[nul], 0);
    bytes[nul] = 'y';
    bytes[nul + 1] = 'z';  // the suffix's terminator too
    EXPECT_FALSE(ShellLink::parse(bytes));
}

TEST_F(ShortcutFiles, ResolvesToExistingRelativeTargetOrRecordedPath)
{
    struct Case {
        const char* what;
        std::string linkName;
        std::string relative;
        std::string localBase;
        bool unicode;
        std::string expect;  // relative to the folder when it starts with '/'
    };
    // Each link records a relative path and a different base path, so the result shows which one
    // was taken. The third case expects plain folder + "/target.ico", so the "sub" and ".." must
    // not remain in the result.
    const Case cases[] = {
        {"relative path beside the link", "a.lnk", ".\\target.ico", "C:\\elsewhere\\target.ico", false, "/target.ico"},
        {"relative path into a subfolder, Unicode", "b.lnk", "sub\\deep.exe", "C:\\x\\deep.exe", true, "/sub/deep.exe"},
        {"relative path up and back from a subfolder", "sub/c.lnk", "..\\target.ico", "C:\\t.ico", false,
         "/target.ico"},
        {"relative path to a missing file", "d.lnk", ".\\gone.ico", "C:\\Icons\\gone.ico", false,
         "C:\\Icons\\gone.ico"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        LinkBuilder b;
        b.linkInfo = true;
        b.localBase = c.localBase;
        b.relative = c.relative;
        b.unicode = c.unicode;
        const std::string path = write(c.linkName, b.build());
        // Expected values starting with '/' are appended to the test folder; others are compared
        // as they stand.
        const std::string expect = c.expect[0] == '/' ? dir_.string() + c.expect : c.expect;
        EXPECT_EQ(ShellLink::resolve(path), expect);
    }
}

TEST_F(ShortcutFiles, UnresolvableFilesKeepTheirOwnPath)
{
    LinkBuilder noTarget;
    noTarget.arguments = "-x";
    // Text, an empty file, a parsable link recording no target, a missing file and the folder
    // itself must each come back unchanged.
    const std::string cases[] = {
        write("text.lnk", {'h', 'e', 'l', 'l', 'o'}),
        write("empty.lnk", {}),
        write("notarget.lnk", noTarget.build()),
        (dir_ / "missing.lnk").string(),
        dir_.string(),
    };
    for (const auto& path : cases)
        EXPECT_EQ(ShellLink::resolve(path), path);
}

// The sequence the path field runs, through the component-library facade.
std::string resolveLikeTheProgram(const std::string& path, HRESULT* loadResult = nullptr)
{
    // Any failed step below leaves this input path as the result.
    std::string result = path;
    // Needed before CoCreateInstance, which otherwise gives CO_E_NOTINITIALIZED; balanced by
    // CoUninitialize at the end.
    CoInitialize(nullptr);
    IShellLink* link = nullptr;
    if (SUCCEEDED(CoCreateInstance(CLSID_ShellLink, nullptr, CLSCTX_INPROC_SERVER, IID_IShellLink,
                                   reinterpret_cast<LPVOID*>(&link)))) {
        IPersistFile* file = nullptr;
        if (SUCCEEDED(link->QueryInterface(IID_IPersistFile, reinterpret_cast<void**>(&file)))) {
            WCHAR wide[MAX_PATH];
            MultiByteToWideChar(CP_ACP, 0, path.c_str(), -1, wide, MAX_PATH);
            HRESULT hr = file->Load(wide, STGM_READ);
            // Reported even on failure, so a caller can check for STG_E_FILENOTFOUND.
            if (loadResult)
                *loadResult = hr;
            char out[MAX_PATH];
            if (SUCCEEDED(hr) && SUCCEEDED(link->GetPath(out, MAX_PATH, nullptr, 0)))
                result = out;
            // Released in reverse order of acquisition, so liveShellLinks() can return to 0.
            file->Release();
        }
        link->Release();
    }
    CoUninitialize();
    return result;
}

TEST_F(ShortcutFiles, LinkObjectFollowsTheProgramsCallSequence)
{
    LinkBuilder b;
    b.linkInfo = true;
    b.localBase = "C:\\Browser\\corvane.exe";
    const std::string upper = write("Caf\xC3\xA9 \xFF.LNK", b.build());  // invalid byte in the name survives
    LinkBuilder rel;
    rel.relative = "target.ico";
    const std::string relative = write("r.lnk", rel.build());
    LinkBuilder none;
    none.name = "no target";
    const std::string noTarget = write("n.lnk", none.build());

    EXPECT_EQ(resolveLikeTheProgram(upper), "C:\\Browser\\corvane.exe");
    // A link with only a relative path still gives a path, taken from the link's folder.
    EXPECT_EQ(resolveLikeTheProgram(relative), (dir_ / "target.ico").string());
    EXPECT_EQ(resolveLikeTheProgram(noTarget), noTarget);  // parsed, but no path: kept

    HRESULT hr = S_OK;
    EXPECT_EQ(resolveLikeTheProgram((dir_ / "missing.lnk").string(), &hr), (dir_ / "missing.lnk").string());
    EXPECT_EQ(hr, STG_E_FILENOTFOUND);
    EXPECT_EQ(corvane::shell::liveShellLinks(), 0u);
}

TEST(ShellFacade, ComponentLibraryRules)
{
    // Non-null at the start, so the check below shows the failed call clears it.
    void* out = reinterpret_cast<void*>(1);
    EXPECT_EQ(CoCreateInstance(CLSID_ShellLink, nullptr, CLSCTX_INPROC_SERVER, IID_IShellLinkA, &out),
              CO_E_NOTINITIALIZED);
    EXPECT_EQ(out, nullptr);
    EXPECT_EQ(CoInitialize(nullptr), S_OK);
    // The S_FALSE call also counts, hence the two CoUninitialize calls at the end.
    EXPECT_EQ(CoInitialize(nullptr), S_FALSE);
    EXPECT_EQ(CoCreateInstance(IID_IMalloc, nullptr, CLSCTX_INPROC_SERVER, IID_IUnknown, &out), REGDB_E_CLASSNOTREG);
    // A known class asked for an unsupported interface fails with a different code than an unknown
    // class, and neither leaves an object alive.
    EXPECT_EQ(CoCreateInstance(CLSID_ShellLink, nullptr, CLSCTX_INPROC_SERVER, IID_IMalloc, &out), E_NOINTERFACE);
    EXPECT_EQ(corvane::shell::liveShellLinks(), 0u);

    IShellLinkA* link = nullptr;
    ASSERT_EQ(CoCreateInstance(CLSID_ShellLink, nullptr, CLSCTX_INPROC_SERVER, IID_IShellLinkA,
                               reinterpret_cast<void**>(&link)),
              S_OK);
    char buf[8] = "junk";
    EXPECT_EQ(link->GetPath(buf, sizeof buf, nullptr, 0), E_FAIL);  // nothing loaded
    // GetPath clears the buffer even when it fails.
    EXPECT_STREQ(buf, "");
    EXPECT_EQ(link->GetPath(buf, 0, nullptr, 0), E_INVALIDARG);
    // A count of 0 means the object is gone.
    EXPECT_EQ(link->Release(), 0u);
    EXPECT_EQ(corvane::shell::liveShellLinks(), 0u);
    CoUninitialize();
    CoUninitialize();
}

TEST_F(ShortcutFiles, GetPathCutsLongTargetsOnCharacterBoundaries)
{
    LinkBuilder b;
    b.linkInfo = true;
    b.localBase = "C:\\\xE2\x82\xAC\xE2\x82\xAC";  // 3 + 3 + 3 bytes
    const std::wstring wide = [&] {
        WCHAR w[MAX_PATH];
        MultiByteToWideChar(CP_ACP, 0, write("e.lnk", b.build()).c_str(), -1, w, MAX_PATH);
        return std::wstring(w);
    }();
    CoInitialize(nullptr);
    IShellLinkA* link = nullptr;
    ASSERT_EQ(CoCreateInstance(CLSID_ShellLink, nullptr, CLSCTX_INPROC_SERVER, IID_IShellLinkA,
                               reinterpret_cast<void**>(&link)),
              S_OK);
    IPersistFile* file = nullptr;
    ASSERT_EQ(link->QueryInterface(IID_IPersistFile, reinterpret_cast<void**>(&file)), S_OK);
    ASSERT_EQ(file->Load(wide.c_str(), STGM_READ), S_OK);
    // Room for 7 bytes plus NUL: the first two 3-byte parts fit, the last would end at byte 9, so
    // it is dropped whole and the call still reports S_OK.
    char small[8];
    EXPECT_EQ(link->GetPath(small, sizeof small, nullptr, 0), S_OK);
    EXPECT_STREQ(small, "C:\\\xE2\x82\xAC");  // 6 bytes: the second euro sign doesn't fit in 7
    file->Release();
    link->Release();
    CoUninitialize();
}

TEST(ShellFacade, CodePageConversionsRoundTripEveryByte)
{
    // ASCII, valid multi-byte sequences up to four bytes, stray invalid bytes and the empty string
    // must all come back byte for byte.
    const std::string texts[] = {"plain", "Caf\xC3\xA9 \xF0\x9F\x98\x80", "bad \xFF\xC3 bytes \x80", ""};
    for (const auto& t : texts) {
        SCOPED_TRACE(t);
        // Length -1 counts the terminator both ways, so the result is compared with t + '\0'.
        const int need = MultiByteToWideChar(CP_ACP, 0, t.c_str(), -1, nullptr, 0);
        ASSERT_GT(need, 0);
        std::wstring w(static_cast<std::size_t>(need), L'\0');
        ASSERT_EQ(MultiByteToWideChar(CP_ACP, 0, t.c_str(), -1, w.data(), need), need);
        const int back = WideCharToMultiByte(CP_ACP, 0, w.c_str(), -1, nullptr, 0, nullptr, nullptr);
        std::string s(static_cast<std::size_t>(back), '\0');
        ASSERT_EQ(WideCharToMultiByte(CP_ACP, 0, w.c_str(), -1, s.data(), back, nullptr, nullptr), back);
        EXPECT_EQ(s, t + '\0');
    }
    WCHAR tiny[3];
    SetLastError(0);
    // "abcd" plus its terminator needs 5 units but only 3 are given.
    EXPECT_EQ(MultiByteToWideChar(CP_ACP, 0, "abcd", -1, tiny, 3), 0);
    EXPECT_EQ(GetLastError(), ERROR_INSUFFICIENT_BUFFER);
}

TEST(ShellFacade, ItemListsComeFromAndGoBackToTheShellAllocator)
{
    IMalloc* malloc = nullptr;
    ASSERT_EQ(SHGetMalloc(&malloc), S_OK);
    const std::size_t before = corvane::shell::outstandingShellAllocations();
    // One outstanding shell allocation until it is freed through the IMalloc from SHGetMalloc.
    LPITEMIDLIST list = corvane::shell::makeItemList("/home/user/Icons");
    ASSERT_TRUE(list);
    EXPECT_EQ(corvane::shell::outstandingShellAllocations(), before + 1);
    // Starts non-empty so the failures below show it being cleared.
    char path[MAX_PATH] = "x";
    EXPECT_TRUE(SHGetPathFromIDListA(list, path));
    EXPECT_STREQ(path, "/home/user/Icons");
    malloc->Free(list);
    EXPECT_EQ(corvane::shell::outstandingShellAllocations(), before);

    // Lists not made here, or paths too long for MAX_PATH, give FALSE and "".
    ITEMIDLIST foreign{{0, {0}}};
    EXPECT_FALSE(SHGetPathFromIDListA(&foreign, path));
    EXPECT_STREQ(path, "");
    EXPECT_FALSE(SHGetPathFromIDListA(nullptr, path));
    // MAX_PATH characters leave no room for the terminator.
    LPITEMIDLIST longList = corvane::shell::makeItemList(std::string(MAX_PATH, 'a'));
    EXPECT_FALSE(SHGetPathFromIDListA(longList, path));
    // The count check below shows ILFree also returns this allocation.
    ILFree(longList);
    malloc->Free(reinterpret_cast<void*>(&foreign));  // unknown pointers are ignored
    EXPECT_EQ(corvane::shell::outstandingShellAllocations(), before);
}

}  // namespace
