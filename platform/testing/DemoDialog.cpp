/*
 * Runs a test dialog from an in-memory template with three children of a custom class and a small
 * round icon. runModal and create register the child class and pass the object as the init
 * parameter; WM_INITDIALOG stores it under DWLP_USER, and of() reads it back so both window
 * procedures can append what they receive to m_messages for find() to search. In modal mode a
 * WM_COMMAND also ends the dialog with 1.
 */
#include "platform/testing/DemoDialog.h"

#include "platform/gdi/GdiApi.h"

#include <cstdint>
#include <cstring>

namespace corvane::testing {

namespace {

// All three children lie inside the 188 by 106 dialog: 8 + 172 = 180 and 48 + 50 = 98.
const DLGITEMTEMPLATE kItems[] = {
    {DemoDialog::kChildClass, 0, DemoDialog::kBorderedId, "", 8, 8, 80, 30, WS_VISIBLE | WS_TABSTOP | WS_BORDER,
     WS_EX_ACCEPTFILES},
    {DemoDialog::kChildClass, 0, DemoDialog::kClientEdgeId, "", 100, 8, 80, 30, WS_VISIBLE, WS_EX_CLIENTEDGE},
    {DemoDialog::kChildClass, 0, DemoDialog::kScrollingId, "", 8, 48, 172, 50, WS_VISIBLE | WS_VSCROLL,
     WS_EX_CLIENTEDGE},
};

const DLGTEMPLATE kDemo = {WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_VISIBLE | DS_SETFONT | DS_MODALFRAME,
                           0,
                           20,
                           20,
                           188,
                           106,
                           "Corvane demo",
                           "Tahoma",
                           8,
                           kItems,
                           static_cast<int>(sizeof kItems / sizeof kItems[0]),
                           nullptr};

// A pixel is drawn when its squared distance from (7.5, 7.5) is below 49: (1, 7) gives 42.25 +
// 0.25 and is drawn, (0, 7) gives 56.5 and is not. Drawn pixels get the colour and a zero mask;
// the rest stay black with mask 0x00ffffff.
HICON makeIcon()
{
    constexpr int kSize = 16;
    std::vector<std::uint32_t> colour(kSize * kSize, 0);
    std::vector<std::uint32_t> mask(kSize * kSize, 0x00ffffff);
    for (int y = 0; y < kSize; ++y)
        for (int x = 0; x < kSize; ++x)
            if ((x - 7.5) * (x - 7.5) + (y - 7.5) * (y - 7.5) < 49) {
                colour[static_cast<std::size_t>(y * kSize + x)] = 0x00ff8800;
                mask[static_cast<std::size_t>(y * kSize + x)] = 0;
            }
    BITMAPINFO bi{};
    // Negative height makes rows top-down, so index y * kSize + x is row y from the top.
    bi.bmiHeader = {sizeof(BITMAPINFOHEADER), kSize, -kSize, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
    void* bits = nullptr;
    HBITMAP c = CreateDIBSection(nullptr, &bi, DIB_RGB_COLORS, &bits, nullptr, 0);
    if (!c)
        return nullptr;
    std::memcpy(bits, colour.data(), colour.size() * 4);
    // bits is reused and now points at the mask's pixels, so the colour copy has to come first.
    HBITMAP m = CreateDIBSection(nullptr, &bi, DIB_RGB_COLORS, &bits, nullptr, 0);
    if (!m) {
        DeleteObject(c);
        return nullptr;
    }
    std::memcpy(bits, mask.data(), mask.size() * 4);
    ICONINFO ii{TRUE, 0, 0, m, c};
    HICON icon = CreateIconIndirect(&ii);
    // CreateIconIndirect copies the bitmaps, so both are deleted whether or not it succeeded.
    DeleteObject(c);
    DeleteObject(m);
    return icon;
}

}  // namespace

DemoDialog::DemoDialog() : m_icon(makeIcon()) {}

DemoDialog::~DemoDialog()
{
    if (m_icon)
        DestroyIcon(m_icon);
}

const DLGTEMPLATE& DemoDialog::dialogTemplate() { return kDemo; }

INT_PTR DemoDialog::runModal(HWND owner)
{
    registerChildClass();
    // Set before the dialog exists so a WM_COMMAND inside the modal loop ends it.
    m_modal = true;
    const INT_PTR result = DialogBoxIndirectParamA(nullptr, &kDemo, owner, dialogProc, reinterpret_cast<LPARAM>(this));
    m_modal = false;
    return result;
}

HWND DemoDialog::create(HWND owner)
{
    registerChildClass();
    m_modal = false;
    return CreateDialogIndirectParamA(nullptr, &kDemo, owner, dialogProc, reinterpret_cast<LPARAM>(this));
}

// A null hwnd matches a message from any window; the first match is returned.
const DemoDialog::Message* DemoDialog::find(UINT msg, HWND hwnd) const
{
    for (const Message& m : m_messages)
        if (m.msg == msg && (!hwnd || m.hwnd == hwnd))
            return &m;
    return nullptr;
}

DemoDialog* DemoDialog::of(HWND dialog) { return reinterpret_cast<DemoDialog*>(GetWindowLongPtrA(dialog, DWLP_USER)); }

// Runs before every creation; the RegisterClassA result is not checked, so a repeat call does not
// stop the caller.
void DemoDialog::registerChildClass()
{
    WNDCLASSA wc{};
    wc.style = CS_DBLCLKS;
    wc.lpfnWndProc = childProc;
    wc.hCursor = LoadCursorA(nullptr, IDC_ARROW);
    wc.hbrBackground = reinterpret_cast<HBRUSH>(static_cast<INT_PTR>(COLOR_WINDOW + 1));
    wc.lpszClassName = kChildClass;
    RegisterClassA(&wc);
}

INT_PTR CALLBACK DemoDialog::dialogProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    switch (msg) {
    case WM_INITDIALOG: {
        auto* self = reinterpret_cast<DemoDialog*>(lParam);
        SetWindowLongPtrA(hwnd, DWLP_USER, lParam);
        if (self && self->m_icon)
            SendMessageA(hwnd, WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(self->m_icon));
        // Range 0 to 99, page 25, position 30.
        SCROLLINFO si{sizeof si, SIF_ALL, 0, 99, 25, 30, 0};
        SetScrollInfo(GetDlgItem(hwnd, kScrollingId), SB_VERT, &si, TRUE);
        return TRUE;  // the focus goes to the bordered child
    }
    case WM_COMMAND:
        if (DemoDialog* self = of(hwnd)) {
            // Logged before EndDialog, so the command can still be found after runModal returns.
            self->m_messages.push_back({hwnd, msg, wParam, lParam, {}, {}});
            if (self->m_modal)
                EndDialog(hwnd, 1);
        }
        return TRUE;
    default: return FALSE;
    }
}

LRESULT CALLBACK DemoDialog::childProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    switch (msg) {
    // Has the dialog manager pass character input on, so WM_CHAR reaches the logging below.
    case WM_GETDLGCODE: return DLGC_WANTCHARS;
    case WM_LBUTTONDOWN:
    case WM_KEYDOWN:
    case WM_CHAR:
        // Children are created before WM_INITDIALOG: nothing is logged
        // until the dialog knows its object.
        if (DemoDialog* self = of(GetParent(hwnd)))
            self->m_messages.push_back({hwnd, msg, wParam, lParam, {}, {}});
        break;
    case WM_DROPFILES: {
        const auto drop = reinterpret_cast<HDROP>(wParam);
        Message m{hwnd, msg, wParam, lParam, {}, {}};
        // Index 0xFFFFFFFF asks for the file count.
        const UINT count = DragQueryFileA(drop, 0xFFFFFFFF, nullptr, 0);
        for (UINT i = 0; i < count; ++i) {
            // The length query leaves out the terminator, hence + 1; the string is then cut to the
            // copied length.
            std::string path(DragQueryFileA(drop, i, nullptr, 0) + 1, '\0');
            path.resize(DragQueryFileA(drop, i, path.data(), static_cast<UINT>(path.size())));
            m.paths.push_back(std::move(path));
        }
        // The point is read before DragFinish frees the handle, which is freed even when no dialog
        // object is known.
        DragQueryPoint(drop, &m.dropPoint);
        DragFinish(drop);
        if (DemoDialog* self = of(GetParent(hwnd)))
            self->m_messages.push_back(std::move(m));
        return 0;
    }
    default: break;
    }
    return DefWindowProcA(hwnd, msg, wParam, lParam);
}

}  // namespace corvane::testing
