/*
 * Provides a small child window that paints a ridged resize grip and resizes its top-level
 * ancestor while the left button is dragged on it. create registers the window class if needed and
 * places the window in the dialog's bottom-right corner; gripProc keeps a heap-allocated Drag in
 * the window's extra bytes from WM_CREATE to WM_NCDESTROY. A button press records the cursor and
 * the top-level size and takes the capture, each captured move calls track to size the window from
 * the cursor's offset, and a release or capture loss ends the drag.
 */
#include "platform/commdlg/SizeGrip.h"

#include "platform/gdi/GdiApi.h"

#include <algorithm>

namespace corvane::commdlg {
namespace {

const char kClassName[] = "corvane.SizeGrip";

// Per-window drag state, allocated on WM_CREATE and kept in the window's extra bytes at offset 0.
struct Drag {
    bool active = false;
    // Cursor position in screen coordinates when the button went down.
    POINT start{};
    // Top-level window size at that moment; track adds the cursor's travel to it.
    SIZE startSize{};
};

// Null before WM_CREATE stores the pointer and after WM_NCDESTROY clears it, which is why the
// handlers check it.
Drag* dragOf(HWND hwnd) { return reinterpret_cast<Drag*>(GetWindowLongPtrA(hwnd, 0)); }

void paint(HWND hwnd)
{
    PAINTSTRUCT ps;
    HDC hdc = BeginPaint(hwnd, &ps);
    RECT rc;
    GetClientRect(hwnd, &rc);
    // The whole client area is filled here, so WM_ERASEBKGND can skip erasing.
    FillRect(hdc, &rc, GetSysColorBrush(COLOR_BTNFACE));
    // Three ridges, each a highlight line above two shadow lines, running
    // from the right edge to the bottom edge.
    HPEN light = CreatePen(PS_SOLID, 1, GetSysColor(COLOR_3DHIGHLIGHT));
    HPEN dark = CreatePen(PS_SOLID, 1, GetSysColor(COLOR_3DSHADOW));
    HGDIOBJ old = SelectObject(hdc, light);
    for (int ridge = 0; ridge < 3; ++ridge) {
        const int d = 4 * ridge + 1;  // distance of the ridge's first line from the corner
        for (int k = 0; k < 3; ++k) {
            SelectObject(hdc, k == 0 ? light : dark);
            // o runs d, d+1, d+2: ridge 0 uses 1..3, ridge 1 uses 5..7 and ridge 2 uses 9..11,
            // leaving one-pixel gaps at 4 and 8.
            const int o = d + k;
            // Both ends on the last row and column (LineTo leaves out its end).
            MoveToEx(hdc, rc.right - o - 1, rc.bottom - 1, nullptr);
            // In the 13-pixel square, o = 11 draws from (1, 12) toward (13, 0), the largest line
            // that still fits.
            LineTo(hdc, rc.right, rc.bottom - o - 2);
        }
    }
    // The old pen goes back before the new ones are deleted, since a pen still selected into a DC
    // should not be deleted.
    SelectObject(hdc, old);
    DeleteObject(light);
    DeleteObject(dark);
    EndPaint(hwnd, &ps);
}

void track(HWND hwnd, Drag& drag)
{
    // The root ancestor is resized, not the grip's direct parent.
    HWND top = GetAncestor(hwnd, GA_ROOT);
    POINT now;
    GetCursorPos(&now);
    // Zeroed, so if nothing fills in ptMinTrackSize the minimum is 0 by 0.
    MINMAXINFO mmi{};
    SendMessageA(top, WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&mmi));
    // Example: starting at 400 by 300 with the cursor at (500, 500), a cursor at (450, 520) gives
    // 350 by 320, raised to the minimum track size where smaller.
    const int w = std::max<int>(drag.startSize.cx + now.x - drag.start.x, mmi.ptMinTrackSize.x);
    const int h = std::max<int>(drag.startSize.cy + now.y - drag.start.y, mmi.ptMinTrackSize.y);
    // SWP_NOMOVE keeps the top-left corner fixed, so the bottom-right corner follows the cursor.
    SetWindowPos(top, nullptr, 0, 0, w, h, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

LRESULT CALLBACK gripProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    switch (msg) {
    // The Drag lives as long as the window; returning 0 lets creation go on.
    case WM_CREATE: SetWindowLongPtrA(hwnd, 0, reinterpret_cast<LONG_PTR>(new Drag)); return 0;
    case WM_NCDESTROY:
        // The slot is zeroed so dragOf returns null for any message after this one.
        delete dragOf(hwnd);
        SetWindowLongPtrA(hwnd, 0, 0);
        break;
    case WM_PAINT: paint(hwnd); return 0;
    case WM_ERASEBKGND: return 1;
    case WM_SETCURSOR: SetCursor(LoadCursorA(nullptr, IDC_SIZENWSE)); return TRUE;
    case WM_LBUTTONDOWN:
        if (Drag* d = dragOf(hwnd)) {
            RECT wr;
            // Start size and cursor are taken together so track works from offsets instead of
            // adding up moves.
            GetWindowRect(GetAncestor(hwnd, GA_ROOT), &wr);
            GetCursorPos(&d->start);
            d->startSize = SIZE{wr.right - wr.left, wr.bottom - wr.top};
            d->active = true;
            // Capture keeps WM_MOUSEMOVE coming once the cursor leaves the small grip during the
            // drag.
            SetCapture(hwnd);
        }
        return 0;
    case WM_MOUSEMOVE:
        // Moves resize only during a drag and only while this window holds the capture.
        if (Drag* d = dragOf(hwnd); d && d->active && GetCapture() == hwnd)
            track(hwnd, *d);
        return 0;
    case WM_LBUTTONUP:
    case WM_CAPTURECHANGED:
        // A release or a capture loss ends the drag; on capture loss the capture is already gone,
        // so only a release calls ReleaseCapture.
        if (Drag* d = dragOf(hwnd); d && d->active) {
            d->active = false;
            if (msg == WM_LBUTTONUP && GetCapture() == hwnd)
                ReleaseCapture();
        }
        return 0;
    default: break;
    }
    return DefWindowProcA(hwnd, msg, wParam, lParam);
}

// Registered on first use, and again whenever the window layer was started
// afresh (its class table goes with it).
bool registerClass()
{
    WNDCLASSA wc{};
    // GetClassInfoA succeeds when the class already exists, so later calls register nothing.
    if (GetClassInfoA(nullptr, kClassName, &wc))
        return true;
    wc.lpfnWndProc = gripProc;
    // One LONG_PTR of extra bytes holds the Drag pointer at offset 0.
    wc.cbWndExtra = sizeof(LONG_PTR);
    wc.hCursor = LoadCursorA(nullptr, IDC_SIZENWSE);
    wc.lpszClassName = kClassName;
    return RegisterClassA(&wc) != 0;
}

}  // namespace

// Returns null if the class can't be registered or the window can't be created.
HWND SizeGrip::create(HWND dialog, int id)
{
    if (!registerClass())
        return nullptr;
    RECT rc;
    GetClientRect(dialog, &rc);
    // The child id travels in the HMENU parameter, widened through INT_PTR.
    return CreateWindowExA(0, kClassName, "", WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS, rc.right - kSize,
                           rc.bottom - kSize, kSize, kSize, dialog, reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)),
                           nullptr, nullptr);
}

}  // namespace corvane::commdlg
