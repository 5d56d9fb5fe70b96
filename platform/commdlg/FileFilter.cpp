/*
 * Splits a NUL-separated filter block into entries of a description and its patterns, and tests
 * file names against those patterns. parse keeps only NUL-terminated pieces inside the limit,
 * pairs them in order, and splits each second piece at ';' into trimmed, non-empty patterns.
 * matchesAny tries each pattern of one entry in turn, and matches compares with '?' and '*'
 * wildcards, ignoring ASCII case.
 */
#include "platform/commdlg/FileFilter.h"

#include <cctype>

namespace corvane::commdlg {
namespace {

std::string trim(std::string_view s)
{
    const auto a = s.find_first_not_of(" \t");
    if (a == std::string_view::npos)
        return {};
    const auto b = s.find_last_not_of(" \t");
    // b exists whenever a does, so b >= a; for "  *.c " a is 2, b is 4, giving "*.c".
    return std::string(s.substr(a, b - a + 1));
}

char fold(char c) { return static_cast<char>(std::tolower(static_cast<unsigned char>(c))); }

}  // namespace

std::vector<FilterEntry> FileFilter::parse(const char* block, std::size_t limit)
{
    std::vector<FilterEntry> out;
    if (!block)
        return out;
    std::vector<std::string> parts;
    std::size_t at = 0;
    // An empty piece (two NULs in a row) ends the block, so nothing after it is read.
    while (at < limit && block[at] != '\0') {
        std::size_t end = at;
        while (end < limit && block[end] != '\0')
            ++end;
        if (end >= limit)
            break;  // unterminated: the last piece is not trusted
        parts.emplace_back(block + at, end - at);
        at = end + 1;
    }
    for (std::size_t i = 0; i + 1 < parts.size(); i += 2) {
        FilterEntry e;
        e.description = parts[i];
        std::string_view list = parts[i + 1];
        while (!list.empty()) {
            const auto semi = list.find(';');
            // With no ';' left, substr(0, npos) takes the rest of the list.
            std::string p = trim(list.substr(0, semi));
            if (!p.empty())
                e.patterns.push_back(std::move(p));
            if (semi == std::string_view::npos)
                break;
            list.remove_prefix(semi + 1);
        }
        out.push_back(std::move(e));
    }
    return out;
}

bool FileFilter::matches(std::string_view pattern, std::string_view name)
{
    if (pattern == "*.*" || pattern == "*")
        return true;
    // Iterative glob with one backtrack point: linear in practice, no recursion.
    std::size_t p = 0, n = 0, star = std::string_view::npos, mark = 0;
    while (n < name.size()) {
        if (p < pattern.size() && (pattern[p] == '?' || fold(pattern[p]) == fold(name[n]))) {
            ++p;
            ++n;
        } else if (p < pattern.size() && pattern[p] == '*') {
            star = p++;
            mark = n;
        } else if (star != std::string_view::npos) {
            p = star + 1;
            n = ++mark;
        } else {
            return false;
        }
    }
    while (p < pattern.size() && pattern[p] == '*')
        ++p;
    // "name." also matches a name without any extension, as "*." does.
    if (p + 1 == pattern.size() && pattern[p] == '.' && name.find('.') == std::string_view::npos)
        return true;
    // Trailing '*'s were skipped above, so "a*" matches "a".
    return p == pattern.size();
}

bool FileFilter::matchesAny(const std::vector<std::string>& patterns, std::string_view name)
{
    // An entry with no patterns accepts every name.
    if (patterns.empty())
        return true;
    for (const std::string& p : patterns)
        if (matches(p, name))
            return true;
    return false;
}

}  // namespace corvane::commdlg
