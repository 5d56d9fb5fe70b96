#include "platform/commdlg/FolderPath.h"

#include "platform/base/CrtHelpers.h"
#include "platform/controls/ItemList.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

namespace corvane::commdlg {

namespace fs = std::filesystem;

std::string FolderPath::join(const std::string& folder, std::string_view typed)
{
    std::string path = (!typed.empty() && typed.front() == '/') ? std::string(typed) : child(folder, typed);
    path = crt::FullPath(path);
    while (path.size() > 1 && path.back() == '/')
        path.pop_back();
    return path;
}

std::string FolderPath::parent(const std::string& path)
{
    const auto slash = path.find_last_of('/');
    if (slash == std::string::npos || slash == 0)
        return "/";
    return path.substr(0, slash);
}

std::string FolderPath::name(const std::string& path)
{
    const auto slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

std::string FolderPath::child(const std::string& folder, std::string_view name)
{
    std::string out = folder;
    if (out.empty() || out.back() != '/')
        out += '/';
    out += name;
    return out;
}

std::string FolderPath::extension(std::string_view name)
{
    const auto dot = name.find_last_of('.');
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

std::vector<FolderEntry> FolderPath::list(const std::string& folder, bool foldersOnly)
{
    std::vector<FolderEntry> out;
    std::error_code ec;
    fs::directory_iterator it(folder, fs::directory_options::skip_permission_denied, ec);
    for (; !ec && it != fs::directory_iterator(); it.increment(ec)) {
        std::string n = it->path().filename().string();
        if (n.empty() || n.front() == '.')
            continue;
        std::error_code e2;
        const bool dir = it->is_directory(e2);  // follows links: a link to a folder is a folder
        if (foldersOnly && !dir)
            continue;
        out.push_back({std::move(n), dir});
    }
    std::sort(out.begin(), out.end(), [](const FolderEntry& a, const FolderEntry& b) {
        if (a.folder != b.folder)
            return a.folder;
        const int c = controls::ItemList::compare(a.name, b.name);
        return c != 0 ? c < 0 : a.name < b.name;
    });
    return out;
}

std::vector<std::string> FolderPath::ancestry(const std::string& path)
{
    std::vector<std::string> out{"/"};
    std::size_t at = 1;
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
