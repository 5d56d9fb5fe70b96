/*
 * Adds a read-ahead buffer and a pending-output string on top of CFile's descriptor, and
 * translates line ends in text mode. Reads take bytes from m_read between m_readPos and m_readEnd,
 * and fill() refills it. Writes go through put() into m_pending, which is written out when it
 * reaches kBufferSize and on Flush, Seek, GetLength, Close or destruction. beginRead writes out
 * pending output before any read, and beginWrite steps the descriptor back over unused read-ahead
 * before any write. Because of that, Seek and GetPosition only have to correct for one buffer at a
 * time.
 */
#include "platform/base/CStdioFile.h"

#include <cerrno>
#include <cstring>
#include <unistd.h>

// Open only reports failure as FALSE, so the fields gathered in a local exception are rethrown as
// a new heap exception.
CStdioFile::CStdioFile(LPCTSTR lpszFileName, UINT nOpenFlags)
{
    CFileException error;
    if (!Open(lpszFileName, nOpenFlags, &error))
        CFileException::Throw(error.m_cause, error.m_lOsError, error.m_strFileName);
}

CStdioFile::~CStdioFile()
{
    // Destructors are noexcept by default, so a throw escaping here would end the program. Pending
    // output is written if possible, and the descriptor is then closed without throwing.
    try {
        flushPending();
    } catch (CFileException* e) {
        e->Delete();  // nobody is left to hear of it
    }
    CFile::Abort();
}

BOOL CStdioFile::Open(LPCTSTR lpszFileName, UINT nOpenFlags, CFileException* pError)
{
    // Drops read-ahead and pending output of any previous file so they can never reach the new
    // descriptor.
    Abort();
    // Text mode unless typeBinary is set; typeText alone or neither flag gives text mode. Both
    // type bits are removed before CFile::Open sees the flags.
    m_text = !(nOpenFlags & typeBinary);
    return CFile::Open(lpszFileName, nOpenFlags & ~(typeText | typeBinary), pError);
}

void CStdioFile::resetBuffers()
{
    m_readPos = m_readEnd = 0;
    m_pending.clear();
}

bool CStdioFile::fill()
{
    // Returns at once while unread bytes remain, so callers may call fill() freely before each
    // byte.
    if (m_readPos < m_readEnd)
        return true;
    if (m_read.size() != kBufferSize)
        m_read.resize(kBufferSize);
    // Positions are reset before reading, so a throw or end of file leaves the buffer empty rather
    // than holding stale bytes.
    m_readPos = 0;
    m_readEnd = 0;
    if (m_fd < 0)
        throwErrno(EBADF);
    for (;;) {
        ssize_t r = ::read(m_fd, m_read.data(), m_read.size());
        if (r < 0) {
            if (errno == EINTR)
                continue;
            throwErrno(errno);
        }
        m_readEnd = static_cast<std::size_t>(r);
        // A zero-byte read is end of file, reported as false with nothing buffered.
        return r > 0;
    }
}

void CStdioFile::beginRead()
{
    if (!m_pending.empty())
        flushPending();
}

void CStdioFile::beginWrite()
{
    // Example: after reading 2 bytes of a 10-byte file the buffer holds all 10 with m_readPos 2.
    // lseek(-8) puts the descriptor back at 2, so a following write lands right after what the
    // caller consumed.
    if (m_readPos < m_readEnd) {
        // Step the file position back over the bytes read ahead but not used.
        off_t unread = static_cast<off_t>(m_readEnd - m_readPos);
        if (::lseek(m_fd, -unread, SEEK_CUR) < 0)
            throwErrno(errno);
    }
    m_readPos = m_readEnd = 0;
}

void CStdioFile::flushPending()
{
    if (m_pending.empty() || m_fd < 0)
        return;
    std::string out;
    out.swap(m_pending);  // on failure the bytes are dropped, as a failed flush drops them
    rawWrite(out.data(), out.size());
}

void CStdioFile::put(const char* data, std::size_t n)
{
    beginWrite();
    // Binary mode copies bytes unchanged; text mode turns each "\n" into CR LF, so "a\nb" appends
    // "a", "\r\n", "b".
    if (!m_text) {
        m_pending.append(data, n);
    } else {
        const char* end = data + n;
        while (data < end) {
            const void* nl = std::memchr(data, '\n', static_cast<std::size_t>(end - data));
            const char* stop = nl ? static_cast<const char*>(nl) : end;
            m_pending.append(data, static_cast<std::size_t>(stop - data));
            if (!nl)
                break;
            m_pending.append("\r\n", 2);
            data = stop + 1;
        }
    }
    // Output is written in blocks of at least 64 KiB; smaller amounts wait for a flush.
    if (m_pending.size() >= kBufferSize)
        flushPending();
}

UINT CStdioFile::Read(void* lpBuf, UINT nCount)
{
    if (nCount == 0)
        return 0;
    if (!lpBuf)
        throwErrno(EINVAL);
    beginRead();
    auto* out = static_cast<char*>(lpBuf);
    UINT done = 0;
    while (done < nCount && fill()) {
        char c = m_read[m_readPos++];
        // A CR followed by LF becomes one "\n"; a lone CR is kept. The second fill() may refill
        // the buffer, which resets m_readPos to 0, so a CR LF pair split across two reads still
        // joins.
        if (m_text && c == '\r') {
            if (fill() && m_read[m_readPos] == '\n') {
                c = '\n';
                ++m_readPos;
            }
        }
        out[done++] = c;
    }
    return done;
}

