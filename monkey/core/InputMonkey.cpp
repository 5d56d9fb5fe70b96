/*
 * Drives a program with seeded random input through a UiSession, one step per session turn, with
 * each step queuing the next. A step moves the host clock on by a random amount, finds the main
 * window by its title prefix, tallies newly seen pop-up kinds, compares handle counts whenever the
 * main window is alone again, scans the folder through the FileGuard and sends file dialogs back
 * into it. After that it closes the program down after a failure or once the budget is spent, lets
 * the watchdog push out a pop-up that stays too long, or plays one weighted random action. Every
 * action is folded into a digest and kept among the recent lines for the failure report.
 */
#include "monkey/core/InputMonkey.h"

#include "platform/afx/AfxState.h"
#include "platform/user/WindowManager.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <functional>

namespace monkey {

using corvane::host::MouseButton;
using corvane::testing::kAlt;
using corvane::testing::kCtrl;
using corvane::testing::kNoModifier;
using corvane::testing::kShift;
using corvane::user::WindowManager;

namespace {

// Control ids of the file dialog: the label that shows the current folder,
// and the file list.
constexpr int kFolderLabelId = 0x440;
constexpr int kFileListId = 0x460;
// Every point the monkey picks is clamped into this area.
constexpr int kScreenWidth = 1024;
constexpr int kScreenHeight = 768;

// Each value indexes randomAction's weight table; ActionCount is the table's size and has no
// weight of its own.
enum Action {
    Click,
    DoubleClick,
    RightClick,
    Drag,
    Wheel,
    Text,
    Tab,
    Arrow,
    Enter,
    Escape,
    Space,
    F4,
    NavKey,
    EditKey,
    AltLetter,
    AltSpace,
    AltDown,
    CtrlPeriod,
    AltF4,
    ContextKey,
    Drop,
    CloseRequest,
    KeyRun,
    ActionCount
};

std::string className(HWND hwnd)
{
    char name[64] = {};
    GetClassNameA(hwnd, name, sizeof name);
    return name;
}

// Empty when the window manager does not know the handle.
std::string windowText(HWND hwnd)
{
    const WindowManager& wm = WindowManager::current();
    const corvane::user::Window* w = wm.get(hwnd);
    return w ? w->text : std::string();
}

// Walks visible descendants depth first, calling f on a child before its own children; a child
// that is not really visible is skipped together with everything under it.
void visitChildren(HWND parent, const std::function<void(HWND)>& f)
{
    WindowManager& wm = WindowManager::current();
    corvane::user::Window* w = wm.get(parent);
    if (!w)
        return;
    // Copied, so the loop does not depend on the parent's record staying unchanged while f and the
    // deeper calls run.
    const std::vector<HWND> children = w->children;
    for (HWND c : children) {
        if (!wm.reallyVisible(c))
            continue;
        f(c);
        visitChildren(c, f);
    }
}

// Returns the first match in that walk order, or null; the walk still visits the rest of the tree
// after a match.
HWND childWithId(HWND parent, int id)
{
    HWND found = nullptr;
    visitChildren(parent, [&](HWND c) {
        const corvane::user::Window* w = WindowManager::current().get(c);
        if (!found && w && static_cast<int>(w->id) == id)
            found = c;
    });
    return found;
}

// The host's close request (the window manager's close button) for a window.
void sendCloseRequest(corvane::host::HeadlessHost& host, corvane::host::HostWindowId window)
{
    corvane::host::Event e;
    e.type = corvane::host::EventType::CloseRequest;
    e.window = window;
    host.inject(std::move(e));
}

POINT clampToScreen(int x, int y)
{
    // For example, (-5, 800) becomes (0, 767).
    return POINT{std::clamp(x, 0, kScreenWidth - 1), std::clamp(y, 0, kScreenHeight - 1)};
}

}  // namespace

InputMonkey::InputMonkey(corvane::testing::UiSession& session, MonkeyOptions options, ProgramTraits traits,
                         FileGuard& files, std::string root, std::vector<std::string> dropFiles)
    : m_session(session), m_options(options), m_traits(std::move(traits)), m_files(files), m_root(std::move(root)),
      m_dropFiles(std::move(dropFiles)), m_random(options.seed)
{
    // Drops one trailing slash, so "/tmp/run/" becomes "/tmp/run" and the checks against m_root +
    // "/" and the cut at m_root.size() + 1 line up; a root of "/" is left as it is.
    if (m_root.size() > 1 && m_root.back() == '/')
        m_root.pop_back();
}

void InputMonkey::start()
{
    // Only the first step is queued here; each step queues its successor.
    m_session.then([this] { step(); });
}

void InputMonkey::programEnded()
{
    // Forgets the main window, the stuck count and the quiet-state reference, so the next run's
    // first quiet state becomes its own reference.
    m_main = nullptr;
    m_stuck = 0;
    m_runQuiet.reset();
    record("(the program ended)");
}

void InputMonkey::fail(const std::string& why)
{
    // Only the first failure is kept, tagged with the event count and the seed in use.
    if (m_failure.empty())
        m_failure = "after event " + std::to_string(m_events) + " (seed " + std::to_string(m_options.seed) +
                    "): " + why;
}

std::string InputMonkey::recentActions() const
{
    std::string out;
    for (const std::string& a : m_recent)
        out += "  " + a + "\n";
    return out;
}

std::vector<HWND> InputMonkey::shownTopLevels() const
{
    WindowManager& wm = WindowManager::current();
    std::vector<HWND> out;
    for (HWND h : wm.topLevels())
        if (wm.reallyVisible(h))
            out.push_back(h);
    return out;
}

HWND InputMonkey::findMain(const std::vector<HWND>& shown) const
{
    const WindowManager& wm = WindowManager::current();
    for (HWND h : shown) {
        const corvane::user::Window* w = wm.get(h);
        if (w && !w->owner && w->text.rfind(m_traits.mainTitlePrefix, 0) == 0)
            return h;
    }
    return nullptr;
}

void InputMonkey::step()
{
    ++m_steps;
    // One more turn: queued first, so a step that fails still leaves the
    // loops something to do while they unwind.
    m_session.then([this] { step(); });
    // With 500 events the limit is 3000 steps; watchdog and close-down steps are not events, so
    // this catches a program that keeps needing them.
    const long stepLimit = m_options.events * 4 + 1000;
    if (m_steps > stepLimit)
        fail("the driver made no progress: " + std::to_string(m_steps) + " steps for " + std::to_string(m_events) +
             " events");
    if (m_steps > stepLimit + 2000) {
        // Not even the close-down keys end the program: give up on it.
        std::printf("monkey: FAILURE %s\nthe program does not close; last actions:\n%s", m_failure.c_str(),
                    recentActions().c_str());
        // _Exit skips destructors and does not flush streams, hence the explicit fflush first; the
        // exit status is 3.
        std::fflush(nullptr);
        std::_Exit(3);
    }

    // The host clock moves on by a random 30 to 1200 before each look at the screen.
    m_session.host().advance(m_random.between(30, 1200));
    const std::vector<HWND> shown = shownTopLevels();
    if (!m_main || !IsWindow(m_main))
        m_main = findMain(shown);
    noteWindows(shown);
    if (!checkFilesAndDialogs())
        return;  // a file dialog was sent back: that was this step's input
    if (shown.empty()) {
        // Nothing on screen, yet a loop of the program waits for input: no
        // user could go on from here. Say so, and end the loops.
        if (++m_unseen > 20) {
            fail("the program runs with no window shown: " + describeWindows());
            PostQuitMessage(3);
        }
        return;
    }
    m_unseen = 0;
    // The first shown top-level is handled as the window on top.
    HWND top = shown.front();
    // Once the run has failed or spent its budget, every step goes to closing the program instead
    // of to random input.
    if (failed() || budgetSpent()) {
        closeDown(top);
        return;
    }
    // A watchdog step replaces the random action and is not counted as an event.
    if (watchdog(top))
        return;
    ++m_events;
    randomAction(top);
}

std::string InputMonkey::describeWindows() const
{
    WindowManager& wm = WindowManager::current();
    std::string out;
    // Lists every top-level, hidden ones too, with class, title, state and rectangle, for failure
    // messages.
    for (HWND h : wm.topLevels()) {
        const corvane::user::Window* w = wm.get(h);
        if (!w)
            continue;
        const corvane::gdi::Rect r = w->rect;
        out += "[" + className(h) + " \"" + w->text + "\"" + (w->visibleFlag() ? " visible" : " hidden") +
               (w->enabledFlag() ? "" : " disabled") + ((w->style & WS_MINIMIZE) ? " minimised" : "") + " at " +
               std::to_string(r.left) + "," + std::to_string(r.top) + " " + std::to_string(r.width()) + "x" +
               std::to_string(r.height()) + "] ";
    }
    return out;
}

std::string InputMonkey::kindOf(HWND h) const
{
    const std::string cls = className(h);
    const std::string title = windowText(h);
    // The tests run in order and the first match names the window: the program's own class
    // prefixes win, a window with both file-dialog controls is a file dialog whatever its title,
    // and a #32770 titled "About…" is an about box rather than a message box.
    for (const auto& [prefix, name] : m_traits.popupNames)
        if (cls.rfind(prefix, 0) == 0)
            return name;
    if (cls == "#32768")
        return "pop-up menu";
    if (childWithId(h, kFolderLabelId) && childWithId(h, kFileListId))
        return "file dialog";
    if (title.find("Color") != std::string::npos || title.find("Colour") != std::string::npos)
        return "colour dialog";
    if (title.rfind("About", 0) == 0)
        return "about box";
    if (cls == "#32770")
        return "message box \"" + title + "\"";
    return cls + (title.empty() ? std::string() : " \"" + title + "\"");
}

void InputMonkey::noteWindows(const std::vector<HWND>& shown)
{
    // m_reached counts each top-level handle under its kind the first time it shows; the main
    // window is never counted.
    for (HWND h : shown) {
        if (h == m_main || !m_seen.insert(h).second)
            continue;
        ++m_reached[kindOf(h)];
    }
    // A pop-up is up when anything besides the main window shows, or when the only window shown is
    // not the main one.
    const bool popupUp = shown.size() > 1 || (shown.size() == 1 && shown.front() != m_main);
    // Only at the main window's own loop: a command that is still on the
    // stack (a menu's, a dialog's) holds what it loaded until it returns.
    const bool mainLoop = corvane::afx::state().handlerDepth == 0;
    // The check runs only on the step where a pop-up has just gone and the main window is alone at
    // its own loop; many quiet steps in a row give a single sample.
    if (m_popupWasUp && !popupUp && mainLoop && m_main && shown.size() == 1 && shown.front() == m_main) {
        const HandleCounts now = HandleCounts::now();
        // Windows, DCs and menus come back to what they were the first time
        // the main window was alone in this run; GDI objects and icons may
        // fill caches, and are judged across runs.
        if (!m_runQuiet) {
            m_runQuiet = now;
        } else if (now.windows != m_runQuiet->windows || now.dcs != m_runQuiet->dcs || now.menus != m_runQuiet->menus) {
            fail("objects left after a pop-up closed: " + now.describe() +
                 "; the first time: " + m_runQuiet->describe());
        }
        // Every sample, the first one included, is kept in quietCounts.
        quietCounts.push_back(now);
        ++m_quietChecks;
    }
    m_popupWasUp = popupUp;
}

bool InputMonkey::checkFilesAndDialogs()
{
    // Once the run has failed there are no more scans; true lets the step go on to close down.
    if (failed())
        return true;
    std::string error;
    // A refused or vanished file records the failure and also returns true; false comes only from
    // a file dialog sent back below.
    if (!m_files.scan(error)) {
        fail(error);
        return true;
    }
    return !containFileDialogs();
}

// A file dialog must show a folder inside the program's folder: random
// clicks can go up (the up button, the Look in list), and the next click
// could save there. Cancel it the moment it leaves.
bool InputMonkey::containFileDialogs()
{
    const std::vector<HWND> shown = shownTopLevels();
    for (HWND h : shown) {
        HWND label = childWithId(h, kFolderLabelId);
        // A window counts as a file dialog only when it holds both the folder label and the file
        // list.
        if (!label || !childWithId(h, kFileListId))
            continue;
        const std::string folder = windowText(label);
        // The root itself or any folder under it passes; the added slash keeps "/tmp/run2" from
        // passing for a root of "/tmp/run".
        if (folder == m_root || folder.rfind(m_root + "/", 0) == 0)
            continue;
        // Escape goes to whatever is on top (a message box, a dropped list)
        // before it reaches the dialog; now and then the host's close
        // request to the topmost window, in case Escape is taken.
        ++m_escapes;
        ++m_watchdog;
        // The 3rd, 7th, 11th… attempt sends the close request to the topmost window; the other
        // attempts press Escape.
        if (m_escapes % 4 == 3) {
            sendCloseRequest(m_session.host(), WindowManager::current().get(shown.front())->hostId);
            record("watchdog: close request (file dialog outside the folder)");
        } else {
            key(VK_ESCAPE, kNoModifier, "watchdog: Escape (file dialog outside the folder)");
        }
        return true;
    }
    return false;
}

bool InputMonkey::watchdog(HWND top)
{
    if (top == m_main) {
        m_stuck = 0;
        m_stuckOn = nullptr;
        return false;
    }
    // Counts steps in a row with the same pop-up on top; the count starts over when the main
    // window is on top or another window takes the top.
    if (top != m_stuckOn) {
        m_stuckOn = top;
        m_stuck = 0;
    }
    if (++m_stuck <= m_options.modalLimit)
        return false;
    ++m_watchdog;
    // Past the limit it cycles through Escape, Alt+F4, close request and Enter: with a limit of
    // 10, step 11 presses Escape, 12 Alt+F4, 13 sends the close request, 14 presses Enter, and 15
    // starts again with Escape.
    const int round = (m_stuck - m_options.modalLimit) % 4;
    if (round == 1) {
        key(VK_ESCAPE, kNoModifier, "watchdog: Escape");
    } else if (round == 2) {
        key(VK_F4, kAlt, "watchdog: Alt+F4");
    } else if (round == 3) {
        const corvane::user::Window* w = WindowManager::current().get(top);
        if (w)
            sendCloseRequest(m_session.host(), w->hostId);
        record("watchdog: close request");
    } else {
        key(VK_RETURN, kNoModifier, "watchdog: Enter");
    }
    // Returning true tells step to skip its random action.
    return true;
}

// After the last event (or a failure): leave every pop-up, then close the
// main window, with the same keys a user would press.
void InputMonkey::closeDown(HWND top)
{
    ++m_watchdog;
    const bool isMenu = className(top) == "#32768";
    // Menus get Escape every time; for other pop-ups m_stuck, the watchdog's counter reused here,
    // gives Escape on two tries of every three, and the third falls through to the close attempt
    // below.
    if (top != m_main && (isMenu || m_stuck++ % 3 != 2)) {
        key(VK_ESCAPE, kNoModifier, "close: Escape");
        return;
    }
    const corvane::user::Window* w = WindowManager::current().get(top);
    // The tries alternate between the host's close request and Alt+F4 by the parity of m_stuck.
    if (w && m_stuck % 2 == 0)
        sendCloseRequest(m_session.host(), w->hostId);
    else
        key(VK_F4, kAlt, "close: Alt+F4");
    ++m_stuck;
}

POINT InputMonkey::pickPoint(HWND top)
{
    WindowManager& wm = WindowManager::current();
    const corvane::gdi::Rect r = wm.windowScreenRect(top);
    // A draw from 0 to 99 chooses the region: for the program's own pop-ups 0–39 go to the bottom
    // quarter, for the main window 80–91 go to the right half of its largest control; otherwise
    // 0–44 hit a random control with a size, up to 79 anywhere in the window, up to 91 the caption
    // strip, and the rest anywhere on screen.
    const unsigned where = m_random.below(100);
    // A pop-up of the program's own (not a dialog, not a menu) keeps its
    // buttons along its bottom edge, like the colour pop-up's "More Colors".
    const std::string cls = className(top);
    if (top != m_main && cls != "#32770" && cls != "#32768" && where < 40 && r.height() > 8)
        return clampToScreen(m_random.between(r.left, r.right - 1),
                             m_random.between(r.bottom - r.height() / 4, r.bottom - 1));
    if (top == m_main && where >= 80 && where < 92) {
        // The main window's largest control (the grid, a path field) gets
        // extra hits on its right side, where values and buttons are.
        HWND largest = nullptr;
        long area = 0;
        visitChildren(top, [&](HWND c) {
            const corvane::gdi::Rect cr = wm.windowScreenRect(c);
            if (static_cast<long>(cr.width()) * cr.height() > area) {
                area = static_cast<long>(cr.width()) * cr.height();
                largest = c;
            }
        });
        // With no visible child the draw falls through to the caption case below.
        if (largest) {
            const corvane::gdi::Rect cr = wm.windowScreenRect(largest);
            return clampToScreen(m_random.between(cr.left + cr.width() / 2, cr.right - 1),
                                 m_random.between(cr.top, cr.bottom - 1));
        }
    }
    if (where < 45) {
        std::vector<HWND> controls;
        visitChildren(top, [&](HWND c) {
            const corvane::gdi::Rect cr = wm.windowScreenRect(c);
            if (cr.width() > 0 && cr.height() > 0)
                controls.push_back(c);
        });
        if (!controls.empty()) {
            const corvane::gdi::Rect cr = wm.windowScreenRect(
                controls[m_random.below(static_cast<std::uint32_t>(controls.size()))]);
            // Buttons carved into a control's right end (browse, drop-down)
            // get a fair share of the hits.
            const int left = m_random.percent(25) ? std::max(cr.left, cr.right - 18) : cr.left;
            return clampToScreen(m_random.between(left, cr.right - 1), m_random.between(cr.top, cr.bottom - 1));
        }
    }
    if (where < 80 || r.width() <= 0)
        return clampToScreen(m_random.between(r.left, r.right - 1), m_random.between(r.top, r.bottom - 1));
    if (where < 92)  // the caption: icon, title, close box
        return clampToScreen(m_random.between(r.left, r.right - 1), m_random.between(r.top, r.top + 22));
    return clampToScreen(m_random.between(0, kScreenWidth - 1), m_random.between(0, kScreenHeight - 1));
}

// A letter for Alt: often a mnemonic of the window on top.
char InputMonkey::pickLetter(HWND top)
{
    std::string mnemonics;
    // Takes each '&' followed by a letter or digit that is not '&', uppercased, so "&Open" gives
    // 'O'; a letter found on several controls is drawn more often.
    visitChildren(top, [&](HWND c) {
        const std::string text = windowText(c);
        for (std::size_t i = 0; i + 1 < text.size(); ++i)
            if (text[i] == '&' && text[i + 1] != '&' && std::isalnum(static_cast<unsigned char>(text[i + 1])))
                mnemonics += static_cast<char>(std::toupper(static_cast<unsigned char>(text[i + 1])));
    });
    // 60% of the time one of the found letters, otherwise any letter from A to Z.
    if (!mnemonics.empty() && m_random.percent(60))
        return mnemonics[m_random.below(static_cast<std::uint32_t>(mnemonics.size()))];
    return static_cast<char>('A' + m_random.below(26));
}

// Names and values a user might type. No '/', '\' or '~', so a typed name
// stays inside the folder the dialog shows; no two dots in a row.
std::string InputMonkey::randomText()
{
    static const char* const pieces[] = {
        "a", "b", "x",  "q", "Z",  "0", "7", "42",  " ",   "-",   "_",          ".",        "#",
        "(", ")", ",",  "%", "%s", "<", ">", "txt", "ico", "exe", "RGB(1,2,3)", "\xC3\xA9", "\xE4\xB8\xAD",
        "&", "'", "\"", "=", "*",  "?", "\t"};
    std::string out;
    // 1 to 8 pieces drawn from the table; a dot that would follow a dot becomes "x".
    const int n = m_random.between(1, 8);
    for (int i = 0; i < n; ++i) {
        std::string piece = pieces[m_random.below(sizeof pieces / sizeof pieces[0])];
        if (piece == "." && !out.empty() && out.back() == '.')
            piece = "x";
        out += piece;
    }
    // One time in ten the text is cut to its first byte and padded with 40 to 300 'w's, making an
    // overlong name.
    if (m_random.percent(10))
        out = out.substr(0, 1) + std::string(static_cast<std::size_t>(m_random.between(40, 300)), 'w');
    return out;
}

void InputMonkey::record(const std::string& what)
{
    // Each byte is xored into the digest, which is then multiplied; the extra 0xff after each
    // entry makes the split between entries part of the digest, so "ab" then "c" folds differently
    // from "a" then "bc".
    for (unsigned char c : what) {
        m_digest ^= c;
        m_digest *= 0x100000001b3ull;
    }
    m_digest ^= 0xff;
    m_digest *= 0x100000001b3ull;
    std::string line = std::to_string(m_events) + ": " + what;
    if (m_options.trace)
        std::printf("%s\n", line.c_str());
    m_recent.push_back(std::move(line));
    // Only the last 30 lines are kept for the failure report.
    if (m_recent.size() > 30)
        m_recent.pop_front();
}

void InputMonkey::click(POINT p, MouseButton button, const char* name)
{
    m_session.click(p, button);
    record(std::string(name) + " " + std::to_string(p.x) + "," + std::to_string(p.y));
}

void InputMonkey::key(UINT vk, unsigned modifiers, const std::string& name)
{
    m_session.key(vk, modifiers);
    record(name);
}

void InputMonkey::randomAction(HWND top)
{
    // Relative weights per action; before the changes below they add up to 886, of which Click has
    // 200, and KeyRun stays at 0 unless the main window is on top.
    std::vector<unsigned> weights(ActionCount, 0);
    weights[Click] = 200;
    weights[DoubleClick] = 60;
    weights[RightClick] = 70;
    weights[Drag] = 45;
    weights[Wheel] = 40;
    weights[Text] = 80;
    weights[Tab] = 50;
    weights[Arrow] = 80;
    weights[Enter] = 30;
    weights[Escape] = 20;
    weights[Space] = 30;
    weights[F4] = 25;
    weights[NavKey] = 30;
    weights[EditKey] = 25;
    weights[AltLetter] = 30;
    weights[AltSpace] = 15;
    weights[AltDown] = 10;
    weights[CtrlPeriod] = 15;
    weights[AltF4] = 2;
    weights[ContextKey] = 8;
    weights[Drop] = 20;
    weights[CloseRequest] = 1;
    const bool menu = className(top) == "#32768";
    if (menu) {
        // In a pop-up menu, arrows and Enter dominate, so the menu is walked and its items are
        // chosen.
        weights[Arrow] = 300;
        weights[Enter] = 120;
        weights[Escape] = 30;
    } else if (top != m_main) {
        weights[Enter] = 50;
        weights[Escape] = 30;
    } else {
        // Ending the program ends the path the input has made into it: let
        // it happen, but seldom.
        weights[AltF4] = 1;
        weights[CloseRequest] = 0;
        // KeyRun gets weight only when the program has key runs, so the pick below never draws
        // from an empty list.
        weights[KeyRun] = m_traits.keyRuns.empty() ? 0 : 15;
        if (m_traits.enterClosesMain) {
            // When Enter closes the main window, Enter and Escape drop to weights of 3 and 2.
            weights[Enter] = 3;
            weights[Escape] = 2;
        }
    }

    WindowManager& wm = WindowManager::current();
    switch (static_cast<Action>(m_random.weighted(weights))) {
    case Click: click(pickPoint(top), MouseButton::Left, "click"); break;
    case DoubleClick: {
        const POINT p = pickPoint(top);
        m_session.doubleClick(p);
        record("double click " + std::to_string(p.x) + "," + std::to_string(p.y));
        break;
    }
    case RightClick: click(pickPoint(top), MouseButton::Right, "right click"); break;
    case Drag: {
        const POINT from = pickPoint(top);
        const POINT to = m_random.percent(50)
                             ? pickPoint(top)
                             : clampToScreen(from.x + m_random.between(-60, 60), from.y + m_random.between(-40, 40));
        m_session.drag(from, to, m_random.between(1, 6));
        record("drag " + std::to_string(from.x) + "," + std::to_string(from.y) + " to " + std::to_string(to.x) + "," +
               std::to_string(to.y));
        break;
    }
    case Wheel: {
        const POINT p = pickPoint(top);
        // The delta is ±120, ±240 or ±360.
        const int delta = 120 * (m_random.percent(50) ? 1 : -1) * m_random.between(1, 3);
        m_session.move(p);
        m_session.wheel(p, delta);
        record("wheel " + std::to_string(delta) + " at " + std::to_string(p.x) + "," + std::to_string(p.y));
        break;
    }
    case Text: {
        const std::string text = randomText();
        m_session.type(text);
        record("type \"" + text + "\"");
        break;
    }
    case Tab:
        if (m_random.percent(30))
            key(VK_TAB, kShift, "Shift+Tab");
        else
            key(VK_TAB, kNoModifier, "Tab");
        break;
    case Arrow: {
        static const UINT keys[] = {VK_LEFT, VK_RIGHT, VK_UP, VK_DOWN};
        static const char* const names[] = {"Left", "Right", "Up", "Down"};
        const unsigned k = m_random.below(4);
        // Shift 15% of the time; otherwise Ctrl 8% of the time.
        const unsigned mods = m_random.percent(15) ? kShift : m_random.percent(8) ? kCtrl : kNoModifier;
        key(keys[k], mods, std::string(mods == kShift ? "Shift+" : mods == kCtrl ? "Ctrl+" : "") + names[k]);
        break;
    }
    case Enter: key(VK_RETURN, kNoModifier, "Enter"); break;
    case Escape: key(VK_ESCAPE, kNoModifier, "Escape"); break;
    case Space: key(VK_SPACE, kNoModifier, "Space"); break;
    case F4: key(VK_F4, kNoModifier, "F4"); break;
    case NavKey: {
        static const UINT keys[] = {VK_HOME, VK_END, VK_PRIOR, VK_NEXT};
        static const char* const names[] = {"Home", "End", "Page Up", "Page Down"};
        const unsigned k = m_random.below(4);
        key(keys[k], m_random.percent(15) ? kShift : kNoModifier, names[k]);
        break;
    }
    case EditKey: {
        static const UINT keys[] = {VK_DELETE, VK_BACK, 'A', 'C', 'V', 'X', 'Z', VK_INSERT};
        static const unsigned mods[] = {kNoModifier, kNoModifier, kCtrl, kCtrl, kCtrl, kCtrl, kCtrl, kShift};
        static const char* const names[] = {"Delete", "Backspace", "Ctrl+A", "Ctrl+C",
                                            "Ctrl+V", "Ctrl+X",    "Ctrl+Z", "Shift+Insert"};
        const unsigned k = m_random.below(8);
        key(keys[k], mods[k], names[k]);
        break;
    }
    case AltLetter: {
        const char letter = pickLetter(top);
        key(static_cast<UINT>(letter), kAlt, std::string("Alt+") + letter);
        break;
    }
    case AltSpace: key(VK_SPACE, kAlt, "Alt+Space"); break;
    case AltDown: key(VK_DOWN, kAlt, "Alt+Down"); break;
    case CtrlPeriod: key(VK_OEM_PERIOD, kCtrl, "Ctrl+."); break;
    case AltF4: key(VK_F4, kAlt, "Alt+F4"); break;
    case ContextKey:
        if (m_random.percent(50))
            key(VK_F10, kShift, "Shift+F10");
        else
            key(VK_APPS, kNoModifier, "Menu key");
        break;
    case Drop: {
        // With no drop files this action does nothing and records nothing, yet step has already
        // counted it as an event.
        if (m_dropFiles.empty())
            break;
        const POINT p = pickPoint(top);
        std::vector<std::string> paths{m_dropFiles[m_random.below(static_cast<std::uint32_t>(m_dropFiles.size()))]};
        if (m_random.percent(15))
            paths.push_back(m_dropFiles[m_random.below(static_cast<std::uint32_t>(m_dropFiles.size()))]);
        m_session.move(p);
        m_session.drop(p, paths);
        std::string names;
        for (const std::string& path : paths)
            names += " " + (path.size() > m_root.size() ? path.substr(m_root.size() + 1) : std::string("(folder)"));
        record("drop" + names + " at " + std::to_string(p.x) + "," + std::to_string(p.y));
        break;
    }
    case CloseRequest:
        // Targets whatever is on top; on the main window this action has weight 0.
        if (const corvane::user::Window* w = wm.get(top))
            sendCloseRequest(m_session.host(), w->hostId);
        record("close request");
        break;
    case KeyRun: {
        const std::vector<UINT>& run =
            m_traits.keyRuns[m_random.below(static_cast<std::uint32_t>(m_traits.keyRuns.size()))];
        std::string name = "keys";
        for (UINT vk : run) {
            m_session.key(vk);
            name += " " + std::to_string(vk);
        }
        record(name);
        break;
    }
    // Not an action; the case only covers the last enumerator.
    case ActionCount: break;
    }
}

}  // namespace monkey
