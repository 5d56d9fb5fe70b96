#pragma once
// The C runtime helpers the programs use, for host paths and without undefined
// behaviour. Names that libc already has (atoi) live in corvane::crt; the
// platform's underscore names that libc lacks keep those names.

#include "platform/base/WinTypes.h"

#include <cstddef>
#include <string>
#include <string_view>

#define _MAX_PATH 260
#define _MAX_DRIVE 3
#define _MAX_DIR 256
#define _MAX_FNAME 256
#define _MAX_EXT 256

namespace corvane::crt {

// atoi rules: leading white space (blank, tab, LF, VT, FF, CR) skipped, an
// optional sign, decimal digits up to the first other character; no digits
// give 0. Values beyond the int range clamp to INT_MIN / INT_MAX.
int Atoi(const char* psz);
int Atoi(std::string_view s);

// A host path in the platform's four parts. Host paths have no drive, so
// `drive` is always empty; `dir` runs up to and including the last '/';
// `ext` is the name's last '.' and what follows; `fname` is the rest.
struct PathParts {
    std::string drive;
    std::string dir;
    std::string fname;
    std::string ext;
};
PathParts SplitPath(std::string_view path);

// Absolute form of a host path: relative to the working folder, "." and ".."
// resolved by name (links are not followed, the file need not exist),
// repeated '/' folded. An empty path gives the working folder.
std::string FullPath(std::string_view path);

}  // namespace corvane::crt

// Splits into caller buffers of the _MAX_* sizes (any may be null). A part
// longer than its buffer is cut at a character boundary, never overrun.
void _splitpath(const char* path, char* drive, char* dir, char* fname, char* ext);
// As above with explicit buffer sizes; a part that does not fit empties every
// output and gives ERANGE, a null path EINVAL; 0 on success.
int _splitpath_s(const char* path, char* drive, std::size_t driveSize, char* dir, std::size_t dirSize, char* fname,
                 std::size_t fnameSize, char* ext, std::size_t extSize);
// Writes the absolute path into absPath (maxLength bytes with the NUL) and
// returns it; with absPath null, returns a malloc'ed string the caller frees.
// Null when it does not fit.
char* _fullpath(char* absPath, const char* relPath, std::size_t maxLength);
// Comparison folding ASCII letters to lower case; <0, 0 or >0.
int _stricmp(const char* a, const char* b);
int _strnicmp(const char* a, const char* b, std::size_t count);
