// The window-free parts of the common dialogs: filters, paths, the meaning of
// an OK press, the result buffer layout, and HLS <-> RGB.

#include "platform/commdlg/ColorSpace.h"
#include "platform/commdlg/CommDlgApi.h"
#include "platform/commdlg/FileChoice.h"
#include "platform/commdlg/FileFilter.h"
#include "platform/commdlg/FolderPath.h"
#include "platform/commdlg/NameOrder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

using namespace corvane::commdlg;
namespace fs = std::filesystem;

namespace {

// The filter block holds description and pattern pairs. Each string ends in a NUL, and the block
// ends with an empty string. The three pairs give three entries. In "*.ico; *.BMP" the separator
// and the blank after it are dropped, and the case of each pattern is kept.
TEST(FileFilter, ParsesPairsAndMatchesPatterns)
{
    const char block[] = "Browser Settings (*.txt)\0*.txt\0Images\0*.ico; *.BMP\0All Files (*.*)\0*.*\0\0";
    const auto entries = FileFilter::parse(block);
    ASSERT_EQ(entries.size(), 3u);
    EXPECT_EQ(entries[0].description, "Browser Settings (*.txt)");
    EXPECT_EQ(entries[1].patterns, (std::vector<std::string>{"*.ico", "*.BMP"}));
    // A description without patterns, and a block cut short by the limit.
    EXPECT_EQ(FileFilter::parse("Lonely\0\0").size(), 0u);
    // With a limit of 11 bytes, the second pattern "*.b" fills bytes 8 to 10 and has no NUL inside
    // the limit. So only the first pair counts as an entry.
    EXPECT_EQ(FileFilter::parse("A\0*.a\0B\0*.b", 11).size(), 1u);
    EXPECT_TRUE(FileFilter::parse(nullptr).empty());

    struct Case {
        const char* pattern;
        const char* name;
        bool match;
    };
    // Matching ignores case, and "*" may match an empty run. "*.*" and "*." both accept a name
    // with no dot, and "*" accepts a name starting with a dot. "?" needs exactly one character, so
    // "a?c" rejects "ac". The "*a*b*c" rows need the later stars to retry after an early partial
    // match.
    const Case cases[] = {
        {"*.txt", "preload.txt", true},
        {"*.txt", "PRELOAD.TXT", true},
        {"*.txt", "preload.txt.bak", false},
        {"*.*", "README", true},
        {"*", ".x", true},
        {"a?c", "abc", true},
        {"a?c", "ac", false},
        {"*.", "README", true},
        {"*a*b*c", "xxaxxbxxc", true},
        {"*a*b*c", "xxaxxbxx", false},
        {"*.bmp", "x.BMP", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.pattern) + " " + c.name);
        EXPECT_EQ(FileFilter::matches(c.pattern, c.name), c.match);
    }
    // matchesAny is true as soon as one pattern in the list matches. "a.bmp" matches "*.BMP"
    // because case is ignored, and "a.png" matches neither pattern.
    EXPECT_TRUE(FileFilter::matchesAny(entries[1].patterns, "a.bmp"));
    EXPECT_FALSE(FileFilter::matchesAny(entries[1].patterns, "a.png"));
}

