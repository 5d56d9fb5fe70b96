// The window layer and the standard controls on a real X server through the
// SDL host, with or without a window manager: keys after a drop-down list
// closed, the wheel over a list that does not have the focus, focus moving
// between our own windows, and a program opening and closing windows many
// times while another client works on the display.

#include "platform/controls/ControlsApi.h"
#include "platform/gdi/GdiApi.h"
#include "platform/gdi/TextApi.h"
#include "platform/host/sdl/testing/LayerDisplayTest.h"
#include "platform/host/sdl/X11Probe.h"
#include "platform/user/UserApi.h"

#include <gtest/gtest.h>

#include <sys/wait.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <functional>
#include <memory>
#include <sstream>
#include <thread>

namespace {

using corvane::host::e2e::at;
using corvane::host::e2e::LayerDisplayTest;
using corvane::host::e2e::xdotool;

constexpr const char* kClass = "InputTestWindow";
constexpr int kEditId = 1;
constexpr int kComboId = 2;
constexpr int kListId = 3;

// WM_ACTIVATEAPP as the windows of the test class heard it (wParam).
std::vector<WPARAM>& activateApp()
{
    static std::vector<WPARAM> log;
    return log;
}

LRESULT CALLBACK recordingProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    if (msg == WM_ACTIVATEAPP)
        activateApp().push_back(wParam);
    return DefWindowProcA(hwnd, msg, wParam, lParam);
}

class SdlInputTest : public LayerDisplayTest {
protected:
    void SetUp() override
    {
        LayerDisplayTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        corvane::controls::installControlClasses();
        activateApp().clear();
        WNDCLASSA wc{};
        wc.lpfnWndProc = recordingProc;
        wc.hCursor = LoadCursorA(nullptr, IDC_ARROW);
        wc.hbrBackground = reinterpret_cast<HBRUSH>(static_cast<INT_PTR>(COLOR_BTNFACE + 1));
        wc.lpszClassName = kClass;
        RegisterClassA(&wc);
    }

    // A captioned window with a name field, a drop-down list and a list box
    // too long for its height.
    HWND form(int x, int y)
    {
        HWND w = CreateWindowExA(0, kClass, "Input", WS_POPUP | WS_CAPTION | WS_SYSMENU, x, y, 300, 220, nullptr,
                                 nullptr, nullptr, nullptr);
        CreateWindowExA(WS_EX_CLIENTEDGE, WC_EDITA, "name", WS_CHILD | WS_VISIBLE | WS_TABSTOP, 10, 10, 150, 22, w,
                        reinterpret_cast<HMENU>(kEditId), nullptr, nullptr);
        HWND combo = CreateWindowExA(0, WC_COMBOBOXA, "", WS_CHILD | WS_VISIBLE | WS_TABSTOP | CBS_DROPDOWNLIST, 10, 40,
                                     150, 24, w, reinterpret_cast<HMENU>(kComboId), nullptr, nullptr);
        for (const char* item : {"Files (*.txt)", "Icons (*.ico)", "Programs (*.exe)", "All files (*.*)"})
            SendMessageA(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(item));
        SendMessageA(combo, CB_SETCURSEL, 0, 0);
        HWND list = CreateWindowExA(WS_EX_CLIENTEDGE, WC_LISTBOXA, "",
                                    WS_CHILD | WS_VISIBLE | WS_VSCROLL | LBS_NOTIFY | LBS_NOINTEGRALHEIGHT, 10, 75, 150,
                                    100, w, reinterpret_cast<HMENU>(kListId), nullptr, nullptr);
        for (int i = 0; i < 40; ++i) {
            const std::string item = "item " + std::to_string(i);
            SendMessageA(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(item.c_str()));
        }
        ShowWindow(w, SW_SHOW);
        return w;
    }

    void pumpFor(int ms)
    {
        pumpUntil([] { return false; }, ms);
    }

    // The X window the host shows `hwnd` in, once it is on the screen.
    corvane::host::e2e::XWindowId onScreen(HWND hwnd)
    {
        RECT r;
        GetWindowRect(hwnd, &r);
        corvane::host::e2e::XWindowId x = 0;
        pumpUntil([&] { return (x = probe->windowAt(r.left, r.top, r.right - r.left, r.bottom - r.top)) != 0; });
        return x;
    }
};

