/*
 * Describes the program's dialogs, File menu, strings, icon and cursor as static tables, and
 * registers them under their resource ids in one call. MainDialogTemplate and AboutBoxTemplate
 * return the same objects that RegisterResources registers under IDD_PROFILEGEN_DIALOG and
 * IDD_ABOUTBOX.
 */
#include "res/ProfilegenResources.h"

#include "res/Resource.h"

#include "platform/afx/AfxResources.h"
#include "platform/controls/ControlsApi.h"
#include "platform/gdi/EmbeddedImages.h"

namespace profilegen::res {

namespace {

// The predefined class atoms for static and button controls, which a dialog item may name in place
// of a class string.
constexpr WORD kStaticClass = 0x82;
constexpr WORD kButtonClass = 0x80;

// The main window holds no controls of its own: the setting tree is made at
// initialisation over the whole client area. No sizing border and no
// minimise or maximise box, so the user cannot resize it.
const DLGTEMPLATE kMainDialog = {DS_MODALFRAME | WS_POPUP | WS_VISIBLE | WS_CAPTION | WS_SYSMENU | DS_SETFONT,
                                 WS_EX_APPWINDOW,
                                 0,
                                 0,
                                 320,
                                 298,
                                 "Corvane Profile Generator",
                                 "MS Sans Serif",
                                 8,
                                 nullptr,
                                 0,
                                 nullptr};

const DLGITEMTEMPLATE kAboutItems[] = {
    // The static control loads icon 128 named by its text.
    {nullptr, kStaticClass, WORD(IDC_STATIC), "#128", 11, 17, 20, 20, WS_CHILD | WS_VISIBLE | SS_ICON, 0},
    {nullptr, kStaticClass, WORD(IDC_STATIC), "Profile Generator January 2010", 40, 10, 119, 8,
     WS_CHILD | WS_VISIBLE | SS_LEFT | SS_NOPREFIX, 0},
    {nullptr, kStaticClass, WORD(IDC_STATIC), "Corvane branding tools", 40, 25, 119, 8, WS_CHILD | WS_VISIBLE | SS_LEFT,
     0},
    {nullptr, kButtonClass, IDOK, "OK", 178, 7, 50, 14,
     WS_CHILD | WS_VISIBLE | WS_GROUP | WS_TABSTOP | BS_DEFPUSHBUTTON, 0},
};

// The item count is taken from the array itself, so an item added to kAboutItems is counted with
// no other change.
const DLGTEMPLATE kAboutBox = {DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_SETFONT,
                               0,
                               0,
                               0,
                               235,
                               55,
                               "About Corvane Profile Generator",
                               "MS Sans Serif",
                               8,
                               kAboutItems,
                               static_cast<int>(std::size(kAboutItems)),
                               nullptr};

// Separators carry no id and no text; each string item's id is the command that its menu choice
// sends.
const AFX_MENUITEM kFileMenuItems[] = {
    {MF_STRING, ID_OPEN_SETTINGS, "Open Settings", {}},
    {MF_SEPARATOR, 0, nullptr, {}},
    {MF_STRING, ID_SAVE_SETTINGS, "Save", {}},
    {MF_STRING, ID_SAVE_SETTINGS_AS, "Save As...", {}},
    {MF_SEPARATOR, 0, nullptr, {}},
    {MF_STRING, ID_REFRESH_SETTINGS, "Refresh", {}},
    {MF_STRING, ID_CLEAR_SETTINGS, "Clear Settings", {}},
};

// A menu of one pop-up whose items are kFileMenuItems.
const AFX_MENUITEM kFileMenu[] = {
    {MF_POPUP, 0, "File Menu", kFileMenuItems},
};

struct StringEntry {
    UINT id;
    LPCSTR text;
};

// The command prompts have no status line to show them; they are kept so
// the table is complete.
const StringEntry kStrings[] = {
    {IDS_ABOUTBOX, "&About Corvane Profile Generator"},
    {ID_SAVE_SETTINGS, "Save"},
    {ID_SAVE_SETTINGS_AS, "Save As..."},
    {ID_OPEN_SETTINGS, "Open"},
    {ID_REFRESH_SETTINGS, "Reload current file."},
    {ID_CLEAR_SETTINGS, "Clear Settings"},
};

}  // namespace

const DLGTEMPLATE& MainDialogTemplate() { return kMainDialog; }
const DLGTEMPLATE& AboutBoxTemplate() { return kAboutBox; }

void RegisterResources()
{
    using corvane::gdi::EmbeddedImages;
    AfxRegisterDialogTemplate(IDD_PROFILEGEN_DIALOG, &kMainDialog);
    AfxRegisterDialogTemplate(IDD_ABOUTBOX, &kAboutBox);
    AfxRegisterMenu(IDR_FILE_MENU, kFileMenu);
    // Each entry is registered under its own id, so a command id also serves as the id of that
    // command's prompt string.
    for (const StringEntry& s : kStrings)
        AfxRegisterString(s.id, s.text);
    // The icon is built from the embedded .ico bytes. The cursor is registered as a factory that
    // ignores its two size arguments, so each call makes a new cursor of the fixed 32-pixel size.
    EmbeddedImages::add(IMAGE_ICON, IDR_MAINFRAME, EmbeddedImages::fromIcoBytes(AppIconIco()));
    EmbeddedImages::add(IMAGE_CURSOR, IDC_DIVIDER, [](int, int) -> HANDLE { return CreateDividerCursor(); });
}

}  // namespace profilegen::res
