#pragma once
// The filter list of a file dialog: pairs of a description and a
// ';'-separated pattern list in one double-NUL-terminated block, and the
// matching of names against "*" and "?" patterns, ignoring ASCII case.

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace corvane::commdlg {

struct FilterEntry {
    std::string description;
    std::vector<std::string> patterns;
};

class FileFilter {
public:
    // Reads at most `limit` bytes; a description without its pattern list is
    // dropped. A null block gives no entries.
    static std::vector<FilterEntry> parse(const char* block, std::size_t limit = 1 << 16);
    // "*.*" and "*" match every name, with or without an extension.
    static bool matches(std::string_view pattern, std::string_view name);
    static bool matchesAny(const std::vector<std::string>& patterns, std::string_view name);
    static bool isPattern(std::string_view text) { return text.find_first_of("*?") != std::string_view::npos; }
};

}  // namespace corvane::commdlg
