// The headless driver's demonstration dialog shown through the SDL host on a
// real X server: xdotool clicks and keys reach its controls, a caption drag
// moves the host window, files dropped from an XDND source arrive as
// WM_DROPFILES, and the screen shows what the headless host shows for the same
// dialog.

#include "platform/host/HeadlessHost.h"
#include "platform/host/sdl/SdlHost.h"
#include "platform/host/sdl/testing/LayerDisplayTest.h"
#include "platform/host/sdl/X11Probe.h"
#include "platform/testing/DemoDialog.h"

#include "platform/gdi/GdiApi.h"
#include "platform/gdi/TextApi.h"
#include "platform/user/UserApi.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <functional>
#include <memory>
#include <thread>

namespace {

using corvane::host::createSdlHost;
using corvane::host::HeadlessHost;
using corvane::host::Host;
using corvane::host::e2e::at;
using corvane::host::e2e::LayerDisplayTest;
using corvane::host::e2e::X11Probe;
using corvane::host::e2e::xdotool;
using corvane::testing::DemoDialog;

constexpr int kDeadlineMs = 3000;
constexpr int kTargetId = DemoDialog::kBorderedId;

class SdlDialogTest : public LayerDisplayTest {
protected:
    static constexpr int kLeft = 160;
    static constexpr int kTop = 120;

    void SetUp() override
    {
        LayerDisplayTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        dialog = open(*host);
        ASSERT_TRUE(dialog);
        target = GetDlgItem(dialog, kTargetId);
        ASSERT_TRUE(target);
    }

    // Shows the demonstration dialog at (kLeft, kTop) through `h` with the
    // pinned fonts.
    HWND open(Host& h)
    {
        startWindowLayer(h);
        HWND d = demo.create();
        if (d)
            SetWindowPos(d, nullptr, kLeft, kTop, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
        return d;
    }

    // The dialog's loop: its keys go to the dialog manager.
    bool preTranslate(MSG* msg) override { return IsDialogMessageA(dialog, msg); }

    const DemoDialog::Message* find(UINT msg, HWND hwnd = nullptr) const { return demo.find(msg, hwnd); }

    DemoDialog demo;
    HWND dialog = nullptr;
    HWND target = nullptr;
};

TEST_F(SdlDialogTest, ScreenShowsWhatTheHeadlessHostShows)
{
    RECT wr;
    GetWindowRect(dialog, &wr);
    const int width = wr.right - wr.left;
    const int height = wr.bottom - wr.top;
    ASSERT_TRUE(pumpUntil([&] { return probe->windowAt(wr.left, wr.top, width, height) != 0; }));

    // The same dialog on a headless host, for comparison.
    std::vector<std::uint32_t> headless(static_cast<std::size_t>(width) * height, 0);
    {
        HeadlessHost offscreen(probe->screenWidth(), probe->screenHeight());
        HWND d = open(offscreen);
        ASSERT_TRUE(d);
        MSG msg;
        while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE))
            DispatchMessageA(&msg);
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
                offscreen.screenPixel(wr.left + x, wr.top + y, headless[static_cast<std::size_t>(y) * width + x]);
        wm.reset();
    }
    // Back to the SDL host: the dialog again, on screen.
    dialog = open(*host);
    ASSERT_TRUE(dialog);
    auto onScreen = [&] { return probe->grab(wr.left, wr.top, width, height); };
    std::vector<std::uint32_t> screen;
    pumpUntil([&] {
        screen = onScreen();
        return screen == headless;
    });
    X11Probe::savePng(std::string(CORVANE_SNAPSHOT_DIR) + "/e2e-dialog.png", wr.left, wr.top, width, height);
    ASSERT_EQ(screen.size(), headless.size());
    // Landmarks first, for a readable failure: caption, frame, the bordered
    // child's edge, then the whole picture.
    auto px = [&](const std::vector<std::uint32_t>& img, int x, int y) {
        return img[static_cast<std::size_t>(y) * width + x];
    };
    RECT tr;
    GetWindowRect(GetDlgItem(dialog, kTargetId), &tr);
    const POINT landmarks[] = {{width / 2, 8},
                               {0, height / 2},
                               {width - 1, height - 1},
                               {tr.left - wr.left, tr.top - wr.top},
                               {tr.left - wr.left + 5, tr.top - wr.top + 5}};
    for (const POINT& p : landmarks)
        EXPECT_EQ(px(screen, p.x, p.y), px(headless, p.x, p.y)) << p.x << "," << p.y;
    // The demonstration dialog's own look, as its headless snapshot pins it:
    // the caption right of the title, the icon's disc, the raised frame.
    auto rgb = [](COLORREF c) -> std::uint32_t {
        return static_cast<std::uint32_t>(GetRValue(c)) << 16 | static_cast<std::uint32_t>(GetGValue(c)) << 8 |
               GetBValue(c);
    };
    EXPECT_EQ(px(screen, width - 40, 8), rgb(GetSysColor(COLOR_ACTIVECAPTION)));
    EXPECT_EQ(px(screen, 3 + 2 + 7, 3 + 1 + 7), 0xff8800u);
    EXPECT_EQ(px(screen, 0, 40), rgb(GetSysColor(COLOR_3DLIGHT)));
    EXPECT_EQ(px(screen, width - 1, 40), rgb(GetSysColor(COLOR_3DDKSHADOW)));
    std::size_t differing = 0;
    for (std::size_t i = 0; i < screen.size(); ++i)
        differing += screen[i] != headless[i];
    EXPECT_EQ(differing, 0u);
}

