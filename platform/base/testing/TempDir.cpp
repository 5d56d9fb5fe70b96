#include "TempDir.h"

#include <sys/mount.h>

#include <cstdlib>
#include <stdexcept>
#include <system_error>

namespace fs = std::filesystem;

namespace corvane::testing {

TempDir::TempDir()
{
    std::string pattern = (fs::temp_directory_path() / "corvane-XXXXXX").string();
    if (!mkdtemp(pattern.data()))
        throw std::runtime_error("mkdtemp failed for " + pattern);
    path = pattern;
}

TempDir::~TempDir()
{
    std::error_code ec;
    // Tests mount read-only or tiny file systems inside the folder or over
    // it; a lazy unmount lets the removal go ahead even while one is busy.
    for (const auto& e : fs::directory_iterator(path, ec))
        umount2(e.path().c_str(), MNT_DETACH);
    umount2(path.c_str(), MNT_DETACH);
    // Folders a test made read-only must be writable again to be emptied.
    fs::permissions(path, fs::perms::owner_all, fs::perm_options::add, ec);
    const auto options = fs::directory_options::skip_permission_denied;
    for (auto it = fs::recursive_directory_iterator(path, options, ec); !ec && it != fs::recursive_directory_iterator();
         it.increment(ec)) {
        std::error_code ignored;
        if (it->is_directory(ignored) && !it->is_symlink(ignored))
            fs::permissions(it->path(), fs::perms::owner_all, fs::perm_options::add, ignored);
    }
    ec.clear();
    fs::remove_all(path, ec);
}

std::set<std::string> TempDir::names() const
{
    std::set<std::string> out;
    std::error_code ec;
    for (const auto& e : fs::directory_iterator(path, ec))
        out.insert(e.path().filename().string());
    return out;
}

bool TempDir::mountTmpfs(const char* options) { return mount("tmpfs", path.c_str(), "tmpfs", 0, options) == 0; }

}  // namespace corvane::testing
