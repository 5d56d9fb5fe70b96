// GetOpenFileNameA / GetSaveFileNameA: a modal dialog from a template with
// the current folder, an Up button, one list of folders and files, the
// file-name field and the filter list. What OK means is decided by
// FileChoice; this file moves between the controls, the hook and the
// caller's OPENFILENAMEA.

#include "platform/commdlg/CommDlgApi.h"
#include "platform/commdlg/CommDlgError.h"
#include "platform/commdlg/FileChoice.h"
#include "platform/commdlg/FileFilter.h"
#include "platform/commdlg/FolderPath.h"
#include "platform/base/CrtHelpers.h"
#include "platform/shell/ShellLink.h"

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <string>
#include <unistd.h>
#include <vector>

namespace corvane::commdlg {
namespace {

constexpr const char* kFolderTag = "/";  // shown after folder names in the list

const DLGITEMTEMPLATE kItems[] = {
    {"Static", 0, static_cast<WORD>(stc1), "", 7, 8, 220, 9, WS_VISIBLE | SS_LEFT | SS_NOPREFIX, 0},
    {"Button", 0, static_cast<WORD>(psh1), "&Up", 232, 5, 38, 14, WS_VISIBLE | WS_TABSTOP, 0},
    {"ListBox", 0, static_cast<WORD>(lst1), "", 7, 22, 263, 98,
     WS_VISIBLE | WS_TABSTOP | WS_VSCROLL | LBS_NOTIFY | LBS_NOINTEGRALHEIGHT, WS_EX_CLIENTEDGE},
    {"Static", 0, static_cast<WORD>(stc3), "File &name:", 7, 128, 50, 9, WS_VISIBLE | SS_LEFT, 0},
    {"Edit", 0, static_cast<WORD>(edt1), "", 62, 126, 152, 12, WS_VISIBLE | WS_TABSTOP | ES_AUTOHSCROLL, WS_EX_CLIENTEDGE},
    {"Static", 0, static_cast<WORD>(stc2), "Files of &type:", 7, 145, 52, 9, WS_VISIBLE | SS_LEFT, 0},
    {"ComboBox", 0, static_cast<WORD>(cmb1), "", 62, 143, 152, 80, WS_VISIBLE | WS_TABSTOP | CBS_DROPDOWNLIST, 0},
    {"Button", 0, IDOK, "&Open", 220, 125, 50, 14, WS_VISIBLE | WS_TABSTOP | BS_DEFPUSHBUTTON, 0},
    {"Button", 0, IDCANCEL, "Cancel", 220, 143, 50, 14, WS_VISIBLE | WS_TABSTOP, 0},
};
constexpr std::size_t kListItem = 2;
constexpr std::size_t kOkItem = 7;

// The hook's own (invisible) child dialog under OFN_EXPLORER.
const DLGTEMPLATE kHookTemplate = {WS_CHILD | DS_CONTROL, 0, 0, 0, 0, 0, "", nullptr, 0, nullptr, 0, nullptr};

struct FileDialog {
    OPENFILENAMEA* ofn = nullptr;
    bool save = false;
    std::string folder;
    std::string pattern;  // typed "*.x" in place of the filter
    std::vector<FilterEntry> filters;
    int filterIndex = 0;
    std::string defExt;
    HWND dlg = nullptr;
    HWND hookDlg = nullptr;
    DWORD error = 0;

