// The "ListBox" window class: ItemList behind the platform's list box
// messages. Single selection, or several with LBS_MULTIPLESEL (a click
// toggles) and LBS_EXTENDEDSEL (Shift extends from the anchor, Ctrl toggles).
// The vertical scroll bar is the window layer's non-client bar.

#include "platform/controls/ControlSupport.h"
#include "platform/controls/ItemList.h"
#include "platform/host/VirtualKeys.h"

#include <algorithm>
#include <vector>

namespace corvane::controls {
namespace {

constexpr DWORD kTypeAheadMs = 1000;  // letters typed closer together extend the prefix

// Per-window state: the ItemList holds the texts, data and single selection, while with several
// selections `selected` holds one flag per item and the message handlers keep it the same length
// as the list.
struct ListState {
    explicit ListState(DWORD style) : items((style & LBS_SORT) != 0), style(style) {}
    ItemList items;
    DWORD style;
    std::vector<char> selected;  // per item, with several selections
    int itemHeight = 16;
    int requestedHeight = 0;  // window height asked for at creation
    int caret = -1;           // the item with the focus rectangle
    int anchor = -1;          // where Shift ranges start
    bool focused = false;
    bool tracking = false;  // the left button is held
    // The type-ahead prefix and the message time of its last character.
    std::string typed;
    DWORD typedAt = 0;

