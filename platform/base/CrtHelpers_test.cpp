/*
 * Checks the CRT helpers and the program-path functions against fixed cases with gtest. The cases
 * cover Atoi's white-space, sign and clamping rules, splitting host paths into caller buffers
 * without overrun, and name-based path resolution. They also cover ASCII case folding, and the
 * running executable's path with the copy and last-error codes from GetModuleFileNameA.
 */
#include "platform/base/CrtHelpers.h"
#include "platform/base/ProgramPath.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdlib>
#include <cstring>
#include <unistd.h>

TEST(Crt, AtoiRulesAndClamping)
{
    struct Case {
        const char* text;
        int value;
    } cases[] = {
        {"42", 42},
        {" \t\n\v\f\r-17x", -17},
        {"+8", 8},
        {"", 0},
        {"abc", 0},
        {"- 5", 0},
        {"2147483647", INT_MAX},
        {"2147483648", INT_MAX},
        {"99999999999999999999999", INT_MAX},
        {"-2147483648", INT_MIN},
        {"-2147483649", INT_MIN},
        {"-99999999999999999999999", INT_MIN},
        {"0000000000000000000000012", 12},
    };
    for (const auto& c : cases)
        EXPECT_EQ(corvane::crt::Atoi(c.text), c.value) << c.text;
    // The pointer overload is named explicitly so that null reaches it and yields 0.
    EXPECT_EQ(corvane::crt::Atoi(static_cast<const char*>(nullptr)), 0);
}

TEST(Crt, SplitPathOfHostPaths)
{
    struct Case {
        const char* path;
        const char* dir;
        const char* fname;
        const char* ext;
    } cases[] = {
        {"/opt/corvane/profilegen", "/opt/corvane/", "profilegen", ""},
        {"/opt/corvane/config/preload.txt", "/opt/corvane/config/", "preload", ".txt"},
        {"archive.tar.gz", "", "archive.tar", ".gz"},
        {"/dir.d/file", "/dir.d/", "file", ""},
        {"/home/u/", "/home/u/", "", ""},
        {".hidden", "", "", ".hidden"},
        {"", "", "", ""},
    };
    for (const auto& c : cases) {
        // drive starts as "?", so the empty result shows that _splitpath wrote it.
        char drive[_MAX_DRIVE] = "?", dir[_MAX_DIR], fname[_MAX_FNAME], ext[_MAX_EXT];
        _splitpath(c.path, drive, dir, fname, ext);
        EXPECT_STREQ(drive, "") << c.path;
        EXPECT_STREQ(dir, c.dir) << c.path;
        EXPECT_STREQ(fname, c.fname) << c.path;
        EXPECT_STREQ(ext, c.ext) << c.path;
    }
}

TEST(Crt, SplitPathNeverOverrunsBuffers)
{
    // 300 two-byte characters: cut to fit, and on a character boundary.
    std::string longName;
    for (int i = 0; i < 300; ++i)
        longName += "\xC3\xA9";
    std::string path = "/x/" + longName;
    // guard1 and guard2 are filled with 'G' and must read back unchanged after the call writes
    // fname.
    char guard1[8];
    char fname[_MAX_FNAME];
    char guard2[8];
    std::memset(guard1, 'G', sizeof guard1);
    std::memset(guard2, 'G', sizeof guard2);
    _splitpath(path.c_str(), nullptr, nullptr, fname, nullptr);
    // The 256-byte buffer leaves 255 bytes for text, and 255 falls inside a two-byte character, so
    // the cut lands at 254.
    EXPECT_EQ(std::strlen(fname), 254u);
    EXPECT_EQ(std::string(guard1, 8), "GGGGGGGG");
    EXPECT_EQ(std::string(guard2, 8), "GGGGGGGG");

    char small[4];
    char dir[16];
    // The 600-byte name cannot fit in small, so even dir, which would fit, comes back empty.
    EXPECT_EQ(_splitpath_s(path.c_str(), nullptr, 0, dir, sizeof dir, small, sizeof small, nullptr, 0), ERANGE);
    EXPECT_STREQ(dir, "");
    // "b" needs 2 of small's 4 bytes, so this call succeeds and fills both buffers.
    EXPECT_EQ(_splitpath_s("/a/b.c", nullptr, 0, dir, sizeof dir, small, sizeof small, nullptr, 0), 0);
    EXPECT_STREQ(dir, "/a/");
    EXPECT_STREQ(small, "b");
}

TEST(Crt, FullPathResolvesByName)
{
    EXPECT_EQ(corvane::crt::FullPath("/a/./b//c/../d"), "/a/b/d");
    EXPECT_EQ(corvane::crt::FullPath("/../x"), "/x");
    EXPECT_EQ(corvane::crt::FullPath("/a/b/"), "/a/b/");
    char cwd[PATH_MAX];
    ASSERT_TRUE(getcwd(cwd, sizeof cwd));
    // When the working folder is "/", the expected result is "/rel/f.txt" without a doubled slash.
    EXPECT_EQ(corvane::crt::FullPath("rel/f.txt"), std::string(cwd == std::string("/") ? "" : cwd) + "/rel/f.txt");

    char buf[8];
    // 19 characters plus the NUL exceed 8 bytes, so the call gives null.
    EXPECT_EQ(_fullpath(buf, "/too/long/for/eight", sizeof buf), nullptr);
    EXPECT_STREQ(_fullpath(buf, "/a/../b", sizeof buf), "/b");
    // With a null buffer the maxLength of 0 is ignored, and the result must be released with free.
    char* owned = _fullpath(nullptr, "/q", 0);
    ASSERT_NE(owned, nullptr);
    EXPECT_STREQ(owned, "/q");
    std::free(owned);
}

TEST(Crt, CaseInsensitiveCompare)
{
    EXPECT_EQ(_stricmp("Config", "cONFIG"), 0);
    EXPECT_LT(_stricmp("abc", "ABD"), 0);
    EXPECT_GT(_stricmp("abcd", "ABC"), 0);
    EXPECT_LT(_stricmp("_", "a"), 0);
    EXPECT_EQ(_strnicmp("<CONFIG>rest", "<config>", 8), 0);
    // The ninth byte compares 'r' with the NUL that ends the shorter string.
    EXPECT_NE(_strnicmp("<CONFIG>rest", "<config>", 9), 0);
}

TEST(ProgramPath, RunningExecutable)
{
    std::string exe = corvane::programFilePath();
    ASSERT_FALSE(exe.empty());
    EXPECT_EQ(exe.front(), '/');
    // This expects the test binary's name to contain "base_test".
    EXPECT_NE(exe.find("base_test"), std::string::npos);
    std::string folder = corvane::programFolder();
    EXPECT_EQ(folder.back(), '/');
    // rfind at position 0 returns 0 only when folder is a prefix of exe.
    EXPECT_EQ(exe.rfind(folder, 0), 0u);

    char buf[MAX_PATH];
    EXPECT_EQ(GetModuleFileNameA(nullptr, buf, sizeof buf), exe.size());
    EXPECT_EQ(std::string(buf), exe);
    char tiny[5];
    // A 5-byte buffer gets the first 4 bytes and a NUL, and the call returns nSize rather than the
    // length.
    EXPECT_EQ(GetModuleFileNameA(nullptr, tiny, sizeof tiny), 5u);
    EXPECT_EQ(GetLastError(), ERROR_INSUFFICIENT_BUFFER);
    EXPECT_EQ(std::string(tiny), exe.substr(0, 4));
}
