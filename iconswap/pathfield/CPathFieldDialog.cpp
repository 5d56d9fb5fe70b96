/*
 * Extends the platform file dialog so that a selection longer than its file-name buffer is still
 * returned whole. ReserveFileBuffer grows a byte vector that m_ofn points into. OnFileNameChange
 * sizes that vector to each new selection and keeps copies of the folder and names. DoModal turns
 * a too-small cancel into IDOK when copies exist. GetStartPosition and GetNextPathName then walk
 * either the base dialog's answer or the copied names, which are split lazily once per selection.
 */
#include "iconswap/pathfield/CPathFieldDialog.h"

#include <algorithm>
#include <cstring>

namespace {

// Room for a few long paths before the first selection change grows it.
constexpr std::size_t kInitialFileBuffer = 4096;

}  // namespace

CPathFieldDialog::CPathFieldDialog(BOOL bOpenFileDialog, DWORD dwFlags, LPCTSTR lpszFilter, CWnd* pParentWnd)
    : CFileDialog(bOpenFileDialog, nullptr, nullptr, dwFlags, lpszFilter, pParentWnd)
{
    // Points m_ofn at the vector from construction on, so every later read or write of the name
    // goes through m_fileBuffer.
    ReserveFileBuffer(kInitialFileBuffer);
}

void CPathFieldDialog::ReserveFileBuffer(std::size_t bytes)
{
    // The buffer only grows: a request that is smaller or equal leaves the buffer and m_ofn
    // untouched.
    if (bytes <= m_fileBuffer.size())
        return;
    // The buffer keeps what it holds (the initial name) when it grows.
    std::vector<char> grown(bytes, '\0');
    if (!m_fileBuffer.empty())
        std::memcpy(grown.data(), m_fileBuffer.data(), m_fileBuffer.size());
    m_fileBuffer.swap(grown);
    // This is re-pointed after every swap, because the old storage goes away with `grown`.
    // nMaxFile is the byte count, capped to what a DWORD holds.
    m_ofn.lpstrFile = m_fileBuffer.data();
    m_ofn.nMaxFile = static_cast<DWORD>(std::min<std::size_t>(m_fileBuffer.size(), 0xFFFFFFFFu));
}

void CPathFieldDialog::SetInitialFileName(const std::string& name)
{
    // The two extra bytes leave at least two zero bytes after the name, so a 10-byte name gets a
    // buffer of at least 12.
    ReserveFileBuffer(name.size() + 2);
    // Zeroing first wipes any longer earlier name, so none of it trails after the new one.
    std::fill(m_fileBuffer.begin(), m_fileBuffer.end(), '\0');
    std::memcpy(m_fileBuffer.data(), name.data(), name.size());
}

BOOL CPathFieldDialog::OnInitDialog()
{
    const BOOL r = CFileDialog::OnInitDialog();
    SetControlText(IDOK, "OK");
    return r;
}

void CPathFieldDialog::OnInitDone() { SetControlText(IDOK, "OK"); }

void CPathFieldDialog::OnFileNameChange()
{
    const std::string folder = GetFolderPath().Bytes();
    const std::string names = GetFileName().Bytes();
    // Folder, separator and a list's terminators.
    const std::size_t need = folder.size() + names.size() + 3;
    // The buffer is grown first. The copies are kept only when need is still above nMaxFile after
    // that, and are cleared otherwise, so UsingCopies reflects this selection alone.
    ReserveFileBuffer(need);
    if (need > m_ofn.nMaxFile) {
        m_strFolder = folder;
        m_strNames = names;
    } else {
        m_strFolder.clear();
        m_strNames.clear();
    }
    // Makes GetStartPosition split the names again for this selection.
    m_bSplit = false;
}

INT_PTR CPathFieldDialog::DoModal()
{
    m_strFolder.clear();
    m_strNames.clear();
    m_bSplit = false;
    const INT_PTR r = CFileDialog::DoModal();
    // A cancel caused by a too-small buffer counts as a choice when copies were kept. The copies
    // stay set so that the path calls read them.
    if (r == IDCANCEL && ::CommDlgExtendedError() == FNERR_BUFFERTOOSMALL && UsingCopies())
        return IDOK;
    if (r == IDOK) {
        // The dialog's own answer is complete; the copies are not needed.
        m_strFolder.clear();
        m_strNames.clear();
    }
    return r;
}

std::vector<std::string> CPathFieldDialog::SplitNames(const std::string& names)
{
    std::vector<std::string> out;
    if (names.empty())
        return out;
    if (names.front() != '"') {
        out.push_back(names);
        return out;
    }
    std::size_t pos = 0;
    while (pos < names.size()) {
        const std::size_t open = names.find('"', pos);
        if (open == std::string::npos)
            break;
        // An unclosed last quote runs to the end, so "\"a\" \"b" gives a and b. An empty pair adds
        // nothing.
        std::size_t close = names.find('"', open + 1);
        if (close == std::string::npos)
            close = names.size();
        if (close > open + 1)
            out.push_back(names.substr(open + 1, close - open - 1));
        pos = close + 1;
    }
    return out;
}

POSITION CPathFieldDialog::GetStartPosition() const
{
    if (!UsingCopies())
        return CFileDialog::GetStartPosition();
    if (!m_bSplit) {
        m_splitNames = SplitNames(m_strNames);
        m_bSplit = true;
    }
    // Positions count from 1 so that none is null.
    return m_splitNames.empty() ? nullptr : reinterpret_cast<POSITION>(static_cast<std::uintptr_t>(1));
}

CString CPathFieldDialog::GetNextPathName(POSITION& pos) const
{
    if (!UsingCopies())
        return CFileDialog::GetNextPathName(pos);
    // pos holds a 1-based index into m_splitNames: with three names it goes 1, 2, 3, and becomes
    // null after the third.
    const auto index = static_cast<std::size_t>(reinterpret_cast<std::uintptr_t>(pos));
    pos = nullptr;
    if (index == 0 || index > m_splitNames.size())
        return CString();
    if (index < m_splitNames.size())
        pos = reinterpret_cast<POSITION>(static_cast<std::uintptr_t>(index + 1));
    const std::string& name = m_splitNames[index - 1];
    // An absolute name is returned as it is. Any other name gets the copied folder, with one '/'
    // added when the folder lacks it, so /data and a.ico give /data/a.ico.
    if (!name.empty() && name.front() == '/')
        return CString(name);
    std::string path = m_strFolder;
    if (!path.empty() && path.back() != '/')
        path += '/';
    return CString(path + name);
}
