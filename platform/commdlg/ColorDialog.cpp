// ChooseColorA: the basic and custom colour cells, and (full open) the hue and
// saturation field, the luminance bar, a preview, the Hue/Sat/Lum and
// Red/Green/Blue fields and "Add to Custom Colors". The cells, field, bar and
// preview are small window classes of this file that read the dialog's state.

#include "platform/commdlg/ColorSpace.h"
#include "platform/commdlg/CommDlgApi.h"
#include "platform/commdlg/CommDlgError.h"
#include "platform/gdi/GdiApi.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <string>
#include <vector>

namespace corvane::commdlg {
namespace {

// The 48 basic colours, eight to a row.
// clang-format off
constexpr std::array<COLORREF, 48> kBasic = {
    RGB(255, 128, 128), RGB(255, 255, 128), RGB(128, 255, 128), RGB(0, 255, 128),
    RGB(128, 255, 255), RGB(0, 128, 255),   RGB(255, 128, 192), RGB(255, 128, 255),
    RGB(255, 0, 0),     RGB(255, 255, 0),   RGB(128, 255, 0),   RGB(0, 255, 64),
    RGB(0, 255, 255),   RGB(0, 128, 192),   RGB(128, 128, 192), RGB(255, 0, 255),
    RGB(128, 64, 64),   RGB(255, 128, 64),  RGB(0, 255, 0),     RGB(0, 128, 128),
    RGB(0, 64, 128),    RGB(128, 128, 255), RGB(128, 0, 64),    RGB(255, 0, 128),
    RGB(128, 0, 0),     RGB(255, 128, 0),   RGB(0, 128, 0),     RGB(0, 128, 64),
    RGB(0, 0, 255),     RGB(0, 0, 160),     RGB(128, 0, 128),   RGB(128, 0, 255),
    RGB(64, 0, 0),      RGB(128, 64, 0),    RGB(0, 64, 0),      RGB(0, 64, 64),
    RGB(0, 0, 128),     RGB(0, 0, 64),      RGB(64, 0, 64),     RGB(64, 0, 128),
    RGB(0, 0, 0),       RGB(128, 128, 0),   RGB(128, 128, 64),  RGB(128, 128, 128),
    RGB(64, 128, 128),  RGB(192, 192, 192), RGB(64, 0, 64),     RGB(255, 255, 255),
};
// clang-format on

constexpr int kColumns = 8;
constexpr int kFieldLum = 120;  // the field shows every hue and saturation at middle luminance
// The four child window classes are registered under these names by registerClasses. kStateProp
// names the dialog property through which the dialog and every child reach the shared ColorDlg.
const char kCellsClass[] = "CorvaneColorCells";
const char kFieldClass[] = "CorvaneColorField";
const char kLumClass[] = "CorvaneColorLum";
const char kPreviewClass[] = "CorvaneColorPreview";
const char kStateProp[] = "corvane.colordialog";

// The seven full-open labels take IdLabels + 0 to IdLabels + 6.
constexpr int IdBasicLabel = 730, IdCustomLabel = 731, IdLabels = 740;

// Positions are in dialog units. The short part lies within x 4 to 144 and fits kShortWidth, while
// every full-open control starts at x 152. Narrowing the dialog to kShortWidth therefore only
// clips them out of view.
const DLGITEMTEMPLATE kItems[] = {
    {"Static", 0, IdBasicLabel, "&Basic colors:", 4, 4, 140, 9, WS_VISIBLE | SS_LEFT, 0},
    {kCellsClass, 0, COLOR_BOX1, "", 4, 14, 140, 84, WS_VISIBLE | WS_TABSTOP, 0},
    {"Static", 0, IdCustomLabel, "&Custom colors:", 4, 102, 140, 9, WS_VISIBLE | SS_LEFT, 0},
    {kCellsClass, 0, COLOR_CUSTOM1, "", 4, 112, 140, 28, WS_VISIBLE | WS_TABSTOP, 0},
    {"Button", 0, COLOR_MIX, "&Define Custom Colors >>", 4, 146, 140, 14, WS_VISIBLE | WS_TABSTOP, 0},
    {"Button", 0, IDOK, "OK", 4, 166, 44, 14, WS_VISIBLE | WS_TABSTOP | BS_DEFPUSHBUTTON, 0},
    {"Button", 0, IDCANCEL, "Cancel", 52, 166, 44, 14, WS_VISIBLE | WS_TABSTOP, 0},
    {kFieldClass, 0, COLOR_RAINBOW, "", 152, 4, 120, 96, WS_VISIBLE | WS_BORDER, 0},
    {kLumClass, 0, COLOR_LUMSCROLL, "", 278, 4, 12, 96, WS_VISIBLE, 0},
    {kPreviewClass, 0, COLOR_CURRENT, "", 152, 106, 40, 26, WS_VISIBLE | WS_BORDER, 0},
    {"Static", 0, IdLabels + 0, "Color|S&olid", 152, 134, 44, 9, WS_VISIBLE | SS_LEFT, 0},
    {"Static", 0, IdLabels + 1, "Hu&e:", 198, 108, 20, 9, WS_VISIBLE | SS_RIGHT, 0},
    {"Edit", 0, COLOR_HUE, "", 220, 106, 22, 12, WS_VISIBLE | WS_TABSTOP | ES_NUMBER, WS_EX_CLIENTEDGE},
    {"Static", 0, IdLabels + 2, "&Sat:", 198, 122, 20, 9, WS_VISIBLE | SS_RIGHT, 0},
    {"Edit", 0, COLOR_SAT, "", 220, 120, 22, 12, WS_VISIBLE | WS_TABSTOP | ES_NUMBER, WS_EX_CLIENTEDGE},
    {"Static", 0, IdLabels + 3, "&Lum:", 198, 136, 20, 9, WS_VISIBLE | SS_RIGHT, 0},
    {"Edit", 0, COLOR_LUM, "", 220, 134, 22, 12, WS_VISIBLE | WS_TABSTOP | ES_NUMBER, WS_EX_CLIENTEDGE},
    {"Static", 0, IdLabels + 4, "&Red:", 244, 108, 22, 9, WS_VISIBLE | SS_RIGHT, 0},
    {"Edit", 0, COLOR_RED, "", 268, 106, 22, 12, WS_VISIBLE | WS_TABSTOP | ES_NUMBER, WS_EX_CLIENTEDGE},
    {"Static", 0, IdLabels + 5, "&Green:", 244, 122, 22, 9, WS_VISIBLE | SS_RIGHT, 0},
    {"Edit", 0, COLOR_GREEN, "", 268, 120, 22, 12, WS_VISIBLE | WS_TABSTOP | ES_NUMBER, WS_EX_CLIENTEDGE},
    {"Static", 0, IdLabels + 6, "Bl&ue:", 244, 136, 22, 9, WS_VISIBLE | SS_RIGHT, 0},
    {"Edit", 0, COLOR_BLUE, "", 268, 134, 22, 12, WS_VISIBLE | WS_TABSTOP | ES_NUMBER, WS_EX_CLIENTEDGE},
    {"Button", 0, COLOR_ADD, "&Add to Custom Colors", 152, 166, 138, 14, WS_VISIBLE | WS_TABSTOP, 0},
};
// Converted to pixels with MapDialogRect in setFull.
constexpr short kShortWidth = 150, kFullWidth = 296, kHeight = 186;

// Lives on ChooseColorA's stack for as long as the modal dialog runs. custom is a working copy
// that is written back to the caller only on OK.
struct ColorDlg {
    CHOOSECOLORA* cc = nullptr;
    HWND dlg = nullptr;
    COLORREF color = RGB(0, 0, 0);
    Hls hls;
    std::array<COLORREF, 16> custom{};
    // Picking a custom cell moves the slot there, and each Add advances it, wrapping after the
    // sixteenth.
    int customSlot = 0;  // where "Add to Custom Colors" goes
    // -1 means no cell is selected. A pick in either grid clears the other grid's selection.
    int selectedBasic = -1, selectedCustom = -1;
    // The cell of each grid that the keyboard is on; it shows a focus
    // rectangle while its grid has the focus.
    int focusBasic = 0, focusCustom = 0;
    bool full = false;
    // While true, typed ignores the EN_CHANGE notifications that the dialog's own SetDlgItemInt
    // calls produce. Without it, writing one field would re-enter typed and overwrite the colour
    // being set.
    bool updating = false;  // fields being written by the dialog itself
};

// Every child is a direct child of the dialog. The result is null before WM_INITDIALOG sets the
// property and after WM_DESTROY removes it, which is why each child procedure checks it.
ColorDlg* stateFrom(HWND anyChild)
{
    HWND dlg = GetParent(anyChild);
    return dlg ? static_cast<ColorDlg*>(GetPropA(dlg, kStateProp)) : nullptr;
}

// Creates and deletes one brush per call, so no brush outlives the paint.
void fillSolid(HDC hdc, const RECT& r, COLORREF c)
{
    HBRUSH b = CreateSolidBrush(c);
    FillRect(hdc, &r, b);
    DeleteObject(b);
}

// ---- Cells ----------------------------------------------------------------

int rowsOf(HWND cells) { return GetDlgCtrlID(cells) == COLOR_BOX1 ? 6 : 2; }

// The client area is split evenly; integer division leaves any remainder pixels on the right and
// bottom outside every cell. Index 13 is column 5 of row 1.
RECT cellRect(HWND cells, int index)
{
    RECT rc;
    GetClientRect(cells, &rc);
    const int w = rc.right / kColumns, h = rc.bottom / rowsOf(cells);
    const int x = (index % kColumns) * w, y = (index / kColumns) * h;
    return RECT{x, y, x + w, y + h};
}

LRESULT CALLBACK cellsProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);
LRESULT CALLBACK fieldProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);
LRESULT CALLBACK lumProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);
LRESULT CALLBACK previewProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);

