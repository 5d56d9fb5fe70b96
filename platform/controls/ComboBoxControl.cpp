// The "ComboBox" window class with the CBS_DROPDOWNLIST behaviour: a field
// showing the selected item and a drop button; the list opens as its own
// pop-up window ("ComboLBox") below the field or above it near the screen's
// bottom, with a vertical scroll bar when it holds more items than fit. The
// window itself stays one field high: a height asked for above the field's
// (at creation or by any later move) sets the list's height to the rest; a
// smaller one keeps it. While open, the combo holds the mouse capture and the
// keyboard.

#include "platform/controls/ControlSupport.h"
#include "platform/controls/ItemList.h"
#include "platform/host/VirtualKeys.h"

#include <algorithm>
#include <optional>

namespace corvane::controls {
namespace {

// Per-combo state; the pop-up list has none of its own and reaches this through its combo's
// handle.
struct ComboState {
    explicit ComboState(bool sorted) : items(sorted) {}
    ItemList items;
    // Replaced from the font's text height in WM_CREATE and WM_SETFONT.
    int itemHeight = 16;
    int listHeight = 0;  // the height given at creation less the field
    // 0 means as wide as the field; openList uses the larger of the two.
    int droppedWidth = 0;
    HWND list = nullptr;  // the pop-up while dropped
    // -1 when nothing is highlighted.
    int hot = -1;         // highlighted item in the open list
    bool focused = false;
    bool scrolling = false;  // the open list's scroll bar has the mouse
};

// An item row plus 6 pixels: paintField's sunken edge takes 2 on each side and the text rectangle
// 1 more on each side, so 16-pixel rows make a 22-pixel field.
int fieldHeight(const ComboState& s) { return s.itemHeight + 6; }

int buttonWidth() { return GetSystemMetrics(SM_CXVSCROLL); }

// The item under a point in the list's client coordinates, or -1.
int itemAt(const ComboState& s, int y)
{
    if (y < 0)
        return -1;
    // Example: top 5, 16-pixel rows and y 40 give row 2, item 7; past the last item the result is
    // -1.
    const int i = s.items.top() + y / s.itemHeight;
    return s.items.valid(i) ? i : -1;
}

// While the list is open the combo box has the mouse: the item under a mouse
// message's point (itemAt, so -1 below the last row), or nothing when the
// point is outside the list.
std::optional<int> listItemAt(HWND hwnd, const ComboState& s, LPARAM lParam)
{
    POINT pt{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
    // With the capture held, mouse coordinates arrive relative to the combo's client area and must
    // be mapped into the list's.
    MapWindowPoints(hwnd, s.list, &pt, 1);
    RECT lr;
    GetClientRect(s.list, &lr);
    if (!PtInRect(&lr, pt))
        return std::nullopt;
    return itemAt(s, pt.y);
}

int visibleRows(HWND list, const ComboState& s)
{
    RECT rc;
    GetClientRect(list, &rc);
    // At least 1, so paging and clamping never work with zero rows; a 100-pixel list of 16-pixel
    // rows shows 6.
    return std::max(1, static_cast<int>(rc.bottom) / s.itemHeight);
}

// The open list's first shown item, kept inside the items, and its scroll bar.
void setListTop(HWND list, ComboState& s, int top)
{
    if (!list)
        return;
    const int visible = visibleRows(list, s);
    // Clamped so the last page stays full: 20 items with 6 visible allow tops 0 to 14.
    s.items.setTop(std::clamp(top, 0, std::max(0, s.items.count() - visible)));
    if (GetWindowLongA(list, GWL_STYLE) & WS_VSCROLL) {
        SCROLLINFO si{};
        si.cbSize = sizeof si;
        si.fMask = SIF_RANGE | SIF_PAGE | SIF_POS;
        si.nMin = 0;
        // Range 0..count-1 with a page of visible rows gives the thumb the same 0..count-visible
        // travel as the clamp.
        si.nMax = std::max(0, s.items.count() - 1);
        si.nPage = static_cast<UINT>(visible);
        si.nPos = s.items.top();
        SetScrollInfo(list, SB_VERT, &si, TRUE);
    }
    InvalidateRect(list, nullptr, FALSE);
}

void ensureVisible(HWND list, ComboState& s, int index)
{
    // Does nothing while closed (null list) or for -1, so callers may pass s.list and s.hot
    // without checking.
    if (!list || index < 0)
        return;
    const int visible = visibleRows(list, s);
    // Scrolls only as far as needed: with 6 visible, top 0 and index 9, the new top is 4, putting
    // item 9 on the last row.
    if (index < s.items.top())
        setListTop(list, s, index);
    else if (index >= s.items.top() + visible)
        setListTop(list, s, index - visible + 1);
    else
        InvalidateRect(list, nullptr, FALSE);
}

// The list's scroll bar, moved by the user or by a program.
void scrollList(HWND list, ComboState& s, WPARAM wParam)
{
    const int visible = visibleRows(list, s);
    int top = s.items.top();
    switch (LOWORD(wParam)) {
    case SB_LINEUP: --top; break;
    case SB_LINEDOWN: ++top; break;
    case SB_PAGEUP: top -= visible; break;
    case SB_PAGEDOWN: top += visible; break;
    case SB_TOP: top = 0; break;
    // setListTop clamps count to the last full page.
    case SB_BOTTOM: top = s.items.count(); break;
    case SB_THUMBTRACK:
    // Thumb messages carry the position in the high word.
    case SB_THUMBPOSITION: top = static_cast<int>(HIWORD(wParam)); break;
    // Other codes, such as SB_ENDSCROLL, change nothing.
    default: return;
    }
    setListTop(list, s, top);
}

void paintList(HWND list, ComboState& s, HWND combo)
{
    PAINTSTRUCT ps;
    HDC hdc = BeginPaint(list, &ps);
    RECT rc;
    GetClientRect(list, &rc);
    FillRect(hdc, &rc, GetSysColorBrush(COLOR_WINDOW));
    // The list draws with the combo's font, so field and list match.
    HGDIOBJ old = SelectObject(hdc, controlFont(combo));
    SetBkMode(hdc, TRANSPARENT);
    // Rows are drawn from the top item until the items or the client height run out.
    for (int i = s.items.top(), y = 0; i < s.items.count() && y < rc.bottom; ++i, y += s.itemHeight) {
        RECT row{0, y, rc.right, y + s.itemHeight};
        const bool hot = i == s.hot;
        if (hot)
            FillRect(hdc, &row, GetSysColorBrush(COLOR_HIGHLIGHT));
        SetTextColor(hdc, GetSysColor(hot ? COLOR_HIGHLIGHTTEXT : COLOR_WINDOWTEXT));
        RECT text = row;
        text.left += 2;
        const std::string& t = s.items.text(i);
        // DT_NOPREFIX shows '&' literally instead of as an underline marker.
        DrawTextA(hdc, t.data(), static_cast<int>(t.size()), &text, DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
    }
    SelectObject(hdc, old);
    EndPaint(list, &ps);
}

LRESULT CALLBACK listProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    // The owning combo's handle, stored in slot 0 by openList right after creation; until then it
    // is 0, IsWindow fails and messages fall through to DefWindowProcA.
    HWND combo = reinterpret_cast<HWND>(GetWindowLongPtrA(hwnd, 0));
    switch (msg) {
    case WM_PAINT:
        if (auto* s = IsWindow(combo) ? stateOf<ComboState>(combo) : nullptr) {
            paintList(hwnd, *s, combo);
            return 0;
        }
        break;
    case WM_ERASEBKGND: return 1;
    case WM_VSCROLL:
        if (auto* s = IsWindow(combo) ? stateOf<ComboState>(combo) : nullptr) {
            scrollList(hwnd, *s, wParam);
            return 0;
        }
        break;
    case WM_MOUSEACTIVATE: return MA_NOACTIVATE;  // the dialog keeps the activation
    default: break;
    }
    return DefWindowProcA(hwnd, msg, wParam, lParam);
}

void select(HWND hwnd, ComboState& s, int index, bool notify)
{
    // Reselecting the same index does nothing and sends no CBN_SELCHANGE.
    if (index == s.items.selection())
        return;
    s.items.select(index);
    InvalidateRect(hwnd, nullptr, FALSE);
    if (notify)
        notifyParent(hwnd, CBN_SELCHANGE);
}

void closeList(HWND hwnd, ComboState& s, bool accept)
{
    if (!s.list)
        return;
    HWND list = s.list;
    // s.list is cleared before ReleaseCapture, whose WM_CAPTURECHANGED would otherwise find the
    // list open and close it a second time.
    s.list = nullptr;
    if (GetCapture() == hwnd)
        ReleaseCapture();
    // Accepting selects the highlighted item first, so the parent hears CBN_SELCHANGE (if it
    // changed), then CBN_SELENDOK or CBN_SELENDCANCEL, then CBN_CLOSEUP.
    if (accept && s.hot >= 0)
        select(hwnd, s, s.hot, true);
    DestroyWindow(list);
    notifyParent(hwnd, accept ? CBN_SELENDOK : CBN_SELENDCANCEL);
    notifyParent(hwnd, CBN_CLOSEUP);
    InvalidateRect(hwnd, nullptr, FALSE);
}

void openList(HWND hwnd, ComboState& s)
{
    // Already open or disabled: nothing happens.
    if (s.list || !IsWindowEnabled(hwnd))
        return;
    // Sent before measuring, so items the parent adds in response count toward the list's height.
    notifyParent(hwnd, CBN_DROPDOWN);
    RECT wr;
    GetWindowRect(hwnd, &wr);
    const int width = std::max<int>(wr.right - wr.left, s.droppedWidth);
    // Room for every item plus a one-pixel border at top and bottom, and at least one row when
    // empty.
    const int wanted = std::max(1, s.items.count()) * s.itemHeight + 2;
    // Between one row and wanted, else listHeight. Example: 16-pixel rows, 20 items, listHeight
    // 100 give wanted 322 and height 100, so the list scrolls; with listHeight 0 the height is 18,
    // a single row.
    const int height = std::max(s.itemHeight + 2, std::min(wanted, std::max(s.listHeight, s.itemHeight + 2)));
    // More items than the height holds: the list scrolls.
    const DWORD scroll = wanted > height ? WS_VSCROLL : 0;
    int y = wr.bottom;
    // Near the screen's bottom the list opens upwards.
    if (y + height > GetSystemMetrics(SM_CYSCREEN) && wr.top - height >= 0)
        y = wr.top - height;
    s.list = CreateWindowExA(WS_EX_TOOLWINDOW | WS_EX_TOPMOST, WC_COMBOLBOXA, "", WS_POPUP | WS_BORDER | scroll,
                             wr.left, y, width, height, hwnd, nullptr, nullptr, nullptr);
    if (!s.list)
        return;
    SetWindowLongPtrA(s.list, 0, reinterpret_cast<LONG_PTR>(hwnd));
    s.hot = s.items.selection();
    // Re-clamps the kept top for this list's height and sets up the scroll bar before
    // ensureVisible brings the highlight into view.
    setListTop(s.list, s, s.items.top());
    ensureVisible(s.list, s, s.hot);
    // Shown without activation while focus and capture go to the combo: keys come here, and a
    // click outside arrives as a combo message and closes the list.
    ShowWindow(s.list, SW_SHOWNOACTIVATE);
    if (GetFocus() != hwnd)
        SetFocus(hwnd);
    SetCapture(hwnd);
    InvalidateRect(hwnd, nullptr, FALSE);
}

void paintField(HWND hwnd, ComboState& s)
{
    PAINTSTRUCT ps;
    HDC hdc = BeginPaint(hwnd, &ps);
    RECT rc;
    GetClientRect(hwnd, &rc);
    const bool enabled = IsWindowEnabled(hwnd);
    // An enabled field is filled with the brush parentBrush gives for WM_CTLCOLOREDIT; a disabled
    // one always with button face.
    HBRUSH bg = parentBrush(hwnd, hdc, WM_CTLCOLOREDIT, enabled ? COLOR_WINDOW : COLOR_BTNFACE);
    FillRect(hdc, &rc, enabled ? bg : GetSysColorBrush(COLOR_BTNFACE));
    RECT edge = rc;
    // BF_ADJUST shrinks edge to the area inside the sunken border, where the button and text are
    // placed.
    DrawEdge(hdc, &edge, EDGE_SUNKEN, BF_RECT | BF_ADJUST);
    RECT button{edge.right - buttonWidth(), edge.top, edge.right, edge.bottom};
    DrawFrameControl(hdc, &button, DFC_SCROLL,
                     DFCS_SCROLLDOWN | (s.list ? DFCS_PUSHED | DFCS_FLAT : 0) | (enabled ? 0 : DFCS_INACTIVE));
    RECT text{edge.left + 1, edge.top + 1, button.left - 1, edge.bottom - 1};
    HGDIOBJ old = SelectObject(hdc, controlFont(hwnd));
    SetBkMode(hdc, TRANSPARENT);
    // The focus highlight shows only while closed; when open, the list's highlight takes its
    // place.
    const bool highlight = s.focused && !s.list;
    if (highlight)
        FillRect(hdc, &text, GetSysColorBrush(COLOR_HIGHLIGHT));
    SetTextColor(hdc, GetSysColor(!enabled ? COLOR_GRAYTEXT : highlight ? COLOR_HIGHLIGHTTEXT : COLOR_WINDOWTEXT));
    if (s.items.valid(s.items.selection())) {
        RECT t = text;
        t.left += 2;
        const std::string& str = s.items.text(s.items.selection());
        DrawTextA(hdc, str.data(), static_cast<int>(str.size()), &t,
                  DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
    }
    if (highlight)
        DrawFocusRect(hdc, &text);
    SelectObject(hdc, old);
    EndPaint(hwnd, &ps);
}

LRESULT keyDownMsg(HWND hwnd, ComboState& s, WPARAM vk)
{
    const bool alt = keyDown(VK_MENU);
    // F4 or Alt with an arrow toggles the list; closing this way accepts the highlighted item.
    if (vk == VK_F4 || (alt && (vk == VK_DOWN || vk == VK_UP))) {
        if (s.list)
            closeList(hwnd, s, true);
        else
            openList(hwnd, s);
        return 0;
    }
    const int count = s.items.count();
    // Navigation starts from the highlight when open, else from the selection; from -1 (none), Up
    // or Down goes to 0.
    int current = s.list ? s.hot : s.items.selection();
    int next = current;
    switch (vk) {
    case VK_UP: next = current <= 0 ? 0 : current - 1; break;
    case VK_DOWN: next = std::min(count - 1, current + 1); break;
    case VK_HOME: next = 0; break;
    case VK_END: next = count - 1; break;
    // Page keys move a fixed 8 items. Example: 5 items, current 3, Page Down gives min(4, 11) = 4.
    case VK_PRIOR: next = std::max(0, current - 8); break;
    case VK_NEXT: next = std::min(count - 1, current + 8); break;
    // Return and Escape do nothing while closed, as closeList returns early.
    case VK_RETURN: closeList(hwnd, s, true); return 0;
    case VK_ESCAPE: closeList(hwnd, s, false); return 0;
    default: return 0;
    }
    // An empty list would give -1 for End or Down; nothing moves then.
    if (count == 0 || next == current)
        return 0;
    if (s.list) {
        s.hot = next;
        ensureVisible(s.list, s, next);
    }
    // The selection follows the arrows whether the list is open or not.
    select(hwnd, s, next, true);
    return 0;
}

// Sorting is fixed at creation from CBS_SORT.
ComboState* createCombo(const CREATESTRUCTA* cs) { return new ComboState((cs->style & CBS_SORT) != 0); }

// The drop-down list goes with its combo box.
void releaseCombo(HWND, ComboState& s)
{
    if (s.list)
        DestroyWindow(s.list);
}

LRESULT handleCombo(HWND hwnd, ComboState* s, UINT msg, WPARAM wParam, LPARAM lParam)
{
    switch (msg) {
    case WM_CREATE: {
        auto* cs = reinterpret_cast<CREATESTRUCTA*>(lParam);
        const TEXTMETRICA tm = controlTextMetrics(hwnd);
        // At least 8 pixels per row, whatever the font.
        s->itemHeight = std::max<int>(tm.tmHeight, 8);
        // Example: created 200 high with 13-pixel text gives rows 13, field 19, list 181.
        s->listHeight = std::max(0, cs->cy - fieldHeight(*s));
        // A scroll bar style is meant for the dropped list (which gets one
        // when it needs it), never for the field.
        const LONG style = GetWindowLongA(hwnd, GWL_STYLE);
        SetWindowLongA(hwnd, GWL_STYLE, style & ~static_cast<LONG>(WS_VSCROLL | WS_HSCROLL));
        // This shrink passes through WM_WINDOWPOSCHANGING with cy equal to the field, which leaves
        // listHeight as set above.
        SetWindowPos(hwnd, nullptr, 0, 0, cs->cx, fieldHeight(*s),
                     SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
        return 0;
    }
    case WM_SETFONT: {
        // Default handling runs before controlTextMetrics is read.
        DefWindowProcA(hwnd, msg, wParam, lParam);
        const TEXTMETRICA tm = controlTextMetrics(hwnd);
        RECT wr;
        GetWindowRect(hwnd, &wr);
        // Keeps the combined field and list height: field 22 plus list 100 is 122; with 20-pixel
        // rows the field becomes 26 and the list 96.
        const int total = wr.bottom - wr.top + s->listHeight;
        s->itemHeight = std::max<int>(tm.tmHeight, 8);
        s->listHeight = std::max(0, total - fieldHeight(*s));
        SetWindowPos(hwnd, nullptr, 0, 0, wr.right - wr.left, fieldHeight(*s),
                     SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
        InvalidateRect(hwnd, nullptr, FALSE);
        return 0;
    }
    case WM_WINDOWPOSCHANGING: {
        auto* pos = reinterpret_cast<WINDOWPOS*>(lParam);
        // Moves that don't resize pass untouched.
        if (pos && !(pos->flags & SWP_NOSIZE)) {
            // Example: a resize to 150 with a 22-pixel field makes the list 128 and the window 22;
            // a resize to 22 or less keeps the list.
            if (pos->cy > fieldHeight(*s))
                s->listHeight = pos->cy - fieldHeight(*s);
            pos->cy = fieldHeight(*s);
        }
        return 0;
    }
    case WM_GETDLGCODE:
        // While open, Enter and Escape close the list instead of the dialog.
        return DLGC_WANTARROWS | DLGC_WANTCHARS | (s->list ? DLGC_WANTALLKEYS : 0);
    case WM_SETFOCUS:
        s->focused = true;
        InvalidateRect(hwnd, nullptr, FALSE);
        notifyParent(hwnd, CBN_SETFOCUS);
        return 0;
    case WM_KILLFOCUS:
        // Losing focus cancels an open list.
        closeList(hwnd, *s, false);
        s->focused = false;
        InvalidateRect(hwnd, nullptr, FALSE);
        notifyParent(hwnd, CBN_KILLFOCUS);
        return 0;
    case WM_ENABLE:
        // Disabling cancels an open list.
        if (!wParam)
            closeList(hwnd, *s, false);
        InvalidateRect(hwnd, nullptr, FALSE);
        return 0;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK: {
        // A press on a closed combo focuses it and opens the list.
        if (!s->list) {
            if (GetFocus() != hwnd)
                SetFocus(hwnd);
            openList(hwnd, *s);
            return 0;
        }
        if (const auto item = listItemAt(hwnd, *s, lParam)) {
            // Below the last row item is -1, which clears the highlight.
            s->hot = *item;
            InvalidateRect(s->list, nullptr, FALSE);
            return 0;  // chosen on release
        }
        {
            // On the list's frame (its scroll bar): the bar tracks the mouse
            // itself, then the combo takes it back.
            POINT screen{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
            ClientToScreen(hwnd, &screen);
            RECT lw;
            GetWindowRect(s->list, &lw);
            // Inside the list's window rectangle but outside its client area: its frame or scroll
            // bar.
            if (PtInRect(&lw, screen)) {
                const LRESULT hit = SendMessageA(s->list, WM_NCHITTEST, 0, MAKELPARAM(screen.x, screen.y));
                if (hit == HTVSCROLL) {
                    HWND list = s->list;
                    s->scrolling = true;
                    // SendMessageA returns once the bar's own tracking ends; meanwhile scrolling
                    // stops WM_CAPTURECHANGED from closing the list.
                    SendMessageA(list, WM_NCLBUTTONDOWN, HTVSCROLL, MAKELPARAM(screen.x, screen.y));
                    // The combo may have been destroyed during tracking, so s is touched only if
                    // the window still exists.
                    if (IsWindow(hwnd)) {
                        s->scrolling = false;
                        if (s->list && GetCapture() != hwnd)
                            SetCapture(hwnd);
                    }
                }
                // A press on the border outside the scroll bar is ignored.
                return 0;
            }
        }
        // A click on the field toggles; anywhere else cancels.
        closeList(hwnd, *s, false);
        return 0;
    }
    case WM_MOUSEMOVE:
        if (s->list) {
            const auto item = listItemAt(hwnd, *s, lParam);
            // Rows below the last and points outside the list keep the current highlight.
            if (item && *item >= 0 && *item != s->hot) {
                s->hot = *item;
                InvalidateRect(s->list, nullptr, FALSE);
            }
        }
        return 0;
    case WM_LBUTTONUP:
        if (s->list) {
            const auto item = listItemAt(hwnd, *s, lParam);
            // A release outside any item leaves the list open; the release after the press that
            // opened it lands on the field.
            if (item && *item >= 0) {
                s->hot = *item;
                closeList(hwnd, *s, true);
            }
        }
        return 0;
    case WM_MOUSEWHEEL:
        if (s->list)
            setListTop(s->list, *s, s->items.top() - static_cast<SHORT>(HIWORD(wParam)) / 120 * 3);
        return 0;
    case WM_CAPTURECHANGED:
        // lParam is the window taking the capture; the list closes unless that is the combo itself
        // or scroll-bar tracking is under way.
        if (s->list && !s->scrolling && reinterpret_cast<HWND>(lParam) != hwnd)
            closeList(hwnd, *s, false);
        return 0;
    case WM_KEYDOWN: return keyDownMsg(hwnd, *s, wParam);
    case WM_SYSKEYDOWN:
        // With Alt held the arrows arrive as system keys; other system keys go on to
        // DefWindowProcA.
        if (wParam == VK_DOWN || wParam == VK_UP)
            return keyDownMsg(hwnd, *s, wParam);
        break;
    case WM_CHAR:
        // A typed character selects the next item beginning with it.
        if (wParam >= 0x20) {
            const std::string ch = encodeCodePoint(static_cast<char32_t>(wParam));
            // The search starts from the highlight when open, else from the selection.
            const int from = s->list ? s->hot : s->items.selection();
            const int found = s->items.findPrefix(from, ch);
            if (found >= 0) {
                if (s->list) {
                    s->hot = found;
                    ensureVisible(s->list, *s, found);
                }
                select(hwnd, *s, found, true);
            }
        }
        return 0;
    case WM_GETTEXT: {
        char* out = reinterpret_cast<char*>(lParam);
        if (!out || wParam == 0)
            return 0;
        const std::string t = s->items.valid(s->items.selection()) ? s->items.text(s->items.selection()) : "";
        // At most wParam - 1 bytes plus a terminator: a 4-byte buffer and "hello" give "hel" and
        // return 3.
        const std::size_t n = std::min<std::size_t>(t.size(), wParam - 1);
        std::copy(t.begin(), t.begin() + static_cast<std::ptrdiff_t>(n), out);
        out[n] = '\0';
        return static_cast<LRESULT>(n);
    }
    case WM_GETTEXTLENGTH:
        return s->items.valid(s->items.selection()) ? static_cast<LRESULT>(s->items.text(s->items.selection()).size())
                                                    : 0;
    case WM_SETTEXT: return CB_ERR;  // a drop-down list has no free text
    case CB_ADDSTRING:
    case CB_INSERTSTRING: {
        // A null string is treated as empty.
        const char* text = lParam ? reinterpret_cast<const char*>(lParam) : "";
        const int at = msg == CB_ADDSTRING ? s->items.add(text)
                                           : s->items.insert(static_cast<int>(static_cast<INT_PTR>(wParam)), text);
        if (s->list)
            InvalidateRect(s->list, nullptr, FALSE);
        InvalidateRect(hwnd, nullptr, FALSE);
        return at;
    }
    case CB_DELETESTRING: {
        const int left = s->items.remove(static_cast<int>(static_cast<INT_PTR>(wParam)));
        InvalidateRect(hwnd, nullptr, FALSE);
        if (s->list)
            InvalidateRect(s->list, nullptr, FALSE);
        return left;
    }
    case CB_RESETCONTENT:
        s->items.clear();
        // Nothing is highlighted once the items are gone.
        s->hot = -1;
        InvalidateRect(hwnd, nullptr, FALSE);
        if (s->list)
            InvalidateRect(s->list, nullptr, FALSE);
        return CB_OKAY;
    case CB_GETCOUNT: return s->items.count();
    case CB_GETCURSEL: return s->items.selection();
    case CB_SETCURSEL: {
        const int index = static_cast<int>(static_cast<INT_PTR>(wParam));
        s->items.select(index);
        // hot follows whatever selection ItemList kept, and no CBN_SELCHANGE is sent.
        s->hot = s->items.selection();
        ensureVisible(s->list, *s, s->hot);
        InvalidateRect(hwnd, nullptr, FALSE);
        // An invalid index, -1 included, returns CB_ERR.
        return s->items.valid(index) ? index : CB_ERR;
    }
    case CB_GETLBTEXT:
        return s->items.copyText(static_cast<int>(static_cast<INT_PTR>(wParam)), reinterpret_cast<char*>(lParam));
    case CB_GETLBTEXTLEN: {
        const int index = static_cast<int>(static_cast<INT_PTR>(wParam));
        return s->items.valid(index) ? static_cast<LRESULT>(s->items.text(index).size()) : CB_ERR;
    }
    case CB_FINDSTRING:
    case CB_FINDSTRINGEXACT:
    case CB_SELECTSTRING: {
        const char* text = lParam ? reinterpret_cast<const char*>(lParam) : "";
        const int after = static_cast<int>(static_cast<INT_PTR>(wParam));
        const int found = msg == CB_FINDSTRINGEXACT ? s->items.findExact(after, text)
                                                    : s->items.findPrefix(after, text);
        // CB_SELECTSTRING selects without notifying the parent.
        if (msg == CB_SELECTSTRING && found >= 0) {
            s->items.select(found);
            s->hot = found;
            ensureVisible(s->list, *s, found);
            InvalidateRect(hwnd, nullptr, FALSE);
        }
        return found;
    }
    case CB_SETITEMDATA:
        return s->items.setData(static_cast<int>(static_cast<INT_PTR>(wParam)), static_cast<std::uintptr_t>(lParam))
                   ? CB_OKAY
                   : CB_ERR;
    case CB_GETITEMDATA: {
        const int index = static_cast<int>(static_cast<INT_PTR>(wParam));
        return s->items.valid(index) ? static_cast<LRESULT>(s->items.data(index)) : CB_ERR;
    }
    case CB_SHOWDROPDOWN:
        if (wParam)
            openList(hwnd, *s);
        else
            closeList(hwnd, *s, false);
        // Always TRUE, even when openList declines to open.
        return TRUE;
    case CB_GETDROPPEDSTATE: return s->list != nullptr;
    // A width below the field's has no effect when opening.
    case CB_SETDROPPEDWIDTH: s->droppedWidth = static_cast<int>(wParam); return s->droppedWidth;
    case CB_GETDROPPEDWIDTH: return s->droppedWidth;
    case CB_GETITEMHEIGHT: return s->itemHeight;
    case CB_GETDROPPEDCONTROLRECT: {
        auto* out = reinterpret_cast<RECT*>(lParam);
        if (!out)
            return CB_ERR;
        GetWindowRect(hwnd, out);
        // Uses the stored listHeight, not the height openList clamps to the items.
        out->bottom += s->listHeight;
        return TRUE;
    }
    default: break;
    }
    return DefWindowProcA(hwnd, msg, wParam, lParam);
}

}  // namespace

WNDPROC comboBoxWindowProc() { return controlProc<ComboState, paintField, handleCombo, createCombo, releaseCombo>; }
// The procedure for WC_COMBOLBOXA, the class openList creates the pop-up with.
WNDPROC comboListWindowProc() { return listProc; }

}  // namespace corvane::controls
