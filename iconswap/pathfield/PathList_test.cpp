/*
 * Tests PathList parsing and full paths, shortcut resolution, the exe-ending check and the browse
 * button's dot geometry. Table-driven tests run each case through a fresh object and tag any
 * failure with its input. Tests that touch the disk build their files in a ScratchFolder, and
 * WorkingFolder pins the working folder wherever a result depends on it.
 */
#include "iconswap/pathfield/BrowseButtonDots.h"
#include "iconswap/pathfield/PathFieldOptions.h"
#include "iconswap/pathfield/PathList.h"
#include "iconswap/pathfield/PathPreview.h"
#include "iconswap/pathfield/ShortcutPath.h"
#include "iconswap/pathfield/testing/TestFiles.h"

#include "platform/shell/ShellApi.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <string>
#include <vector>

using corvane::pathfield::BrowseButtonDots;
using corvane::pathfield::EndsInExe;
using corvane::pathfield::PathList;
using corvane::pathfield::ResolveShortcut;
using corvane::pathfield::testing::ScratchFolder;
using corvane::pathfield::testing::shortcutBytes;

namespace {

// Runs with the working folder set to `dir`, put back afterwards.
struct WorkingFolder {
    explicit WorkingFolder(const std::string& dir)
    {
        char buf[4096];
        // If getcwd fails, m_old stays empty and the destructor leaves the working folder where
        // the test put it.
        if (::getcwd(buf, sizeof buf))
            m_old = buf;
        // A failed chdir is reported but does not stop the test.
        EXPECT_EQ(::chdir(dir.c_str()), 0);
    }
    ~WorkingFolder()
    {
        if (!m_old.empty()) [[maybe_unused]]
            int r = ::chdir(m_old.c_str());
    }
    std::string m_old;
};

std::vector<std::string> fullPaths(const PathList& list, UINT options)
{
    std::vector<std::string> out;
    // Collects FullPath for every stored index, so a name with no absolute form shows up as an
    // empty string.
    for (std::size_t i = 0; i < list.GetCount(); ++i)
        out.push_back(list.FullPath(i, options));
    return out;
}

TEST(PathListParse, BlanksSeparatorsAndNames)
{
    // Each case gives the text, the options, and the expected common folder and short names. A
    // Save name ending in a slash yields that folder and one empty name. A relative first name
    // keeps a relative folder.
    struct Case {
        const char* text;
        UINT options;
        const char* folder;
        std::vector<std::string> names;
    } cases[] = {
        {"", PFO_OPENFILE, "", {}},
        {"  ;  ; \t", PFO_OPENFILE, "", {}},
        {"  ;  /data/icons/app.ico  ", PFO_OPENFILE, "/data/icons/", {"app.ico"}},
        {"/data/a.ico; b.ico;/data/c.ico ; /other/d.ico",
         PFO_OPENFILE | PFO_MULTISELECT,
         "/data/",
         {"a.ico", "b.ico", "c.ico", "/other/d.ico"}},
        // One name per field without PFO_MULTISELECT: the rest is ignored.
        {"/data/a.ico; b.ico", PFO_OPENFILE, "/data/", {"a.ico"}},
        {"/data/", PFO_SAVEFILE, "/data/", {""}},
        {"relative/x.ico", PFO_OPENFILE, "relative/", {"x.ico"}},
    };
    for (const Case& c : cases) {
        PathList list;
        list.Parse(c.text, c.options);
        EXPECT_EQ(list.CommonFolder(), c.folder) << c.text;
        EXPECT_EQ(list.Names(), c.names) << c.text;
    }
}

TEST(PathListParse, LongPathIsKeptWhole)
{
    std::string folder = "/";
    // The folder grows in 26-character steps until it passes 900 characters. The blanks added
    // around it must be trimmed while everything else is kept.
    while (folder.size() < 900)
        folder += "a-rather-long-folder-name/";
    const std::string path = folder + "icon.ico";
    PathList list;
    list.Parse(CString("  " + path + "  "), PFO_OPENFILE);
    ASSERT_EQ(list.GetCount(), 1u);
    EXPECT_EQ(list.FullPath(0, PFO_OPENFILE), path);
}

TEST(PathListFullPath, RelativeNamesGetTheCommonFolder)
{
    ScratchFolder dir;
    // The working folder is the scratch folder, so a name resolved against it would differ visibly
    // from one taken from /data/.
    WorkingFolder cwd(dir.str());
    PathList list;
    list.Parse("/data/a.ico; b; cd.ico; /x/y.ico; sub/../e.ico", PFO_OPENFILE | PFO_MULTISELECT);
    // Every relative name, a one-character one too, is taken from the common
    // folder, never from the working one.
    EXPECT_EQ(fullPaths(list, PFO_OPENFILE),
              (std::vector<std::string>{"/data/a.ico", "/data/b", "/data/cd.ico", "/x/y.ico", "/data/e.ico"}));

    // A relative first name is made absolute against the working folder.
    list.Parse("icons/a.ico", PFO_OPENFILE);
    // Here the common folder is itself relative, so only the working folder can make the path
    // absolute.
    EXPECT_EQ(fullPaths(list, PFO_OPENFILE), std::vector<std::string>{dir.str() + "icons/a.ico"});
    // An empty name stands for the common folder.
    list.Parse("/data/", PFO_OPENFILE);
    EXPECT_EQ(fullPaths(list, PFO_OPENFILE), std::vector<std::string>{"/data/"});
    // Index 5 is past the single name, so the result is empty.
    EXPECT_EQ(list.FullPath(5, PFO_OPENFILE), "");
}

TEST(PathListParse, FolderModeTakesTheWholeFirstName)
{
    // The first case shows that folder mode ignores everything after the first name. The last case
    // shows that ".", ".." and doubled slashes are folded away before trailing slashes are
    // dropped.
    struct Case {
        const char* text;
        UINT options;
        const char* name;
    } cases[] = {
        {"/data/icons/; /x", PFO_PICKFOLDER, "/data/icons"},
        {"/data/icons", PFO_PICKFOLDER | PFO_FOLDERSLASH, "/data/icons/"},
        {"/", PFO_PICKFOLDER, "/"},
        {"/data/./icons/..//x/", PFO_PICKFOLDER, "/data/x"},
    };
    for (const Case& c : cases) {
        PathList list;
        list.Parse(c.text, c.options);
        ASSERT_EQ(list.GetCount(), 1u) << c.text;
        EXPECT_EQ(list.FullPath(0, c.options), c.name) << c.text;
    }
}

TEST(PathListParse, WildcardsExpandToFilesOnly)
{
    ScratchFolder dir;
    dir.file("a.ico");
    dir.file("b.ico");
    dir.file("c.txt");
    // A directory whose name matches *.ico must not be listed.
    std::filesystem::create_directories(dir.path() / "d.ico");
    PathList list;
    list.Parse(CString(dir.str() + "*.ico"), PFO_OPENFILE | PFO_MULTISELECT | PFO_EXPANDWILDCARDS);
    std::vector<std::string> names = list.Names();
    // The names are sorted so the check does not depend on the order in which the finder returns
    // files.
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"a.ico", "b.ico"}));
    list.Parse(CString(dir.str() + "*.ico"), PFO_OPENFILE | PFO_EXPANDWILDCARDS);
    // Without PFO_MULTISELECT, the expansion stops at the first file found, whichever one that is.
    EXPECT_EQ(list.GetCount(), 1u);
}

