// TrackPopupMenu: a pop-up window listing a menu's items, run in a nested
// loop that holds the mouse capture until an item is chosen or the menu is
// dismissed (Escape, Alt, a click outside, EndMenu).

#include "platform/gdi/GdiApi.h"
#include "platform/gdi/TextApi.h"
#include "platform/gdi/font/SystemFonts.h"
#include "platform/user/Menu.h"
#include "platform/user/Mnemonic.h"
#include "platform/user/SystemClasses.h"
#include "platform/user/WindowManager.h"

#include <algorithm>
#include <cctype>

namespace corvane::user {

namespace {
// Width of the raised border; each item rectangle is inset by it on all four sides, and the window
// is 2 × kFrame wider and taller than the items.
constexpr int kFrame = 3;
// Blank column on each side of the item text; the left one holds the check mark.
constexpr int kCheckColumn = 18;
constexpr int kSeparatorHeight = 9;

WindowManager& wm() { return WindowManager::current(); }

HFONT menuFont()
{
    // Created once, on first use, from the classic non-client metrics, and kept for the life of
    // the process; callers select it into a DC but never delete it.
    static HFONT font = [] {
        NONCLIENTMETRICSA m = gdi::classicNonClientMetrics();
        return CreateFontIndirectA(&m.lfMenuFont);
    }();
    return font;
}

// State of one TrackPopupMenu call, shared by its loop, the window procedure (through the window's
// extra bytes) and EndMenu (through activeMenu).
struct PopupState {
    HMENU menu = nullptr;
    std::vector<Rect> rects;  // client coordinates, one per item
    // Index of the highlighted item into both rects and the menu's items, or -1 for none.
    int hot = -1;
    // Widest label (with '&' removed) and widest accelerator text, measured once before the window
    // is created.
    int textWidth = 0;
    int accelWidth = 0;
    bool endRequested = false;  // EndMenu was called
};

constexpr ATOM kPopupMenuAtom = 32768;

// The pop-up window carries a pointer to the state of the TrackPopupMenu call
// that shows it in its extra bytes; the state lives on that call's stack and
// outlives the window.
PopupState* stateOf(HWND popup)
{
    LONG_PTR v = 0;
    Window* w = wm().get(popup);
    // Null when the window is gone or no state pointer can be read, e.g. after attachState(popup,
    // nullptr).
    return w && w->readExtra(0, v) ? reinterpret_cast<PopupState*>(v) : nullptr;
}

void attachState(HWND popup, PopupState* st)
{
    if (Window* w = wm().get(popup))
        w->writeExtra(0, reinterpret_cast<LONG_PTR>(st));
}

// The menu being tracked now, if any: there is one at a time.
PopupState* activeMenu()
{
    // A pop-up counts only while its state is attached; TrackPopupMenu detaches it before
    // destroying the window, so a closing menu no longer blocks a new one.
    for (HWND t : wm().topLevels())
        if (Window* w = wm().get(t); w && w->cls && w->cls->atom == kPopupMenuAtom && !w->destroying)
            if (PopupState* st = stateOf(t))
                return st;
    return nullptr;
}

// Item text is "label\taccelerator"; text without a tab is all label and has an empty accelerator.
std::string labelOf(const std::string& text) { return text.substr(0, text.find('\t')); }
std::string accelOf(const std::string& text)
{
    auto tab = text.find('\t');
    return tab == std::string::npos ? std::string() : text.substr(tab + 1);
}

void paintPopup(HWND hwnd, HDC dc, const PopupState& st)
{
    Menu* m = menuFromHandle(st.menu);
    Window* w = wm().get(hwnd);
    if (!m || !w)
        return;
    // WM_ERASEBKGND does nothing, so this fill is the whole background.
    RECT all{0, 0, w->client.width(), w->client.height()};
    FillRect(dc, &all, GetSysColorBrush(COLOR_MENU));
    DrawEdge(dc, &all, EDGE_RAISED, BF_RECT);
    HGDIOBJ oldFont = SelectObject(dc, menuFont());
    SetBkMode(dc, TRANSPARENT);
    // Both bounds are checked because the menu's items can change after rects was built.
    for (std::size_t i = 0; i < m->items.size() && i < st.rects.size(); ++i) {
        const MenuItem& it = m->items[i];
        RECT r = st.rects[i].toRECT();
        if (it.isSeparator()) {
            // A 2-pixel etched strip centred in the 9-pixel separator row.
            RECT line{r.left + 1, (r.top + r.bottom) / 2 - 1, r.right - 1, (r.top + r.bottom) / 2 + 1};
            DrawEdge(dc, &line, EDGE_ETCHED, BF_TOP);
            continue;
        }
        const bool hot = static_cast<int>(i) == st.hot;
        const bool grey = (it.flags & (MF_GRAYED | MF_DISABLED)) != 0;
        if (hot)
            FillRect(dc, &r, GetSysColorBrush(COLOR_HIGHLIGHT));
        std::string label = labelOf(it.text);
        std::string accel = accelOf(it.text);
        // The text area leaves kCheckColumn free on both sides; the accelerator is right-aligned
        // in the same rectangle, so it ends kCheckColumn before the item's right edge.
        RECT tr{r.left + kCheckColumn, r.top, r.right - kCheckColumn, r.bottom};
        auto drawText = [&](int dx, int colour) {
            SetTextColor(dc, GetSysColor(colour));
            RECT a = tr;
            OffsetRect(&a, dx, dx);
            DrawTextA(dc, label.c_str(), static_cast<int>(label.size()), &a, DT_LEFT | DT_VCENTER | DT_SINGLELINE);
            if (!accel.empty())
                DrawTextA(dc, accel.c_str(), static_cast<int>(accel.size()), &a, DT_RIGHT | DT_VCENTER | DT_SINGLELINE);
        };
        // A disabled item that is not highlighted is drawn embossed: highlight colour shifted one
        // pixel down-right, then grey text on top.
        if (grey && !hot) {
            drawText(1, COLOR_3DHILIGHT);
            drawText(0, COLOR_GRAYTEXT);
        } else {
            drawText(0, grey ? COLOR_GRAYTEXT : (hot ? COLOR_HIGHLIGHTTEXT : COLOR_MENUTEXT));
        }
        if (it.flags & MF_CHECKED) {
            // A small check mark in the left column.
            HBRUSH b = GetSysColorBrush(hot ? COLOR_HIGHLIGHTTEXT : COLOR_MENUTEXT);
            const int cx = r.left + 5;
            const int cy = (r.top + r.bottom) / 2 - 1;
            // Seven one-pixel columns, each three pixels tall, forming a V: k = 0..3 step down
            // from cy to cy+3, then k = 4..6 climb back to cy.
            for (int k = 0; k < 7; ++k) {
                const int y = k < 3 ? cy + k : cy + 4 - (k - 2);
                RECT px{cx + k, y - 1, cx + k + 1, y + 2};
                FillRect(dc, &px, b);
            }
        }
    }
    SelectObject(dc, oldFont);
}

LRESULT CALLBACK popupMenuProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    switch (msg) {
    case WM_PAINT: {
        PAINTSTRUCT ps;
        HDC dc = BeginPaint(hwnd, &ps);
        if (PopupState* st = dc ? stateOf(hwnd) : nullptr)
            paintPopup(hwnd, dc, *st);
        EndPaint(hwnd, &ps);
        return 0;
    }
    // Nothing to erase: paintPopup fills the whole client area itself.
    case WM_ERASEBKGND: return 1;
    // Clicks on the pop-up must not activate it.
    case WM_MOUSEACTIVATE: return MA_NOACTIVATE;
    default: return defWindowProc(hwnd, msg, wParam, lParam);
    }
}

// First item whose rectangle contains the client point, or -1 when the point is on the frame.
int itemAt(const PopupState& st, Point client)
{
    for (std::size_t i = 0; i < st.rects.size(); ++i)
        if (st.rects[i].contains(client))
            return static_cast<int>(i);
    return -1;
}
}  // namespace