// Writes all six fields under the updating guard, then repaints the field, the bar, the preview
// and both grids, because the cross hair, the arrow and the selection frames all depend on this
// state.
void showValues(ColorDlg& s)
{
    s.updating = true;
    SetDlgItemInt(s.dlg, COLOR_HUE, static_cast<UINT>(s.hls.hue), FALSE);
    SetDlgItemInt(s.dlg, COLOR_SAT, static_cast<UINT>(s.hls.sat), FALSE);
    SetDlgItemInt(s.dlg, COLOR_LUM, static_cast<UINT>(s.hls.lum), FALSE);
    SetDlgItemInt(s.dlg, COLOR_RED, GetRValue(s.color), FALSE);
    SetDlgItemInt(s.dlg, COLOR_GREEN, GetGValue(s.color), FALSE);
    SetDlgItemInt(s.dlg, COLOR_BLUE, GetBValue(s.color), FALSE);
    s.updating = false;
    for (int id : {COLOR_RAINBOW, COLOR_LUMSCROLL, COLOR_CURRENT, COLOR_BOX1, COLOR_CUSTOM1})
        InvalidateRect(GetDlgItem(s.dlg, id), nullptr, FALSE);
}

void setColor(ColorDlg& s, COLORREF c)
{
    // Drops the high byte of the COLORREF so only red, green and blue remain.
    s.color = c & 0xFFFFFF;
    s.hls = ColorSpace::toHls(s.color);
    showValues(s);
}

