/*
 * Checks the headless host's present clipping, hit-testing by stacking and topmost flag, and the
 * starvation path of waitEvent, all through its public test-side methods.
 */
#include "platform/host/HeadlessHost.h"

#include <gtest/gtest.h>

using namespace corvane::host;

namespace {
WindowDesc desc(int x, int y, int w, int h)
{
    WindowDesc d;
    d.rect = {x, y, w, h};
    return d;
}
}  // namespace

TEST(HeadlessHost, PresentCopiesOnlyTheDirtyPartClippedToTheWindow)
{
    HeadlessHost host(200, 100);
    HostWindowId id = host.createWindow(desc(10, 10, 4, 3));
    host.showWindow(id, true, false);
    // Stride 5 against window width 4 shows rows are read by stride: the green pixel at view (1,1)
    // lands at window index 1*4+1.
    std::vector<std::uint32_t> px(5 * 3, 0x00ff0000);  // wider than the window: stride 5
    px[1 * 5 + 1] = 0x0000ff00;
    host.present(id, {px.data(), 5, 3, 5}, {1, 1, 100, 100});  // dirty larger than the window
    const auto* w = host.window(id);
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->presented[0], 0u);  // outside the dirty part
    EXPECT_EQ(w->presented[1 * 4 + 1], 0x0000ff00u);
    // Window (3,2) comes from view index 2*5+3; x1 was clipped to the window width 4.
    EXPECT_EQ(w->presented[2 * 4 + 3], 0x00ff0000u);
    std::uint32_t out = 0;
    // Screen (11,11) is window (1,1), since the window sits at (10,10).
    ASSERT_TRUE(host.screenPixel(11, 11, out));
    EXPECT_EQ(out, 0x0000ff00u);
    EXPECT_FALSE(host.screenPixel(14, 10, out));  // one past the right edge
}

TEST(HeadlessHost, MouseEventsFindTheTopmostShownWindow)
{
    HeadlessHost host;
    HostWindowId low = host.createWindow(desc(0, 0, 100, 100));
    WindowDesc popup = desc(50, 50, 20, 20);
    popup.kind = WindowKind::Popup;
    popup.owner = low;
    popup.topmost = true;
    HostWindowId top = host.createWindow(popup);
    HostWindowId hidden = host.createWindow(desc(0, 0, 100, 100));
    host.showWindow(top, true, false);
    // low ends up last in the stack, yet windowAt checks topmost windows first and still finds the
    // pop-up.
    host.showWindow(low, true, true);  // shown later, but the pop-up is topmost
    (void)hidden;
    struct Case {
        int x, y;
        HostWindowId expected;
    } cases[] = {{10, 10, low}, {55, 55, top}, {69, 69, top}, {70, 70, low}, {150, 10, 0}};
    for (const auto& c : cases) {
        host.mouseMove(c.x, c.y);
        Event e;
        ASSERT_TRUE(host.waitEvent(e, 0));
        EXPECT_EQ(e.window, c.expected) << c.x << "," << c.y;
    }
    EXPECT_EQ(host.keyboardFocus(), low);
}

TEST(HeadlessHost, BlockingWaitWithNothingQueuedEndsInQuitNotAHang)
{
    HeadlessHost host;
    Event e;
    EXPECT_FALSE(host.waitEvent(e, 0));  // polling never starves
    EXPECT_EQ(host.starvationCount(), 0);
    ASSERT_TRUE(host.waitEvent(e, -1));
    EXPECT_EQ(e.type, EventType::Quit);
    // A handler that injects input keeps the session going.
    host.setStarvationHandler([&] { host.keyDown(0x41); });
    ASSERT_TRUE(host.waitEvent(e, 50));
    EXPECT_EQ(e.type, EventType::KeyDown);
    // One starvation from the handler-less wait, one more from this 50 ms wait.
    EXPECT_EQ(host.starvationCount(), 2);
    EXPECT_EQ(host.nowMs(), 1000u);  // waiting never moves virtual time
}
