#pragma once
// Watches the files under the program's folder between events. A save or an
// icon write replaces a file inside one event, so between events each file
// must be either what it was or a complete new file: every file that appears
// or changes is handed to the program's checker, and a file that vanishes is
// an error (neither program deletes anything).

#include <cstdint>
#include <functional>
#include <map>
#include <string>

namespace monkey {

class FileGuard {
public:
    // Returns an empty text when the file at `path` is acceptable as a new
    // version (`existed`: there was a file of that name before), else why not.
    using Checker = std::function<std::string(const std::string& path, bool existed)>;

    FileGuard(std::string root, Checker checker);

    // Records the folder as it is now, without checking.
    void baseline();
    // Checks every new or changed file; false with `error` set on the first
    // bad one.
    bool scan(std::string& error);

    int checkedSaves() const { return m_checked; }

private:
    struct Stamp {
        std::uintmax_t size = 0;
        std::int64_t mtimeNs = 0;
        std::uint64_t inode = 0;
        bool operator==(const Stamp&) const = default;
    };
    std::map<std::string, Stamp> list() const;

    std::string m_root;
    Checker m_checker;
    std::map<std::string, Stamp> m_files;
    int m_checked = 0;
};

}  // namespace monkey
