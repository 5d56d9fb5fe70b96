/*
 * Implements string-to-int conversion, path splitting, path resolution and case-folding comparison
 * for host paths, and exposes them under the platform's underscore names. SplitPath and FullPath
 * do the work on string views. The C-style wrappers turn a null input into an empty one, then copy
 * results into caller buffers through fittingPrefix and put, or into malloc'ed memory. _stricmp is
 * _strnicmp with an unbounded count.
 */
#include "platform/base/CrtHelpers.h"

#include "platform/base/Utf8.h"

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <unistd.h>
#include <vector>

namespace corvane::crt {

int Atoi(std::string_view s)
{
    std::size_t i = 0;
    auto space = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r'; };
    while (i < s.size() && space(s[i]))
        ++i;
    bool negative = false;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) {
        negative = s[i] == '-';
        ++i;
    }
    // Accumulate in a wider type and stop growing once past the int range.
    long long value = 0;
    // The negative limit is one more than INT_MAX, so "-2147483648" reaches INT_MIN, and negating
    // a clamped value never leaves the int range.
    const long long limit = negative ? -static_cast<long long>(INT_MIN) : INT_MAX;
    for (; i < s.size() && s[i] >= '0' && s[i] <= '9'; ++i) {
        // Once value passes limit it stops growing, but the loop still consumes digits. Value is
        // at most limit before multiplying, so value * 10 + 9 stays inside long long. For
        // "-2147483649" value ends at 2147483649, is clamped to 2147483648 and is negated to
        // INT_MIN.
        if (value <= limit)
            value = value * 10 + (s[i] - '0');
    }
    if (value > limit)
        value = limit;
    return static_cast<int>(negative ? -value : value);
}

int Atoi(const char* psz) { return psz ? Atoi(std::string_view(psz)) : 0; }

PathParts SplitPath(std::string_view path)
{
    PathParts parts;
    // "/dir.d/file" splits at the last slash into dir "/dir.d/" and name "file", so a dot in a
    // folder never makes an extension; drive is never set and stays empty.
    std::size_t slash = path.rfind('/');
    std::size_t nameStart = slash == std::string_view::npos ? 0 : slash + 1;
    parts.dir = path.substr(0, nameStart);
    std::string_view name = path.substr(nameStart);
    // Only the name is searched, from the right: "archive.tar.gz" gives ".gz", and ".hidden" gives
    // an empty fname with ext ".hidden".
    std::size_t dot = name.rfind('.');
    if (dot == std::string_view::npos) {
        parts.fname = name;
    } else {
        parts.fname = name.substr(0, dot);
        parts.ext = name.substr(dot);
    }
    return parts;
}

std::string FullPath(std::string_view path)
{
    std::string base;
    // An empty or relative path is prefixed with the working folder and '/'. When getcwd fails,
    // the empty result is what _fullpath reads as failure.
    if (path.empty() || path[0] != '/') {
        std::vector<char> cwd(PATH_MAX);
        if (!::getcwd(cwd.data(), cwd.size()))
            return std::string();
        base = cwd.data();
        base += '/';
    }
    base += path;
    // The views in parts point into base, which must stay alive until out is built.
    std::vector<std::string_view> parts;
    std::string_view rest = base;
    while (!rest.empty()) {
        std::size_t slash = rest.find('/');
        std::string_view part = rest.substr(0, slash);
        rest = slash == std::string_view::npos ? std::string_view() : rest.substr(slash + 1);
        // Empty pieces come from repeated or leading '/'. A ".." at the root is dropped, so
        // "/../x" gives "/x".
        if (part.empty() || part == ".")
            continue;
        if (part == "..") {
            if (!parts.empty())
                parts.pop_back();
            continue;
        }
        parts.push_back(part);
    }
    std::string out;
    for (auto part : parts) {
        out += '/';
        out += part;
    }
    // When every part cancels, as in "/a/..", the result is the root.
    if (out.empty())
        out = "/";
    // A trailing separator of the input is kept, as the platform keeps it.
    if (!path.empty() && path.back() == '/' && out.back() != '/')
        out += '/';
    return out;
}

}  // namespace corvane::crt

