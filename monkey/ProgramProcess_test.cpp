// The launcher the monkey drivers and the programs' end-to-end tests share:
// a copy of a program started in its own folder, and the folder laid out for it.

#include "ProgramFolder.h"
#include "ProgramProcess.h"
#include "TempDir.h"

#include <gtest/gtest.h>

#include <sys/wait.h>

#include <chrono>
#include <fstream>
#include <iterator>

namespace {

using corvane::testing::ProgramFolder;
using corvane::testing::ProgramProcess;
using corvane::testing::TempDir;

// Reads a whole file as bytes, so an embedded NUL survives; a file that cannot be opened reads as
// an empty string.
std::string readAll(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

TEST(ProgramProcess, ACopyRunsInItsFolderWithItsArgumentsAndReportsItsEnd)
{
    TempDir dir;
    std::string error;
    ASSERT_TRUE(ProgramProcess::place("/bin/sh", dir.file("sh"), error)) << error;
    ProgramProcess::Options options;
    // The script writes its working folder and then $HOME into "where" and exits with 3, so the
    // checks below show both the folder start used and the status wait returned.
    options.arguments = {"-c", "pwd > where; echo \"$HOME\" >> where; exit 3"};
    options.homeInFolder = true;
    ProgramProcess process;
    ASSERT_TRUE(process.start(dir.file("sh"), options, error)) << error;
    const int status = process.wait();
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 3);
    const std::string folder = std::filesystem::canonical(dir.path).string();
    // Both lines must equal the canonical folder path, so with homeInFolder set, HOME pointed at
    // the folder as well as the working folder.
    EXPECT_EQ(readAll(dir.file("where")), folder + "\n" + folder + "\n");
    // Once wait has reaped the program, it no longer counts as running.
    EXPECT_FALSE(process.running());
}

TEST(ProgramProcess, AnEndedProgramIsNeverSignalledAgainAndARunningOneIsStopped)
{
    TempDir dir;
    std::string error;
    ASSERT_TRUE(ProgramProcess::place("/bin/sh", dir.file("sh"), error)) << error;
    ProgramProcess ended;
    // The shell sends itself SIGTERM; the inner braces give the options' arguments.
    ASSERT_TRUE(ended.start(dir.file("sh"), {{"-c", "kill -TERM $$"}}, error)) << error;
    int status = 0;
    ASSERT_TRUE(ended.waitFor(5000, &status));
    EXPECT_TRUE(WIFSIGNALED(status));
    // Reaped: its number may belong to another process by now.
    EXPECT_FALSE(ended.running());
    // A second wait on a reaped program returns -1 instead of waiting again.
    EXPECT_EQ(ended.wait(), -1);

    ProgramProcess running;
    ASSERT_TRUE(running.start(dir.file("sh"), {{"-c", "exec sleep 30"}}, error)) << error;
    // sleep outlasts this short wait, so waitFor reports that the program has not ended.
    EXPECT_FALSE(running.waitFor(50));
    // start is refused while the object's program still runs.
    EXPECT_FALSE(running.start(dir.file("sh"), {}, error));
    const auto before = std::chrono::steady_clock::now();
    running.stop(SIGTERM);
    EXPECT_FALSE(running.running());
    // The 10-second bound, well under sleep's 30, shows that stop ended the program instead of
    // waiting for it.
    EXPECT_LT(std::chrono::steady_clock::now() - before, std::chrono::seconds(10));
}

TEST(ProgramFolder, LaysFilesInOrderAndNamesThePackageOfAMissingOne)
{
    TempDir dir;
    const std::string folder = dir.path.string() + "/";
    std::string error;
    ASSERT_TRUE(
        ProgramFolder().write("config/deep/a.txt", std::string("x\0y", 3)).write("empty", "").lay(folder, error))
        << error;
    EXPECT_EQ(readAll(folder + "config/deep/a.txt"), std::string("x\0y", 3));
    EXPECT_TRUE(std::filesystem::is_regular_file(folder + "empty"));

    EXPECT_FALSE(ProgramFolder()
                     .copy("/nonexistent/w32.exe", "corvane.exe", "python3-distlib")
                     .write("after.txt", "never")
                     .lay(folder, error));
    EXPECT_NE(error.find("/nonexistent/w32.exe (package python3-distlib)"), std::string::npos) << error;
    EXPECT_FALSE(std::filesystem::exists(folder + "after.txt"));
}

}  // namespace