TEST(FolderPath, JoinsTypedPathsAndWalksUp)
{
    struct Case {
        const char* folder;
        const char* typed;
        const char* joined;
    };
    // A relative typed path is joined onto the folder, and an absolute one replaces it. Doubled
    // slashes collapse, and a trailing slash is dropped. "." parts disappear and ".." removes the
    // part before it. ".." at the root stays at "/".
    const Case cases[] = {
        {"/home/u", "docs", "/home/u/docs"},      {"/home/u", "../v/x.txt", "/home/v/x.txt"},
        {"/home/u", "/etc//hosts", "/etc/hosts"}, {"/", "tmp/", "/tmp"},
        {"/home/u", "./a/./b/..", "/home/u/a"},   {"/", "..", "/"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        EXPECT_EQ(FolderPath::join(c.folder, c.typed), c.joined);
    }
    // parent never goes above "/": both the parent of "/home" and the parent of "/" are "/".
    EXPECT_EQ(FolderPath::parent("/home/u"), "/home");
    EXPECT_EQ(FolderPath::parent("/home"), "/");
    EXPECT_EQ(FolderPath::parent("/"), "/");
    EXPECT_EQ(FolderPath::extension("a.tar.gz"), "gz");
    // A leading dot alone does not start an extension. For "a.tar.gz" only the text after the last
    // dot, "gz", counts.
    EXPECT_EQ(FolderPath::extension(".profile"), "");
    // ancestry runs from the root down to the folder itself, so "/" alone yields one entry.
    EXPECT_EQ(FolderPath::ancestry("/a/b"), (std::vector<std::string>{"/", "/a", "/a/b"}));
    EXPECT_EQ(FolderPath::ancestry("/"), (std::vector<std::string>{"/"}));
}

class FileChoiceTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // mkdtemp rewrites the XXXXXX in place, so the template must be a writable array and not a
        // string literal.
        char tmpl[] = "/tmp/filechoiceXXXXXX";
        ASSERT_TRUE(mkdtemp(tmpl));
        dir = tmpl;
        fs::create_directory(dir + "/Sub");
        fs::create_directory(dir + "/alpha");
        // Two folders and five files are created. ".hidden" exists only to test the show-hidden
        // option, and the mixed case of "Sub" and "Zed.ico" tests the name order.
        for (const char* f : {"a.txt", "b.txt", "README", "Zed.ico", ".hidden"})
            std::ofstream(dir + "/" + f) << "x";
    }
    void TearDown() override { fs::remove_all(dir); }
    std::string dir;
};

TEST_F(FileChoiceTest, ListsFoldersFirstHiddenNamesOnRequest)
{
    // A "/" is added to folder names so that each expected list also checks which entries are
    // folders.
    auto names = [&](const ListOptions& options) {
        std::vector<std::string> out;
        for (const FolderEntry& e : FolderPath::list(dir, options).entries)
            out.push_back(e.name + (e.folder ? "/" : ""));
        return out;
    };
    // Folders come before files, and each group follows NameOrder, so "alpha" precedes "Sub". With
    // the default options ".hidden" is left out. The second field of ListOptions brings it back,
    // and a true first field keeps folders only.
    EXPECT_EQ(names({}), (std::vector<std::string>{"alpha/", "Sub/", "a.txt", "b.txt", "README", "Zed.ico"}));
    EXPECT_EQ(names({false, true}),
              (std::vector<std::string>{"alpha/", "Sub/", ".hidden", "a.txt", "b.txt", "README", "Zed.ico"}));
    EXPECT_EQ(names({true, false}), (std::vector<std::string>{"alpha/", "Sub/"}));

    // A folder that can't be read says so; it is not an empty folder.
    const FolderListing missing = FolderPath::list(dir + "/missing");
    EXPECT_FALSE(missing.readable);
    EXPECT_FALSE(missing.error.empty());
    EXPECT_TRUE(FolderPath::list(dir + "/Sub").readable);
    EXPECT_TRUE(FolderPath::list(dir + "/Sub").entries.empty());
}

