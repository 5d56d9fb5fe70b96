/*
 * Helpers the control window procedures share: notifying the parent with WM_COMMAND, measuring
 * text in the control's font, and encoding typed code points as UTF-8. When WM_SETFONT or the
 * parent's WM_CTLCOLOR* answer supplies nothing, they fall back to the default GUI font or to the
 * system colours.
 */
#include "platform/controls/ControlSupport.h"

#include "platform/base/Utf8.h"

namespace corvane::controls {

void notifyParent(HWND hwnd, WORD code)
{
    HWND parent = GetParent(hwnd);
    if (!parent)
        return;
    // The id is cut to its low word to sit beside the notification code in wParam; the control's
    // handle goes in lParam.
    SendMessageA(parent, WM_COMMAND, MAKEWPARAM(static_cast<WORD>(GetDlgCtrlID(hwnd)), code),
                 reinterpret_cast<LPARAM>(hwnd));
}

LRESULT defaultThenRepaint(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    const LRESULT r = DefWindowProcA(hwnd, msg, wParam, lParam);
    // FALSE leaves the background unerased, since the control's paint handler fills it.
    InvalidateRect(hwnd, nullptr, FALSE);
    return r;
}

HFONT controlFont(HWND hwnd)
{
    auto font = reinterpret_cast<HFONT>(SendMessageA(hwnd, WM_GETFONT, 0, 0));
    return font ? font : static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT));
}

TEXTMETRICA controlTextMetrics(HWND hwnd)
{
    ControlDC dc(hwnd);
    TEXTMETRICA tm{};
    GetTextMetricsA(dc, &tm);
    return tm;
}

HBRUSH parentBrush(HWND hwnd, HDC hdc, UINT ctlColorMsg, int fallback)
{
    HWND parent = GetParent(hwnd);
    HBRUSH brush = nullptr;
    if (parent)
        brush = reinterpret_cast<HBRUSH>(SendMessageA(parent, ctlColorMsg, reinterpret_cast<WPARAM>(hdc),
                                                      reinterpret_cast<LPARAM>(hwnd)));
    // With no parent, or a parent that returns no brush, the DC gets system text and background
    // colours that match the returned brush.
    if (!brush) {
        SetTextColor(hdc, GetSysColor(COLOR_WINDOWTEXT));
        SetBkColor(hdc, GetSysColor(fallback));
        brush = GetSysColorBrush(fallback);
    }
    return brush;
}

std::string encodeCodePoint(char32_t cp)
{
    // A value beyond the last code point is no character: it types nothing.
    std::string out;
    if (cp <= 0x10FFFF)
        utf8::append(out, cp);
    return out;
}

int textWidth(HDC hdc, const std::string& text)
{
    if (text.empty())
        return 0;
    SIZE size{};
    GetTextExtentPoint32A(hdc, text.data(), static_cast<int>(text.size()), &size);
    return size.cx;
}

bool keyDown(int vk) { return (GetKeyState(vk) & 0x8000) != 0; }

}  // namespace corvane::controls
