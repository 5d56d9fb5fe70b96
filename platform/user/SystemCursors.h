#pragma once
// The system cursors (LoadCursor with a null instance) are handles of their
// own: each names one of the host's cursors instead of an image.

#include "platform/host/Host.h"
#include "platform/user/UserApi.h"

namespace corvane::user {

// The handle of a system cursor id (IDC_*), or null for an unknown id.
HCURSOR systemCursorHandle(LPCSTR id);
// True when `cursor` is a system cursor handle; `out` receives its kind.
bool systemCursorKind(HCURSOR cursor, host::SystemCursor& out);

}  // namespace corvane::user
