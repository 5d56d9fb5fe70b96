#include "platform/host/Host.h"

namespace corvane::host {

namespace {
// Whatever host the process installed: the SDL host in the programs, a
// headless one in tests. One UI thread, so a plain pointer.
Host* g_current = nullptr;
}  // namespace

Host* currentHost() { return g_current; }
void setCurrentHost(Host* host) { g_current = host; }

}  // namespace corvane::host