TEST_F(SdlInputTest, KeysStillArriveAfterADropDownListClosed)
{
    HWND w = form(200, 150);
    HWND combo = GetDlgItem(w, kComboId);
    const auto xw = onScreen(w);
    ASSERT_NE(xw, 0u);
    struct Way {
        const char* what;
        std::function<bool()> open;
        std::function<bool()> close;
    };
    const POINT field = screenOf(combo, 60, 12);
    const int itemHeight = static_cast<int>(SendMessageA(combo, CB_GETITEMHEIGHT, 0, 0));
    const Way ways[] = {
        {"opened by a click, closed by clicking an item",
         [&] { return xdotool("mousemove " + at(field) + " click 1"); },
         [&] {
             return xdotool("mousemove " + at(POINT{field.x, field.y + 12 + itemHeight / 2 + 2}) + " click 1");
         }},
        {"opened with Alt+Down, closed with Escape", [] { return xdotool("key alt+Down"); },
         [] { return xdotool("key Escape"); }},
        {"opened with Alt+Down, closed with Return", [] { return xdotool("key alt+Down"); },
         [] { return xdotool("key Return"); }},
    };
    SetFocus(combo);
    for (const Way& way : ways) {
        SCOPED_TRACE(way.what);
        SendMessageA(combo, CB_SETCURSEL, 0, 0);
        ASSERT_TRUE(pumpUntil([&] { return probe->inputFocus() == xw && GetFocus() == combo; }));
        ASSERT_TRUE(way.open());
        ASSERT_TRUE(pumpUntil([&] { return SendMessageA(combo, CB_GETDROPPEDSTATE, 0, 0) != 0; }));
        pumpFor(50);
        ASSERT_TRUE(way.close());
        ASSERT_TRUE(pumpUntil([&] { return SendMessageA(combo, CB_GETDROPPEDSTATE, 0, 0) == 0; }));
        const LRESULT before = SendMessageA(combo, CB_GETCURSEL, 0, 0);
        // The X focus is back on the window holding the focused combo, and
        // the next key moves its selection without a click first.
        EXPECT_TRUE(pumpUntil([&] { return probe->inputFocus() == xw; }));
        ASSERT_TRUE(xdotool("key Down"));
        EXPECT_TRUE(pumpUntil([&] { return SendMessageA(combo, CB_GETCURSEL, 0, 0) == before + 1; }))
            << "selection " << SendMessageA(combo, CB_GETCURSEL, 0, 0) << " after " << before;
        EXPECT_EQ(GetFocus(), combo);
    }
}

TEST_F(SdlInputTest, WheelScrollsTheListUnderThePointerWhileTheFieldHasTheFocus)
{
    HWND w = form(200, 150);
    HWND edit = GetDlgItem(w, kEditId);
    HWND list = GetDlgItem(w, kListId);
    ASSERT_NE(onScreen(w), 0u);
    ASSERT_TRUE(xdotool("mousemove " + at(screenOf(edit, 20, 10)) + " click 1"));
    ASSERT_TRUE(pumpUntil([&] { return GetFocus() == edit; }));
    ASSERT_TRUE(xdotool("mousemove " + at(screenOf(list, 60, 40)) + " click 5 click 5"));
    EXPECT_TRUE(pumpUntil([&] { return SendMessageA(list, LB_GETTOPINDEX, 0, 0) > 0; }));
    EXPECT_EQ(GetFocus(), edit);
    const LRESULT scrolled = SendMessageA(list, LB_GETTOPINDEX, 0, 0);
    // Over the field, the wheel is the field's (which lets it climb to the
    // window); the list stays where it was.
    ASSERT_TRUE(xdotool("mousemove " + at(screenOf(edit, 20, 10)) + " click 4"));
    pumpFor(150);
    EXPECT_EQ(SendMessageA(list, LB_GETTOPINDEX, 0, 0), scrolled);
}

TEST_F(SdlInputTest, FocusMovingBetweenOurWindowsIsNoDeactivation)
{
    HWND w = form(150, 120);
    const auto xw = onScreen(w);
    ASSERT_NE(xw, 0u);
    ASSERT_TRUE(pumpUntil([&] { return probe->inputFocus() == xw; }));
    pumpFor(100);
    activateApp().clear();
    for (int round = 0; round < 3; ++round) {
        SCOPED_TRACE(round);
        HWND d = CreateWindowExA(WS_EX_DLGMODALFRAME, kClass, "Dialog", WS_POPUP | WS_CAPTION | WS_SYSMENU, 260, 200,
                                 220, 120, w, nullptr, nullptr, nullptr);
        ShowWindow(d, SW_SHOW);
        const auto xd = onScreen(d);
        ASSERT_NE(xd, 0u);
        EXPECT_TRUE(pumpUntil([&] { return probe->inputFocus() == xd; }));
        EXPECT_EQ(probe->transientFor(xd), xw);
        pumpFor(100);
        DestroyWindow(d);
        EXPECT_TRUE(pumpUntil([&] { return probe->inputFocus() == xw; }));
        pumpFor(150);
        EXPECT_EQ(GetActiveWindow(), w);
    }
    EXPECT_EQ(activateApp(), std::vector<WPARAM>{}) << "main window to dialog and back read as a switch of program";
    // Someone else's window taking the focus is one.
    probe->createFocusedWindow(900, 700, 40, 40);
    EXPECT_TRUE(pumpUntil([] { return !activateApp().empty(); }));
    EXPECT_EQ(activateApp(), std::vector<WPARAM>(activateApp().size(), FALSE));
}

