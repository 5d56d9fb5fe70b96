#pragma once
// Resource and command identifiers of profilegen.

#define IDD_ABOUTBOX 100
#define IDS_ABOUTBOX 101
#define IDD_PROFILEGEN_DIALOG 102
#define IDR_MAINFRAME 128
#define IDC_DIVIDER 130
#define IDR_FILE_MENU 136

#define IDC_SETTING_TREE 101

#define ID_SAVE_SETTINGS 32771
#define ID_SAVE_SETTINGS_AS 32772
#define ID_OPEN_SETTINGS 32773
#define ID_REFRESH_SETTINGS 32774
#define ID_CLEAR_SETTINGS 32775

// The system menu's about entry (a multiple of 16, below the system commands).
#define ID_SYSMENU_ABOUT 0x0010

#ifndef IDC_STATIC
#define IDC_STATIC (-1)
#endif