void setHls(ColorDlg& s, Hls h)
{
    // Hue runs from 0 to HlsMax - 1, and saturation and luminance from 0 to HlsMax. The RGB value
    // is then derived from the clamped HLS.
    h.hue = std::clamp(h.hue, 0, ColorSpace::HlsMax - 1);
    h.sat = std::clamp(h.sat, 0, ColorSpace::HlsMax);
    h.lum = std::clamp(h.lum, 0, ColorSpace::HlsMax);
    s.hls = h;
    s.color = ColorSpace::toRgb(h);
    showValues(s);
}

// Selecting in one grid clears the other's selection. A custom cell also becomes the slot that the
// next Add overwrites.
void pickCell(ColorDlg& s, int gridId, int index)
{
    if (gridId == COLOR_BOX1) {
        s.focusBasic = index;
        s.selectedBasic = index;
        s.selectedCustom = -1;
        setColor(s, kBasic[static_cast<std::size_t>(index)]);
    } else {
        s.focusCustom = index;
        s.selectedCustom = index;
        s.selectedBasic = -1;
        s.customSlot = index;
        setColor(s, s.custom[static_cast<std::size_t>(index)]);
    }
}

// Draws in this order: the background, the selection frame 1 pixel inside the cell, the focus
// rectangle on the cell's edge, then a sunken edge 2 pixels in. BF_ADJUST shrinks the edge
// rectangle, so the swatch fill stays inside the border.
void paintCells(HWND hwnd, const ColorDlg& s)
{
    PAINTSTRUCT ps;
    HDC hdc = BeginPaint(hwnd, &ps);
    RECT rc;
    GetClientRect(hwnd, &rc);
    FillRect(hdc, &rc, GetSysColorBrush(COLOR_BTNFACE));
    const bool basic = GetDlgCtrlID(hwnd) == COLOR_BOX1;
    const int count = rowsOf(hwnd) * kColumns;
    const int selected = basic ? s.selectedBasic : s.selectedCustom;
    // -1 hides the focus rectangle whenever this grid does not have the focus.
    const int focused = GetFocus() == hwnd ? (basic ? s.focusBasic : s.focusCustom) : -1;
    for (int i = 0; i < count; ++i) {
        RECT cell = cellRect(hwnd, i);
        if (i == selected) {
            RECT frame = cell;
            InflateRect(&frame, -1, -1);
            HBRUSH black = CreateSolidBrush(RGB(0, 0, 0));
            FrameRect(hdc, &frame, black);
            DeleteObject(black);
        }
        if (i == focused)
            DrawFocusRect(hdc, &cell);
        RECT swatch = cell;
        InflateRect(&swatch, -2, -2);
        RECT edge = swatch;
        DrawEdge(hdc, &edge, EDGE_SUNKEN, BF_RECT | BF_ADJUST);
        fillSolid(hdc, edge, basic ? kBasic[static_cast<std::size_t>(i)] : s.custom[static_cast<std::size_t>(i)]);
    }
    EndPaint(hwnd, &ps);
}

