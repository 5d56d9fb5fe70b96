/*
 * Test probe that opens its own Xlib connection to the display and inspects what is on screen:
 * pixels, the stacking order of top-level windows, input focus, and window properties such as
 * type, transient owner and override-redirect. It also acts on the display. It can create and
 * focus a window of its own, ask a window to close, and bind keysyms to spare keycodes; its
 * destructor undoes the windows and bindings. Most queries run under IgnoreXErrors, so a window
 * that vanishes mid-look makes a single call fail instead of ending the process. Most methods
 * return an empty or zero result when the connection could not be opened. Screenshots and
 * synthetic input go through shell commands.
 */
#include "platform/host/sdl/X11Probe.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <algorithm>
#include <chrono>
#include <thread>
#include <cstdlib>
#include <memory>

namespace corvane::host::e2e {

namespace {

// Windows come and go while the probe looks at them (a window listed by
// XQueryTree may be gone by the next request); Xlib's default handler would
// end the process on the resulting BadWindow. Errors during a look are
// ignored instead, and the previous handler (SDL's, perhaps) comes back after.
int ignoreError(Display*, XErrorEvent*) { return 0; }

// Installs ignoreError for its lifetime. On destruction it first calls XSync, so errors from
// requests made under the guard arrive while it is still installed, then it restores the previous
// handler. Guards nest: windowAt holds one while stacking opens another, and the inner guard
// restores ignoreError, so the outer guard keeps ignoring.
class IgnoreXErrors {
public:
    // XSetErrorHandler returns the handler it replaces, which is kept for the destructor.
    explicit IgnoreXErrors(Display* d) : m_display(d), m_previous(XSetErrorHandler(ignoreError)) {}
    ~IgnoreXErrors()
    {
        // Without a connection there is nothing to sync, but the handler is still put back.
        if (m_display)
            XSync(m_display, False);
        XSetErrorHandler(m_previous);
    }
    // Not copyable, so the previous handler is restored exactly once.
    IgnoreXErrors(const IgnoreXErrors&) = delete;
    IgnoreXErrors& operator=(const IgnoreXErrors&) = delete;

private:
    Display* m_display;
    XErrorHandler m_previous;
};

}  // namespace

// XOpenDisplay(nullptr) uses the DISPLAY environment variable and yields null on failure, which
// most methods check first.
X11Probe::X11Probe() : m_display(XOpenDisplay(nullptr)) {}

// Removes what this probe added to a shared server: the windows from createFocusedWindow and the
// keycode bindings from bindKeysyms.
X11Probe::~X11Probe()
{
    if (!m_display)
        return;
    for (XWindowId w : m_ownWindows)
        XDestroyWindow(m_display, w);
    for (int keycode : m_boundKeycodes) {
        // bindKeysyms only takes keycodes whose entries were all NoSymbol, and it sets two
        // columns, so clearing two columns returns those keycodes to empty.
        KeySym none[2] = {NoSymbol, NoSymbol};
        XChangeKeyboardMapping(m_display, keycode, 2, none, 1);
    }
    XCloseDisplay(m_display);
}

// Without a connection the size is 0, which makes grab reject every region.
int X11Probe::screenWidth() const { return m_display ? DisplayWidth(m_display, DefaultScreen(m_display)) : 0; }
int X11Probe::screenHeight() const { return m_display ? DisplayHeight(m_display, DefaultScreen(m_display)) : 0; }

// Returns width*height pixels in row-major order, or an empty vector if the region is not fully on
// screen or there is no connection. For example, grab(10, 20, 3, 2) gives 6 values, and the pixel
// at column 1, row 1 sits at index 1*3+1 = 4.
std::vector<std::uint32_t> X11Probe::grab(int x, int y, int width, int height)
{
    std::vector<std::uint32_t> out;
    if (!m_display || width <= 0 || height <= 0 || x < 0 || y < 0 || x + width > screenWidth() ||
        y + height > screenHeight())
        return out;
    IgnoreXErrors guard(m_display);
    // Lets the server process this connection's earlier requests before the image is read.
    XSync(m_display, False);
    XImage* image = XGetImage(m_display, DefaultRootWindow(m_display), x, y, static_cast<unsigned>(width),
                              static_cast<unsigned>(height), AllPlanes, ZPixmap);
    if (!image)
        return out;
    out.resize(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
    for (int row = 0; row < height; ++row)
        for (int col = 0; col < width; ++col)
            out[static_cast<std::size_t>(row) * width + col] = static_cast<std::uint32_t>(XGetPixel(image, col, row)) &
                                                               0xFFFFFFu;
    XDestroyImage(image);
    return out;
}

std::uint32_t X11Probe::pixel(int x, int y)
{
    auto p = grab(x, y, 1, 1);
    // 0xFFFFFFFF lies outside the 24-bit range grab returns, so a failed read cannot match a real
    // colour.
    return p.empty() ? 0xFFFFFFFFu : p[0];
}

// Reads zero bytes of WM_STATE; a type other than None means the property exists. It has no guard
// of its own and relies on the caller's.
bool X11Probe::hasWmState(XWindowId window)
{
    const Atom wmState = XInternAtom(m_display, "WM_STATE", False);
    Atom type = None;
    int format = 0;
    unsigned long count = 0;
    unsigned long after = 0;
    unsigned char* data = nullptr;
    const bool found = XGetWindowProperty(m_display, window, wmState, 0, 0, False, AnyPropertyType, &type, &format,
                                          &count, &after, &data) == Success &&
                       type != None;
    if (data)
        XFree(data);
    return found;
}

// Depth-first, returning the first window that carries WM_STATE. The frame and four levels below
// it are checked: depth 4 is tested, then the search stops.
XWindowId X11Probe::clientOf(XWindowId frame, int depth)
{
    // A window manager puts each managed window into a frame of its own; the
    // application's window is the one marked with WM_STATE, somewhere inside.
    if (hasWmState(frame))
        return frame;
    if (depth > 3)
        return 0;
    Window root = 0;
    Window parent = 0;
    Window* children = nullptr;
    unsigned count = 0;
    XWindowId found = 0;
    // A failed XQueryTree leaves found at 0.
    if (XQueryTree(m_display, frame, &root, &parent, &children, &count))
        for (unsigned i = 0; i < count && !found; ++i)
            found = clientOf(children[i], depth + 1);
    if (children)
        XFree(children);
    return found;
}

// Lists the root's viewable children in XQueryTree order, which Xlib gives bottom to top. A later
// index therefore means higher in the stack, which is how the tests compare a pop-up with its
// owner.
std::vector<XWindowId> X11Probe::stacking()
{
    std::vector<XWindowId> out;
    if (!m_display)
        return out;
    // Children can be destroyed between XQueryTree and the attribute request; the failed
    // XGetWindowAttributes returns 0 and the window is skipped.
    IgnoreXErrors guard(m_display);
    Window root = 0;
    Window parent = 0;
    Window* children = nullptr;
    unsigned count = 0;
    if (!XQueryTree(m_display, DefaultRootWindow(m_display), &root, &parent, &children, &count))
        return out;
    for (unsigned i = 0; i < count; ++i) {
        XWindowAttributes a;
        if (!XGetWindowAttributes(m_display, children[i], &a) || a.map_state != IsViewable)
            continue;
        // Override-redirect windows (pop-ups) and windows on a bare server
        // stand for themselves; a frame stands for the window it holds.
        const XWindowId client = a.override_redirect ? 0 : clientOf(children[i], 0);
        // When no WM_STATE is found, as on a server without a window manager, the child itself is
        // listed.
        out.push_back(client ? client : children[i]);
    }
    if (children)
        XFree(children);
    return out;
}

// Matches a window whose origin, translated to root coordinates, and whose size equal the
// arguments exactly. The first match in stacking() order is returned, or 0 if none matches.
// Because stacking yields client windows rather than frames, a rectangle from GetWindowRect can
// match under a window manager too.
XWindowId X11Probe::windowAt(int x, int y, int width, int height)
{
    IgnoreXErrors guard(m_display);
    for (XWindowId w : stacking()) {
        XWindowAttributes a;
        int rx = 0;
        int ry = 0;
        Window child = 0;
        if (XGetWindowAttributes(m_display, w, &a) && a.map_state == IsViewable &&
            XTranslateCoordinates(m_display, w, DefaultRootWindow(m_display), 0, 0, &rx, &ry, &child) && rx == x &&
            ry == y && a.width == width && a.height == height)
            return w;
    }
    return 0;
}

// The window a running window manager names on the root
// (_NET_SUPPORTING_WM_CHECK), or None.
XWindowId X11Probe::windowManagersWindow()
{
    if (!m_display)
        return None;
    IgnoreXErrors guard(m_display);
    const Atom check = XInternAtom(m_display, "_NET_SUPPORTING_WM_CHECK", False);
    Atom type = None;
    int format = 0;
    unsigned long count = 0;
    unsigned long after = 0;
    unsigned char* data = nullptr;
    Window window = None;
    // Accepts only a single 32-bit window value; Xlib hands format-32 data back as longs, hence
    // the unsigned long read.
    if (XGetWindowProperty(m_display, DefaultRootWindow(m_display), check, 0, 1, False, XA_WINDOW, &type, &format,
                           &count, &after, &data) == Success &&
        type == XA_WINDOW && format == 32 && count == 1 && data)
        window = static_cast<Window>(*reinterpret_cast<unsigned long*>(data));
    if (data)
        XFree(data);
    return window;
}

bool X11Probe::windowManagerRunning() { return windowManagersWindow() != None; }

// The map request names a window destroyed just before, so the server answers with a BadWindow
// error. XSync makes that error arrive before this returns, and since no guard is held it goes to
// whichever handler is installed.
void X11Probe::requestOnMissingWindow()
{
    if (!m_display)
        return;
    // Ids of the probe's own range that it never made.
    const Window missing = XCreateSimpleWindow(m_display, DefaultRootWindow(m_display), 0, 0, 1, 1, 0, 0, 0);
    XDestroyWindow(m_display, missing);
    XMapWindow(m_display, missing);
    XSync(m_display, False);
}

// Polls every 10 ms until no viewable top-level window is larger than 1x1, and returns false once
// the deadline passes. A timeout of 0 still checks once.
bool X11Probe::waitForClearScreen(int timeoutMs)
{
    if (!m_display)
        return false;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    for (;;) {
        bool clear = true;
        {
            // One guard per pass, so the previous handler is back in place during each sleep.
            IgnoreXErrors guard(m_display);
            for (XWindowId w : stacking()) {
                XWindowAttributes a;
                if (XGetWindowAttributes(m_display, w, &a) && a.width > 1 && a.height > 1)
                    clear = false;
            }
        }
        if (clear)
            return true;
        if (std::chrono::steady_clock::now() >= deadline)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
}

// False also when the attributes cannot be read.
bool X11Probe::overrideRedirect(XWindowId window)
{
    if (!m_display || !window)
        return false;
    IgnoreXErrors guard(m_display);
    XWindowAttributes a;
    return XGetWindowAttributes(m_display, window, &a) && a.override_redirect;
}

// Reads the first atom of _NET_WM_WINDOW_TYPE and strips the standard prefix, so
// _NET_WM_WINDOW_TYPE_DIALOG becomes "DIALOG". An unprefixed name is returned whole, and a missing
// property gives an empty string.
std::string X11Probe::windowType(XWindowId window)
{
    std::string out;
    if (!m_display || !window)
        return out;
    IgnoreXErrors guard(m_display);
    Atom type = None;
    int format = 0;
    unsigned long count = 0;
    unsigned long after = 0;
    unsigned char* data = nullptr;
    if (XGetWindowProperty(m_display, window, XInternAtom(m_display, "_NET_WM_WINDOW_TYPE", False), 0, 1, False,
                           XA_ATOM, &type, &format, &count, &after, &data) == Success &&
        type == XA_ATOM && count == 1) {
        if (char* name = XGetAtomName(m_display, *reinterpret_cast<Atom*>(data))) {
            out = name;
            XFree(name);
        }
    }
    if (data)
        XFree(data);
    const std::string prefix = "_NET_WM_WINDOW_TYPE_";
    // rfind with position 0 is a starts-with test.
    return out.rfind(prefix, 0) == 0 ? out.substr(prefix.size()) : out;
}

XWindowId X11Probe::transientFor(XWindowId window)
{
    if (!m_display || !window)
        return 0;
    IgnoreXErrors guard(m_display);
    Window owner = 0;
    return XGetTransientForHint(m_display, window, &owner) ? owner : 0;
}

// The raw X focus, which may also be None or PointerRoot rather than a window.
XWindowId X11Probe::inputFocus()
{
    if (!m_display)
        return 0;
    Window focus = 0;
    int revert = 0;
    XGetInputFocus(m_display, &focus, &revert);
    return focus;
}

// Root coordinates; -1, -1 when there is no connection.
void X11Probe::pointer(int& x, int& y)
{
    x = y = -1;
    if (!m_display)
        return;
    Window root = 0;
    Window child = 0;
    int wx = 0;
    int wy = 0;
    unsigned mask = 0;
    XQueryPointer(m_display, DefaultRootWindow(m_display), &root, &child, &x, &y, &wx, &wy, &mask);
}

// With a window manager running, sends the EWMH _NET_CLOSE_WINDOW request to the root. Without
// one, sends WM_DELETE_WINDOW straight to the window as a WM_PROTOCOLS message.
void X11Probe::requestClose(XWindowId window)
{
    if (!m_display)
        return;
    if (windowManagerRunning()) {
        // Through the window manager, as a task bar or a window list does:
        // it sends the window its own close request.
        XEvent e{};
        e.xclient.type = ClientMessage;
        e.xclient.window = window;
        e.xclient.message_type = XInternAtom(m_display, "_NET_CLOSE_WINDOW", False);
        e.xclient.format = 32;
        e.xclient.data.l[0] = CurrentTime;
        e.xclient.data.l[1] = 2;  // from a pager or task bar
        XSendEvent(m_display, DefaultRootWindow(m_display), False, SubstructureRedirectMask | SubstructureNotifyMask,
                   &e);
        XFlush(m_display);
        return;
    }
    XEvent e{};
    e.xclient.type = ClientMessage;
    e.xclient.window = window;
    e.xclient.message_type = XInternAtom(m_display, "WM_PROTOCOLS", False);
    e.xclient.format = 32;
    e.xclient.data.l[0] = static_cast<long>(XInternAtom(m_display, "WM_DELETE_WINDOW", False));
    e.xclient.data.l[1] = CurrentTime;
    // With NoEventMask the event goes to the client that created the window.
    XSendEvent(m_display, window, False, NoEventMask, &e);
    XFlush(m_display);
}

// Must be called before focusFellToRoot means anything. It sets this connection's event mask on
// the root, then drains earlier focus events.
void X11Probe::watchRootFocus()
{
    if (!m_display)
        return;
    XSelectInput(m_display, DefaultRootWindow(m_display), FocusChangeMask);
    // What happened before is not news.
    focusFellToRoot();
}

// XSync first, so every focus event up to now is queued. FocusIn events are read and FocusOut
// events discarded, so each call reports only what happened since the previous call.
bool X11Probe::focusFellToRoot()
{
    if (!m_display)
        return false;
    XSync(m_display, False);
    bool fell = false;
    XEvent e;
    while (XCheckTypedWindowEvent(m_display, DefaultRootWindow(m_display), FocusIn, &e)) {
        // Inferior: from a window inside the root to the root itself. The
        // Virtual and Nonlinear-virtual kinds are focus passing between
        // windows below the root, and Pointer is about the pointer's window.
        const int d = e.xfocus.detail;
        if (d == NotifyInferior || d == NotifyPointerRoot || d == NotifyDetailNone)
            fell = true;
    }
    while (XCheckTypedWindowEvent(m_display, DefaultRootWindow(m_display), FocusOut, &e)) {
    }
    return fell;
}

// Only works when the window manager's check window exists and is viewable; it reports whether
// focus actually landed there.
bool X11Probe::focusWindowManagersWindow()
{
    if (!m_display)
        return false;
    IgnoreXErrors guard(m_display);
    const Window window = windowManagersWindow();
    XWindowAttributes a;
    if (!window || !XGetWindowAttributes(m_display, window, &a) || a.map_state != IsViewable)
        return false;
    XSetInputFocus(m_display, window, RevertToPointerRoot, CurrentTime);
    XSync(m_display, False);
    return inputFocus() == window;
}

// Blocks in XWindowEvent until MapNotify arrives. The window is recorded so the destructor removes
// it.
XWindowId X11Probe::createFocusedWindow(int x, int y, int width, int height)
{
    if (!m_display)
        return 0;
    const int screen = DefaultScreen(m_display);
    Window w = XCreateSimpleWindow(m_display, DefaultRootWindow(m_display), x, y, static_cast<unsigned>(width),
                                   static_cast<unsigned>(height), 0, BlackPixel(m_display, screen),
                                   WhitePixel(m_display, screen));
    XSelectInput(m_display, w, StructureNotifyMask);
    XMapRaised(m_display, w);
    // Focus can only go to a viewable window: wait for the map.
    XEvent e;
    do
        XWindowEvent(m_display, w, StructureNotifyMask, &e);
    while (e.type != MapNotify);
    XSetInputFocus(m_display, w, RevertToParent, CurrentTime);
    XSync(m_display, False);
    m_ownWindows.push_back(w);
    return w;
}

// For each keysym name that no keycode produces yet, binds it on the highest keycode whose entries
// are all NoSymbol. Both columns get the keysym, so Shift makes no difference. Unknown names and
// running out of spare keycodes make the result false, but the remaining names are still
// processed. Names that already have a keycode count as success.
bool X11Probe::bindKeysyms(const std::vector<std::string>& names)
{
    if (!m_display)
        return false;
    int minKeycode = 0;
    int maxKeycode = 0;
    XDisplayKeycodes(m_display, &minKeycode, &maxKeycode);
    int perKeycode = 0;
    const int count = maxKeycode - minKeycode + 1;
    KeySym* map = XGetKeyboardMapping(m_display, static_cast<KeyCode>(minKeycode), count, &perKeycode);
    if (!map)
        return false;
    // The map is row-major with perKeycode entries per keycode. With min 8 and perKeycode 7,
    // keycode 10 column 1 is map[2*7+1].
    auto entry = [&](int keycode, int i) { return map[(keycode - minKeycode) * perKeycode + i]; };
    bool ok = true;
    for (const std::string& name : names) {
        const KeySym sym = XStringToKeysym(name.c_str());
        if (sym == NoSymbol) {
            ok = false;
            continue;
        }
        if (XKeysymToKeycode(m_display, sym) != 0)
            continue;
        int spare = 0;
        for (int k = maxKeycode; k >= minKeycode && !spare; --k) {
            bool empty = true;
            for (int i = 0; i < perKeycode; ++i)
                empty = empty && entry(k, i) == NoSymbol;
            // The map snapshot is taken before the loop, so checking m_boundKeycodes keeps one
            // call from reusing a keycode it just bound.
            if (empty && std::find(m_boundKeycodes.begin(), m_boundKeycodes.end(), k) == m_boundKeycodes.end())
                spare = k;
        }
        if (!spare) {
            ok = false;
            continue;
        }
        KeySym syms[2] = {sym, sym};
        XChangeKeyboardMapping(m_display, spare, 2, syms, 1);
        m_boundKeycodes.push_back(spare);
    }
    XFree(map);
    XSync(m_display, False);
    return ok;
}

// Crops the root window with the import command. Its output is discarded, and only exit status 0
// counts as success.
bool X11Probe::savePng(const std::string& path, int x, int y, int width, int height)
{
    const std::string command = "import -window root -crop " + std::to_string(width) + "x" + std::to_string(height) +
                                "+" + std::to_string(x) + "+" + std::to_string(y) + " +repage '" + path +
                                "' >/dev/null 2>&1";
    return std::system(command.c_str()) == 0;
}

// The arguments reach the shell unquoted, so one string can chain several xdotool commands, as in
// "mousemove … click 1". Only exit status 0 counts as success.
bool xdotool(const std::string& arguments)
{
    const std::string command = "xdotool " + arguments + " >/dev/null 2>&1";
    return std::system(command.c_str()) == 0;
}

}  // namespace corvane::host::e2e
