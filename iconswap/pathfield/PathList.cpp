/*
 * Turns a path field's text into a common folder and a list of names, and rebuilds absolute paths
 * from them. Parse pulls entries one at a time with nextEntry. In folder mode it keeps only the
 * first entry, normalised. Otherwise it splits the first entry into folder and name and hands each
 * name to AddName. AddName expands wildcards, resolves shortcuts and strips the common folder, so
 * Names holds short forms that FullPath joins back onto that folder.
 */
#include "iconswap/pathfield/PathList.h"

#include "iconswap/pathfield/PathFieldOptions.h"
#include "iconswap/pathfield/ShortcutPath.h"

#include "platform/afx/CFileFind.h"
#include "platform/base/CrtHelpers.h"

#include <string_view>

namespace corvane::pathfield {

namespace {

// White space is ASCII, so trimming bytes never splits a UTF-8 sequence.
bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f'; }

std::string_view trimRight(std::string_view s)
{
    while (!s.empty() && isBlank(s.back()))
        s.remove_suffix(1);
    return s;
}

// The next name at or after `pos`: leading ";" and blanks skipped, cut at the
// following ";", trailing blanks dropped. `pos` moves past the name's ";".
// False when only separators and blanks are left.
bool nextEntry(std::string_view text, std::size_t& pos, std::string& out)
{
    // Separators and blanks are skipped alike, so text made only of them, such as "  ;  ; \t",
    // yields no entry.
    while (pos < text.size() && (text[pos] == ';' || isBlank(text[pos])))
        ++pos;
    if (pos >= text.size())
        return false;
    std::size_t end = text.find(';', pos);
    if (end == std::string_view::npos)
        end = text.size();
    out = std::string(trimRight(text.substr(pos, end - pos)));
    // pos is left on the ';' itself, and the skip at the top of the next call moves over it.
    pos = end;
    return true;
}

bool hasWildcard(std::string_view name) { return name.find_first_of("*?") != std::string_view::npos; }

}  // namespace

void PathList::Parse(const CString& text, UINT options)
{
    m_names.clear();
    m_commonFolder.clear();
    const std::string_view all = text.View();
    std::size_t pos = 0;
    std::string first;
    // Text with no entry leaves both members empty.
    if (!nextEntry(all, pos, first))
        return;

    if (options & PFO_PICKFOLDER) {
        std::string folder = crt::FullPath(first);
        if (folder.empty())
            return;
        if (options & PFO_FOLDERSLASH) {
            if (folder.back() != '/')
                folder += '/';
        } else {
            // Trailing slashes are stripped but a lone root is kept, so / stays / while
            // /data/icons/ becomes /data/icons.
            while (folder.size() > 1 && folder.back() == '/')
                folder.pop_back();
        }
        m_names.push_back(std::move(folder));
        return;
    }

    const crt::PathParts parts = crt::SplitPath(first);
    // This is the first name's own folder, such as /data/icons/ for /data/icons/app.ico. It is
    // relative when the name is relative, as with relative/ for relative/x.ico.
    m_commonFolder = parts.drive + parts.dir;
    AddName(parts.fname + parts.ext, options);
    // Without PFO_MULTISELECT, every entry after the first is ignored.
    if (!(options & PFO_MULTISELECT))
        return;
    std::string next;
    while (nextEntry(all, pos, next))
        AddName(next, options);
}

void PathList::AddName(std::string name, UINT options)
{
    // Absolute names are used as they are, and relative ones are taken from the common folder.
    auto fromCommon = [this](const std::string& n) { return !n.empty() && n.front() == '/' ? n : m_commonFolder + n; };
    std::vector<std::string> found;
    if ((options & PFO_EXPANDWILDCARDS) && hasWildcard(name)) {
        CFileFind finder;
        BOOL more = finder.FindFile(crt::FullPath(fromCommon(name)).c_str());
        while (more) {
            // FindNextFile is called before each match is read. Its result only says whether
            // another match follows, so the last match is still handled.
            more = finder.FindNextFile();
            if (finder.IsDirectory() || finder.IsDots())
                continue;
            found.emplace_back(finder.GetFilePath().Bytes());
            // A field that takes one name keeps only the first matching file.
            if (!(options & PFO_MULTISELECT))
                break;
        }
    } else {
        found.push_back(std::move(name));
    }
    for (std::string& n : found) {
        if (PathFieldResolvesShortcuts(options) && IsShortcutName(n)) {
            // Only an absolute path names one file whatever folder is current.
            const std::string full = fromCommon(n);
            if (!full.empty() && full.front() == '/')
                n = ResolveShortcut(full);
        }
        // A name under the common folder loses that prefix. With /data/ as the folder, /data/c.ico
        // is kept as c.ico while /other/d.ico stays whole.
        if (!m_commonFolder.empty() && n.size() >= m_commonFolder.size() &&
            n.compare(0, m_commonFolder.size(), m_commonFolder) == 0)
            n.erase(0, m_commonFolder.size());
        m_names.push_back(std::move(n));
    }
}

std::string PathList::FullPath(std::size_t index, UINT options) const
{
    if (index >= m_names.size())
        return {};
    const std::string& name = m_names[index];
    std::string path;
    // An empty name, as parsed from /data/, stands for the common folder itself.
    if (name.empty())
        path = m_commonFolder;
    else if (name.front() == '/')
        path = name;
    else
        path = m_commonFolder + name;
    path = crt::FullPath(path);
    // A path that crt::FullPath cannot make absolute yields an empty string rather than a relative
    // path.
    if (path.empty() || path.front() != '/')
        return {};
    if (PathFieldResolvesShortcuts(options) && IsShortcutName(path))
        path = ResolveShortcut(path);
    return path;
}

}  // namespace corvane::pathfield
