/*
 * Tests CFileFind against a scratch directory that the fixture builds before each test and removes
 * afterwards: five small files, one of them dot-prefixed, and one subdirectory. names() collects
 * every name a pattern yields, and the tests check pattern matching, the per-entry accessors, and
 * which entry stays current once the search has ended. Each FindNextFile call moves to an entry
 * and reports whether another follows, so every loop reads the current entry after each call,
 * including the call that returns FALSE.
 */
#include "platform/afx/CFileFind.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

class FileFindTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The process id keeps test runs that overlap in time from sharing one directory.
        dir = fs::temp_directory_path() / ("afx-find-" + std::to_string(::getpid()));
        fs::create_directories(dir / "sub.d");
        // Each file holds five bytes, which EntryDetails checks through GetLength.
        for (const char* name : {"a.txt", "B.TXT", "c.ico", "noext", ".hidden"})
            std::ofstream(dir / name) << "12345";
    }
    void TearDown() override { fs::remove_all(dir); }

    std::vector<std::string> names(const std::string& pattern)
    {
        std::vector<std::string> out;
        CFileFind finder;
        // If FindFile fails, the loop never runs and the list stays empty.
        BOOL more = finder.FindFile((dir.string() + "/" + pattern).c_str());
        while (more) {
            more = finder.FindNextFile();
            // Read after every call, including the one that returns FALSE, because that call still
            // makes the last entry current.
            out.emplace_back(static_cast<LPCTSTR>(finder.GetFileName()));
        }
        return out;
    }

    fs::path dir;
};

TEST_F(FileFindTest, PatternsAsThePlatformMatchesThem)
{
    using V = std::vector<std::string>;
    // The expected lists are in byte order, so upper case comes before lower case, and the
    // case-insensitive match also picks up B.TXT.
    EXPECT_EQ(names("*.txt"), (V{"B.TXT", "a.txt"}));
    EXPECT_EQ(names("?.ICO"), (V{"c.ico"}));
    // "*.*" also matches names without a dot (noext, sub.d), and it matches the "." and ".."
    // entries.
    EXPECT_EQ(names("*.*"), (V{".", "..", ".hidden", "B.TXT", "a.txt", "c.ico", "noext", "sub.d"}));
    EXPECT_EQ(names("no*"), (V{"noext"}));
    EXPECT_EQ(names("a.txt"), (V{"a.txt"}));
    EXPECT_TRUE(names("*.bmp").empty());
    // An empty pattern finds nothing.
    EXPECT_TRUE(names("").empty());

    const struct {
        const char* name;
        const char* pattern;
        bool match;
    } table[] = {
        {"abc", "a*c", true},    {"abc", "a*b", false},
        {"aXbYc", "*b*c", true}, {"", "*", true},
        {"a", "", false},        {"ab", "a?", true},
        {"a", "a?", false},      {"x.tar.gz", "*.gz", true},
        {"noext", "*.*", true},  {"aaaaaaaaab", "*a*a*a*b", true},
    };
    // Each row checks the matcher on its own, without the filesystem: "*" accepts an empty name,
    // an empty pattern rejects a non-empty one, and "?" needs exactly one character.
    for (const auto& c : table)
        EXPECT_EQ(CFileFind::MatchesPattern(c.name, c.pattern), c.match) << c.name << " ~ " << c.pattern;
}

TEST_F(FileFindTest, EntryDetails)
{
    CFileFind finder;
    ASSERT_TRUE(finder.FindFile((dir.string() + "/*").c_str()));
    EXPECT_EQ(finder.GetFileName(), "");  // nothing current before FindNextFile
    bool sawSub = false, sawFile = false;
    BOOL more = TRUE;
    while (more) {
        more = finder.FindNextFile();
        const std::string name = static_cast<LPCTSTR>(finder.GetFileName());
        if (name == "sub.d") {
            sawSub = true;
            EXPECT_TRUE(finder.IsDirectory());
            EXPECT_FALSE(finder.IsDots());
        } else if (name == "a.txt") {
            sawFile = true;
            EXPECT_FALSE(finder.IsDirectory());
            EXPECT_EQ(finder.GetLength(), 5u);
            EXPECT_EQ(finder.GetFileTitle(), "a");
            EXPECT_EQ(finder.GetFilePath(), (dir.string() + "/a.txt").c_str());
            EXPECT_EQ(finder.GetRoot(), (dir.string() + "/").c_str());
        } else if (name == "..") {
            EXPECT_TRUE(finder.IsDots());
        } else if (name == ".hidden") {
            EXPECT_TRUE(finder.IsHidden());
        }
    }
    EXPECT_TRUE(sawSub);
    EXPECT_TRUE(sawFile);
    // The last entry stays current after the loop and past the end.
    EXPECT_EQ(finder.GetFileName(), "sub.d");
    EXPECT_FALSE(finder.FindNextFile());
    EXPECT_EQ(finder.GetFileName(), "sub.d");

    // A failed search clears the current entry, even after an earlier search succeeded.
    EXPECT_FALSE(finder.FindFile((dir.string() + "/missing/*").c_str()));
    EXPECT_EQ(finder.GetFileName(), "");
}

}  // namespace
