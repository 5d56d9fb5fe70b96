/*
 * Runs profilegen's main window. OnInitDialog fills a setting tree from the option catalogue,
 * records that the rows exist, and loads the default profile beside the program. The right-click
 * File menu drives the rest: Open and Save As change the current path, and LoadProfile or
 * SaveProfile then move data between the file, the ProfileDocument record and the rows through
 * ProfileRowBinding. Every file command first checks HasRows, so a window whose tree was never
 * made reads and writes no file. Row edits stay in the tree until a save collects them.
 */
#include "editor/CProfilegenDlg.h"

#include "editor/CAboutDlg.h"
#include "editor/OptionCatalogue.h"
#include "editor/ProfilePaths.h"
#include "editor/ProfileRowBinding.h"
#include "res/Resource.h"

namespace {

constexpr DWORD kTreeStyle = WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN | WS_CLIPSIBLINGS;
constexpr DWORD kTreeOptions = STO_INFOPANE | STO_SHADEMARGIN | STO_SHADECATEGORIES;
// Fails the build if either combined flag set changes value.
static_assert(kTreeStyle == 0x56000000 && kTreeOptions == 0x19);

constexpr LPCSTR kFileFilter = "Browser Settings (*.txt)|*.txt|All Files (*.*)|*.*||";
constexpr LPCSTR kFileDialogTitle = "Settings File";
// Both Open and Save As use these flags; the overwrite prompt only appears in the save dialog.
constexpr DWORD kFileDialogFlags = OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT;

}  // namespace

BEGIN_MESSAGE_MAP(CProfilegenDlg, CDialog)
    ON_WM_SYSCOMMAND()
    ON_WM_PAINT()
    ON_WM_QUERYDRAGICON()
    ON_WM_SIZE()
    ON_WM_CONTEXTMENU()
    ON_COMMAND(ID_OPEN_SETTINGS, OnOpenSettings)
    ON_COMMAND(ID_SAVE_SETTINGS, OnSaveSettings)
    ON_COMMAND(ID_SAVE_SETTINGS_AS, OnSaveSettingsAs)
    ON_COMMAND(ID_REFRESH_SETTINGS, OnRefreshSettings)
    ON_COMMAND(ID_CLEAR_SETTINGS, OnClearSettings)
    ON_NOTIFY(STN_ITEMCHANGED, IDC_SETTING_TREE, OnItemChanged)
END_MESSAGE_MAP()

CProfilegenDlg::CProfilegenDlg(CWnd* pParent) : CDialog(IDD_PROFILEGEN_DIALOG, pParent)
{
    m_hIcon = ::LoadIconA(AfxGetInstanceHandle(), MAKEINTRESOURCE(IDR_MAINFRAME));
}

CProfilegenDlg::~CProfilegenDlg() = default;

CString CProfilegenDlg::GetProgramFolder() const { return ProfilePaths::RunningProgramFolder(); }

BOOL CProfilegenDlg::CreateSettingTree(const CRect& rect)
{
    return m_wndTree.Create(kTreeStyle, rect, this, kTreeOptions, IDC_SETTING_TREE);
}

BOOL CProfilegenDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    m_document.ResetSettings();
    const CString folder = GetProgramFolder();

    CString aboutText;
    aboutText.LoadString(IDS_ABOUTBOX);
    // The about entry is added only when the string loads; an empty text leaves the system menu as
    // it was.
    if (CMenu* sysMenu = GetSystemMenu(FALSE); sysMenu && !aboutText.IsEmpty()) {
        sysMenu->AppendMenu(MF_SEPARATOR);
        sysMenu->AppendMenu(MF_STRING, ID_SYSMENU_ABOUT, aboutText);
    }
    SetIcon(m_hIcon, TRUE);
    SetIcon(m_hIcon, FALSE);

    CRect client;
    GetClientRect(&client);
    if (!CreateSettingTree(client))
        return FALSE;  // no rows: every command does nothing
    m_wndTree.SetNotify(TRUE, this);
    // m_bRowsBuilt is set only after Build returns, so no command can act on a half-filled set of
    // rows.
    OptionCatalogue::Build(m_wndTree, m_rows);
    m_bRowsBuilt = TRUE;

    // An empty folder gives an empty path, so LoadProfile reads nothing instead of a relative
    // config/preload.txt in the working folder.
    m_strProfilePath = ProfilePaths::DefaultProfile(folder);
    LoadProfile();
    return TRUE;
}

void CProfilegenDlg::OnSysCommand(UINT nID, LPARAM lParam)
{
    // Windows uses the low four bits of a system command ID itself, so they are masked off before
    // comparing.
    if ((nID & 0xFFF0) == ID_SYSMENU_ABOUT) {
        CAboutDlg about;
        about.DoModal();
    } else {
        CDialog::OnSysCommand(nID, lParam);
    }
}

void CProfilegenDlg::OnPaint()
{
    if (!IsIconic()) {
        CDialog::OnPaint();
        return;
    }
    CPaintDC dc(this);
    SendMessage(WM_ICONERASEBKGND, reinterpret_cast<WPARAM>(dc.GetSafeHdc()), 0);
    const int cxIcon = ::GetSystemMetrics(SM_CXICON);
    const int cyIcon = ::GetSystemMetrics(SM_CYICON);
    CRect rect;
    GetClientRect(&rect);
    // Centres the icon in the minimised window, rounding up: a 36-pixel client and a 32-pixel icon
    // give (36 - 32 + 1) / 2 = 2.
    const int x = (rect.Width() - cxIcon + 1) / 2;
    const int y = (rect.Height() - cyIcon + 1) / 2;
    dc.DrawIcon(x, y, m_hIcon);
}