TEST(ShortcutResolution, HostTargetsOnlyAndAbsoluteLinksOnly)
{
    ScratchFolder dir;
    const std::string target = dir.file("icons/real.ico");
    // This link has an upper-case extension, and its target is given relative to the link's own
    // folder, written with backslashes.
    const std::string hostLink = dir.file("host.LNK", shortcutBytes("icons\\real.ico"));
    const std::string driveLink = dir.file("drive.lnk", shortcutBytes("", "C:\\Program Files\\", "corvane.exe"));
    const std::string notALink = dir.file("text.lnk", "just text");
    const std::string pif = dir.file("old.pif", "not a link either");
    EXPECT_EQ(ResolveShortcut(hostLink), target);
    // A target given with a drive, a file that is not a link, a .pif file and a missing file all
    // come back unchanged.
    EXPECT_EQ(ResolveShortcut(driveLink), driveLink);
    EXPECT_EQ(ResolveShortcut(notALink), notALink);
    EXPECT_EQ(ResolveShortcut(pif), pif);
    EXPECT_EQ(ResolveShortcut(dir.str() + "missing.lnk"), dir.str() + "missing.lnk");
    {
        // A relative link would be looked up wherever the working folder is.
        WorkingFolder cwd(dir.str());
        // The result is unchanged even though the file exists in the working folder, because the
        // link's name is relative.
        EXPECT_EQ(ResolveShortcut("host.LNK"), "host.LNK");
    }
    // No shell link objects are left alive after all of the calls above.
    EXPECT_EQ(corvane::shell::liveShellLinks(), 0u);
    // Every initialise was balanced: a new one is the first again.
    EXPECT_EQ(CoInitialize(nullptr), S_OK);
    CoUninitialize();

    // Names in a field resolve the same way, unless shortcuts are kept.
    PathList list;
    list.Parse(CString(hostLink), PFO_OPENFILE);
    EXPECT_EQ(list.FullPath(0, PFO_OPENFILE), target);
    list.Parse(CString(hostLink), PFO_OPENFILE | PFO_KEEPSHORTCUTS);
    EXPECT_EQ(list.FullPath(0, PFO_OPENFILE | PFO_KEEPSHORTCUTS), hostLink);
    // Save fields never resolve, because PathFieldResolvesShortcuts requires PFO_OPENFILE.
    list.Parse(CString(hostLink), PFO_SAVEFILE);
    EXPECT_EQ(list.FullPath(0, PFO_SAVEFILE), hostLink);
}

