// The dialog manager: dialogs built from templates held as C++ data, the
// dialog class and its default procedure, modal loops, and the keyboard
// interface of IsDialogMessage (Tab, arrows in groups, Enter, Escape).

#include "platform/gdi/GdiApi.h"
#include "platform/gdi/TextApi.h"
#include "platform/gdi/font/Font.h"
#include "platform/user/NonClient.h"
#include "platform/user/Mnemonic.h"
#include "platform/user/SystemClasses.h"
#include "platform/user/WindowManager.h"

#include "platform/base/CrtHelpers.h"
#include "platform/base/Utf8.h"

#include <algorithm>
#include <cctype>
#include <cstring>
#include <strings.h>

namespace corvane::user {

namespace {

// Functions here reach window records through the WindowManager that is current at the time of the
// call.
WindowManager& wm() { return WindowManager::current(); }

// The button control's check messages; the control itself lives in the layer above.
constexpr UINT kButtonGetCheck = 0x00F0;  // BM_GETCHECK
constexpr UINT kButtonSetCheck = 0x00F1;  // BM_SETCHECK

// A handle the manager doesn't know counts as disabled.
bool isEnabled(HWND h)
{
    Window* w = wm().get(h);
    return w && w->enabledFlag();
}

// Gives the dialog state only for windows created as dialogs; other windows and unknown handles
// give null.
DialogState* infoOf(HWND h)
{
    Window* w = wm().get(h);
    return w ? w->dialog.get() : nullptr;
}

// Reads a pointer-size value from the window's extra bytes. An unknown handle leaves the result at
// 0.
LONG_PTR readExtra(HWND h, int offset)
{
    LONG_PTR v = 0;
    if (Window* w = wm().get(h))
        w->readExtra(offset, v);
    return v;
}

// A write to an unknown handle is dropped.
void writeExtra(HWND h, int offset, LONG_PTR v)
{
    if (Window* w = wm().get(h))
        w->writeExtra(offset, v);
}

// Computes a*b/c in 64 bits and rounds halves away from zero. mulDiv(7, 6, 4) is 42/4 = 10.5,
// giving 11, and mulDiv(-7, 6, 4) gives -11. A divisor of 0 gives 0.
int mulDiv(int a, int b, int c)
{
    if (c == 0)
        return 0;
    long long p = static_cast<long long>(a) * b;
    return static_cast<int>(p >= 0 ? (p + c / 2) / c : (p - c / 2) / c);
}

// Only the control's own visible and enabled flags are checked, not those of its parents.
bool canTakeFocus(HWND h)
{
    Window* w = wm().get(h);
    return w && w->visibleFlag() && w->enabledFlag();
}

// The dialog's direct child that is or contains `h`.
HWND childOfDialog(HWND dlg, HWND h)
{
    // Climbs the parent chain. If it reaches a top-level window or an unknown handle first, h is
    // not inside the dialog.
    while (h) {
        Window* w = wm().get(h);
        if (!w || !w->isChild())
            return nullptr;
        if (w->parent == dlg)
            return h;
        h = w->parent;
    }
    return nullptr;
}

// Moves the focus to ctl and records it so that reactivation returns to it; a null ctl does
// nothing.
void focusControl(HWND dlg, HWND ctl)
{
    if (!ctl)
        return;
    wm().setFocus(ctl);
    // An edit given the focus by the dialog shows its whole text selected
    // (EM_SETSEL, 0x00B1, from 0 to the end).
    if (wm().get(ctl) && (wm().send(ctl, WM_GETDLGCODE, 0, 0) & DLGC_HASSETSEL))
        wm().send(ctl, 0x00B1, 0, -1);
    // The saved focus is what WM_ACTIVATE and WM_SETFOCUS in DefDlgProcA restore.
    if (DialogState* info = infoOf(dlg))
        info->focusSave = ctl;
}

// Gives the first visible, enabled WS_TABSTOP child in child-list order, or null when there is
// none.
HWND firstTabStop(HWND dlg) { return GetNextDlgTabItem(dlg, nullptr, FALSE); }

// Acts as a click on the default button by sending BN_CLICKED to the dialog. An id with no control
// still sends the command, with a null handle.
void clickDefault(HWND dlg, WORD id)
{
    HWND ctl = GetDlgItem(dlg, id);
    if (ctl && !isEnabled(ctl)) {
        // A disabled default button: the platform would beep; the layer makes no sound.
        return;
    }
    wm().send(dlg, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), reinterpret_cast<LPARAM>(ctl));
}

// A static's "&x" moves the focus to the next control after it; a button's
// clicks it (a check box or radio button takes the focus first). The search
// starts after the focus and wraps, so repeated presses cycle through
// controls sharing a mnemonic. Returns false when no control has it.
bool dialogMnemonic(HWND dlg, WPARAM ch)
{
    // The character is folded before it is compared; a fold that gives 0 means there is no
    // mnemonic.
    const char32_t key = foldMnemonic(static_cast<char32_t>(ch));
    Window* d = wm().get(dlg);
    if (!d || key == 0)
        return false;
    // The child list is copied because the sends below may create or destroy children.
    const std::vector<HWND> kids = d->children;
    const std::size_t n = kids.size();
    std::size_t start = 0;
    // The search starts just after the dialog child holding the focus. With five children and the
    // focus in the third, it tries the fourth, fifth, first, second and third, in that order.
    if (HWND from = childOfDialog(dlg, wm().focus()))
        if (auto it = std::find(kids.begin(), kids.end(), from); it != kids.end())
            start = static_cast<std::size_t>(it - kids.begin()) + 1;
    for (std::size_t k = 0; k < n; ++k) {
        const HWND c = kids[(start + k) % n];
        Window* w = wm().get(c);
        if (!w || !wm().reallyVisible(c))
            continue;
        const LRESULT code = wm().send(c, WM_GETDLGCODE, 0, 0);
        // If the child or the dialog vanished during WM_GETDLGCODE, the search ends and the key
        // counts as handled.
        if (!(w = wm().get(c)) || !wm().get(dlg))
            return true;
        const bool isStatic = (code & DLGC_STATIC) != 0;
        const bool push = (code & (DLGC_DEFPUSHBUTTON | DLGC_UNDEFPUSHBUTTON)) != 0;
        const bool button = push || (code & (DLGC_BUTTON | DLGC_RADIOBUTTON)) != 0;
        if (!isStatic && !button)
            continue;
        // SS_NOPREFIX: the static shows its ampersands.
        if (isStatic && w->cls && strcasecmp(w->cls->name.c_str(), "Static") == 0 && (w->style & 0x0080))
            continue;
        // Controls whose text has another mnemonic are skipped.
        if (mnemonicOf(w->text) != key)
            continue;
        if (isStatic) {
            // A static never takes the focus; the next tab stop after it does. The key counts as
            // handled even when no other control follows.
            HWND next = GetNextDlgTabItem(dlg, c, FALSE);
            if (next && next != c)
                focusControl(dlg, next);
            return true;
        }
        // A disabled button is skipped and the search goes on, so a later enabled control with the
        // same mnemonic can answer.
        if (!w->enabledFlag())
            continue;
        // Push buttons are clicked without taking the focus.
        if (!push)
            focusControl(dlg, c);
        // BM_CLICK is sent only if the control survived the focus change.
        if (wm().get(c))
            wm().send(c, BM_CLICK, 0, 0);
        return true;
    }
    return false;
}

}  // namespace

