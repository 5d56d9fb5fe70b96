#pragma once
// For the control window tests: a dialog procedure that records every
// notification (WM_COMMAND id and code) its controls send, in order.

#include "platform/user/UserApi.h"

#include <vector>

namespace corvane::controls::testing {

struct Note {
    int id;
    int code;
};

inline std::vector<Note> g_notes;

inline INT_PTR notesProc(HWND, UINT m, WPARAM w, LPARAM)
{
    if (m == WM_COMMAND) {
        g_notes.push_back({LOWORD(w), HIWORD(w)});
        return TRUE;
    }
    return m == WM_INITDIALOG ? TRUE : FALSE;
}

}  // namespace corvane::controls::testing
