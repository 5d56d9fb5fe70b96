/*
 * An edit control that shows a browse button in its non-client area, beside the text, on either
 * side. Pressing the button, or Ctrl with a period key, opens a file dialog or a folder browser
 * set up by SetOptions, and the chosen names are written back as text. Dropped files are handled
 * the same way. The parent hears before and after browsing and after a drop through WM_NOTIFY and
 * can veto by returning nonzero. The text is parsed into names lazily: m_bTextChanged marks the
 * parse as stale, and GetFirstPathPosition must run before GetNextPath. OnNcCalcSize computes
 * m_rcButton in window-relative coordinates, and hit testing, drawing and the tool tips all read
 * it from there.
 */
#include "iconswap/pathfield/CPathFieldCtrl.h"

#include "iconswap/pathfield/BrowseButtonDots.h"
#include "iconswap/pathfield/PathPreview.h"
#include "iconswap/pathfield/ShortcutPath.h"

#include "platform/base/CrtHelpers.h"
#include "platform/host/VirtualKeys.h"

#include <sys/stat.h>

#include <algorithm>
#include <vector>

using corvane::pathfield::BrowseButtonDots;

namespace {

// Tool ids that tell OnToolTipText whether the button or the text asked for its tip.
constexpr UINT kToolButton = 1;
constexpr UINT kToolText = 2;
// Exactly one of these two must be set unless the field picks folders.
constexpr UINT kFileModes = PFO_OPENFILE | PFO_SAVEFILE;

// Positions count names from 1 so that none is null.
POSITION positionOf(std::size_t index) { return reinterpret_cast<POSITION>(static_cast<std::uintptr_t>(index + 1)); }

// An empty path is false without calling stat.
bool isFolder(const std::string& path)
{
    struct stat st {};
    return !path.empty() && ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

bool exists(const std::string& path)
{
    struct stat st {};
    return !path.empty() && ::stat(path.c_str(), &st) == 0;
}

// The nearest existing folder of `path`, with its trailing '/'; empty when
// none is left after cutting it back.
std::string nearestFolder(std::string path)
{
    // Cuts one component at a time, e.g. "/a/b/x.txt" becomes "/a/b" and then, if that is a
    // folder, "/a/b/". A name with no slash empties the path.
    while (!path.empty() && !isFolder(path)) {
        const std::size_t slash = path.rfind('/');
        if (slash == std::string::npos)
            path.clear();
        else
            path.resize(slash == 0 ? 1 : slash);
        // Cutting "/" again gives "/", so a root that is no folder has to be cleared here or the
        // loop would never end.
        if (path == "/" && !isFolder(path))
            path.clear();
    }
    if (!path.empty() && path.back() != '/')
        path += '/';
    return path;
}

// lpData is the address of m_strFolderStart set in SetOptions; an empty start leaves the browser
// at its own default selection.
int CALLBACK folderBrowserCallback(HWND hWnd, UINT uMsg, LPARAM, LPARAM lpData)
{
    const auto* start = reinterpret_cast<const std::string*>(lpData);
    if (uMsg == BFFM_INITIALIZED && start && !start->empty())
        ::SendMessageA(hWnd, BFFM_SETSELECTIONA, TRUE, reinterpret_cast<LPARAM>(start->c_str()));
    return 0;
}

}  // namespace

// EN_CHANGE is reflected with the _EX form, so the control sees it and, because its handler
// returns FALSE, the parent does too.
BEGIN_MESSAGE_MAP(CPathFieldCtrl, CEdit)
    ON_WM_NCCALCSIZE()
    ON_WM_NCHITTEST()
    ON_WM_NCPAINT()
    ON_WM_NCLBUTTONDOWN()
    ON_WM_NCLBUTTONDBLCLK()
    ON_WM_NCMOUSEMOVE()
    ON_WM_LBUTTONDOWN()
    ON_WM_MOUSEMOVE()
    ON_WM_LBUTTONUP()
    ON_WM_KEYDOWN()
    ON_WM_SETFOCUS()
    ON_WM_KILLFOCUS()
    ON_WM_ENABLE()
    ON_WM_SIZE()
    ON_WM_DROPFILES()
    ON_MESSAGE(WM_SETTEXT, OnSetText)
    ON_MESSAGE(EM_SETREADONLY, OnSetReadOnly)
    ON_NOTIFY_EX(TTN_NEEDTEXTA, 0, OnToolTipText)
    ON_CONTROL_REFLECT_EX(EN_CHANGE, OnChangeReflect)
END_MESSAGE_MAP()

CPathFieldCtrl::CPathFieldCtrl(bool bAutoDelete) : m_bAutoDelete(bAutoDelete) {}

CPathFieldCtrl::~CPathFieldCtrl() = default;

// With auto-delete the object frees itself once its window is gone, so no member may be used after
// a call that can destroy the window.
void CPathFieldCtrl::PostNcDestroy()
{
    if (m_bAutoDelete)
        delete this;
}

// ---- Options ---------------------------------------------------------------

BOOL CPathFieldCtrl::SetOptions(UINT nOptions)
{
    // Parsing depends on the options passed to Parse, so the names are parsed again next time.
    // This is marked even when the options are refused.
    m_bTextChanged = true;
    if (nOptions & PFO_PICKFOLDER) {
        // Folder picking with a file mode is refused before any dialog state is touched.
        if (nOptions & kFileModes)
            return FALSE;
        // The browse info is built only once; its lParam points at a member string, which lives as
        // long as the control.
        if (!m_pBrowseInfo) {
            m_pBrowseInfo = std::make_unique<BROWSEINFOA>();
            *m_pBrowseInfo = BROWSEINFOA{};
            m_pBrowseInfo->ulFlags = BIF_RETURNONLYFSDIRS;
            m_pBrowseInfo->lpfn = &folderBrowserCallback;
            m_pBrowseInfo->lParam = reinterpret_cast<LPARAM>(&m_strFolderStart);
        }
        // The owner is refreshed on every call because the window may not exist when the options
        // are first set.
        m_pBrowseInfo->hwndOwner = m_hWnd;
        m_pFileDialog.reset();
    } else {
        const UINT kind = nOptions & kFileModes;
        // Neither file mode, or both, is refused.
        if (kind != PFO_OPENFILE && kind != PFO_SAVEFILE)
            return FALSE;
        const BOOL open = kind == PFO_OPENFILE;
        // The dialog is created once, and later calls only switch its mode and flags.
        if (!m_pFileDialog)
            m_pFileDialog = std::make_unique<CPathFieldDialog>(open, OFN_HIDEREADONLY | OFN_NOCHANGEDIR,
                                                               "All Files (*.*)|*.*||", this);
        m_pBrowseInfo.reset();
        CPathFieldDialog& dlg = *m_pFileDialog;
        dlg.SetOpenFileDialog(open);
        DWORD& flags = dlg.m_ofn.Flags;
        // Every option-driven flag is cleared first, so switching from open to save does not keep
        // OFN_FILEMUSTEXIST.
        flags &= ~(OFN_FILEMUSTEXIST | OFN_OVERWRITEPROMPT | OFN_ALLOWMULTISELECT | OFN_NODEREFERENCELINKS);
        flags |= open ? OFN_FILEMUSTEXIST : OFN_OVERWRITEPROMPT;
        if (nOptions & PFO_MULTISELECT)
            flags |= OFN_ALLOWMULTISELECT;
        if (nOptions & PFO_KEEPSHORTCUTS)
            flags |= OFN_NODEREFERENCELINKS;
        dlg.m_pParentWnd = this;
        m_strTitle = "Browse for File";
        dlg.m_ofn.lpstrTitle = m_strTitle;
    }

    const UINT oldOptions = m_nOptions;
    m_nOptions = nOptions;
    // 16 or 0 records which side the button is on; a change moves the button, so the frame is
    // recalculated.
    const int leftMarker = (nOptions & PFO_LEFTBUTTON) ? 16 : 0;
    if (leftMarker != m_nLeftButton) {
        m_nLeftButton = leftMarker;
        RecalcFrame();
        if ((oldOptions & PFO_HOTTRACK) && m_hWnd)
            RedrawWindow(nullptr, nullptr, RDW_FRAME | RDW_INVALIDATE);
    }
    // Only a change of PFO_HOTTRACK is handled. Turning it on while unfocused leads ShowHotLook
    // into the cold look; turning it off clears the cold bit and repaints the frame.
    if ((oldOptions ^ nOptions) & PFO_HOTTRACK) {
        if (nOptions & PFO_HOTTRACK) {
            ShowHotLook(m_hWnd && ::GetFocus() == m_hWnd);
        } else if (m_nButtonState & PFB_COLD) {
            m_nButtonState &= ~PFB_COLD;
            if (m_hWnd)
                RedrawWindow(nullptr, nullptr, RDW_FRAME | RDW_INVALIDATE);
        }
    }
    return TRUE;
}

// With a file dialog these two options are read back from its flags, so flags set on m_ofn
// directly show up here too.
UINT CPathFieldCtrl::GetOptions() const
{
    UINT options = m_nOptions;
    if (m_pFileDialog) {
        options &= ~(PFO_KEEPSHORTCUTS | PFO_MULTISELECT);
        if (m_pFileDialog->m_ofn.Flags & OFN_NODEREFERENCELINKS)
            options |= PFO_KEEPSHORTCUTS;
        if (m_pFileDialog->m_ofn.Flags & OFN_ALLOWMULTISELECT)
            options |= PFO_MULTISELECT;
    }
    return options;
}

void CPathFieldCtrl::SetButtonWidth(int nWidth)
{
    // Every negative width becomes -1, which OnNcCalcSize takes as 8/10 of the text height.
    m_nButtonWidth = nWidth < 0 ? -1 : nWidth;
    RecalcFrame();
}

// ---- Names -------------------------------------------------------------------

POSITION CPathFieldCtrl::GetFirstPathPosition()
{
    // Without a window the text stays empty, so no names are parsed.
    if (m_bTextChanged) {
        CString text;
        if (m_hWnd)
            GetWindowText(text);
        m_names.Parse(text, GetOptions());
        m_bTextChanged = false;
    }
    return m_names.GetCount() ? positionOf(0) : nullptr;
}

CString CPathFieldCtrl::GetNextPath(POSITION& pos) const
{
    // A position holds index + 1. With three names, position 1 gives name 0 and advances to 2, and
    // position 3 gives name 2 and ends at null. GetNextPath does not parse again, so it reads what
    // the last GetFirstPathPosition left.
    const auto index = static_cast<std::size_t>(reinterpret_cast<std::uintptr_t>(pos));
    pos = nullptr;
    // A null or out-of-range position gives an empty string and ends the walk.
    if (index == 0 || index > m_names.GetCount())
        return CString();
    if (index < m_names.GetCount())
        pos = positionOf(index);
    return CString(m_names.FullPath(index - 1, GetOptions()));
}

// ---- Notifications -------------------------------------------------------------

LRESULT CPathFieldCtrl::Notify(UINT nCode, LPCTSTR lpszPath)
{
    // Without a parent, 0 comes back, which callers take as no veto.
    HWND parent = ::GetParent(m_hWnd);
    if (!parent)
        return 0;
    PathFieldNotify nm{};
    nm.hdr.hwndFrom = m_hWnd;
    nm.hdr.idFrom = static_cast<UINT_PTR>(::GetDlgCtrlID(m_hWnd));
    nm.hdr.code = nCode;
    nm.pPathField = this;
    nm.lpszPath = lpszPath;
    // The handler's return value is the answer. lpszPath points into the caller's string and is
    // valid only during the call.
    return ::SendMessageA(parent, WM_NOTIFY, nm.hdr.idFrom, reinterpret_cast<LPARAM>(&nm));
}

// ---- Browsing --------------------------------------------------------------------

LRESULT CPathFieldCtrl::Browse()
{
    if (!m_hWnd)
        return 0;
    // The parent's handlers may destroy the window (and, with auto-delete,
    // this object): nothing of it is touched once its window is gone.
    HWND self = m_hWnd;
    // A nonzero answer to PFN_BEFOREBROWSE is returned as it is, and no dialog opens.
    if (const LRESULT veto = Notify(PFN_BEFOREBROWSE, nullptr))
        return veto;
    if (!::IsWindow(self))
        return 0;
    const LRESULT result = (m_nOptions & PFO_PICKFOLDER) ? BrowseFolder() : BrowseFile();
    if (::IsWindow(self))
        ::SetFocus(self);
    return result;
}

LRESULT CPathFieldCtrl::BrowseFile()
{
    // The dialog exists only after SetOptions chose a file mode.
    CPathFieldDialog* dlg = m_pFileDialog.get();
    if (!dlg)
        return 0;
    HWND self = m_hWnd;
    // A folder the caller set on the dialog is used as it is. Otherwise one is derived from the
    // first name and cleared after the dialog, because it points into a local string.
    const bool callerFolder = dlg->m_ofn.lpstrInitialDir != nullptr;
    std::string initialFolder;
    if (!callerFolder) {
        POSITION pos = GetFirstPathPosition();
        const std::string path = pos ? GetNextPath(pos).Bytes() : std::string();
        std::string name;
        const bool mustExist = (dlg->m_ofn.Flags & OFN_FILEMUSTEXIST) != 0;
        // The name is filled in only for an existing file, or for any non-folder in save mode.
        // E.g. in open mode a missing "/tmp/a.txt" gives no name but still opens in "/tmp/".
        if (!path.empty() && !(mustExist && !exists(path)) && !isFolder(path)) {
            const corvane::crt::PathParts parts = corvane::crt::SplitPath(path);
            name = parts.fname + parts.ext;
        }
        dlg->SetInitialFileName(name);
        initialFolder = nearestFolder(path);
        dlg->m_ofn.lpstrInitialDir = initialFolder.empty() ? nullptr : initialFolder.c_str();
    }
    const INT_PTR answer = dlg->DoModal();
    // The modal loop may have destroyed the window and this object with it.
    if (!::IsWindow(self))
        return 0;
    if (!callerFolder)
        dlg->m_ofn.lpstrInitialDir = nullptr;
    // A cancel still sends PFN_AFTERBROWSE, with a null path, and leaves the text alone.
    if (answer != IDOK) {
        Notify(PFN_AFTERBROWSE, nullptr);
        return 0;
    }
    std::string text;
    POSITION pos = dlg->GetStartPosition();
    bool first = true;
    // The first name stays whole and later ones keep only name and extension, e.g. "/d/a.txt;
    // b.txt".
    while (pos) {
        const std::string path = dlg->GetNextPathName(pos).Bytes();
        if (first) {
            text = path;
            first = false;
        } else {
            const corvane::crt::PathParts parts = corvane::crt::SplitPath(path);
            text += "; " + parts.fname + parts.ext;
        }
    }
    // A nonzero answer keeps the old text.
    if (Notify(PFN_AFTERBROWSE, text.c_str()) != 0 || !::IsWindow(self))
        return 0;
    // This goes through OnSetText, so the names are parsed again next time.
    SetWindowText(text.c_str());
    // The button shows what the field now holds, as after a drop.
    ShowPreview(CString(text));
    return 1;
}

LRESULT CPathFieldCtrl::BrowseFolder()
{
    // Only set in folder mode.
    if (!m_pBrowseInfo)
        return 0;
    HWND self = m_hWnd;
    // The first full path, without its trailing '/' except for the root.
    POSITION pos = GetFirstPathPosition();
    m_strFolderStart = pos ? GetNextPath(pos).Bytes() : std::string();
    // E.g. "/data/pics//" becomes "/data/pics", while "/" stays because the loop stops at one
    // character.
    while (m_strFolderStart.size() > 1 && m_strFolderStart.back() == '/')
        m_strFolderStart.pop_back();
    // A copy is used so the stored browse info never keeps a pointer to the local display-name
    // buffer.
    BROWSEINFOA bi = *m_pBrowseInfo;
    char displayName[MAX_PATH] = "";
    bi.hwndOwner = m_hWnd;
    bi.pszDisplayName = displayName;
    PIDLIST_ABSOLUTE list = ::SHBrowseForFolderA(&bi);
    // The list is freed even when the window is gone.
    if (!::IsWindow(self)) {
        if (list)
            ::ILFree(list);
        return 0;
    }
    std::string text;
    if (list) {
        // The layer refuses a path that does not fit rather than cutting it.
        char path[MAX_PATH] = "";
        // If this fails, the text stays empty and the result is handled as a cancel.
        if (::SHGetPathFromIDListA(list, path))
            text = path;
        IMalloc* malloc = nullptr;
        // The list is freed through the shell allocator.
        if (SUCCEEDED(::SHGetMalloc(&malloc)) && malloc) {
            malloc->Free(list);
            malloc->Release();
        }
    }
    if (text.empty()) {
        Notify(PFN_AFTERBROWSE, nullptr);
        return 0;
    }
    // E.g. "/data" becomes "/data/", while a path ending in '/' is left as it is.
    if ((m_nOptions & PFO_FOLDERSLASH) && text.back() != '/')
        text += '/';
    if (Notify(PFN_AFTERBROWSE, text.c_str()) != 0 || !::IsWindow(self))
        return 0;
    SetWindowText(text.c_str());
    return 1;
}

// ---- Image -----------------------------------------------------------------------

BOOL CPathFieldCtrl::SetBrowseImage(HANDLE hImage, UINT nFlags, COLORREF clrTransparent)
{
    BOOL ok = FALSE;
    // The handle is already shown, so its image object is reused: a new object would first release
    // the handle it is being given again.
    if (hImage && m_pImage && m_pImage->GetImage() == hImage) {
        // The handle already shown: the image object keeps it, so it stays alive.
        ok = m_pImage->SetImage(hImage, nFlags);
    } else {
        // The old object goes first, releasing its handle if owned; a null handle leaves no image,
        // so the dots come back.
        m_pImage.reset();
        m_nImageFlags = 0;
        if (hImage) {
            auto image = std::make_unique<CPathButtonImage>();
            // A refused image leaves no object, so the button shows its dots.
            if (image->SetImage(hImage, nFlags)) {
                m_pImage = std::move(image);
                ok = TRUE;
            }
        }
    }
    if (ok) {
        // Without PFI_STRETCH the image is always centred in the button.
        m_nImageFlags = (nFlags & PFI_STRETCH) ? nFlags : (nFlags | PFI_CENTER);
        // Set after SetImage, because SetImage forgets the colour when the handle changes.
        m_pImage->SetTransparentColor(clrTransparent);
    }
    if (m_hWnd)
        RedrawWindow(nullptr, nullptr, RDW_FRAME | RDW_INVALIDATE | RDW_UPDATENOW);
    return ok;
}

void CPathFieldCtrl::ShowPreview(const CString& path)
{
    // On success the icon belongs to the image object; when it is refused it is destroyed here. A
    // null icon clears the image.
    HICON icon = corvane::pathfield::LoadPreviewIcon(path);
    if (!SetBrowseImage(icon, PFI_ICON | PFI_OWNED, PFI_NO_TRANSPARENT_COLOR) && icon)
        ::DestroyIcon(icon);
}

// ---- Geometry and drawing ----------------------------------------------------------

void CPathFieldCtrl::RecalcFrame()
{
    // SWP_FRAMECHANGED sends WM_NCCALCSIZE again. The flag stops re-entry, e.g. from OnSize while
    // the call is running.
    if (!m_hWnd || m_bInFrameUpdate)
        return;
    m_bInFrameUpdate = true;
    ::SetWindowPos(m_hWnd, nullptr, 0, 0, 0, 0,
                   SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
    m_bInFrameUpdate = false;
}

void CPathFieldCtrl::OnNcCalcSize(BOOL bCalcValidRects, NCCALCSIZE_PARAMS* lpncsp)
{
    if (!lpncsp) {
        CEdit::OnNcCalcSize(bCalcValidRects, lpncsp);
        return;
    }
    // The outer rectangle is saved before the default handler shrinks it to the client area, which
    // the button is then cut from.
    const RECT outer = lpncsp->rgrc[0];
    CEdit::OnNcCalcSize(bCalcValidRects, lpncsp);
    RECT& text = lpncsp->rgrc[0];
    const int height = std::max<LONG>(0, text.bottom - text.top);
    // E.g. a text height of 20 gives a width of 16. The clamp keeps the width between 0 and the
    // text width.
    int width = m_nButtonWidth >= 0 ? m_nButtonWidth : height * 8 / 10;
    width = std::clamp<int>(width, 0, std::max<LONG>(0, text.right - text.left));
    CRect button;
    if (m_nOptions & PFO_LEFTBUTTON) {
        button = CRect(text.left, text.top, text.left + width, text.bottom);
        text.left += width;
    } else {
        button = CRect(text.right - width, text.top, text.right, text.bottom);
        text.right -= width;
    }
    // Window-relative, the form that IsOnButton and the window DC in DrawButton expect.
    button.OffsetRect(-outer.left, -outer.top);
    m_rcButton = button;
    // The tool rectangles are out of date; the next message makes new ones.
    if (m_pToolTip) {
        m_pToolTip->DestroyWindow();
        m_pToolTip.reset();
    }
}

bool CPathFieldCtrl::IsOnButton(CPoint screen) const
{
    if (!m_hWnd)
        return false;
    CRect window;
    GetWindowRect(&window);
    // Screen point to window-relative, the same origin as m_rcButton.
    return m_rcButton.PtInRect(CPoint(screen.x - window.left, screen.y - window.top)) != FALSE;
}

LRESULT CPathFieldCtrl::OnNcHitTest(CPoint point)
{
    const LRESULT hit = CEdit::OnNcHitTest(point);
    // The button lies outside the client area, so when the default test finds nothing there, the
    // point is reported as border and the non-client mouse handlers see it.
    if (hit == HTNOWHERE && IsOnButton(point))
        return HTBORDER;
    return hit;
}

void CPathFieldCtrl::OnNcPaint()
{
    Default();
    // Two one-pixel frames paint over the border the default handler drew.
    if ((m_nOptions & PFO_HOTTRACK) && (m_nButtonState & PFB_COLD)) {
        // The flat look: the border in the window colour.
        CWindowDC dc(this);
        CRect window;
        GetWindowRect(&window);
        CRect frame(0, 0, window.Width(), window.Height());
        HBRUSH brush = ::GetSysColorBrush(COLOR_WINDOW);
        ::FrameRect(dc.GetSafeHdc(), &frame, brush);
        frame.DeflateRect(1, 1);
        ::FrameRect(dc.GetSafeHdc(), &frame, brush);
    }
    // The cold bit is stripped because DrawButton reads it from m_nButtonState itself.
    DrawButton(m_nButtonState & ~PFB_COLD);
}

void CPathFieldCtrl::DrawDots(CDC* pDC, int cx, int cy, int shift, COLORREF clr) const
{
    // E.g. width 20, height 20, shift 0: spacing 5, diameter 2, and the even-width correction
    // gives x = 10 - 5 - 1 = 4, y = 10 - 1 = 9, so dots start at 4, 9 and 14. Width 15 gives
    // diameter 1 and single pixels at 4, 7 and 10.
    const BrowseButtonDots dots = BrowseButtonDots::For(cx, cy, shift);
    HDC hdc = pDC->GetSafeHdc();
    // The pen matches the brush so each dot has no outline of another colour.
    if (dots.diameter >= 2) {
        HBRUSH brush = ::CreateSolidBrush(clr);
        HPEN pen = ::CreatePen(PS_SOLID, 1, clr);
        HGDIOBJ oldBrush = ::SelectObject(hdc, brush);
        HGDIOBJ oldPen = ::SelectObject(hdc, pen);
        for (int i = 0; i < 3; ++i) {
            const int x = dots.x + i * dots.spacing;
            ::Ellipse(hdc, x, dots.y, x + dots.diameter, dots.y + dots.diameter);
        }
        ::SelectObject(hdc, oldPen);
        ::SelectObject(hdc, oldBrush);
        ::DeleteObject(pen);
        ::DeleteObject(brush);
    } else {
        for (int i = 0; i < 3; ++i)
            ::SetPixelV(hdc, dots.x + i * dots.spacing, dots.y, clr);
    }
}

void CPathFieldCtrl::DrawButton(UINT nState)
{
    const int cx = m_rcButton.Width();
    const int cy = m_rcButton.Height();
    // A button under 3 pixels in either direction is not drawn.
    if (!m_hWnd || cx < 3 || cy < 3)
        return;
    // A disabled window always draws the disabled look, whatever state is asked for.
    if (!IsWindowEnabled())
        nState = PFB_DISABLED;
    const bool cold = (m_nButtonState & PFB_COLD) != 0;

    // Everything is drawn into a memory bitmap the size of the button and copied to the window in
    // one BitBlt.
    CWindowDC target(this);
    CDC mem;
    if (!mem.CreateCompatibleDC(&target))
        return;
    CBitmap bitmap;
    if (!bitmap.CreateCompatibleBitmap(&target, cx, cy))
        return;
    CBitmap* oldBitmap = mem.SelectObject(&bitmap);
    HDC hdc = mem.GetSafeHdc();
    // The face pattern lines up with the rest of the window's.
    ::SetBrushOrgEx(hdc, -(m_rcButton.left % 8), -(m_rcButton.top % 8), nullptr);
    HGDIOBJ oldBrush = ::SelectObject(hdc, ::GetSysColorBrush(COLOR_BTNFACE));
    ::PatBlt(hdc, 0, 0, cx, cy, PATCOPY);

    CRect all(0, 0, cx, cy);
    // The image area is inset to cx - 5 by cy - 5, which stays positive only above 5.
    const bool imageFits = m_pImage && cx > 5 && cy > 5;
    // Pressed: a shadow frame, with the image at (3, 3) and the dots one pixel down and right,
    // compared with (2, 2) and no shift otherwise.
    if (nState == PFB_PRESSED) {
        ::FrameRect(hdc, &all, ::GetSysColorBrush(COLOR_BTNSHADOW));
        if (m_pImage) {
            if (imageFits)
                m_pImage->DrawImage(&mem, 3, 3, cx - 5, cy - 5, m_nImageFlags);
        } else {
            DrawDots(&mem, cx, cy, 1, ::GetSysColor(COLOR_BTNTEXT));
        }
    } else {
        // The cold look uses a flat frame in the window colour in place of the raised edge.
        if (cold)
            ::FrameRect(hdc, &all, ::GetSysColorBrush(COLOR_WINDOW));
        else
            ::DrawEdge(hdc, &all, EDGE_RAISED, BF_RECT);
        if (nState == PFB_DISABLED) {
            if (m_pImage) {
                if (imageFits)
                    m_pImage->DrawImage(&mem, 2, 2, cx - 5, cy - 5, m_nImageFlags | PFI_DISABLED);
            } else {
                DrawDots(&mem, cx, cy, 1, ::GetSysColor(COLOR_BTNHIGHLIGHT));
                DrawDots(&mem, cx, cy, 0, ::GetSysColor(COLOR_BTNSHADOW));
            }
        } else {
            // Grey is used only while cold and only with PFO_GRAYWHENCOLD.
            const bool grey = cold && (m_nOptions & PFO_GRAYWHENCOLD);
            if (m_pImage) {
                if (imageFits)
                    m_pImage->DrawImage(&mem, 2, 2, cx - 5, cy - 5, m_nImageFlags | (grey ? PFI_GRAY : 0));
            } else {
                const COLORREF text = ::GetSysColor(COLOR_BTNTEXT);
                DrawDots(&mem, cx, cy, 0, grey ? CPathButtonImage::GrayOf(text) : text);
            }
        }
    }
    ::SelectObject(hdc, oldBrush);
    target.BitBlt(m_rcButton.left, m_rcButton.top, cx, cy, &mem, 0, 0, SRCCOPY);
    mem.SelectObject(oldBitmap);
    // The state drawn is kept with the cold bit, which other handlers compare against.
    m_nButtonState = nState | (cold ? PFB_COLD : 0);
}

void CPathFieldCtrl::ShowHotLook(bool bHot, bool bLosingFocus)
{
    if (!(m_nOptions & PFO_HOTTRACK) || !m_hWnd)
        return;
    // Without bLosingFocus the focused field never goes cold.
    if (!bHot && !bLosingFocus && ::GetFocus() == m_hWnd)
        return;
    const bool cold = (m_nButtonState & PFB_COLD) != 0;
    // Already in the state asked for: nothing to redraw.
    if (cold == !bHot)
        return;
    if (bHot) {
        m_nButtonState &= ~PFB_COLD;
        RedrawWindow(nullptr, nullptr, RDW_FRAME | RDW_INVALIDATE);
    } else {
        m_nButtonState |= PFB_COLD;
        // The parent paints the area round the flat frame anew.
        if (HWND parent = ::GetParent(m_hWnd)) {
            CRect r;
            GetWindowRect(&r);
            ::MapWindowPoints(nullptr, parent, reinterpret_cast<LPPOINT>(&r), 2);
            ::RedrawWindow(parent, &r, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_FRAME);
        }
    }
}

// ---- Mouse and keys -----------------------------------------------------------------

void CPathFieldCtrl::StartPress()
{
    // The capture makes the button-up arrive even when the pointer has left the button.
    SetCapture();
    m_bPressed = true;
    DrawButton(PFB_PRESSED);
}

void CPathFieldCtrl::EndPress(bool bRedraw)
{
    // Ends both the press and the hot capture; the redraw is skipped when the button already looks
    // normal.
    m_bPressed = false;
    m_bHotCapture = false;
    if (::GetCapture() == m_hWnd)
        ::ReleaseCapture();
    if (bRedraw && (m_nButtonState & ~PFB_COLD) != PFB_NORMAL)
        DrawButton(PFB_NORMAL);
}

void CPathFieldCtrl::OnNcLButtonDown(UINT nHitTest, CPoint point)
{
    // A disabled field leaves the click to the edit control.
    if (IsOnButton(point) && IsWindowEnabled()) {
        SetFocus();
        StartPress();
        return;
    }
    CEdit::OnNcLButtonDown(nHitTest, point);
}

void CPathFieldCtrl::OnNcLButtonDblClk(UINT nHitTest, CPoint point)
{
    // A double click on the button counts as another press.
    if (IsOnButton(point)) {
        OnNcLButtonDown(nHitTest, point);
        return;
    }
    CEdit::OnNcLButtonDblClk(nHitTest, point);
}

void CPathFieldCtrl::OnNcMouseMove(UINT nHitTest, CPoint point)
{
    CEdit::OnNcMouseMove(nHitTest, point);
    // While unfocused and not pressed, the mouse is captured so OnMouseMove can tell when it
    // leaves the window.
    if ((m_nOptions & PFO_HOTTRACK) && ::GetFocus() != m_hWnd && !m_bPressed) {
        if (::GetCapture() != m_hWnd) {
            SetCapture();
            m_bHotCapture = true;
        }
        ShowHotLook(true);
    }
}

void CPathFieldCtrl::OnLButtonDown(UINT nFlags, CPoint point)
{
    // Under the hot capture a click anywhere arrives here in client coordinates, so a press on the
    // button is recognised here. Elsewhere the capture ends and the edit control handles the
    // click.
    if ((m_nOptions & PFO_HOTTRACK) && m_bHotCapture) {
        CPoint screen = point;
        ClientToScreen(&screen);
        if (IsOnButton(screen) && IsWindowEnabled()) {
            SetFocus();
            if (::GetCapture() != m_hWnd)
                SetCapture();
            m_bPressed = true;
            DrawButton(PFB_PRESSED);
            return;
        }
        m_bHotCapture = false;
        ::ReleaseCapture();
    }
    CEdit::OnLButtonDown(nFlags, point);
}

void CPathFieldCtrl::OnMouseMove(UINT nFlags, CPoint point)
{
    CPoint screen = point;
    ClientToScreen(&screen);
    if (m_bPressed) {
        // Dragging off the button shows it normal and dragging back shows it pressed; only a
        // release over it browses.
        const UINT want = IsOnButton(screen) ? PFB_PRESSED : PFB_NORMAL;
        if ((m_nButtonState & ~PFB_COLD) != want)
            DrawButton(want);
        return;
    }
    if (m_bHotCapture) {
        CRect window;
        GetWindowRect(&window);
        // Leaving the window ends the hot capture and lets it go cold.
        if (!window.PtInRect(screen)) {
            m_bHotCapture = false;
            ::ReleaseCapture();
            ShowHotLook(false);
        } else {
            CRect client;
            GetClientRect(&client);
            ClientToScreen(&client);
            ::SetCursor(::LoadCursorA(nullptr, client.PtInRect(screen) ? IDC_IBEAM : IDC_ARROW));
        }
        return;
    }
    CEdit::OnMouseMove(nFlags, point);
}

void CPathFieldCtrl::OnLButtonUp(UINT nFlags, CPoint point)
{
    if (!m_bPressed) {
        CEdit::OnLButtonUp(nFlags, point);
        return;
    }
    CPoint screen = point;
    ClientToScreen(&screen);
    // Read before EndPress, which releases the capture.
    const bool over = IsOnButton(screen);
    EndPress(true);
    if (over)
        Browse();
}

void CPathFieldCtrl::OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags)
{
    // Ctrl with the main or keypad period key browses; GetKeyState is negative while the key is
    // held.
    if ((nChar == VK_OEM_PERIOD || nChar == VK_DECIMAL) && ::GetKeyState(VK_CONTROL) < 0) {
        Browse();
        return;
    }
    CEdit::OnKeyDown(nChar, nRepCnt, nFlags);
}

void CPathFieldCtrl::OnSetFocus(CWnd* pOldWnd)
{
    CEdit::OnSetFocus(pOldWnd);
    ShowHotLook(true);
    // The whole text is selected each time the field gets focus.
    SetSel(0, -1);
}

void CPathFieldCtrl::OnKillFocus(CWnd* pNewWnd)
{
    CEdit::OnKillFocus(pNewWnd);
    // Losing focus mid-press ends the press without browsing.
    if (m_bPressed)
        EndPress(true);
    // True lets the cold look apply without the focus check.
    ShowHotLook(false, true);
}

void CPathFieldCtrl::OnEnable(BOOL bEnable)
{
    CEdit::OnEnable(bEnable);
    // The button is redrawn in the look that suits the new enabled state.
    ShowHotLook(false);
    DrawButton(PFB_NORMAL);
}

LRESULT CPathFieldCtrl::OnSetReadOnly(WPARAM, LPARAM)
{
    const LRESULT r = Default();
    ShowHotLook(false);
    return r;
}

LRESULT CPathFieldCtrl::OnSetText(WPARAM, LPARAM)
{
    // Marks the names stale before the default handler stores the text.
    m_bTextChanged = true;
    return Default();
}

BOOL CPathFieldCtrl::OnChangeReflect()
{
    m_bTextChanged = true;
    return FALSE;  // the parent hears of the change too
}

// A new size changes the height the button width may come from, so the frame is recomputed.
void CPathFieldCtrl::OnSize(UINT nType, int cx, int cy)
{
    CEdit::OnSize(nType, cx, cy);
    RecalcFrame();
}

// ---- Drops -------------------------------------------------------------------------

void CPathFieldCtrl::OnDropFiles(HDROP hDropInfo)
{
    // A drop ends any press or hot capture, with no redraw.
    if (m_bPressed || ::GetCapture() == m_hWnd)
        EndPress(false);
    // Index 0xFFFFFFFF asks DragQueryFile for the number of names.
    const UINT count = ::DragQueryFileA(hDropInfo, 0xFFFFFFFF, nullptr, 0);
    // Folder mode, and open mode without multiselect, take only the first name; every other mode
    // takes all of them.
    const bool onlyFirst = (m_nOptions & PFO_PICKFOLDER) ||
                           ((m_nOptions & PFO_OPENFILE) && !(m_nOptions & PFO_MULTISELECT));
    const UINT taken = onlyFirst ? std::min<UINT>(count, 1) : count;
    std::string joined;
    std::size_t folderLength = 0;
    for (UINT i = 0; i < taken; ++i) {
        // Each name whole, whatever its length.
        const UINT length = ::DragQueryFileA(hDropInfo, i, nullptr, 0);
        std::vector<char> buffer(static_cast<std::size_t>(length) + 1, '\0');
        if (::DragQueryFileA(hDropInfo, i, buffer.data(), length + 1) != length)
            continue;
        std::string file(buffer.data(), length);
        // Shortcuts are replaced by their targets only when the options allow it.
        if (PathFieldResolvesShortcuts(m_nOptions) && corvane::pathfield::IsShortcutName(file))
            file = corvane::pathfield::ResolveShortcut(file);
        // The first name fixes a folder prefix, and later names sharing it drop it. E.g.
        // "/d/a.txt", "/d/b.txt", "/e/c.txt" become "/d/a.txt; b.txt; /e/c.txt".
        if (joined.empty()) {
            const corvane::crt::PathParts parts = corvane::crt::SplitPath(file);
            folderLength = parts.drive.size() + parts.dir.size();
        } else {
            if (folderLength > 0 && file.size() >= folderLength &&
                file.compare(0, folderLength, joined, 0, folderLength) == 0)
                file.erase(0, folderLength);
            joined += "; ";
        }
        joined += file;
    }
    ::DragFinish(hDropInfo);
    // The parent's handler may destroy the window.
    HWND self = m_hWnd;
    const LRESULT veto = Notify(PFN_AFTERDROP, joined.c_str());
    if (!::IsWindow(self))
        return;
    // A nonzero answer keeps the old text, but the preview below is shown in either case.
    if (veto == 0)
        SetWindowText(joined.c_str());
    ShowPreview(CString(joined));
}

// ---- Tool tips -----------------------------------------------------------------------

void CPathFieldCtrl::UpdateTooltip()
{
    // A tip control is made only once, and stays until OnNcCalcSize destroys it.
    if (m_pToolTip || !m_hWnd)
        return;
    auto tip = std::make_unique<CToolTipCtrl>();
    if (!tip->Create(this))
        return;
    tip->Activate(TRUE);
    tip->SetFont(GetFont());
    // The button lies outside the client area; its tool rectangle is in
    // client coordinates all the same.
    CRect window;
    GetWindowRect(&window);
    CPoint origin(0, 0);
    ClientToScreen(&origin);
    CRect button = m_rcButton;
    // Window-relative to client coordinates. E.g. a window at x 100 with its client area at 102
    // moves the button 2 left, so the tool may lie outside the client rectangle.
    button.OffsetRect(window.left - origin.x, window.top - origin.y);
    CRect client;
    GetClientRect(&client);
    tip->AddTool(this, LPSTR_TEXTCALLBACK, &button, kToolButton);
    tip->AddTool(this, LPSTR_TEXTCALLBACK, &client, kToolText);
    m_pToolTip = std::move(tip);
}

BOOL CPathFieldCtrl::PreTranslateMessage(MSG* pMsg)
{
    // Tips cost nothing unless one of the two tip options is set.
    if ((m_nOptions & (PFO_TIPONBUTTON | PFO_TIPONTEXT)) && pMsg) {
        UpdateTooltip();
        if (m_pToolTip)
            m_pToolTip->RelayEvent(pMsg);
    }
    return CEdit::PreTranslateMessage(pMsg);
}

BOOL CPathFieldCtrl::OnToolTipText(UINT, NMHDR* pNMHDR, LRESULT* pResult)
{
    auto* info = reinterpret_cast<NMTTDISPINFOA*>(pNMHDR);
    if (!info)
        return FALSE;
    // A tool whose option is off gets no text; the text tip points into a member string, so it
    // stays valid after return.
    if (info->hdr.idFrom == kToolButton && (m_nOptions & PFO_TIPONBUTTON))
        info->lpszText = const_cast<LPSTR>("Browse");
    else if (info->hdr.idFrom == kToolText && (m_nOptions & PFO_TIPONTEXT))
        info->lpszText = const_cast<LPSTR>(m_strTextTip.c_str());
    if (pResult)
        *pResult = 0;
    return TRUE;
}

// ---- Data exchange -------------------------------------------------------------------

void BindPathField(CDataExchange* pDX, int nIDC, CPathFieldCtrl& rControl, UINT nOptions)
{
    if (!pDX)
        return;
    // On the first exchange the edit is subclassed and configured; a failure of either throws.
    if (!rControl.m_hWnd) {
        HWND h = pDX->PrepareEditCtrl(nIDC);
        if (!rControl.SubclassWindow(h) || !rControl.SetOptions(nOptions))
            AfxThrowNotSupportedException();
        rControl.RecalcFrame();
    } else if (pDX->m_bSaveAndValidate) {
        // When saving, the names are parsed again if the text changed, so they are current for the
        // caller.
        rControl.GetFirstPathPosition();
    }
}