namespace {

// Length of the longest prefix of `s` that fits in `size` bytes with a NUL
// and ends on a character boundary.
std::size_t fittingPrefix(const std::string& s, std::size_t size)
{
    if (size == 0)
        return 0;
    if (s.size() < size)
        return s.size();
    // n starts at the last index that leaves room for the NUL and backs off until utf8::isBoundary
    // accepts it. In the tests, 600 bytes of two-byte characters in a 256-byte buffer give 254.
    std::size_t n = size - 1;
    while (n > 0 && !corvane::utf8::isBoundary(s, n))
        --n;
    return n;
}

void put(char* out, std::size_t size, const std::string& s, std::size_t n)
{
    // Writes n bytes plus a NUL at out[n], so callers must pass n < size; a null or zero-sized
    // output receives nothing.
    if (!out || size == 0)
        return;
    std::memcpy(out, s.data(), n);
    out[n] = '\0';
}

inline unsigned char lower(unsigned char c) { return (c >= 'A' && c <= 'Z') ? static_cast<unsigned char>(c + 32) : c; }

}  // namespace

void _splitpath(const char* path, char* drive, char* dir, char* fname, char* ext)
{
    // A null path splits as empty, so each non-null buffer receives an empty string.
    auto parts = corvane::crt::SplitPath(path ? path : "");
    put(drive, _MAX_DRIVE, parts.drive, fittingPrefix(parts.drive, _MAX_DRIVE));
    put(dir, _MAX_DIR, parts.dir, fittingPrefix(parts.dir, _MAX_DIR));
    put(fname, _MAX_FNAME, parts.fname, fittingPrefix(parts.fname, _MAX_FNAME));
    put(ext, _MAX_EXT, parts.ext, fittingPrefix(parts.ext, _MAX_EXT));
}

int _splitpath_s(const char* path, char* drive, std::size_t driveSize, char* dir, std::size_t dirSize, char* fname,
                 std::size_t fnameSize, char* ext, std::size_t extSize)
{
    auto clearAll = [&] {
        if (drive && driveSize)
            drive[0] = '\0';
        if (dir && dirSize)
            dir[0] = '\0';
        if (fname && fnameSize)
            fname[0] = '\0';
        if (ext && extSize)
            ext[0] = '\0';
    };
    if (!path) {
        clearAll();
        return EINVAL;
    }
    auto parts = corvane::crt::SplitPath(path);
    // A null output always fits. Otherwise the part and its NUL must fit, so a 4-byte buffer takes
    // at most 3 bytes.
    auto fits = [](char* out, std::size_t size, const std::string& s) { return !out || s.size() < size; };
    // Every part is checked before any is written, so on ERANGE no buffer holds a partial result.
    if (!fits(drive, driveSize, parts.drive) || !fits(dir, dirSize, parts.dir) ||
        !fits(fname, fnameSize, parts.fname) || !fits(ext, extSize, parts.ext)) {
        clearAll();
        return ERANGE;
    }
    put(drive, driveSize, parts.drive, parts.drive.size());
    put(dir, dirSize, parts.dir, parts.dir.size());
    put(fname, fnameSize, parts.fname, parts.fname.size());
    put(ext, extSize, parts.ext, parts.ext.size());
    return 0;
}

char* _fullpath(char* absPath, const char* relPath, std::size_t maxLength)
{
    std::string full = corvane::crt::FullPath(relPath ? relPath : "");
    if (full.empty())
        return nullptr;
    // With no buffer, maxLength is ignored and the caller frees the copy with free; a failed
    // malloc gives null.
    if (!absPath) {
        auto* out = static_cast<char*>(std::malloc(full.size() + 1));
        if (out)
            std::memcpy(out, full.c_str(), full.size() + 1);
        return out;
    }
    // The NUL must fit too: a 7-character path needs maxLength 8. A path that is too long leaves
    // absPath untouched.
    if (full.size() >= maxLength)
        return nullptr;
    std::memcpy(absPath, full.c_str(), full.size() + 1);
    return absPath;
}

int _stricmp(const char* a, const char* b) { return _strnicmp(a, b, static_cast<std::size_t>(-1)); }

int _strnicmp(const char* a, const char* b, std::size_t count)
{
    // Two nulls compare equal, and a null string sorts before any other.
    if (!a || !b)
        return a == b ? 0 : (a ? 1 : -1);
    for (std::size_t i = 0; i < count; ++i) {
        // Only ASCII A-Z are folded, and bytes compare unsigned on their lower-case forms, so "_"
        // sorts before "a".
        unsigned char x = lower(static_cast<unsigned char>(a[i]));
        unsigned char y = lower(static_cast<unsigned char>(b[i]));
        if (x != y)
            return x < y ? -1 : 1;
        // Here x equals y, so both strings ended together.
        if (x == 0)
            break;
    }
    return 0;
}
