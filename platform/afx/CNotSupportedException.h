#pragma once
// The framework's exception for an operation the object cannot do (for
// example binding a control that does not exist). Thrown as a pointer:
//     catch (CNotSupportedException* e) { e->Delete(); }

#include "platform/base/CException.h"

class CNotSupportedException : public CException {
public:
    CNotSupportedException() = default;
    BOOL GetErrorMessage(LPTSTR lpszError, UINT nMaxError, UINT* pnHelpContext = nullptr) const override;
};

// Thrown when a dialog data check fails (after the check has told the user).
class CUserException : public CException {
public:
    CUserException() = default;
};

[[noreturn]] void AfxThrowNotSupportedException();
[[noreturn]] void AfxThrowUserException();
