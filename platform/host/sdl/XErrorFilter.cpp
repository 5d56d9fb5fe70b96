#include "platform/host/sdl/XErrorFilter.h"

#include <X11/Xlib.h>

namespace corvane::host {

namespace {

XErrorHandler g_previous = nullptr;

int filterXError(Display* display, XErrorEvent* error)
{
    // A request about a window that is already gone changes nothing.
    if (error->error_code == BadWindow)
        return 0;
    return g_previous ? g_previous(display, error) : 0;
}

} // namespace

void installXErrorFilter()
{
    static bool installed = false;
    if (installed)
        return;
    installed = true;
    g_previous = XSetErrorHandler(filterXError);
}

} // namespace corvane::host