    bool explorerHook() const { return (ofn->Flags & OFN_ENABLEHOOK) && ofn->lpfnHook && (ofn->Flags & OFN_EXPLORER); }
    bool plainHook() const { return (ofn->Flags & OFN_ENABLEHOOK) && ofn->lpfnHook && !(ofn->Flags & OFN_EXPLORER); }
};

const char kStateProp[] = "corvane.filedialog";

FileDialog* stateOf(HWND dlg) { return static_cast<FileDialog*>(GetPropA(dlg, kStateProp)); }

std::string itemText(HWND dlg, int id)
{
    const int n = GetWindowTextLengthA(GetDlgItem(dlg, id));
    std::string s(static_cast<std::size_t>(std::max(0, n)) + 1, '\0');
    GetDlgItemTextA(dlg, id, s.data(), static_cast<int>(s.size()));
    s.resize(std::strlen(s.c_str()));
    return s;
}

// A caller's string of at most `size` bytes, NUL or not.
std::string bounded(const char* s, std::size_t size)
{
    if (!s)
        return {};
    std::size_t n = 0;
    while (n < size && s[n] != '\0')
        ++n;
    return std::string(s, n);
}

LRESULT notifyHook(FileDialog& s, UINT code)
{
    OFNOTIFYA n{};
    n.hdr = NMHDR{s.dlg, 0, code};
    n.lpOFN = s.ofn;
    if (s.hookDlg && IsWindow(s.hookDlg))
        return SendMessageA(s.hookDlg, WM_NOTIFY, 0, reinterpret_cast<LPARAM>(&n));
    if (s.plainHook())
        return static_cast<LRESULT>(s.ofn->lpfnHook(s.dlg, WM_NOTIFY, 0, reinterpret_cast<LPARAM>(&n)));
    return 0;
}

const std::vector<std::string>* activePatterns(const FileDialog& s)
{
    if (s.filterIndex >= 0 && s.filterIndex < static_cast<int>(s.filters.size()))
        return &s.filters[static_cast<std::size_t>(s.filterIndex)].patterns;
    return nullptr;
}

void refresh(FileDialog& s, bool folderChanged)
{
    HWND list = GetDlgItem(s.dlg, lst1);
    SendMessageA(list, LB_RESETCONTENT, 0, 0);
    const std::vector<std::string>* patterns = activePatterns(s);
    for (const FolderEntry& e : FolderPath::list(s.folder)) {
        if (!e.folder) {
            if (!s.pattern.empty() ? !FileFilter::matches(s.pattern, e.name)
                                   : (patterns && !FileFilter::matchesAny(*patterns, e.name)))
                continue;
        }
        const std::string shown = e.folder ? e.name + kFolderTag : e.name;
        const LRESULT at = SendMessageA(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(shown.c_str()));
        SendMessageA(list, LB_SETITEMDATA, static_cast<WPARAM>(at), e.folder ? 1 : 0);
    }
    SetDlgItemTextA(s.dlg, stc1, s.folder.c_str());
    if (folderChanged)
        notifyHook(s, CDN_FOLDERCHANGE);
}

void changeFolder(FileDialog& s, const std::string& folder)
{
    s.folder = folder;
    refresh(s, true);
}

// The list entry's name (without the folder tag) and whether it is a folder.
std::pair<std::string, bool> entryAt(HWND list, int index)
{
    const LRESULT len = SendMessageA(list, LB_GETTEXTLEN, static_cast<WPARAM>(index), 0);
    if (len < 0)
        return {{}, false};
    std::string t(static_cast<std::size_t>(len) + 1, '\0');
    SendMessageA(list, LB_GETTEXT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(t.data()));
    t.resize(static_cast<std::size_t>(len));
    const bool folder = SendMessageA(list, LB_GETITEMDATA, static_cast<WPARAM>(index), 0) == 1;
    if (folder && !t.empty())
        t.pop_back();
    return {t, folder};
}

std::vector<int> selectedIndices(HWND list, bool multi)
{
    if (!multi) {
        const LRESULT i = SendMessageA(list, LB_GETCURSEL, 0, 0);
        return i >= 0 ? std::vector<int>{static_cast<int>(i)} : std::vector<int>{};
    }
    const LRESULT n = SendMessageA(list, LB_GETSELCOUNT, 0, 0);
    std::vector<int> out(static_cast<std::size_t>(std::max<LRESULT>(0, n)));
    if (!out.empty())
        SendMessageA(list, LB_GETSELITEMS, static_cast<WPARAM>(out.size()), reinterpret_cast<LPARAM>(out.data()));
    return out;
}

void selectionChanged(FileDialog& s)
{
    HWND list = GetDlgItem(s.dlg, lst1);
    std::vector<std::string> files;
    for (int i : selectedIndices(list, (s.ofn->Flags & OFN_ALLOWMULTISELECT) != 0)) {
        auto [name, folder] = entryAt(list, i);
        if (!folder)
            files.push_back(name);
    }
    if (!files.empty())
        SetDlgItemTextA(s.dlg, edt1, FileChoice::joinNames(files).c_str());
    notifyHook(s, CDN_SELCHANGE);
}

// Writes an accepted choice into the caller's buffers; false when they are too small.
bool deliver(FileDialog& s, std::string folder, std::vector<std::string> names)
{
    OPENFILENAMEA& ofn = *s.ofn;
    const bool multi = (ofn.Flags & OFN_ALLOWMULTISELECT) != 0;
    // Shortcuts chosen in an Open dialog stand for their targets.
    if (!s.save && !(ofn.Flags & OFN_NODEREFERENCELINKS) && names.size() == 1) {
        const std::string path = FolderPath::child(folder, names.front());
        const std::string ext = FolderPath::extension(names.front());
        if (ext.size() == 3 && (ext == "lnk" || ext == "LNK" || ext == "Lnk" || ext == "pif" || ext == "PIF")) {
            const std::string target = shell::ShellLink::resolve(path);
            if (target != path && !target.empty() && target.front() == '/') {
                folder = FolderPath::parent(target);
                names = {FolderPath::name(target)};
            }
        }
    }
    const FileResult r = FileChoice::compose(folder, names, multi);
    if (!ofn.lpstrFile || r.bytes.size() > ofn.nMaxFile) {
        // The size needed goes in the first two bytes, as the platform reports it.
        if (ofn.lpstrFile && ofn.nMaxFile >= 2) {
            const std::size_t need = std::min<std::size_t>(r.bytes.size(), 0xFFFF);
            ofn.lpstrFile[0] = static_cast<char>(need & 0xFF);
            ofn.lpstrFile[1] = static_cast<char>((need >> 8) & 0xFF);
        }
        s.error = FNERR_BUFFERTOOSMALL;
        return false;
    }
    std::memcpy(ofn.lpstrFile, r.bytes.data(), r.bytes.size());
    ofn.nFileOffset = r.fileOffset;
    ofn.nFileExtension = r.extensionOffset;
    ofn.nFilterIndex = static_cast<DWORD>(s.filterIndex + 1);
    if (ofn.lpstrFileTitle && ofn.nMaxFileTitle > 0) {
        const std::string& title = names.front();
        const std::size_t n = std::min<std::size_t>(title.size(), ofn.nMaxFileTitle - 1);
        std::memcpy(ofn.lpstrFileTitle, title.data(), n);
        ofn.lpstrFileTitle[n] = '\0';
    }
    if (!s.defExt.empty() && !FolderPath::extension(names.front()).empty() &&
        FolderPath::extension(names.front()) != s.defExt)
        ofn.Flags |= OFN_EXTENSIONDIFFERENT;
    if (!(ofn.Flags & OFN_NOCHANGEDIR)) {
        // The platform makes the chosen folder the current one.
        // A folder removed meanwhile leaves the current one as it was.
        [[maybe_unused]] const int changed = chdir(folder.c_str());
    }
    return true;
}

void pressOk(FileDialog& s)
{
    const std::string text = itemText(s.dlg, edt1);
    FileOutcome o = FileChoice::evaluate({s.folder, text, s.save, s.ofn->Flags, s.defExt});
    char title[256] = "";
    GetWindowTextA(s.dlg, title, sizeof title);
    switch (o.kind) {
    case FileOutcome::Nothing: {
        // With an empty field, OK opens a selected folder.
        HWND list = GetDlgItem(s.dlg, lst1);
        const auto sel = selectedIndices(list, (s.ofn->Flags & OFN_ALLOWMULTISELECT) != 0);
        if (sel.size() == 1) {
            auto [name, folder] = entryAt(list, sel.front());
            if (folder)
                changeFolder(s, FolderPath::child(s.folder, name));
        }
        return;
    }
    case FileOutcome::ChangeFolder:
        s.pattern = o.pattern;
        SetDlgItemTextA(s.dlg, edt1, o.pattern.c_str());
        changeFolder(s, o.folder);
        return;
    case FileOutcome::ApplyPattern:
        s.pattern = o.pattern;
        refresh(s, false);
        return;
    case FileOutcome::Refuse:
        MessageBoxA(s.dlg, o.message.c_str(), title, MB_OK | MB_ICONEXCLAMATION);
        return;
    case FileOutcome::AskOverwrite:
        if (MessageBoxA(s.dlg, o.message.c_str(), title, MB_YESNO | MB_ICONEXCLAMATION) != IDYES)
            return;
        break;
    case FileOutcome::Accept:
        break;
    }
    // The hook sees the choice first and may keep the dialog open.
    const FileResult preview = FileChoice::compose(o.folder, o.names, false);
    if (s.explorerHook() || s.plainHook()) {
        std::string keep = preview.bytes;
        OFNOTIFYA n{};
        n.hdr = NMHDR{s.dlg, 0, CDN_FILEOK};
        n.lpOFN = s.ofn;
        n.pszFile = keep.data();
        LRESULT refused = 0;
        if (s.hookDlg && IsWindow(s.hookDlg))
            refused = SendMessageA(s.hookDlg, WM_NOTIFY, 0, reinterpret_cast<LPARAM>(&n));
        else
            refused = static_cast<LRESULT>(s.ofn->lpfnHook(s.dlg, WM_NOTIFY, 0, reinterpret_cast<LPARAM>(&n)));
        if (refused)
            return;
    }
    const bool fits = deliver(s, o.folder, o.names);
    EndDialog(s.dlg, fits ? IDOK : IDCANCEL);
}

// Answers a CDM_* text request: copy into (size, buffer), return the size needed.
LRESULT answerText(const std::string& text, WPARAM size, LPARAM buffer)
{
    char* out = reinterpret_cast<char*>(buffer);
    if (out && size > 0) {
        const std::size_t n = std::min<std::size_t>(text.size(), size - 1);
        std::memcpy(out, text.data(), n);
        out[n] = '\0';
    }
    return static_cast<LRESULT>(text.size() + 1);
}

bool dialogMessage(FileDialog& s, UINT msg, WPARAM wParam, LPARAM lParam, LRESULT& result)
{
    switch (msg) {
    case CDM_GETSPEC:
        result = answerText(itemText(s.dlg, edt1), wParam, lParam);
        return true;
    case CDM_GETFILEPATH: {
        const std::vector<std::string> names = FileChoice::splitNames(itemText(s.dlg, edt1));
        std::string path = s.folder;
        if (names.size() == 1)
            path = FolderPath::join(s.folder, names.front());
        else if (names.size() > 1)
            path = FolderPath::child(s.folder, names.front());
        result = answerText(path, wParam, lParam);
        return true;
    }
    case CDM_GETFOLDERPATH:
        result = answerText(s.folder, wParam, lParam);
        return true;
    case CDM_SETCONTROLTEXT:
        SetDlgItemTextA(s.dlg, static_cast<int>(wParam), lParam ? reinterpret_cast<LPCSTR>(lParam) : "");
        result = 0;
        return true;
    case CDM_HIDECONTROL:
        ShowWindow(GetDlgItem(s.dlg, static_cast<int>(wParam)), SW_HIDE);
        result = 0;
        return true;
    case CDM_SETDEFEXT:
        s.defExt = lParam ? reinterpret_cast<LPCSTR>(lParam) : "";
        if (!s.defExt.empty() && s.defExt.front() == '.')
            s.defExt.erase(0, 1);
        result = 0;
        return true;
    default:
        return false;
    }
}

INT_PTR CALLBACK hookHostProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    // The hook's child dialog: every message goes to the caller's hook.
    auto* ofn = reinterpret_cast<OPENFILENAMEA*>(GetPropA(hwnd, kStateProp));
    if (msg == WM_INITDIALOG) {
        ofn = reinterpret_cast<OPENFILENAMEA*>(lParam);
        SetPropA(hwnd, kStateProp, ofn);
    }
    if (!ofn || !ofn->lpfnHook)
        return FALSE;
    return static_cast<INT_PTR>(ofn->lpfnHook(hwnd, msg, wParam, lParam));
}

void initialise(FileDialog& s)
{
    OPENFILENAMEA& ofn = *s.ofn;
    s.filters = FileFilter::parse(ofn.lpstrFilter);
    s.filterIndex = std::clamp<int>(static_cast<int>(ofn.nFilterIndex) - 1, 0,
                                    std::max(0, static_cast<int>(s.filters.size()) - 1));
    HWND combo = GetDlgItem(s.dlg, cmb1);
    for (const FilterEntry& f : s.filters)
        SendMessageA(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(f.description.c_str()));
    SendMessageA(combo, CB_SETCURSEL, static_cast<WPARAM>(s.filterIndex), 0);

    // The initial folder: the caller's, else the initial name's, else the current one.
    std::string name = bounded(ofn.lpstrFile, ofn.nMaxFile);
    std::string folder;
    if (ofn.lpstrInitialDir && *ofn.lpstrInitialDir) {
        const std::string dir = FolderPath::join(crt::FullPath(""), bounded(ofn.lpstrInitialDir, MAX_PATH * 4));
        if (FolderPath::isFolder(dir))
            folder = dir;
    }
    if (name.find('/') != std::string::npos) {
        const std::string full = FolderPath::join(folder.empty() ? crt::FullPath("") : folder, name);
        if (folder.empty() && FolderPath::isFolder(FolderPath::parent(full)))
            folder = FolderPath::parent(full);
        name = FolderPath::name(full);
    }
    if (folder.empty())
        folder = crt::FullPath("");
    s.folder = folder;
    SetDlgItemTextA(s.dlg, edt1, name.c_str());
    if (s.save)
        SetDlgItemTextA(s.dlg, IDOK, "&Save");
    refresh(s, false);
}

INT_PTR CALLBACK fileDialogProc(HWND dlg, UINT msg, WPARAM wParam, LPARAM lParam)
{
    FileDialog* s = stateOf(dlg);
    if (msg == WM_INITDIALOG) {
        s = reinterpret_cast<FileDialog*>(lParam);
        s->dlg = dlg;
        SetPropA(dlg, kStateProp, s);
        initialise(*s);
        if (s->explorerHook())
            s->hookDlg = CreateDialogIndirectParamA(nullptr, &kHookTemplate, dlg, hookHostProc,
                                                   reinterpret_cast<LPARAM>(s->ofn));
        else if (s->plainHook())
            s->ofn->lpfnHook(dlg, WM_INITDIALOG, wParam, reinterpret_cast<LPARAM>(s->ofn));
        notifyHook(*s, CDN_FOLDERCHANGE);
        notifyHook(*s, CDN_INITDONE);
        HWND edit = GetDlgItem(dlg, edt1);
        SetFocus(edit);
        SendMessageA(edit, EM_SETSEL, 0, -1);
        return FALSE;
    }
    if (!s)
        return FALSE;
    if (s->plainHook() && msg != WM_NOTIFY && s->ofn->lpfnHook(dlg, msg, wParam, lParam))
        return TRUE;
    LRESULT result = 0;
    if (dialogMessage(*s, msg, wParam, lParam, result)) {
        SetWindowLongPtrA(dlg, DWLP_MSGRESULT, result);
        return TRUE;
    }
    switch (msg) {
    case WM_COMMAND: {
        const int id = LOWORD(wParam), code = HIWORD(wParam);
        if (id == IDOK && code == BN_CLICKED) {
            pressOk(*s);
        } else if (id == IDCANCEL && code == BN_CLICKED) {
            EndDialog(dlg, IDCANCEL);
        } else if (id == psh1 && code == BN_CLICKED) {
            changeFolder(*s, FolderPath::parent(s->folder));
        } else if (id == lst1 && code == LBN_SELCHANGE) {
            selectionChanged(*s);
        } else if (id == lst1 && code == LBN_DBLCLK) {
            HWND list = GetDlgItem(dlg, lst1);
            const LRESULT caret = SendMessageA(list, LB_GETCURSEL, 0, 0);
            if (caret >= 0) {
                auto [name, folder] = entryAt(list, static_cast<int>(caret));
                if (folder) {
                    changeFolder(*s, FolderPath::child(s->folder, name));
                } else {
                    SetDlgItemTextA(dlg, edt1, name.c_str());
                    pressOk(*s);
                }
            }
        } else if (id == cmb1 && code == CBN_SELCHANGE) {
            s->filterIndex = static_cast<int>(SendDlgItemMessageA(dlg, cmb1, CB_GETCURSEL, 0, 0));
            s->pattern.clear();
            refresh(*s, false);
            notifyHook(*s, CDN_TYPECHANGE);
        } else {
            return FALSE;
        }
        return TRUE;
    }
    case WM_DESTROY:
        RemovePropA(dlg, kStateProp);
        return FALSE;
    default:
        return FALSE;
    }
}

BOOL run(OPENFILENAMEA* ofn, bool save)
{
    setCommDlgError(0);
    if (!ofn || ofn->lStructSize < offsetof(OPENFILENAMEA, pvReserved)) {
        setCommDlgError(CDERR_STRUCTSIZE);
        return FALSE;
    }
    if (ofn->hwndOwner && !IsWindow(ofn->hwndOwner)) {
        setCommDlgError(CDERR_DIALOGFAILURE);
        return FALSE;
    }
    FileDialog s;
    s.ofn = ofn;
    s.save = save;
    s.defExt = bounded(ofn->lpstrDefExt, 16);
    if (!s.defExt.empty() && s.defExt.front() == '.')
        s.defExt.erase(0, 1);

    std::vector<DLGITEMTEMPLATE> items(std::begin(kItems), std::end(kItems));
    if (ofn->Flags & OFN_ALLOWMULTISELECT)
        items[kListItem].style |= LBS_EXTENDEDSEL;
    if (save)
        items[kOkItem].text = "&Save";
    const std::string title = ofn->lpstrTitle ? bounded(ofn->lpstrTitle, 1024) : (save ? "Save As" : "Open");
    const DLGTEMPLATE tmpl = {WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_VISIBLE | DS_MODALFRAME | DS_SETFONT | DS_CENTER,
                              0, 0, 0, 277, 164, title.c_str(), "Tahoma", 8, items.data(),
                              static_cast<int>(items.size()), nullptr};
    const INT_PTR r = DialogBoxIndirectParamA(nullptr, &tmpl, ofn->hwndOwner, fileDialogProc, reinterpret_cast<LPARAM>(&s));
    if (r < 0) {
        setCommDlgError(CDERR_DIALOGFAILURE);
        return FALSE;
    }
    setCommDlgError(s.error);
    return r == IDOK ? TRUE : FALSE;
}

}  // namespace
}  // namespace corvane::commdlg

BOOL GetOpenFileNameA(LPOPENFILENAMEA ofn) { return corvane::commdlg::run(ofn, false); }
BOOL GetSaveFileNameA(LPOPENFILENAMEA ofn) { return corvane::commdlg::run(ofn, true); }
