/*
 * Gives the unsupported-operation exception its message, and throws both exception types as heap
 * pointers, which whoever catches them releases with Delete.
 */
#include "platform/afx/CNotSupportedException.h"

#include <algorithm>
#include <cstring>

BOOL CNotSupportedException::GetErrorMessage(LPTSTR lpszError, UINT nMaxError, UINT* pnHelpContext) const
{
    if (pnHelpContext)
        *pnHelpContext = 0;
    if (!lpszError || nMaxError == 0)
        return FALSE;
    static const char text[] = "Unsupported operation was attempted.";
    // Copies as much as fits while leaving room for the terminator: with nMaxError 10, nine
    // characters and a NUL.
    const std::size_t n = std::min<std::size_t>(sizeof text - 1, nMaxError - 1);
    std::memcpy(lpszError, text, n);
    lpszError[n] = '\0';
    return TRUE;
}

void AfxThrowNotSupportedException() { throw new CNotSupportedException; }

void AfxThrowUserException() { throw new CUserException; }
