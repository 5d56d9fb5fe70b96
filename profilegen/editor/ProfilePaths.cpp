#include "editor/ProfilePaths.h"

#include "platform/base/CrtHelpers.h"
#include "platform/base/ProgramPath.h"

CString ProfilePaths::FolderOf(std::string_view programFile)
{
    // Drive and directory, as the platform splits a module path; host paths
    // have no drive.
    const corvane::crt::PathParts parts = corvane::crt::SplitPath(programFile);
    return CString(std::string_view(parts.drive + parts.dir));
}

CString ProfilePaths::RunningProgramFolder()
{
    const std::string file = corvane::programFilePath();
    return file.empty() ? CString() : FolderOf(file);
}

CString ProfilePaths::DefaultProfile(const CString& folder)
{
    if (folder.IsEmpty())
        return CString();
    return folder + "config/preload.txt";
}
