#pragma once
// The presenter interface: what the window layer needs from whatever shows its
// top-level windows. A host knows nothing of HWNDs, messages or drawing: it
// shows rectangles of pixels at absolute screen positions and reports input in
// screen coordinates with the platform's virtual-key codes.
//
// Two implementations: HeadlessHost (tests, benchmarks) and an SDL2 host for the
// real programs. Everything is called from the one UI thread.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace corvane::host {

// Identifies one host window; 0 means none.
using HostWindowId = std::uint32_t;

struct HostRect {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    bool empty() const { return width <= 0 || height <= 0; }
};

// A read-only view of 32-bit pixels (0x00RRGGBB, top-down rows). The host copies
// or uploads what it needs during present(); it never keeps the pointer.
struct PixelView {
    const std::uint32_t* pixels = nullptr;
    int width = 0;
    int height = 0;
    int stride = 0;  // in pixels
};

enum class WindowKind {
    Normal,  // a top-level window of its own (may appear in a task bar)
    Popup,   // a pop-up kept above its owner (menus, tooltips, drop-downs)
};

struct WindowDesc {
    HostRect rect;  // screen coordinates of the whole window
    WindowKind kind = WindowKind::Normal;
    HostWindowId owner = 0;  // owned windows stay above their owner
    bool topmost = false;
    std::string title;  // for task bars and window lists; the layer draws its own caption
};

enum class EventType {
    None,
    MouseMove,
    MouseDown,
    MouseUp,
    MouseWheel,
    KeyDown,
    KeyUp,
    Text,          // UTF-8 text typed by the user (after keyboard layout and composition)
    FocusGained,   // the application's window `window` received the host's keyboard focus
    FocusLost,     // the application lost the host's keyboard focus
    Drop,          // files dropped at (x, y)
    CloseRequest,  // the user asked the host to close `window` (window-manager close)
    Moved,         // someone else (a window manager) moved `window`; (x, y) is its new top-left corner
    Quit,          // the host session ends
};

enum class MouseButton { None = 0, Left = 1, Right = 2, Middle = 3 };

struct Event {
    EventType type = EventType::None;
    HostWindowId window = 0;  // window under the event, when known
    int x = 0;                // screen coordinates (mouse events and drops)
    int y = 0;
    MouseButton button = MouseButton::None;
    int wheelDelta = 0;              // multiples of 120 per notch, positive away from the user
    unsigned vk = 0;                 // virtual-key code (key events)
    bool repeat = false;             // auto-repeated key down
    std::string text;                // Text events
    std::vector<std::string> paths;  // Drop events
};

enum class SystemCursor {
    Arrow,
    Hand,
    IBeam,
    Wait,
    AppStarting,
    Cross,
    SizeWE,
    SizeNS,
    SizeNWSE,
    SizeNESW,
    SizeAll,
    No,
    Help,
    UpArrow,
};

// An image cursor: 32-bit pixels with alpha (0xAARRGGBB).
struct CursorImage {
    std::vector<std::uint32_t> pixels;
    int width = 0;
    int height = 0;
    int hotX = 0;
    int hotY = 0;
};

class Host {
public:
    virtual ~Host() = default;

    // Top-level windows. createWindow returns 0 on failure.
    virtual HostWindowId createWindow(const WindowDesc& desc) = 0;
    virtual void destroyWindow(HostWindowId id) = 0;
    virtual void moveWindow(HostWindowId id, const HostRect& rect) = 0;
    // Shows or hides; `activate` asks for the host's keyboard focus as well.
    virtual void showWindow(HostWindowId id, bool show, bool activate) = 0;
    virtual void setTitle(HostWindowId id, const std::string& title) = 0;
    // Copies `dirty` (window coordinates) of the window's pixels to the screen.
    virtual void present(HostWindowId id, const PixelView& pixels, const HostRect& dirty) = 0;

    // The layer tells the host which of its windows holds the keyboard focus,
    // so a host without a window manager can route keys there.
    virtual void setKeyboardFocus(HostWindowId id) = 0;

    // Input. waitEvent returns true with an event, or false when `timeoutMs`
    // passed without one. timeoutMs 0 polls; a negative timeout waits forever.
    virtual bool waitEvent(Event& out, int timeoutMs) = 0;

    virtual void setCursor(SystemCursor cursor) = 0;
    virtual void setCursorImage(const CursorImage& image) = 0;
    // While captured, mouse events keep arriving when the pointer leaves the windows.
    virtual void captureMouse(bool capture) = 0;
    // Current pointer position in screen coordinates.
    virtual void cursorPos(int& x, int& y) = 0;

    virtual void screenSize(int& width, int& height) = 0;
    // Monotonic milliseconds.
    virtual std::uint64_t nowMs() = 0;

    virtual std::string clipboardText() = 0;
    virtual void setClipboardText(const std::string& text) = 0;
};

// The host the window layer talks to. A process installs one before creating
// windows; tests install a HeadlessHost. Returns null when none is installed.
Host* currentHost();
// Installs `host` (not owned); pass null to uninstall.
void setCurrentHost(Host* host);

}  // namespace corvane::host
