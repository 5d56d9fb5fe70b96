#pragma once
// The framework's exception family. Exceptions are thrown as pointers to
// objects allocated with new; the handler disposes of them:
//     catch (CFileException* e) { e->Delete(); }

#include "platform/base/CString.h"

class CException {
public:
    CException() = default;
    CException(const CException&) = delete;
    CException& operator=(const CException&) = delete;

    // Frees an exception allocated with new.
    void Delete() { delete this; }

    // Copies a description (truncated to nMaxError bytes with the NUL) and
    // returns TRUE; FALSE when there is none.
    virtual BOOL GetErrorMessage(LPTSTR lpszError, UINT nMaxError, UINT* pnHelpContext = nullptr) const;

protected:
    virtual ~CException() = default;
};
