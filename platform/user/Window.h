#pragma once
// One window: its procedure, styles, place in the tree, geometry, text and
// the pending painting and scroll-bar state. Reached only through a checked
// HWND (see WindowManager); a destroyed window's handle is refused.

#include "platform/gdi/Region.h"
#include "platform/gdi/Surface.h"
#include "platform/host/Host.h"
#include "platform/user/DialogState.h"
#include "platform/user/WindowClass.h"

#include <cstring>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace corvane::user {

using gdi::Point;
using gdi::Rect;
using gdi::Region;

// A window's scroll bar. Whether it is shown is the window's WS_VSCROLL /
// WS_HSCROLL style bit, never a copy of it.
struct ScrollBarState {
    int min = 0;
    int max = 100;
    UINT page = 0;
    int pos = 0;
    int trackPos = 0;
    bool disabled = false;
};

// The non-client part the mouse holds down while the layer tracks it, drawn
// pushed by the non-client painter. It lives on the window so that no other
// window's frame is drawn with it, and goes when the window does.
struct NcPressed {
    int scrollBar = -1;   // SB_VERT or SB_HORZ while a scroll part is held
    int scrollPart = -1;  // SB_LINEUP ... SB_THUMBTRACK
    bool closeBox = false;
};

struct Window {
    HWND hwnd = nullptr;
    std::shared_ptr<WindowClass> cls;
    WNDPROC proc = nullptr;
    DWORD style = 0;
    DWORD exStyle = 0;
    HWND parent = nullptr;       // children only
    HWND owner = nullptr;        // top-level windows only
    std::vector<HWND> children;  // z-order, topmost first
    // The children with WS_VISIBLE, in the same order: what painting, clipping
    // and hit testing walk, so hidden children (a grid's idle row editors,
    // thousands of them) cost those walks nothing. Kept in step by the manager
    // (WindowManager::setStyle, the z-order and tree changes); never edited
    // elsewhere.
    std::vector<HWND> shownChildren;
    HINSTANCE instance = nullptr;
    UINT_PTR id = 0;       // control id (children)
    HMENU menu = nullptr;  // menu bar handle (unused, kept for GetMenu)

    Rect rect;    // parent client coordinates (screen for top-level windows)
    Rect client;  // relative to rect's top-left corner

    std::string text;
    HFONT font = nullptr;
    HICON iconBig = nullptr;
    HICON iconSmall = nullptr;
    LONG_PTR userData = 0;
    std::vector<BYTE> extra;  // cbWndExtra bytes (DWLP_* for dialogs)
    std::map<std::string, HANDLE> props;

    // Painting (client coordinates).
    Region update;
    bool erasePending = false;
    bool ncPaintPending = false;
    bool internalPaint = false;

    ScrollBarState vbar;
    ScrollBarState hbar;
    HMENU sysMenu = nullptr;
    NcPressed ncPressed;
    std::unique_ptr<DialogState> dialog;  // dialogs made by the dialog manager only

    // Top-level windows: their surface and host window.
    std::shared_ptr<gdi::Surface> surface;
    host::HostWindowId hostId = 0;
    Rect dirty;  // surface coordinates not yet presented

    bool created = false;  // WM_NCCREATE accepted
    bool destroying = false;
    HWND lastFocus = nullptr;  // focus to restore on activation (top-level)

    // The LONG_PTR at `offset` in the extra bytes (DWLP_*, GetWindowLongPtr's
    // positive indexes); false when it does not lie wholly inside them.
    bool readExtra(int offset, LONG_PTR& value) const
    {
        if (offset < 0 || static_cast<std::size_t>(offset) > extra.size() ||
            sizeof(LONG_PTR) > extra.size() - static_cast<std::size_t>(offset))
            return false;
        std::memcpy(&value, extra.data() + offset, sizeof value);
        return true;
    }
    bool writeExtra(int offset, LONG_PTR value)
    {
        LONG_PTR old;
        if (!readExtra(offset, old))
            return false;
        std::memcpy(extra.data() + offset, &value, sizeof value);
        return true;
    }

    bool isChild() const { return (style & WS_CHILD) != 0; }
    bool visibleFlag() const { return (style & WS_VISIBLE) != 0; }
    bool enabledFlag() const { return (style & WS_DISABLED) == 0; }
};

}  // namespace corvane::user
