// SHBrowseForFolderA: the folder tree as an indented list (the chain from the
// root down to the open folder, then its subfolders) with a path field under
// it. It opens at the caller's folder (the root it gives, else the home
// folder; the callback may then select another); a double click or Right
// opens a folder, Left goes up, typed letters find a folder by name, and a
// folder typed in the field is taken by OK. OK returns an item list made
// with the shell's allocator.

#include "platform/commdlg/CommDlgApi.h"
#include "platform/commdlg/FolderPath.h"
#include "platform/commdlg/NameOrder.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

namespace corvane::commdlg {
namespace {

const char kStateProp[] = "corvane.folderbrowser";
const char kOldProcProp[] = "corvane.folderbrowser.proc";
constexpr int IDC_BROWSE_FOLDER_LABEL = 0x3745;
constexpr DWORD kTypeAheadPause = 1000;  // ms after which typed letters start a new name

const DLGITEMTEMPLATE kItems[] = {
    {"Static", 0, static_cast<WORD>(IDC_BROWSE_TITLE), "", 7, 6, 198, 18, WS_VISIBLE | SS_LEFT | SS_NOPREFIX, 0},
    {"ListBox", 0, static_cast<WORD>(IDC_BROWSE_TREE), "", 7, 28, 198, 108,
     WS_VISIBLE | WS_TABSTOP | WS_VSCROLL | LBS_NOTIFY | LBS_NOINTEGRALHEIGHT, WS_EX_CLIENTEDGE},
    {"Static", 0, static_cast<WORD>(IDC_BROWSE_FOLDER_LABEL), "&Folder:", 7, 143, 30, 9, WS_VISIBLE | SS_LEFT, 0},
    {"Edit", 0, static_cast<WORD>(IDC_BROWSE_EDIT), "", 38, 141, 167, 12, WS_VISIBLE | WS_TABSTOP | ES_AUTOHSCROLL,
     WS_EX_CLIENTEDGE},
    {"Button", 0, IDOK, "OK", 101, 160, 50, 14, WS_VISIBLE | WS_TABSTOP | BS_DEFPUSHBUTTON, 0},
    {"Button", 0, IDCANCEL, "Cancel", 155, 160, 50, 14, WS_VISIBLE | WS_TABSTOP, 0},
};

struct Browser {
    BROWSEINFOA* bi = nullptr;
    HWND dlg = nullptr;
    std::string root = "/";          // nothing above it is shown
    std::string opened = "/";        // the folder whose subfolders are listed
    std::vector<std::string> paths;  // per list item
    std::string selected = "/";
    std::string typed;  // letters typed so far, for finding a name
    DWORD typedAt = 0;
};

void callback(Browser& b, UINT msg, LPARAM param)
{
    if (b.bi->lpfn)
        b.bi->lpfn(b.dlg, msg, param, b.bi->lParam);
}

bool within(const std::string& path, const std::string& root)
{
    if (root == "/")
        return true;
    return path == root ||
           (path.size() > root.size() && path.compare(0, root.size(), root) == 0 && path[root.size()] == '/');
}

// The chain from the root down to `folder`.
std::vector<std::string> chain(const Browser& b, const std::string& folder)
{
    std::vector<std::string> out;
    for (const std::string& step : FolderPath::ancestry(folder))
        if (within(step, b.root))
            out.push_back(step);
    return out;
}

void showSelection(Browser& b)
{
    SetDlgItemTextA(b.dlg, IDC_BROWSE_EDIT, b.selected.c_str());
    LPITEMIDLIST pidl = shell::makeItemList(b.selected);
    callback(b, BFFM_SELCHANGED, reinterpret_cast<LPARAM>(pidl));
    ILFree(pidl);
}

// Shows `folder` opened, with `select` (the folder itself by default) selected.
void open(Browser& b, const std::string& folder, const std::string& select = {})
{
    HWND list = GetDlgItem(b.dlg, IDC_BROWSE_TREE);
    SendMessageA(list, WM_SETREDRAW, FALSE, 0);
    SendMessageA(list, LB_RESETCONTENT, 0, 0);
    b.paths.clear();
    const std::string wanted = select.empty() ? folder : select;
    int depth = 0, selectedIndex = 0;
    auto add = [&](const std::string& path, int level) {
        const std::string label = std::string(static_cast<std::size_t>(level) * 3, ' ') +
                                  (path == "/" ? std::string("/") : FolderPath::name(path));
        const LRESULT at = SendMessageA(list, LB_INSERTSTRING, static_cast<WPARAM>(-1),
                                        reinterpret_cast<LPARAM>(label.c_str()));
        b.paths.push_back(path);
        if (path == wanted)
            selectedIndex = static_cast<int>(at);
    };
    for (const std::string& step : chain(b, folder))
        add(step, depth++);
    for (const FolderEntry& e : FolderPath::list(folder, ListOptions{true, false}).entries)
        add(FolderPath::child(folder, e.name), depth);
    SendMessageA(list, WM_SETREDRAW, TRUE, 0);
    InvalidateRect(list, nullptr, TRUE);
    SendMessageA(list, LB_SETCURSEL, static_cast<WPARAM>(selectedIndex), 0);
    b.opened = folder;
    b.selected = b.paths.empty() ? folder : b.paths[static_cast<std::size_t>(selectedIndex)];
}

void select(Browser& b, int index)
{
    if (index < 0 || static_cast<std::size_t>(index) >= b.paths.size())
        return;
    SendDlgItemMessageA(b.dlg, IDC_BROWSE_TREE, LB_SETCURSEL, static_cast<WPARAM>(index), 0);
    b.selected = b.paths[static_cast<std::size_t>(index)];
    showSelection(b);
}

void selectionChanged(Browser& b)
{
    const LRESULT i = SendDlgItemMessageA(b.dlg, IDC_BROWSE_TREE, LB_GETCURSEL, 0, 0);
    if (i < 0 || static_cast<std::size_t>(i) >= b.paths.size())
        return;
    b.selected = b.paths[static_cast<std::size_t>(i)];
    showSelection(b);
}

// Right: into the selected folder, then to its first subfolder.
void goDown(Browser& b)
{
    if (b.selected != b.opened) {
        open(b, b.selected);
        showSelection(b);
        return;
    }
    const auto at = std::find(b.paths.begin(), b.paths.end(), b.opened);
    if (at != b.paths.end() && at + 1 != b.paths.end())
        select(b, static_cast<int>(at - b.paths.begin()) + 1);
}

// Left: to the selected folder's parent, never above the root.
void goUp(Browser& b)
{
    if (b.selected == b.root || b.selected == "/")
        return;
    const std::string up = FolderPath::parent(b.selected);
    if (up != b.opened)
        open(b, up);
    select(b, static_cast<int>(std::find(b.paths.begin(), b.paths.end(), up) - b.paths.begin()));
}

// Typed letters select the next folder whose name begins with them; a
// pause starts a new name, and repeating one letter steps through the names
// that begin with it.
void typeAhead(Browser& b, const std::string& ch)
{
    const DWORD now = GetTickCount();
    if (now - b.typedAt > kTypeAheadPause)
        b.typed.clear();
    b.typedAt = now;
    // Only this letter typed so far (once or more): step on to the next name.
    bool repeat = !b.typed.empty() && b.typed.size() % ch.size() == 0;
    for (std::size_t at = 0; repeat && at < b.typed.size(); at += ch.size())
        repeat = b.typed.compare(at, ch.size(), ch) == 0;
    b.typed += ch;
    const std::string& prefix = repeat ? ch : b.typed;
    const int count = static_cast<int>(b.paths.size());
    const int current = static_cast<int>(SendDlgItemMessageA(b.dlg, IDC_BROWSE_TREE, LB_GETCURSEL, 0, 0));
    // A new search starts after the selection; a longer prefix may keep it.
    const int start = (repeat || b.typed.size() == ch.size()) ? current + 1 : std::max(current, 0);
    for (int k = 0; k < count; ++k) {
        const int i = ((start + k) % count + count) % count;
        const std::string& path = b.paths[static_cast<std::size_t>(i)];
        if (NameOrder::startsWith(path == "/" ? path : FolderPath::name(path), prefix)) {
            if (i != current)
                select(b, i);
            return;
        }
    }
}

LRESULT CALLBACK treeKeysProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    auto old = reinterpret_cast<WNDPROC>(GetPropA(hwnd, kOldProcProp));
    auto* b = static_cast<Browser*>(GetPropA(GetParent(hwnd), kStateProp));
    if (!old)
        return DefWindowProcA(hwnd, msg, wParam, lParam);
    if (b && msg == WM_KEYDOWN && (wParam == VK_RIGHT || wParam == VK_LEFT)) {
        if (wParam == VK_RIGHT)
            goDown(*b);
        else
            goUp(*b);
        return 0;
    }
    // The list's own search would compare against the indented labels.
    if (b && msg == WM_CHAR && wParam >= 0x20 && wParam != 0x7F) {
        const auto c = static_cast<char32_t>(wParam);
        std::string utf8;
        if (c < 0x80) {
            utf8 += static_cast<char>(c);
        } else if (c < 0x800) {
            utf8 += static_cast<char>(0xC0 | (c >> 6));
            utf8 += static_cast<char>(0x80 | (c & 0x3F));
        } else if (c < 0x10000) {
            utf8 += static_cast<char>(0xE0 | (c >> 12));
            utf8 += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            utf8 += static_cast<char>(0x80 | (c & 0x3F));
        } else {
            utf8 += static_cast<char>(0xF0 | (c >> 18));
            utf8 += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
            utf8 += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            utf8 += static_cast<char>(0x80 | (c & 0x3F));
        }
        typeAhead(*b, utf8);
        return 0;
    }
    if (msg == WM_NCDESTROY) {
        RemovePropA(hwnd, kOldProcProp);
        SetWindowLongPtrA(hwnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(old));
    }
    return CallWindowProcA(old, hwnd, msg, wParam, lParam);
}

std::string fieldText(HWND dlg)
{
    const int n = GetWindowTextLengthA(GetDlgItem(dlg, IDC_BROWSE_EDIT));
    std::string s(static_cast<std::size_t>(std::max(0, n)) + 1, '\0');
    GetDlgItemTextA(dlg, IDC_BROWSE_EDIT, s.data(), static_cast<int>(s.size()));
    s.resize(std::strlen(s.c_str()));
    const auto a = s.find_first_not_of(" \t");
    if (a == std::string::npos)
        return {};
    return s.substr(a, s.find_last_not_of(" \t") - a + 1);
}

// OK: the folder in the field when one was typed there, else the selection.
bool accept(Browser& b)
{
    const std::string text = fieldText(b.dlg);
    if (text.empty() || text == b.selected)
        return true;
    const std::string folder = FolderPath::join(b.selected, text);
    if (!FolderPath::isFolder(folder)) {
        char title[128] = "";
        GetWindowTextA(b.dlg, title, sizeof title);
        const std::string message = text + "\nThe folder does not exist.\nCheck the path and try again.";
        MessageBoxA(b.dlg, message.c_str(), title, MB_OK | MB_ICONEXCLAMATION);
        return false;
    }
    b.selected = folder;
    return true;
}

std::string pathOf(PCIDLIST_ABSOLUTE pidl)
{
    char buf[MAX_PATH] = "";
    if (!pidl || !SHGetPathFromIDListA(pidl, buf) || buf[0] != '/')
        return {};
    return FolderPath::join("/", buf);
}

INT_PTR CALLBACK browserProc(HWND dlg, UINT msg, WPARAM wParam, LPARAM lParam)
{
    auto* b = static_cast<Browser*>(GetPropA(dlg, kStateProp));
    switch (msg) {
    case WM_INITDIALOG: {
        b = reinterpret_cast<Browser*>(lParam);
        b->dlg = dlg;
        SetPropA(dlg, kStateProp, b);
        SetDlgItemTextA(dlg, IDC_BROWSE_TITLE, b->bi->lpszTitle ? b->bi->lpszTitle : "");
        HWND tree = GetDlgItem(dlg, IDC_BROWSE_TREE);
        SetPropA(tree, kOldProcProp,
                 reinterpret_cast<HANDLE>(SetWindowLongPtrA(tree, GWLP_WNDPROC,
                                                            reinterpret_cast<LONG_PTR>(treeKeysProc))));
        // The caller's root, else home (if it lies under the root), else the root.
        const std::string root = pathOf(b->bi->pidlRoot);
        if (FolderPath::isFolder(root))
            b->root = root;
        const std::string home = FolderPath::home();
        open(*b, b->root != "/" || !FolderPath::isFolder(home) ? b->root : home);
        SetDlgItemTextA(dlg, IDC_BROWSE_EDIT, b->selected.c_str());
        callback(*b, BFFM_INITIALIZED, 0);
        SetFocus(tree);
        return FALSE;
    }
    case BFFM_SETSELECTIONA: {
        if (!b)
            return FALSE;
        std::string path;
        if (wParam) {
            path = lParam ? reinterpret_cast<LPCSTR>(lParam) : "";
            if (!path.empty())
                path = FolderPath::join("/", path);
        } else {
            path = pathOf(reinterpret_cast<LPCITEMIDLIST>(lParam));
        }
        if (!path.empty() && path.front() == '/' && FolderPath::isFolder(path) && within(path, b->root)) {
            open(*b, path);
            showSelection(*b);
        }
        SetWindowLongPtrA(dlg, DWLP_MSGRESULT, 0);
        return TRUE;
    }
    case BFFM_ENABLEOK: EnableWindow(GetDlgItem(dlg, IDOK), lParam != 0); return TRUE;
    case WM_COMMAND:
        if (!b)
            return FALSE;
        if (LOWORD(wParam) == IDC_BROWSE_TREE && HIWORD(wParam) == LBN_SELCHANGE) {
            selectionChanged(*b);
            return TRUE;
        }
        if (LOWORD(wParam) == IDC_BROWSE_TREE && HIWORD(wParam) == LBN_DBLCLK) {
            open(*b, b->selected);
            return TRUE;
        }
        if (LOWORD(wParam) == IDOK) {
            if (accept(*b))
                EndDialog(dlg, IDOK);
            return TRUE;
        }
        if (LOWORD(wParam) == IDCANCEL) {
            EndDialog(dlg, IDCANCEL);
            return TRUE;
        }
        return FALSE;
    case WM_DESTROY: RemovePropA(dlg, kStateProp); return FALSE;
    default: return FALSE;
    }
}

}  // namespace
}  // namespace corvane::commdlg

