#pragma once
// The state of the window layer on its one UI thread: the window table, the
// window classes, the top-level stacking order, focus, activation, capture,
// keyboard state, the message queue and timers. The facade functions are thin
// wrappers over its operations, which are spread over a few files by topic
// (tree and geometry, messages, input, painting, non-client areas).
//
// Rule of the layer: a Window* is never kept across a call into a window
// procedure (which may destroy it); handles are looked up again afterwards.

#include "platform/base/HandleTable.h"
#include "platform/user/Caret.h"
#include "platform/user/FocusState.h"
#include "platform/user/MenuTable.h"
#include "platform/user/MessageQueue.h"
#include "platform/user/MouseTracker.h"
#include "platform/user/SystemClasses.h"
#include "platform/user/Window.h"

#include <array>
#include <functional>

namespace corvane::user {

struct DropData {
    std::vector<std::string> paths;
    POINT point{};  // client coordinates of the receiving window
    BOOL nonClient = FALSE;
};

class WindowManager {
public:
    // A new manager becomes the one the facade works on until it is destroyed;
    // destroying it destroys its remaining windows. The application's start-up
    // (AfxWinMain) or a test's UI driver owns it.
    WindowManager();
    ~WindowManager();
    WindowManager(const WindowManager&) = delete;
    WindowManager& operator=(const WindowManager&) = delete;

    // The newest manager alive.
    static WindowManager& current();
    // Whether any manager is alive.
    static bool exists();

    host::Host* host() const { return host::currentHost(); }

    // ---- Windows and the tree (WindowManager.cpp) ----
    Window* get(HWND hwnd) const;
    // Like get, but sets ERROR_INVALID_WINDOW_HANDLE when the handle is refused.
    Window* checked(HWND hwnd) const;
    ClassRegistry& classes() { return m_classes; }
    HWND create(DWORD exStyle, LPCSTR className, LPCSTR name, DWORD style, int x, int y, int w, int h, HWND parent,
                HMENU menuOrId, HINSTANCE instance, LPVOID param);
    bool destroy(HWND hwnd);
    const std::vector<HWND>& topLevels() const { return m_topLevels; }
    // Windows alive, children included (leak checks).
    std::size_t windowCount() const { return m_windows.size(); }
    HWND topLevelOf(HWND hwnd) const;
    // Sets the window's style, keeping its parent's list of shown children in
    // step when WS_VISIBLE changes. Every change of WS_VISIBLE goes through here.
    void setStyle(HWND hwnd, DWORD style);
    // SetParent for a child window; returns the old parent or null.
    HWND setParent(HWND hwnd, HWND newParent);
    // ---- Walks of the window tree: every walk over a subtree or up a parent
    // chain goes through these two. ----
    enum class Walk { Continue, SkipChildren, Stop };
    // No member initialisers: the default argument below is read inside the
    // class, where clang does not yet know them.
    struct WalkOrder {
        bool shownOnly;    // hidden windows and their subtrees are left out
        bool bottomFirst;  // the bottom child first (painting order)
    };
    // Visits the windows under `root`, `root` excluded, each before its
    // children: depth first, topmost child first unless `order` says
    // otherwise. `visit(hwnd, window)` answers a Walk; the result is false
    // when it stopped the walk. `visit` must not change the tree (collect
    // first, act afterwards). The walk keeps its own stack, so a deep tree
    // costs no call depth.
    template <typename F>
    bool forEachDescendant(HWND root, F&& visit, WalkOrder order = {false, false}) const
    {
        const Window* r = get(root);
        if (!r)
            return true;
        std::vector<HWND> pending;
        // Pushed in reverse of the visiting order: the next to visit is on top.
        auto pushChildren = [&](const Window& w) {
            const std::vector<HWND>& list = order.shownOnly ? w.shownChildren : w.children;
            if (order.bottomFirst)
                pending.insert(pending.end(), list.begin(), list.end());
            else
                pending.insert(pending.end(), list.rbegin(), list.rend());
        };
        pushChildren(*r);
        while (!pending.empty()) {
            const HWND h = pending.back();
            pending.pop_back();
            Window* w = get(h);
            if (!w)
                continue;
            const Walk next = visit(h, *w);
            if (next == Walk::Stop)
                return false;
            if (next == Walk::Continue)
                pushChildren(*w);
        }
        return true;
    }
    // Visits the window, then its parent and so on up to its top-level window
    // (whose owner is not its parent). `visit(hwnd, window)` returns false to
    // stop; the result is false when it did.
    template <typename F>
    bool forEachAncestor(HWND hwnd, F&& visit) const
    {
        for (Window* w = get(hwnd); w;) {
            if (!visit(hwnd, *w))
                return false;
            if (!w->isChild())
                break;
            hwnd = w->parent;
            w = get(hwnd);
        }
        return true;
    }
    // The first window of the tree under `root`, `root` included, in
    // depth-first order (topmost child first) for which `match(hwnd, window)`
    // holds. `match` must not change the tree.
    template <typename F>
    HWND findInTree(HWND root, const F& match) const
    {
        const Window* w = get(root);
        if (!w)
            return nullptr;
        if (match(root, *w))
            return root;
        HWND found = nullptr;
        forEachDescendant(root, [&](HWND h, const Window& x) {
            if (!match(h, x))
                return Walk::Continue;
            found = h;
            return Walk::Stop;
        });
        return found;
    }
    bool isDescendant(HWND ancestor, HWND hwnd) const;
    // True when the window and all its ancestors are visible.
    bool reallyVisible(HWND hwnd) const;
    bool reallyEnabled(HWND hwnd) const;

