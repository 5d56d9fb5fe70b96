#pragma once
// The names a path field's text stands for. The text holds one name or, for a
// field that takes several, names separated by ";" (blanks around them and
// empty entries are ignored). The first name's folder becomes the common
// folder; names that start with it are kept without it.

#include "platform/base/CString.h"

#include <string>
#include <vector>

namespace corvane::pathfield {

class PathList {
public:
    // Rebuilds the list from a field's text under its option word (PFO_*).
    void Parse(const CString& text, UINT options);

    const std::string& CommonFolder() const { return m_commonFolder; }
    const std::vector<std::string>& Names() const { return m_names; }
    std::size_t GetCount() const { return m_names.size(); }

    // The absolute path of the name at `index`: an empty name stands for the
    // common folder, a relative one is taken from it, and the result is made
    // absolute against the working folder. Shortcuts are resolved for Open
    // fields. Empty when there is no such name or no absolute form.
    std::string FullPath(std::size_t index, UINT options) const;

private:
    void AddName(std::string name, UINT options);

    std::string m_commonFolder;
    std::vector<std::string> m_names;
};

}  // namespace corvane::pathfield
