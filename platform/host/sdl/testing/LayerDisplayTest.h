#pragma once
// The end-to-end fixture for tests that run the window layer on the SDL host:
// the layer's loop run until something happened, screen points of a window's
// client points, and those points in the form xdotool takes them in. Apart
// from SdlDisplayTest so that the host's own tests stay below the layer.
// SetUp starts a window layer on the SDL host with the pinned fonts; a test
// may start it anew on another host (startWindowLayer). TearDown ends it
// after the derived fixture's windows are gone.

#include "platform/host/sdl/testing/SdlDisplayTest.h"
#include "platform/gdi/TextApi.h"
#include "platform/user/UserApi.h"
#include "platform/user/WindowManager.h"

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <thread>

namespace corvane::host::e2e {

inline std::string at(POINT p) { return at(p.x, p.y); }

class LayerDisplayTest : public SdlDisplayTest {
protected:
    void SetUp() override
    {
        SdlDisplayTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        startWindowLayer(*host);
    }

    void TearDown() override
    {
        wm.reset();
        setCurrentHost(nullptr);
    }

    // A window layer of its own on `h`; the one before goes first.
    void startWindowLayer(Host& h)
    {
        wm.reset();
        setCurrentHost(&h);
        wm = std::make_unique<user::WindowManager>();
        gdi::pinClassicFonts();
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

    std::unique_ptr<user::WindowManager> wm;
};

}  // namespace corvane::host::e2e
