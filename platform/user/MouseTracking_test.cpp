// TrackMouseEvent: leave and hover messages.

#include "platform/user/testing/UserTestSupport.h"

using namespace corvane::user::test;

namespace {

class MouseTrackingTest : public UserTest {
protected:
    void SetUp() override
    {
        UserTest::SetUp();
        top = topLevel(100, 100, 200, 150);
        inner = child(top, 1, 20, 20, 80, 60);
        watch({WM_MOUSELEAVE, WM_MOUSEHOVER});
        ui.pump();
    }
    BOOL track(HWND hwnd, DWORD flags, DWORD hoverMs = HOVER_DEFAULT)
    {
        TRACKMOUSEEVENT t{sizeof t, flags, hwnd, hoverMs};
        return TrackMouseEvent(&t);
    }
    void moveTo(HWND hwnd, int x, int y)
    {
        ui.move(ui.toScreen(hwnd, x, y));
        ui.pump();
    }
    HWND top = nullptr;
    HWND inner = nullptr;
};

TEST_F(MouseTrackingTest, LeaveComesOnceWhenThePointerLeavesTheClientArea)
{
    moveTo(inner, 10, 10);
    ASSERT_TRUE(track(inner, TME_LEAVE));
    moveTo(inner, 70, 50);
    EXPECT_TRUE(recorder().of(WM_MOUSELEAVE).empty());
    // Onto the parent: the child is left.
    moveTo(top, 5, 5);
    ASSERT_EQ(recorder().of(WM_MOUSELEAVE).size(), 1u);
    EXPECT_EQ(recorder().of(WM_MOUSELEAVE)[0].hwnd, inner);
    TRACKMOUSEEVENT q{sizeof q, TME_QUERY, nullptr, 0};
    ASSERT_TRUE(TrackMouseEvent(&q));
    EXPECT_EQ(q.dwFlags, 0u);
    EXPECT_EQ(q.hwndTrack, nullptr);
    // Tracking ended: coming back and leaving again says nothing.
    moveTo(inner, 10, 10);
    moveTo(top, 5, 5);
    EXPECT_EQ(recorder().of(WM_MOUSELEAVE).size(), 1u);

    // A parent tracking its client area is left when the pointer enters its child.
    ASSERT_TRUE(track(top, TME_LEAVE));
    moveTo(inner, 10, 10);
    ASSERT_EQ(recorder().of(WM_MOUSELEAVE).size(), 2u);
    EXPECT_EQ(recorder().of(WM_MOUSELEAVE)[1].hwnd, top);
}

TEST_F(MouseTrackingTest, OutsideAlreadyCancelledOrBadRecord)
{
    moveTo(top, 5, 5);
    ASSERT_TRUE(track(inner, TME_LEAVE));  // not under the pointer: the leave comes at once
    ui.pump();
    EXPECT_EQ(recorder().of(WM_MOUSELEAVE).size(), 1u);

    moveTo(inner, 10, 10);
    ASSERT_TRUE(track(inner, TME_LEAVE));
    ASSERT_TRUE(track(inner, TME_LEAVE | TME_CANCEL));
    moveTo(top, 5, 5);
    EXPECT_EQ(recorder().of(WM_MOUSELEAVE).size(), 1u);

    TRACKMOUSEEVENT bad{sizeof bad - 1, TME_LEAVE, inner, 0};
    EXPECT_FALSE(TrackMouseEvent(&bad));
    EXPECT_FALSE(TrackMouseEvent(nullptr));
    EXPECT_FALSE(track(reinterpret_cast<HWND>(0x5555), TME_LEAVE));

    // A tracked window that dies takes its tracking along.
    moveTo(inner, 10, 10);
    ASSERT_TRUE(track(inner, TME_LEAVE | TME_HOVER, 50));
    DestroyWindow(inner);
    moveTo(top, 5, 5);
    ui.advance(100);
    EXPECT_EQ(recorder().of(WM_MOUSELEAVE).size(), 1u);
    EXPECT_TRUE(recorder().of(WM_MOUSEHOVER).empty());
}

TEST_F(MouseTrackingTest, HoverComesWhenThePointerRestsForTheHoverTime)
{
    moveTo(inner, 10, 10);
    ASSERT_TRUE(track(inner, TME_HOVER | TME_LEAVE, 100));
    ui.advance(60);
    moveTo(inner, 12, 8);  // within the hover square: the rest goes on
    ui.advance(39);
    EXPECT_TRUE(recorder().of(WM_MOUSEHOVER).empty());
    ui.advance(1);
    ASSERT_EQ(recorder().of(WM_MOUSEHOVER).size(), 1u);
    EXPECT_EQ(recorder().of(WM_MOUSEHOVER)[0].hwnd, inner);
    EXPECT_EQ(GET_X_LPARAM(recorder().of(WM_MOUSEHOVER)[0].lParam), 12);
    EXPECT_EQ(GET_Y_LPARAM(recorder().of(WM_MOUSEHOVER)[0].lParam), 8);
    ui.advance(500);
    EXPECT_EQ(recorder().of(WM_MOUSEHOVER).size(), 1u);  // one hover per request
    // Leave tracking goes on after the hover.
    moveTo(top, 5, 5);
    EXPECT_EQ(recorder().of(WM_MOUSELEAVE).size(), 1u);

    // Moving out of the square starts the rest again.
    moveTo(inner, 10, 10);
    ASSERT_TRUE(track(inner, TME_HOVER, 100));
    ui.advance(80);
    moveTo(inner, 20, 10);
    ui.advance(80);
    EXPECT_EQ(recorder().of(WM_MOUSEHOVER).size(), 1u);
    ui.advance(20);
    EXPECT_EQ(recorder().of(WM_MOUSEHOVER).size(), 2u);
}

}  // namespace