// Registers the dialog class, whose procedure is DefDlgProcA and whose extra bytes hold the DWLP_
// slots read below. With no cursor set, WM_SETCURSOR over the client leaves the cursor as it is.
void registerDialogClass(ClassRegistry& registry)
{
    WindowClass c;
    c.name = "#32770";
    c.atom = 0x8002;
    c.style = CS_DBLCLKS | CS_SAVEBITS;
    c.proc = DefDlgProcA;
    c.wndExtra = DLGWINDOWEXTRA;
    c.cursor = nullptr;
    c.system = true;
    registry.add(c);
}

}  // namespace corvane::user

using namespace corvane::user;

// The application's dialog procedure runs first, and a nonzero return means handled. The result
// then comes from DWLP_MSGRESULT, which is cleared beforehand, so a procedure that doesn't set it
// returns 0.
LRESULT DefDlgProcA(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    Window* w = wm().checked(hwnd);
    if (!w)
        return 0;
    DLGPROC proc = reinterpret_cast<DLGPROC>(readExtra(hwnd, DWLP_DLGPROC));
    writeExtra(hwnd, DWLP_MSGRESULT, 0);
    INT_PTR handled = proc ? proc(hwnd, msg, wParam, lParam) : 0;
    // If the procedure destroyed the dialog, its return is passed on and nothing else touches the
    // window.
    if (!wm().get(hwnd))
        return handled;
    if (handled) {
        switch (msg) {
        case WM_CTLCOLORMSGBOX:
        case WM_CTLCOLOREDIT:
        case WM_CTLCOLORLISTBOX:
        case WM_CTLCOLORBTN:
        case WM_CTLCOLORDLG:
        case WM_CTLCOLORSCROLLBAR:
        case WM_CTLCOLORSTATIC:
        case WM_INITDIALOG:
        // For these messages the procedure's return is itself the result, not DWLP_MSGRESULT.
        case WM_QUERYDRAGICON: return handled;
        default: return readExtra(hwnd, DWLP_MSGRESULT);
        }
    }
    // Unhandled messages get the dialog's own defaults; any message not listed goes on to
    // defWindowProc.
    DialogState* info = infoOf(hwnd);
    switch (msg) {
    case WM_ERASEBKGND: {
        HDC dc = reinterpret_cast<HDC>(wParam);
        // The dialog asks itself for its background through WM_CTLCOLORDLG, which the procedure
        // may answer. Otherwise defWindowProc gives the button-face brush, and a null answer also
        // falls back to button face.
        HBRUSH b = reinterpret_cast<HBRUSH>(wm().send(hwnd, WM_CTLCOLORDLG, wParam, reinterpret_cast<LPARAM>(hwnd)));
        if (!b)
            b = GetSysColorBrush(COLOR_BTNFACE);
        // Looked up again because the WM_CTLCOLORDLG send may have destroyed the dialog.
        Window* x = wm().get(hwnd);
        if (!x)
            return 1;
        RECT r{0, 0, x->client.width(), x->client.height()};
        FillRect(dc, &r, b);
        return 1;
    }
    case WM_ACTIVATE:
        if (!info)
            break;
        // On deactivation the focused control inside the dialog is saved. On activation it is
        // restored, or the first tab stop is used if it is gone. If there is no tab stop either,
        // the dialog itself takes the focus.
        if (LOWORD(wParam) == WA_INACTIVE) {
            HWND f = wm().focus();
            if (f && wm().isDescendant(hwnd, f))
                info->focusSave = f;
        } else {
            HWND f = info->focusSave;
            if (!f || !wm().get(f) || !wm().isDescendant(hwnd, f))
                f = firstTabStop(hwnd);
            if (f)
                focusControl(hwnd, f);
            else
                wm().setFocus(hwnd);
        }
        // Returning here keeps defWindowProc's own WM_ACTIVATE focus handling from running for
        // dialogs.
        return 0;
    case WM_SETFOCUS:
        // When the dialog gets the focus, it passes it on to the saved control or to the first tab
        // stop, whenever there is one.
        if (info) {
            HWND f = info->focusSave;
            if (!f || !wm().get(f) || !wm().isDescendant(hwnd, f))
                f = firstTabStop(hwnd);
            if (f)
                focusControl(hwnd, f);
        }
        return 0;
    case WM_CLOSE:
        // Closing acts as a Cancel click, so the procedure decides what happens; nothing is
        // destroyed here.
        wm().send(hwnd, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED),
                  reinterpret_cast<LPARAM>(GetDlgItem(hwnd, IDCANCEL)));
        return 0;
    case DM_GETDEFID:
        // DC_HASDEFID in the high word marks a valid id; an id of 0 counts as none.
        if (info && info->defId)
            return MAKELONG(info->defId, static_cast<WORD>(DC_HASDEFID));
        return 0;
    case DM_SETDEFID: {
        if (!info)
            return FALSE;
        // The old default button loses its default look and the new one gains it. Each is checked
        // through WM_GETDLGCODE so that only push buttons are restyled.
        WORD old = info->defId;
        info->defId = static_cast<WORD>(wParam);
        if (old && old != info->defId)
            if (HWND b = GetDlgItem(hwnd, old); b && (wm().send(b, WM_GETDLGCODE, 0, 0) & DLGC_DEFPUSHBUTTON))
                wm().send(b, BM_SETSTYLE, BS_PUSHBUTTON, TRUE);
        if (HWND b = GetDlgItem(hwnd, info->defId); b && (wm().send(b, WM_GETDLGCODE, 0, 0) & DLGC_UNDEFPUSHBUTTON))
            wm().send(b, BM_SETSTYLE, BS_DEFPUSHBUTTON, TRUE);
        return TRUE;
    }
    case WM_NEXTDLGCTL: {
        HWND target = nullptr;
        // A nonzero low word of lParam means wParam is the control itself. Otherwise a nonzero
        // wParam picks the previous tab stop from the focus and zero picks the next.
        if (LOWORD(static_cast<std::uintptr_t>(lParam)))
            target = reinterpret_cast<HWND>(wParam);
        else
            target = GetNextDlgTabItem(hwnd, wm().focus(), wParam ? TRUE : FALSE);
        if (target && wm().get(target))
            focusControl(hwnd, target);
        return 0;
    }
    case WM_SETFONT:
        // The font is only recorded for WM_GETFONT; its ownership is unchanged.
        if (info)
            info->font = reinterpret_cast<HFONT>(wParam);
        return 0;
    case WM_GETFONT: return info ? reinterpret_cast<LRESULT>(info->font) : 0;
    case WM_NCDESTROY: {
        if (info) {
            // On the last message the owner disabled for a modal run is enabled again, an owned
            // template font is deleted, and the dialog state is freed.
            if (info->disabledOwner && wm().get(info->disabledOwner))
                wm().enable(info->disabledOwner, true);
            if (info->ownsFont && info->font)
                DeleteObject(info->font);
            if (Window* w = wm().get(hwnd))
                w->dialog.reset();
        }
        return 0;
    }
    default: break;
    }
    return defWindowProc(hwnd, msg, wParam, lParam);
}

