/*
 * Tests CStdioFile against real files in a temporary folder: line splitting in both modes, lines
 * longer than the 64 KiB buffer, CR LF output, and positions when reads, writes and seeks are
 * mixed. It also checks how failures are reported and thrown. slurp and spit move raw bytes with
 * standard streams, so expected file contents never pass through the class under test.
 */
#include "platform/base/CStdioFile.h"

#include "TempDir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

using corvane::testing::TempDir;

std::string slurp(const std::string& p)
{
    std::ifstream in(p, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

void spit(const std::string& p, const std::string& bytes) { std::ofstream(p, std::ios::binary) << bytes; }

// Reads every line with ReadString until it returns FALSE; text mode unless other flags are
// passed.
std::vector<std::string> readLines(const std::string& path, UINT flags = CFile::modeRead | CFile::typeText)
{
    CStdioFile f(path.c_str(), flags);
    std::vector<std::string> lines;
    CString line;
    while (f.ReadString(line))
        lines.emplace_back(line.View());
    return lines;
}

}  // namespace

TEST(CStdioFile, ReadStringLineEnds)
{
    TempDir dir;
    struct Case {
        std::string bytes;
        std::vector<std::string> lines;
    } cases[] = {
        {"", {}},
        {"a\r\nb\r\n", {"a", "b"}},
        {"a\nb", {"a", "b"}},            // LF alone; last line without an end
        {"a\r\r\nb\r", {"a\r", "b\r"}},  // only the CR right before the LF goes
        {"\n\n", {"", ""}},
        {std::string("x\0y\n", 4), {std::string("x\0y", 3)}},
    };
    // Each case runs in both modes because ReadString strips the line end the same way in each.
    // Empty input gives no lines, and an embedded NUL stays in the line.
    for (const auto& c : cases) {
        spit(dir.file("f"), c.bytes);
        EXPECT_EQ(readLines(dir.file("f")), c.lines);
        EXPECT_EQ(readLines(dir.file("f"), CFile::modeRead | CFile::typeBinary), c.lines);
    }
}

TEST(CStdioFile, ReadStringLongLinesAcrossBuffers)
{
    TempDir dir;
    // Lines longer than the read buffer, with the CR LF split across a refill.
    std::string a(3 * 65536 + 17, 'a');
    std::string b(65536 - 1 - 3, 'b');  // "b...b\r" ends the first buffer exactly
    spit(dir.file("f"), b + "\r\n" + a + "\r\n" + a);
    auto lines = readLines(dir.file("f"));
    // The file ends without a final line feed, yet the last run of 'a' still counts as a third
    // line.
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0].size(), b.size());
    EXPECT_EQ(lines[1], a);
    EXPECT_EQ(lines[2], a);
}

TEST(CStdioFile, TextModeWritesCrLf)
{
    TempDir dir;
    {
        CStdioFile f(dir.file("t").c_str(), CFile::modeCreate | CFile::modeWrite | CFile::typeText);
        f.WriteString("one\ntwo\n\nthree");
        // A NUL byte, then a line feed written as CR LF. In total 5 + 5 + 2 + 5 + 1 + 2 = 20
        // bytes.
        f.WriteString(CString("\0\n", 2));
        f.Close();
    }
    EXPECT_EQ(slurp(dir.file("t")), std::string("one\r\ntwo\r\n\r\nthree\0\r\n", 20));
    {
        CStdioFile f(dir.file("b").c_str(), CFile::modeCreate | CFile::modeWrite | CFile::typeBinary);
        f.WriteString("a\nb\n");
    }  // the destructor writes out what is pending
    EXPECT_EQ(slurp(dir.file("b")), "a\nb\n");

    // Default text mode: Read folds each CR LF back to "\n", so the 20 bytes come back as 16.
    CStdioFile f(dir.file("t").c_str(), CFile::modeRead);
    char buf[32];
    UINT n = f.Read(buf, sizeof buf);
    EXPECT_EQ(std::string(buf, n), std::string("one\ntwo\n\nthree\0\n", 16));
}

TEST(CStdioFile, CreateWithoutTruncateAndSeek)
{
    TempDir dir;
    spit(dir.file("f"), "0123456789");
    CStdioFile f(dir.file("f").c_str(),
                 CFile::modeCreate | CFile::modeNoTruncate | CFile::modeReadWrite | CFile::typeBinary);
    // Length 10 shows that modeNoTruncate kept the existing content although modeCreate was given.
    EXPECT_EQ(f.GetLength(), 10u);
    char c[3] = {};
    f.Read(c, 2);
    EXPECT_EQ(std::string(c), "01");
    EXPECT_EQ(f.GetPosition(), 2u);
    f.Write("ab", 2);  // lands after what was read, not after the read-ahead
    // Offset 9 from the start; "Z" replaces '9'. The earlier "ab" is flushed at offset 2 first,
    // giving "01ab45678Z".
    f.Seek(-1, CFile::end);
    f.Write("Z", 1);
    f.Close();
    EXPECT_EQ(slurp(dir.file("f")), "01ab45678Z");
}

TEST(CStdioFile, FailuresReportAndThrowFileExceptions)
{
    TempDir dir;
    CStdioFile f;
    CFileException error;
    // shareDenyWrite is accepted without effect; only the missing file makes the open fail.
    EXPECT_FALSE(f.Open(dir.file("missing").c_str(), CFile::modeRead | CFile::shareDenyWrite, &error));
    EXPECT_EQ(error.m_cause, CFileException::fileNotFound);
    EXPECT_EQ(error.m_lOsError, ENOENT);
    EXPECT_EQ(error.m_strFileName, dir.file("missing").c_str());

    EXPECT_FALSE(f.Open("", CFile::modeRead, &error));
    // Opening a folder for writing is expected to report accessDenied.
    EXPECT_FALSE(f.Open(dir.path.c_str(), CFile::modeCreate | CFile::modeWrite, &error));  // a folder
    EXPECT_EQ(error.m_cause, CFileException::accessDenied);

    int cause = -1;
    try {
        // The opening constructor throws a heap-allocated exception that the catcher must Delete.
        CStdioFile g(dir.file("nofolder/x").c_str(), CFile::modeCreate | CFile::modeWrite);
    } catch (CFileException* e) {
        cause = e->m_cause;
        e->Delete();
    }
    EXPECT_EQ(cause, CFileException::fileNotFound);

    // A write that the host refuses surfaces as a CFileException on Close.
    if (access("/dev/full", W_OK) == 0) {
        CStdioFile full("/dev/full", CFile::modeWrite);
        full.WriteString("data\n");
        cause = -1;
        try {
            full.Close();
        } catch (CFileException* e) {
            cause = e->m_cause;
            e->Delete();
        }
        EXPECT_EQ(cause, CFileException::diskFull);
        EXPECT_FALSE(full.IsOpen());
    }
}
