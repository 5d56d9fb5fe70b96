#pragma once
// The files a program finds in its folder when a driver starts it: copies of
// files from outside (real executables from Debian packages) and files
// written from bytes, laid out in the order they were named.

#include <string>
#include <vector>

namespace corvane::testing {

class ProgramFolder {
public:
    // A copy of `from` as `name`; a missing one is blamed on `package`.
    ProgramFolder& copy(const std::string& from, const std::string& name, const std::string& package);
    // A file `name` (which may go through subfolders) holding `bytes`.
    ProgramFolder& write(const std::string& name, const std::string& bytes);

    // Lays the files into `folder` (ending with '/'). False at the first one
    // that could not be laid, with the reason.
    bool lay(const std::string& folder, std::string& error) const;

private:
    struct Entry {
        std::string name;
        std::string from;  // empty for a written file
        std::string package;
        std::string bytes;
    };
    std::vector<Entry> m_entries;
};

}  // namespace corvane::testing
