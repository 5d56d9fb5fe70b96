#pragma once
// For the control window tests: a dialog procedure that records every
// notification (WM_COMMAND id and code) its controls send, in order, into the
// list the test passes as the dialog's creation parameter. Each fixture owns
// its list; nothing is kept between tests.

#include "platform/user/UserApi.h"

#include <vector>

namespace corvane::controls::testing {

struct Note {
    int id;
    int code;
};

using Notes = std::vector<Note>;

inline LPARAM notesParam(Notes& notes) { return reinterpret_cast<LPARAM>(&notes); }

inline INT_PTR notesProc(HWND dlg, UINT m, WPARAM w, LPARAM l)
{
    if (m == WM_INITDIALOG) {
        SetWindowLongPtrA(dlg, DWLP_USER, l);
        return TRUE;
    }
    if (m == WM_COMMAND) {
        if (auto* notes = reinterpret_cast<Notes*>(GetWindowLongPtrA(dlg, DWLP_USER)))
            notes->push_back({LOWORD(w), HIWORD(w)});
        return TRUE;
    }
    return FALSE;
}

}  // namespace corvane::controls::testing
