#pragma once
// The error slot behind CommDlgExtendedError: each dialog call sets it.

#include "platform/base/WinTypes.h"

namespace corvane::commdlg {
void setCommDlgError(DWORD code);
DWORD commDlgError();
}  // namespace corvane::commdlg
