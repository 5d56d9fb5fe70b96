// SHBrowseForFolderA: the folder tree as an indented list (the chain from "/"
// down to the open folder, then its subfolders); a double click opens a
// folder, the callback may select a path, OK returns an item list made with
// the shell's allocator.

#include "platform/commdlg/CommDlgApi.h"
#include "platform/commdlg/FolderPath.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

namespace corvane::commdlg {
namespace {

const char kStateProp[] = "corvane.folderbrowser";

const DLGITEMTEMPLATE kItems[] = {
    {"Static", 0, static_cast<WORD>(IDC_BROWSE_TITLE), "", 7, 6, 198, 18, WS_VISIBLE | SS_LEFT | SS_NOPREFIX, 0},
    {"ListBox", 0, static_cast<WORD>(IDC_BROWSE_TREE), "", 7, 28, 198, 120,
     WS_VISIBLE | WS_TABSTOP | WS_VSCROLL | LBS_NOTIFY | LBS_NOINTEGRALHEIGHT, WS_EX_CLIENTEDGE},
    {"Button", 0, IDOK, "OK", 101, 154, 50, 14, WS_VISIBLE | WS_TABSTOP | BS_DEFPUSHBUTTON, 0},
    {"Button", 0, IDCANCEL, "Cancel", 155, 154, 50, 14, WS_VISIBLE | WS_TABSTOP, 0},
};

struct Browser {
    BROWSEINFOA* bi = nullptr;
    HWND dlg = nullptr;
    std::vector<std::string> paths;  // per list item
    std::string selected = "/";
    bool initializing = false;
};

void callback(Browser& b, UINT msg, LPARAM param)
{
    if (b.bi->lpfn)
        b.bi->lpfn(b.dlg, msg, param, b.bi->lParam);
}

// Shows `folder` opened, with `folder` selected.
void open(Browser& b, const std::string& folder)
{
    HWND list = GetDlgItem(b.dlg, IDC_BROWSE_TREE);
    SendMessageA(list, LB_RESETCONTENT, 0, 0);
    b.paths.clear();
    int depth = 0, selectedIndex = 0;
    auto add = [&](const std::string& path, int level) {
        const std::string label = std::string(static_cast<std::size_t>(level) * 3, ' ') +
                                  (path == "/" ? std::string("/") : FolderPath::name(path));
        const LRESULT at = SendMessageA(list, LB_INSERTSTRING, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(label.c_str()));
        b.paths.push_back(path);
        return static_cast<int>(at);
    };
    for (const std::string& step : FolderPath::ancestry(folder)) {
        const int at = add(step, depth++);
        if (step == folder)
            selectedIndex = at;
    }
    for (const FolderEntry& e : FolderPath::list(folder, ListOptions{true, false}).entries)
        add(FolderPath::child(folder, e.name), depth);
    SendMessageA(list, LB_SETCURSEL, static_cast<WPARAM>(selectedIndex), 0);
    b.selected = folder;
}

void selectionChanged(Browser& b)
{
    const LRESULT i = SendDlgItemMessageA(b.dlg, IDC_BROWSE_TREE, LB_GETCURSEL, 0, 0);
    if (i < 0 || static_cast<std::size_t>(i) >= b.paths.size())
        return;
    b.selected = b.paths[static_cast<std::size_t>(i)];
    LPITEMIDLIST pidl = shell::makeItemList(b.selected);
    callback(b, BFFM_SELCHANGED, reinterpret_cast<LPARAM>(pidl));
    ILFree(pidl);
}

INT_PTR CALLBACK browserProc(HWND dlg, UINT msg, WPARAM wParam, LPARAM lParam)
{
    auto* b = static_cast<Browser*>(GetPropA(dlg, kStateProp));
    switch (msg) {
    case WM_INITDIALOG:
        b = reinterpret_cast<Browser*>(lParam);
        b->dlg = dlg;
        SetPropA(dlg, kStateProp, b);
        SetDlgItemTextA(dlg, IDC_BROWSE_TITLE, b->bi->lpszTitle ? b->bi->lpszTitle : "");
        open(*b, "/");
        callback(*b, BFFM_INITIALIZED, 0);
        return TRUE;
    case BFFM_SETSELECTIONA: {
        if (!b)
            return FALSE;
        std::string path;
        if (wParam) {
            path = lParam ? reinterpret_cast<LPCSTR>(lParam) : "";
        } else {
            char buf[MAX_PATH] = "";
            if (SHGetPathFromIDListA(reinterpret_cast<LPCITEMIDLIST>(lParam), buf))
                path = buf;
        }
        if (!path.empty() && path.front() == '/' && FolderPath::isFolder(path))
            open(*b, FolderPath::join("/", path));
        SetWindowLongPtrA(dlg, DWLP_MSGRESULT, 0);
        return TRUE;
    }
    case BFFM_ENABLEOK:
        EnableWindow(GetDlgItem(dlg, IDOK), lParam != 0);
        return TRUE;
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
        if (LOWORD(wParam) == IDOK || LOWORD(wParam) == IDCANCEL) {
            EndDialog(dlg, LOWORD(wParam));
            return TRUE;
        }
        return FALSE;
    case WM_DESTROY:
        RemovePropA(dlg, kStateProp);
        return FALSE;
    default:
        return FALSE;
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
                              0, 0, 0, 212, 174, "Browse for Folder", "Tahoma", 8, kItems,
                              static_cast<int>(std::size(kItems)), nullptr};
    if (DialogBoxIndirectParamA(nullptr, &tmpl, bi->hwndOwner, browserProc, reinterpret_cast<LPARAM>(&b)) != IDOK)
        return nullptr;
    if (bi->pszDisplayName) {
        const std::string name = b.selected == "/" ? "/" : FolderPath::name(b.selected);
        const std::size_t n = std::min<std::size_t>(name.size(), MAX_PATH - 1);
        std::memcpy(bi->pszDisplayName, name.data(), n);
        bi->pszDisplayName[n] = '\0';
    }
    return corvane::shell::makeItemList(b.selected);
}
