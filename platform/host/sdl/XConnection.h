#pragma once
// The few things the SDL host does on SDL's X connection itself, where SDL
// either does not offer them or does them in a way that breaks a desktop
// program: waiting for input without SDL's wake-up messages, moving the
// keyboard focus with a sane revert rule, typing windows for a window manager,
// and surviving X errors. Xlib stays inside XConnection.cpp.

#include <string>

struct _XDisplay;
struct SDL_Window;
struct SDL_SysWMmsg;

namespace corvane::host {

using XWindowHandle = unsigned long;

// Installs, once per process, an Xlib error handler that writes the error to
// stderr and lets the program go on. Xlib's default handler ends the process
// on any error, and an X error is always about a request that has already
// failed: a window that went away a moment too early, a focus change that came
// too late. Installed before SDL opens its display, SDL's own handler chains
// to this one instead of to Xlib's.
void installXErrorLog();

class XConnection {
public:
    XConnection() = default;
    explicit XConnection(_XDisplay* display) : m_display(display) {}
    // SDL's connection and X window behind an SDL window; an invalid
    // connection and 0 when the window is not on X (Wayland).
    static XConnection of(SDL_Window* window, XWindowHandle* xwindow);
    // The pointer's screen position that an X pointer event (motion, button,
    // crossing) carries. SDL passes on only the position relative to the
    // window as it was when the server made the event: once the window has
    // moved since (a caption drag), that no longer gives the screen point.
    static bool pointerOf(const SDL_SysWMmsg* message, int& x, int& y);

    bool valid() const { return m_display != nullptr; }

    // Waits until the connection has bytes to read or `timeoutMs` passed
    // (negative: forever). Everything already read must have been handled.
    // Returns true when input is there.
    bool waitReadable(int timeoutMs) const;

    // The window holding the X keyboard focus (0 for none or the root).
    XWindowHandle inputFocus() const;
    // Gives `window` the keyboard focus when it is viewable; returns false
    // (and does nothing) when it is not yet. When the window goes away, the
    // focus falls back to the root rather than to nothing, so keys still
    // reach someone.
    bool setInputFocus(XWindowHandle window) const;
    bool viewable(XWindowHandle window) const;
    // Takes a window that is not mapped yet out of the window manager's
    // hands: no frame, placement, stacking or focus of its own.
    void setOverrideRedirect(XWindowHandle window) const;
    // Restacks `window` (a child of the root) directly below `sibling`, or
    // below the window manager's frame around it.
    void stackBelow(XWindowHandle window, XWindowHandle sibling) const;
    // Sets _NET_WM_WINDOW_TYPE to the named type ("DIALOG", "POPUP_MENU"...).
    void setWindowType(XWindowHandle window, const std::string& type) const;
    // True when `window` belongs to a top-level window that a window manager
    // manages for some program: it, a window around it, or the program's
    // window inside the frame around it carries WM_STATE. A window manager's
    // own windows and override-redirect windows do not.
    bool insideManagedClient(XWindowHandle window) const;
    // True when a window manager announces itself on the root window.
    bool windowManagerRunning() const;
    void flush() const;

private:
    _XDisplay* m_display = nullptr;
};

}  // namespace corvane::host
