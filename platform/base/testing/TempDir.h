#pragma once
// A scratch folder under the system's temporary folder, removed with all it
// holds when the test ends: even when a test left it or its files read-only,
// or mounted something over or inside it.

#include <cstddef>
#include <filesystem>
#include <set>
#include <string>
#include <string_view>

namespace corvane::testing {

struct TempDir {
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    // `name` inside the folder, as a string for APIs that take one.
    std::string file(std::string_view name) const { return (path / name).string(); }
    // The names of the folder's entries, and how many there are.
    std::set<std::string> names() const;
    std::size_t entries() const { return names().size(); }
    // A small tmpfs over the folder; false where the host does not allow it.
    bool mountTmpfs(const char* options);

    std::filesystem::path path;
};

}  // namespace corvane::testing
