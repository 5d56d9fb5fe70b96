// A minimal XDND drag source for the end-to-end tests: what a file manager
// sends when the user drops files on a window.

#include "platform/host/sdl/X11Probe.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>

#include <algorithm>
#include <chrono>
#include <thread>

namespace corvane::host::e2e {

namespace {

// Atoms are numbers the server hands out per name, so they are interned on the drag's own
// connection; passing False creates any name that nobody has used yet.
struct Atoms {
    Atom aware, enter, position, status, drop, finished, leave, selection, actionCopy, uriList;
    explicit Atoms(Display* d)
        : aware(XInternAtom(d, "XdndAware", False)), enter(XInternAtom(d, "XdndEnter", False)),
          position(XInternAtom(d, "XdndPosition", False)), status(XInternAtom(d, "XdndStatus", False)),
          drop(XInternAtom(d, "XdndDrop", False)), finished(XInternAtom(d, "XdndFinished", False)),
          leave(XInternAtom(d, "XdndLeave", False)), selection(XInternAtom(d, "XdndSelection", False)),
          actionCopy(XInternAtom(d, "XdndActionCopy", False)), uriList(XInternAtom(d, "text/uri-list", False))
    {
    }
};

// XdndAware version of `w`, 0 when it does not take drops.
long awareVersion(Display* d, Window w, Atom aware)
{
    Atom type = 0;
    int format = 0;
    unsigned long count = 0;
    unsigned long after = 0;
    unsigned char* data = nullptr;
    long version = 0;
    // Only the first item is read: the XdndAware property's first atom is the highest protocol
    // version the window supports. Xlib hands back 32-bit items as longs, hence the cast.
    if (XGetWindowProperty(d, w, aware, 0, 1, False, XA_ATOM, &type, &format, &count, &after, &data) == Success &&
        type == XA_ATOM && format == 32 && count == 1 && data)
        version = *reinterpret_cast<long*>(data);
    if (data)
        XFree(data);
    return version;
}

// With an empty event mask the server delivers the message to the client that created `target`.
// The flush sends it at once, because the caller goes on to poll for replies.
void sendClient(Display* d, Window target, Atom type, long l0, long l1, long l2, long l3, long l4)
{
    XEvent e{};
    e.xclient.type = ClientMessage;
    e.xclient.display = d;
    e.xclient.window = target;
    e.xclient.message_type = type;
    e.xclient.format = 32;
    e.xclient.data.l[0] = l0;
    e.xclient.data.l[1] = l1;
    e.xclient.data.l[2] = l2;
    e.xclient.data.l[3] = l3;
    e.xclient.data.l[4] = l4;
    XSendEvent(d, target, False, NoEventMask, &e);
    XFlush(d);
}

}  // namespace

XdndOutcome xdndDrop(int x, int y, const std::vector<std::string>& uris, int timeoutMs)
{
    XdndOutcome out;
    // A connection of its own gives the drag its own event queue, so replies addressed to the
    // source window come here and not to the host's connection, whose thread keeps pumping.
    Display* d = XOpenDisplay(nullptr);
    if (!d) {
        out.error = "cannot open the display";
        return out;
    }
    const Atoms atoms(d);
    const Window root = DefaultRootWindow(d);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);

    // The pointer is where the user lets go.
    XWarpPointer(d, None, root, 0, 0, 0, 0, x, y);
    XSync(d, False);

    // The target is the innermost window under the point that says XdndAware
    // (the top-level window itself, or inside a window manager's frame).
    Window target = 0;
    long version = 0;
    // Each step maps the drop point into `w` and takes the child of `w` that contains it. The root
    // is never checked, and the walk ends at the first aware window or when no child holds the
    // point.
    for (Window w = root, child = 0;; w = child) {
        int cx = 0;
        int cy = 0;
        if (w != root) {
            if (long v = awareVersion(d, w, atoms.aware)) {
                target = w;
                version = v;
                break;
            }
        }
        if (!XTranslateCoordinates(d, root, w, x, y, &cx, &cy, &child) || child == None)
            break;
    }
    if (!target) {
        out.error = "no XdndAware window at the drop point";
        XCloseDisplay(d);
        return out;
    }
    out.targetAware = true;
    // The source speaks version 5 at most. For example, a target advertising 5 gets 5 in the top
    // byte of XdndEnter's second long (5 << 24).
    version = std::min(version, 5L);

    // This 1 x 1 window is never mapped. It owns XdndSelection and is named in every message, so
    // XdndStatus, XdndFinished and SelectionRequest all come back to this connection.
    const Window source = XCreateSimpleWindow(d, root, -10, -10, 1, 1, 0, 0, 0);
    XSetSelectionOwner(d, atoms.selection, source, CurrentTime);
    std::string payload;
    for (const std::string& uri : uris)
        payload += uri + "\r\n";

    sendClient(d, target, atoms.enter, static_cast<long>(source), version << 24, static_cast<long>(atoms.uriList), None,
               None);
    // The point is packed as x << 16 | y, so (300, 200) becomes 0x012C00C8.
    sendClient(d, target, atoms.position, static_cast<long>(source), 0, (static_cast<long>(x) << 16) | y, CurrentTime,
               static_cast<long>(atoms.actionCopy));

    bool dropSent = false;
    while (!out.finished && std::chrono::steady_clock::now() < deadline) {
        if (!XPending(d)) {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
            continue;
        }
        XEvent e;
        XNextEvent(d, &e);
        // Only a status that arrives before the drop counts. Bit 0 of its second long means the
        // target will take the drop; on a refusal the drag ends with XdndLeave, and the result
        // reads "drop not accepted".
        if (e.type == ClientMessage && e.xclient.message_type == atoms.status && !dropSent) {
            out.accepted = (e.xclient.data.l[1] & 1) != 0;
            if (!out.accepted) {
                sendClient(d, target, atoms.leave, static_cast<long>(source), 0, 0, 0, 0);
                break;
            }
            sendClient(d, target, atoms.drop, static_cast<long>(source), 0, CurrentTime, 0, 0);
            dropSent = true;
        } else if (e.type == ClientMessage && e.xclient.message_type == atoms.finished) {
            out.finished = true;
        } else if (e.type == SelectionRequest && e.xselectionrequest.selection == atoms.selection) {
            const XSelectionRequestEvent& req = e.xselectionrequest;
            XEvent reply{};
            reply.xselection.type = SelectionNotify;
            reply.xselection.requestor = req.requestor;
            reply.xselection.selection = req.selection;
            reply.xselection.target = req.target;
            reply.xselection.time = req.time;
            reply.xselection.property = None;
            if (req.target == atoms.uriList) {
                const Atom property = req.property != None ? req.property : req.target;
                XChangeProperty(d, req.requestor, property, atoms.uriList, 8, PropModeReplace,
                                reinterpret_cast<const unsigned char*>(payload.data()),
                                static_cast<int>(payload.size()));
                reply.xselection.property = property;
                out.dataSent = true;
            }
            XSendEvent(d, req.requestor, False, NoEventMask, &reply);
            XFlush(d);
        }
    }
    // A drag that got XdndFinished carries no error. When the deadline passes, the message depends
    // on whether the target ever accepted.
    if (!out.finished && out.error.empty())
        out.error = out.accepted ? "no XdndFinished before the deadline" : "drop not accepted";
    // Destroying the source window also gives up its ownership of XdndSelection.
    XDestroyWindow(d, source);
    XCloseDisplay(d);
    return out;
}

}  // namespace corvane::host::e2e