TEST_F(SdlInputTest, PopupsAreOverrideRedirectAndDialogsTransientDialogs)
{
    HWND w = form(150, 120);
    HWND combo = GetDlgItem(w, kComboId);
    const auto xw = onScreen(w);
    ASSERT_NE(xw, 0u);
    EXPECT_FALSE(probe->overrideRedirect(xw));
    EXPECT_EQ(probe->windowType(xw), "NORMAL");
    HWND d = CreateWindowExA(WS_EX_DLGMODALFRAME, kClass, "Dialog", WS_POPUP | WS_CAPTION | WS_VISIBLE, 400, 300, 200,
                             100, w, nullptr, nullptr, nullptr);
    const auto xd = onScreen(d);
    EXPECT_EQ(probe->windowType(xd), "DIALOG");
    EXPECT_EQ(probe->transientFor(xd), xw);
    DestroyWindow(d);
    SetFocus(combo);
    SendMessageA(combo, CB_SHOWDROPDOWN, TRUE, 0);
    HWND dropped = nullptr;
    for (HWND t : wm->topLevels())
        if (t != w && IsWindowVisible(t))
            dropped = t;
    ASSERT_TRUE(dropped);
    const auto xl = onScreen(dropped);
    ASSERT_NE(xl, 0u);
    // No window manager frames, places or focuses a drop-down list, and it
    // is above the window it belongs to.
    EXPECT_TRUE(probe->overrideRedirect(xl));
    const auto stack = probe->stacking();
    const auto list = std::find(stack.begin(), stack.end(), xl);
    const auto owner = std::find(stack.begin(), stack.end(), xw);
    ASSERT_NE(list, stack.end());
    ASSERT_NE(owner, stack.end());
    EXPECT_GT(list, owner);
    SendMessageA(combo, CB_SHOWDROPDOWN, FALSE, 0);
}

// Reads a whole file; empty when it cannot.
std::string slurp(const std::string& path)
{
    std::ifstream in(path);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

TEST_F(SdlInputTest, WindowsOpenedAndClosedManyTimesEndCleanlyWithAnotherClientOnTheDisplay)
{
    constexpr int kCycles = 300;
    const std::string errPath = std::string(CORVANE_BINARY_DIR) + "/sdl_cycle_check.stderr";
    const std::string outPath = std::string(CORVANE_BINARY_DIR) + "/sdl_cycle_check.stdout";
    // This process is the other client: it reads the screen back and walks
    // the window tree the whole time, as a screen reader or a compositor would.
    std::atomic<bool> running{true};
    std::atomic<int> looks{0};
    std::thread other([&] {
        corvane::host::e2e::X11Probe watcher;
        while (running && watcher.connected()) {
            watcher.grab(0, 0, 640, 480);
            watcher.stacking();
            ++looks;
        }
    });
    const auto start = std::chrono::steady_clock::now();
    const std::string command = std::string("'") + CORVANE_CYCLE_CHECK + "' " + std::to_string(kCycles) + " >'" +
                                outPath + "' 2>'" + errPath + "'";
    const int status = std::system(command.c_str());
    const auto seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    running = false;
    other.join();
    const std::string err = slurp(errPath);
    std::printf("%d cycles in %.1f s, exit status %d, %d looks by the other client\n", kCycles, seconds,
                WIFEXITED(status) ? WEXITSTATUS(status) : -1, looks.load());
    ASSERT_TRUE(WIFEXITED(status)) << err;
    EXPECT_EQ(WEXITSTATUS(status), 0) << err;
    EXPECT_EQ(slurp(outPath), "sdl_cycle_check: " + std::to_string(kCycles) + " cycles\n");
    EXPECT_EQ(err.find("X Error"), std::string::npos) << err;
    EXPECT_EQ(err.find("X error"), std::string::npos) << err;
    EXPECT_GT(looks.load(), 0);
}

}  // namespace
