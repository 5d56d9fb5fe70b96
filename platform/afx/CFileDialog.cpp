/*
 * Runs the open or save dialog through GetOpenFileNameA or GetSaveFileNameA, with this object as
 * the dialog's hook child. The constructor points m_ofn at the object's own buffers. DoModal
 * stores this in lCustData, HookProc subclasses the hook window on WM_INITDIALOG, and OnNotify
 * routes CDN notifications to the virtual handlers. While bound (m_hWnd set), the getters ask the
 * dialog itself through CDM messages; afterwards they read the buffers m_ofn points at. POSITION
 * values are raw pointers into the file buffer.
 */
#include "platform/afx/CFileDialog.h"

#include "platform/afx/CWinApp.h"

#include <cstring>

namespace {

// Length of the string at p, never reading past `end`.
std::size_t boundedLength(const char* p, const char* end)
{
    // Stops at the first NUL or at end, so an unterminated buffer yields end - p.
    const char* q = p;
    while (q < end && *q)
        ++q;
    return static_cast<std::size_t>(q - p);
}

}  // namespace

CFileDialog::CFileDialog(BOOL bOpenFileDialog, LPCTSTR lpszDefExt, LPCTSTR lpszFileName, DWORD dwFlags,
                         LPCTSTR lpszFilter, CWnd* pParentWnd)
    : m_bOpenFileDialog(bOpenFileDialog)
{
    m_pParentWnd = pParentWnd;
    m_ofn.lStructSize = sizeof(m_ofn);
    m_ofn.lpstrFile = m_szFileName;
    // nMaxFile counts characters, and for a char array sizeof is that count.
    m_ofn.nMaxFile = sizeof m_szFileName;
    m_ofn.lpstrFileTitle = m_szFileTitle;
    m_ofn.nMaxFileTitle = sizeof m_szFileTitle;
    // OFN_ENABLEHOOK makes the dialog call lpfnHook; OFN_EXPLORER makes the hook a child window
    // that receives the CDN notifications OnNotify handles.
    m_ofn.Flags = dwFlags | OFN_ENABLEHOOK | OFN_EXPLORER;
    m_ofn.lpfnHook = &CFileDialog::HookProc;
    if (lpszDefExt) {
        m_strDefExt = lpszDefExt;
        m_ofn.lpstrDefExt = m_strDefExt.c_str();
    }
    if (lpszFileName)
        std::strncpy(m_szFileName, lpszFileName, sizeof m_szFileName - 1);
    if (lpszFilter) {
        // "A|*.a|B|*.b||" becomes "A\0*.a\0B\0*.b\0\0"; a missing final "||"
        // is completed so that the list always ends.
        m_strFilter = lpszFilter;
        for (char& c : m_strFilter)
            if (c == '|')
                c = '\0';
        // With the string's own terminator this ends the list with a double NUL: "A|*.a" becomes
        // "A\0*.a\0\0\0"; an input that already ends in "||" just gains spare NULs.
        m_strFilter.append(2, '\0');
        m_ofn.lpstrFilter = m_strFilter.c_str();
    }
}

UINT_PTR CFileDialog::HookProc(HWND hWnd, UINT message, WPARAM, LPARAM lParam)
{
    // Only WM_INITDIALOG is handled, and its lParam is the OPENFILENAME that carries this object
    // in lCustData.
    if (message != WM_INITDIALOG || !lParam)
        return 0;
    // The hook child of a new dialog: bind it to the object that runs it.
    auto* ofn = reinterpret_cast<OPENFILENAME*>(lParam);
    auto* pDlg = reinterpret_cast<CFileDialog*>(ofn->lCustData);
    // The object must not already be bound, so one object serves one dialog at a time; a failed
    // subclass leaves it unbound.
    if (!pDlg || pDlg->m_hWnd || !pDlg->SubclassWindow(hWnd))
        return 0;
    return pDlg->OnInitDialog();
}

