// MessageBoxA: a modal dialog built from a template at run time, its text
// measured and its icon, text and buttons laid out in WM_INITDIALOG.

#include "platform/commdlg/MessageBox.h"

#include "platform/commdlg/CommDlgApi.h"
#include "platform/gdi/GdiApi.h"
#include "platform/gdi/TextApi.h"

#include <algorithm>
#include <string>
#include <vector>

namespace {

// The label's control ID. The tests look the label up by the same value.
constexpr int IdText = 0xFFFF;
constexpr int IdIcon = 0x0014;
// Sizes in pixels. layout replaces the template sizes of every control with these.
constexpr int kIconSize = 32;
constexpr int kMargin = 12;
constexpr int kButtonW = 75, kButtonH = 23, kGap = 6;
constexpr int kMaxTextWidth = 420;

struct ButtonSpec {
    int id;
    const char* text;
};

// Buttons are listed left to right. Any type outside these cases gets a single OK.
std::vector<ButtonSpec> buttonsFor(UINT type)
{
    switch (type & MB_TYPEMASK) {
    case MB_OKCANCEL: return {{IDOK, "OK"}, {IDCANCEL, "Cancel"}};
    case MB_ABORTRETRYIGNORE: return {{IDABORT, "&Abort"}, {IDRETRY, "&Retry"}, {IDIGNORE, "&Ignore"}};
    case MB_YESNOCANCEL: return {{IDYES, "&Yes"}, {IDNO, "&No"}, {IDCANCEL, "Cancel"}};
    case MB_YESNO: return {{IDYES, "&Yes"}, {IDNO, "&No"}};
    case MB_RETRYCANCEL: return {{IDRETRY, "&Retry"}, {IDCANCEL, "Cancel"}};
    default: return {{IDOK, "OK"}};
    }
}

// The system icon for the MB_ICON* bits, or null.
LPCSTR iconFor(UINT type)
{
    switch (type & MB_ICONMASK) {
    case MB_ICONHAND: return IDI_HAND;
    case MB_ICONQUESTION: return IDI_QUESTION;
    case MB_ICONEXCLAMATION: return IDI_EXCLAMATION;
    case MB_ICONASTERISK: return IDI_ASTERISK;
    default: return nullptr;
    }
}

// Lives on messageBox's stack. Its address arrives as the WM_INITDIALOG parameter and is kept in
// DWLP_USER, so later messages can find it.
struct BoxState {
    std::string text;
    UINT type;
    std::vector<ButtonSpec> buttons;
    int defaultIndex;
    int escape = 0;  // the caller's answer for Escape, 0 for the usual rule
};

// Escape and the close box answer Cancel where there is one; a box with only
// OK answers OK; Yes/No boxes (and Abort/Retry/Ignore) can't be dismissed so.
int escapeAnswer(const BoxState& s)
{
    // For MB_YESNO there is no IDCANCEL and there are two buttons, so the result is 0 and Escape
    // does nothing.
    if (s.escape != 0)
        return s.escape;
    for (const ButtonSpec& b : s.buttons)
        if (b.id == IDCANCEL)
            return IDCANCEL;
    return s.buttons.size() == 1 ? s.buttons.front().id : 0;
}

void layout(HWND dlg, BoxState& s)
{
    HWND label = GetDlgItem(dlg, IdText);
    HWND icon = GetDlgItem(dlg, IdIcon);
    // Measures with the dialog's own font. DT_CALCRECT only fills in the rectangle, wrapping the
    // lines at kMaxTextWidth.
    HDC hdc = GetDC(dlg);
    HGDIOBJ old = SelectObject(hdc, reinterpret_cast<HFONT>(SendMessageA(dlg, WM_GETFONT, 0, 0)));
    RECT text{0, 0, kMaxTextWidth, 0};
    DrawTextA(hdc, s.text.data(), static_cast<int>(s.text.size()), &text,
              DT_CALCRECT | DT_WORDBREAK | DT_NOPREFIX | DT_EXPANDTABS);
    SelectObject(hdc, old);
    ReleaseDC(dlg, hdc);
    // The icon sits at the top left; the text beside it, centred on it when
    // it is shorter, below its top when longer.
    const int iconW = icon ? kIconSize + kMargin : 0;
    const int textW = text.right + 1;
    // A minimum height of 8 keeps an empty message from giving the label zero height.
    const int textH = std::max<int>(text.bottom, 8);
    const int bodyH = icon ? std::max(textH, kIconSize) : textH;
    // For 16-pixel text beside a 32-pixel icon, bodyH is 32 and textTop is 12 + 8 = 20.
    const int textTop = kMargin + (bodyH - textH) / 2;
    const int buttons = static_cast<int>(s.buttons.size());
    const int rowWidth = buttons * kButtonW + (buttons - 1) * kGap;
    // With an icon, text whose right edge is 199, and one button: 44 + 200 + 24 = 268 against 75 +
    // 24 = 99, so the width is 268.
    const int clientW = std::max<int>(iconW + textW + 2 * kMargin, rowWidth + 2 * kMargin);
    // With an icon and one line of text, the height is 12 + 32 + 12 + 23 + 12 = 91.
    const int clientH = kMargin + bodyH + kMargin + kButtonH + kMargin;
    if (icon)
        MoveWindow(icon, kMargin, kMargin, kIconSize, kIconSize, FALSE);
    MoveWindow(label, kMargin + iconW, textTop, textW, textH, FALSE);
    // Centres the row of buttons. For a width of 268 and one 75-pixel button, the button starts at
    // x = 96.
    int x = (clientW - rowWidth) / 2;
    for (int i = 0; i < buttons; ++i, x += kButtonW + kGap)
        MoveWindow(GetDlgItem(dlg, s.buttons[static_cast<std::size_t>(i)].id), x, clientH - kMargin - kButtonH,
                   kButtonW, kButtonH, FALSE);
    RECT wr, cr;
    GetWindowRect(dlg, &wr);
    GetClientRect(dlg, &cr);
    // Adds the frame, which is the window size minus the client size, to get the outer size.
    const int w = clientW + (wr.right - wr.left) - cr.right;
    const int h = clientH + (wr.bottom - wr.top) - cr.bottom;
    // Centred over the owner, or on the screen.
    RECT area{0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
    if (HWND owner = GetWindow(dlg, GW_OWNER))
        GetWindowRect(owner, &area);
    // Keeps the box on the screen. A box wider than the screen shrinks the clamp range to [0, 0].
    const int x0 = std::clamp<int>((area.left + area.right - w) / 2, 0, std::max(0, GetSystemMetrics(SM_CXSCREEN) - w));
    const int y0 = std::clamp<int>((area.top + area.bottom - h) / 2, 0, std::max(0, GetSystemMetrics(SM_CYSCREEN) - h));
    SetWindowPos(dlg, nullptr, x0, y0, w, h, SWP_NOZORDER | SWP_NOACTIVATE);
}

INT_PTR CALLBACK boxProc(HWND dlg, UINT msg, WPARAM wParam, LPARAM lParam)
{
    // WM_COMMAND checks s for null because DWLP_USER holds the pointer only after WM_INITDIALOG
    // stores it.
    auto* s = reinterpret_cast<BoxState*>(GetWindowLongPtrA(dlg, DWLP_USER));
    switch (msg) {
    case WM_INITDIALOG: {
        s = reinterpret_cast<BoxState*>(lParam);
        SetWindowLongPtrA(dlg, DWLP_USER, lParam);
        if (LPCSTR id = iconFor(s->type))
            SendDlgItemMessageA(dlg, IdIcon, STM_SETICON, reinterpret_cast<WPARAM>(LoadIconA(nullptr, id)), 0);
        layout(dlg, *s);
        const int def = s->buttons[static_cast<std::size_t>(s->defaultIndex)].id;
        SendMessageA(dlg, DM_SETDEFID, static_cast<WPARAM>(def), 0);
        SetFocus(GetDlgItem(dlg, def));
        // After SetFocus, returning FALSE stops the dialog manager from moving the focus to the
        // first control.
        return FALSE;
    }
    case WM_COMMAND: {
        if (!s || HIWORD(wParam) != BN_CLICKED)
            return FALSE;
        int id = LOWORD(wParam);
        const bool known = std::any_of(s->buttons.begin(), s->buttons.end(),
                                       [&](const ButtonSpec& b) { return b.id == id; });
        // Escape and the close box send IDCANCEL even when the box has no Cancel button.
        // escapeAnswer decides the result, and a result of 0 leaves the box open while the message
        // still counts as handled.
        if (id == IDCANCEL && !known)
            id = escapeAnswer(*s);
        else if (!known)
            return FALSE;
        if (id != 0)
            EndDialog(dlg, id);
        return TRUE;
    }
    default: return FALSE;
    }
}

}  // namespace

int corvane::commdlg::messageBox(HWND owner, LPCSTR text, LPCSTR caption, UINT type, int escape)
{
    // A null owner is allowed, but a handle that is no longer a window is refused.
    if (owner && !IsWindow(owner)) {
        SetLastError(ERROR_INVALID_WINDOW_HANDLE);
        return 0;
    }
    BoxState s{text ? text : "", type, buttonsFor(type), 0, escape};
    // The MB_DEFBUTTON bits shifted down by 8 give a button index, so MB_DEFBUTTON2 gives 1. An
    // index past the last button falls back to the first.
    const int def = static_cast<int>((type & MB_DEFMASK) >> 8);
    s.defaultIndex = def < static_cast<int>(s.buttons.size()) ? def : 0;

    std::vector<DLGITEMTEMPLATE> items;
    // The item points into s.text. This is fine because s outlives the modal dialog.
    items.push_back({"Static", 0, static_cast<WORD>(IdText), s.text.c_str(), 0, 0, 10, 10,
                     WS_VISIBLE | SS_LEFT | SS_NOPREFIX, 0});
    if (iconFor(type))
        items.push_back({"Static", 0, static_cast<WORD>(IdIcon), "", 0, 0, 21, 21, WS_VISIBLE | SS_ICON, 0});
    for (std::size_t i = 0; i < s.buttons.size(); ++i)
        items.push_back({"Button", 0, static_cast<WORD>(s.buttons[i].id), s.buttons[i].text, 0, 0, 40, 14,
                         WS_VISIBLE | WS_TABSTOP |
                             (static_cast<int>(i) == s.defaultIndex ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON) |
                             (i == 0 ? WS_GROUP : 0),
                         0});
    const DWORD style = WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_VISIBLE | DS_MODALFRAME | DS_SETFONT;
    const DLGTEMPLATE tmpl{style,
                           (type & MB_TOPMOST) ? WS_EX_TOPMOST : 0,
                           0,
                           0,
                           100,
                           40,
                           caption ? caption : "Error",
                           "Tahoma",
                           8,
                           items.data(),
                           static_cast<int>(items.size()),
                           nullptr};
    const INT_PTR r = DialogBoxIndirectParamA(nullptr, &tmpl, owner, boxProc, reinterpret_cast<LPARAM>(&s));
    // A return of 0 or -1 from the dialog call becomes 0.
    return r > 0 ? static_cast<int>(r) : 0;
}

int MessageBoxA(HWND owner, LPCSTR text, LPCSTR caption, UINT type)
{
    // 0 keeps the usual rule for Escape.
    return corvane::commdlg::messageBox(owner, text, caption, type, 0);
}
