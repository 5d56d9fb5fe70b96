// The checks of saved files: a whole profile and a written executable pass,
// anything cut short or not written by the icon writer does not.

#include "monkey/programs/ExecutableCheck.h"
#include "monkey/programs/IcoFile.h"
#include "monkey/programs/ProfileCheck.h"

#include "iconwriter/IconResourceWriter.h"
#include "profile/ProfileDocument.h"
#include "profile/ProfileFile.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

namespace {

namespace fs = std::filesystem;

// A real PE executable, copied in as corvane.exe; the test stops with an install hint when it is
// absent.
constexpr const char* kLauncher = "/usr/lib/python3/dist-packages/distlib/w32.exe";

// Each test gets a fresh temporary folder, which TearDown removes together with all its files.
class FileChecksTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        char tmpl[] = "/tmp/monkey-checksXXXXXX";
        ASSERT_TRUE(::mkdtemp(tmpl));
        root = tmpl;
    }
    void TearDown() override { fs::remove_all(root); }

    std::string path(const std::string& name) const { return (root / name).string(); }
    static std::string read(const std::string& p)
    {
        std::ifstream in(p, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    void write(const std::string& name, const std::string& bytes)
    {
        // A new stream truncates the file, so bad.txt can be written again for each bad case.
        std::ofstream(path(name), std::ios::binary) << bytes;
    }

    fs::path root;
};

TEST_F(FileChecksTest, ProfileMustBeWholeAndInTheWritersLayout)
{
    const std::string sample = read(CORVANE_SOURCE_DIR "/profilegen/res/config/preload.txt");
    ASSERT_GT(sample.size(), 100u) << "the sample profile is missing";
    write("whole.txt", sample);
    EXPECT_EQ(monkey::checkProfile(path("whole.txt")), "");
    // A setting of blanks is written as it is but reads back as none.
    ProfileDocument blanks;
    blanks.m_strTabDownload3 = " ";
    write("blanks.txt", ProfileFile::Compose(blanks));
    EXPECT_EQ(monkey::checkProfile(path("blanks.txt")), "");

    const std::size_t sponsor = sample.find("<sponsor>");
    ASSERT_NE(sponsor, std::string::npos);
    // cut loses the last two bytes, the final CR LF, so the file no longer ends with the sponsor
    // section's closing line.
    const std::string cut = sample.substr(0, sample.size() - 2);
    // Lines of the configuration section in another order than the writer's.
    std::string swapped = sample;
    // Finds where the first two lines starting with '<' begin and where the second one ends, then
    // moves the second line in front of the text running from the first to it. Example:
    // "<a>1\r\n<b>2\r\n" becomes "<b>2\r\n<a>1\r\n".
    const std::size_t first = swapped.find("\r\n<") + 2;
    const std::size_t second = swapped.find("\r\n<", first) + 2;
    const std::size_t third = swapped.find("\r\n", second) + 2;
    swapped = swapped.substr(0, first) + swapped.substr(second, third - second) +
              swapped.substr(first, second - first) + swapped.substr(third);
    // Every bad sample must give a non-empty error; the sample's name is printed with any
    // expectation that fails.
    for (const auto& [name, bytes] : {std::pair{"cut", cut},
                                      {"config only", sample.substr(0, sponsor)},
                                      {"empty", std::string()},
                                      {"swapped", swapped}}) {
        write("bad.txt", bytes);
        EXPECT_NE(monkey::checkProfile(path("bad.txt")), "") << name;
    }
}

TEST_F(FileChecksTest, ExecutablePassesOnlyOnceTheIconWriterHasWrittenItWhole)
{
    ASSERT_TRUE(fs::exists(kLauncher)) << "install python3-distlib";
    fs::copy_file(kLauncher, path("corvane.exe"));
    // The launcher's own icon group is 101: nothing of iconswap's is there yet.
    EXPECT_NE(monkey::checkExecutable(path("corvane.exe")), "");

    // The check must pass only after the icon writer has written a 32-pixel icon into the
    // executable.
    write("icon.ico", monkey::icoFile(32));
    WriteBrowserIcon(path("corvane.exe").c_str(), path("icon.ico").c_str());
    EXPECT_EQ(monkey::checkExecutable(path("corvane.exe")), "");

    const std::string written = read(path("corvane.exe"));
    // A copy that is 512 bytes short, and a text file that only starts like an executable, must
    // both fail.
    write("cut.exe", written.substr(0, written.size() - 512));
    EXPECT_NE(monkey::checkExecutable(path("cut.exe")), "");
    write("text.exe", "MZ but nothing else");
    EXPECT_NE(monkey::checkExecutable(path("text.exe")), "");
}

}  // namespace
