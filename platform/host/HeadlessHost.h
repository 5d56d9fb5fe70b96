#pragma once
// A host without a screen: windows are in-memory pixel buffers that receive
// every present, input is injected by the test, and time is a virtual clock
// that only moves when the test advances it.

#include "platform/host/Host.h"

#include <deque>
#include <map>

namespace corvane::host {

class HeadlessHost final : public Host {
public:
    struct WindowState {
        WindowDesc desc;
        bool visible = false;
        std::vector<std::uint32_t> presented;  // what the "screen" shows of this window
        int presentCount = 0;
    };

    explicit HeadlessHost(int screenWidth = 1024, int screenHeight = 768);

    // Host
    HostWindowId createWindow(const WindowDesc& desc) override;
    void destroyWindow(HostWindowId id) override;
    void moveWindow(HostWindowId id, const HostRect& rect) override;
    void showWindow(HostWindowId id, bool show, bool activate) override;
    void setTitle(HostWindowId id, const std::string& title) override;
    void present(HostWindowId id, const PixelView& pixels, const HostRect& dirty) override;
    void setKeyboardFocus(HostWindowId id) override { m_keyboardFocus = id; }
    bool waitEvent(Event& out, int timeoutMs) override;
    void setCursor(SystemCursor cursor) override;
    void setCursorImage(const CursorImage& image) override;
    void captureMouse(bool capture) override { m_captured = capture; }
    void cursorPos(int& x, int& y) override
    {
        x = m_cursorX;
        y = m_cursorY;
    }
    void screenSize(int& width, int& height) override
    {
        width = m_screenWidth;
        height = m_screenHeight;
    }
    std::uint64_t nowMs() override { return m_now; }
    std::string clipboardText() override { return m_clipboard; }
    void setClipboardText(const std::string& text) override { m_clipboard = text; }

    // Test side: input. Mouse events move the virtual pointer; the window under
    // the point is filled in from the shown windows (topmost last created first).
    void inject(Event event);
    void mouseMove(int x, int y);
    void mouseDown(int x, int y, MouseButton button = MouseButton::Left);
    void mouseUp(int x, int y, MouseButton button = MouseButton::Left);
    void wheel(int x, int y, int delta);
    void keyDown(unsigned vk, bool repeat = false);
    void keyUp(unsigned vk);
    void text(const std::string& utf8);
    void drop(int x, int y, std::vector<std::string> paths);
    void focusApp(HostWindowId window);
    void blurApp();
    bool hasPendingEvents() const { return !m_events.empty(); }

    // Test side: the clock and the screen.
    void advance(std::uint64_t ms) { m_now += ms; }
    void setScreenSize(int width, int height)
    {
        m_screenWidth = width;
        m_screenHeight = height;
    }

    // Called when the layer would block forever with no event to deliver: in a
    // test this means nothing is left to drive the program. The handler may
    // inject events; when it leaves the queue empty a Quit event is delivered so
    // that every loop unwinds instead of hanging. Default: deliver Quit.
    void setStarvationHandler(std::function<void()> handler) { m_starved = std::move(handler); }
    int starvationCount() const { return m_starvations; }

    // Test side: inspection.
    const WindowState* window(HostWindowId id) const;
    std::vector<HostWindowId> windows() const;
    HostWindowId windowAt(int x, int y) const;
    HostWindowId keyboardFocus() const { return m_keyboardFocus; }
    bool mouseCaptured() const { return m_captured; }
    SystemCursor cursor() const { return m_cursor; }
    bool imageCursor() const { return m_imageCursor; }
    // Presented pixel at screen (x, y) of the topmost shown window there; false outside all.
    bool screenPixel(int x, int y, std::uint32_t& out) const;

private:
    std::map<HostWindowId, WindowState> m_windows;
    std::vector<HostWindowId> m_zOrder;  // bottom first
    std::deque<Event> m_events;
    std::function<void()> m_starved;
    HostWindowId m_nextId = 1;
    HostWindowId m_keyboardFocus = 0;
    std::uint64_t m_now = 1000;
    std::string m_clipboard;
    int m_screenWidth;
    int m_screenHeight;
    int m_cursorX = 0;
    int m_cursorY = 0;
    int m_starvations = 0;
    SystemCursor m_cursor = SystemCursor::Arrow;
    bool m_imageCursor = false;
    bool m_captured = false;
};

}  // namespace corvane::host