LRESULT CALLBACK cellsProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    ColorDlg* s = stateFrom(hwnd);
    switch (msg) {
    case WM_PAINT:
        if (!s)
            break;
        paintCells(hwnd, *s);
        return 0;
    // Paint fills the whole client area itself, so the default erase is skipped.
    case WM_ERASEBKGND: return 1;
    // Makes the dialog hand arrow keys to the grid instead of moving the focus with them.
    case WM_GETDLGCODE: return DLGC_WANTARROWS;
    case WM_SETFOCUS:
    // Repaints so the focus rectangle appears or disappears.
    case WM_KILLFOCUS: InvalidateRect(hwnd, nullptr, FALSE); return 0;
    case WM_LBUTTONDOWN:
    // A double click, delivered because the class has CS_DBLCLKS, acts like a click. A press in
    // the remainder strip outside every cell picks nothing.
    case WM_LBUTTONDBLCLK: {
        if (!s)
            return 0;
        SetFocus(hwnd);
        const int count = rowsOf(hwnd) * kColumns;
        for (int i = 0; i < count; ++i) {
            const RECT r = cellRect(hwnd, i);
            if (PtInRect(&r, POINT{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)})) {
                pickCell(*s, GetDlgCtrlID(hwnd), i);
                break;
            }
        }
        return 0;
    }
    case WM_KEYDOWN: {
        if (!s)
            return 0;
        const bool basic = GetDlgCtrlID(hwnd) == COLOR_BOX1;
        const int count = rowsOf(hwnd) * kColumns;
        // Left and Right cross row ends, so Left from index 8 reaches 7. Up and Down stay put when
        // they would leave the grid. Any other key returns without picking.
        int at = std::clamp(basic ? s->focusBasic : s->focusCustom, 0, count - 1);
        switch (wParam) {
        case VK_LEFT: at = std::max(0, at - 1); break;
        case VK_RIGHT: at = std::min(count - 1, at + 1); break;
        case VK_UP: at = at >= kColumns ? at - kColumns : at; break;
        case VK_DOWN: at = at + kColumns < count ? at + kColumns : at; break;
        default: return 0;
        }
        pickCell(*s, GetDlgCtrlID(hwnd), at);
        return 0;
    }
    default: break;
    }
    return DefWindowProcA(hwnd, msg, wParam, lParam);
}

// ---- Field, luminance bar and preview ----------------------------------------

// The field and the luminance bar: each paints itself and picks a colour
// where the mouse presses or drags.
using PickerPaint = void (*)(HDC hdc, const ColorDlg* s, const RECT& rc);
using PickerPick = void (*)(ColorDlg& s, const RECT& rc, int x, int y);

