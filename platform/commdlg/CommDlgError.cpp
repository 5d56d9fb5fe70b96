#include "platform/commdlg/CommDlgError.h"

#include "platform/commdlg/CommDlgApi.h"

namespace corvane::commdlg {
namespace {
DWORD g_error = 0;  // one UI thread: one slot
}  // namespace
void setCommDlgError(DWORD code) { g_error = code; }
DWORD commDlgError() { return g_error; }
}  // namespace corvane::commdlg

DWORD CommDlgExtendedError() { return corvane::commdlg::commDlgError(); }
