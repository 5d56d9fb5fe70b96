#pragma once
// The message box as the other common dialogs use it: the same box as
// MessageBoxA, with an answer for Escape where the platform's box has none
// (the file dialog's "replace it?" question answers No to Escape).

#include "platform/user/UserApi.h"

namespace corvane::commdlg {

// `escapeAnswer`: what Escape and the close box answer; 0 keeps MessageBoxA's rule.
int messageBox(HWND owner, LPCSTR text, LPCSTR caption, UINT type, int escapeAnswer);

}  // namespace corvane::commdlg