// An invalid template fails with ERROR_INVALID_PARAMETER; an unknown owner fails without setting
// an error.
HWND CreateDialogIndirectParamA(HINSTANCE instance, LPCDLGTEMPLATE tmpl, HWND owner, DLGPROC proc, LPARAM param)
{
    if (!tmpl || tmpl->itemCount < 0 || (tmpl->itemCount > 0 && !tmpl->items)) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    if (owner && !wm().checked(owner))
        return nullptr;

    // The state is built here and copied into the window once the window exists.
    DialogState info;
    // A DS_SETFONT template with a face gets its own font, which the dialog then owns. The
    // negative height asks for that character height in pixels.
    if ((tmpl->style & DS_SETFONT) && tmpl->fontFace) {
        LOGFONTA lf{};
        lf.lfHeight = -static_cast<LONG>(corvane::gdi::pointsToPixels(tmpl->pointSize));
        lf.lfWeight = FW_NORMAL;
        // The face is cut to LF_FACESIZE - 1 bytes; lf was zeroed, so a terminator follows.
        std::strncpy(lf.lfFaceName, tmpl->fontFace, LF_FACESIZE - 1);
        info.font = CreateFontIndirectA(&lf);
        info.ownsFont = info.font != nullptr;
    }
    // Dialog units become pixels through these base units, x by cx/4 and y by cy/8. With base
    // units 8 by 16, a template width of 100 becomes 200 pixels and a height of 50 becomes 100.
    info.baseUnits = corvane::gdi::dialogBaseUnits(info.font);
    auto px = [&](int v) { return mulDiv(v, info.baseUnits.cx, 4); };
    auto py = [&](int v) { return mulDiv(v, info.baseUnits.cy, 8); };

    const bool child = (tmpl->style & WS_CHILD) != 0;
    DWORD style = tmpl->style;
    DWORD exStyle = tmpl->exStyle;
    // DS_MODALFRAME becomes the WS_EX_DLGMODALFRAME extended style.
    if (style & DS_MODALFRAME)
        exStyle |= WS_EX_DLGMODALFRAME;
    if (!child && !(style & WS_POPUP) && !(style & WS_CAPTION))
        style |= WS_POPUP;  // overlapped dialogs without a caption are pop-ups
    const bool visible = (style & WS_VISIBLE) != 0;
    // Showing is held back until the controls exist and WM_INITDIALOG has run.
    style &= ~WS_VISIBLE;

    // The template gives the client size; the frame comes on top of it.
    Window probe;
    // The frame size is measured by laying out a 1000 by 1000 probe; the frame adds what the
    // client lost. If the client comes out 994 by 972, a 200 by 100 client gives a 206 by 128
    // window.
    probe.style = style | (!child && !(style & WS_POPUP) ? WS_CAPTION : 0);
    probe.exStyle = exStyle;
    probe.rect = Rect::fromSize(0, 0, 1000, 1000);
    NcLayout l = computeNcLayout(probe);
    const int cw = px(tmpl->cx) + (1000 - l.client.width());
    const int ch = py(tmpl->cy) + (1000 - l.client.height());
    int x = px(tmpl->x);
    int y = py(tmpl->y);
    HWND top = owner ? wm().topLevelOf(owner) : nullptr;
    // Unless DS_ABSALIGN is set, a top-level dialog's template position is taken relative to the
    // owner's client area on screen.
    if (!child && top && !(style & DS_ABSALIGN)) {
        Rect oc = wm().clientScreenRect(top);
        x += oc.left;
        y += oc.top;
    }
    // DS_CENTER overrides that position. The dialog is centred on its visible owner or on the
    // screen, then kept on screen when the screen size is known. A 300-wide dialog over an owner
    // from 100 to 700 goes to x = 100 + (600 - 300) / 2 = 250.
    if (!child && (style & DS_CENTER)) {
        Rect area;
        if (top && wm().reallyVisible(top))
            area = wm().windowScreenRect(top);
        else {
            int sw = 0, sh = 0;
            if (wm().host())
                wm().host()->screenSize(sw, sh);
            area = Rect::fromSize(0, 0, sw, sh);
        }
        x = area.left + (area.width() - cw) / 2;
        y = area.top + (area.height() - ch) / 2;
        int sw = 0, sh = 0;
        if (wm().host())
            wm().host()->screenSize(sw, sh);
        // The max keeps the upper bound at 0 or more when the dialog is wider than the screen, as
        // clamp needs.
        if (sw > 0)
            x = std::clamp(x, 0, std::max(0, sw - cw));
        if (sh > 0)
            y = std::clamp(y, 0, std::max(0, sh - ch));
    }

    // Without a class name the dialog class registered above is used.
    LPCSTR cls = tmpl->className ? tmpl->className : "#32770";
    HWND dlg = wm().create(exStyle, cls, tmpl->caption ? tmpl->caption : "", style, x, y, cw, ch, owner, nullptr,
                           instance, nullptr);
    Window* dw = dlg ? wm().get(dlg) : nullptr;
    // If creation fails, the template font, which nothing else holds, is deleted.
    if (!dw) {
        if (info.ownsFont)
            DeleteObject(info.font);
        return nullptr;
    }
    // The state and the procedure are attached only after creation, so messages sent during
    // creation find neither.
    dw->dialog = std::make_unique<DialogState>(info);
    writeExtra(dlg, DWLP_DLGPROC, reinterpret_cast<LONG_PTR>(proc));
    // WM_SETFONT goes to the dialog and then to each control below, without a redraw.
    if (info.font)
        wm().send(dlg, WM_SETFONT, reinterpret_cast<WPARAM>(info.font), FALSE);

    for (int i = 0; i < tmpl->itemCount; ++i) {
        const DLGITEMTEMPLATE& it = tmpl->items[i];
        // A predefined class by its atom (0x80 "Button" ... 0x85 "ComboBox"), found
        // in the class registry like any other.
        LPCSTR itemClass = it.className ? it.className : MAKEINTRESOURCE(it.classAtom);
        // Every item is forced to be a child window, and WS_EX_NOPARENTNOTIFY is added to each.
        DWORD itemStyle = it.style | WS_CHILD;
        DWORD itemExStyle = it.exStyle | WS_EX_NOPARENTNOTIFY;
        // Dialogs have the three-dimensional look: a bordered edit or list box
        // is drawn sunken (client edge) instead of with a flat black line.
        const auto cls = itemClass ? wm().classes().find(itemClass) : nullptr;
        if ((itemStyle & WS_BORDER) && cls &&
            (_stricmp(cls->name.c_str(), "Edit") == 0 || _stricmp(cls->name.c_str(), "ListBox") == 0)) {
            itemStyle &= ~static_cast<DWORD>(WS_BORDER);
            itemExStyle |= WS_EX_CLIENTEDGE;
        }
        // Items are placed in dialog units, converted like the dialog itself, and the item id
        // becomes the child id.
        HWND ctl = itemClass ? wm().create(itemExStyle, itemClass, it.text ? it.text : "", itemStyle, px(it.x),
                                           py(it.y), px(it.cx), py(it.cy), dlg,
                                           reinterpret_cast<HMENU>(static_cast<UINT_PTR>(it.id)), instance, nullptr)
                             : nullptr;
        // Creating a control may destroy the dialog, in which case null is returned.
        if (!wm().get(dlg))
            return nullptr;
        // A control that fails to create ends the whole dialog, unless DS_NOFAILCREATE is set;
        // then that control is skipped.
        if (!ctl) {
            if (tmpl->style & DS_NOFAILCREATE)
                continue;
            wm().destroy(dlg);
            return nullptr;
        }
        if (info.font)
            wm().send(ctl, WM_SETFONT, reinterpret_cast<WPARAM>(info.font), FALSE);
        DialogState* di = infoOf(dlg);
        // The first control that reports DLGC_DEFPUSHBUTTON becomes the default id, unless one is
        // already set.
        if (di && !di->defId && (wm().send(ctl, WM_GETDLGCODE, 0, 0) & DLGC_DEFPUSHBUTTON))
            di->defId = it.id;
    }

    HWND first = firstTabStop(dlg);
    // WM_INITDIALOG gets the first tab stop in wParam. A nonzero return records that stop as
    // focusSave, which activation then applies.
    LRESULT setFocus = wm().send(dlg, WM_INITDIALOG, reinterpret_cast<WPARAM>(first), param);
    if (!wm().get(dlg))
        return nullptr;
    if (setFocus) {
        if (DialogState* di = infoOf(dlg))
            di->focusSave = first;
    } else if (DialogState* di = infoOf(dlg)) {
        // The procedure placed the focus itself.
        if (wm().focus() && wm().isDescendant(dlg, wm().focus()))
            di->focusSave = wm().focus();
    }
    // A visible template is shown only now, after initialization.
    if (visible)
        wm().show(dlg, SW_SHOWNORMAL);
    // Gives null if showing destroyed the dialog.
    return wm().get(dlg) ? dlg : nullptr;
}

