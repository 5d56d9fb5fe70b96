/*
 * Does the path work for the common dialogs on host paths. home and expandHome turn a leading "~"
 * into an absolute folder, and join uses them to make a typed entry into a full path with no
 * trailing slash. parent, name, child and extension only split or build strings and never touch
 * the disk. isFolder, isFile and list query the filesystem through error codes instead of
 * exceptions. list returns folders before files, each group in NameOrder, and ancestry gives every
 * prefix of a path from "/" down.
 */
#include "platform/commdlg/FolderPath.h"

#include "platform/base/CrtHelpers.h"
#include "platform/commdlg/NameOrder.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <system_error>

namespace corvane::commdlg {

namespace fs = std::filesystem;

std::string FolderPath::home()
{
    const char* h = std::getenv("HOME");
    // An unset or relative HOME falls back to "/".
    if (!h || h[0] != '/')
        return "/";
    return crt::FullPath(h);
}

std::string FolderPath::expandHome(std::string_view typed)
{
    // Only "~" alone or "~/..." expands. "~bob" comes back as typed, and "~/x" with HOME=/h
    // becomes "/h/x".
    if (typed.empty() || typed.front() != '~' || (typed.size() > 1 && typed[1] != '/'))
        return std::string(typed);
    return home() + std::string(typed.substr(1));
}

std::string FolderPath::join(const std::string& folder, std::string_view typed)
{
    const std::string expanded = expandHome(typed);
    // A relative entry is appended to folder through child before crt::FullPath runs. For example,
    // folder "/a" and typed "b" give "/a/b".
    std::string path = (!expanded.empty() && expanded.front() == '/') ? expanded : child(folder, expanded);
    path = crt::FullPath(path);
    // Strips trailing slashes but keeps "/" itself.
    while (path.size() > 1 && path.back() == '/')
        path.pop_back();
    return path;
}

std::string FolderPath::parent(const std::string& path)
{
    const auto slash = path.find_last_of('/');
    // "/a" has its slash at 0 and gives "/". A string with no slash also gives "/".
    if (slash == std::string::npos || slash == 0)
        return "/";
    return path.substr(0, slash);
}

std::string FolderPath::name(const std::string& path)
{
    const auto slash = path.find_last_of('/');
    // "/" gives "" because nothing follows its last slash.
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

std::string FolderPath::child(const std::string& folder, std::string_view name)
{
    std::string out = folder;
    // child("/", "a") gives "/a" and child("/x", "a") gives "/x/a". An empty folder gives "/a".
    if (out.empty() || out.back() != '/')
        out += '/';
    out += name;
    return out;
}

std::string FolderPath::extension(std::string_view name)
{
    const auto dot = name.find_last_of('.');
    // A name starting with a dot, such as ".profile", has no extension. "a.tar.gz" gives "gz".
    if (dot == std::string_view::npos || dot == 0)
        return {};
    return std::string(name.substr(dot + 1));
}

bool FolderPath::isFolder(const std::string& path)
{
    std::error_code ec;
    return fs::is_directory(path, ec);
}

bool FolderPath::isFile(const std::string& path)
{
    std::error_code ec;
    return fs::exists(path, ec) && !fs::is_directory(path, ec);
}

FolderListing FolderPath::list(const std::string& folder, const ListOptions& options)
{
    FolderListing out;
    std::error_code ec;
    // Without skip_permission_denied: an unreadable folder is an error to
    // report, not an empty one.
    fs::directory_iterator it(folder, ec);
    // increment(ec) sets ec on failure, which ends the loop at the first error.
    for (; !ec && it != fs::directory_iterator(); it.increment(ec)) {
        std::string n = it->path().filename().string();
        if (n.empty() || (n.front() == '.' && !options.hidden))
            continue;
        std::error_code e2;
        // On an error e2 is set and is_directory returns false, so the entry counts as a file.
        const bool dir = it->is_directory(e2);  // follows links: a link to a folder is a folder
        if (options.foldersOnly && !dir)
            continue;
        out.entries.push_back({std::move(n), dir});
    }
    if (ec) {
        out.readable = false;
        out.error = ec.message();
        // Entries gathered before the error are dropped, so readable == false always comes with an
        // empty list.
        out.entries.clear();
        return out;
    }
    std::sort(out.entries.begin(), out.entries.end(), [](const FolderEntry& a, const FolderEntry& b) {
        // When exactly one entry is a folder, a sorts first exactly when a is that folder.
        if (a.folder != b.folder)
            return a.folder;
        return NameOrder::less(a.name, b.name);
    });
    return out;
}

std::vector<std::string> FolderPath::ancestry(const std::string& path)
{
    std::vector<std::string> out{"/"};
    std::size_t at = 1;
    // Starts at 1 to skip the root slash, and empty segments add nothing. "/a//b" gives "/", "/a"
    // and "/a//b".
    while (at < path.size()) {
        auto slash = path.find('/', at);
        if (slash == std::string::npos)
            slash = path.size();
        if (slash > at)
            out.push_back(path.substr(0, slash));
        at = slash + 1;
    }
    return out;
}

}  // namespace corvane::commdlg