INT_PTR CFileDialog::DoModal()
{
    // A second DoModal while the first is still running returns IDCANCEL at once.
    if (m_hWnd)
        return IDCANCEL;
    HWND hWndTop = nullptr;
    // GetSafeOwner may report in hWndTop a top-level window, which is re-enabled once the dialog
    // closes.
    CWnd* pOwner = CWnd::GetSafeOwner(m_pParentWnd, &hWndTop);
    m_ofn.hwndOwner = pOwner ? pOwner->m_hWnd : nullptr;
    // This is how HookProc finds the object.
    m_ofn.lCustData = reinterpret_cast<LPARAM>(this);
    const BOOL ok = m_bOpenFileDialog ? ::GetOpenFileNameA(&m_ofn) : ::GetSaveFileNameA(&m_ofn);
    if (hWndTop && ::IsWindow(hWndTop))
        ::EnableWindow(hWndTop, TRUE);
    // The hook child went with the dialog; forget it if it is still bound.
    if (m_hWnd)
        UnsubclassWindow();
    return ok ? IDOK : IDCANCEL;
}

BOOL CFileDialog::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    const auto* pNotify = reinterpret_cast<const OFNOTIFY*>(lParam);
    if (!pNotify)
        return FALSE;
    LRESULT r = 0;
    switch (pNotify->hdr.code) {
    case CDN_INITDONE: OnInitDone(); break;
    case CDN_SELCHANGE: OnFileNameChange(); break;
    case CDN_FOLDERCHANGE: OnFolderChange(); break;
    case CDN_TYPECHANGE: OnTypeChange(); break;
    // A nonzero result refuses the name and keeps the dialog open.
    case CDN_FILEOK: r = OnFileNameOK() ? 1 : 0; break;
    default: return CDialog::OnNotify(wParam, lParam, pResult);
    }
    if (pResult)
        *pResult = r;
    return TRUE;
}

CString CFileDialog::dialogText(UINT message) const
{
    CWnd* pDialog = m_hWnd ? GetParent() : nullptr;
    if (!pDialog)
        return CString();
    // The answer is the size needed; ask again when the first buffer was short.
    std::string buf(MAX_PATH, '\0');
    LRESULT need = pDialog->SendMessage(message, static_cast<WPARAM>(buf.size()), reinterpret_cast<LPARAM>(buf.data()));
    // Replies up to 1 << 20 are trusted. For example, a 300-character path answers 300 against the
    // 260-byte MAX_PATH buffer, so the buffer grows to 300 and the question is asked again.
    if (need > static_cast<LRESULT>(buf.size()) && need < (1 << 20)) {
        buf.assign(static_cast<std::size_t>(need), '\0');
        need = pDialog->SendMessage(message, static_cast<WPARAM>(buf.size()), reinterpret_cast<LPARAM>(buf.data()));
    }
    // A negative reply means the dialog could not answer.
    if (need < 0)
        return CString();
    // Trims everything after the first NUL, so the CString holds only the text.
    buf.resize(boundedLength(buf.data(), buf.data() + buf.size()));
    return CString(buf.c_str());
}

CString CFileDialog::GetPathName() const
{
    if (m_hWnd)
        return dialogText(CDM_GETFILEPATH);
    // The read is bounded by nMaxFile in case the buffer holds no NUL.
    const char* end = m_ofn.lpstrFile + m_ofn.nMaxFile;
    return CString(std::string(m_ofn.lpstrFile, boundedLength(m_ofn.lpstrFile, end)).c_str());
}

CString CFileDialog::GetFileName() const
{
    if (m_hWnd)
        return dialogText(CDM_GETSPEC);
    if (m_ofn.lpstrFileTitle && m_ofn.lpstrFileTitle[0])
        return CString(m_ofn.lpstrFileTitle);
    // No title buffer: the part of the path after its last '/'.
    CString path = GetPathName();
    const int slash = path.ReverseFind('/');
    // For example, "/a/b.txt" gives "b.txt".
    return slash < 0 ? path : path.Mid(slash + 1);
}