    // Either multiple-selection style makes the list multi-select, and isSelected then reads
    // `selected` instead of the ItemList's selection.
    bool multi() const { return (style & (LBS_MULTIPLESEL | LBS_EXTENDEDSEL)) != 0; }
    bool extended() const { return (style & LBS_EXTENDEDSEL) != 0; }
    bool isSelected(int i) const
    {
        if (!items.valid(i))
            return false;
        return multi() ? selected[static_cast<std::size_t>(i)] != 0 : items.selection() == i;
    }
};

int visibleRows(HWND hwnd, const ListState& s)
{
    RECT rc;
    GetClientRect(hwnd, &rc);
    // Whole rows that fit the client height, at least 1 so page steps never become 0; 100 pixels
    // with 16-pixel rows give 6.
    return std::max(1, static_cast<int>(rc.bottom) / s.itemHeight);
}

void updateScroll(HWND hwnd, ListState& s)
{
    // Keep the top inside the range that still fills the window.
    const int rows = visibleRows(hwnd, s);
    // With 10 items and 6 rows the top may go up to 4, so no empty space shows below the last
    // item.
    const int maxTop = std::max(0, s.items.count() - rows);
    if (s.items.top() > maxTop)
        s.items.setTop(maxTop);
    // The top is clamped even when the window has no vertical scroll bar.
    if (!(GetWindowLongA(hwnd, GWL_STYLE) & WS_VSCROLL))
        return;
    SCROLLINFO si{};
    si.cbSize = sizeof si;
    si.fMask = SIF_RANGE | SIF_PAGE | SIF_POS;
    si.nMin = 0;
    // A range of 0..count-1 with a page of `rows` makes the thumb span the visible rows.
    si.nMax = std::max(0, s.items.count() - 1);
    si.nPage = static_cast<UINT>(rows);
    si.nPos = s.items.top();
    SetScrollInfo(hwnd, SB_VERT, &si, TRUE);
    // The bar is disabled when every item fits.
    EnableScrollBar(hwnd, SB_VERT, s.items.count() > rows ? ESB_ENABLE_BOTH : ESB_DISABLE_BOTH);
}

void setTop(HWND hwnd, ListState& s, int top)
{
    const int old = s.items.top();
    s.items.setTop(top);
    updateScroll(hwnd, s);
    // Repaints only when clamping left a top different from before.
    if (s.items.top() != old)
        InvalidateRect(hwnd, nullptr, FALSE);
}

void ensureVisible(HWND hwnd, ListState& s, int index)
{
    if (!s.items.valid(index))
        return;
    // Scrolls as little as needed: up so the item becomes the first row, or down so it becomes the
    // last; with 6 rows, top 0 and item 8, the top becomes 3.
    const int rows = visibleRows(hwnd, s);
    if (index < s.items.top())
        setTop(hwnd, s, index);
    else if (index >= s.items.top() + rows)
        setTop(hwnd, s, index - rows + 1);
}

void notify(HWND hwnd, const ListState& s, WORD code)
{
    // Selection and double-click notices need LBS_NOTIFY; focus notices are sent to the parent
    // without it.
    if (s.style & LBS_NOTIFY)
        notifyParent(hwnd, code);
}

// Selection changes; each returns whether anything changed.
bool selectOnly(ListState& s, int index)
{
    if (!s.multi()) {
        // A single-selection list reports a change only when the selected index actually differs.
        const int old = s.items.selection();
        s.items.select(index);
        return old != s.items.selection();
    }
    bool changed = false;
    // Every other item is cleared, so one flag stays set.
    for (int i = 0; i < s.items.count(); ++i) {
        const char want = i == index;
        changed |= s.selected[static_cast<std::size_t>(i)] != want;
        s.selected[static_cast<std::size_t>(i)] = want;
    }
    return changed;
}

bool selectRange(ListState& s, int from, int to, bool clearOthers)
{
    // The range is inclusive and may be given in either order.
    if (from > to)
        std::swap(from, to);
    bool changed = false;
    for (int i = 0; i < s.items.count(); ++i) {
        const bool inside = i >= from && i <= to;
        // Without clearOthers, flags outside the range are kept, so Ctrl+Shift adds a range to the
        // selection.
        if (!inside && !clearOthers)
            continue;
        const char want = inside;
        changed |= s.selected[static_cast<std::size_t>(i)] != want;
        s.selected[static_cast<std::size_t>(i)] = want;
    }
    return changed;
}

int itemAt(HWND hwnd, const ListState& s, int y, bool clamp)
{
    RECT rc;
    GetClientRect(hwnd, &rc);
    // Without clamp, a y outside the client gives -1.
    if (!clamp && (y < 0 || y >= rc.bottom))
        return -1;
    // With clamp, a point above the rows gives the row before the top and one below gives a row
    // past the window, both clamped into the list; choose then scrolls to it, which is how a drag
    // scrolls.
    int i = s.items.top() + (y < 0 ? -1 : y / s.itemHeight);
    if (clamp)
        i = std::clamp(i, 0, s.items.count() - 1);
    return s.items.valid(i) ? i : -1;
}

// A click or key moved to `index`, with the modifiers held.
void choose(HWND hwnd, ListState& s, int index, bool shift, bool ctrl, bool toggle)
{
    // LBS_NOSEL lists ignore clicks and keys altogether, the caret included.
    if (!s.items.valid(index) || (s.style & LBS_NOSEL))
        return;
    bool changed = false;
    if (!s.multi()) {
        changed = selectOnly(s, index);
    } else if (!s.extended()) {
        // Plain multiple selection toggles only when toggle is set (clicks and Space), never on
        // drags or arrows.
        if (toggle) {
            s.selected[static_cast<std::size_t>(index)] ^= 1;
            changed = true;
        }
    } else if (shift) {
        // A Shift click with no anchor yet starts the range at the clicked item.
        if (s.anchor < 0)
            s.anchor = index;
        // Shift alone replaces the selection with the range; Ctrl+Shift adds the range to it.
        changed = selectRange(s, s.anchor, index, !ctrl);
    } else if (ctrl) {
        if (toggle) {
            s.selected[static_cast<std::size_t>(index)] ^= 1;
            changed = true;
        }
        // Ctrl moves the anchor even when nothing toggles.
        s.anchor = index;
    } else {
        changed = selectOnly(s, index);
        s.anchor = index;
    }
    // The caret follows every choice and the window repaints even with no change, since the focus
    // rectangle may have moved.
    s.caret = index;
    ensureVisible(hwnd, s, index);
    InvalidateRect(hwnd, nullptr, FALSE);
    if (changed)
        notify(hwnd, s, LBN_SELCHANGE);
}

void measure(HWND hwnd, ListState& s)
{
    const TEXTMETRICA tm = controlTextMetrics(hwnd);
    // Rows are at least 8 pixels high.
    s.itemHeight = std::max<int>(tm.tmHeight, 8);
    if (s.style & LBS_NOINTEGRALHEIGHT)
        return;
    // Integral height: the window shrinks so that no row is cut at the bottom.
    RECT wr, cr;
    GetWindowRect(hwnd, &wr);
    GetClientRect(hwnd, &cr);
    // The frame is the non-client height: the window height minus the client height.
    const int frame = (wr.bottom - wr.top) - cr.bottom;
    const int client = std::max(0, s.requestedHeight - frame);
    // A request shorter than one row keeps the window as it is.
    if (client >= s.itemHeight) {
        // Starts from the height requested at creation rather than the current one, so repeated
        // font changes don't keep shrinking it; with 103 requested, a frame of 4 and 16-pixel
        // rows, the client 99 rounds down to 96 and the window becomes 100.
        const int height = frame + client - client % s.itemHeight;
        if (height != wr.bottom - wr.top)
            SetWindowPos(hwnd, nullptr, 0, 0, wr.right - wr.left, height, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    }
}

void paint(HWND hwnd, ListState& s)
{
    PAINTSTRUCT ps;
    HDC hdc = BeginPaint(hwnd, &ps);
    RECT rc;
    GetClientRect(hwnd, &rc);
    const bool enabled = IsWindowEnabled(hwnd);
    HBRUSH bg = parentBrush(hwnd, hdc, WM_CTLCOLORLISTBOX, COLOR_WINDOW);
    FillRect(hdc, &rc, bg);
    HGDIOBJ old = SelectObject(hdc, controlFont(hwnd));
    SetBkMode(hdc, TRANSPARENT);
    // Disabled lists draw gray text; otherwise the color the DC holds after parentBrush is used.
    const COLORREF normalText = enabled ? GetTextColor(hdc) : GetSysColor(COLOR_GRAYTEXT);
    // Stops at the last item or at the first row that would start below the client area.
    for (int i = s.items.top(), y = 0; i < s.items.count() && y < rc.bottom; ++i, y += s.itemHeight) {
        RECT row{0, y, rc.right, y + s.itemHeight};
        const bool sel = s.isSelected(i);
        if (sel)
            FillRect(hdc, &row, GetSysColorBrush(COLOR_HIGHLIGHT));
        SetTextColor(hdc, sel ? GetSysColor(COLOR_HIGHLIGHTTEXT) : normalText);
        RECT text = row;
        text.left += 2;
        const std::string& t = s.items.text(i);
        DrawTextA(hdc, t.data(), static_cast<int>(t.size()), &text,
                  DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX | DT_END_ELLIPSIS);
        if (s.focused && i == s.caret)
            DrawFocusRect(hdc, &row);
    }
    // A focused empty list still shows a focus rectangle on the first row.
    if (s.focused && s.items.count() == 0) {
        RECT row{0, 0, rc.right, s.itemHeight};
        DrawFocusRect(hdc, &row);
    }
    SelectObject(hdc, old);
    EndPaint(hwnd, &ps);
}

LRESULT keyDownMsg(HWND hwnd, ListState& s, WPARAM vk)
{
    const int count = s.items.count();
    if (count == 0)
        return 0;
    const int rows = visibleRows(hwnd, s);
    // Multi-select lists move from the caret; single lists move from the selection, which may be
    // -1.
    const int current = s.multi() ? s.caret : s.items.selection();
    int next = current;
    switch (vk) {
    // From -1, Up and Down both go to item 0.
    case VK_UP: next = current <= 0 ? 0 : current - 1; break;
    case VK_DOWN: next = std::min(count - 1, current + 1); break;
    case VK_HOME: next = 0; break;
    case VK_END: next = count - 1; break;
    // A page moves rows-1 items (at least 1), keeping one row in view; with 6 rows PgUp from 10
    // goes to 5.
    case VK_PRIOR: next = std::max(0, current - (rows - 1 > 0 ? rows - 1 : 1)); break;
    // With no current item, PgDn counts from item 0.
    case VK_NEXT: next = std::min(count - 1, std::max(0, current) + (rows - 1 > 0 ? rows - 1 : 1)); break;
    case VK_SPACE:
        if (s.multi())
            choose(hwnd, s, std::max(0, s.caret), false, true, true);
        return 0;
    default: return 0;
    }
    // A key that doesn't move is ignored when its item is already selected; an unselected current
    // item still gets selected.
    if (next == current && s.isSelected(current))
        return 0;
    if (s.multi() && !s.extended()) {
        // Arrows only move the focus rectangle; Space toggles.
        s.caret = next;
        ensureVisible(hwnd, s, next);
        InvalidateRect(hwnd, nullptr, FALSE);
        return 0;
    }
    // Arrows select in single and extended lists; Shift extends from the anchor in extended lists,
    // and Ctrl is passed as false so arrows never toggle.
    choose(hwnd, s, next, keyDown(VK_SHIFT), false, false);
    return 0;
}

void typeAhead(HWND hwnd, ListState& s, WPARAM ch)
{
    // Control characters below space take no part in type-ahead.
    if (ch < 0x20)
        return;
    const DWORD now = static_cast<DWORD>(GetMessageTime());
    const std::string piece = encodeCodePoint(static_cast<char32_t>(ch));
    const int from = s.multi() ? s.caret : s.items.selection();
    int found = -1;
    // Unsigned subtraction keeps the interval right when the message time wraps.
    if (!s.typed.empty() && now - s.typedAt < kTypeAheadMs) {
        // A longer prefix may still match the current item.
        s.typed += piece;
        // The search starts at the current item itself, so typing "to" on Top keeps Top; with no
        // current item, from - 1 is -2, which searches from item 0.
        found = s.items.findPrefix(from - 1, s.typed);
    } else {
        s.typed = piece;
        // A new search starts after the current item, so repeating one letter cycles through the
        // items that begin with it.
        found = s.items.findPrefix(from, s.typed);
    }
    s.typedAt = now;
    if (found >= 0)
        choose(hwnd, s, found, false, false, false);
}

// Going through INT_PTR turns a WPARAM of -1 with all bits set into the int -1.
int indexArg(WPARAM w) { return static_cast<int>(static_cast<INT_PTR>(w)); }

void itemsChanged(HWND hwnd, ListState& s)
{
    // The caret moves back to the last item, or to -1 when the list is empty.
    if (s.caret >= s.items.count())
        s.caret = s.items.count() - 1;
    // An anchor past the end is dropped, not clamped.
    if (s.anchor >= s.items.count())
        s.anchor = -1;
    updateScroll(hwnd, s);
    InvalidateRect(hwnd, nullptr, FALSE);
}

ListState* createList(const CREATESTRUCTA* cs)
{
    auto* s = new ListState(static_cast<DWORD>(cs->style));
    // measure sizes the window for integral height from this creation height.
    s->requestedHeight = cs->cy;
    return s;
}

LRESULT handleListBox(HWND hwnd, ListState* s, UINT msg, WPARAM wParam, LPARAM lParam)
{
    switch (msg) {
    case WM_CREATE:
        measure(hwnd, *s);
        updateScroll(hwnd, *s);
        return 0;
    case WM_SETFONT:
        DefWindowProcA(hwnd, msg, wParam, lParam);
        // Rows are measured again after a font change, which may also resize the window.
        measure(hwnd, *s);
        updateScroll(hwnd, *s);
        InvalidateRect(hwnd, nullptr, FALSE);
        return 0;
    case WM_SIZE: updateScroll(hwnd, *s); return 0;
    case WM_GETDLGCODE: return DLGC_WANTARROWS | DLGC_WANTCHARS;
    case WM_SETFOCUS:
        s->focused = true;
        // The first focus puts the caret on the selection, or on item 0 for multi-select lists or
        // when nothing is selected.
        if (s->caret < 0 && s->items.count() > 0)
            s->caret = s->multi() ? 0 : std::max(0, s->items.selection());
        InvalidateRect(hwnd, nullptr, FALSE);
        notifyParent(hwnd, LBN_SETFOCUS);
        return 0;
    case WM_KILLFOCUS:
        s->focused = false;
        s->tracking = false;
        InvalidateRect(hwnd, nullptr, FALSE);
        notifyParent(hwnd, LBN_KILLFOCUS);
        return 0;
    case WM_ENABLE: InvalidateRect(hwnd, nullptr, FALSE); return 0;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK: {
        if (GetFocus() != hwnd)
            SetFocus(hwnd);
        // Unclamped, so a click below the last item selects nothing but still captures the mouse.
        const int i = itemAt(hwnd, *s, GET_Y_LPARAM(lParam), false);
        if (i >= 0)
            choose(hwnd, *s, i, (wParam & MK_SHIFT) != 0, (wParam & MK_CONTROL) != 0, true);
        s->tracking = true;
        SetCapture(hwnd);
        // The double-click notice follows the click's own selection and is sent only over an item.
        if (msg == WM_LBUTTONDBLCLK && i >= 0)
            notify(hwnd, *s, LBN_DBLCLK);
        return 0;
    }
    case WM_MOUSEMOVE:
        // Plain multiple-selection lists don't select by dragging; an empty list has nothing to
        // drag over.
        if (s->tracking && (!s->multi() || s->extended()) && s->items.count() > 0) {
            // Dragging drags the selection (extended lists: the range) and
            // scrolls when the pointer leaves the rows.
            const int i = itemAt(hwnd, *s, GET_Y_LPARAM(lParam), true);
            if (i >= 0 && i != s->caret)
                choose(hwnd, *s, i, s->extended(), false, false);
        }
        return 0;
    case WM_LBUTTONUP:
        if (s->tracking) {
            s->tracking = false;
            if (GetCapture() == hwnd)
                ReleaseCapture();
        }
        return 0;
    // Losing the capture ends the drag.
    case WM_CAPTURECHANGED: s->tracking = false; return 0;
    // Each wheel notch scrolls three rows, and a positive delta scrolls up; a delta of -120 raises
    // the top by 3, while partial deltas under one notch scroll nothing.
    case WM_MOUSEWHEEL: setTop(hwnd, *s, s->items.top() - GET_WHEEL_DELTA_WPARAM(wParam) / WHEEL_DELTA * 3); return 0;
    case WM_VSCROLL: {
        const int rows = visibleRows(hwnd, *s);
        int top = s->items.top();
        switch (LOWORD(wParam)) {
        case SB_LINEUP: --top; break;
        case SB_LINEDOWN: ++top; break;
        case SB_PAGEUP: top -= rows; break;
        case SB_PAGEDOWN: top += rows; break;
        case SB_THUMBTRACK:
        // The thumb position is read as a signed 16-bit value.
        case SB_THUMBPOSITION: top = static_cast<SHORT>(HIWORD(wParam)); break;
        case SB_TOP: top = 0; break;
        // The item count is past the end; setTop clamps it to the last full page.
        case SB_BOTTOM: top = s->items.count(); break;
        default: return 0;
        }
        setTop(hwnd, *s, top);
        return 0;
    }
    case WM_KEYDOWN: return keyDownMsg(hwnd, *s, wParam);
    case WM_CHAR: typeAhead(hwnd, *s, wParam); return 0;

    case LB_ADDSTRING:
    case LB_INSERTSTRING: {
        // A null text adds an empty item.
        const char* text = lParam ? reinterpret_cast<const char*>(lParam) : "";
        const int at = msg == LB_ADDSTRING ? s->items.add(text) : s->items.insert(indexArg(wParam), text);
        if (at < 0)
            return LB_ERR;
        // Keeps the flag vector parallel to the items, and the caret and anchor on the same items.
        s->selected.insert(s->selected.begin() + at, 0);
        if (s->caret >= at)
            ++s->caret;
        if (s->anchor >= at)
            ++s->anchor;
        itemsChanged(hwnd, *s);
        return at;
    }
    case LB_DELETESTRING: {
        const int at = indexArg(wParam);
        if (!s->items.valid(at))
            return LB_ERR;
        s->items.remove(at);
        s->selected.erase(s->selected.begin() + at);
        // A deleted caret item leaves the caret on the item that took its place, clamped by
        // itemsChanged if that was the last.
        if (s->caret > at)
            --s->caret;
        if (s->anchor == at)
            s->anchor = -1;
        else if (s->anchor > at)
            --s->anchor;
        itemsChanged(hwnd, *s);
        return s->items.count();
    }
    case LB_RESETCONTENT:
        s->items.clear();
        s->selected.clear();
        s->caret = s->anchor = -1;
        itemsChanged(hwnd, *s);
        return LB_OKAY;
    case LB_GETCOUNT: return s->items.count();
    // Multi-select lists report the caret item, or LB_ERR when there is none.
    case LB_GETCURSEL: return s->multi() ? (s->items.valid(s->caret) ? s->caret : LB_ERR) : s->items.selection();
    case LB_SETCURSEL: {
        if (s->multi())
            return LB_ERR;
        const int at = indexArg(wParam);
        // An invalid index such as -1 clears the selection and then returns LB_ERR.
        s->items.select(at);
        if (s->items.valid(at)) {
            s->caret = at;
            ensureVisible(hwnd, *s, at);
        }
        InvalidateRect(hwnd, nullptr, FALSE);
        return s->items.valid(at) ? at : LB_ERR;
    }
    case LB_GETSEL: {
        const int at = indexArg(wParam);
        return s->items.valid(at) ? (s->isSelected(at) ? 1 : 0) : LB_ERR;
    }
    case LB_SETSEL: {
        if (!s->multi())
            return LB_ERR;
        // The item index comes in lParam, and -1 means every item; wParam selects or deselects. No
        // notice is sent.
        const int at = static_cast<int>(lParam);
        if (at == -1) {
            std::fill(s->selected.begin(), s->selected.end(), wParam ? 1 : 0);
        } else if (s->items.valid(at)) {
            s->selected[static_cast<std::size_t>(at)] = wParam ? 1 : 0;
            s->caret = at;
        } else {
            return LB_ERR;
        }
        InvalidateRect(hwnd, nullptr, FALSE);
        return LB_OKAY;
    }
    case LB_SELITEMRANGE: {
        if (!s->multi())
            return LB_ERR;
        // The range is two 16-bit words in either order; indices past the end are skipped.
        const int from = LOWORD(lParam), to = HIWORD(lParam);
        for (int i = std::min(from, to); i <= std::max(from, to) && i < s->items.count(); ++i)
            s->selected[static_cast<std::size_t>(i)] = wParam ? 1 : 0;
        InvalidateRect(hwnd, nullptr, FALSE);
        return LB_OKAY;
    }
    case LB_GETSELCOUNT:
        if (!s->multi())
            return LB_ERR;
        return std::count(s->selected.begin(), s->selected.end(), 1);
    case LB_GETSELITEMS: {
        if (!s->multi())
            return LB_ERR;
        auto* out = reinterpret_cast<int*>(lParam);
        if (!out)
            return LB_ERR;
        int n = 0;
        // wParam is the capacity of `out`; indices are written in ascending order until it fills.
        for (int i = 0; i < s->items.count() && n < indexArg(wParam); ++i)
            if (s->selected[static_cast<std::size_t>(i)])
                out[n++] = i;
        return n;
    }
    case LB_GETCARETINDEX: return s->caret;
    case LB_SETCARETINDEX:
        if (!s->items.valid(indexArg(wParam)))
            return LB_ERR;
        s->caret = indexArg(wParam);
        ensureVisible(hwnd, *s, s->caret);
        InvalidateRect(hwnd, nullptr, FALSE);
        return LB_OKAY;
    // The buffer must fit the length from LB_GETTEXTLEN plus the NUL.
    case LB_GETTEXT: return s->items.copyText(indexArg(wParam), reinterpret_cast<char*>(lParam));
    case LB_GETTEXTLEN:
        return s->items.valid(indexArg(wParam)) ? static_cast<LRESULT>(s->items.text(indexArg(wParam)).size()) : LB_ERR;
    case LB_FINDSTRING:
    case LB_FINDSTRINGEXACT:
    case LB_SELECTSTRING: {
        const char* text = lParam ? reinterpret_cast<const char*>(lParam) : "";
        const int after = indexArg(wParam);
        // LB_SELECTSTRING searches by prefix like LB_FINDSTRING.
        const int found = msg == LB_FINDSTRINGEXACT ? s->items.findExact(after, text)
                                                    : s->items.findPrefix(after, text);
        if (msg == LB_SELECTSTRING && found >= 0) {
            // In a multi-select list only the caret moves; the selection flags stay as they are.
            if (s->multi()) {
                s->caret = found;
            } else {
                s->items.select(found);
                s->caret = found;
            }
            ensureVisible(hwnd, *s, found);
            InvalidateRect(hwnd, nullptr, FALSE);
        }
        return found;
    }
    case LB_GETITEMDATA: {
        const int at = indexArg(wParam);
        return s->items.valid(at) ? static_cast<LRESULT>(s->items.data(at)) : LB_ERR;
    }
    case LB_SETITEMDATA:
        return s->items.setData(indexArg(wParam), static_cast<std::uintptr_t>(lParam)) ? LB_OKAY : LB_ERR;
    case LB_GETTOPINDEX: return s->items.top();
    case LB_SETTOPINDEX:
        // Index 0 is accepted even for an empty list.
        if (indexArg(wParam) != 0 && !s->items.valid(indexArg(wParam)))
            return LB_ERR;
        setTop(hwnd, *s, indexArg(wParam));
        return LB_OKAY;
    case LB_GETITEMHEIGHT: return s->itemHeight;
    case LB_SETITEMHEIGHT:
        // Heights from 1 to 255 are accepted.
        if (LOWORD(lParam) == 0 || LOWORD(lParam) > 255)
            return LB_ERR;
        s->itemHeight = LOWORD(lParam);
        itemsChanged(hwnd, *s);
        return LB_OKAY;
    case LB_GETITEMRECT: {
        auto* out = reinterpret_cast<RECT*>(lParam);
        const int at = indexArg(wParam);
        if (!out || !s->items.valid(at))
            return LB_ERR;
        RECT rc;
        GetClientRect(hwnd, &rc);
        // Items above the top row get a negative y.
        const int y = (at - s->items.top()) * s->itemHeight;
        *out = RECT{0, y, rc.right, y + s->itemHeight};
        return LB_OKAY;
    }
    case LB_ITEMFROMPOINT: {
        const int y = GET_Y_LPARAM(lParam), x = GET_X_LPARAM(lParam);
        RECT rc;
        GetClientRect(hwnd, &rc);
        const bool outside = x < 0 || x >= rc.right || y < 0 || y >= rc.bottom;
        // With clamp, a point outside the rows still maps to the nearest item.
        int i = itemAt(hwnd, *s, y, true);
        if (i < 0)
            return MAKELONG(0, 1);
        // True when the point lies below the returned item's row, as when the clamped item is the
        // last and the point is under it; the high word is 1 then or when the point is outside the
        // client area.
        const bool below = y >= (i - s->items.top() + 1) * s->itemHeight;
        return MAKELONG(static_cast<WORD>(i), outside || below ? 1 : 0);
    }
    default: break;
    }
    // Every message not handled above goes to DefWindowProcA.
    return DefWindowProcA(hwnd, msg, wParam, lParam);
}

}  // namespace

WNDPROC listBoxWindowProc() { return controlProc<ListState, paint, handleListBox, createList>; }

}  // namespace corvane::controls
