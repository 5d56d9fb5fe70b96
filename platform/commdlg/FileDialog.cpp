// GetOpenFileNameA / GetSaveFileNameA: a modal, resizable dialog from a
// template with a "Look in" list of the current folder's parents, an Up
// button, the current folder's path, one list of folders and files, the
// file-name field, the filter list and a switch for hidden files. What OK
// means is decided by FileChoice; this file moves between the controls, the
// hook and the caller's OPENFILENAMEA.

#include "platform/commdlg/CommDlgApi.h"
#include "platform/commdlg/CommDlgError.h"
#include "platform/commdlg/FileChoice.h"
#include "platform/commdlg/FileFilter.h"
#include "platform/commdlg/FolderPath.h"
#include "platform/commdlg/MessageBox.h"
#include "platform/commdlg/SizeGrip.h"
#include "platform/base/CrtHelpers.h"
#include "platform/gdi/GdiApi.h"
#include "platform/gdi/TextApi.h"
#include "platform/shell/ShellLink.h"

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <optional>
#include <string>
#include <unistd.h>
#include <vector>

namespace corvane::commdlg {
namespace {

constexpr const char* kFolderTag = "/";  // shown after folder names in the list

const DLGITEMTEMPLATE kItems[] = {
    {"Static", 0, static_cast<WORD>(stc4), "Look &in:", 7, 8, 36, 9, WS_VISIBLE | SS_LEFT, 0},
    {"ComboBox", 0, static_cast<WORD>(cmb2), "", 45, 6, 205, 150, WS_VISIBLE | WS_TABSTOP | CBS_DROPDOWNLIST, 0},
    {"Button", 0, static_cast<WORD>(psh1), "&Up", 254, 5, 39, 14, WS_VISIBLE | WS_TABSTOP, 0},
    {"Static", 0, static_cast<WORD>(stc1), "", 7, 23, 286, 9, WS_VISIBLE | SS_LEFT | SS_NOPREFIX, 0},
    {"ListBox", 0, static_cast<WORD>(lst1), "", 7, 35, 286, 105,
     WS_VISIBLE | WS_TABSTOP | WS_VSCROLL | LBS_NOTIFY | LBS_NOINTEGRALHEIGHT, WS_EX_CLIENTEDGE},
    {"Static", 0, static_cast<WORD>(stc3), "File &name:", 7, 148, 50, 9, WS_VISIBLE | SS_LEFT, 0},
    {"Edit", 0, static_cast<WORD>(edt1), "", 62, 146, 170, 12, WS_VISIBLE | WS_TABSTOP | ES_AUTOHSCROLL,
     WS_EX_CLIENTEDGE},
    {"Static", 0, static_cast<WORD>(stc2), "Files of &type:", 7, 165, 52, 9, WS_VISIBLE | SS_LEFT, 0},
    {"ComboBox", 0, static_cast<WORD>(cmb1), "", 62, 163, 170, 80, WS_VISIBLE | WS_TABSTOP | CBS_DROPDOWNLIST, 0},
    {"Button", 0, static_cast<WORD>(chx2), "Show &hidden files", 62, 180, 120, 10,
     WS_VISIBLE | WS_TABSTOP | BS_AUTOCHECKBOX, 0},
    {"Button", 0, IDOK, "&Open", 238, 145, 55, 14, WS_VISIBLE | WS_TABSTOP | BS_DEFPUSHBUTTON, 0},
    {"Button", 0, IDCANCEL, "Cancel", 238, 163, 55, 14, WS_VISIBLE | WS_TABSTOP, 0},
};
constexpr std::size_t kListItem = 4;
constexpr std::size_t kOkItem = 10;
constexpr int kTemplateWidth = 300, kTemplateHeight = 196;
constexpr int kGripId = 0x04FF;

// How a control follows the dialog's size: its left and right edges, its
// top and bottom edges, each fixed to the near side or moving with the far one.
enum Anchor : unsigned {
    kMoveX = 1,     // left and right move with the right edge
    kStretchX = 2,  // right moves with the right edge
    kMoveY = 4,
    kStretchY = 8,
};
struct Placement {
    int id;
    unsigned anchor;
};
constexpr Placement kPlacements[] = {
    {cmb2, kStretchX},
    {psh1, kMoveX},
    {stc1, kStretchX},
    {lst1, kStretchX | kStretchY},
    {stc3, kMoveY},
    {edt1, kMoveY | kStretchX},
    {stc2, kMoveY},
    {cmb1, kMoveY | kStretchX},
    {chx2, kMoveY},
    {IDOK, kMoveX | kMoveY},
    {IDCANCEL, kMoveX | kMoveY},
    {kGripId, kMoveX | kMoveY},
};

// Private messages to the dialog.
constexpr UINT kMsgUnreadable = WM_APP + 0x51;  // the first folder couldn't be read
constexpr UINT kMsgLookIn = WM_APP + 0x52;      // a "Look in" entry was chosen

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
    bool showHidden = false;
    // The last thing picked in the list was one folder: OK opens it, even
    // though the name field still holds an earlier file name.
    bool folderPicked = false;
    std::vector<std::string> lookIn;  // the paths behind the "Look in" entries
    // Layout: each control's rectangle at the template's size.
    struct Placed {
        int id;
        unsigned anchor;
        RECT rect;
    };
    std::vector<Placed> placed;
    SIZE baseClient{};
    SIZE minWindow{};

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

std::string dialogTitle(HWND dlg)
{
    char title[256] = "";
    GetWindowTextA(dlg, title, sizeof title);
    return title;
}

void tellUnreadable(FileDialog& s, const std::string& folder, const std::string& why)
{
    const std::string text = folder + " is not accessible.\n\n" + why + ".";
    MessageBoxA(s.dlg, text.c_str(), dialogTitle(s.dlg).c_str(), MB_OK | MB_ICONERROR);
}

// The "Look in" list: Home, then "/" and every folder down to the current
// one, the current one selected. The entries are bare names: the closed
// field shows the selected entry's text as it is, so indentation by spaces
// would push the current folder's name off to the right there; the order
// alone tells the nesting.
void fillLookIn(FileDialog& s)
{
    HWND combo = GetDlgItem(s.dlg, cmb2);
    SendMessageA(combo, CB_RESETCONTENT, 0, 0);
    s.lookIn.clear();
    auto add = [&](const std::string& label, const std::string& path) {
        SendMessageA(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(label.c_str()));
        s.lookIn.push_back(path);
    };
    add("Home", FolderPath::home());
    for (const std::string& step : FolderPath::ancestry(s.folder))
        add(step == "/" ? std::string("/") : FolderPath::name(step), step);
    SendMessageA(combo, CB_SETCURSEL, s.lookIn.size() - 1, 0);
}

// Lists `folder` with the active filter; false (and nothing changed) when it
// can't be read.
bool fill(FileDialog& s, const std::string& folder, std::string& why)
{
    const FolderListing listing = FolderPath::list(folder, ListOptions{false, s.showHidden});
    if (!listing.readable) {
        why = listing.error;
        return false;
    }
    HWND list = GetDlgItem(s.dlg, lst1);
    SendMessageA(list, WM_SETREDRAW, FALSE, 0);
    SendMessageA(list, LB_RESETCONTENT, 0, 0);
    const std::vector<std::string>* patterns = activePatterns(s);
    for (const FolderEntry& e : listing.entries) {
        if (!e.folder) {
            if (!s.pattern.empty() ? !FileFilter::matches(s.pattern, e.name)
                                   : (patterns && !FileFilter::matchesAny(*patterns, e.name)))
                continue;
        }
        const std::string shown = e.folder ? e.name + kFolderTag : e.name;
        // Appended, not added: the list keeps FolderPath's order.
        const LRESULT at = SendMessageA(list, LB_INSERTSTRING, static_cast<WPARAM>(-1),
                                        reinterpret_cast<LPARAM>(shown.c_str()));
        SendMessageA(list, LB_SETITEMDATA, static_cast<WPARAM>(at), e.folder ? 1 : 0);
    }
    SendMessageA(list, WM_SETREDRAW, TRUE, 0);
    InvalidateRect(list, nullptr, TRUE);
    s.folderPicked = false;
    return true;
}

void showFolder(FileDialog& s, const std::string& folder, bool changed)
{
    s.folder = folder;
    SetDlgItemTextA(s.dlg, stc1, s.folder.c_str());
    fillLookIn(s);
    if (changed)
        notifyHook(s, CDN_FOLDERCHANGE);
}

void refresh(FileDialog& s);

// Opens `folder`; an unreadable one is reported and the dialog stays where it was.
bool changeFolder(FileDialog& s, const std::string& folder)
{
    std::string why;
    if (!fill(s, folder, why)) {
        tellUnreadable(s, folder, why);
        refresh(s);  // what led there may be stale (a folder removed meanwhile)
        return false;
    }
    showFolder(s, folder, true);
    return true;
}

// Lists the current folder again. One that can no longer be read is
// reported, and the dialog goes up to the nearest folder that can.
void refresh(FileDialog& s)
{
    std::string why;
    if (fill(s, s.folder, why))
        return;
    tellUnreadable(s, s.folder, why);
    std::string up = s.folder;
    while (up != "/") {
        up = FolderPath::parent(up);
        std::string ignored;
        if (fill(s, up, ignored))
            break;
    }
    showFolder(s, up, true);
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
    int folders = 0;
    for (int i : selectedIndices(list, (s.ofn->Flags & OFN_ALLOWMULTISELECT) != 0)) {
        auto [name, folder] = entryAt(list, i);
        if (folder)
            ++folders;
        else
            files.push_back(name);
    }
    if (!files.empty())
        SetDlgItemTextA(s.dlg, edt1, FileChoice::joinNames(files).c_str());
    // Set after the name field changed: its EN_CHANGE clears the flag.
    s.folderPicked = files.empty() && folders == 1;
    notifyHook(s, CDN_SELCHANGE);
}

// An Open dialog's shortcut stands for its target.
void resolveShortcut(const FileDialog& s, std::string& folder, std::vector<std::string>& names)
{
    if (s.save || (s.ofn->Flags & OFN_NODEREFERENCELINKS) || names.size() != 1)
        return;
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

// A choice that can't fit the caller's buffer is explained to the user, who
// may then choose a shorter one or cancel; it is never cut short.
bool fitsCaller(FileDialog& s, const FileResult& r, const std::string& folder, const std::vector<std::string>& names)
{
    const OPENFILENAMEA& ofn = *s.ofn;
    if (ofn.lpstrFile && r.bytes.size() <= ofn.nMaxFile)
        return true;
    const std::size_t room = ofn.lpstrFile && ofn.nMaxFile > 0 ? ofn.nMaxFile - 1 : 0;
    std::string text;
    if (names.size() == 1)
        text = FolderPath::child(folder, names.front()) + "\nThe path is too long: it has " +
               std::to_string(r.bytes.size() - 1) + " characters, and this program accepts at most " +
               std::to_string(room) + ".\nChoose a shorter name or folder.";
    else
        text = "Too many files are chosen at once: their names need " + std::to_string(r.bytes.size()) +
               " characters, and this program accepts at most " + std::to_string(room) + ".\nChoose fewer files.";
    MessageBoxA(s.dlg, text.c_str(), dialogTitle(s.dlg).c_str(), MB_OK | MB_ICONEXCLAMATION);
    return false;
}

// Writes an accepted choice into the caller's buffers (which fitsCaller checked).
void deliver(FileDialog& s, const std::string& folder, const std::vector<std::string>& names, const FileResult& r)
{
    OPENFILENAMEA& ofn = *s.ofn;
    std::memcpy(ofn.lpstrFile, r.bytes.data(), r.bytes.size());
    ofn.nFileOffset = r.fileOffset;
    ofn.nFileExtension = r.extensionOffset;
    ofn.nFilterIndex = static_cast<DWORD>(s.filterIndex + 1);
    if (ofn.lpstrFileTitle && ofn.nMaxFileTitle > 0) {
        // The title is cut at a character boundary when its buffer is short.
        const std::string& title = names.front();
        std::size_t n = std::min<std::size_t>(title.size(), ofn.nMaxFileTitle - 1);
        while (n > 0 && n < title.size() && (static_cast<unsigned char>(title[n]) & 0xC0) == 0x80)
            --n;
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
}

// The one folder selected in the list, if that is what is selected.
std::optional<std::string> selectedFolder(FileDialog& s)
{
    HWND list = GetDlgItem(s.dlg, lst1);
    const auto sel = selectedIndices(list, (s.ofn->Flags & OFN_ALLOWMULTISELECT) != 0);
    if (sel.size() != 1)
        return std::nullopt;
    auto [name, folder] = entryAt(list, sel.front());
    if (!folder)
        return std::nullopt;
    return FolderPath::child(s.folder, name);
}

void pressOk(FileDialog& s)
{
    if (s.folderPicked) {
        if (auto folder = selectedFolder(s)) {
            changeFolder(s, *folder);
            return;
        }
    }
    const std::string text = itemText(s.dlg, edt1);
    FileOutcome o = FileChoice::evaluate({s.folder, text, s.save, s.ofn->Flags, s.defExt});
    const std::string title = dialogTitle(s.dlg);
    switch (o.kind) {
    case FileOutcome::Nothing:
        // With an empty field, OK opens a selected folder.
        if (auto folder = selectedFolder(s))
            changeFolder(s, *folder);
        return;
    case FileOutcome::ChangeFolder: {
        const std::string before = s.pattern;
        s.pattern = o.pattern;
        if (changeFolder(s, o.folder))
            SetDlgItemTextA(s.dlg, edt1, o.pattern.c_str());
        else
            s.pattern = before;
        return;
    }
    case FileOutcome::ApplyPattern:
        s.pattern = o.pattern;
        refresh(s);
        return;
    case FileOutcome::Refuse: MessageBoxA(s.dlg, o.message.c_str(), title.c_str(), MB_OK | MB_ICONEXCLAMATION); return;
    case FileOutcome::AskOverwrite:
        // Replacing is the answer that loses data: No is the default, and Escape says No.
        if (messageBox(s.dlg, o.message.c_str(), title.c_str(), MB_YESNO | MB_ICONEXCLAMATION | MB_DEFBUTTON2, IDNO) !=
            IDYES)
            return;
        break;
    case FileOutcome::Accept: break;
    }
    std::string folder = o.folder;
    std::vector<std::string> names = o.names;
    resolveShortcut(s, folder, names);
    const FileResult result = FileChoice::compose(folder, names, (s.ofn->Flags & OFN_ALLOWMULTISELECT) != 0);
    if (!fitsCaller(s, result, folder, names))
        return;
    // The hook sees the choice first and may keep the dialog open.
    if (s.explorerHook() || s.plainHook()) {
        std::string keep = FileChoice::compose(o.folder, o.names, false).bytes;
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
    deliver(s, folder, names, result);
    EndDialog(s.dlg, IDOK);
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
    case CDM_GETSPEC: result = answerText(itemText(s.dlg, edt1), wParam, lParam); return true;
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
    case CDM_GETFOLDERPATH: result = answerText(s.folder, wParam, lParam); return true;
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
    default: return false;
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

// ---- Keys that work wherever the focus is in the dialog ----------------------------
// The controls keep their own keys; these few are taken before them.

const char kOldProcProp[] = "corvane.filedialog.proc";
const char kSwallowCharProp[] = "corvane.filedialog.swallow";

constexpr UINT kKeyUp = 1, kKeyRefresh = 2, kKeyHidden = 3;
constexpr UINT kMsgKey = WM_APP + 0x53;  // wParam: kKey*

bool down(int vk) { return GetKeyState(vk) < 0; }

UINT dialogKey(HWND hwnd, UINT msg, WPARAM vk)
{
    const bool alt = msg == WM_SYSKEYDOWN || down(VK_MENU);
    if (vk == VK_F5 && !alt)
        return kKeyRefresh;
    if (vk == 'H' && down(VK_CONTROL) && !alt)
        return kKeyHidden;
    // Alt+Up closes a dropped combo list, as everywhere; elsewhere it goes up.
    if (vk == VK_UP && alt) {
        const int id = GetDlgCtrlID(hwnd);
        const bool dropped = (id == cmb1 || id == cmb2) && SendMessageA(hwnd, CB_GETDROPPEDSTATE, 0, 0);
        return dropped ? 0 : kKeyUp;
    }
    // Backspace goes up unless it has a name to edit.
    if (vk == VK_BACK && !alt && !down(VK_CONTROL)) {
        if (GetDlgCtrlID(hwnd) != edt1 || GetWindowTextLengthA(hwnd) == 0)
            return kKeyUp;
    }
    return 0;
}

LRESULT CALLBACK keyFilterProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    auto old = reinterpret_cast<WNDPROC>(GetPropA(hwnd, kOldProcProp));
    if (!old)
        return DefWindowProcA(hwnd, msg, wParam, lParam);
    if (msg == WM_KEYDOWN || msg == WM_SYSKEYDOWN) {
        if (const UINT key = dialogKey(hwnd, msg, wParam)) {
            // The character the key may bring (Backspace, Ctrl+H) is not for the control.
            SetPropA(hwnd, kSwallowCharProp, reinterpret_cast<HANDLE>(1));
            SendMessageA(GetParent(hwnd), kMsgKey, key, 0);
            return 0;
        }
    }
    if (msg == WM_CHAR || msg == WM_SYSCHAR) {
        const bool swallow = GetPropA(hwnd, kSwallowCharProp) != nullptr;
        RemovePropA(hwnd, kSwallowCharProp);
        if (swallow && wParam == 0x08)
            return 0;
    }
    if (msg == WM_NCDESTROY) {
        RemovePropA(hwnd, kOldProcProp);
        RemovePropA(hwnd, kSwallowCharProp);
        SetWindowLongPtrA(hwnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(old));
    }
    return CallWindowProcA(old, hwnd, msg, wParam, lParam);
}

void subclass(HWND control, WNDPROC proc)
{
    if (!control)
        return;
    const LONG_PTR old = SetWindowLongPtrA(control, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(proc));
    SetPropA(control, kOldProcProp, reinterpret_cast<HANDLE>(old));
}

// ---- The path label ----------------------------------------------------------------
// A long path loses its middle, not its end: the folder the user is in stays
// readable. The label keeps the whole path as its text.

LRESULT CALLBACK pathLabelProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    auto old = reinterpret_cast<WNDPROC>(GetPropA(hwnd, kOldProcProp));
    if (!old)
        return DefWindowProcA(hwnd, msg, wParam, lParam);
    if (msg == WM_PAINT) {
        PAINTSTRUCT ps;
        HDC hdc = BeginPaint(hwnd, &ps);
        RECT rc;
        GetClientRect(hwnd, &rc);
        FillRect(hdc, &rc, GetSysColorBrush(COLOR_BTNFACE));
        const int n = GetWindowTextLengthA(hwnd);
        std::string text(static_cast<std::size_t>(std::max(0, n)) + 1, '\0');
        GetWindowTextA(hwnd, text.data(), static_cast<int>(text.size()));
        text.resize(std::strlen(text.c_str()));
        HGDIOBJ oldFont = SelectObject(hdc, reinterpret_cast<HFONT>(SendMessageA(hwnd, WM_GETFONT, 0, 0)));
        SetBkMode(hdc, TRANSPARENT);
        SetTextColor(hdc, GetSysColor(COLOR_BTNTEXT));
        DrawTextA(hdc, text.data(), static_cast<int>(text.size()), &rc,
                  DT_LEFT | DT_SINGLELINE | DT_NOPREFIX | DT_PATH_ELLIPSIS);
        SelectObject(hdc, oldFont);
        EndPaint(hwnd, &ps);
        return 0;
    }
    if (msg == WM_NCDESTROY) {
        RemovePropA(hwnd, kOldProcProp);
        SetWindowLongPtrA(hwnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(old));
    }
    return CallWindowProcA(old, hwnd, msg, wParam, lParam);
}

// ---- Layout --------------------------------------------------------------------------

void rememberLayout(FileDialog& s)
{
    RECT cr, wr;
    GetClientRect(s.dlg, &cr);
    GetWindowRect(s.dlg, &wr);
    s.baseClient = SIZE{cr.right, cr.bottom};
    s.minWindow = SIZE{wr.right - wr.left, wr.bottom - wr.top};
    for (const Placement& p : kPlacements) {
        HWND h = GetDlgItem(s.dlg, p.id);
        if (!h)
            continue;
        RECT r;
        GetWindowRect(h, &r);
        MapWindowPoints(nullptr, s.dlg, reinterpret_cast<POINT*>(&r), 2);
        s.placed.push_back({p.id, p.anchor, r});
    }
}

void layout(FileDialog& s, int width, int height)
{
    if (s.placed.empty())
        return;
    const int dx = std::max(0, width - static_cast<int>(s.baseClient.cx));
    const int dy = std::max(0, height - static_cast<int>(s.baseClient.cy));
    for (const FileDialog::Placed& p : s.placed) {
        RECT r = p.rect;
        if (p.anchor & kMoveX)
            OffsetRect(&r, dx, 0);
        if (p.anchor & kStretchX)
            r.right += dx;
        if (p.anchor & kMoveY)
            OffsetRect(&r, 0, dy);
        if (p.anchor & kStretchY)
            r.bottom += dy;
        MoveWindow(GetDlgItem(s.dlg, p.id), r.left, r.top, r.right - r.left, r.bottom - r.top, FALSE);
    }
    InvalidateRect(s.dlg, nullptr, TRUE);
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
        const std::string dir = FolderPath::join(crt::FullPath(""), bounded(ofn.lpstrInitialDir, MAX_PATH * 16));
        if (FolderPath::isFolder(dir))
            folder = dir;
    }
    if (name.find('/') != std::string::npos || name == "~") {
        const std::string full = FolderPath::join(folder.empty() ? crt::FullPath("") : folder, name);
        if (folder.empty() && FolderPath::isFolder(FolderPath::parent(full)))
            folder = FolderPath::parent(full);
        name = FolderPath::name(full);
    }
    if (folder.empty())
        folder = crt::FullPath("");
    SetDlgItemTextA(s.dlg, edt1, name.c_str());
    if (s.save)
        SetDlgItemTextA(s.dlg, IDOK, "&Save");
    std::string why;
    if (!fill(s, folder, why))
        PostMessageA(s.dlg, kMsgUnreadable, 0, 0);  // said once the dialog is up
    showFolder(s, folder, false);

    subclass(GetDlgItem(s.dlg, stc1), pathLabelProc);
    for (int id : {cmb2, psh1, lst1, edt1, cmb1, chx2, IDOK, IDCANCEL})
        subclass(GetDlgItem(s.dlg, id), keyFilterProc);
    SizeGrip::create(s.dlg, kGripId);
    rememberLayout(s);
}

void setHidden(FileDialog& s, bool shown)
{
    s.showHidden = shown;
    CheckDlgButton(s.dlg, chx2, shown ? BST_CHECKED : BST_UNCHECKED);
    refresh(s);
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
        } else if (id == chx2 && code == BN_CLICKED) {
            setHidden(*s, IsDlgButtonChecked(dlg, chx2) == BST_CHECKED);
        } else if (id == lst1 && code == LBN_SELCHANGE) {
            selectionChanged(*s);
        } else if (id == edt1 && code == EN_CHANGE) {
            s->folderPicked = false;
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
            refresh(*s);
            notifyHook(*s, CDN_TYPECHANGE);
        } else if (id == cmb2 && code == CBN_SELCHANGE) {
            // Not while the combo is still telling its own story: go there afterwards.
            PostMessageA(dlg, kMsgLookIn, 0, 0);
        } else {
            return FALSE;
        }
        return TRUE;
    }
    case kMsgLookIn: {
        const LRESULT at = SendDlgItemMessageA(dlg, cmb2, CB_GETCURSEL, 0, 0);
        if (at >= 0 && static_cast<std::size_t>(at) < s->lookIn.size() &&
            s->lookIn[static_cast<std::size_t>(at)] != s->folder) {
            const std::string target = s->lookIn[static_cast<std::size_t>(at)];
            if (!changeFolder(*s, target))
                fillLookIn(*s);  // back to the folder still shown
        }
        return TRUE;
    }
    case kMsgKey:
        if (wParam == kKeyUp)
            changeFolder(*s, FolderPath::parent(s->folder));
        else if (wParam == kKeyRefresh)
            refresh(*s);
        else if (wParam == kKeyHidden)
            setHidden(*s, !s->showHidden);
        return TRUE;
    case kMsgUnreadable: refresh(*s); return TRUE;
    case WM_SIZE: layout(*s, LOWORD(lParam), HIWORD(lParam)); return TRUE;
    case WM_GETMINMAXINFO: {
        auto* mmi = reinterpret_cast<MINMAXINFO*>(lParam);
        if (mmi && s->minWindow.cx > 0) {
            mmi->ptMinTrackSize.x = s->minWindow.cx;
            mmi->ptMinTrackSize.y = s->minWindow.cy;
        }
        return TRUE;
    }
    case WM_DESTROY: RemovePropA(dlg, kStateProp); return FALSE;
    default: return FALSE;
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
                              0,
                              0,
                              0,
                              kTemplateWidth,
                              kTemplateHeight,
                              title.c_str(),
                              "Tahoma",
                              8,
                              items.data(),
                              static_cast<int>(items.size()),
                              nullptr};
    const INT_PTR r = DialogBoxIndirectParamA(nullptr, &tmpl, ofn->hwndOwner, fileDialogProc,
                                              reinterpret_cast<LPARAM>(&s));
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
