#include "platform/host/sdl/XConnection.h"

#include <SDL.h>
#include <SDL_syswm.h>
#include <X11/Xatom.h>
#include <X11/Xlib.h>

#include <poll.h>

#include <cstdio>
#include <mutex>

namespace corvane::host {

namespace {

int logXError(Display* display, XErrorEvent* e)
{
    char what[128] = "";
    XGetErrorText(display, e->error_code, what, sizeof what);
    char request[64] = "";
    const std::string number = std::to_string(e->request_code);
    XGetErrorDatabaseText(display, "XRequest", number.c_str(), "", request, sizeof request);
    std::fprintf(stderr, "corvane: X error ignored: %s, request %d%s%s%s, resource 0x%lx\n", what, e->request_code,
                 request[0] ? " (" : "", request, request[0] ? ")" : "", e->resourceid);
    return 0;
}

}  // namespace

void installXErrorLog()
{
    static std::once_flag once;
    std::call_once(once, [] { XSetErrorHandler(logXError); });
}

XConnection XConnection::of(SDL_Window* window, XWindowHandle* xwindow)
{
    if (xwindow)
        *xwindow = 0;
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!window || !SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11)
        return XConnection();
    if (xwindow)
        *xwindow = info.info.x11.window;
    return XConnection(info.info.x11.display);
}

bool XConnection::pointerOf(const SDL_SysWMmsg* message, int& x, int& y)
{
    if (!message || message->subsystem != SDL_SYSWM_X11)
        return false;
    const XEvent& e = message->msg.x11.event;
    switch (e.type) {
    case MotionNotify:
        x = e.xmotion.x_root;
        y = e.xmotion.y_root;
        return true;
    case ButtonPress:
    case ButtonRelease:
        x = e.xbutton.x_root;
        y = e.xbutton.y_root;
        return true;
    case EnterNotify:
    case LeaveNotify:
        x = e.xcrossing.x_root;
        y = e.xcrossing.y_root;
        return true;
    default: return false;
    }
}

bool XConnection::waitReadable(int timeoutMs) const
{
    if (!m_display)
        return false;
    // Requests still in Xlib's buffer may be what the answer depends on.
    XFlush(m_display);
    if (XEventsQueued(m_display, QueuedAlready) > 0)
        return true;
    pollfd p{ConnectionNumber(m_display), POLLIN, 0};
    // A signal interrupting the wait (EINTR) returns to the caller too: its
    // pump finds the quit request SDL makes of SIGINT and SIGTERM.
    return poll(&p, 1, timeoutMs < 0 ? -1 : timeoutMs) > 0;
}

XWindowHandle XConnection::inputFocus() const
{
    if (!m_display)
        return 0;
    Window focus = None;
    int revert = 0;
    XGetInputFocus(m_display, &focus, &revert);
    return focus == PointerRoot || focus == DefaultRootWindow(m_display) ? 0 : focus;
}

bool XConnection::viewable(XWindowHandle window) const
{
    XWindowAttributes a;
    return m_display && window && XGetWindowAttributes(m_display, window, &a) && a.map_state == IsViewable;
}

bool XConnection::setInputFocus(XWindowHandle window) const
{
    // Focus on a window that is not viewable is an error (BadMatch); under a
    // window manager a window becomes viewable a little after it was shown.
    if (!viewable(window))
        return false;
    XSetInputFocus(m_display, window, RevertToParent, CurrentTime);
    XFlush(m_display);
    return true;
}

void XConnection::setOverrideRedirect(XWindowHandle window) const
{
    if (!m_display || !window)
        return;
    XSetWindowAttributes attributes{};
    attributes.override_redirect = True;
    XChangeWindowAttributes(m_display, window, CWOverrideRedirect, &attributes);
}

