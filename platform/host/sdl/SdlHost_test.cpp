// The SDL host against a real X server: what it presents is read back from the
// screen, input comes from xdotool and a drag source of the test's own, and
// stacking and focus are checked with and without a window manager.

#include "platform/host/sdl/SdlHost.h"

#include "platform/host/VirtualKeys.h"
#include "platform/host/sdl/testing/SdlDisplayTest.h"
#include "platform/host/sdl/X11Probe.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <functional>
#include <thread>

namespace corvane::host {
namespace {

using e2e::X11Probe;
using e2e::xdotool;

constexpr int kDeadlineMs = 3000;

std::vector<std::uint32_t> solid(const HostRect& r, std::uint32_t colour)
{
    return std::vector<std::uint32_t>(static_cast<std::size_t>(r.width) * r.height, colour);
}

PixelView viewOf(const std::vector<std::uint32_t>& pixels, int width, int height)
{
    return PixelView{pixels.data(), width, height, width};
}

class SdlHostTest : public e2e::SdlDisplayTest {
protected:
    // Creates, fills and shows a window and waits until the screen shows it.
    HostWindowId openWindow(const HostRect& r, std::uint32_t colour, WindowKind kind = WindowKind::Normal,
                            HostWindowId owner = 0, bool activate = true)
    {
        WindowDesc desc;
        desc.rect = r;
        desc.kind = kind;
        desc.owner = owner;
        desc.title = "e2e";
        const HostWindowId id = host->createWindow(desc);
        EXPECT_NE(id, 0u);
        const auto pixels = solid(r, colour);
        host->present(id, viewOf(pixels, r.width, r.height), HostRect{0, 0, r.width, r.height});
        host->showWindow(id, true, activate);
        EXPECT_TRUE(waitForPixel(r.x + r.width / 2, r.y + r.height / 2, colour))
            << std::hex << probe->pixel(r.x + r.width / 2, r.y + r.height / 2) << " mapped "
            << probe->windowAt(r.x, r.y, r.width, r.height) << " mapped windows " << probe->stacking().size();
        return id;
    }

    // Pumps host events until one matches `done` or the deadline passes; returns
    // every event seen.
    std::vector<Event> pumpUntil(const std::function<bool(const Event&)>& done, int timeoutMs = kDeadlineMs)
    {
        std::vector<Event> seen;
        const std::uint64_t deadline = host->nowMs() + static_cast<std::uint64_t>(timeoutMs);
        Event ev;
        while (host->nowMs() < deadline) {
            if (!host->waitEvent(ev, 20))
                continue;
            seen.push_back(ev);
            if (done(ev))
                break;
        }
        return seen;
    }

    // Polls the screen (pumping the host meanwhile) until (x, y) shows `colour`.
    bool waitForPixel(int x, int y, std::uint32_t colour, int timeoutMs = kDeadlineMs)
    {
        const std::uint64_t deadline = host->nowMs() + static_cast<std::uint64_t>(timeoutMs);
        Event ev;
        do {
            if (probe->pixel(x, y) == colour)
                return true;
            host->waitEvent(ev, 5);
        } while (host->nowMs() < deadline);
        return probe->pixel(x, y) == colour;
    }

