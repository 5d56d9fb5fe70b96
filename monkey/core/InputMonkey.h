#pragma once
// Random real input for a program running on the headless host. Each step
// runs when the loop that is waiting (the main window's, a file dialog's, a
// menu's ...) finds its queue empty: it checks the files and the dialogs,
// then sends one random action as host input events (a click, a drag, a key,
// typed text, a dropped file) at a point chosen from the windows on screen.
// Nothing of the program is called; only the window layer is looked at.
//
// A watchdog ends a pop-up window that the random input has not left after a
// number of steps (Escape, then Alt+F4, then the host's close request), and a
// file dialog that has wandered out of the program's folder is cancelled at
// once, before any random event can save or pick a file there.

#include "monkey/core/FileGuard.h"
#include "monkey/core/HandleCounts.h"
#include "monkey/core/MonkeyRandom.h"

#include "platform/testing/UiSession.h"

#include <deque>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace monkey {

struct MonkeyOptions {
    std::uint64_t seed = 1;
    long events = 10000;
    bool trace = false;   // print every action
    int modalLimit = 40;  // steps a pop-up may stay up before the watchdog acts
};

// What the driver needs to know of the program from the outside.
struct ProgramTraits {
    std::string mainTitlePrefix;   // the main window's caption starts with this
    bool enterClosesMain = false;  // Enter and Escape end the main window
    // Names for the report of pop-up windows known by their class name's
    // beginning (class prefix, name).
    std::vector<std::pair<std::string, std::string>> popupNames;
    // Short key sequences sent as one action now and then, to lead the
    // input where plain chance seldom goes (in the main window only).
    std::vector<std::vector<UINT>> keyRuns;
};

class InputMonkey {
public:
    InputMonkey(corvane::testing::UiSession& session, MonkeyOptions options, ProgramTraits traits, FileGuard& files,
                std::string root, std::vector<std::string> dropFiles);

    // Queues the first step; later steps queue themselves.
    void start();
    // Called when a run of the program has ended (its main window closed).
    void programEnded();

    bool budgetSpent() const { return m_events >= m_options.events; }
    bool failed() const { return !m_failure.empty(); }
    const std::string& failure() const { return m_failure; }
    void fail(const std::string& why);

    long events() const { return m_events; }
    long watchdogActions() const { return m_watchdog; }
    long escapesPrevented() const { return m_escapes; }  // watchdog keys for file dialogs out of bounds
    long quietChecks() const { return m_quietChecks; }
    std::uint64_t digest() const { return m_digest; }
    const std::map<std::string, int>& windowsReached() const { return m_reached; }
    std::string recentActions() const;

private:
    void step();
    // False when it had to send input itself (a file dialog out of bounds).
    bool checkFilesAndDialogs();
    bool containFileDialogs();
    bool watchdog(HWND top);
    void closeDown(HWND top);
    void randomAction(HWND top);
    void noteWindows(const std::vector<HWND>& shown);
    std::string kindOf(HWND h) const;
    std::string describeWindows() const;

    // Points and targets.
    std::vector<HWND> shownTopLevels() const;
    HWND findMain(const std::vector<HWND>& shown) const;
    POINT pickPoint(HWND top);
    char pickLetter(HWND top);
    std::string randomText();

    // Input, recorded in the trace.
    void record(const std::string& what);
    void click(POINT p, corvane::host::MouseButton button, const char* name);
    void key(UINT vk, unsigned modifiers, const std::string& name);

    corvane::testing::UiSession& m_session;
    MonkeyOptions m_options;
    ProgramTraits m_traits;
    FileGuard& m_files;
    std::string m_root;
    std::vector<std::string> m_dropFiles;
    MonkeyRandom m_random;

    HWND m_main = nullptr;
    HWND m_stuckOn = nullptr;
    int m_stuck = 0;
    int m_unseen = 0;
    long m_events = 0;
    long m_steps = 0;
    long m_watchdog = 0;
    long m_escapes = 0;
    long m_quietChecks = 0;
    bool m_popupWasUp = false;
    std::optional<HandleCounts> m_runQuiet;
    std::uint64_t m_digest = 0xcbf29ce484222325ull;
    std::string m_failure;
    std::set<HWND> m_seen;
    std::map<std::string, int> m_reached;
    std::deque<std::string> m_recent;

public:
    // Counts at the points where only the main window was up again after a
    // pop-up closed, for the leak check of the run.
    std::vector<HandleCounts> quietCounts;
};

}  // namespace monkey