// Digit runs compare by value, so "v2" comes before "v10", and "v010b" falls between "v10" and
// "v100". Letters compare by character without case, so accented and Cyrillic letters sort among
// their plain forms. Case only orders names that are otherwise equal, as in "File" before "file".
TEST(NameOrder, SortsByCharacterAndNumberNotByByte)
{
    // Each row in order; every earlier name sorts before every later one.
    const std::vector<std::vector<std::string>> rows = {
        {"v1", "v2", "v10", "v010b", "v100"},
        {"a", "B", "c"},
        {"Eagle", "\xc3\x89mile", "emu", "Ezra", "zebra"},             // É among the E's
        {"\xc3\xa4pfel", "Azur", "Birne", "\xc3\x96l", "Oma", "Zoo"},  // ä, Ö
        {"\xc5\x81\xc3\xb3"
         "d\xc5\xba",
         "Lublin", "Mazury"},                                  // Ł
        {"\xd0\xb0\xd0\xb1", "\xd0\x91\xd0\xb0", "\xd0\xb2"},  // Cyrillic: аб < Ба < в
        {"File", "file", "file1"},                             // case breaks a tie only
    };
    for (const auto& row : rows)
        for (std::size_t i = 0; i + 1 < row.size(); ++i) {
            SCOPED_TRACE(row[i] + " < " + row[i + 1]);
            // Each pair is checked both ways, so the comparison must also be antisymmetric.
            EXPECT_LT(NameOrder::compare(row[i], row[i + 1]), 0);
            EXPECT_GT(NameOrder::compare(row[i + 1], row[i]), 0);
        }
    EXPECT_EQ(NameOrder::compare("same", "same"), 0);
    // "x01" and "x1" have equal numeric value, but compare still returns non-zero, so the order
    // stays total.
    EXPECT_NE(NameOrder::compare("x01", "x1"), 0);  // equal by value, still ordered
    // Bytes that aren't UTF-8 are ordered, not skipped or read past.
    EXPECT_NE(NameOrder::compare(std::string("a\xff"), std::string("a\xfe")), 0);
    // A lead byte cut off at the end of the string makes that name sort after its shorter prefix,
    // without reading past the string.
    EXPECT_LT(NameOrder::compare(std::string("a"), std::string("a\xc3")), 0);
}

TEST(FolderPath, TildeMeansTheHomeFolder)
{
    // HOME is saved and put back at the end, so other tests see the value they started with.
    const char* saved = std::getenv("HOME");
    const std::string old = saved ? saved : "";
    setenv("HOME", "/home/someone", 1);
    // "~" expands only when it is the whole text or is followed by "/". "~other" and a "~" after
    // other path parts stay plain names joined onto the folder.
    EXPECT_EQ(FolderPath::join("/tmp", "~"), "/home/someone");
    EXPECT_EQ(FolderPath::join("/tmp", "~/docs/../x.txt"), "/home/someone/x.txt");
    EXPECT_EQ(FolderPath::join("/tmp", "~other"), "/tmp/~other");  // someone else's home isn't guessed
    EXPECT_EQ(FolderPath::join("/tmp", "a/~"), "/tmp/a/~");
    unsetenv("HOME");
    // With HOME unset, "~" expands to nothing, so "~/x" lands at the root as "/x".
    EXPECT_EQ(FolderPath::join("/tmp", "~/x"), "/x");
    if (saved)
        setenv("HOME", old.c_str(), 1);
}

