#pragma once
// The size grip of a resizable common dialog: the classic ridged triangle in
// the bottom-right corner of the client area. Dragging it resizes the
// top-level window, never below the size its WM_GETMINMAXINFO asks for.

#include "platform/user/UserApi.h"

namespace corvane::commdlg {

class SizeGrip {
public:
    static constexpr int kSize = 13;  // pixels, square
    // A grip in the bottom-right corner of `dialog`'s client area, with control id `id`.
    static HWND create(HWND dialog, int id);
};

}  // namespace corvane::commdlg
