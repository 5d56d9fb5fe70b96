#pragma once
// Framework classes, on top of the facade.
//
// A program defines one CWinApp-derived object and calls AfxWinMain with the
// host it runs on; it registers its dialog templates, menus and strings with
// AfxRegisterDialogTemplate / AfxRegisterMenu / AfxRegisterString and its
// icons with the drawing layer's EmbeddedImages before creating windows.
#include "platform/win.h"
#include "platform/base/BaseAfx.h"
#include "platform/afx/AfxResources.h"
#include "platform/afx/CButton.h"
#include "platform/afx/CClientDC.h"
#include "platform/afx/CColorDialog.h"
#include "platform/afx/CComboBox.h"
#include "platform/afx/CDC.h"
#include "platform/afx/CDataExchange.h"
#include "platform/afx/CDialog.h"
#include "platform/afx/CEdit.h"
#include "platform/afx/CFileDialog.h"
#include "platform/afx/CFileFind.h"
#include "platform/afx/CListBox.h"
#include "platform/afx/CMenu.h"
#include "platform/afx/CNotSupportedException.h"
#include "platform/afx/CPaintDC.h"
#include "platform/afx/CStatic.h"
#include "platform/afx/CToolTipCtrl.h"
#include "platform/afx/CWinApp.h"
#include "platform/afx/CWindowDC.h"
#include "platform/afx/CWnd.h"