    void snapshot(const std::string& name, int x, int y, int width, int height)
    {
        X11Probe::savePng(std::string(CORVANE_SNAPSHOT_DIR) + "/e2e-" + name + ".png", x, y, width, height);
    }
};

bool isType(const Event& e, EventType t) { return e.type == t; }

TEST_F(SdlHostTest, PresentedPixelsReachTheScreenAndFollowMovesAndResizes)
{
    const HostRect r{100, 80, 64, 48};
    std::vector<std::uint32_t> frame(static_cast<std::size_t>(r.width) * r.height);
    for (int y = 0; y < r.height; ++y)
        for (int x = 0; x < r.width; ++x)
            frame[static_cast<std::size_t>(y) * r.width + x] = (static_cast<std::uint32_t>(x * 4) << 16) |
                                                               (static_cast<std::uint32_t>(y * 5) << 8) | 0x40u;

    WindowDesc desc;
    desc.rect = r;
    const HostWindowId id = host->createWindow(desc);
    ASSERT_NE(id, 0u);
    // Presented while hidden: the pixels must be there as soon as it is shown.
    host->present(id, viewOf(frame, r.width, r.height), HostRect{0, 0, r.width, r.height});
    host->showWindow(id, true, true);
    ASSERT_TRUE(waitForPixel(r.x + 63, r.y + 47, frame.back()));
    EXPECT_EQ(probe->grab(r.x, r.y, r.width, r.height), frame);

    // Only the dirty rectangle changes, even though the whole view is new; a
    // rectangle reaching outside the window is clipped.
    const std::vector<std::uint32_t> green = solid(r, 0x00FF00);
    std::vector<std::uint32_t> expected = frame;
    for (int y = 5; y < 15; ++y)
        for (int x = 10; x < 30; ++x)
            expected[static_cast<std::size_t>(y) * r.width + x] = 0x00FF00;
    for (int y = 40; y < 48; ++y)
        for (int x = 0; x < 4; ++x)
            expected[static_cast<std::size_t>(y) * r.width + x] = 0x00FF00;
    host->present(id, viewOf(green, r.width, r.height), HostRect{10, 5, 20, 10});
    host->present(id, viewOf(green, r.width, r.height), HostRect{-100, 40, 104, 1000});
    host->present(id, viewOf(green, r.width, r.height), HostRect{2000000000, 2000000000, 2000000000, 5});
    ASSERT_TRUE(waitForPixel(r.x + 29, r.y + 14, 0x00FF00));
    EXPECT_EQ(probe->grab(r.x, r.y, r.width, r.height), expected);

    // A view wider than the window (its stride larger than the width).
    std::vector<std::uint32_t> wide(static_cast<std::size_t>(100) * r.height, 0x123456);
    host->present(id, PixelView{wide.data(), 100, r.height, 100}, HostRect{0, 0, 1, 1});
    ASSERT_TRUE(waitForPixel(r.x, r.y, 0x123456));
    expected[0] = 0x123456;

    // Moving keeps the picture without a new present.
    host->moveWindow(id, HostRect{300, 200, r.width, r.height});
    ASSERT_TRUE(waitForPixel(300 + 29, 200 + 14, 0x00FF00));
    EXPECT_EQ(probe->grab(300, 200, r.width, r.height), expected);
    EXPECT_NE(probe->windowAt(300, 200, r.width, r.height), 0u);

    // Growing keeps what was shown in the part that remains.
    host->moveWindow(id, HostRect{300, 200, 80, 60});
    ASSERT_NE(probe->windowAt(300, 200, 80, 60), 0u);
    const auto grown = probe->grab(300, 200, 80, 60);
    for (int y = 0; y < r.height; ++y)
        for (int x = 0; x < r.width; ++x)
            ASSERT_EQ(grown[static_cast<std::size_t>(y) * 80 + x], expected[static_cast<std::size_t>(y) * r.width + x])
                << x << "," << y;
    snapshot("present", 280, 180, 120, 100);
}

TEST_F(SdlHostTest, MouseInputArrivesInScreenCoordinates)
{
    HostRect r{200, 150, 160, 120};
    const HostWindowId id = openWindow(r, 0x808080);
    auto isMove = [](int x, int y) {
        return [x, y](const Event& e) { return e.type == EventType::MouseMove && e.x == x && e.y == y; };
    };

    ASSERT_TRUE(xdotool("mousemove 250 190"));
    auto seen = pumpUntil(isMove(250, 190));
    ASSERT_FALSE(seen.empty());
    EXPECT_TRUE(isMove(250, 190)(seen.back()));
    EXPECT_EQ(seen.back().window, id);

    struct Click {
        const char* button;
        MouseButton expected;
    };
    for (const Click& c :
         {Click{"1", MouseButton::Left}, Click{"3", MouseButton::Right}, Click{"2", MouseButton::Middle}}) {
        ASSERT_TRUE(xdotool(std::string("click ") + c.button));
        seen = pumpUntil([](const Event& e) { return e.type == EventType::MouseUp; });
        std::vector<Event> buttons;
        for (const Event& e : seen)
            if (e.type == EventType::MouseDown || e.type == EventType::MouseUp)
                buttons.push_back(e);
        ASSERT_EQ(buttons.size(), 2u) << c.button;
        EXPECT_EQ(buttons[0].type, EventType::MouseDown);
        for (const Event& e : buttons) {
            EXPECT_EQ(e.button, c.expected) << c.button;
            EXPECT_EQ(e.x, 250);
            EXPECT_EQ(e.y, 190);
            EXPECT_EQ(e.window, id);
        }
    }

    // Wheel buttons 4 and 5: one notch away from and towards the user.
    for (auto [button, delta] : {std::pair{"4", 120}, std::pair{"5", -120}}) {
        ASSERT_TRUE(xdotool(std::string("click ") + button));
        seen = pumpUntil([](const Event& e) { return e.type == EventType::MouseWheel; });
        ASSERT_FALSE(seen.empty());
        const Event& wheel = seen.back();
        ASSERT_EQ(wheel.type, EventType::MouseWheel) << button;
        EXPECT_EQ(wheel.wheelDelta, delta);
        EXPECT_EQ(wheel.x, 250);
        EXPECT_EQ(wheel.y, 190);
    }

    // After the host moved the window, window-relative input still maps to
    // the right screen point.
    r = HostRect{420, 330, 160, 120};
    host->moveWindow(id, r);
    ASSERT_TRUE(xdotool("mousemove 430 340 click 1"));
    seen = pumpUntil([](const Event& e) { return e.type == EventType::MouseDown; });
    ASSERT_FALSE(seen.empty());
    EXPECT_EQ(seen.back().type, EventType::MouseDown);
    EXPECT_EQ(seen.back().x, 430);
    EXPECT_EQ(seen.back().y, 340);
    pumpUntil([](const Event& e) { return e.type == EventType::MouseUp; });

    // Input the server generated before the window moved is measured against
    // the old position (a caption drag moves the window under the pointer).
    ASSERT_TRUE(xdotool("mousemove 450 350"));
    for (int px = -1, py = -1; px != 450 || py != 350;)
        probe->pointer(px, py);
    host->moveWindow(id, HostRect{380, 300, 160, 120});
    seen = pumpUntil(isMove(450, 350), 300);
    ASSERT_FALSE(seen.empty());
    EXPECT_TRUE(isMove(450, 350)(seen.back())) << seen.back().x << "," << seen.back().y;

    // Captured, the pointer is reported outside the window too.
    host->captureMouse(true);
    ASSERT_TRUE(xdotool("mousemove 20 30"));
    seen = pumpUntil(isMove(20, 30));
    ASSERT_FALSE(seen.empty());
    EXPECT_TRUE(isMove(20, 30)(seen.back()));
    host->captureMouse(false);
    int cx = 0;
    int cy = 0;
    host->cursorPos(cx, cy);
    EXPECT_EQ(cx, 20);
    EXPECT_EQ(cy, 30);
}

TEST_F(SdlHostTest, KeysArriveAsVirtualKeysAndTypedText)
{
    const HostWindowId id = openWindow(HostRect{200, 150, 160, 120}, 0x808080);
    ASSERT_TRUE(xdotool("mousemove 260 200"));
    ASSERT_TRUE(xdotool("key a shift+b Return F5 ctrl+c alt+x Escape Tab BackSpace Delete Left KP_Add Next"));
    auto seen = pumpUntil([](const Event& e) { return e.type == EventType::KeyUp && e.vk == VK_NEXT; });
    std::vector<unsigned> downs;
    std::string text;
    for (const Event& e : seen) {
        if (e.type == EventType::KeyDown) {
            downs.push_back(e.vk);
            EXPECT_EQ(e.window, id);
            EXPECT_FALSE(e.repeat);
        }
        if (e.type == EventType::Text)
            text += e.text;
    }
    const std::vector<unsigned> expected{'A', VK_SHIFT,  'B',    VK_RETURN, VK_F5,     VK_CONTROL, 'C',    VK_MENU,
                                         'X', VK_ESCAPE, VK_TAB, VK_BACK,   VK_DELETE, VK_LEFT,    VK_ADD, VK_NEXT};
    EXPECT_EQ(downs, expected);
    // Control characters and Ctrl or Alt chords are not text (the layer makes
    // them from the keys; Alt+letter is a mnemonic); the keypad's plus is.
    EXPECT_EQ(text, "aB+");

    ASSERT_TRUE(probe->bindKeysyms({"eacute", "EuroSign"}));
    ASSERT_TRUE(xdotool("type 'Hé€'"));
    text.clear();
    pumpUntil([&](const Event& e) {
        if (e.type == EventType::Text)
            text += e.text;
        return text == "Hé€";
    });
    EXPECT_EQ(text, "Hé€");
}

TEST_F(SdlHostTest, FilesDroppedFromXdndSourceArriveAsOneDrop)
{
    const HostWindowId id = openWindow(HostRect{300, 250, 120, 90}, 0x336699);
    e2e::XdndOutcome outcome;
    std::thread source([&] {
        outcome = e2e::xdndDrop(340, 280, {"file:///tmp/corvane%20drop/a.txt", "file:///tmp/b%C3%A9.txt"}, kDeadlineMs);
    });
    auto seen = pumpUntil([](const Event& e) { return e.type == EventType::Drop; });
    source.join();
    EXPECT_TRUE(outcome.targetAware) << outcome.error;
    EXPECT_TRUE(outcome.accepted) << outcome.error;
    EXPECT_TRUE(outcome.dataSent) << outcome.error;
    // Finished comes after the host read the data; let it arrive.
    pumpUntil([](const Event&) { return false; }, 50);
    ASSERT_FALSE(seen.empty());
    const Event& drop = seen.back();
    ASSERT_EQ(drop.type, EventType::Drop);
    EXPECT_EQ(drop.window, id);
    EXPECT_EQ(drop.x, 340);
    EXPECT_EQ(drop.y, 280);
    EXPECT_EQ(drop.paths, (std::vector<std::string>{"/tmp/corvane drop/a.txt", "/tmp/bé.txt"}));
    EXPECT_EQ(std::count_if(seen.begin(), seen.end(), [](const Event& e) { return e.type == EventType::Drop; }), 1);
}

// Stacking and focus are the host's on a bare server, and still what the layer
// says under a window manager.
TEST_F(SdlHostTest, PopupsStayAboveOwnerAndFocusGoesWhereTheLayerSays)
{
    const HostRect ownerRect{100, 100, 200, 150};
    const HostRect otherRect{220, 160, 200, 150};
    const HostRect popupRect{260, 200, 100, 80};
    const HostWindowId owner = openWindow(ownerRect, 0xC0C0C0);
    const HostWindowId popup = openWindow(popupRect, 0xFFFF00, WindowKind::Popup, owner, false);
    // Probe points: owner and other, all three.
    const int ownerAndOtherX = 230, ownerAndOtherY = 170;
    const int allX = 280, allY = 220;
    ASSERT_TRUE(waitForPixel(allX, allY, 0xFFFF00));

    auto keyReaches = [&](HostWindowId expected) {
        pumpUntil([](const Event&) { return false; }, 30);
        if (!xdotool("key x"))
            return false;
        auto seen = pumpUntil([](const Event& e) { return e.type == EventType::KeyUp; });
        for (const Event& e : seen)
            if (e.type == EventType::KeyDown && e.vk == 'X')
                return e.window == expected;
        return false;
    };

    // Another window, activated, comes up over the owner and its pop-up.
    const HostWindowId other = openWindow(otherRect, 0x00C0C0);
    EXPECT_TRUE(waitForPixel(allX, allY, 0x00C0C0));
    EXPECT_TRUE(waitForPixel(ownerAndOtherX, ownerAndOtherY, 0x00C0C0));
    EXPECT_TRUE(keyReaches(other));

    // The owner comes back up, with its pop-up still above it.
    host->setKeyboardFocus(owner);
    EXPECT_TRUE(waitForPixel(ownerAndOtherX, ownerAndOtherY, 0xC0C0C0));
    EXPECT_TRUE(waitForPixel(allX, allY, 0xFFFF00));
    EXPECT_EQ(probe->inputFocus(), probe->windowAt(ownerRect.x, ownerRect.y, ownerRect.width, ownerRect.height));
    EXPECT_TRUE(keyReaches(owner));
    const auto stack = probe->stacking();
    ASSERT_GE(stack.size(), 3u);
    EXPECT_EQ(stack.back(), probe->windowAt(popupRect.x, popupRect.y, popupRect.width, popupRect.height));
    snapshot("stacking", 90, 90, 340, 230);

    // Focus moving between our windows is no loss of focus for the application;
    // focus going to someone else's window is.
    host->setKeyboardFocus(other);
    auto seen = pumpUntil([&](const Event& e) { return e.type == EventType::FocusGained && e.window == other; });
    ASSERT_FALSE(seen.empty());
    EXPECT_EQ(seen.back().type, EventType::FocusGained);
    EXPECT_EQ(std::count_if(seen.begin(), seen.end(), [](const Event& e) { return isType(e, EventType::FocusLost); }),
              0);
    EXPECT_TRUE(waitForPixel(allX, allY, 0x00C0C0));
    const auto foreign = probe->createFocusedWindow(600, 600, 50, 50);
    EXPECT_EQ(probe->inputFocus(), foreign);
    seen = pumpUntil([](const Event& e) { return e.type == EventType::FocusLost; });
    ASSERT_FALSE(seen.empty());
    EXPECT_EQ(seen.back().type, EventType::FocusLost);

    // Hidden and shown again, a pop-up comes back on top.
    host->showWindow(popup, false, false);
    host->showWindow(popup, true, false);
    EXPECT_TRUE(waitForPixel(allX, allY, 0xFFFF00));
}

// A pop-up that took the keyboard focus (a menu, a drop-down list) is picked
// from and goes, and the layer puts the focus back on the main window. A
// window manager that sees the focus drop to the root chooses a window itself
// and, when it finds no client it wants, parks the focus on a window of its
// own: the application must neither lose the focus nor read as switched away
// from.
TEST_F(SdlHostTest, FocusStaysWithUsWhenAPopupHoldingItGoes)
{
    struct Case {
        const char* name;
        bool owned;
        bool destroy;
        // The window manager's fallback parks the focus after all (with no
        // owner to hand it to, it drops to the root on the way).
        bool parked;
    };
    const Case cases[] = {
        {"owned pop-up hidden", true, false, false},
        {"owned pop-up destroyed", true, true, false},
        {"ownerless pop-up hidden, focus parked by the window manager", false, false, true},
    };
    const bool managed = probe->windowManagerRunning();
    auto click = [](int x, int y) {
        return xdotool("mousemove " + std::to_string(x) + " " + std::to_string(y) + " click 1");
    };
    int offset = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const HostRect mainRect{100 + offset, 100, 160, 120};
        const HostRect popupRect{140 + offset, 140, 60, 50};
        offset += 200;
        const HostWindowId main = openWindow(mainRect, 0xC0C0C0);
        const auto mainX = probe->windowAt(mainRect.x, mainRect.y, mainRect.width, mainRect.height);
        pumpUntil([&](const Event& e) { return e.type == EventType::FocusGained && e.window == main; });
        ASSERT_EQ(probe->inputFocus(), mainX);

        // A click in the main window opens the pop-up, which takes the focus
        // and holds the mouse; a click in the pop-up ends it.
        ASSERT_TRUE(click(mainRect.x + 20, mainRect.y + 20));
        pumpUntil([](const Event& e) { return e.type == EventType::MouseUp; });
        const HostWindowId popup = openWindow(popupRect, 0xFFFF00, WindowKind::Popup, c.owned ? main : 0, true);
        pumpUntil([&](const Event& e) { return e.type == EventType::FocusGained && e.window == popup; });
        ASSERT_EQ(probe->inputFocus(), probe->windowAt(popupRect.x, popupRect.y, popupRect.width, popupRect.height));
        host->captureMouse(true);
        ASSERT_TRUE(click(popupRect.x + 20, popupRect.y + 20));
        pumpUntil([](const Event& e) { return e.type == EventType::MouseUp; });
        probe->watchRootFocus();
        if (c.destroy)
            host->destroyWindow(popup);
        else
            host->showWindow(popup, false, false);
        host->captureMouse(false);
        host->setKeyboardFocus(main);
        // With an owner to take it, the focus goes straight there.
        if (c.owned) {
            EXPECT_FALSE(probe->focusFellToRoot());
        }
        if (c.parked && managed) {
            // After the window manager's own reaction to the drop.
            pumpUntil([](const Event&) { return false; }, 100);
            ASSERT_TRUE(probe->focusWindowManagersWindow());
        }

        const auto seen = pumpUntil([](const Event& e) { return e.type == EventType::FocusLost; }, 500);
        EXPECT_EQ(
            std::count_if(seen.begin(), seen.end(), [](const Event& e) { return isType(e, EventType::FocusLost); }), 0);
        EXPECT_EQ(probe->inputFocus(), mainX);

        if (!c.destroy)
            host->destroyWindow(popup);
        host->destroyWindow(main);
    }
}

TEST_F(SdlHostTest, WindowManagerCloseRequestReachesTheHost)
{
    const HostRect r{150, 150, 90, 60};
    const HostWindowId id = openWindow(r, 0x404040);
    probe->requestClose(probe->windowAt(r.x, r.y, r.width, r.height));
    auto seen = pumpUntil([](const Event& e) { return e.type == EventType::CloseRequest; });
    ASSERT_FALSE(seen.empty());
    EXPECT_EQ(seen.back().type, EventType::CloseRequest);
    EXPECT_EQ(seen.back().window, id);

    // Destroyed, the window leaves the screen.
    host->destroyWindow(id);
    const std::uint64_t deadline = host->nowMs() + kDeadlineMs;
    while (probe->windowAt(r.x, r.y, r.width, r.height) && host->nowMs() < deadline)
        pumpUntil([](const Event&) { return false; }, 10);
    EXPECT_EQ(probe->windowAt(r.x, r.y, r.width, r.height), 0u);
}

TEST_F(SdlHostTest, ScreenClipboardClockCursorsAndSingleInstance)
{
    int w = 0;
    int h = 0;
    host->screenSize(w, h);
    EXPECT_EQ(w, probe->screenWidth());
    EXPECT_EQ(h, probe->screenHeight());

    host->setClipboardText("cl\xC3\xA9 \xE2\x82\xAC");
    EXPECT_EQ(host->clipboardText(), "cl\xC3\xA9 \xE2\x82\xAC");

    // A wait with nothing to deliver times out, after at least the time asked.
    const std::uint64_t before = host->nowMs();
    Event ev;
    while (host->waitEvent(ev, 0)) {
    }
    EXPECT_FALSE(host->waitEvent(ev, 40));
    EXPECT_GE(host->nowMs() - before, 40u);

    // Cursors: malformed images are refused without harm.
    openWindow(HostRect{10, 10, 40, 40}, 0xFFFFFF);
    host->setCursor(SystemCursor::Hand);
    host->setCursorImage(CursorImage{});
    host->setCursorImage(CursorImage{{0xFF000000u}, 32, 32, 0, 0});  // too few pixels
    host->setCursorImage(CursorImage{std::vector<std::uint32_t>(4, 0xFF000000u), 2, 2, 99, -5});
    for (int i = 0; i < 40; ++i)
        host->setCursorImage(CursorImage{std::vector<std::uint32_t>(16, 0xFF000000u | static_cast<unsigned>(i)), 4, 4,
                                         1, 1});
    host->setCursor(SystemCursor::Arrow);

    std::string error;
    EXPECT_EQ(createSdlHost(&error), nullptr);
    EXPECT_FALSE(error.empty());
}

TEST_F(SdlHostTest, AnXErrorIsLoggedAndTheProgramGoesOn)
{
    // Xlib's own handler would end the process here with status 1.
    ::testing::internal::CaptureStderr();
    probe->requestOnMissingWindow();
    const std::string err = ::testing::internal::GetCapturedStderr();
    EXPECT_NE(err.find("X error ignored: BadWindow"), std::string::npos) << err;
    EXPECT_NE(err.find("X_MapWindow"), std::string::npos) << err;
    // And the host still works.
    openWindow(HostRect{40, 40, 30, 30}, 0x204060);
}

TEST(SdlHostStart, RefusesWhenNoDisplayCanBeReached)
{
    // SDL would otherwise fall back to its offscreen driver and report success
    // with windows nobody can see.
    const std::string display = std::getenv("DISPLAY") ? std::getenv("DISPLAY") : "";
    const std::string wayland = std::getenv("WAYLAND_DISPLAY") ? std::getenv("WAYLAND_DISPLAY") : "";
    setenv("DISPLAY", ":999", 1);
    unsetenv("WAYLAND_DISPLAY");
    std::string error;
    auto host = createSdlHost(&error);
    if (!display.empty())
        setenv("DISPLAY", display.c_str(), 1);
    else
        unsetenv("DISPLAY");
    if (!wayland.empty())
        setenv("WAYLAND_DISPLAY", wayland.c_str(), 1);
    if (std::getenv("SDL_VIDEODRIVER"))
        GTEST_SKIP() << "SDL_VIDEODRIVER chooses the driver";
    EXPECT_EQ(host, nullptr);
    EXPECT_NE(error.find("no display"), std::string::npos) << error;
}

}  // namespace
}  // namespace corvane::host
