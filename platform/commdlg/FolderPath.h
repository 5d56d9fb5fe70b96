#pragma once
// Host-path work of the file dialog and folder browser: joining a typed path
// to the current folder, going up, splitting names, and listing a folder.

#include <string>
#include <string_view>
#include <vector>

namespace corvane::commdlg {

struct FolderEntry {
    std::string name;
    bool folder = false;
};

struct FolderListing {
    std::vector<FolderEntry> entries;
    bool readable = true;
    std::string error;  // why the folder couldn't be read
};

struct ListOptions {
    bool foldersOnly = false;
    bool hidden = false;  // dot names too
};

class FolderPath {
public:
    // `typed` taken relative to `folder` unless it is absolute or starts with
    // "~" (the home folder); ".", ".." and repeated '/' resolved. A trailing
    // '/' is dropped (except for "/").
    static std::string join(const std::string& folder, std::string_view typed);
    // $HOME, or "/" when it is unset or not absolute.
    static std::string home();
    // "~" and "~/..." with the home folder in place of the "~"; anything
    // else (including "~name") as it is.
    static std::string expandHome(std::string_view typed);
    // The folder above; "/" stays "/".
    static std::string parent(const std::string& path);
    // The last component ("" for "/").
    static std::string name(const std::string& path);
    // `folder` + "/" + `name`, without doubling the root's slash.
    static std::string child(const std::string& folder, std::string_view name);
    // The name's extension without the dot, or "".
    static std::string extension(std::string_view name);
    static bool isFolder(const std::string& path);
    static bool isFile(const std::string& path);  // anything that exists and is not a folder
    // Entries without "." and "..", hidden (dot) names only when asked;
    // folders first, each group in NameOrder. A folder that can't be read
    // says so rather than looking empty.
    static FolderListing list(const std::string& folder, const ListOptions& options = {});
    // The chain "/", "/a", "/a/b" ... down to `path`.
    static std::vector<std::string> ancestry(const std::string& path);
};

}  // namespace corvane::commdlg