    // Geometry in screen coordinates.
    Rect windowScreenRect(HWND hwnd) const;
    Rect clientScreenRect(HWND hwnd) const;
    // Where the window's top-left corner lies on its top-level surface.
    Point surfaceOffset(HWND hwnd) const;
    bool setWindowPos(HWND hwnd, HWND after, int x, int y, int cx, int cy, UINT flags);
    bool show(HWND hwnd, int cmd);
    // Sends WM_NCCALCSIZE and stores the resulting client rectangle.
    void recalcClient(HWND hwnd);
    void setText(HWND hwnd, const std::string& text);
    bool enable(HWND hwnd, bool enable);
    void bringToTop(HWND hwnd);

    // Focus, activation and capture.
    HWND focus() const { return m_focus.focus; }
    HWND active() const { return m_focus.active; }
    HWND capture() const { return m_mouse.capture(); }
    HWND setFocus(HWND hwnd);
    HWND setActive(HWND hwnd, bool byMouse);
    HWND setCapture(HWND hwnd);
    bool releaseCapture();
    void appActivated(bool active, HWND hint);
    bool appActive() const { return m_focus.appActive; }

    // ---- Messages (MessageLoop.cpp) ----
    LRESULT send(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);
    bool post(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);
    void postQuit(int code);
    // The core of GetMessage/PeekMessage. With `block`, waits (idle hook, then
    // the host) until a message arrives.
    bool nextMessage(MSG& out, HWND filter, UINT first, UINT last, bool remove, bool block);
    LRESULT dispatch(const MSG& msg);
    // TranslateMessage: posts WM_CHAR / WM_SYSCHAR for the keys whose
    // characters the host's text input does not deliver; true when it posted.
    bool translate(const MSG& msg);
    UINT_PTR setTimer(HWND hwnd, UINT_PTR id, UINT elapse, TIMERPROC proc);
    bool killTimer(HWND hwnd, UINT_PTR id);
    std::uint64_t now() const;
    // Hands the dirty part of every surface to the host.
    void presentAll();
    int sendDepth() const { return m_sendDepth; }
    DWORD messagePos() const { return m_messagePos; }
    DWORD messageTime() const { return m_messageTime; }
    // Runs when a waiting loop finds nothing to do; returns true when it did
    // something (the loop then looks again before blocking).
    using IdleHook = std::function<bool()>;
    void setIdleHook(IdleHook hook) { m_idle = std::move(hook); }

    // ---- Input (Input.cpp) ----
    void translateHostEvent(const host::Event& ev);
    SHORT keyState(int vk) const;
    // The MK_* flags of the buttons and modifier keys held now, as mouse
    // messages carry them in wParam.
    WPARAM mouseKeyFlags() const;
    POINT cursorPos() const { return m_cursor; }
    void setCursorPos(POINT p) { m_cursor = p; }
    // The window that gets mouse input at a screen point (hit test through the
    // tree, disabled children skipped); `hit` receives its WM_NCHITTEST code.
    HWND windowFromPoint(POINT screen, int* hit);
    HCURSOR setCursor(HCURSOR cursor);
    HCURSOR cursor() const { return m_cursorHandle; }
    void setKeyDown(int vk, bool down);
    void forgetDoubleClick() { m_mouse.forgetDoubleClick(); }

