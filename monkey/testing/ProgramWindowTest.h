#pragma once
// Base fixture of the end-to-end tests of a built program: a copy of the
// program started as a process of its own on the test's X display, its main
// window found by its title, and the program stopped when the test ends. The
// test then drives it through real input only and reads files and pixels.

#include "CommandOutput.h"
#include "ProgramProcess.h"

#include "platform/host/sdl/X11Probe.h"
#include "platform/win.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <thread>

namespace corvane::testing {

class ProgramWindowTest : public ::testing::Test {
protected:
    static constexpr int kDeadlineMs = 8000;
    // A program starting under the sanitizers takes a while to show.
    static constexpr int kWindowDeadlineMs = 10000;

    // Derived fixtures call this first and stop on HasFatalFailure().
    void SetUp() override
    {
        // These tests need the display they are run with; without one they
        // fail rather than pass unseen.
        ASSERT_NE(std::getenv("DISPLAY"), nullptr) << "no X display: run under scripts/with-display";
        // A bare X server resets when its last client leaves (the program of
        // the test before): connections fail for a moment then.
        ASSERT_TRUE(waitFor([&] {
            probe = std::make_unique<host::e2e::X11Probe>();
            return probe->connected();
        }));
    }

    void TearDown() override { program.stop(stopSignal); }

    // Copies `built` into `folder` (which exists) under its own file name,
    // starts the copy and waits for its window titled exactly `title`; then
    // `window` and `frame` tell where it is.
    void launch(const std::string& built, const std::filesystem::path& folder, const std::string& title,
                const ProgramProcess::Options& options = {})
    {
        const std::string exe = (folder / std::filesystem::path(built).filename()).string();
        std::string error;
        ASSERT_TRUE(ProgramProcess::place(built, exe, error)) << error;
        ASSERT_TRUE(program.start(exe, options, error)) << error;
        window = findWindow(title);
        ASSERT_FALSE(window.empty()) << "the window \"" << title << "\" did not appear";
        frame = windowRect(window);
    }

    // Polls `done` until it holds or `timeoutMs` passed: the program runs its
    // own loop, so the test can only look again.
    static bool waitFor(const std::function<bool()>& done, int timeoutMs = kDeadlineMs)
    {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
        while (std::chrono::steady_clock::now() < deadline) {
            if (done())
                return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        return done();
    }

    // xdotool's id of a shown window titled exactly `title` (no regular
    // expression characters in it), once there is one; empty if none came.
    static std::string findWindow(const std::string& title, int timeoutMs = kWindowDeadlineMs)
    {
        std::string id;
        waitFor(
            [&] {
                id = commandOutput("xdotool search --onlyvisible --name '^" + title + "$' 2>/dev/null | head -n 1");
                return !id.empty();
            },
            timeoutMs);
        return id;
    }

    // The window's rectangle on the screen; empty when xdotool cannot tell.
    static RECT windowRect(const std::string& id)
    {
        const std::string geometry = commandOutput("xdotool getwindowgeometry --shell " + id);
        auto value = [&](const char* key) {
            const std::size_t at = geometry.find("\n" + std::string(key) + "=");
            return at == std::string::npos ? 0 : std::atoi(geometry.c_str() + at + std::strlen(key) + 2);
        };
        const int x = value("X"), y = value("Y");
        return RECT{x, y, x + value("WIDTH"), y + value("HEIGHT")};
    }

    std::unique_ptr<host::e2e::X11Probe> probe;
    ProgramProcess program;
    // How the program is stopped when the test ends while it still runs.
    int stopSignal = SIGKILL;
    std::string window;
    RECT frame{};
};

}  // namespace corvane::testing