// Runs a dialog modally, owned by the owner's top-level window, which is disabled during the run.
// Messages are pumped here until EndDialog marks the dialog ended, it is destroyed, or WM_QUIT
// arrives. Returns -1 if creation fails.
INT_PTR DialogBoxIndirectParamA(HINSTANCE instance, LPCDLGTEMPLATE tmpl, HWND owner, DLGPROC proc, LPARAM param)
{
    HWND top = owner ? wm().topLevelOf(owner) : nullptr;
    if (owner && !top) {
        SetLastError(ERROR_INVALID_WINDOW_HANDLE);
        return -1;
    }
    HWND dlg = CreateDialogIndirectParamA(instance, tmpl, top, proc, param);
    if (!dlg)
        return -1;
    DialogState* info = infoOf(dlg);
    // The owner is disabled while the dialog runs (unless it already was).
    if (top && wm().reallyEnabled(top) && info) {
        wm().enable(top, false);
        info->disabledOwner = top;
    }
    info = infoOf(dlg);
    // If the procedure called EndDialog during WM_INITDIALOG, the dialog is never shown.
    if (info && !info->ended) {
        wm().show(dlg, SW_SHOWNORMAL);
        wm().updateWindow(dlg, true);
    }
    bool quit = false;
    int quitCode = 0;
    // The state is read again on each pass, since dispatched messages may end or destroy the
    // dialog.
    for (;;) {
        info = infoOf(dlg);
        if (!info || info->ended || !wm().get(dlg))
            break;
        MSG msg;
        // A failed wait for a message ends the loop just as a destroyed dialog does.
        if (!wm().nextMessage(msg, nullptr, 0, 0, true, true))
            break;
        if (msg.message == WM_QUIT) {
            quit = true;
            quitCode = static_cast<int>(msg.wParam);
            break;
        }
        // Messages go through IsDialogMessageA first, and it dispatches whatever it accepts; the
        // rest are translated and dispatched here.
        if (!IsDialogMessageA(dlg, &msg)) {
            wm().translate(msg);
            wm().dispatch(msg);
        }
    }
    INT_PTR result = -1;
    info = infoOf(dlg);
    if (info) {
        // The result is the EndDialog value. A quit before any end gives IDCANCEL, and a loop left
        // any other way gives -1.
        result = info->ended ? info->result : (quit ? 0 : -1);
        if (quit && !info->ended)
            result = IDCANCEL;
        // Enable the owner before the dialog goes, so activation returns to it.
        if (info->disabledOwner && wm().get(info->disabledOwner))
            wm().enable(info->disabledOwner, true);
        info->disabledOwner = nullptr;
    }
    if (wm().get(dlg))
        wm().destroy(dlg);
    // Activation goes back to the owner if it still exists and is visible.
    if (top && wm().get(top) && wm().reallyVisible(top))
        wm().setActive(top, false);
    // The quit message was taken off the queue, so it is posted again.
    if (quit)
        wm().postQuit(quitCode);  // the outer loops end too
    return result;
}

