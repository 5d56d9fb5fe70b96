#include "platform/base/WinTypes.h"

namespace {
// One UI thread: a plain variable is the thread's error slot.
DWORD g_lastError = ERROR_SUCCESS;
}  // namespace

DWORD GetLastError() { return g_lastError; }
void SetLastError(DWORD code) { g_lastError = code; }
