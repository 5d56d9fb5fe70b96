#pragma once
// Base fixture of the end-to-end tests: an SDL host and an X11 probe on the
// display the tests run under (scripts/with-display); skipped without one.
// Beside it, the small helpers those tests share: running the window layer's
// loop until something happened, screen points of a window's client points,
// and the form xdotool takes them in.

#include "platform/host/sdl/SdlHost.h"
#include "platform/host/sdl/X11Probe.h"
#include "platform/user/UserApi.h"
#include "RequiredInput.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <thread>

namespace corvane::host::e2e {

// A screen point as xdotool's commands take it: "x y".
inline std::string at(POINT p) { return std::to_string(p.x) + " " + std::to_string(p.y); }

class SdlDisplayTest : public ::testing::Test {
protected:
    // Derived fixtures call this first and stop when IsSkipped() or
    // HasFatalFailure().
    void SetUp() override
    {
        if (!std::getenv("DISPLAY"))
            CORVANE_SKIP_MISSING() << "no X display";
        std::string error;
        host = createSdlHost(&error);
        ASSERT_TRUE(host) << error;
        probe = std::make_unique<X11Probe>();
        ASSERT_TRUE(probe->connected());
        // The windows of the test before are gone (one test a process).
        ASSERT_TRUE(probe->waitForClearScreen(3000)) << "windows of an earlier program stay on the screen";
    }

    // Runs the window layer's message loop until `done` or the deadline;
    // true when done. X events arrive in their own time, so the loop keeps
    // polling while the queue is empty.
    bool pumpUntil(const std::function<bool()>& done, int timeoutMs = kPumpDeadlineMs)
    {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
        do {
            MSG msg;
            while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
                if (!preTranslate(&msg)) {
                    TranslateMessage(&msg);
                    DispatchMessageA(&msg);
                }
            }
            if (done())
                return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        } while (std::chrono::steady_clock::now() < deadline);
        return done();
    }

    // A message the test's loop hands elsewhere before dispatching it (a
    // modeless dialog's keys to the dialog manager): true when taken.
    virtual bool preTranslate(MSG*) { return false; }

    // Where the client point (x, y) of `h` is on the screen.
    static POINT screenOf(HWND h, int x, int y)
    {
        POINT p{x, y};
        ClientToScreen(h, &p);
        return p;
    }

    static constexpr int kPumpDeadlineMs = 3000;

    std::unique_ptr<Host> host;
    std::unique_ptr<X11Probe> probe;
};

}  // namespace corvane::host::e2e