// Marks the dialog ended with its result, enables the owner at once and hides the dialog. The
// dialog is not destroyed here.
BOOL EndDialog(HWND dialog, INT_PTR result)
{
    DialogState* info = wm().checked(dialog) ? infoOf(dialog) : nullptr;
    if (!info)
        return FALSE;
    info->ended = true;
    info->result = result;
    if (info->disabledOwner && wm().get(info->disabledOwner)) {
        wm().enable(info->disabledOwner, true);
        info->disabledOwner = nullptr;
    }
    wm().show(dialog, SW_HIDE);
    // The dialog's loop may be waiting for input (EndDialog called from
    // elsewhere, e.g. a timer or another window): wake it to see the end.
    wm().post(dialog, WM_NULL, 0, 0);
    return TRUE;
}

HWND GetNextDlgTabItem(HWND dialog, HWND control, BOOL previous)
{
    Window* d = wm().checked(dialog);
    if (!d)
        return nullptr;
    // Tab stops are the visible, enabled children with WS_TABSTOP, in child-list order.
    const std::vector<HWND> kids = d->children;
    std::vector<HWND> stops;
    for (HWND c : kids) {
        Window* w = wm().get(c);
        if (w && (w->style & WS_TABSTOP) && canTakeFocus(c))
            stops.push_back(c);
    }
    // With no tab stops, the given control is returned if it exists, otherwise null.
    if (stops.empty())
        return control && wm().get(control) ? control : nullptr;
    HWND from = childOfDialog(dialog, control);
    // A null control, or one outside the dialog, starts from the first stop, or from the last when
    // going back.
    if (!from)
        return previous ? stops.back() : stops.front();
    // Walk the z-order from the control, wrapping around.
    auto pos = std::find(kids.begin(), kids.end(), from);
    if (pos == kids.end())
        return stops.front();
    const std::size_t n = kids.size();
    std::size_t i = static_cast<std::size_t>(pos - kids.begin());
    // Steps of one in either direction wrap through all n children, and the first stop met wins.
    // With a single stop, that stop can be the control itself.
    for (std::size_t k = 1; k <= n; ++k) {
        std::size_t j = previous ? (i + n - k) % n : (i + k) % n;
        if (std::find(stops.begin(), stops.end(), kids[j]) != stops.end())
            return kids[j];
    }
    return from;
}

