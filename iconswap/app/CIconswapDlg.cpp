/*
 * Runs iconswap's main window. DoDataExchange binds the two path fields, and OnInitDialog fills
 * the Browser field with its default. The change button writes the Icon File's image into the
 * Browser executable, then reloads that executable's icon onto the Browser field's button. The
 * system menu's about item opens CAboutDlg.
 */
#include "iconswap/app/CIconswapDlg.h"

#include "iconswap/app/CAboutDlg.h"
#include "iconswap/app/CIconswapApp.h"
#include "iconswap/iconwriter/IconResourceWriter.h"
#include "iconswap/pathfield/PathPreview.h"

#include "platform/base/ProgramPath.h"

BEGIN_MESSAGE_MAP(CIconswapDlg, CDialog)
    ON_WM_SYSCOMMAND()
    ON_WM_PAINT()
    ON_WM_QUERYDRAGICON()
    ON_BN_CLICKED(IDC_CHANGE_BROWSER_ICON, OnChangeBrowserIcon)
END_MESSAGE_MAP()

CIconswapDlg::CIconswapDlg(CWnd* pParent) : CDialog(IDD, pParent)
{
    // The icon is loaded at construction, so resources must already be registered; InitInstance
    // and the tests both call RegisterResources before building the dialog.
    m_hIcon = ::LoadIconA(AfxGetResourceHandle(), MAKEINTRESOURCE(IDR_MAINFRAME));
}

void CIconswapDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    BindPathField(pDX, IDC_BROWSER, m_editBrowser, PFO_OPENFILE);
    BindPathField(pDX, IDC_ICON_FILE, m_editIconFile, PFO_OPENFILE);
}

CString CIconswapDlg::DefaultBrowserPath()
{
    // The whole folder, however long: a path cut short would name another file.
    return CString(corvane::programFolder() + "corvane.exe");
}

BOOL CIconswapDlg::OnInitDialog()
{
    CDialog::OnInitDialog();

    if (CMenu* pSysMenu = GetSystemMenu(FALSE)) {
        CString strAboutMenu;
        // The separator and the about item are added only when the string loads and is not empty.
        if (strAboutMenu.LoadString(IDS_ABOUTBOX) && !strAboutMenu.IsEmpty()) {
            pSysMenu->AppendMenu(MF_SEPARATOR);
            pSysMenu->AppendMenu(MF_STRING, ID_SYSMENU_ABOUT, strAboutMenu);
        }
    }
    SetIcon(m_hIcon, TRUE);
    SetIcon(m_hIcon, FALSE);

    const CString browser = DefaultBrowserPath();
    // The cast yields null when the running application is not a CIconswapApp, and then only the
    // field receives the path.
    if (auto* pApp = dynamic_cast<CIconswapApp*>(AfxGetApp()))
        pApp->m_strDefaultBrowser = browser;
    m_editBrowser.SetWindowText(browser);
    // The framework gives the focus to the first tab stop, the button.
    return TRUE;
}

void CIconswapDlg::OnSysCommand(UINT nID, LPARAM lParam)
{
    // The low four bits are masked off, so ids 16 through 31 all become 16 (23 & 0xFFF0 is 16),
    // the range the tests open the about box with; 32 stays 32 and goes to CDialog.
    if ((nID & 0xFFF0) == ID_SYSMENU_ABOUT) {
        CAboutDlg dlgAbout;
        dlgAbout.DoModal();
        return;
    }
    CDialog::OnSysCommand(nID, lParam);
}

void CIconswapDlg::OnPaint()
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
    // This centres the icon, rounding up: a 101-pixel-wide client and a 32-pixel icon give x =
    // (101 - 32 + 1) / 2 = 35.
    const int x = (rect.Width() - cxIcon + 1) / 2;
    const int y = (rect.Height() - cyIcon + 1) / 2;
    dc.DrawIcon(x, y, m_hIcon);
}

HCURSOR CIconswapDlg::OnQueryDragIcon() { return static_cast<HCURSOR>(m_hIcon); }

void CIconswapDlg::OnChangeBrowserIcon()
{
    CString strIconFile;
    CString strBrowser;
    m_editIconFile.GetWindowText(strIconFile);
    m_editBrowser.GetWindowText(strBrowser);

    using corvane::iconwriter::BrowserIconResult;
    const BrowserIconResult result = corvane::iconwriter::writeBrowserIconWithResult(strBrowser, strIconFile);
    // Nothing to show when the icon file could not be read. Any other outcome,
    // a refused target included, shows the icon the executable holds now.
    if (result == BrowserIconResult::IconFileUnreadable)
        return;

    CString strTarget;
    m_editBrowser.GetWindowText(strTarget);
    HICON hIcon = corvane::pathfield::LoadPreviewIcon(strTarget);
    // The field owns the icon only when SetBrowseImage succeeds; otherwise it is destroyed here,
    // and a null icon needs no cleanup.
    if (!m_editBrowser.SetBrowseImage(hIcon, PFI_ICON | PFI_OWNED, PFI_NO_TRANSPARENT_COLOR) && hIcon)
        ::DestroyIcon(hIcon);
}
