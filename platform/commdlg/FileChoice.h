#pragma once
// What pressing OK in the file dialog means, decided without any window: the
// text of the file-name field against the current folder, the flags, the
// default extension and the filter. And the caller's result buffer: the path,
// or under OFN_ALLOWMULTISELECT the folder and names separated by NULs.

#include "platform/base/WinTypes.h"

#include <string>
#include <vector>

namespace corvane::commdlg {

struct FileRequest {
    std::string folder;  // absolute
    std::string text;    // the file-name field
    bool save = false;
    DWORD flags = 0;     // OFN_*
    std::string defExt;  // without the dot
};

struct FileOutcome {
    enum Kind {
        Nothing,       // empty field
        ChangeFolder,  // `folder` (and, with a pattern typed, `pattern`)
        ApplyPattern,  // show only names matching `pattern`
        Refuse,        // show `message`, stay
        AskOverwrite,  // ask `message` (Yes/No); Yes accepts
        Accept,        // `folder` and `names`
    };
    Kind kind = Nothing;
    std::string folder;
    std::vector<std::string> names;
    std::string pattern;
    std::string message;
};

struct FileResult {
    std::string bytes;  // with every terminating NUL
    WORD fileOffset = 0;
    WORD extensionOffset = 0;
};

class FileChoice {
public:
    static FileOutcome evaluate(const FileRequest& request);

    // The names in the field: `"a" "b"` gives both, anything else one name
    // (surrounding blanks dropped).
    static std::vector<std::string> splitNames(const std::string& text);
    // The field's text for these selected names.
    static std::string joinNames(const std::vector<std::string>& names);

    // The buffer contents for an accepted choice. `multiselect`: the
    // OFN_ALLOWMULTISELECT layout (one name: its full path and a double NUL;
    // several: folder NUL names NUL NUL).
    static FileResult compose(const std::string& folder, const std::vector<std::string>& names, bool multiselect);
};

}  // namespace corvane::commdlg