HWND GetNextDlgGroupItem(HWND dialog, HWND control, BOOL previous)
{
    Window* d = wm().checked(dialog);
    if (!d)
        return nullptr;
    const std::vector<HWND> kids = d->children;
    HWND from = childOfDialog(dialog, control);
    auto pos = std::find(kids.begin(), kids.end(), from);
    // A control not inside the dialog gives null.
    if (!from || pos == kids.end())
        return nullptr;
    // The group: from the nearest WS_GROUP at or before the control to the next WS_GROUP.
    std::size_t i = static_cast<std::size_t>(pos - kids.begin());
    // begin walks back to the nearest child with WS_GROUP, or to the first child; end stops before
    // the next WS_GROUP. With children A(group) B C D(group) and the control C, the group is A, B,
    // C.
    std::size_t begin = i;
    while (begin > 0 && !(wm().get(kids[begin])->style & WS_GROUP))
        --begin;
    std::size_t end = i + 1;
    while (end < kids.size() && !(wm().get(kids[end])->style & WS_GROUP))
        ++end;
    const std::size_t n = end - begin;
    // Candidates wrap within the group only. From C, going forward tries A, B, C and going back
    // tries B, A, C; the first that can take the focus wins, with or without WS_TABSTOP.
    for (std::size_t k = 1; k <= n; ++k) {
        std::size_t j = begin + (previous ? (i - begin + n - k) % n : (i - begin + k) % n);
        if (canTakeFocus(kids[j]))
            return kids[j];
    }
    return from;
}

