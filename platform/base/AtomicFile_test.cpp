/*
 * Tests of AtomicFile that use real files in a temporary folder. Each case checks the target's
 * bytes and the folder's contents after the file is used in a different way: a commit that keeps
 * the mode, a symbolic-link target, destruction without a commit, a read-only folder, a write that
 * fails partway, and in-place opening of things that are not regular files. The folder checks
 * confirm that no temporary file is left behind.
 */
#include "platform/base/AtomicFile.h"

#include "RequiredInput.h"
#include "TempDir.h"

#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <grp.h>
#include <unistd.h>

namespace fs = std::filesystem;
using corvane::AtomicFile;

namespace {

using corvane::testing::TempDir;

std::string slurp(const fs::path& p)
{
    std::ifstream in(p, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// The temporary ofstream is destroyed at the end of the statement, so the bytes are flushed and
// the file is closed before the next line reads or opens it; an existing file is truncated first.
void spit(const fs::path& p, const std::string& bytes) { std::ofstream(p, std::ios::binary) << bytes; }

}  // namespace

TEST(AtomicFile, CommitReplacesContentAndKeepsMode)
{
    TempDir dir;
    auto target = dir.path / "profile.txt";
    spit(target, "old");
    // 0640 is unlikely to match the process's default mode, so the later mode check shows that
    // commit() copied the target's mode rather than using defaultFileMode().
    chmod(target.c_str(), 0640);

    AtomicFile file;
    ASSERT_EQ(file.open(target), AtomicFile::Status::Ok);
    ASSERT_EQ(file.write("new content", 11), AtomicFile::Status::Ok);
    // Before commit() the bytes exist only in the temporary file beside the target.
    EXPECT_EQ(slurp(target), "old");  // untouched before the commit
    ASSERT_EQ(file.commit(), AtomicFile::Status::Ok);

    EXPECT_EQ(slurp(target), "new content");
    struct stat st {};
    ASSERT_EQ(stat(target.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0640u);
    // A single entry means the temporary file was renamed onto the target and no second file
    // remains.
    EXPECT_EQ(dir.entries(), 1u);
}

TEST(AtomicFile, SymbolicLinkStaysALink)
{
    TempDir dir;
    spit(dir.path / "real.txt", "old");
    // The link holds a relative name, and realpath() in open() resolves it to real.txt. The rename
    // therefore replaces real.txt and leaves the link in place.
    fs::create_symlink("real.txt", dir.path / "link.txt");

    AtomicFile file;
    ASSERT_EQ(file.open(dir.path / "link.txt"), AtomicFile::Status::Ok);
    file.write("new", 3);
    ASSERT_EQ(file.commit(), AtomicFile::Status::Ok);
    EXPECT_TRUE(fs::is_symlink(dir.path / "link.txt"));
    EXPECT_EQ(slurp(dir.path / "real.txt"), "new");
}

TEST(AtomicFile, DiscardOrDestructionLeavesTargetAndNoTemporary)
{
    TempDir dir;
    auto target = dir.path / "a.bin";
    spit(target, "keep me");
    {
        // Leaving this scope runs the destructor, which calls discard() and unlinks the temporary
        // file without any commit.
        AtomicFile file;
        ASSERT_EQ(file.open(target), AtomicFile::Status::Ok);
        file.write("xx", 2);
    }
    EXPECT_EQ(slurp(target), "keep me");
    EXPECT_EQ(dir.entries(), 1u);
}

TEST(AtomicFile, ReadOnlyFolderRefusesTemporary)
{
    TempDir dir;
    // With only read and execute permission, mkostemp() cannot create a file here unless the
    // process is root.
    fs::permissions(dir.path, fs::perms::owner_read | fs::perms::owner_exec);
    if (geteuid() != 0) {
        AtomicFile file;
        EXPECT_EQ(file.open(dir.path / "x"), AtomicFile::Status::TempRefused);
        return;
    }
    // Root writes into read-only folders, so the case runs in a child that
    // gives up root for an unprivileged user owning the folder.
    constexpr uid_t kNobody = 65534;
    ASSERT_EQ(chown(dir.path.c_str(), kNobody, kNobody), 0);
    // The child ends with _exit so it never returns into the test framework. Exit code 2 means
    // privileges could not be dropped, and the parent turns that into a skip instead of a failure.
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        if (setgroups(0, nullptr) != 0 || setgid(kNobody) != 0 || setuid(kNobody) != 0)
            _exit(2);
        AtomicFile file;
        _exit(file.open(dir.path / "x") == AtomicFile::Status::TempRefused ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    if (WEXITSTATUS(status) == 2)
        CORVANE_SKIP_MISSING_NAMED("read-only-folder-as-root") << "root here cannot become an unprivileged user";
    EXPECT_EQ(WEXITSTATUS(status), 0) << "the read-only folder took a temporary file";
    EXPECT_TRUE(dir.names().empty());
}

TEST(AtomicFile, FailedWriteRefusesCommit)
{
    TempDir dir;
    auto target = dir.path / "big.bin";
    spit(target, "original");

    // A file size limit makes write() fail with EFBIG, the way a full disk
    // makes it fail with ENOSPC.
    struct rlimit old {};
    getrlimit(RLIMIT_FSIZE, &old);
    // With SIGXFSZ ignored, going past the size limit makes write(2) fail with EFBIG instead of
    // killing the test process.
    auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    struct rlimit small = old;
    // 4096 bytes is half of the 8192-byte chunk, so the write loop stores part of the chunk and
    // then hits the error.
    small.rlim_cur = 4096;
    setrlimit(RLIMIT_FSIZE, &small);

    AtomicFile file;
    ASSERT_EQ(file.open(target), AtomicFile::Status::Ok);
    std::string chunk(8192, 'x');
    auto wrote = file.write(chunk.data(), chunk.size());
    setrlimit(RLIMIT_FSIZE, &old);
    std::signal(SIGXFSZ, oldHandler);

    EXPECT_EQ(wrote, AtomicFile::Status::WriteFailed);
    // Because m_failed is set, commit() discards the temporary file and refuses, so the target
    // keeps "original" and the folder keeps one entry.
    EXPECT_EQ(file.commit(), AtomicFile::Status::WriteFailed);
    EXPECT_EQ(slurp(target), "original");
    EXPECT_EQ(dir.entries(), 1u);
}

TEST(AtomicFile, InPlaceOnlyForAnExistingRegularFile)
{
    TempDir dir;
    fs::create_directory(dir.path / "folder");
    ASSERT_EQ(mkfifo((dir.path / "fifo").c_str(), 0600), 0);
    // "missing" fails because openInPlace passes no O_CREAT, and "folder" fails at open(2) for
    // writing. With O_NONBLOCK, a FIFO that has no reader makes open(2) fail at once instead of
    // blocking.
    for (const char* name : {"missing", "folder", "fifo"}) {
        AtomicFile file;
        // A pipe must be refused, not waited on.
        EXPECT_EQ(file.openInPlace(dir.path / name, 10), AtomicFile::Status::NotWritable) << name;
    }
    // The two entries are the folder and the FIFO made above; nothing was created for "missing".
    EXPECT_EQ(dir.entries(), 2u);
}
