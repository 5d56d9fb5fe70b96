#pragma once
// Where the default profile lives: "config/preload.txt" in the program's
// folder. Paths are built whole, whatever their length.

#include "platform/base/CString.h"

#include <string_view>

class ProfilePaths {
public:
    // The folder of a program file with its trailing '/'; empty when the
    // path names no folder.
    static CString FolderOf(std::string_view programFile);
    // The folder of the running program; empty when it cannot be found.
    static CString RunningProgramFolder();
    // `folder` followed by "config/preload.txt"; empty for an empty folder,
    // so that loads and saves then do nothing rather than use a file
    // relative to wherever the program was started.
    static CString DefaultProfile(const CString& folder);
};
