/*
 * Implements CFileFind by reading the whole matching folder in FindFile, through std::filesystem,
 * into a name-sorted vector of Entry snapshots, then stepping an index over it. Each getter reads
 * the entry at m_index through current(), which is null until the first FindNextFile and after
 * Close; getters then return empty, 0 or FALSE. Names match the wildcard pattern without regard to
 * ASCII case.
 */
#include "platform/afx/CFileFind.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

namespace fs = std::filesystem;

namespace {

// Folds only ASCII letters.
char lower(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

// Iterative matching with one backtrack point per '*': linear in practice and
// never recursive, whatever the pattern.
bool wildMatch(const std::string& name, const std::string& pattern)
{
    // starP is the last '*' seen and starN the name position that star currently stops at; the
    // star is retried from there instead of by recursion.
    std::size_t n = 0, p = 0, starP = std::string::npos, starN = 0;
    while (n < name.size()) {
        if (p < pattern.size() && (pattern[p] == '?' || lower(pattern[p]) == lower(name[n]))) {
            ++n;
            ++p;
        } else if (p < pattern.size() && pattern[p] == '*') {
            // A star first matches nothing; later mismatches widen it.
            starP = p++;
            starN = n;
        } else if (starP != std::string::npos) {
            // Backtracking lets the last star absorb one more character. "ab.c" against "*.c"
            // fails on 'a' and 'b', then matches from the '.'.
            p = starP + 1;
            n = ++starN;
        } else {
            return false;
        }
    }
    // Trailing stars match the empty rest of the name.
    while (p < pattern.size() && pattern[p] == '*')
        ++p;
    return p == pattern.size();
}

}  // namespace

bool CFileFind::MatchesPattern(const std::string& name, const std::string& pattern)
{
    // The platform's old rule: "*.*" stands for every name, dotted or not.
    if (pattern == "*.*")
        return true;
    return wildMatch(name, pattern);
}

BOOL CFileFind::FindFile(LPCTSTR pstrName, DWORD)
{
    // Clears any earlier search before starting.
    Close();
    // A null or empty name searches "*.*" in ".".
    std::string wanted = pstrName && *pstrName ? pstrName : "*.*";
    std::string folder, pattern;
    const std::size_t slash = wanted.rfind('/');
    if (slash == std::string::npos) {
        folder = ".";
        pattern = wanted;
    } else {
        // "/x" keeps "/" as the folder rather than an empty string.
        folder = slash == 0 ? "/" : wanted.substr(0, slash);
        pattern = wanted.substr(slash + 1);
    }
    // A name ending in '/', such as "dir/", has no pattern and finds nothing.
    if (pattern.empty())
        return FALSE;

    std::error_code ec;
    const fs::path root = fs::path(folder);
    if (!fs::is_directory(root, ec))
        return FALSE;
    // Empty when there is no slash, so GetFilePath then returns the bare name.
    m_root = slash == std::string::npos ? std::string() : wanted.substr(0, slash + 1);

    // directory_iterator never lists "." or "..", so they are added here when the pattern matches
    // them.
    for (const char* dots : {".", ".."})
        if (MatchesPattern(dots, pattern))
            m_entries.push_back(Entry{dots, true, false, 0});
    // An iteration error ends the loop, but entries gathered so far are kept.
    fs::directory_iterator it(root, fs::directory_options::skip_permission_denied, ec);
    for (; !ec && it != fs::directory_iterator(); it.increment(ec)) {
        const std::string name = it->path().filename().string();
        if (!MatchesPattern(name, pattern))
            continue;
        Entry e;
        e.name = name;
        std::error_code ec2;
        e.directory = it->is_directory(ec2);
        if (!e.directory) {
            const auto size = it->file_size(ec2);
            // A size that cannot be read counts as 0.
            e.size = ec2 ? 0 : size;
        }
        const auto perms = it->status(ec2).permissions();
        // Read-only means the owner write bit is clear; if the status cannot be read, the entry is
        // not read-only.
        e.readOnly = !ec2 && (perms & fs::perms::owner_write) == fs::perms::none;
        m_entries.push_back(std::move(e));
    }
    if (m_entries.empty()) {
        Close();
        return FALSE;
    }
    // The comparison is bytewise and case-sensitive, so "B" sorts before "a".
    std::sort(m_entries.begin(), m_entries.end(), [](const Entry& a, const Entry& b) { return a.name < b.name; });
    return TRUE;
}

BOOL CFileFind::FindNextFile()
{
    // Returns FALSE without moving when there are no entries or the index is already on the last
    // one.
    if (m_entries.empty() || m_index + 1 >= static_cast<std::ptrdiff_t>(m_entries.size()))
        return FALSE;
    ++m_index;
    // With 3 entries the calls move the index from -1 to 0 (TRUE), to 1 (TRUE), then to 2 (FALSE,
    // though entry 2 is valid).
    return m_index + 1 < static_cast<std::ptrdiff_t>(m_entries.size());
}

void CFileFind::Close()
{
    m_root.clear();
    m_entries.clear();
    m_index = -1;
}

const CFileFind::Entry* CFileFind::current() const
{
    if (m_index < 0 || m_index >= static_cast<std::ptrdiff_t>(m_entries.size()))
        return nullptr;
    return &m_entries[static_cast<std::size_t>(m_index)];
}

CString CFileFind::GetFileName() const
{
    const Entry* e = current();
    return e ? CString(e->name.c_str()) : CString();
}

CString CFileFind::GetFilePath() const
{
    const Entry* e = current();
    return e ? CString((m_root + e->name).c_str()) : CString();
}

CString CFileFind::GetFileTitle() const
{
    const Entry* e = current();
    if (!e)
        return CString();
    const std::size_t dot = e->name.rfind('.');
    // A leading dot is not an extension: ".bashrc" stays whole, while "a.b.c" gives "a.b".
    return CString((dot == std::string::npos || dot == 0 ? e->name : e->name.substr(0, dot)).c_str());
}

CString CFileFind::GetRoot() const { return CString(m_root.c_str()); }

ULONGLONG CFileFind::GetLength() const
{
    const Entry* e = current();
    return e ? e->size : 0;
}

BOOL CFileFind::IsDirectory() const
{
    const Entry* e = current();
    return e && e->directory;
}

BOOL CFileFind::IsDots() const
{
    const Entry* e = current();
    return e && (e->name == "." || e->name == "..");
}

BOOL CFileFind::IsReadOnly() const
{
    const Entry* e = current();
    return e && e->readOnly;
}

BOOL CFileFind::IsHidden() const
{
    const Entry* e = current();
    // Hidden means a leading dot on any name other than "." and "..".
    return e && !IsDots() && !e->name.empty() && e->name[0] == '.';
}