// Shared by the field and the bar. A press captures the mouse and falls through so it picks at
// once. Moves pick only while captured, so a drag beyond the control still updates, with the pick
// function clamping the point.
LRESULT pickerProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam, PickerPaint paint, PickerPick pick)
{
    ColorDlg* s = stateFrom(hwnd);
    RECT rc;
    GetClientRect(hwnd, &rc);
    switch (msg) {
    case WM_PAINT: {
        PAINTSTRUCT ps;
        HDC hdc = BeginPaint(hwnd, &ps);
        paint(hdc, s, rc);
        EndPaint(hwnd, &ps);
        return 0;
    }
    case WM_ERASEBKGND: return 1;
    case WM_LBUTTONDOWN: SetCapture(hwnd); [[fallthrough]];
    case WM_MOUSEMOVE:
        if (s && (msg == WM_LBUTTONDOWN || GetCapture() == hwnd)) {
            pick(*s, rc, GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam));
            // setHls has already invalidated the grids, and they repaint later without a
            // selection.
            s->selectedBasic = s->selectedCustom = -1;
        }
        return 0;
    case WM_LBUTTONUP:
        if (GetCapture() == hwnd)
            ReleaseCapture();
        return 0;
    default: break;
    }
    return DefWindowProcA(hwnd, msg, wParam, lParam);
}

// Paints 4-pixel blocks, each sampled at its centre. Hue increases to the right and saturation
// falls from HlsMax at the top, all at kFieldLum. With w = 120, the last block at x = 116 samples
// x 118.
void paintField(HDC hdc, const ColorDlg* s, const RECT& rc)
{
    const int w = std::max<int>(1, rc.right), h = std::max<int>(1, rc.bottom);
    constexpr int step = 4;  // blocks: the field is a guide, not a measurement
    for (int x = 0; x < w; x += step)
        for (int y = 0; y < h; y += step) {
            const int hue = (x + step / 2) * (ColorSpace::HlsMax - 1) / w;
            const int sat = ColorSpace::HlsMax - (y + step / 2) * ColorSpace::HlsMax / h;
            fillSolid(hdc, RECT{x, y, std::min(x + step, w), std::min(y + step, h)},
                      ColorSpace::toRgb({hue, kFieldLum, sat}));
        }
    if (s) {
        // The cross hair at the current hue and saturation.
        const int cx = s->hls.hue * w / (ColorSpace::HlsMax - 1);
        const int cy = (ColorSpace::HlsMax - s->hls.sat) * h / ColorSpace::HlsMax;
        fillSolid(hdc, RECT{cx - 7, cy - 1, cx - 2, cy + 2}, RGB(0, 0, 0));
        fillSolid(hdc, RECT{cx + 3, cy - 1, cx + 8, cy + 2}, RGB(0, 0, 0));
        fillSolid(hdc, RECT{cx - 1, cy - 7, cx + 2, cy - 2}, RGB(0, 0, 0));
        fillSolid(hdc, RECT{cx - 1, cy + 3, cx + 2, cy + 8}, RGB(0, 0, 0));
    }
}

void pickField(ColorDlg& s, const RECT& rc, int px, int py)
{
    const int w = std::max<int>(1, rc.right), h = std::max<int>(1, rc.bottom);
    const int x = std::clamp(px, 0, w - 1), y = std::clamp(py, 0, h - 1);
    // Maps 0..w-1 onto 0..HlsMax-1, so the right edge gives the largest hue and the top row full
    // saturation; luminance is kept. max(1, w - 1) avoids dividing by zero on a one-pixel control.
    setHls(s, {x * (ColorSpace::HlsMax - 1) / std::max(1, w - 1), s.hls.lum,
               ColorSpace::HlsMax - y * ColorSpace::HlsMax / std::max(1, h - 1)});
}

LRESULT CALLBACK fieldProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    return pickerProc(hwnd, msg, wParam, lParam, paintField, pickField);
}

void paintLum(HDC hdc, const ColorDlg* s, const RECT& rc)
{
    // The bar takes the left two thirds, and the arrow goes in the rest. Nothing but the
    // background is drawn until the state exists.
    const int h = std::max<int>(1, rc.bottom), barW = std::max<int>(1, rc.right * 2 / 3);
    FillRect(hdc, &rc, GetSysColorBrush(COLOR_BTNFACE));
    if (s) {
        for (int y = 0; y < h; y += 2) {
            // 2-pixel bands from near HlsMax at the top to 0 at the bottom, at the current hue and
            // saturation.
            const int lum = ColorSpace::HlsMax - (y + 1) * ColorSpace::HlsMax / h;
            fillSolid(hdc, RECT{0, y, barW, std::min(y + 2, h)}, ColorSpace::toRgb({s->hls.hue, lum, s->hls.sat}));
        }
        // Uses the same mapping as pickLum, so luminance HlsMax sits at y 0 and 0 at y h - 1.
        const int my = (ColorSpace::HlsMax - s->hls.lum) * (h - 1) / ColorSpace::HlsMax;
        // Four 1-pixel columns of 7, 5, 3 and 1 pixels, centred on my.
        for (int i = 0; i < 4; ++i)  // a small black arrow pointing at the bar
            fillSolid(hdc, RECT{barW + 1 + i, my - 3 + i, barW + 2 + i, my + 4 - i}, RGB(0, 0, 0));
    }
}