void XConnection::stackBelow(XWindowHandle window, XWindowHandle sibling) const
{
    if (!m_display || !window || !sibling)
        return;
    // Stacking is among the root's children: climb to the one holding the
    // sibling (a frame, under a window manager that reparents).
    const Window rootWindow = DefaultRootWindow(m_display);
    Window top = sibling;
    for (int depth = 0; depth < 8; ++depth) {
        Window root = 0;
        Window parent = 0;
        Window* children = nullptr;
        unsigned count = 0;
        if (!XQueryTree(m_display, top, &root, &parent, &children, &count))
            return;
        if (children)
            XFree(children);
        if (parent == rootWindow || parent == None)
            break;
        top = parent;
    }
    if (top == window)
        return;
    XWindowChanges changes{};
    changes.sibling = top;
    changes.stack_mode = Below;
    XConfigureWindow(m_display, window, CWSibling | CWStackMode, &changes);
    XFlush(m_display);
}

void XConnection::setWindowType(XWindowHandle window, const std::string& type) const
{
    if (!m_display || !window)
        return;
    const Atom property = XInternAtom(m_display, "_NET_WM_WINDOW_TYPE", False);
    const Atom value = XInternAtom(m_display, ("_NET_WM_WINDOW_TYPE_" + type).c_str(), False);
    XChangeProperty(m_display, window, property, XA_ATOM, 32, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(&value), 1);
}

namespace {

bool hasWmState(Display* display, Window window, Atom wmState)
{
    Atom type = None;
    int format = 0;
    unsigned long count = 0;
    unsigned long after = 0;
    unsigned char* data = nullptr;
    const bool found = XGetWindowProperty(display, window, wmState, 0, 0, False, AnyPropertyType, &type, &format,
                                          &count, &after, &data) == Success &&
                       type != None;
    if (data)
        XFree(data);
    return found;
}

// A client window inside `frame`, `depth` levels down at most: window
// managers nest the client a level or two inside their frame.
bool holdsClient(Display* display, Window frame, Atom wmState, int depth)
{
    if (hasWmState(display, frame, wmState))
        return true;
    if (depth == 0)
        return false;
    Window root = 0;
    Window parent = 0;
    Window* children = nullptr;
    unsigned count = 0;
    bool found = false;
    if (XQueryTree(display, frame, &root, &parent, &children, &count))
        for (unsigned i = 0; i < count && !found; ++i)
            found = holdsClient(display, children[i], wmState, depth - 1);
    if (children)
        XFree(children);
    return found;
}

}  // namespace

bool XConnection::insideManagedClient(XWindowHandle window) const
{
    if (!m_display || !window)
        return false;
    const Atom wmState = XInternAtom(m_display, "WM_STATE", False);
    const Window rootWindow = DefaultRootWindow(m_display);
    // Up to the root's child (the frame, under a window manager that
    // reparents), looking for the client on the way; the bound guards
    // against a deep or changing tree.
    Window top = window;
    for (int depth = 0; depth < 16; ++depth) {
        if (top == rootWindow)
            return false;
        if (hasWmState(m_display, top, wmState))
            return true;
        Window root = 0;
        Window parent = 0;
        Window* children = nullptr;
        unsigned count = 0;
        if (!XQueryTree(m_display, top, &root, &parent, &children, &count))
            return false;
        if (children)
            XFree(children);
        if (parent == rootWindow || parent == None)
            break;
        top = parent;
    }
    // A window manager may focus its frame rather than the client in it.
    return holdsClient(m_display, top, wmState, 3);
}

bool XConnection::windowManagerRunning() const
{
    if (!m_display)
        return false;
    const Atom check = XInternAtom(m_display, "_NET_SUPPORTING_WM_CHECK", True);
    if (check == None)
        return false;
    Atom type = None;
    int format = 0;
    unsigned long count = 0;
    unsigned long after = 0;
    unsigned char* data = nullptr;
    const bool found = XGetWindowProperty(m_display, DefaultRootWindow(m_display), check, 0, 1, False, XA_WINDOW, &type,
                                          &format, &count, &after, &data) == Success &&
                       type == XA_WINDOW && format == 32 && count == 1;
    if (data)
        XFree(data);
    return found;
}

void XConnection::flush() const
{
    if (m_display)
        XFlush(m_display);
}

}  // namespace corvane::host
