/*
 * Holds iconswap's two dialogs, its about-box string, its application icon and its version record
 * as constant data, and registers them. The main dialog has one push button, two read-only edits
 * that accept dropped files, and four labels. The about box has an icon, two texts and an OK
 * button. RegisterResources hands both templates, the string and the embedded .ico bytes to the
 * framework and the drawing layer under the ids in Resource.h.
 */
#include "iconswap/res/IconswapResources.h"

#include "platform/afx.h"
#include "platform/gdi/EmbeddedImages.h"

// These two symbols are defined in another translation unit; ApplicationIconBytes pairs them into
// one span.
extern const std::uint8_t kIconswapIcon[];
extern const std::size_t kIconswapIconSize;

namespace corvane::iconswap {

namespace {

constexpr WORD kNoId = 0xFFFF;  // items the program never asks for by id
// Both path edits share this style: read-only, and scrolling sideways for paths wider than the
// field.
constexpr DWORD kEditStyle = WS_VISIBLE | WS_BORDER | WS_TABSTOP | ES_AUTOHSCROLL | ES_READONLY;

// The button and both edits carry their Resource.h ids so the program can reach them. The labels
// carry kNoId.
const DLGITEMTEMPLATE kMainItems[] = {
    {"Button", 0, IDC_CHANGE_BROWSER_ICON, "Change Browser Icon (close browser first)", 8, 69, 281, 14,
     WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON, 0},
    {"Edit", 0, IDC_ICON_FILE, "", 37, 7, 252, 15, kEditStyle, WS_EX_ACCEPTFILES},
    {"Edit", 0, IDC_BROWSER, "", 38, 37, 251, 15, kEditStyle, WS_EX_ACCEPTFILES},
    {"Static", 0, kNoId, "Icon File", 7, 10, 28, 10, WS_VISIBLE | SS_LEFT, 0},
    {"Static", 0, kNoId, "Browser", 8, 39, 31, 10, WS_VISIBLE | SS_LEFT, 0},
    {"Static", 0, kNoId, "ONLY 1 icon per file, 48x48 or less, < 11K.\tDrag-Drop Icon file to load it.", 38, 26, 251, 8,
     WS_VISIBLE | SS_LEFT, 0},
    {"Static", 0, kNoId, "Once you change the browser icon, restart the computer for icons to change systemwide.", 18,
     54, 261, 8, WS_VISIBLE | SS_LEFT, 0},
};

// DS_SETFONT goes with the font name and the point size given below. The item count is worked out
// from the array, so it follows any control added to kMainItems.
const DLGTEMPLATE kMainDialog = {WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_VISIBLE | DS_MODALFRAME | DS_SETFONT,
                                 WS_EX_APPWINDOW,
                                 0,
                                 0,
                                 296,
                                 90,
                                 "Corvane iconswap",
                                 "MS Sans Serif",
                                 8,
                                 kMainItems,
                                 static_cast<int>(sizeof kMainItems / sizeof kMainItems[0]),
                                 nullptr};

// The icon and both texts carry ids, so the about dialog can reach them; OK uses the system's
// IDOK.
const DLGITEMTEMPLATE kAboutItems[] = {
    {"Static", 0, IDC_ABOUT_ICON, "", 11, 17, 20, 20, WS_VISIBLE | SS_ICON, 0},
    {"Static", 0, IDC_ABOUT_VERSION, "iconswap January 2010", 40, 10, 119, 8, WS_VISIBLE | SS_LEFT | SS_NOPREFIX, 0},
    {"Static", 0, IDC_ABOUT_TEXT, "Brands the Corvane browser.", 40, 25, 119, 8, WS_VISIBLE | SS_LEFT, 0},
    {"Button", 0, IDOK, "OK", 178, 7, 50, 14, WS_VISIBLE | WS_TABSTOP | WS_GROUP | BS_DEFPUSHBUTTON, 0},
};

const DLGTEMPLATE kAboutDialog = {WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_VISIBLE | DS_MODALFRAME | DS_SETFONT,
                                  0,
                                  0,
                                  0,
                                  235,
                                  55,
                                  "About iconswap",
                                  "MS Sans Serif",
                                  8,
                                  kAboutItems,
                                  static_cast<int>(sizeof kAboutItems / sizeof kAboutItems[0]),
                                  nullptr};

}  // namespace

const VersionRecord kVersion = {{10, 1, 9, 4}, "January 2010", "Corvane iconswap", "Corvane iconswap"};

const DLGTEMPLATE& MainDialogTemplate() { return kMainDialog; }
const DLGTEMPLATE& AboutDialogTemplate() { return kAboutDialog; }

// The span views the static array rather than copying it, and stays valid for the whole run.
std::span<const std::uint8_t> ApplicationIconBytes() { return {kIconswapIcon, kIconswapIconSize}; }

void RegisterResources()
{
    // Templates are registered by address; they are namespace-scope constants, so the pointers
    // outlive every dialog.
    AfxRegisterDialogTemplate(IDD_ICONSWAP_DIALOG, &kMainDialog);
    AfxRegisterDialogTemplate(IDD_ABOUTBOX, &kAboutDialog);
    AfxRegisterString(IDS_ABOUTBOX, "&About Corvane iconswap...");
    // The .ico bytes are turned into an icon image and stored under IDR_MAINFRAME, which is 128.
    gdi::EmbeddedImages::add(IMAGE_ICON, IDR_MAINFRAME, gdi::EmbeddedImages::fromIcoBytes(ApplicationIconBytes()));
}

}  // namespace corvane::iconswap