// Only the vertical position matters; hue and saturation are kept.
void pickLum(ColorDlg& s, const RECT& rc, int, int py)
{
    const int h = std::max<int>(1, rc.bottom);
    const int y = std::clamp(py, 0, h - 1);
    setHls(s, {s.hls.hue, ColorSpace::HlsMax - y * ColorSpace::HlsMax / std::max(1, h - 1), s.hls.sat});
}

LRESULT CALLBACK lumProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    return pickerProc(hwnd, msg, wParam, lParam, paintLum, pickLum);
}

LRESULT CALLBACK previewProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    if (msg == WM_PAINT) {
        PAINTSTRUCT ps;
        HDC hdc = BeginPaint(hwnd, &ps);
        RECT rc;
        GetClientRect(hwnd, &rc);
        if (ColorDlg* s = stateFrom(hwnd))
            fillSolid(hdc, rc, s->color);  // every colour is solid on a 32-bit surface
        EndPaint(hwnd, &ps);
        return 0;
    }
    if (msg == WM_ERASEBKGND)
        return 1;
    return DefWindowProcA(hwnd, msg, wParam, lParam);
}

void registerClasses()
{
    struct Entry {
        const char* name;
        WNDPROC proc;
    };
    for (const Entry& e : {Entry{kCellsClass, cellsProc}, Entry{kFieldClass, fieldProc}, Entry{kLumClass, lumProc},
                           Entry{kPreviewClass, previewProc}}) {
        WNDCLASSA existing{};
        // GetClassInfoA with no instance finds a class an earlier call registered, so each name is
        // registered once.
        if (GetClassInfoA(nullptr, e.name, &existing))
            continue;
        WNDCLASSA wc{};
        // Needed for the grids to receive WM_LBUTTONDBLCLK.
        wc.style = CS_DBLCLKS;
        wc.lpfnWndProc = e.proc;
        wc.hCursor = LoadCursorA(nullptr, IDC_ARROW);
        wc.lpszClassName = e.name;
        RegisterClassA(&wc);
    }
}

// ---- The dialog ------------------------------------------------------------------

