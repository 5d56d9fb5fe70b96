// The file guard: what it hands to the checker and what it refuses itself.

#include "monkey/core/FileGuard.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <vector>

namespace {

namespace fs = std::filesystem;

// Each test gets a fresh folder under /tmp holding a.txt ("one") and sub/b.txt ("two"), removed
// again in TearDown.
class FileGuardTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        char tmpl[] = "/tmp/monkey-guardXXXXXX";
        // mkdtemp fills in the XXXXXX in place, so the template must be a writable array.
        ASSERT_TRUE(::mkdtemp(tmpl));
        root = tmpl;
        write("a.txt", "one");
        write("sub/b.txt", "two");
    }
    void TearDown() override { fs::remove_all(root); }

    void write(const std::string& name, const std::string& bytes)
    {
        fs::create_directories((root / name).parent_path());
        std::ofstream(root / name, std::ios::binary) << bytes;
    }

    fs::path root;
    // Each checker call is logged as a root-relative path with its existed flag; verdict is what
    // the checker answers, empty meaning accept.
    std::vector<std::pair<std::string, bool>> asked;
    std::string verdict;
    monkey::FileGuard guard{"", {}};

    monkey::FileGuard make()
    {
        // The lambda reads verdict through this at call time, so setting verdict after make still
        // changes the answers of later scans.
        return monkey::FileGuard(root.string(), [this](const std::string& path, bool existed) {
            asked.emplace_back(fs::path(path).lexically_relative(root).string(), existed);
            return verdict;
        });
    }
};

TEST_F(FileGuardTest, ChangedAndNewFilesGoToTheCheckerOnceAndUntouchedOnesNever)
{
    monkey::FileGuard g = make();
    g.baseline();
    std::string error;
    EXPECT_TRUE(g.scan(error));
    EXPECT_TRUE(asked.empty());

    // A replacement by rename (a new inode of the same size) counts as a change.
    write("sub/b.tmp", "TWO");
    fs::rename(root / "sub/b.tmp", root / "sub/b.txt");
    write("c.txt", "three");
    EXPECT_TRUE(g.scan(error)) << error;
    // c.txt comes before sub/b.txt because the guard visits paths in sorted order of their full
    // strings.
    EXPECT_EQ(asked, (std::vector<std::pair<std::string, bool>>{{"c.txt", false}, {"sub/b.txt", true}}));
    EXPECT_EQ(g.checkedSaves(), 2);

    asked.clear();
    // The passing scan made the new listing the snapshot, so an unchanged folder asks nothing.
    EXPECT_TRUE(g.scan(error));
    EXPECT_TRUE(asked.empty());
}

TEST_F(FileGuardTest, ARefusedFileAndAVanishedFileFailTheScan)
{
    monkey::FileGuard g = make();
    g.baseline();
    std::string error;
    verdict = "cut short";
    // "on" is one byte shorter than "one", so the size changes and the checker is asked, and it
    // refuses.
    write("a.txt", "on");
    EXPECT_FALSE(g.scan(error));
    EXPECT_NE(error.find("a.txt: cut short"), std::string::npos) << error;

    // A fresh guard: g kept its old snapshot after failing, while h takes the shortened a.txt into
    // its baseline, so only the removal shows.
    monkey::FileGuard h = make();
    h.baseline();
    fs::remove(root / "sub/b.txt");
    EXPECT_FALSE(h.scan(error));
    EXPECT_NE(error.find("vanished"), std::string::npos) << error;
}

}  // namespace