TEST_F(FileChoiceTest, OkPressOutcomes)
{
    using K = FileOutcome::Kind;
    struct Case {
        const char* what;
        const char* text;
        bool save;
        DWORD flags;
        const char* defExt;
        K kind;
        std::vector<std::string> names;
        // A folder value of "-" expects the temporary folder itself, and an empty one skips the
        // folder check.
        std::string folder;  // relative to the temporary folder; "-" for the folder itself
    };
    const DWORD mustExist = OFN_FILEMUSTEXIST | OFN_PATHMUSTEXIST;
    // In these cases defExt "txt" turns "b" into "b.txt", which exists. Open keeps "README"
    // because it exists as typed, while Save always adds ".txt". Save refuses "none/x.txt" even
    // with no flags because the folder "none" is missing. "Sub/../alpha/" resolves to an existing
    // folder, so it changes folder.
    const Case cases[] = {
        {"empty field does nothing", "  ", false, 0, "", K::Nothing, {}, ""},
        {"an existing file", "a.txt", false, mustExist, "txt", K::Accept, {"a.txt"}, "-"},
        {"the default extension is added", "b", false, mustExist, "txt", K::Accept, {"b.txt"}, "-"},
        {"an existing name without extension is kept in Open",
         "README",
         false,
         mustExist,
         "txt",
         K::Accept,
         {"README"},
         "-"},
        {"Save always adds the extension", "README", true, 0, "txt", K::Accept, {"README.txt"}, "-"},
        {"a missing file is refused", "nope.txt", false, mustExist, "", K::Refuse, {}, ""},
        {"a missing file is fine without the flag", "nope.txt", false, 0, "", K::Accept, {"nope.txt"}, "-"},
        {"a missing folder is refused under PATHMUSTEXIST",
         "none/x.txt",
         true,
         OFN_PATHMUSTEXIST,
         "",
         K::Refuse,
         {},
         ""},
        {"Save refuses a missing folder without any flag", "none/x.txt", true, 0, "", K::Refuse, {}, ""},
        {"Save into home by ~", "~/Sub/new", true, 0, "txt", K::Accept, {"new.txt"}, "Sub"},
        {"Open from home by ~", "~/a.txt", false, mustExist, "txt", K::Accept, {"a.txt"}, "-"},
        {"~ alone goes home", "~", false, mustExist, "txt", K::ChangeFolder, {}, "-"},
        {"an existing name asks before replacing",
         "a",
         true,
         OFN_OVERWRITEPROMPT,
         "txt",
         K::AskOverwrite,
         {"a.txt"},
         "-"},
        {"a new name in Save", "new", true, OFN_OVERWRITEPROMPT, "txt", K::Accept, {"new.txt"}, "-"},
        {"a folder name changes folder", "Sub", false, mustExist, "txt", K::ChangeFolder, {}, "Sub"},
        {"a relative path with ..", "Sub/../alpha/", false, 0, "", K::ChangeFolder, {}, "alpha"},
        {"a pattern filters", "*.ico", false, 0, "", K::ApplyPattern, {}, ""},
        {"a path into a subfolder", "Sub/c.txt", true, 0, "", K::Accept, {"c.txt"}, "Sub"},
        {"several quoted names",
         "\"a.txt\" \"b\"",
         false,
         mustExist | OFN_ALLOWMULTISELECT,
         "txt",
         K::Accept,
         {"a.txt", "b.txt"},
         "-"},
        {"several with one missing",
         "\"a.txt\" \"zz\"",
         false,
         mustExist | OFN_ALLOWMULTISELECT,
         "txt",
         K::Refuse,
         {},
         ""},
    };
    // "~" is the home folder: here, the temporary folder.
    const char* savedHome = std::getenv("HOME");
    const std::string oldHome = savedHome ? savedHome : "";
    // HOME points at the temporary folder so that the "~" cases resolve inside it.
    setenv("HOME", dir.c_str(), 1);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const FileOutcome o = FileChoice::evaluate({dir, c.text, c.save, c.flags, c.defExt});
        EXPECT_EQ(o.kind, c.kind);
        EXPECT_EQ(o.names, c.names);
        if (!c.folder.empty()) {
            EXPECT_EQ(o.folder, c.folder == "-" ? dir : dir + "/" + c.folder);
        }
        // Refusals and overwrite questions must always carry text for the message box.
        if (c.kind == K::Refuse || c.kind == K::AskOverwrite) {
            EXPECT_FALSE(o.message.empty());
        }
    }
    if (savedHome)
        setenv("HOME", oldHome.c_str(), 1);
    // An absolute typed path ignores the current folder "/". The accepted folder is then the
    // file's parent, the temporary folder.
    const FileOutcome abs = FileChoice::evaluate({"/", dir + "/a.txt", false, mustExist, ""});
    EXPECT_EQ(abs.kind, K::Accept);
    EXPECT_EQ(abs.folder, dir);
}

