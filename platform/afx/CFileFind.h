#pragma once
// Lists the entries of a folder that match a name pattern (host paths; '*'
// and '?' match as on the platform, letters without regard to case, and
// "*.*" matches every name). Entries come sorted by name; "." and ".." are
// listed when the pattern matches them, as the platform does.
//
//     CFileFind finder;
//     BOOL more = finder.FindFile("/data/*.ico");
//     while (more) {
//         more = finder.FindNextFile();
//         if (!finder.IsDots() && !finder.IsDirectory()) use(finder.GetFilePath());
//     }

#include "platform/base/CString.h"

#include <cstdint>
#include <string>
#include <vector>

class CFileFind {
public:
    CFileFind() = default;
    virtual ~CFileFind() = default;

    // Null means every entry of the working folder. FALSE when nothing matches
    // or the folder cannot be read.
    BOOL FindFile(LPCTSTR pstrName = nullptr, DWORD dwUnused = 0);
    // Moves to the next entry; FALSE when the entry moved to is the last one
    // (it is still valid) or there is none.
    BOOL FindNextFile();
    void Close();

    CString GetFileName() const;
    CString GetFilePath() const;
    // The name without its extension.
    CString GetFileTitle() const;
    // The folder searched, ending with '/'.
    CString GetRoot() const;
    ULONGLONG GetLength() const;
    BOOL IsDirectory() const;
    BOOL IsDots() const;
    BOOL IsReadOnly() const;
    BOOL IsHidden() const;

    // Platform wildcard matching of one name (exposed for tests).
    static bool MatchesPattern(const std::string& name, const std::string& pattern);

private:
    struct Entry {
        std::string name;
        bool directory = false;
        bool readOnly = false;
        std::uint64_t size = 0;
    };
    const Entry* current() const;

    std::string m_root;  // with its trailing '/'
    std::vector<Entry> m_entries;
    std::ptrdiff_t m_index = -1;
};