TEST(ShortcutResolution, TargetTooLongForTheAnswerCountsAsUnresolved)
{
    ScratchFolder dir;
    std::string relative;
    // Builds a relative target of more than 9000 characters under /data/, and expects the link's
    // own name back.
    while (relative.size() < 9000)
        relative += "a-long-folder-name\\";
    relative += "x.ico";
    const std::string link = dir.file("long.lnk", shortcutBytes("", "/data/", relative));
    EXPECT_EQ(ResolveShortcut(link), link);
}

TEST(PreviewName, ExeEndingIgnoresCaseAndNeedsThreeCharacters)
{
    struct Case {
        const char* path;
        bool exe;
    } cases[] = {{"/a/corvane.exe", true},
                 {"/a/CORVANE.EXE", true},
                 {"/a/c.ExE", true},
                 {"exe", true},
                 {"xe", false},
                 {"e", false},
                 {"", false},
                 {"/a/b.ico", false},
                 {"/a/exe.ico", false}};
    // "exe" alone counts because it has three characters. The ending must be the last one, as
    // /a/exe.ico shows.
    for (const Case& c : cases)
        EXPECT_EQ(EndsInExe(c.path), c.exe) << c.path;
}

TEST(BrowseButtonDotsGeometry, SpacingDiameterAndPlace)
{
    struct Case {
        int width, height, shift;
        BrowseButtonDots expected;
    } cases[] = {
        // A multiple of four is pulled back by one pixel.
        {20, 20, 0, {5, 2, 4, 9}}, {20, 20, 1, {5, 2, 5, 10}}, {9, 9, 0, {2, 0, 2, 4}},
        {16, 19, 0, {4, 1, 3, 9}}, {17, 17, 0, {4, 1, 4, 8}},  {30, 24, 0, {7, 3, 8, 11}},
    };
    for (const Case& c : cases) {
        // Each member is compared separately so that a failure names the one that differs. In the
        // 20 by 20 cases, shift 1 differs from shift 0 only by one in x and in y.
        const BrowseButtonDots d = BrowseButtonDots::For(c.width, c.height, c.shift);
        EXPECT_EQ(d.spacing, c.expected.spacing) << c.width;
        EXPECT_EQ(d.diameter, c.expected.diameter) << c.width;
        EXPECT_EQ(d.x, c.expected.x) << c.width;
        EXPECT_EQ(d.y, c.expected.y) << c.width;
    }
}

}  // namespace
