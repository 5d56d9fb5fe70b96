#pragma once
// What the dialog manager keeps for one dialog window: its font and dialog
// units, default button, saved focus and modal result. It hangs off the
// window (Window::dialog), so it goes when the window does.

#include "platform/base/WinTypes.h"

namespace corvane::user {

struct DialogState {
    HFONT font = nullptr;
    bool ownsFont = false;
    SIZE baseUnits{8, 16};
    WORD defId = 0;
    HWND focusSave = nullptr;
    INT_PTR result = 0;
    bool ended = false;
    HWND disabledOwner = nullptr;
};

}  // namespace corvane::user
