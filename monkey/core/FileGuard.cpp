/*
 * Keeps a snapshot of every regular file under a root, keyed by full path with its size,
 * modification time and inode, and compares each new snapshot with the last one. baseline takes a
 * snapshot without any checks. scan first fails on any path that is gone, then hands each new or
 * changed path to the checker in sorted path order and counts the accepted ones. Only a scan that
 * passes throughout replaces the snapshot, so after a failure the next scan sees the same
 * differences again.
 */
#include "monkey/core/FileGuard.h"

#include <filesystem>
#include <sys/stat.h>

namespace monkey {

namespace fs = std::filesystem;

FileGuard::FileGuard(std::string root, Checker checker) : m_root(std::move(root)), m_checker(std::move(checker)) {}

std::map<std::string, FileGuard::Stamp> FileGuard::list() const
{
    std::map<std::string, Stamp> out;
    std::error_code ec;
    for (auto it = fs::recursive_directory_iterator(m_root, fs::directory_options::skip_permission_denied, ec);
         !ec && it != fs::recursive_directory_iterator(); it.increment(ec)) {
        struct stat st {};
        // lstat does not follow symbolic links, so a link is not a regular file and is skipped; an
        // error from the walk ends it early with the files found so far.
        if (::lstat(it->path().c_str(), &st) != 0 || !S_ISREG(st.st_mode))
            continue;
        Stamp s;
        s.size = static_cast<std::uintmax_t>(st.st_size);
        // For example, 3 s and 250 ns give 3000000250.
        s.mtimeNs = static_cast<std::int64_t>(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec;
        s.inode = st.st_ino;
        out.emplace(it->path().string(), s);
    }
    return out;
}

void FileGuard::baseline() { m_files = list(); }

bool FileGuard::scan(std::string& error)
{
    std::map<std::string, Stamp> now = list();
    for (const auto& [path, stamp] : m_files) {
        if (!now.count(path)) {
            error = "file vanished: " + path;
            return false;
        }
    }
    for (const auto& [path, stamp] : now) {
        auto old = m_files.find(path);
        if (old != m_files.end() && old->second == stamp)
            continue;
        // existed is true for a changed file and false for a new one.
        const std::string why = m_checker(path, old != m_files.end());
        if (!why.empty()) {
            error = path + ": " + why;
            return false;
        }
        ++m_checked;
    }
    m_files = std::move(now);
    return true;
}

}  // namespace monkey
