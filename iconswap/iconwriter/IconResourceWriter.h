#pragma once
// Writes an icon file's image into the browser executable: icon resource 1,
// and icon groups 1 and 128 pointing at it, all in language 1033. Every other
// resource of the executable stays as it was.
//
// Reports nothing. The resource update is begun on the target before the icon
// file is touched; when the icon file can't be read or isn't a usable icon file
// (see BrowserIconPlan.h), or staging an entry fails, the update is discarded
// and the target is left byte for byte as it was.

#include "platform/base/CString.h"

void WriteBrowserIcon(const CString& target, const CString& iconFile);

namespace corvane::iconwriter {

// What a write came to, for callers that need more than the silent function
// above: the window skips its refresh when the icon file could not be used,
// and tests tell the failures apart.
enum class BrowserIconResult {
    Written,
    IconFileUnreadable,  // missing, no access, not a regular file, or a read failed
    IconFileNotUsable,   // read, but not an icon file the writer can take (nothing written, as above)
    TargetRefused,       // the target could not be opened for update (missing, not an executable)
    StagingFailed,       // an entry could not be staged; the update was discarded
    CommitFailed,        // writing the target failed; it is left as it was
};

BrowserIconResult writeBrowserIconWithResult(const char* target, const char* iconFile);

}  // namespace corvane::iconwriter
