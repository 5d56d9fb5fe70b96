// The "Edit" window class: EditModel behind the platform's edit messages,
// drawn in the classic look with a caret line and a horizontal scroll.

#include "platform/controls/ControlSupport.h"
#include "platform/controls/EditModel.h"
#include "platform/base/Utf8.h"
#include "platform/host/Host.h"
#include "platform/host/VirtualKeys.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>

namespace corvane::controls {
namespace {

// Applied on each side: text starts Margin pixels in, hit testing subtracts it from y, and
// scrollCaretIntoView takes it off both ends of the width.
constexpr int Margin = 2;  // pixels between the client edge and the text

// Per-window edit state made by createEdit; multiline is fixed at construction from ES_MULTILINE,
// and `modified` backs EM_GETMODIFY, set by changed() and cleared by WM_SETTEXT.
struct EditState {
    explicit EditState(DWORD style) : model((style & ES_MULTILINE) != 0) {}
    EditModel model;
    char passwordChar = '*';
    // One horizontal offset shared by every line; there is no vertical scroll, and WM_SETTEXT
    // resets it to 0.
    int scrollX = 0;  // pixels scrolled off at the left
    bool focused = false;
    bool modified = false;
    bool selecting = false;  // the mouse is held
};

DWORD styleOf(HWND hwnd) { return static_cast<DWORD>(GetWindowLongA(hwnd, GWL_STYLE)); }

// What is drawn: '*' for every character under ES_PASSWORD.
std::string shown(HWND hwnd, const EditState& s, std::size_t from, std::size_t to)
{
    // from and to are byte offsets with from <= to, normally one line's bounds or a selection
    // clamped to them.
    const std::string part = s.model.text().substr(from, to - from);
    if (!(styleOf(hwnd) & ES_PASSWORD) || !s.passwordChar)
        return part;
    // Counts UTF-8 characters, not bytes, so each character shows one mask: 'é1' is three bytes
    // but becomes '**'.
    return std::string(utf8::countChars(part), s.passwordChar);
}

int lineHeight(HDC hdc)
{
    TEXTMETRICA tm{};
    GetTextMetricsA(hdc, &tm);
    return tm.tmHeight > 0 ? tm.tmHeight : 13;
}

// x (client pixels, scroll included) of a byte offset on its line.
int xOf(HWND hwnd, HDC hdc, const EditState& s, std::size_t offset)
{
    const auto [start, end] = s.model.lineRange(s.model.lineOf(offset));
    (void)end;
    // Measures the shown text from the line's start to the offset, so masked text is measured as
    // masks; with scrollX 10 and a 30-pixel prefix the result is 2 - 10 + 30 = 22.
    return Margin - s.scrollX + textWidth(hdc, shown(hwnd, s, start, std::max(start, offset)));
}

// The offset nearest a client point.
std::size_t hit(HWND hwnd, HDC hdc, const EditState& s, int x, int y)
{
    std::size_t line = 0;
    if (s.model.multiline())
        line = static_cast<std::size_t>(std::clamp(y - Margin, 0, 1 << 20) / lineHeight(hdc));
    // Keeps clicks below the last line on the last line; this needs the model to report at least
    // one line.
    line = std::min(line, s.model.lineCount() - 1);
    const auto [start, end] = s.model.lineRange(line);
    std::size_t best = start;
    int bestDistance = 1 << 30;
    // Tries every character boundary of the line, end included, and keeps the one whose x is
    // closest to the click; ties keep the earlier boundary.
    for (std::size_t at = start;;) {
        const int d = std::abs(xOf(hwnd, hdc, s, at) - x);
        if (d < bestDistance) {
            bestDistance = d;
            best = at;
        }
        if (at >= end)
            break;
        // Steps by a whole UTF-8 sequence so no candidate offset falls inside a character.
        at += utf8::charLength(s.model.text().data() + at, end - at);
    }
    return best;
}

// The offset nearest the point of a mouse message.
std::size_t hitAt(HWND hwnd, const EditState& s, LPARAM point)
{
    ControlDC hdc(hwnd);
    return hit(hwnd, hdc, s, GET_X_LPARAM(point), GET_Y_LPARAM(point));
}

void scrollCaretIntoView(HWND hwnd, EditState& s)
{
    RECT rc;
    GetClientRect(hwnd, &rc);
    ControlDC hdc(hwnd);
    // Adding scrollX back gives the caret's position in unscrolled text, the frame scrollX itself
    // is measured in.
    const int x = xOf(hwnd, hdc, s, s.model.caret()) + s.scrollX;  // unscrolled
    const int width = std::max(1, static_cast<int>(rc.right) - 2 * Margin);
    // Scrolls a quarter width past the edge so typing does not scroll on each key; e.g. width 100,
    // scrollX 100 and the caret 250 pixels into the text give 250 - 100 + 1 + 25 = 176.
    if (x - Margin < s.scrollX)
        s.scrollX = std::max(0, x - Margin - width / 4);
    else if (x - Margin > s.scrollX + width - 1)
        s.scrollX = x - Margin - width + 1 + width / 4;
}

int caretY(const EditState& s, const RECT& rc, int lh)
{
    if (!s.model.multiline())
        return (rc.bottom - lh) / 2;
    return Margin + static_cast<int>(s.model.lineOf(s.model.caret())) * lh;
}

// The system caret follows the model's caret while the edit has the focus.
void placeCaret(HWND hwnd, const EditState& s, HDC hdc)
{
    // Without the focus no caret exists, since WM_SETFOCUS creates it and WM_KILLFOCUS destroys
    // it.
    if (!s.focused)
        return;
    RECT rc;
    GetClientRect(hwnd, &rc);
    SetCaretPos(xOf(hwnd, hdc, s, s.model.caret()), caretY(s, rc, lineHeight(hdc)));
}

void placeCaret(HWND hwnd, const EditState& s)
{
    if (!s.focused)
        return;
    ControlDC hdc(hwnd);
    placeCaret(hwnd, s, hdc);
}

void changed(HWND hwnd, EditState& s)
{
    s.modified = true;
    // Stores the text directly as the default window text so GetWindowText stays in step; sending
    // WM_SETTEXT instead would reach handleEdit, reload the model and clear `modified`.
    DefWindowProcA(hwnd, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(s.model.text().c_str()));
    scrollCaretIntoView(hwnd, s);
    placeCaret(hwnd, s);
    InvalidateRect(hwnd, nullptr, TRUE);
    // EN_UPDATE comes before EN_CHANGE, with EN_MAXTEXT between them only when takeHitLimit
    // returns true.
    notifyParent(hwnd, EN_UPDATE);
    if (s.model.takeHitLimit())
        notifyParent(hwnd, EN_MAXTEXT);
    notifyParent(hwnd, EN_CHANGE);
}

void selectionMoved(HWND hwnd, EditState& s)
{
    scrollCaretIntoView(hwnd, s);
    placeCaret(hwnd, s);
    InvalidateRect(hwnd, nullptr, TRUE);
}

void copyToClipboard(const std::string& text)
{
    // An empty selection is not copied, so the clipboard keeps what it held; without a host
    // nothing happens.
    if (auto* host = host::currentHost(); host && !text.empty())
        host->setClipboardText(text);
}

std::string clipboard()
{
    auto* host = host::currentHost();
    return host ? host->clipboardText() : std::string();
}

void paint(HWND hwnd, EditState& s)
{
    PAINTSTRUCT ps;
    HDC hdc = BeginPaint(hwnd, &ps);
    RECT rc;
    GetClientRect(hwnd, &rc);
    const DWORD style = styleOf(hwnd);
    const bool enabled = IsWindowEnabled(hwnd);
    // Read-only and disabled edits ask for the static colours, as the platform's do.
    const bool grey = (style & ES_READONLY) || !enabled;
    HBRUSH bg = parentBrush(hwnd, hdc, grey ? WM_CTLCOLORSTATIC : WM_CTLCOLOREDIT, grey ? COLOR_BTNFACE : COLOR_WINDOW);
    FillRect(hdc, &rc, bg);
    if (!enabled)
        SetTextColor(hdc, GetSysColor(COLOR_GRAYTEXT));
    HGDIOBJ oldFont = SelectObject(hdc, controlFont(hwnd));
    SetBkMode(hdc, TRANSPARENT);
    const int lh = lineHeight(hdc);
    const bool showSel = s.model.hasSelection() && (s.focused || (style & ES_NOHIDESEL));
    const std::size_t lines = s.model.lineCount();
    for (std::size_t line = 0; line < lines; ++line) {
        const auto [start, end] = s.model.lineRange(line);
        const int y = s.model.multiline() ? Margin + static_cast<int>(line) * lh : (rc.bottom - lh) / 2;
        // Lines below the client area end the loop; lines at the top are never skipped because
        // there is no vertical scroll.
        if (y > rc.bottom)
            break;
        const std::string text = shown(hwnd, s, start, end);
        // The whole line is drawn first, then any selected part is overdrawn on a highlight fill.
        TextOutA(hdc, Margin - s.scrollX, y, text.data(), static_cast<int>(text.size()));
        if (showSel) {
            // Clamping the selection to this line's bounds leaves a < b only on lines the
            // selection crosses.
            const std::size_t a = std::clamp(s.model.selStart(), start, end);
            const std::size_t b = std::clamp(s.model.selEnd(), start, end);
            if (a < b) {
                const int x0 = xOf(hwnd, hdc, s, a);
                RECT sel{x0, y, xOf(hwnd, hdc, s, b), y + lh};
                FillRect(hdc, &sel, GetSysColorBrush(COLOR_HIGHLIGHT));
                SetTextColor(hdc, GetSysColor(COLOR_HIGHLIGHTTEXT));
                const std::string part = shown(hwnd, s, a, b);
                TextOutA(hdc, x0, y, part.data(), static_cast<int>(part.size()));
                SetTextColor(hdc, GetSysColor(COLOR_WINDOWTEXT));
            }
        }
    }
    // The caret itself is the system's, drawn over these pixels by the window layer.
    placeCaret(hwnd, s, hdc);
    SelectObject(hdc, oldFont);
    EndPaint(hwnd, &ps);
}

LRESULT keyDownMsg(HWND hwnd, EditState& s, WPARAM vk)
{
    const bool shift = keyDown(VK_SHIFT);
    const bool ctrl = keyDown(VK_CONTROL);
    using Move = EditModel::Move;
    auto move = [&](Move m) {
        s.model.move(m, shift);
        selectionMoved(hwnd, s);
    };
    switch (vk) {
    case VK_LEFT: move(ctrl ? Move::WordLeft : Move::Left); return 0;
    case VK_RIGHT: move(ctrl ? Move::WordRight : Move::Right); return 0;
    case VK_HOME: move(ctrl ? Move::TextStart : Move::LineStart); return 0;
    case VK_END: move(ctrl ? Move::TextEnd : Move::LineEnd); return 0;
    case VK_UP: move(Move::Up); return 0;
    case VK_DOWN: move(Move::Down); return 0;
    case VK_DELETE:
        if (shift) {  // Shift+Delete cuts
            // The text is copied before cut() removes it; changed() runs only when something was
            // removed.
            copyToClipboard(s.model.selectedText());
            if (!s.model.cut().empty())
                changed(hwnd, s);
        } else if (s.model.deleteForward()) {
            changed(hwnd, s);
        }
        return 0;
    case VK_INSERT:
        // Routed through WM_COPY and WM_PASTE so the same rules as Ctrl+C and Ctrl+V apply.
        if (ctrl)
            SendMessageA(hwnd, WM_COPY, 0, 0);
        else if (shift)
            SendMessageA(hwnd, WM_PASTE, 0, 0);
        return 0;
    default: break;
    }
    // Alt is excluded so Ctrl+Alt combinations, which AltGr produces, are not taken as shortcuts.
    if (ctrl && !keyDown(VK_MENU)) {
        switch (vk) {
        case 'A':
            s.model.selectAll();
            selectionMoved(hwnd, s);
            return 0;
        case 'C': SendMessageA(hwnd, WM_COPY, 0, 0); return 0;
        case 'X': SendMessageA(hwnd, WM_CUT, 0, 0); return 0;
        case 'V': SendMessageA(hwnd, WM_PASTE, 0, 0); return 0;
        case 'Z': SendMessageA(hwnd, WM_UNDO, 0, 0); return 0;
        default: break;
        }
    }
    return DefWindowProcA(hwnd, WM_KEYDOWN, vk, 0);
}

EditState* createEdit(const CREATESTRUCTA* cs)
{
    auto* s = new EditState(cs->style);
    s->model.setText(cs->lpszName ? cs->lpszName : "");
    s->model.setReadOnly(cs->style & ES_READONLY);
    s->model.setNumberOnly(cs->style & ES_NUMBER);
    return s;
}

LRESULT handleEdit(HWND hwnd, EditState* s, UINT msg, WPARAM wParam, LPARAM lParam)
{
    switch (msg) {
    case WM_GETDLGCODE: {
        // Asks the dialog for characters, arrow keys and select-on-focus; a multiline edit with
        // ES_WANTRETURN also asks for all keys so Enter reaches it.
        LRESULT code = DLGC_WANTCHARS | DLGC_HASSETSEL | DLGC_WANTARROWS;
        if (s->model.multiline() && (styleOf(hwnd) & ES_WANTRETURN))
            code |= DLGC_WANTALLKEYS;
        return code;
    }
    case WM_SETTEXT:
        s->model.setText(lParam ? reinterpret_cast<const char*>(lParam) : "");
        // Replacing the text resets scroll and `modified`, and sends EN_UPDATE and EN_CHANGE but
        // never EN_MAXTEXT.
        s->scrollX = 0;
        s->modified = false;
        DefWindowProcA(hwnd, msg, wParam, lParam);
        InvalidateRect(hwnd, nullptr, TRUE);
        notifyParent(hwnd, EN_UPDATE);
        notifyParent(hwnd, EN_CHANGE);
        return TRUE;
    case WM_SETFONT:
        DefWindowProcA(hwnd, msg, wParam, lParam);
        if (LOWORD(lParam))
            InvalidateRect(hwnd, nullptr, TRUE);
        return 0;
    case WM_SETFOCUS: {
        s->focused = true;
        {
            ControlDC hdc(hwnd);
            // A 1-pixel caret one line tall is created and placed inside this block, so the DC is
            // released before ShowCaret.
            CreateCaret(hwnd, nullptr, 1, lineHeight(hdc));
            placeCaret(hwnd, *s, hdc);
        }
        ShowCaret(hwnd);
        InvalidateRect(hwnd, nullptr, TRUE);
        notifyParent(hwnd, EN_SETFOCUS);
        return 0;
    }
    case WM_KILLFOCUS:
        // The caret is the focus window's to destroy.
        DestroyCaret();
        s->focused = false;
        s->selecting = false;
        InvalidateRect(hwnd, nullptr, TRUE);
        notifyParent(hwnd, EN_KILLFOCUS);
        return 0;
    case WM_ENABLE: InvalidateRect(hwnd, nullptr, TRUE); return 0;
    case WM_SETCURSOR:
        // The I-beam shows only over the client area; other hit codes fall through to default
        // handling.
        if (LOWORD(lParam) == HTCLIENT) {
            SetCursor(LoadCursorA(nullptr, IDC_IBEAM));
            return TRUE;
        }
        break;
    case WM_LBUTTONDOWN: {
        if (GetFocus() != hwnd)
            SetFocus(hwnd);
        const std::size_t at = hitAt(hwnd, *s, lParam);
        // Shift+click keeps the existing anchor and moves only the active end; a plain click
        // collapses the selection at the hit.
        s->model.setSelection((wParam & MK_SHIFT) ? s->model.anchor() : at, at);
        s->selecting = true;
        SetCapture(hwnd);
        selectionMoved(hwnd, *s);
        return 0;
    }
    case WM_MOUSEMOVE:
        // Both checks are needed: moves without a held button, or after capture passed elsewhere,
        // change nothing.
        if (s->selecting && GetCapture() == hwnd) {
            const std::size_t at = hitAt(hwnd, *s, lParam);
            s->model.setSelection(s->model.anchor(), at);
            selectionMoved(hwnd, *s);
        }
        return 0;
    case WM_LBUTTONUP:
        if (s->selecting) {
            s->selecting = false;
            if (GetCapture() == hwnd)
                ReleaseCapture();
        }
        return 0;
    case WM_CAPTURECHANGED: s->selecting = false; return 0;
    case WM_LBUTTONDBLCLK: {
        // Selects the word around the caret rather than around the click point.
        const auto [a, b] = s->model.wordAt(s->model.caret());
        s->model.setSelection(a, b);
        selectionMoved(hwnd, *s);
        return 0;
    }
    case WM_KEYDOWN: return keyDownMsg(hwnd, *s, wParam);
    case WM_CHAR: {
        const auto cp = static_cast<char32_t>(wParam);
        bool did = false;
        // 0x08 is backspace and CR or LF request a newline; other control codes, DEL and
        // characters typed with Ctrl held are dropped.
        if (cp == 0x08) {
            did = s->model.backspace();
        } else if (cp == '\r' || cp == '\n') {
            did = s->model.typeNewline();
        } else if (cp >= 0x20 && cp != 0x7F && !keyDown(VK_CONTROL)) {
            std::string ch = encodeCodePoint(cp);
            const DWORD style = styleOf(hwnd);
            // Case forcing applies to single-byte characters only; multi-byte UTF-8 characters
            // keep their case.
            if (ch.size() == 1 && (style & ES_UPPERCASE))
                ch[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(ch[0])));
            else if (ch.size() == 1 && (style & ES_LOWERCASE))
                ch[0] = static_cast<char>(std::tolower(static_cast<unsigned char>(ch[0])));
            did = s->model.typeChar(ch);
            if (!did)
                MessageBeep(0);
        }
        if (did)
            changed(hwnd, *s);
        return 0;
    }
    case WM_COPY:
        // A password is never copied out.
        if (!(styleOf(hwnd) & ES_PASSWORD))
            copyToClipboard(s->model.selectedText());
        return 0;
    case WM_CUT:
        // A password edit neither copies nor removes on cut, and changed() runs only if cut()
        // returned text.
        if (!(styleOf(hwnd) & ES_PASSWORD) && !s->model.readOnly())
            copyToClipboard(s->model.selectedText());
        if (!(styleOf(hwnd) & ES_PASSWORD) && !s->model.cut().empty())
            changed(hwnd, *s);
        return 0;
    case WM_CLEAR:
        // deleteForward() is reached only with a selection, so WM_CLEAR never deletes the
        // character after a bare caret.
        if (!s->model.readOnly() && s->model.hasSelection() && s->model.deleteForward())
            changed(hwnd, *s);
        return 0;
    case WM_PASTE:
        if (s->model.paste(clipboard()))
            changed(hwnd, *s);
        return 0;
    case WM_UNDO:
    case EM_UNDO:
        if (s->model.undo()) {
            changed(hwnd, *s);
            return TRUE;
        }
        return FALSE;
    case EM_CANUNDO: return s->model.canUndo();
    case EM_EMPTYUNDOBUFFER: s->model.clearUndo(); return 0;
    case EM_GETSEL: {
        // The model works in byte offsets; EM_GETSEL reports character indices converted through
        // charIndex().
        const auto a = static_cast<DWORD>(s->model.charIndex(s->model.selStart()));
        const auto b = static_cast<DWORD>(s->model.charIndex(s->model.selEnd()));
        if (wParam)
            *reinterpret_cast<DWORD*>(wParam) = a;
        if (lParam)
            *reinterpret_cast<DWORD*>(lParam) = b;
        // Each packed half is clamped to 0xFFFF, so an index of 70000 reads as 65535 in the return
        // value, while the pointers receive full values.
        return MAKELONG(static_cast<WORD>(std::min<DWORD>(a, 0xFFFF)), static_cast<WORD>(std::min<DWORD>(b, 0xFFFF)));
    }
    case EM_SETSEL: {
        // Truncating to int first keeps -1 as -1 when WPARAM and LPARAM are wider than int.
        const auto start = static_cast<INT_PTR>(static_cast<int>(wParam));
        const auto end = static_cast<INT_PTR>(static_cast<int>(lParam));
        if (start == -1) {  // no selection, caret where it is
            s->model.setSelection(s->model.caret(), s->model.caret());
        } else {
            const std::size_t a = s->model.byteOffset(static_cast<std::size_t>(start < 0 ? 0 : start));
            // A negative end selects to the end of the text, so (0, -1) selects everything; a
            // negative start other than -1 counts as 0.
            const std::size_t b = end < 0 ? s->model.text().size() : s->model.byteOffset(static_cast<std::size_t>(end));
            s->model.setSelection(a, b);
        }
        InvalidateRect(hwnd, nullptr, TRUE);
        return 0;
    }
    case EM_SCROLLCARET:
        scrollCaretIntoView(hwnd, *s);
        InvalidateRect(hwnd, nullptr, TRUE);
        return TRUE;
    case EM_REPLACESEL:
        if (s->model.replaceSelection(lParam ? reinterpret_cast<const char*>(lParam) : "", wParam != 0))
            changed(hwnd, *s);
        return 0;
    case EM_LIMITTEXT: s->model.setLimit(static_cast<std::size_t>(wParam)); return 0;
    // Clamped to 0x7FFFFFFE so the limit stays positive when read as a 32-bit value.
    case EM_GETLIMITTEXT: return static_cast<LRESULT>(std::min<std::size_t>(s->model.limit(), 0x7FFFFFFE));
    case EM_SETREADONLY: {
        s->model.setReadOnly(wParam != 0);
        const DWORD style = styleOf(hwnd);
        SetWindowLongA(hwnd, GWL_STYLE, static_cast<LONG>(wParam ? (style | ES_READONLY) : (style & ~ES_READONLY)));
        InvalidateRect(hwnd, nullptr, TRUE);
        return TRUE;
    }
    case EM_SETPASSWORDCHAR: {
        s->passwordChar = static_cast<char>(wParam);
        const DWORD style = styleOf(hwnd);
        SetWindowLongA(hwnd, GWL_STYLE, static_cast<LONG>(wParam ? (style | ES_PASSWORD) : (style & ~ES_PASSWORD)));
        InvalidateRect(hwnd, nullptr, TRUE);
        return 0;
    }
    // Returned as unsigned char so a mask character above 0x7F is not negative; without
    // ES_PASSWORD the answer is 0.
    case EM_GETPASSWORDCHAR: return (styleOf(hwnd) & ES_PASSWORD) ? static_cast<unsigned char>(s->passwordChar) : 0;
    case EM_GETMODIFY: return s->modified;
    case EM_SETMODIFY: s->modified = wParam != 0; return 0;
    case EM_GETLINECOUNT: return static_cast<LRESULT>(s->model.lineCount());
    default: break;
    }
    return DefWindowProcA(hwnd, msg, wParam, lParam);
}

}  // namespace

WNDPROC editWindowProc() { return controlProc<EditState, paint, handleEdit, createEdit>; }

}  // namespace corvane::controls