// Handles the dialog keys for a message addressed to the dialog or to any window inside it;
// messages for other windows give FALSE and are left alone. Every accepted message is either
// consumed or dispatched here, so each gives TRUE.
BOOL IsDialogMessageA(HWND dialog, MSG* msg)
{
    if (!msg || !wm().checked(dialog))
        return FALSE;
    if (msg->hwnd != dialog && !wm().isDescendant(dialog, msg->hwnd))
        return FALSE;
    const HWND target = msg->hwnd;
    switch (msg->message) {
    case WM_KEYDOWN: {
        // The target control is asked which keys it wants, with the message itself in lParam; that
        // send may destroy the dialog.
        const LRESULT code = wm().send(target, WM_GETDLGCODE, msg->wParam, reinterpret_cast<LPARAM>(msg));
        if (!wm().get(dialog))
            return TRUE;
        const bool all = (code & DLGC_WANTALLKEYS) != 0;
        switch (msg->wParam) {
        case VK_TAB:
            // Tab moves between tab stops, backwards with Shift held. A control that wants tabs or
            // all keys gets the key dispatched instead.
            if (all || (code & DLGC_WANTTAB))
                break;
            // The TRUE in lParam makes WM_NEXTDLGCTL focus the window given in wParam.
            if (HWND next = GetNextDlgTabItem(dialog, wm().focus(), (wm().keyState(VK_SHIFT) & 0x8000) ? TRUE : FALSE))
                wm().send(dialog, WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(next), TRUE);
            return TRUE;
        case VK_LEFT:
        case VK_UP:
        case VK_RIGHT:
        case VK_DOWN: {
            if (all || (code & DLGC_WANTARROWS))
                break;
            const BOOL back = msg->wParam == VK_LEFT || msg->wParam == VK_UP;
            // Arrows move within the group: left and up go back, right and down go forward. A
            // radio button reached this way is also clicked, so the selection follows the focus.
            HWND next = GetNextDlgGroupItem(dialog, wm().focus(), back);
            if (next && next != wm().focus()) {
                wm().send(dialog, WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(next), TRUE);
                if (wm().get(next) && (wm().send(next, WM_GETDLGCODE, 0, 0) & DLGC_RADIOBUTTON))
                    wm().send(next, BM_CLICK, 0, 0);
            }
            return TRUE;
        }
        case VK_RETURN: {
            if (all)
                break;
            // Enter clicks the focused push button if it is enabled; otherwise it clicks the
            // dialog's default id, or IDOK when none is set.
            HWND f = wm().focus();
            if (f && wm().isDescendant(dialog, f) &&
                (wm().send(f, WM_GETDLGCODE, 0, 0) & (DLGC_DEFPUSHBUTTON | DLGC_UNDEFPUSHBUTTON)) && isEnabled(f)) {
                wm().send(dialog, WM_COMMAND, MAKEWPARAM(static_cast<WORD>(GetDlgCtrlID(f)), BN_CLICKED),
                          reinterpret_cast<LPARAM>(f));
                return TRUE;
            }
            LRESULT def = wm().send(dialog, DM_GETDEFID, 0, 0);
            WORD id = HIWORD(static_cast<std::uintptr_t>(def)) == DC_HASDEFID ? LOWORD(static_cast<std::uintptr_t>(def))
                                                                              : static_cast<WORD>(IDOK);
            clickDefault(dialog, id);
            return TRUE;
        }
        case VK_ESCAPE:
            if (all)
                break;
            // Escape acts as a Cancel click whether or not an IDCANCEL control exists.
            wm().send(dialog, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED),
                      reinterpret_cast<LPARAM>(GetDlgItem(dialog, IDCANCEL)));
            return TRUE;
        default: break;
        }
        break;
    }
    case WM_CHAR: {
        const LRESULT code = wm().send(target, WM_GETDLGCODE, msg->wParam, reinterpret_cast<LPARAM>(msg));
        if (!wm().get(dialog))
            return TRUE;
        // Tab, Enter and Escape characters are dropped unless the control wants characters, or,
        // for Tab only, wants tabs, because their keys act through WM_KEYDOWN.
        const bool wants = (code & (DLGC_WANTALLKEYS | DLGC_WANTCHARS)) != 0;
        // The characters of the keys the dialog itself handles are dropped.
        if (!wants && (msg->wParam == '\t' || msg->wParam == '\r' || msg->wParam == 0x1b))
            if (!(msg->wParam == '\t' && (code & DLGC_WANTTAB)))
                return TRUE;
        // A control that takes no characters lets plain letters act as mnemonics.
        if (!wants && msg->wParam > ' ' && dialogMnemonic(dialog, msg->wParam))
            return TRUE;
        break;
    }
    case WM_SYSCHAR:
        // With Alt, the character is tried as a mnemonic even when the focused control takes
        // characters.
        if (dialogMnemonic(dialog, msg->wParam))
            return TRUE;
        break;
    default: break;
    }
    // Everything not consumed, including keys a control asked for, is translated and dispatched to
    // its window.
    wm().translate(*msg);
    wm().dispatch(*msg);
    return TRUE;
}