void registerPopupMenuClass(ClassRegistry& registry)
{
    WindowClass c;
    c.name = "#32768";
    c.atom = kPopupMenuAtom;
    // The extra bytes hold exactly the PopupState pointer that stateOf and attachState use at
    // offset 0.
    c.style = CS_SAVEBITS | CS_DBLCLKS;
    c.wndExtra = sizeof(PopupState*);
    c.proc = popupMenuProc;
    c.system = true;
    registry.add(c);
}

}  // namespace corvane::user

using namespace corvane::user;

// Only sets the flag; the tracking loop sees it at the top of its next iteration and closes the
// menu with no item chosen.
BOOL EndMenu()
{
    PopupState* st = activeMenu();
    if (!st)
        return FALSE;
    st->endRequested = true;
    return TRUE;
}

BOOL TrackPopupMenu(HMENU menu, UINT flags, int x, int y, int, HWND owner, const RECT*)
{
    Menu* m = menuFromHandle(menu);
    if (!m || !wm().checked(owner)) {
        SetLastError(m ? ERROR_INVALID_WINDOW_HANDLE : ERROR_INVALID_HANDLE);
        return FALSE;
    }
    // A second call while a menu is tracked fails at once, without any notification to its owner.
    if (activeMenu())
        return FALSE;  // one menu at a time
    const bool notify = !(flags & TPM_NONOTIFY);
    if (notify) {
        wm().send(owner, WM_ENTERMENULOOP, TRUE, 0);
        wm().send(owner, WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(menu), 0);
        // Handlers of these messages may destroy the menu or the owner, so both are looked up
        // again.
        m = menuFromHandle(menu);
        if (!m || !wm().get(owner))
            return FALSE;
    }

    // Measure the items with the menu font.
    PopupState st;
    st.menu = menu;
    HDC sdc = GetDC(nullptr);
    HGDIOBJ old = SelectObject(sdc, menuFont());
    TEXTMETRICA tm{};
    GetTextMetricsA(sdc, &tm);
    // Example: a font with tmHeight 13 gives 18-pixel rows; smaller fonts still get 17.
    const int itemHeight = std::max<int>(17, tm.tmHeight + 5);
    for (const MenuItem& it : m->items) {
        if (it.isSeparator())
            continue;
        SIZE s{};
        std::string label = labelOf(it.text);
        // Mnemonic markers take no width in the drawn label, so they are removed before measuring.
        label.erase(std::remove(label.begin(), label.end(), '&'), label.end());
        GetTextExtentPoint32A(sdc, label.c_str(), static_cast<int>(label.size()), &s);
        st.textWidth = std::max<int>(st.textWidth, s.cx);
        std::string accel = accelOf(it.text);
        if (!accel.empty()) {
            GetTextExtentPoint32A(sdc, accel.c_str(), static_cast<int>(accel.size()), &s);
            st.accelWidth = std::max<int>(st.accelWidth, s.cx);
        }
    }
    SelectObject(sdc, old);
    ReleaseDC(nullptr, sdc);
    // Example: text 60 and accelerators 30 wide give 6 + 36 + 60 + 30 + 12 = 144 pixels; with no
    // accelerators, 102.
    const int width = 2 * kFrame + 2 * kCheckColumn + st.textWidth + (st.accelWidth ? st.accelWidth + 12 : 0);
    int top = kFrame;
    // One rectangle per item, separators included, so indices into rects match indices into the
    // menu's items.
    for (const MenuItem& it : m->items) {
        const int h = it.isSeparator() ? kSeparatorHeight : itemHeight;
        st.rects.push_back(Rect{kFrame, top, width - kFrame, top + h});
        top += h;
    }
    const int height = top + kFrame;

    if (flags & TPM_RIGHTALIGN)
        x -= width;
    else if (flags & TPM_CENTERALIGN)
        x -= width / 2;
    if (flags & TPM_BOTTOMALIGN)
        y -= height;
    else if (flags & TPM_VCENTERALIGN)
        y -= height / 2;
    int sw = 0, sh = 0;
    if (wm().host())
        wm().host()->screenSize(sw, sh);
    // Example: on a 600-pixel-high screen a 100-pixel menu at y 550 flips above the point to 450;
    // a flip past the top is clamped to 0.
    if (sw > 0 && x + width > sw)
        x = sw - width;
    if (sh > 0 && y + height > sh)
        y = std::max(0, y - height);
    x = std::max(0, x);
    y = std::max(0, y);

    HWND popup = wm().create(WS_EX_TOPMOST | WS_EX_TOOLWINDOW, "#32768", "", WS_POPUP, x, y, width, height, owner,
                             nullptr, nullptr, nullptr);
    if (!popup)
        return FALSE;
    // st stays on this stack frame until after the loop, where it is detached before the window is
    // destroyed.
    attachState(popup, &st);
    wm().show(popup, SW_SHOWNA);
    wm().updateWindow(popup, false);

    // Repaints and notifies only on a change; "no item" (-1) is reported as id 0xFFFF.
    auto setHot = [&](int index) {
        if (index == st.hot)
            return;
        st.hot = index;
        wm().invalidate(popup, nullptr, RDW_INVALIDATE);
        Menu* mm = menuFromHandle(menu);
        if (notify && mm && wm().get(owner)) {
            UINT id = index >= 0 ? static_cast<UINT>(mm->items[static_cast<std::size_t>(index)].id) : 0xFFFF;
            wm().send(owner, WM_MENUSELECT, MAKEWPARAM(static_cast<WORD>(id), 0), reinterpret_cast<LPARAM>(menu));
        }
    };
    // Walks at most n items, wrapping, to the next selectable item without a submenu: with n 4,
    // hot 3 and dir +1 the first candidate is (3+1+4)%4 = 0; with no hot item, down starts at 0
    // and up at n-1. If none qualifies, the hot item stays.
    auto step = [&](int dir) {
        Menu* mm = menuFromHandle(menu);
        if (!mm || mm->items.empty())
            return;
        const int n = static_cast<int>(mm->items.size());
        int i = st.hot;
        for (int k = 0; k < n; ++k) {
            i = i < 0 ? (dir > 0 ? 0 : n - 1) : (i + dir + n) % n;
            if (mm->items[static_cast<std::size_t>(i)].isSelectable() &&
                !(mm->items[static_cast<std::size_t>(i)].flags & MF_POPUP)) {
                setHot(i);
                return;
            }
        }
    };

    UINT chosen = 0;
    bool done = false;
    // Ignores out-of-range, unselectable and submenu items; otherwise records the id and ends the
    // loop.
    auto choose = [&](int index) {
        Menu* mm = menuFromHandle(menu);
        if (!mm || index < 0 || static_cast<std::size_t>(index) >= mm->items.size())
            return;
        const MenuItem& it = mm->items[static_cast<std::size_t>(index)];
        if (!it.isSelectable() || (it.flags & MF_POPUP))
            return;
        chosen = static_cast<UINT>(it.id);
        done = true;
    };
    auto clientPoint = [&](POINT p) {
        Rect cr = wm().clientScreenRect(popup);
        return Point{p.x - cr.left, p.y - cr.top};
    };
    const bool rightToo = (flags & TPM_RIGHTBUTTON) != 0;
    // Tries only the first selectable item whose mnemonic matches the folded key; if that item
    // opens a submenu, choose refuses it and nothing happens.
    auto chooseMnemonic = [&](char32_t typed) {
        Menu* mm = menuFromHandle(menu);
        const char32_t key = foldMnemonic(typed);
        if (!mm || key == 0)
            return;
        for (std::size_t i = 0; i < mm->items.size(); ++i)
            if (mm->items[i].isSelectable() && mnemonicOf(labelOf(mm->items[i].text)) == key) {
                choose(static_cast<int>(i));
                return;
            }
    };

    // Capture directs mouse input to the pop-up while the menu is up; if another window takes it,
    // the loop ends.
    wm().setCapture(popup);
    while (!done && !st.endRequested) {
        if (!wm().get(popup) || !wm().get(owner) || wm().capture() != popup)
            break;
        MSG msg;
        if (!wm().nextMessage(msg, nullptr, 0, 0, true, true))
            break;
        // WM_QUIT is posted again so the caller's own message loop still receives it.
        if (msg.message == WM_QUIT) {
            wm().postQuit(static_cast<int>(msg.wParam));
            break;
        }
        const UINT k = msg.message;
        if ((k >= WM_MOUSEFIRST && k <= WM_MOUSELAST) || (k >= WM_NCMOUSEMOVE && k <= WM_NCMBUTTONDBLCLK)) {
            const Point p = clientPoint(msg.pt);
            // over is -2 outside the pop-up window, -1 on its frame, otherwise an item index.
            const int over = wm().windowScreenRect(popup).contains(Point{msg.pt.x, msg.pt.y}) ? itemAt(st, p) : -2;
            const bool down = k == WM_LBUTTONDOWN || k == WM_RBUTTONDOWN || k == WM_MBUTTONDOWN ||
                              k == WM_LBUTTONDBLCLK || k == WM_RBUTTONDBLCLK;
            const bool up = k == WM_LBUTTONUP || (rightToo && k == WM_RBUTTONUP);
            // Moving outside the window keeps the current highlight; over the frame or a disabled
            // item it is cleared.
            if (k == WM_MOUSEMOVE) {
                if (over >= 0) {
                    Menu* mm = menuFromHandle(menu);
                    setHot(mm && mm->items[static_cast<std::size_t>(over)].isSelectable() ? over : -1);
                } else if (over == -1) {
                    setHot(-1);
                }
            } else if (down && over == -2) {
                break;  // a click outside dismisses the menu
            } else if (up && over >= 0) {
                // Presses inside the menu do nothing; the release chooses, so press, drag and
                // release selects an item.
                choose(over);
            }
            continue;
        }
        if (k == WM_KEYDOWN || k == WM_SYSKEYDOWN) {
            switch (msg.wParam) {
            case VK_ESCAPE:
            case VK_MENU:
            case VK_LMENU:
            // Escape and Alt close the menu with no item chosen.
            case VK_RMENU: st.endRequested = true; break;
            case VK_UP: step(-1); break;
            case VK_DOWN: step(1); break;
            case VK_RETURN:
            case VK_SPACE: choose(st.hot); break;
            default: {
                const WPARAM vk = msg.wParam;
                if ((vk >= 'A' && vk <= 'Z') || (vk >= '0' && vk <= '9'))
                    chooseMnemonic(static_cast<char32_t>(vk));
                break;
            }
            }
            continue;
        }
        // Letters and digits come through their keys above; other characters
        // (accented and non-Latin letters) only as typed characters.
        if ((k == WM_CHAR || k == WM_SYSCHAR) && msg.wParam >= 0x80) {
            chooseMnemonic(static_cast<char32_t>(msg.wParam));
            continue;
        }
        // Remaining character and key-up messages are swallowed; everything else, such as paint
        // messages, is dispatched.
        if (k == WM_CHAR || k == WM_SYSCHAR || k == WM_KEYUP || k == WM_SYSKEYUP)
            continue;
        wm().dispatch(msg);
    }
    // Detached first so neither the window procedure nor activeMenu can reach st once this call
    // returns.
    attachState(popup, nullptr);
    if (wm().capture() == popup)
        wm().releaseCapture();
    if (wm().get(popup))
        wm().destroy(popup);
    if (notify && wm().get(owner)) {
        // Item 0xFFFF with a null menu reports the menu as closed.
        wm().send(owner, WM_MENUSELECT, MAKEWPARAM(0xFFFF, 0), 0);
        wm().send(owner, WM_EXITMENULOOP, TRUE, 0);
    }
    // With TPM_RETURNCMD the id is returned and no WM_COMMAND is posted; 0 means nothing was
    // chosen.
    if (flags & TPM_RETURNCMD)
        return static_cast<BOOL>(chosen);
    // Otherwise the command is posted, not sent, so the owner handles it after TrackPopupMenu has
    // returned.
    if (chosen && notify && wm().get(owner))
        wm().post(owner, WM_COMMAND, MAKEWPARAM(static_cast<WORD>(chosen), 0), 0);
    return chosen ? TRUE : FALSE;
}