TEST_F(SdlDialogTest, ClicksKeysAndCaptionDragsReachTheDialog)
{
    ASSERT_TRUE(pumpUntil([&] { return GetFocus() == target; }));
    const POINT inTarget = screenOf(target, 12, 9);
    ASSERT_TRUE(xdotool("mousemove " + at(inTarget) + " click 1"));
    ASSERT_TRUE(pumpUntil([&] { return find(WM_LBUTTONDOWN, target) != nullptr; }));
    EXPECT_EQ(LOWORD(find(WM_LBUTTONDOWN)->lParam), 12);
    EXPECT_EQ(HIWORD(find(WM_LBUTTONDOWN)->lParam), 9);

    ASSERT_TRUE(xdotool("key x"));
    ASSERT_TRUE(pumpUntil([&] { return find(WM_CHAR, target) != nullptr; }));
    EXPECT_EQ(find(WM_KEYDOWN, target)->wParam, WPARAM('X'));
    EXPECT_EQ(find(WM_CHAR, target)->wParam, WPARAM('x'));

    // Enter goes to the dialog as the default command.
    ASSERT_TRUE(xdotool("key Return"));
    ASSERT_TRUE(pumpUntil([&] { return find(WM_COMMAND, dialog) != nullptr; }));
    EXPECT_EQ(LOWORD(find(WM_COMMAND, dialog)->wParam), IDOK);

    // Dragging the caption moves the host window by as much as the pointer.
    // The layer tracks the drag in a loop of its own inside the dispatch of
    // the button press, so the pointer is driven from another thread.
    RECT before;
    GetWindowRect(dialog, &before);
    const POINT caption{before.left + 40, before.top + 8};
    std::string drag = "mousemove " + at(caption) + " mousedown 1";
    for (int step = 1; step <= 5; ++step)
        drag += " sleep 0.02 mousemove " + at(POINT{caption.x + 12 * step, caption.y + 7 * step});
    drag += " sleep 0.02 mouseup 1";
    bool dragged = false;
    std::thread user([&] { dragged = xdotool(drag); });
    RECT after{};
    const bool moved = pumpUntil([&] {
        GetWindowRect(dialog, &after);
        return after.left == before.left + 60 && after.top == before.top + 35;
    });
    user.join();
    EXPECT_TRUE(dragged);
    ASSERT_TRUE(moved) << after.left - before.left << "," << after.top - before.top;
    EXPECT_NE(probe->windowAt(after.left, after.top, after.right - after.left, after.bottom - after.top), 0u);
    X11Probe::savePng(std::string(CORVANE_SNAPSHOT_DIR) + "/e2e-dialog-moved.png", 0, 0, 640, 480);
}

TEST_F(SdlDialogTest, FilesDroppedFromXdndSourceArriveAsDropFiles)
{
    RECT wr;
    GetWindowRect(dialog, &wr);
    ASSERT_TRUE(pumpUntil([&] { return probe->windowAt(wr.left, wr.top, wr.right - wr.left, wr.bottom - wr.top); }));
    const POINT point = screenOf(target, 20, 15);
    corvane::host::e2e::XdndOutcome outcome;
    std::thread source([&] {
        outcome = corvane::host::e2e::xdndDrop(point.x, point.y, {"file:///tmp/one.txt", "file:///tmp/two%20words"},
                                               kDeadlineMs);
    });
    const bool dropped = pumpUntil([&] { return find(WM_DROPFILES) != nullptr; });
    source.join();
    EXPECT_TRUE(outcome.accepted) << outcome.error;
    ASSERT_TRUE(dropped);
    const DemoDialog::Message* drop = find(WM_DROPFILES);
    EXPECT_EQ(drop->hwnd, target);
    EXPECT_EQ(drop->paths, (std::vector<std::string>{"/tmp/one.txt", "/tmp/two words"}));
    EXPECT_EQ(drop->dropPoint.x, 20);
    EXPECT_EQ(drop->dropPoint.y, 15);
}

}  // namespace