TEST(FileChoice, NamesAndBufferLayouts)
{
    // Quoted names keep their inner blanks. Unquoted text becomes one trimmed name, and an
    // unclosed quote runs to the end. joinNames quotes each name when there are several.
    EXPECT_EQ(FileChoice::splitNames("\"a b.txt\" \"c\""), (std::vector<std::string>{"a b.txt", "c"}));
    EXPECT_EQ(FileChoice::splitNames("  plain name.txt "), (std::vector<std::string>{"plain name.txt"}));
    EXPECT_EQ(FileChoice::splitNames("\"unclosed"), (std::vector<std::string>{"unclosed"}));
    EXPECT_EQ(FileChoice::joinNames({"a", "b"}), "\"a\" \"b\"");

    // "/home/u/x.txt" has 13 bytes, plus its NUL makes 14. fileOffset 8 is the length of
    // "/home/u/". extensionOffset is 8 + 1 (the dot's index in "x.txt") + 1 = 10.
    const FileResult one = FileChoice::compose("/home/u", {"x.txt"}, false);
    EXPECT_EQ(one.bytes, std::string("/home/u/x.txt\0", 14));
    EXPECT_EQ(one.fileOffset, 8);
    EXPECT_EQ(one.extensionOffset, 10);
    // With multiselect, a single name gets a second NUL. "/README" is 7 bytes, and because the
    // name has no dot the extension offset points at the first NUL.
    const FileResult root = FileChoice::compose("/", {"README"}, true);
    EXPECT_EQ(root.bytes, std::string("/README\0\0", 9));
    EXPECT_EQ(root.fileOffset, 1);
    EXPECT_EQ(root.extensionOffset, 7);  // no extension: the terminating NUL
    // The layout is "/d" NUL "a" NUL "b.c" NUL NUL, 10 bytes in all. fileOffset 3 is the folder's
    // length plus its NUL, and it points at the first name.
    const FileResult many = FileChoice::compose("/d", {"a", "b.c"}, true);
    EXPECT_EQ(many.bytes, std::string("/d\0a\0b.c\0\0", 10));
    EXPECT_EQ(many.fileOffset, 3);
}

TEST(ColorSpace, ConvertsBothWaysOnTheDialogScale)
{
    struct Case {
        COLORREF rgb;
        Hls hls;
    };
    // On this scale the pure hues fall at 0, 40, 80, 120 and 160. Black, white and grey all carry
    // 160 first and 0 last, and differ only in the middle value: 0, 240 and 120.
    const Case cases[] = {
        {RGB(255, 0, 0), {0, 120, 240}},     {RGB(0, 255, 0), {80, 120, 240}},   {RGB(0, 0, 255), {160, 120, 240}},
        {RGB(255, 255, 255), {160, 240, 0}}, {RGB(0, 0, 0), {160, 0, 0}},        {RGB(128, 128, 128), {160, 120, 0}},
        {RGB(255, 255, 0), {40, 120, 240}},  {RGB(0, 128, 128), {120, 60, 240}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rgb);
        EXPECT_EQ(ColorSpace::toHls(c.rgb), c.hls);
        EXPECT_EQ(ColorSpace::toRgb(c.hls), c.rgb);
    }
    // The HLS scale has fewer steps than RGB: colours come back close, not exact.
    for (int r = 0; r < 256; r += 15)
        for (int g = 0; g < 256; g += 17)
            for (int b = 0; b < 256; b += 13) {
                const COLORREF back = ColorSpace::toRgb(ColorSpace::toHls(RGB(r, g, b)));
                ASSERT_LE(std::abs(GetRValue(back) - r), 3) << r << "," << g << "," << b;
                ASSERT_LE(std::abs(GetGValue(back) - g), 3) << r << "," << g << "," << b;
                ASSERT_LE(std::abs(GetBValue(back) - b), 3) << r << "," << g << "," << b;
            }
    // The middle value is clamped from -5 to 0, which gives black whatever the out-of-range hue
    // and saturation are.
    EXPECT_EQ(ColorSpace::toRgb({999, -5, 999}), RGB(0, 0, 0));  // clamped, not wrapped
}

}  // namespace