CString CFileDialog::GetFileExt() const
{
    CString name = GetFileName();
    const int dot = name.ReverseFind('.');
    // For example, "b.tar.gz" gives "gz", and a name without a dot gives an empty string.
    return dot < 0 ? CString() : name.Mid(dot + 1);
}

CString CFileDialog::GetFileTitle() const
{
    CString name = GetFileName();
    const int dot = name.ReverseFind('.');
    // For example, "b.tar.gz" gives "b.tar".
    return dot < 0 ? name : name.Left(dot);
}

// Empty when the dialog is not running, because dialogText then has no dialog to ask.
CString CFileDialog::GetFolderPath() const { return dialogText(CDM_GETFOLDERPATH); }

POSITION CFileDialog::GetStartPosition() const
{
    if (!m_ofn.lpstrFile || m_ofn.nMaxFile == 0 || m_ofn.lpstrFile[0] == '\0')
        return nullptr;
    // The first position is the buffer start; GetNextPathName treats this value as "read the
    // folder first".
    return reinterpret_cast<POSITION>(m_ofn.lpstrFile);
}

CString CFileDialog::GetNextPathName(POSITION& pos) const
{
    // The buffer holds one full path, or under OFN_ALLOWMULTISELECT either
    // "path\0\0" or "folder\0name\0name\0\0". Every read stays inside it.
    const char* begin = m_ofn.lpstrFile;
    const char* end = begin + m_ofn.nMaxFile;
    auto* p = reinterpret_cast<const char*>(pos);
    // Clearing pos first means every early return ends the iteration.
    pos = nullptr;
    if (!p || p < begin || p >= end)
        return CString();
    const std::string folder(begin, boundedLength(begin, end));
    if (!(m_ofn.Flags & OFN_ALLOWMULTISELECT))
        return CString(folder.c_str());
    if (p == begin) {
        // Skips the folder and its NUL to reach the first name.
        p += folder.size() + 1;
        if (p >= end || *p == '\0')
            return CString(folder.c_str());  // a single full path
    }
    const std::string name(p, boundedLength(p, end));
    const char* next = p + name.size() + 1;
    // Sets pos only if another name follows. With "/d\0a\0b\0\0", the first call returns "/d/a"
    // and points at "b"; the second returns "/d/b" and, finding '\0', leaves pos null.
    if (next < end && *next != '\0')
        pos = reinterpret_cast<POSITION>(const_cast<char*>(next));
    // An absolute name is returned as it stands, without the folder.
    if (!name.empty() && name[0] == '/')
        return CString(name.c_str());
    std::string path = folder;
    if (!path.empty() && path.back() != '/')
        path += '/';
    return CString((path + name).c_str());
}

void CFileDialog::SetControlText(int nID, LPCSTR lpsz)
{
    // Does nothing unless the dialog is running, because the dialog window is only reachable
    // through the bound hook child.
    if (CWnd* pDialog = m_hWnd ? GetParent() : nullptr)
        pDialog->SendMessage(CDM_SETCONTROLTEXT, static_cast<WPARAM>(nID), reinterpret_cast<LPARAM>(lpsz ? lpsz : ""));
}

void CFileDialog::HideControl(int nID)
{
    if (CWnd* pDialog = m_hWnd ? GetParent() : nullptr)
        pDialog->SendMessage(CDM_HIDECONTROL, static_cast<WPARAM>(nID));
}

void CFileDialog::SetDefExt(LPCSTR lpsz)
{
    if (CWnd* pDialog = m_hWnd ? GetParent() : nullptr)
        pDialog->SendMessage(CDM_SETDEFEXT, 0, reinterpret_cast<LPARAM>(lpsz ? lpsz : ""));
}
