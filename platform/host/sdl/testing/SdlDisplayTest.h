#pragma once
// Base fixture of the end-to-end tests: an SDL host and an X11 probe on the
// display the tests run under (scripts/with-display); skipped without one.
// Beside it, the form xdotool takes screen points in. Tests that run the
// window layer on top derive from LayerDisplayTest.

#include "platform/host/sdl/SdlHost.h"
#include "platform/host/sdl/X11Probe.h"
#include "RequiredInput.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>

namespace corvane::host::e2e {

// A screen point as xdotool's commands take it: "x y".
inline std::string at(int x, int y) { return std::to_string(x) + " " + std::to_string(y); }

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

    std::unique_ptr<Host> host;
    std::unique_ptr<X11Probe> probe;
};

}  // namespace corvane::host::e2e
