#pragma once
// Test-side view of the X server the SDL host talks to: read pixels back from
// the screen, find top-level windows, ask where the pointer and focus are, and
// drive input through xdotool. Xlib stays inside X11Probe.cpp.

#include <cstdint>
#include <string>
#include <vector>

struct _XDisplay;

namespace corvane::host::e2e {

using XWindowId = unsigned long;

class X11Probe {
public:
    X11Probe();  // connects to $DISPLAY
    ~X11Probe();
    X11Probe(const X11Probe&) = delete;
    X11Probe& operator=(const X11Probe&) = delete;

    bool connected() const { return m_display != nullptr; }

    // Screen pixels of a rectangle (0x00RRGGBB, rows top-down); empty when
    // the rectangle is not on the screen.
    std::vector<std::uint32_t> grab(int x, int y, int width, int height);
    std::uint32_t pixel(int x, int y);
    int screenWidth() const;
    int screenHeight() const;

    // Mapped top-level windows, bottom of the stack first. Under a window
    // manager each frame is named by the application window inside it.
    std::vector<XWindowId> stacking();
    // The mapped top-level window with exactly this screen rectangle; 0 if none.
    XWindowId windowAt(int x, int y, int width, int height);
    bool windowManagerRunning();
    // Makes a request about a window that does not exist and waits for the
    // answer, with whatever X error handler the process has installed.
    void requestOnMissingWindow();
    // Waits until no window larger than 1 x 1 is on the screen: a window
    // manager takes a moment to drop the frames of a program that just ended,
    // and a new window given the same id in that moment is mistaken for the
    // old one. True when the screen is clear.
    bool waitForClearScreen(int timeoutMs);
    bool overrideRedirect(XWindowId window);
    // _NET_WM_WINDOW_TYPE without its prefix ("DIALOG"); empty when unset.
    std::string windowType(XWindowId window);
    XWindowId transientFor(XWindowId window);
    XWindowId inputFocus();
    void pointer(int& x, int& y);
    // The user closing a window: through the window manager when one runs,
    // else the close request a window manager would send.
    void requestClose(XWindowId window);
    // Starts noting focus changes on the root window, for focusFellToRoot.
    void watchRootFocus();
    // True when, since watchRootFocus or the last call, the keyboard focus
    // came to the root itself, PointerRoot or nothing: what a window holding
    // the focus leaves behind when it is unmapped, and a window manager's cue
    // to choose a window of its own.
    bool focusFellToRoot();
    // Puts the keyboard focus on the window manager's own window (the one it
    // announces itself with), where openbox parks the focus when it finds no
    // client to give it to. False when there is no such window to focus.
    bool focusWindowManagersWindow();
    // A plain window of the test's own, mapped and given the keyboard focus.
    XWindowId createFocusedWindow(int x, int y, int width, int height);

    // Gives each named keysym ("eacute", "EuroSign") a spare keycode of its
    // own, so xdotool types them without remapping keys on the fly (which races
    // with the client reading the key). Undone when the probe goes away.
    bool bindKeysyms(const std::vector<std::string>& names);

    // Saves a screen rectangle as a PNG (through ImageMagick's import).
    static bool savePng(const std::string& path, int x, int y, int width, int height);

private:
    XWindowId windowManagersWindow();
    bool hasWmState(XWindowId window);
    XWindowId clientOf(XWindowId frame, int depth);

    _XDisplay* m_display = nullptr;
    std::vector<XWindowId> m_ownWindows;
    std::vector<int> m_boundKeycodes;
};

// Runs xdotool with the given arguments; true when it exited with 0.
bool xdotool(const std::string& arguments);

// Drags files from a source window of its own onto the top-level window at
// screen (x, y) through the XDND protocol, as a file manager does: checks
// XdndAware, sends XdndEnter/XdndPosition/XdndDrop, answers the selection
// request with text/uri-list and waits for XdndFinished. The pointer is moved
// to (x, y) first. Blocks until done or `timeoutMs` passed, so run it on a
// thread of its own while the host pumps its events.
struct XdndOutcome {
    bool targetAware = false;
    bool accepted = false;
    bool dataSent = false;
    bool finished = false;
    std::string error;
};
XdndOutcome xdndDrop(int x, int y, const std::vector<std::string>& uris, int timeoutMs);

}  // namespace corvane::host::e2e
