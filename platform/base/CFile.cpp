/*
 * A framework file built on a POSIX descriptor, where m_fd of -1 means closed. Open() turns the
 * mode bits into open(2) flags and reports failure through an optional CFileException. The other
 * members throw heap-allocated CFileException pointers. Read and Write repeat until the whole
 * count is moved. The destructor and Open() call Abort(), which closes the descriptor without
 * reporting errors.
 */
#include "platform/base/CFile.h"

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

CFile::CFile(LPCTSTR lpszFileName, UINT nOpenFlags)
{
    // Open() fills a local exception, and its cause, OS error and name are then rethrown as a new
    // heap object, because handlers expect pointers.
    CFileException error;
    if (!Open(lpszFileName, nOpenFlags, &error))
        CFileException::Throw(error.m_cause, error.m_lOsError, error.m_strFileName);
}

CFile::~CFile() { Abort(); }

BOOL CFile::Open(LPCTSTR lpszFileName, UINT nOpenFlags, CFileException* pError)
{
    // Closing any previous descriptor first lets one CFile be reopened, and this step never
    // throws.
    Abort();
    m_strFileName = lpszFileName;
    auto fail = [&](int error) {
        if (pError)
            pError->SetFromOsError(error, lpszFileName);
        return FALSE;
    };
    if (!lpszFileName || !*lpszFileName)
        return fail(ENOENT);

    int flags = O_CLOEXEC;
    // The low two bits select the access mode. A value that matches none of the three cases fails
    // with EINVAL before anything is opened.
    switch (nOpenFlags & 3) {
    case modeRead: flags |= O_RDONLY; break;
    case modeWrite: flags |= O_WRONLY; break;
    case modeReadWrite: flags |= O_RDWR; break;
    default: return fail(EINVAL);
    }
    // modeCreate alone truncates an existing file; adding modeNoTruncate keeps its content.
    if (nOpenFlags & modeCreate) {
        flags |= O_CREAT;
        if (!(nOpenFlags & modeNoTruncate))
            flags |= O_TRUNC;
    }
    // A folder is not a file: refuse it before truncating anything.
    struct stat st {};
    if (::stat(lpszFileName, &st) == 0 && S_ISDIR(st.st_mode))
        return fail(EISDIR);
    // The 0666 mode applies only when the file is created, and the umask narrows it.
    int fd = ::open(lpszFileName, flags, 0666);
    if (fd < 0)
        return fail(errno);
    m_fd = fd;
    return TRUE;
}

void CFile::throwErrno(int error) const { CFileException::ThrowOsError(error, m_strFileName); }

// Retries after EINTR and keeps reading until n bytes arrive. It returns fewer only when end of
// file comes first, so a short count always means the end was reached.
std::size_t CFile::rawRead(void* buf, std::size_t n)
{
    if (m_fd < 0)
        throwErrno(EBADF);
    auto* p = static_cast<char*>(buf);
    std::size_t done = 0;
    while (done < n) {
        ssize_t r = ::read(m_fd, p + done, n - done);
        if (r < 0) {
            if (errno == EINTR)
                continue;
            throwErrno(errno);
        }
        if (r == 0)
            break;
        done += static_cast<std::size_t>(r);
    }
    return done;
}

// Repeats partial writes until every byte is written. Any error other than EINTR throws, with the
// file name attached.
void CFile::rawWrite(const void* buf, std::size_t n)
{
    if (m_fd < 0)
        throwErrno(EBADF);
    auto* p = static_cast<const char*>(buf);
    while (n > 0) {
        ssize_t w = ::write(m_fd, p, n);
        if (w < 0) {
            if (errno == EINTR)
                continue;
            throwErrno(errno);
        }
        p += w;
        n -= static_cast<std::size_t>(w);
    }
}

UINT CFile::Read(void* lpBuf, UINT nCount)
{
    if (nCount == 0)
        return 0;
    if (!lpBuf)
        throwErrno(EINVAL);
    return static_cast<UINT>(rawRead(lpBuf, nCount));
}

void CFile::Write(const void* lpBuf, UINT nCount)
{
    if (nCount == 0)
        return;
    if (!lpBuf)
        throwErrno(EINVAL);
    rawWrite(lpBuf, nCount);
}

ULONGLONG CFile::Seek(LONGLONG lOff, UINT nFrom)
{
    if (m_fd < 0)
        throwErrno(EBADF);
    // An nFrom that is not begin, current or end throws badSeek with EINVAL before lseek is
    // called.
    int whence = nFrom == begin ? SEEK_SET : nFrom == current ? SEEK_CUR : nFrom == end ? SEEK_END : -1;
    if (whence < 0)
        CFileException::Throw(CFileException::badSeek, EINVAL, m_strFileName);
    off_t pos = ::lseek(m_fd, static_cast<off_t>(lOff), whence);
    if (pos < 0)
        CFileException::Throw(CFileException::badSeek, errno, m_strFileName);
    return static_cast<ULONGLONG>(pos);
}

ULONGLONG CFile::GetPosition() const
{
    if (m_fd < 0)
        throwErrno(EBADF);
    off_t pos = ::lseek(m_fd, 0, SEEK_CUR);
    if (pos < 0)
        throwErrno(errno);
    return static_cast<ULONGLONG>(pos);
}

ULONGLONG CFile::GetLength() const
{
    if (m_fd < 0)
        throwErrno(EBADF);
    struct stat st {};
    if (::fstat(m_fd, &st) != 0)
        throwErrno(errno);
    return static_cast<ULONGLONG>(st.st_size);
}

void CFile::Flush()
{
    if (m_fd < 0)
        return;
    // Data written reaches the host with every write; nothing is held here.
}

void CFile::Close()
{
    if (m_fd < 0)
        return;
    // m_fd is cleared before close(2). If the close throws, the object is already closed and the
    // destructor will not close the descriptor again.
    int fd = m_fd;
    m_fd = -1;
    // An EINTR from close(2) is not reported, and the descriptor still counts as closed.
    if (::close(fd) != 0 && errno != EINTR)
        throwErrno(errno);
}

void CFile::Abort()
{
    if (m_fd >= 0) {
        ::close(m_fd);
        m_fd = -1;
    }
}

CString CFile::GetFileName() const
{
    // For "/tmp/a.txt" the last slash is at index 4, so the result is "a.txt"; a name with no
    // slash is returned whole.
    int slash = m_strFileName.ReverseFind('/');
    return slash < 0 ? m_strFileName : m_strFileName.Mid(slash + 1);
}

void CFile::Remove(LPCTSTR lpszFileName)
{
    // A null name never reaches unlink(2), so ENOENT is reported in place of whatever errno
    // happens to hold.
    if (!lpszFileName || ::unlink(lpszFileName) != 0)
        CFileException::ThrowOsError(lpszFileName ? errno : ENOENT, lpszFileName);
}

void CFile::Rename(LPCTSTR lpszOldName, LPCTSTR lpszNewName)
{
    if (!lpszOldName || !lpszNewName || ::rename(lpszOldName, lpszNewName) != 0)
        CFileException::ThrowOsError(lpszOldName && lpszNewName ? errno : ENOENT, lpszOldName);
}
