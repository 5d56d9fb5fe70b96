#pragma once
// The program's own resources, registered in code at start (the programs'
// res/ folders): dialog templates, menus and strings by id. Icons, cursors
// and bitmaps go to the drawing layer's EmbeddedImages instead.
//
//     AfxRegisterDialogTemplate(IDD_ABOUTBOX, &kAboutBox);
//     AfxRegisterMenu(IDR_FILE_MENU, kFileMenu);
//     AfxRegisterString(101, "&About ...");
//
// Registered data must outlive its use (static data); strings are copied.

#include "platform/win.h"
#include "platform/user/UserApi.h"

#include <span>

// One menu item; a pop-up lists its items in `popup` (flags get MF_POPUP).
struct AFX_MENUITEM {
    UINT flags;  // MF_STRING, MF_SEPARATOR, MF_GRAYED, MF_CHECKED...
    UINT id;     // command id (ignored for pop-ups and separators)
    LPCSTR text;
    std::span<const AFX_MENUITEM> popup;
};

void AfxRegisterDialogTemplate(UINT nIDTemplate, const DLGTEMPLATE* pTemplate);
const DLGTEMPLATE* AfxFindDialogTemplate(UINT nIDTemplate);
// A menu bar whose items are the given entries (usually one pop-up each).
void AfxRegisterMenu(UINT nIDResource, std::span<const AFX_MENUITEM> items);
// A new menu built from the registered entries; null when none is registered.
HMENU AfxLoadMenu(UINT nIDResource);
// CString::LoadString finds these.
void AfxRegisterString(UINT nID, LPCSTR text);
// Forgets every registration (tests).
void AfxClearResources();