void CStdioFile::Write(const void* lpBuf, UINT nCount)
{
    if (nCount == 0)
        return;
    if (!lpBuf)
        throwErrno(EINVAL);
    if (m_fd < 0)
        throwErrno(EBADF);
    put(static_cast<const char*>(lpBuf), nCount);
}

BOOL CStdioFile::ReadString(CString& rString)
{
    beginRead();
    if (!fill()) {
        rString.Empty();
        return FALSE;
    }
    auto lineLength = [](const char* start, std::size_t n) {
        // Drops one CR just before the line feed, in both modes, unlike Read.
        return static_cast<int>(n > 0 && start[n - 1] == '\r' ? n - 1 : n);
    };
    // The common case: the whole line is in the buffer and goes straight
    // into the caller's string.
    const char* start = m_read.data() + m_readPos;
    std::size_t avail = m_readEnd - m_readPos;
    // A line that ends inside the buffer is copied once with no temporary.
    if (const void* nl = std::memchr(start, '\n', avail)) {
        std::size_t n = static_cast<std::size_t>(static_cast<const char*>(nl) - start);
        m_readPos += n + 1;
        rString.SetString(start, lineLength(start, n));
        return TRUE;
    }
    // A line longer than what is buffered: gather it across refills.
    std::string line(start, avail);
    m_readPos = m_readEnd;
    // Stays false for a last line without a line feed, so its trailing CR is kept: "b\r" at the
    // end of the file reads back as "b\r".
    bool ended = false;
    while (fill()) {
        start = m_read.data() + m_readPos;
        avail = m_readEnd - m_readPos;
        const void* nl = std::memchr(start, '\n', avail);
        std::size_t n = nl ? static_cast<std::size_t>(static_cast<const char*>(nl) - start) : avail;
        line.append(start, n);
        m_readPos += nl ? n + 1 : n;
        if (nl) {
            ended = true;
            break;
        }
    }
    // Only a CR right before a line feed belongs to the line end.
    int length = ended ? lineLength(line.data(), line.size()) : static_cast<int>(line.size());
    rString.SetString(line.data(), length);
    return TRUE;
}

LPTSTR CStdioFile::ReadString(LPTSTR lpsz, UINT nMax)
{
    if (!lpsz || nMax == 0)
        return nullptr;
    beginRead();
    UINT n = 0;
    // n + 1 < nMax keeps one byte for the terminator; nMax of 1 stores just "" and returns null.
    while (n + 1 < nMax && fill()) {
        char c = m_read[m_readPos++];
        if (m_text && c == '\r' && fill() && m_read[m_readPos] == '\n') {
            c = '\n';
            ++m_readPos;
        }
        lpsz[n++] = c;
        if (c == '\n')
            break;
    }
    lpsz[n] = '\0';
    return n > 0 ? lpsz : nullptr;
}

void CStdioFile::WriteString(LPCTSTR lpsz)
{
    if (m_fd < 0)
        throwErrno(EBADF);
    // A null string writes nothing, but the file must still be open. This overload stops at the
    // first NUL.
    if (lpsz)
        put(lpsz, std::strlen(lpsz));
}

void CStdioFile::WriteString(const CString& s)
{
    if (m_fd < 0)
        throwErrno(EBADF);
    // Uses the byte length, so embedded NUL bytes are written too.
    put(s.GetString(), static_cast<std::size_t>(s.GetByteLength()));
}

ULONGLONG CStdioFile::Seek(LONGLONG lOff, UINT nFrom)
{
    // Pending bytes are written first so they land at the position they were written for.
    flushPending();
    // The descriptor is ahead of the caller by the unread read-ahead. Example: 10 bytes buffered
    // and 2 used, Seek(1, current) becomes -7 from descriptor position 10, giving 3.
    if (nFrom == current)
        lOff -= static_cast<LONGLONG>(m_readEnd - m_readPos);
    m_readPos = m_readEnd = 0;
    return CFile::Seek(lOff, nFrom);
}

ULONGLONG CStdioFile::GetPosition() const
{
    ULONGLONG pos = CFile::GetPosition();
    // Descriptor position, minus read-ahead not yet used, plus bytes still pending; pending bytes
    // are counted after CR LF translation. Example: 10 buffered, 2 used gives 10 - 8 + 0 = 2.
    return pos - (m_readEnd - m_readPos) + m_pending.size();
}

ULONGLONG CStdioFile::GetLength() const
{
    // Pending output must reach the file for the length to include it; the const_cast allows that
    // flush from a const method.
    const_cast<CStdioFile*>(this)->flushPending();
    return CFile::GetLength();
}

void CStdioFile::Flush() { flushPending(); }

void CStdioFile::Close()
{
    // Closing an already closed file does nothing.
    if (m_fd < 0)
        return;
    try {
        flushPending();
    } catch (CFileException*) {
        // On a failed flush the descriptor is still closed and the buffers cleared before the same
        // exception pointer is rethrown, so the file ends up closed either way.
        CFile::Abort();
        resetBuffers();
        throw;
    }
    resetBuffers();
    CFile::Close();
}

void CStdioFile::Abort()
{
    // Pending output is dropped without being written.
    resetBuffers();
    CFile::Abort();
}