    // ---- Painting (Paint.cpp) ----
    // Adds or removes an area (client coordinates; null = whole client) with
    // RDW_* semantics.
    void invalidate(HWND hwnd, const Region* area, UINT flags);
    void validate(HWND hwnd, const Region* area);
    // Asks for a WM_NCPAINT only (the client area stays valid).
    void invalidateFrame(HWND hwnd);
    // The next window that needs WM_PAINT (parents before children), or null.
    HWND nextPaintWindow() const;
    bool updateWindow(HWND hwnd, bool withChildren);
    // The part of the top-level surface this window may draw on (surface
    // coordinates): clipped by its ancestors, by siblings when it has
    // WS_CLIPSIBLINGS, by its children when `clipChildren`.
    Region visibleRegion(HWND hwnd, bool client, bool clipChildren, bool clipSiblings) const;
    HDC getDC(HWND hwnd, const Region* clip, DWORD flags);
    int releaseDC(HWND hwnd, HDC hdc);
    HDC beginPaint(HWND hwnd, PAINTSTRUCT* ps);
    bool endPaint(HWND hwnd, const PAINTSTRUCT* ps);
    void markDirty(HWND topLevel, const Rect& surfaceRect);
    // Rebuilds the surface of a top-level window after a size change.
    void resizeSurface(HWND hwnd);
    HWND windowFromDC(HDC hdc) const;
    HWND windowFromHost(host::HostWindowId id) const;

    // Moves the pixels of a client area (Scroll.cpp); `uncovered` receives what
    // needs painting. Returns NULLREGION, SIMPLEREGION, COMPLEXREGION or ERROR.
    int scrollWindow(HWND hwnd, int dx, int dy, const Rect* scroll, const Rect* clip, Region* uncovered, UINT flags);

    // ---- Capture, double clicks, leave and hover tracking ----
    MouseTracker& mouse() { return m_mouse; }
    // Queues a message behind the input already translated (leave and hover).
    void postInput(const MSG& msg) { m_queue.postInput(msg); }

    // ---- Caret ----
    Caret& caret() { return m_caret; }
    const Caret& caret() const { return m_caret; }
    // True while a DC draws on the top-level window's surface.
    bool drawingOn(HWND top) const;

    // ---- Menus (the handles of this manager's menus) ----
    MenuTable& menus() { return m_menus; }

    // ---- Dropped files ----
    HDROP addDrop(DropData data);
    DropData* drop(HDROP h) const;
    void finishDrop(HDROP h);

private:
    WindowManager* m_previous = nullptr;  // the manager this one covers
    void unlink(HWND hwnd);
    // Puts a child into its parent's shown list at its z-order place, or takes
    // it out when it is hidden; the rest of the list is left as it is.
    void syncShown(HWND hwnd);
    bool peekOnce(MSG& out, HWND filter, UINT first, UINT last, bool remove);
    void mouseEvent(const host::Event& ev);
    void keyEvent(const host::Event& ev);
    void dropEvent(const host::Event& ev);
    void closeRequest(HWND hwnd);
    void sendActivation(HWND newActive, HWND oldActive, bool byMouse);
    // The window activated when the active window `leaving` is hidden or
    // destroyed; windows for which `going` holds are passed over.
    HWND nextActive(HWND leaving, const std::function<bool(HWND)>& going) const;
    // WM_PARENTNOTIFY up the chain of ancestors, as far as WS_EX_NOPARENTNOTIFY lets it
    // go. With `screen`, lParam is that point in each receiver's client coordinates.
    void notifyParents(HWND child, UINT event, LPARAM lParam, const POINT* screen = nullptr);

    // Each manager starts its handles at a generation of its own, so a window
    // of one manager is never mistaken for a window of another alive at once.
    std::uint64_t m_generation;
    HandleTable<Window> m_windows{0x57, m_generation};
    HandleTable<DropData> m_drops{0x44, m_generation};
    MenuTable m_menus{m_generation};
    ClassRegistry m_classes;
    std::vector<HWND> m_topLevels;  // topmost first
    FocusState m_focus;
    MessageQueue m_queue;
    std::array<BYTE, 256> m_keys{};
    POINT m_cursor{};
    DWORD m_messagePos = 0;
    DWORD m_messageTime = 0;
    HCURSOR m_cursorHandle = nullptr;
    int m_sendDepth = 0;
    IdleHook m_idle;
    std::map<host::HostWindowId, HWND> m_byHost;
    struct OpenDC {
        HWND hwnd;
        HWND top;
    };
    std::map<HDC, OpenDC> m_dcs;
    std::shared_ptr<gdi::Surface> m_screen;  // what screen DCs (GetDC(nullptr)) draw on
    MouseTracker m_mouse{*this};
    Caret m_caret{*this};
};

// The default processing of every message (DefWindowProc.cpp).
LRESULT defWindowProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);

}  // namespace corvane::user