HCURSOR CProfilegenDlg::OnQueryDragIcon() { return reinterpret_cast<HCURSOR>(m_hIcon); }

void CProfilegenDlg::OnSize(UINT nType, int cx, int cy)
{
    // A minimised window reports a zero size, and WM_SIZE can arrive before the tree exists; both
    // cases are skipped.
    if (cx > 0 && cy > 0 && ::IsWindow(m_wndTree.GetSafeHwnd()))
        m_wndTree.MoveWindow(0, 0, cx, cy, TRUE);
    CDialog::OnSize(nType, cx, cy);
}

BOOL CProfilegenDlg::PreTranslateMessage(MSG* pMsg)
{
    // Neither key closes the window, and no window of the tree sees them.
    if (pMsg->message == WM_KEYDOWN && (pMsg->wParam == VK_ESCAPE || pMsg->wParam == VK_RETURN))
        return TRUE;
    return CDialog::PreTranslateMessage(pMsg);
}

void CProfilegenDlg::OnContextMenu(CWnd*, CPoint)
{
    // The menu opens where the mouse is, not where the message says (a
    // keyboard-made context menu carries no point).
    POINT pt{};
    ::GetCursorPos(&pt);
    ScreenToClient(&pt);
    ClientToScreen(&pt);
    CMenu menu;
    if (!menu.LoadMenu(IDR_FILE_MENU))
        return;
    if (CMenu* popup = menu.GetSubMenu(0)) {
        // InitInstance makes this dialog the main window; without one, the dialog owns the menu
        // itself, so the ON_COMMAND entries above receive the choice either way.
        CWnd* owner = AfxGetMainWnd() ? AfxGetMainWnd() : this;
        popup->TrackPopupMenu(TPM_LEFTALIGN | TPM_RIGHTBUTTON, pt.x, pt.y, owner);
    }
    menu.DestroyMenu();
}

void CProfilegenDlg::OnOpenSettings()
{
    if (!HasRows())
        return;
    // TRUE makes an open dialog; "txt" is added to a typed name that has no extension.
    CFileDialog dialog(TRUE, "txt", nullptr, kFileDialogFlags, kFileFilter, this);
    dialog.m_ofn.lpstrTitle = kFileDialogTitle;
    if (dialog.DoModal() != IDOK)
        return;
    // The path changes before the load, so a file that fails to read still becomes the target of
    // later Saves and Refreshes.
    m_strProfilePath = dialog.GetPathName();
    CString title;
    title.Format("Corvane Profile - %s", m_strProfilePath.GetString());
    SetWindowText(title);
    LoadProfile();
}

void CProfilegenDlg::OnSaveSettings() { SaveProfile(); }

void CProfilegenDlg::OnSaveSettingsAs()
{
    if (!HasRows())
        return;
    CFileDialog dialog(FALSE, "txt", nullptr, kFileDialogFlags, kFileFilter, this);
    dialog.m_ofn.lpstrTitle = kFileDialogTitle;
    if (dialog.DoModal() != IDOK)
        return;
    // The title keeps naming the file last opened.
    m_strProfilePath = dialog.GetPathName();
    // Plain Save and Refresh use the new path from now on.
    SaveProfile();
}

void CProfilegenDlg::OnRefreshSettings() { LoadProfile(); }

void CProfilegenDlg::OnClearSettings() { ClearRows(); }

void CProfilegenDlg::OnItemChanged(NMHDR*, LRESULT* pResult)
{
    // Values are taken from the rows only when saving.
    *pResult = 0;
}

// ---- Row binding ----------------------------------------------------------

void CProfilegenDlg::LoadProfile()
{
    // Without rows there is nothing to show a profile in; without a path
    // there is no file to read.
    if (!HasRows() || m_strProfilePath.IsEmpty())
        return;
    m_document.ResetSettings();
    // ResetSettings leaves the button list alone (SaveProfile relies on that), so a load empties
    // it here to keep one file's buttons out of the next.
    m_document.m_arrButton.RemoveAll();
    // The rows are blanked before the read and then filled from whatever the record holds after
    // it.
    ClearRows();
    m_document.ReadProfileFile(m_strProfilePath);
    PushRows();
}

void CProfilegenDlg::SaveProfile()
{
    // Without rows a save would write a blank profile over the user's file.
    if (!HasRows() || m_strProfilePath.IsEmpty())
        return;
    m_document.ResetSettings();  // keeps the button list of the last load
    CollectRows();
    m_document.WriteProfileFile(m_strProfilePath);
}

void CProfilegenDlg::ClearRows()
{
    if (!HasRows())
        return;
    ProfileRowBinding::Clear(m_rows);
    RedrawAtOnce();
}

void CProfilegenDlg::PushRows()
{
    if (!HasRows())
        return;
    ProfileRowBinding::Push(m_document, m_rows);
    RedrawAtOnce();
}

void CProfilegenDlg::CollectRows()
{
    if (!HasRows())
        return;
    ProfileRowBinding::Collect(m_rows, m_document);
}

// Invalidates, erases and paints before returning, instead of waiting for a later WM_PAINT.
void CProfilegenDlg::RedrawAtOnce()
{
    // The rows' values are drawn by the tree's panes: they are part of what
    // must show the new values now.
    RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW | RDW_ALLCHILDREN);
}
