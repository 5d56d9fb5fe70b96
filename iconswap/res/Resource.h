#pragma once
// Resource and control ids of iconswap.

#define IDD_ABOUTBOX 100
#define IDS_ABOUTBOX 101
#define IDD_ICONSWAP_DIALOG 102
#define IDR_MAINFRAME 128

#define IDC_CHANGE_BROWSER_ICON 1000
#define IDC_ICON_FILE 1003
#define IDC_BROWSER 1004
#define IDC_ABOUT_ICON 1010
#define IDC_ABOUT_VERSION 1011
#define IDC_ABOUT_TEXT 1012

// The system-menu command of the about box; the system keeps the low four
// bits of a command id for itself.
#define ID_SYSMENU_ABOUT 0x0010
