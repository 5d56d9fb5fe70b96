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