void setFull(ColorDlg& s, bool full)
{
    s.full = full;
    RECT r{0, 0, full ? kFullWidth : kShortWidth, kHeight};
    // Converts the dialog-unit size to pixels, then adds the frame (window size minus client size)
    // so the client area gets exactly that size.
    MapDialogRect(s.dlg, &r);
    RECT wr, cr;
    GetWindowRect(s.dlg, &wr);
    GetClientRect(s.dlg, &cr);
    SetWindowPos(s.dlg, nullptr, 0, 0, r.right + (wr.right - wr.left) - cr.right,
                 r.bottom + (wr.bottom - wr.top) - cr.bottom, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    // Define Custom Colors is disabled once the dialog is fully open or when the caller set
    // CC_PREVENTFULLOPEN.
    EnableWindow(GetDlgItem(s.dlg, COLOR_MIX), !full && !(s.cc->Flags & CC_PREVENTFULLOPEN));
}

// Over the owner (or the screen), at the width the dialog opens with: the
// template is the full width, which it may not be showing.
void centre(ColorDlg& s)
{
    RECT wr;
    GetWindowRect(s.dlg, &wr);
    const int w = wr.right - wr.left, h = wr.bottom - wr.top;
    const int sw = GetSystemMetrics(SM_CXSCREEN), sh = GetSystemMetrics(SM_CYSCREEN);
    RECT area{0, 0, sw, sh};
    // A hidden owner is ignored, and the dialog centres on the screen instead.
    if (s.cc->hwndOwner && IsWindowVisible(s.cc->hwndOwner))
        GetWindowRect(s.cc->hwndOwner, &area);
    // Keeps the dialog on the screen. For a 1024-pixel screen, a 300-pixel dialog and an owner
    // spanning 900 to 1200, the centre gives 900, which is clamped to 724.
    const int x = std::clamp<int>((area.left + area.right - w) / 2, 0, std::max(0, sw - w));
    const int y = std::clamp<int>((area.top + area.bottom - h) / 2, 0, std::max(0, sh - h));
    SetWindowPos(s.dlg, nullptr, x, y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void typed(ColorDlg& s, int id)
{
    if (s.updating)
        return;
    BOOL ok = FALSE;
    const int v = static_cast<int>(GetDlgItemInt(s.dlg, id, &ok, FALSE));
    // An empty field fails to parse, and the colour is left as it was.
    if (!ok)
        return;
    // The edits are ES_NUMBER and limited to three digits, so v is never negative and at most 999
    // before this cap.
    const int max = id == COLOR_HUE                        ? ColorSpace::HlsMax - 1
                    : (id == COLOR_SAT || id == COLOR_LUM) ? ColorSpace::HlsMax
                                                           : ColorSpace::RgbMax;
    const int value = std::min(v, max);
    if (value != v) {
        // Out of range: the field shows the largest value instead.
        s.updating = true;
        SetDlgItemInt(s.dlg, id, static_cast<UINT>(value), FALSE);
        s.updating = false;
    }
    s.selectedBasic = s.selectedCustom = -1;
    Hls h = s.hls;
    COLORREF c = s.color;
    const BYTE b = static_cast<BYTE>(value);
    switch (id) {
    case COLOR_HUE: h.hue = value; break;
    case COLOR_SAT: h.sat = value; break;
    case COLOR_LUM: h.lum = value; break;
    case COLOR_RED: c = RGB(b, GetGValue(c), GetBValue(c)); break;
    case COLOR_GREEN: c = RGB(GetRValue(c), b, GetBValue(c)); break;
    default: c = RGB(GetRValue(c), GetGValue(c), b); break;
    }
    // Rewrite only the other kind of fields, so the one being typed keeps its caret.
    s.updating = true;
    // An HLS edit recomputes RGB, and an RGB edit recomputes HLS.
    if (id == COLOR_HUE || id == COLOR_SAT || id == COLOR_LUM) {
        s.hls = h;
        s.color = ColorSpace::toRgb(h);
        SetDlgItemInt(s.dlg, COLOR_RED, GetRValue(s.color), FALSE);
        SetDlgItemInt(s.dlg, COLOR_GREEN, GetGValue(s.color), FALSE);
        SetDlgItemInt(s.dlg, COLOR_BLUE, GetBValue(s.color), FALSE);
    } else {
        s.color = c;
        s.hls = ColorSpace::toHls(c);
        SetDlgItemInt(s.dlg, COLOR_HUE, static_cast<UINT>(s.hls.hue), FALSE);
        SetDlgItemInt(s.dlg, COLOR_SAT, static_cast<UINT>(s.hls.sat), FALSE);
        SetDlgItemInt(s.dlg, COLOR_LUM, static_cast<UINT>(s.hls.lum), FALSE);
    }
    s.updating = false;
    for (int w : {COLOR_RAINBOW, COLOR_LUMSCROLL, COLOR_CURRENT, COLOR_BOX1, COLOR_CUSTOM1})
        InvalidateRect(GetDlgItem(s.dlg, w), nullptr, FALSE);
}

INT_PTR CALLBACK colorDialogProc(HWND dlg, UINT msg, WPARAM wParam, LPARAM lParam)
{
    // Null for messages that arrive before WM_INITDIALOG stores the property.
    auto* s = static_cast<ColorDlg*>(GetPropA(dlg, kStateProp));
    switch (msg) {
    case WM_INITDIALOG: {
        // lParam carries the address of ChooseColorA's ColorDlg.
        s = reinterpret_cast<ColorDlg*>(lParam);
        s->dlg = dlg;
        SetPropA(dlg, kStateProp, s);
        for (int id : {COLOR_HUE, COLOR_SAT, COLOR_LUM, COLOR_RED, COLOR_GREEN, COLOR_BLUE})
            SendDlgItemMessageA(dlg, id, EM_LIMITTEXT, 3, 0);
        // The caller's colour is used only with CC_RGBINIT, and black otherwise. If it equals a
        // basic colour, that cell starts selected and focused.
        COLORREF start = (s->cc->Flags & CC_RGBINIT) ? s->cc->rgbResult & 0xFFFFFF : RGB(0, 0, 0);
        const auto basic = std::find(kBasic.begin(), kBasic.end(), start);
        s->selectedBasic = basic != kBasic.end() ? static_cast<int>(basic - kBasic.begin()) : -1;
        s->focusBasic = std::max(0, s->selectedBasic);
        setColor(*s, start);
        // Resizing comes before centring, because centre measures the current window size.
        setFull(*s, (s->cc->Flags & CC_FULLOPEN) != 0);
        centre(*s);
        return TRUE;
    }
    case WM_COMMAND: {
        if (!s)
            return FALSE;
        const int id = LOWORD(wParam), code = HIWORD(wParam);
        // The six edit ids are tested as the range COLOR_HUE to COLOR_BLUE.
        if (code == EN_CHANGE && id >= COLOR_HUE && id <= COLOR_BLUE) {
            typed(*s, id);
            return TRUE;
        }
        if (code != BN_CLICKED)
            return FALSE;
        switch (id) {
        case IDOK:
            // Only OK writes back, giving the colour and, if the caller passed an array, all 16
            // custom colours. Cancel leaves the structure untouched.
            s->cc->rgbResult = s->color;
            if (s->cc->lpCustColors)
                std::copy(s->custom.begin(), s->custom.end(), s->cc->lpCustColors);
            EndDialog(dlg, IDOK);
            return TRUE;
        case IDCANCEL: EndDialog(dlg, IDCANCEL); return TRUE;
        case COLOR_MIX:
            setFull(*s, true);
            SetFocus(GetDlgItem(dlg, COLOR_HUE));
            return TRUE;
        case COLOR_ADD:
            s->custom[static_cast<std::size_t>(s->customSlot)] = s->color;
            s->selectedCustom = s->customSlot;
            // Slot 15 wraps to 0.
            s->customSlot = (s->customSlot + 1) % static_cast<int>(s->custom.size());
            InvalidateRect(GetDlgItem(dlg, COLOR_CUSTOM1), nullptr, FALSE);
            return TRUE;
        default: return FALSE;
        }
    }
    // Removing the property makes stateFrom return null for children that still get messages.
    case WM_DESTROY: RemovePropA(dlg, kStateProp); return FALSE;
    default: return FALSE;
    }
}

}  // namespace
}  // namespace corvane::commdlg

BOOL ChooseColorA(LPCHOOSECOLORA cc)
{
    using namespace corvane::commdlg;
    // Clears any earlier error, so a Cancel reports 0.
    setCommDlgError(0);
    // A larger lStructSize is accepted, and a smaller one is rejected.
    if (!cc || cc->lStructSize < sizeof(CHOOSECOLORA)) {
        setCommDlgError(CDERR_STRUCTSIZE);
        return FALSE;
    }
    if (cc->hwndOwner && !IsWindow(cc->hwndOwner)) {
        setCommDlgError(CDERR_DIALOGFAILURE);
        return FALSE;
    }
    registerClasses();
    ColorDlg s;
    s.cc = cc;
    // Sixteen entries are read from the caller's array, or all cells start white without one.
    if (cc->lpCustColors)
        std::copy(cc->lpCustColors, cc->lpCustColors + 16, s.custom.begin());
    else
        s.custom.fill(RGB(255, 255, 255));
    // The template is always the full width. setFull narrows the window during WM_INITDIALOG
    // unless CC_FULLOPEN is set.
    const DLGTEMPLATE tmpl = {WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_VISIBLE | DS_MODALFRAME | DS_SETFONT | DS_CENTER,
                              0,
                              0,
                              0,
                              kFullWidth,
                              kHeight,
                              "Color",
                              "Tahoma",
                              8,
                              kItems,
                              static_cast<int>(std::size(kItems)),
                              nullptr};
    const INT_PTR r = DialogBoxIndirectParamA(nullptr, &tmpl, cc->hwndOwner, colorDialogProc,
                                              reinterpret_cast<LPARAM>(&s));
    // A negative result means the dialog could not be created. TRUE is returned only for OK.
    if (r < 0) {
        setCommDlgError(CDERR_DIALOGFAILURE);
        return FALSE;
    }
    return r == IDOK ? TRUE : FALSE;
}
