/*
 * Owns every window in a handle table, together with the top-level z-order, focus, mouse capture,
 * caret, timers, host windows and drop data, and serves as the object the facade works on through
 * current(). Managers stack: each constructor records the current one and takes its place, and the
 * destructor destroys its remaining windows and unlinks itself from the chain. create builds a
 * Window, links it into the tree and then sends the creation messages before showing it. Geometry,
 * visibility and z-order changes all pass through setWindowPos. Because any sent message may
 * destroy windows, each step looks the window up again by handle and stops once it is gone.
 */
#include "platform/user/WindowManager.h"

#include "platform/gdi/DeviceContext.h"
#include "platform/gdi/TextApi.h"
#include "platform/user/UserApi.h"

#include <algorithm>
#include <memory>

namespace corvane::user {

namespace {
// Set by create: the first for an unknown class, the second for WS_CHILD without a parent.
constexpr DWORD ERROR_CANNOT_FIND_WND_CLASS = 1407;
constexpr DWORD ERROR_TLW_WITH_WSCHILD = 1406;

// The manager the facade works on: the newest one alive. Owners (the
// application's start-up, a test's UI driver) make and destroy managers;
// each remembers the one it covers.
WindowManager* g_current = nullptr;

// Handle generations of successive managers, far enough apart that a slot
// reused a few hundred times in one still does not meet the next one's values.
std::uint64_t nextGenerationSeed()
{
    // Counts the managers made in the run, wrapping at 4096: the first gets 1, the second 257, and
    // the 4097th gets 1 again.
    static std::uint64_t managers = 0;
    return 1 + (managers++ % 4096) * 256;
}

// A host rectangle holds a position and a size rather than edges.
host::HostRect toHost(const Rect& r) { return {r.left, r.top, r.width(), r.height()}; }
}  // namespace

namespace {
// The system parameters the window layer answers (the font layer answers its own).
BOOL windowSystemParameters(UINT action, UINT, void* pvParam, UINT)
{
    // Only SPI_GETWORKAREA is answered. Any other action, or a null pvParam, sets
    // ERROR_INVALID_PARAMETER and returns FALSE. With no host, sw and sh stay 0 and the area is
    // empty.
    switch (action) {
    case SPI_GETWORKAREA: {
        if (!pvParam)
            break;
        // No task bar or docks are known: the work area is the host's whole screen.
        int sw = 0, sh = 0;
        if (host::Host* h = host::currentHost())
            h->screenSize(sw, sh);
        *static_cast<RECT*>(pvParam) = RECT{0, 0, sw, sh};
        return TRUE;
    }
    default: break;
    }
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
}
}  // namespace

// m_previous remembers the manager this one covers; the system classes and the parameter handler
// are in place before this manager becomes current.
WindowManager::WindowManager() : m_previous(g_current), m_generation(nextGenerationSeed())
{
    registerSystemClasses(m_classes);
    gdi::setSystemParametersHandler(windowSystemParameters);
    g_current = this;
}

WindowManager::~WindowManager()
{
    // The remaining windows are destroyed properly so their procedures see
    // WM_DESTROY; the facade works on this manager meanwhile, even when a
    // newer one exists.
    WindowManager* newest = g_current;
    g_current = this;
    // Destroying a window also destroys the windows it owns, so the list may shrink by several
    // entries per pass. A handle that destroy refuses is popped, so the loop always ends.
    while (!m_topLevels.empty()) {
        HWND h = m_topLevels.back();
        if (!destroy(h))
            m_topLevels.pop_back();
    }
    // If this manager is the newest, the one it covered becomes current again. Otherwise the chain
    // skips this manager: for example, with A covered by B and B by C, destroying B leaves C
    // current with C's m_previous set to A.
    if (newest == this) {
        g_current = m_previous;
        return;
    }
    g_current = newest;
    for (WindowManager* m = newest; m; m = m->m_previous)
        if (m->m_previous == this) {
            m->m_previous = m_previous;
            break;
        }
}

WindowManager& WindowManager::current()
{
    if (!g_current) {
        // A program that calls the layer before making a manager gets one for
        // the rest of the run. It is never destroyed: window procedures must
        // not run during static destruction.
        new WindowManager();
    }
    // The constructor sets g_current, so a manager made above is the one returned.
    return *g_current;
}

bool WindowManager::exists() { return g_current != nullptr; }

// The handle's value is the key into the handle table; a stale or unknown value gives null.
Window* WindowManager::get(HWND hwnd) const { return m_windows.get(reinterpret_cast<std::uintptr_t>(hwnd)); }

// Same lookup as get, but a failure also sets ERROR_INVALID_WINDOW_HANDLE.
Window* WindowManager::checked(HWND hwnd) const
{
    Window* w = get(hwnd);
    if (!w)
        SetLastError(ERROR_INVALID_WINDOW_HANDLE);
    return w;
}

HWND WindowManager::setParent(HWND hwnd, HWND newParent)
{
    // A child moves under another window; a top-level window (whose parent
    // would be its owner) or a move into its own subtree is refused.
    Window* w = get(hwnd);
    Window* np = get(newParent);
    if (!w || !np || !w->isChild() || newParent == hwnd || isDescendant(hwnd, newParent))
        return nullptr;
    HWND old = w->parent;
    unlink(hwnd);
    w->parent = newParent;
    // The moved child becomes topmost among its new siblings. Its rect is not changed, so the same
    // numbers are now read in the new parent's client coordinates.
    np->children.insert(np->children.begin(), hwnd);
    syncShown(hwnd);
    invalidate(old, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
    invalidate(hwnd, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN);
    return old;
}

HWND WindowManager::topLevelOf(HWND hwnd) const
{
    HWND top = nullptr;
    forEachAncestor(hwnd, [&](HWND h, const Window&) {
        top = h;
        return true;
    });
    return top;
}

void WindowManager::setStyle(HWND hwnd, DWORD style)
{
    Window* w = get(hwnd);
    if (!w)
        return;
    // Only a change in WS_VISIBLE touches the shown list; other style changes skip that walk.
    const bool visibilityChanged = ((w->style ^ style) & WS_VISIBLE) != 0;
    w->style = style;
    if (visibilityChanged)
        syncShown(hwnd);
}

void WindowManager::syncShown(HWND hwnd)
{
    Window* w = get(hwnd);
    // Only children appear in a shown list.
    if (!w || !w->isChild())
        return;
    Window* p = get(w->parent);
    if (!p)
        return;
    std::vector<HWND>& shown = p->shownChildren;
    // Removing first means a hidden window ends up absent and a shown one appears exactly once,
    // however often this is called.
    shown.erase(std::remove(shown.begin(), shown.end(), hwnd), shown.end());
    if (!w->visibleFlag())
        return;
    const std::vector<HWND>& all = p->children;
    if (all.empty())
        return;
    if (all.back() == hwnd) {  // a new window: children are stacked in creation order
        shown.push_back(hwnd);
        return;
    }
    // The shown list is the children in the same order less the hidden ones:
    // its place is the number of shown siblings above it, found by walking the
    // two lists side by side (handles only, no window is looked up).
    std::size_t at = 0;
    // Example: children A, B, C, D with A and D shown, and hwnd C. A matches shown[0], so at
    // becomes 1; B does not match shown[1] (D); the walk stops at C. C is inserted at 1, giving A,
    // C, D.
    for (HWND c : all) {
        if (c == hwnd)
            break;
        if (at < shown.size() && shown[at] == c)
            ++at;
    }
    shown.insert(shown.begin() + static_cast<std::ptrdiff_t>(at), hwnd);
}

bool WindowManager::isDescendant(HWND ancestor, HWND hwnd) const
{
    // A window is not its own descendant; above it, the parent chain.
    return ancestor && hwnd != ancestor && !forEachAncestor(hwnd, [&](HWND h, const Window&) { return h != ancestor; });
}

bool WindowManager::reallyVisible(HWND hwnd) const
{
    // False for an unknown handle; otherwise true only when hwnd and each ancestor carry
    // WS_VISIBLE and none is minimized.
    return get(hwnd) &&
           forEachAncestor(hwnd, [](HWND, const Window& w) { return w.visibleFlag() && !(w.style & WS_MINIMIZE); });
}

bool WindowManager::reallyEnabled(HWND hwnd) const
{
    // Unlike the facade's IsWindowEnabled, a disabled ancestor also counts here.
    return get(hwnd) && forEachAncestor(hwnd, [](HWND, const Window& w) { return w.enabledFlag(); });
}

Rect WindowManager::windowScreenRect(HWND hwnd) const
{
    Window* w = get(hwnd);
    if (!w)
        return {};
    // A top-level rect is already in screen coordinates. A child's rect is offset by its parent's
    // client origin on screen, found recursively. For example, a top-level window at 100,100 with
    // its client at 4,30 has its client origin at 104,130, so a child at 10,10 is at 114,140.
    if (!w->isChild())
        return w->rect;
    Rect pc = clientScreenRect(w->parent);
    return w->rect.translated(pc.left, pc.top);
}

Rect WindowManager::clientScreenRect(HWND hwnd) const
{
    Window* w = get(hwnd);
    if (!w)
        return {};
    Rect wr = windowScreenRect(hwnd);
    return w->client.translated(wr.left, wr.top);
}

Point WindowManager::surfaceOffset(HWND hwnd) const
{
    Rect wr = windowScreenRect(hwnd);
    // The window's offset inside its top-level window's surface; in the example above this is
    // 14,40.
    Rect tr = windowScreenRect(topLevelOf(hwnd));
    return {wr.left - tr.left, wr.top - tr.top};
}

HWND WindowManager::create(DWORD exStyle, LPCSTR className, LPCSTR name, DWORD style, int x, int y, int width,
                           int height, HWND parent, HMENU menuOrId, HINSTANCE instance, LPVOID param)
{
    auto cls = m_classes.find(className);
    if (!cls) {
        SetLastError(ERROR_CANNOT_FIND_WND_CLASS);
        return nullptr;
    }
    const bool child = (style & WS_CHILD) != 0;
    if (parent && !get(parent)) {
        SetLastError(ERROR_INVALID_WINDOW_HANDLE);
        return nullptr;
    }
    if (child && !parent) {
        SetLastError(ERROR_TLW_WITH_WSCHILD);
        return nullptr;
    }

    auto win = std::make_unique<Window>();
    win->cls = cls;
    win->proc = cls->proc;
    win->style = style;
    win->exStyle = exStyle;
    win->instance = instance;
    // An integer-resource name gives empty text.
    win->text = name && !IS_INTRESOURCE(name) ? name : "";
    // The extra bytes are zeroed, and their number comes from the class.
    win->extra.assign(static_cast<std::size_t>(cls->wndExtra), 0);
    if (!child) {
        // Overlapped windows always have a caption; top-level windows never
        // draw over each other's pixels, so they clip siblings.
        if (!(style & WS_POPUP))
            win->style |= WS_CAPTION;
        win->style |= WS_CLIPSIBLINGS;
        win->owner = parent ? topLevelOf(parent) : nullptr;
    } else {
        win->parent = parent;
        win->id = reinterpret_cast<UINT_PTR>(menuOrId);
    }
    // For a top-level window menuOrId is a menu; for a child it was taken above as the control id.
    if (!child)
        win->menu = menuOrId;

    // Default positions and sizes.
    int sw = 0, sh = 0;
    if (host())
        host()->screenSize(sw, sh);
    // CW_USEDEFAULT in x also replaces y: top-level windows go to 40,40 and children to 0,0. The
    // default top-level size is three quarters of the host screen, at least 1; for example, 1920
    // by 1080 gives 1440 by 810.
    if (x == CW_USEDEFAULT) {
        x = child ? 0 : 40;
        y = child ? 0 : 40;
    }
    if (width == CW_USEDEFAULT) {
        width = child ? 0 : std::max(1, sw * 3 / 4);
        height = child ? 0 : std::max(1, sh * 3 / 4);
    }
    width = std::max(0, width);
    height = std::max(0, height);
    win->rect = Rect::fromSize(x, y, width, height);
    // The client area covers the whole window until WM_NCCALCSIZE narrows it.
    win->client = Rect::fromSize(0, 0, width, height);

    const bool visible = (win->style & WS_VISIBLE) != 0;
    // WS_VISIBLE is held back and applied through show only after WM_CREATE, so the window is not
    // visible while it is being created.
    win->style &= ~WS_VISIBLE;

    // Zero means the table could not take the window; any other value is the new HWND.
    std::uintptr_t value = m_windows.add(std::move(win));
    if (!value) {
        SetLastError(ERROR_NOT_ENOUGH_MEMORY);
        return nullptr;
    }
    HWND hwnd = reinterpret_cast<HWND>(value);
    Window* w = get(hwnd);
    w->hwnd = hwnd;

    if (child) {
        get(parent)->children.push_back(hwnd);  // children are stacked in creation order
    } else {
        // A new top-level window goes to the top of the z-order and gets a surface of at least 1
        // by 1 pixels.
        m_topLevels.insert(m_topLevels.begin(), hwnd);
        w->surface = gdi::Surface::create(std::max(1, width), std::max(1, height));
        if (host()) {
            host::WindowDesc desc;
            desc.rect = toHost(w->rect);
            // A pop-up without a caption of its own (a border alone is part
            // of WS_CAPTION's bits, not a caption) is a menu, a drop-down
            // list, a tooltip: kept above its owner, never managed as a window.
            desc.kind = (style & WS_POPUP) && (style & WS_CAPTION) != WS_CAPTION ? host::WindowKind::Popup
                                                                                 : host::WindowKind::Normal;
            desc.owner = w->owner ? get(w->owner)->hostId : 0;
            desc.topmost = (exStyle & WS_EX_TOPMOST) != 0;
            desc.title = w->text;
            w->hostId = host()->createWindow(desc);
            // m_byHost lets a host window id be turned back into its handle.
            if (w->hostId)
                m_byHost[w->hostId] = hwnd;
        }
    }

    CREATESTRUCTA cs{};
    cs.lpCreateParams = param;
    cs.hInstance = instance;
    cs.hMenu = menuOrId;
    cs.hwndParent = parent;
    cs.cx = width;
    cs.cy = height;
    cs.x = x;
    cs.y = y;
    // cs carries the style as the caller passed it, without the bits this function added or
    // removed.
    cs.style = static_cast<LONG>(style);
    cs.lpszName = name;
    cs.lpszClass = className;
    cs.dwExStyle = exStyle;

    // A zero result from WM_NCCREATE destroys the window and fails the call; created stays false,
    // so no parent is told of its destruction.
    if (!send(hwnd, WM_NCCREATE, 0, reinterpret_cast<LPARAM>(&cs))) {
        destroy(hwnd);
        return nullptr;
    }
    if (Window* again = get(hwnd))
        again->created = true;
    else
        return nullptr;
    // The client area is computed before WM_CREATE, so the procedure already sees its real client
    // size.
    recalcClient(hwnd);
    // A result of -1 from WM_CREATE destroys the window and fails the call.
    if (send(hwnd, WM_CREATE, 0, reinterpret_cast<LPARAM>(&cs)) == -1) {
        destroy(hwnd);
        return nullptr;
    }
    w = get(hwnd);
    if (!w)
        return nullptr;
    // The client size goes as two 16-bit words; WM_MOVE then reports the client origin in the
    // parent's coordinates.
    send(hwnd, WM_SIZE, SIZE_RESTORED,
         MAKELPARAM(static_cast<WORD>(w->client.width()), static_cast<WORD>(w->client.height())));
    w = get(hwnd);
    if (!w)
        return nullptr;
    send(hwnd, WM_MOVE, 0,
         MAKELPARAM(static_cast<WORD>(w->rect.left + w->client.left), static_cast<WORD>(w->rect.top + w->client.top)));
    if (!get(hwnd))
        return nullptr;
    if (child) {
        // Parents hear WM_CREATE only after the child's own creation messages are done.
        notifyParents(hwnd, WM_CREATE, reinterpret_cast<LPARAM>(hwnd));
        if (!get(hwnd))
            return nullptr;
    }
    // Showing comes last, through show, which sends WM_SHOWWINDOW and may activate the window.
    if (visible)
        show(hwnd, SW_SHOW);
    return get(hwnd) ? hwnd : nullptr;
}

void WindowManager::unlink(HWND hwnd)
{
    // Only the tree links go; the Window stays in the handle table.
    Window* w = get(hwnd);
    if (!w)
        return;
    if (w->isChild()) {
        if (Window* p = get(w->parent)) {
            p->children.erase(std::remove(p->children.begin(), p->children.end(), hwnd), p->children.end());
            p->shownChildren.erase(std::remove(p->shownChildren.begin(), p->shownChildren.end(), hwnd),
                                   p->shownChildren.end());
        }
    } else {
        m_topLevels.erase(std::remove(m_topLevels.begin(), m_topLevels.end(), hwnd), m_topLevels.end());
    }
}

bool WindowManager::destroy(HWND hwnd)
{
    Window* w = checked(hwnd);
    if (!w)
        return false;
    // A repeated call while the destruction is in progress reports success and does nothing.
    if (w->destroying)
        return true;
    if (w->isChild() && w->created && !(w->exStyle & WS_EX_NOPARENTNOTIFY)) {
        // The parents hear of it before anything of the window is gone.
        notifyParents(hwnd, WM_DESTROY, reinterpret_cast<LPARAM>(hwnd));
        w = get(hwnd);
        if (!w || w->destroying)
            return true;
    }

    // Owned top-level windows go first.
    if (!w->isChild()) {
        // The owned windows are collected first, because each destroy edits m_topLevels.
        std::vector<HWND> owned;
        for (HWND t : m_topLevels)
            if (Window* o = get(t); o && o->owner == hwnd)
                owned.push_back(t);
        for (HWND o : owned)
            destroy(o);
        w = get(hwnd);
        if (!w)
            return true;
    }

    // Hide it first, then tell the tree (parents before children).
    if (w->visibleFlag())
        setWindowPos(hwnd, nullptr, 0, 0, 0, 0,
                     SWP_HIDEWINDOW | SWP_NOSIZE | SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    w = get(hwnd);
    if (!w)
        return true;
    // order holds hwnd first and then its descendants; each is marked destroying, so nested
    // destroy calls return at once.
    std::vector<HWND> order{hwnd};
    w->destroying = true;
    forEachDescendant(hwnd, [&](HWND h, Window& x) {
        x.destroying = true;
        order.push_back(h);
        return Walk::Continue;
    });

    // Focus, capture and activation leave the dying windows.
    auto dying = [&](HWND h) { return h && std::find(order.begin(), order.end(), h) != order.end(); };
    if (dying(m_mouse.capture())) {
        m_mouse.setCapture(nullptr);
        if (host())
            host()->captureMouse(false);
    }
    if (dying(m_focus.focus)) {
        Window* x = get(hwnd);
        // Focus moves to the destroyed child's parent when that parent is live, and is cleared
        // otherwise. The check below catches a focus handler that puts focus back on a dying
        // window.
        HWND next = x && x->isChild() && get(x->parent) ? x->parent : nullptr;
        if (next)
            setFocus(next);
        else
            m_focus.focus = nullptr;
        if (dying(m_focus.focus))
            m_focus.focus = nullptr;
    }
    // Activation passes to the window nextActive picks among the non-dying ones; active is cleared
    // first, so the dying window is no longer active when the next one is activated.
    if (m_focus.active == hwnd) {
        HWND next = nextActive(hwnd, dying);
        m_focus.active = nullptr;
        if (next)
            setActive(next, false);
    }

    // WM_DESTROY goes parent before children; WM_NCDESTROY and freeing then run in reverse,
    // children first.
    for (HWND h : order)
        if (get(h))
            send(h, WM_DESTROY, 0, 0);
    for (auto it = order.rbegin(); it != order.rend(); ++it) {
        HWND h = *it;
        if (!get(h))
            continue;
        send(h, WM_NCDESTROY, 0, 0);
        Window* x = get(h);
        if (!x)
            continue;
        // Timers, the host window, the caret, and the mouse and focus records of the window go
        // before its slot is freed.
        m_queue.killTimersOf(h);
        if (x->hostId && host()) {
            host()->destroyWindow(x->hostId);
            m_byHost.erase(x->hostId);
        }
        if (m_caret.state().owner == h)
            m_caret.destroy();  // its pixels go before its window does
        m_mouse.forget(h);
        m_focus.forget(h);
        // The window's copy of the system menu goes with it, however it
        // went (itself, with its parent or with its owner).
        if (x->sysMenu)
            DestroyMenu(x->sysMenu);
        unlink(h);
        // After removal, get on this handle gives null.
        m_windows.remove(reinterpret_cast<std::uintptr_t>(h));
    }
    return true;
}

void WindowManager::notifyParents(HWND child, UINT event, LPARAM lParam, const POINT* screen)
{
    Window* w = get(child);
    const WORD id = w ? static_cast<WORD>(w->id) : 0;
    // Each ancestor in turn receives WM_PARENTNOTIFY. The walk stops at a top-level window, at a
    // link carrying WS_EX_NOPARENTNOTIFY, or at a parent that is not live. wParam holds the event
    // and the original child's id, or 0 when a point is given.
    for (HWND h = child;;) {
        Window* x = get(h);
        if (!x || !x->isChild() || (x->exStyle & WS_EX_NOPARENTNOTIFY))
            return;
        const HWND parent = x->parent;
        if (!get(parent))
            return;
        LPARAM lp = lParam;
        if (screen) {
            const Rect pc = clientScreenRect(parent);
            // The point is given in each parent's client coordinates; for example, screen 200,150
            // with the parent's client origin at 120,100 gives 80,50.
            lp = MAKELPARAM(static_cast<WORD>(static_cast<SHORT>(screen->x - pc.left)),
                            static_cast<WORD>(static_cast<SHORT>(screen->y - pc.top)));
        }
        send(parent, WM_PARENTNOTIFY, MAKEWPARAM(static_cast<WORD>(event), screen ? 0 : id), lp);
        h = parent;
    }
}

void WindowManager::recalcClient(HWND hwnd)
{
    Window* w = get(hwnd);
    if (!w)
        return;
    NCCALCSIZE_PARAMS params{};
    params.rgrc[0] = w->rect.toRECT();
    // Only rgrc[0] is sent, holding the window rect in its parent's coordinates; the procedure
    // narrows it in place.
    send(hwnd, WM_NCCALCSIZE, FALSE, reinterpret_cast<LPARAM>(&params.rgrc[0]));
    w = get(hwnd);
    if (!w)
        return;
    // For example, with the rect 10,10 to 110,60 and a returned 12,30 to 108,58, the client area
    // becomes 2,20 to 98,48.
    Rect r = Rect::fromRECT(params.rgrc[0]).translated(-w->rect.left, -w->rect.top);
    // The client area never leaves the window and never has a negative size.
    r.left = std::clamp(r.left, 0, w->rect.width());
    r.top = std::clamp(r.top, 0, w->rect.height());
    r.right = std::clamp(r.right, r.left, w->rect.width());
    r.bottom = std::clamp(r.bottom, r.top, w->rect.height());
    w->client = r;
}

bool WindowManager::setWindowPos(HWND hwnd, HWND after, int x, int y, int cx, int cy, UINT flags)
{
    Window* w = checked(hwnd);
    if (!w)
        return false;
    WINDOWPOS pos{hwnd, after, x, y, cx, cy, flags};
    // Kept values are filled in before WM_WINDOWPOSCHANGING, so the procedure sees, and may edit,
    // a full position.
    if (flags & SWP_NOMOVE) {
        pos.x = w->rect.left;
        pos.y = w->rect.top;
    }
    if (flags & SWP_NOSIZE) {
        pos.cx = w->rect.width();
        pos.cy = w->rect.height();
    }
    if (!(flags & SWP_NOSENDCHANGING)) {
        send(hwnd, WM_WINDOWPOSCHANGING, 0, reinterpret_cast<LPARAM>(&pos));
        w = get(hwnd);
        if (!w)
            return false;
    }
    // A negative size left by the procedure becomes 0.
    pos.cx = std::max(0, pos.cx);
    pos.cy = std::max(0, pos.cy);
    const Rect oldRect = w->rect;
    const Rect newRect = Rect::fromSize(pos.x, pos.y, pos.cx, pos.cy);
    const bool moved = newRect.left != oldRect.left || newRect.top != oldRect.top;
    const bool sized = newRect.width() != oldRect.width() || newRect.height() != oldRect.height();
    // Visibility is taken before any change, to decide whether the parent must repaint the old
    // area.
    const bool wasVisible = reallyVisible(hwnd);
    const bool child = w->isChild();

    // The parent repaints what the window uncovers.
    auto exposeParent = [&](const Rect& r) {
        if (child && !(flags & SWP_NOREDRAW)) {
            if (get(w->parent)) {
                Region area(r);  // the child's rectangle is in its parent's client coordinates
                invalidate(w->parent, &area, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_FRAME);
            }
        }
    };

    // The old area is uncovered when a visible window moves, changes size or is hidden.
    if (wasVisible && (moved || sized || (flags & SWP_HIDEWINDOW)))
        exposeParent(oldRect);

    w = get(hwnd);
    w->rect = newRect;
    if (sized || (flags & SWP_FRAMECHANGED))
        recalcClient(hwnd);
    w = get(hwnd);
    if (!w)
        return false;
    // Visibility is changed through setStyle so the parent's shown list follows.
    if (flags & SWP_SHOWWINDOW)
        setStyle(hwnd, w->style | WS_VISIBLE);
    if (flags & SWP_HIDEWINDOW)
        setStyle(hwnd, w->style & ~WS_VISIBLE);

    // A child shown with a null insertAfter keeps its z-order place. HWND_TOP, HWND_TOPMOST and
    // HWND_NOTOPMOST move the window to the front and HWND_BOTTOM to the back. Any other handle
    // puts it just below that sibling, or last when the handle is not a sibling.
    if (!(flags & SWP_NOZORDER) && !(flags & SWP_SHOWWINDOW && after == nullptr && child)) {
        std::vector<HWND>* list = child ? (get(w->parent) ? &get(w->parent)->children : nullptr) : &m_topLevels;
        if (list) {
            list->erase(std::remove(list->begin(), list->end(), hwnd), list->end());
            if (after == HWND_TOP || after == HWND_TOPMOST || after == HWND_NOTOPMOST)
                list->insert(list->begin(), hwnd);
            else if (after == HWND_BOTTOM)
                list->push_back(hwnd);
            else {
                auto it = std::find(list->begin(), list->end(), after);
                list->insert(it == list->end() ? list->end() : it + 1, hwnd);
            }
            if (child)
                syncShown(hwnd);
        }
    }

    // Only a top-level window has a surface to resize and a host window to move, show or hide.
    if (!child) {
        if (sized)
            resizeSurface(hwnd);
        w = get(hwnd);
        if (host() && w->hostId) {
            if (moved || sized)
                host()->moveWindow(w->hostId, toHost(w->rect));
            if (flags & SWP_SHOWWINDOW)
                host()->showWindow(w->hostId, true, !(flags & SWP_NOACTIVATE));
            if (flags & SWP_HIDEWINDOW)
                host()->showWindow(w->hostId, false, false);
        }
    }

    const bool nowVisible = reallyVisible(hwnd);
    // The window repaints wholly when it is resized, shown, gets a new frame, is a child that
    // moved, or has just become visible.
    if (nowVisible && !(flags & SWP_NOREDRAW) &&
        (sized || (flags & (SWP_SHOWWINDOW | SWP_FRAMECHANGED)) || (moved && child) || !wasVisible))
        invalidate(hwnd, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN);
    // A moved child of unchanged size also has the parent repaint the area it now covers.
    if (nowVisible && child && moved && !sized)
        exposeParent(newRect);

    // Showing a top-level window activates it unless SWP_NOACTIVATE is set.
    if (!child && (flags & SWP_SHOWWINDOW) && !(flags & SWP_NOACTIVATE))
        setActive(hwnd, false);

    // WM_WINDOWPOSCHANGED reports the final rectangle, with SWP_NOMOVE and SWP_NOSIZE set by what
    // actually changed. For example, a MoveWindow that only resizes arrives with SWP_NOMOVE set.
    pos.x = newRect.left;
    pos.y = newRect.top;
    pos.cx = newRect.width();
    pos.cy = newRect.height();
    if (moved)
        pos.flags &= ~SWP_NOMOVE;
    else
        pos.flags |= SWP_NOMOVE;
    if (sized)
        pos.flags &= ~SWP_NOSIZE;
    else
        pos.flags |= SWP_NOSIZE;
    send(hwnd, WM_WINDOWPOSCHANGED, 0, reinterpret_cast<LPARAM>(&pos));
    // False when the procedure destroyed the window.
    return get(hwnd) != nullptr;
}

bool WindowManager::show(HWND hwnd, int cmd)
{
    Window* w = checked(hwnd);
    if (!w)
        return false;
    const bool was = w->visibleFlag();
    const bool child = w->isChild();
    switch (cmd) {
    case SW_HIDE:
        // Hiding a window that is already hidden sends nothing and returns false.
        if (!was)
            return false;
        send(hwnd, WM_SHOWWINDOW, FALSE, 0);
        setWindowPos(hwnd, nullptr, 0, 0, 0, 0,
                     SWP_HIDEWINDOW | SWP_NOSIZE | SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
        // Focus inside the hidden subtree moves to the hidden child's parent, or is cleared for a
        // top-level window.
        if (m_focus.focus && (m_focus.focus == hwnd || isDescendant(hwnd, m_focus.focus))) {
            Window* x = get(hwnd);
            if (x && x->isChild())
                setFocus(x->parent);
            else
                setFocus(nullptr);
        }
        // The active window is replaced by nextActive's choice; when there is none, activation is
        // cleared and deactivation is still sent.
        if (m_focus.active == hwnd) {
            HWND next = nextActive(hwnd, [](HWND) { return false; });
            if (next)
                setActive(next, false);
            else {
                HWND old = m_focus.active;
                m_focus.active = nullptr;
                sendActivation(nullptr, old, false);
            }
        }
        return was;
    case SW_MINIMIZE:
    case SW_SHOWMINIMIZED:
    case SW_SHOWMINNOACTIVE:
        // A minimized top-level window keeps WS_VISIBLE but hides its host window; reallyVisible
        // is false for it. Children ignore these commands.
        if (!child) {
            setStyle(hwnd, w->style | WS_MINIMIZE | WS_VISIBLE);
            if (host() && w->hostId)
                host()->showWindow(w->hostId, false, false);
            send(hwnd, WM_SIZE, SIZE_MINIMIZED, 0);
        }
        return was;
    case SW_RESTORE:
    case SW_SHOWNORMAL:
    case SW_SHOWMAXIMIZED:
    case SW_SHOWDEFAULT:
        // Restoring clears WS_MINIMIZE and then falls through to the ordinary show path;
        // SW_SHOWMAXIMIZED shows the window at its current size.
        if (w->style & WS_MINIMIZE) {
            w->style &= ~WS_MINIMIZE;
            if (host() && w->hostId)
                host()->showWindow(w->hostId, true, true);
            send(hwnd, WM_SIZE, SIZE_RESTORED, 0);
        }
        [[fallthrough]];
    default: {
        if (!get(hwnd))
            return was;
        // Children are never activated by showing.
        const bool noActivate = child || cmd == SW_SHOWNA || cmd == SW_SHOWNOACTIVATE;
        if (!was) {
            send(hwnd, WM_SHOWWINDOW, TRUE, 0);
            // A top-level window shown here goes to the top of the z-order; a child keeps its
            // place.
            setWindowPos(hwnd, HWND_TOP, 0, 0, 0, 0,
                         SWP_SHOWWINDOW | SWP_NOSIZE | SWP_NOMOVE | (child ? SWP_NOZORDER : 0u) |
                             (noActivate ? SWP_NOACTIVATE : 0u));
        } else if (!noActivate) {
            setActive(hwnd, false);
        }
        // The result is the window's visibility flag before the call.
        return was;
    }
    }
}

void WindowManager::setText(HWND hwnd, const std::string& text)
{
    Window* w = get(hwnd);
    if (!w)
        return;
    w->text = text;
    if (!w->isChild() && host() && w->hostId)
        host()->setTitle(w->hostId, text);
    // The frame is redrawn only for a full caption, which is where the title is drawn.
    if ((w->style & WS_CAPTION) == WS_CAPTION)
        invalidateFrame(hwnd);
}

bool WindowManager::enable(HWND hwnd, bool on)
{
    Window* w = checked(hwnd);
    if (!w)
        return false;
    const bool wasDisabled = !w->enabledFlag();
    // Acts only when the state really changes; the result is the previous disabled state. For
    // example, disabling an enabled window returns false.
    if (on == wasDisabled) {
        if (on)
            w->style &= ~WS_DISABLED;
        else {
            // A disabled window loses focus and capture first.
            if (m_focus.focus == hwnd || (m_focus.focus && isDescendant(hwnd, m_focus.focus)))
                setFocus(nullptr);
            if (m_mouse.capture() == hwnd)
                releaseCapture();
            // Looked up again, since the focus and capture changes may have destroyed the window.
            if (Window* x = get(hwnd))
                x->style |= WS_DISABLED;
        }
        send(hwnd, WM_ENABLE, on ? TRUE : FALSE, 0);
    }
    return wasDisabled;
}

void WindowManager::bringToTop(HWND hwnd)
{
    Window* w = get(hwnd);
    if (!w)
        return;
    setWindowPos(hwnd, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
}

HDROP WindowManager::addDrop(DropData data)
{
    // The drop data moves into a handle table, whose value is the HDROP. After finishDrop, drop
    // returns null for that handle.
    return reinterpret_cast<HDROP>(m_drops.add(std::make_unique<DropData>(std::move(data))));
}

DropData* WindowManager::drop(HDROP h) const { return m_drops.get(reinterpret_cast<std::uintptr_t>(h)); }

void WindowManager::finishDrop(HDROP h) { m_drops.remove(reinterpret_cast<std::uintptr_t>(h)); }

}  // namespace corvane::user