PIDLIST_ABSOLUTE SHBrowseForFolderA(LPBROWSEINFOA bi)
{
    using namespace corvane::commdlg;
    if (!bi || (bi->hwndOwner && !IsWindow(bi->hwndOwner)))
        return nullptr;
    Browser b;
    b.bi = bi;
    const DLGTEMPLATE tmpl = {WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_VISIBLE | DS_MODALFRAME | DS_SETFONT | DS_CENTER,
                              0,
                              0,
                              0,
                              212,
                              180,
                              "Browse for Folder",
                              "Tahoma",
                              8,
                              kItems,
                              static_cast<int>(std::size(kItems)),
                              nullptr};
    if (DialogBoxIndirectParamA(nullptr, &tmpl, bi->hwndOwner, browserProc, reinterpret_cast<LPARAM>(&b)) != IDOK)
        return nullptr;
    if (bi->pszDisplayName) {
        const std::string name = b.selected == "/" ? "/" : FolderPath::name(b.selected);
        std::size_t n = std::min<std::size_t>(name.size(), MAX_PATH - 1);
        while (n > 0 && n < name.size() && (static_cast<unsigned char>(name[n]) & 0xC0) == 0x80)
            --n;  // never half a character
        std::memcpy(bi->pszDisplayName, name.data(), n);
        bi->pszDisplayName[n] = '\0';
    }
    return corvane::shell::makeItemList(b.selected);
}