// The default font's base units, with the width in the low word and the height in the high word.
LONG GetDialogBaseUnits()
{
    SIZE s = corvane::gdi::dialogBaseUnits(nullptr);
    return MAKELONG(static_cast<WORD>(s.cx), static_cast<WORD>(s.cy));
}

// Converts a rectangle from dialog units to pixels with the dialog's own base units, as the
// template was. Gives FALSE for a window without dialog state or for a null rect.
BOOL MapDialogRect(HWND dialog, RECT* rect)
{
    DialogState* info = wm().checked(dialog) ? infoOf(dialog) : nullptr;
    if (!info || !rect)
        return FALSE;
    rect->left = mulDiv(rect->left, info->baseUnits.cx, 4);
    rect->right = mulDiv(rect->right, info->baseUnits.cx, 4);
    rect->top = mulDiv(rect->top, info->baseUnits.cy, 8);
    rect->bottom = mulDiv(rect->bottom, info->baseUnits.cy, 8);
    return TRUE;
}

// ---- Dialog items -------------------------------------------------------------

HWND GetDlgItem(HWND dialog, int id)
{
    Window* d = wm().checked(dialog);
    if (!d)
        return nullptr;
    // Returns the first direct child with that id; grandchildren are not searched.
    for (HWND c : d->children)
        if (Window* w = wm().get(c); w && static_cast<int>(w->id) == id)
            return c;
    return nullptr;
}

int GetDlgCtrlID(HWND hwnd)
{
    Window* w = wm().checked(hwnd);
    // Top-level windows report id 0.
    return w && w->isChild() ? static_cast<int>(w->id) : 0;
}

UINT GetDlgItemTextA(HWND dialog, int id, LPSTR out, int size)
{
    HWND c = GetDlgItem(dialog, id);
    // A missing control still clears a given buffer and returns 0.
    if (!c) {
        if (out && size > 0)
            out[0] = 0;
        return 0;
    }
    if (!out || size <= 0)
        return 0;
    out[0] = 0;
    // The count is whatever the control's WM_GETTEXT returns.
    return static_cast<UINT>(wm().send(c, WM_GETTEXT, static_cast<WPARAM>(size), reinterpret_cast<LPARAM>(out)));
}

BOOL SetDlgItemTextA(HWND dialog, int id, LPCSTR text)
{
    HWND c = GetDlgItem(dialog, id);
    // Fails when the control is missing or its WM_SETTEXT returns 0; null text is sent as the
    // empty string.
    return c && wm().send(c, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text ? text : "")) ? TRUE : FALSE;
}

UINT GetDlgItemInt(HWND dialog, int id, BOOL* translated, BOOL isSigned)
{
    char buf[64];
    if (translated)
        *translated = FALSE;
    // Reads up to 63 characters; an empty or missing text gives 0 with translated left FALSE.
    if (!GetDlgItemTextA(dialog, id, buf, sizeof buf))
        return 0;
    char* end = nullptr;
    // strtoll reads base 10, taking leading spaces and a sign and ignoring trailing text, so
    // "42abc" gives 42.
    long long v = std::strtoll(buf, &end, 10);
    // An out-of-range value, or a negative one when unsigned, gives 0 with translated FALSE. A
    // signed -5 is accepted and returned as its unsigned bit pattern, 4294967291.
    if (end == buf || (!isSigned && v < 0) || v > 0xFFFFFFFFll || v < INT32_MIN)
        return 0;
    if (translated)
        *translated = TRUE;
    return static_cast<UINT>(v);
}

BOOL SetDlgItemInt(HWND dialog, int id, UINT value, BOOL isSigned)
{
    char buf[32];
    // Signed output reinterprets the value, so 4294967295 prints as -1.
    if (isSigned)
        std::snprintf(buf, sizeof buf, "%d", static_cast<int>(value));
    else
        std::snprintf(buf, sizeof buf, "%u", value);
    return SetDlgItemTextA(dialog, id, buf);
}

LRESULT SendDlgItemMessageA(HWND dialog, int id, UINT msg, WPARAM wParam, LPARAM lParam)
{
    HWND c = GetDlgItem(dialog, id);
    // A missing control gives 0 and nothing is sent.
    return c ? wm().send(c, msg, wParam, lParam) : 0;
}

BOOL CheckDlgButton(HWND dialog, int id, UINT check)
{
    // The result is TRUE whenever the control exists, whatever the send returned.
    return SendDlgItemMessageA(dialog, id, kButtonSetCheck, check, 0), GetDlgItem(dialog, id) ? TRUE : FALSE;
}

UINT IsDlgButtonChecked(HWND dialog, int id)
{
    // Returns the control's answer, or 0 if the control is missing.
    return static_cast<UINT>(SendDlgItemMessageA(dialog, id, kButtonGetCheck, 0, 0));
}
