/*
 * Error reporting for the exception family. The base class reports no message. CFileException
 * turns an errno value into one of its cause codes, keeps the raw OS error and the file name, and
 * builds its message from them. Both throw helpers allocate the exception with new, so handlers
 * catch pointers.
 */
#include "platform/base/CException.h"
#include "platform/base/CFileException.h"

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace {

// Copies at most max - 1 bytes and then a NUL. With max 10 and a 15-byte text, 9 bytes are copied;
// a null buffer or max 0 copies nothing and returns FALSE.
BOOL copyMessage(const CString& text, LPTSTR out, UINT max)
{
    if (!out || max == 0)
        return FALSE;
    std::size_t n = std::min<std::size_t>(static_cast<std::size_t>(text.GetByteLength()), max - 1);
    std::memcpy(out, text.GetString(), n);
    out[n] = '\0';
    return TRUE;
}

}  // namespace

BOOL CException::GetErrorMessage(LPTSTR lpszError, UINT nMaxError, UINT* pnHelpContext) const
{
    if (pnHelpContext)
        *pnHelpContext = 0;
    // The buffer is emptied even though FALSE is returned, so a caller that prints it anyway gets
    // an empty string.
    if (lpszError && nMaxError > 0)
        lpszError[0] = '\0';
    return FALSE;
}

CFileException::CFileException(int cause, LONG lOsError, LPCTSTR lpszFileName)
    : m_cause(cause), m_lOsError(lOsError), m_strFileName(lpszFileName)
{
}

int CFileException::OsErrorToException(LONG lOsError)
{
    // Several errno values share one cause; EROFS and EEXIST both give accessDenied, for example.
    // Any value not listed gives genericException.
    switch (lOsError) {
    case 0: return none;
    case ENOENT: return fileNotFound;
    case ENOTDIR:
    case ENAMETOOLONG:
    case ELOOP:
    case EINVAL: return badPath;
    case EMFILE:
    case ENFILE: return tooManyOpenFiles;
    case EACCES:
    case EPERM:
    case EROFS:
    case EISDIR:
    case EEXIST: return accessDenied;
    case EBADF: return invalidFile;
    case EBUSY:
    case ETXTBSY: return sharingViolation;
    case EWOULDBLOCK: return lockViolation;
    case ENOSPC:
    case EFBIG:
    case EDQUOT: return diskFull;
    case ESPIPE: return badSeek;
    case EIO: return hardIO;
    default: return genericException;
    }
}

void CFileException::SetFromOsError(int osError, LPCTSTR lpszFileName)
{
    m_cause = OsErrorToException(osError);
    m_lOsError = osError;
    m_strFileName = lpszFileName;
}

void CFileException::ThrowOsError(LONG lOsError, LPCTSTR lpszFileName)
{
    // The exception is thrown as a heap pointer, so the catch site must call Delete().
    throw new CFileException(OsErrorToException(lOsError), lOsError, lpszFileName);
}

void CFileException::Throw(int cause, LONG lOsError, LPCTSTR lpszFileName)
{
    throw new CFileException(cause, lOsError, lpszFileName);
}

BOOL CFileException::GetErrorMessage(LPTSTR lpszError, UINT nMaxError, UINT* pnHelpContext) const
{
    if (pnHelpContext)
        *pnHelpContext = 0;
    CString text;
    // A positive OS error gives the system text, for example "a.txt: No such file or directory".
    // Otherwise the message shows the cause number.
    if (m_lOsError > 0)
        text.Format("%s: %s", m_strFileName.GetString(), std::strerror(m_lOsError));
    else
        text.Format("%s: file error %d", m_strFileName.GetString(), m_cause);
    return copyMessage(text, lpszError, nMaxError);
}
