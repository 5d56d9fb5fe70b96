// Non-client parts: scroll bars, the caption, the close box, the system menu.

#include "platform/user/testing/UserTestSupport.h"

#include <cstring>

using namespace corvane::user::test;
using corvane::testing::kAlt;

namespace {

class NonClientTest : public UserTest {
protected:
    // A 200 x 100 window with a vertical bar: range 0..99, page 20.
    // Bar x 184..200; arrows y 0..16 and 84..100; track 68 px; thumb 13 px.
    HWND scrolled()
    {
        HWND w = topLevel(0, 0, 200, 100, WS_POPUP | WS_VISIBLE | WS_VSCROLL);
        SCROLLINFO si{sizeof si, SIF_RANGE | SIF_PAGE | SIF_POS, 0, 99, 20, 0, 0};
        SetScrollInfo(w, SB_VERT, &si, TRUE);
        ui.pump();
        watch({WM_VSCROLL});
        return w;
    }
    std::vector<std::pair<int, int>> codes() const
    {
        std::vector<std::pair<int, int>> r;
        for (const Logged& l : recorder().of(WM_VSCROLL))
            r.push_back({LOWORD(l.wParam), HIWORD(l.wParam)});
        return r;
    }
};

TEST_F(NonClientTest, ScrollBarClicksSendTheirCodesAndEndScroll)
{
    HWND w = scrolled();
    RECT cr;
    GetClientRect(w, &cr);
    EXPECT_EQ(cr.right, 200 - 16);
    struct Case {
        POINT at;
        int code;
    } cases[] = {{{192, 5}, SB_LINEUP}, {{192, 95}, SB_LINEDOWN}, {{192, 60}, SB_PAGEDOWN}};
    for (const Case& c : cases) {
        recorder().clear();
        ui.click(c.at);
        ui.pump();
        const std::vector<std::pair<int, int>> expected = {{c.code, 0}, {SB_ENDSCROLL, 0}};
        EXPECT_EQ(codes(), expected) << c.at.y;
    }
    SetScrollPos(w, SB_VERT, 50, TRUE);
    recorder().clear();
    ui.click({192, 20});  // above the thumb now
    ui.pump();
    ASSERT_FALSE(codes().empty());
    EXPECT_EQ(codes()[0].first, SB_PAGEUP);
}

TEST_F(NonClientTest, ThumbDragTracksThenReportsThePosition)
{
    scrolled();
    ui.drag({192, 20}, {192, 54}, 2);
    ui.pump();
    auto c = codes();
    ASSERT_GE(c.size(), 3u);
    EXPECT_EQ(c[0].first, SB_THUMBTRACK);
    // 34 pixels of a 55-pixel free track over positions 0..80.
    const int final = 34 * 80 / 55;
    EXPECT_EQ(c[c.size() - 3], std::make_pair(SB_THUMBTRACK, final));
    EXPECT_EQ(c[c.size() - 2], std::make_pair(SB_THUMBPOSITION, final));
    EXPECT_EQ(c.back().first, SB_ENDSCROLL);
    SCROLLINFO si{sizeof si, SIF_TRACKPOS, 0, 0, 0, 0, 0};
    GetScrollInfo(GetActiveWindow(), SB_VERT, &si);
    EXPECT_EQ(si.nTrackPos, final);
}

TEST_F(NonClientTest, HeldArrowRepeatsOnTheTimerClock)
{
    scrolled();
    ui.press({192, 95});
    ui.then([&] { ui.host().advance(399); });
    ui.then([&] { ui.host().advance(1); });   // initial delay over: one repeat
    ui.then([&] { ui.host().advance(50); });  // then every 50 ms
    ui.then([&] { ui.release({192, 95}); });
    ui.pump();
    const std::vector<std::pair<int, int>> expected = {
        {SB_LINEDOWN, 0}, {SB_LINEDOWN, 0}, {SB_LINEDOWN, 0}, {SB_ENDSCROLL, 0}};
    EXPECT_EQ(codes(), expected);
    EXPECT_EQ(GetCapture(), nullptr);
}

// The pressed look of a scroll part belongs to the window being tracked: a
// bar painted elsewhere meanwhile, or after the tracked window destroyed
// itself in its scroll handler, is drawn up.
TEST_F(NonClientTest, PressedScrollPartStaysWithTheTrackedWindow)
{
    HWND other = topLevel(300, 0, 200, 100, WS_POPUP | WS_VISIBLE | WS_VSCROLL);
    SCROLLINFO si{sizeof si, SIF_RANGE | SIF_PAGE | SIF_POS, 0, 99, 20, 0, 0};
    SetScrollInfo(other, SB_VERT, &si, TRUE);
    ui.pump();
    auto bar = [&] {
        std::vector<COLORREF> px;
        for (int y = 0; y < 100; ++y)
            for (int x = 184; x < 200; ++x)
                px.push_back(ui.pixel(other, x, y));
        return px;
    };
    const std::vector<COLORREF> up = bar();
    auto repaintOther = [&] { RedrawWindow(other, nullptr, nullptr, RDW_FRAME | RDW_INVALIDATE | RDW_UPDATENOW); };

    HWND w = scrolled();
    std::vector<COLORREF> duringTrack;
    ui.press({192, 95});
    ui.then([&] {
        repaintOther();
        duringTrack = bar();
        ui.release({192, 95});
    });
    ui.pump();
    EXPECT_EQ(duringTrack, up);
    EXPECT_EQ(GetCapture(), nullptr);

    // The window goes away in the handler of the first line-down.
    recorder().hooks[w] = [w](UINT m, WPARAM, LPARAM, LRESULT&) {
        if (m == WM_VSCROLL)
            DestroyWindow(w);
        return false;
    };
    ui.click({192, 95});
    ui.pump();
    ASSERT_FALSE(IsWindow(w));
    repaintOther();
    EXPECT_EQ(bar(), up);
}

TEST_F(NonClientTest, ScrollInfoIsClampedToTheRange)
{
    HWND w = scrolled();
    struct Case {
        int pos;
        int expected;
    } cases[] = {{-5, 0}, {50, 50}, {80, 80}, {81, 80}, {1000, 80}};
    for (const Case& c : cases) {
        SetScrollPos(w, SB_VERT, c.pos, FALSE);
        EXPECT_EQ(GetScrollPos(w, SB_VERT), c.expected) << c.pos;
    }
    EXPECT_FALSE(SetScrollPos(reinterpret_cast<HWND>(0x99), SB_VERT, 1, FALSE));
    ShowScrollBar(w, SB_VERT, FALSE);
    RECT cr;
    GetClientRect(w, &cr);
    EXPECT_EQ(cr.right, 200);
}

class CaptionTest : public UserTest {
protected:
    // At (100, 100), 200 x 150: frame 3, caption y 3..21, close box x 179..195, y 5..19.
    HWND captioned()
    {
        HWND w = topLevel(100, 100, 200, 150, WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_VISIBLE);
        ui.pump();
        return w;
    }
};

TEST_F(CaptionTest, DraggingTheCaptionMovesTheWindow)
{
    HWND w = captioned();
    ui.drag({150, 110}, {170, 140});
    ui.pump();
    RECT r;
    GetWindowRect(w, &r);
    EXPECT_EQ(r.left, 120);
    EXPECT_EQ(r.top, 130);
    EXPECT_EQ(ui.host().window(1)->desc.rect.x, 120);  // the host window followed
}

TEST_F(CaptionTest, MoveFromTheSystemMenuGoesByKeyboard)
{
    struct Case {
        UINT last;  // the key that ends the move
        int x, y;
    } cases[] = {{VK_RETURN, 116, 92}, {VK_ESCAPE, 100, 100}};
    for (const Case& c : cases) {
        HWND w = captioned();
        for (UINT vk : {VK_RIGHT, VK_RIGHT, VK_UP, c.last})
            ui.then([this, vk] { ui.key(vk); });
        SendMessageA(w, WM_SYSCOMMAND, SC_MOVE, 0);
        EXPECT_FALSE(ui.stepsPending());
        EXPECT_EQ(GetCapture(), nullptr);
        RECT r;
        GetWindowRect(w, &r);
        EXPECT_EQ(r.left, c.x);
        EXPECT_EQ(r.top, c.y);
        EXPECT_EQ(r.right - r.left, 200);
        DestroyWindow(w);
    }
}

TEST_F(CaptionTest, MoveEndsWhenTheWindowIsHiddenFromInsideIt)
{
    // A dialog that ends while it is being moved by keyboard hides itself;
    // the move must not go on waiting for keys to a window no one sees.
    HWND w = captioned();
    recorder().hooks[w] = [w](UINT msg, WPARAM, LPARAM, LRESULT& out) {
        if (msg != WM_CLOSE)
            return false;
        ShowWindow(w, SW_HIDE);
        out = 0;
        return true;
    };
    ui.then([w] { PostMessageA(w, WM_CLOSE, 0, 0); });
    SendMessageA(w, WM_SYSCOMMAND, SC_MOVE, 0);
    EXPECT_EQ(ui.starvations(), 0);
    EXPECT_EQ(GetCapture(), nullptr);
    EXPECT_TRUE(IsWindow(w));
}

TEST_F(CaptionTest, CloseBoxAltF4AndTheSystemMenuClose)
{
    struct Case {
        const char* how;
        std::function<void(corvane::testing::UiSession&)> act;
    } cases[] = {
        {"close box",
         [](corvane::testing::UiSession& s) {
             s.click({100 + 187, 100 + 12});
         }},
        {"Alt+F4", [](corvane::testing::UiSession& s) { s.key(VK_F4, kAlt); }},
        {"Alt+Space, C",
         [](corvane::testing::UiSession& s) {
             s.key(VK_SPACE, kAlt);
             s.then([&s] { s.key('C'); });
         }},
        {"icon click, Close clicked",
         [](corvane::testing::UiSession& s) {
             s.click({100 + 8, 100 + 10});
             s.then([&s] {
                 HWND menu = s.find("#32768");
                 RECT r;
                 GetWindowRect(menu, &r);
                 s.click({r.left + 20, r.bottom - 10});  // the last item
             });
         }},
    };
    for (const Case& c : cases) {
        HWND w = captioned();
        watch({WM_CLOSE, WM_SYSCOMMAND});
        recorder().clear();
        c.act(ui);
        ui.pump();
        EXPECT_FALSE(IsWindow(w)) << c.how;
        EXPECT_EQ(recorder().of(WM_CLOSE).size(), 1u) << c.how;
        EXPECT_EQ(ui.find("#32768"), nullptr) << c.how;
        EXPECT_EQ(ui.starvations(), 0) << c.how;
    }
}

TEST_F(CaptionTest, ModalFrameWithoutAnIconStartsItsTitleAtTheLeft)
{
    // Title text is white on the active caption; the icon place is x 5..21.
    auto firstTitleColumn = [&](HWND w) {
        POINT client{0, 0};
        ClientToScreen(w, &client);
        RECT r;
        GetWindowRect(w, &r);
        for (int x = 4; x < 60; ++x)
            for (int y = 6; y < 18; ++y)
                if (ui.pixel(w, x - (client.x - r.left), y - (client.y - r.top)) == 0xFFFFFF)
                    return x;
        return -1;
    };
    HWND plain = CreateWindowExA(WS_EX_DLGMODALFRAME, "Rec", "Title", WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_VISIBLE,
                                 100, 100, 200, 150, nullptr, nullptr, nullptr, nullptr);
    ui.pump();
    const int bare = firstTitleColumn(plain);
    EXPECT_GT(bare, 0);
    EXPECT_LT(bare, 12);
    // Clicking where an icon would be opens no system menu.
    ui.click({100 + 8, 100 + 10});
    ui.pump();
    EXPECT_EQ(ui.find("#32768"), nullptr);
}

TEST_F(CaptionTest, SystemMenuItemsAddedByTheProgramArriveAsSysCommands)
{
    HWND w = captioned();
    HMENU sys = GetSystemMenu(w, FALSE);
    ASSERT_TRUE(AppendMenuA(sys, MF_SEPARATOR, 0, nullptr));
    ASSERT_TRUE(AppendMenuA(sys, MF_STRING, 16, "&About..."));
    EXPECT_EQ(GetMenuItemCount(sys), 5);
    watch({WM_SYSCOMMAND});
    ui.key(VK_SPACE, kAlt);
    ui.then([&] {
        ui.key(VK_UP);  // from nothing, Up goes to the last item
        ui.key(VK_RETURN);
    });
    ui.pump();
    auto cmds = recorder().of(WM_SYSCOMMAND);
    ASSERT_EQ(cmds.size(), 2u);
    EXPECT_EQ(cmds[0].wParam & 0xFFF0, SC_KEYMENU);
    EXPECT_EQ(cmds[1].wParam, 16u);
    EXPECT_TRUE(IsWindow(w));
    // Escape closes the menu without a command.
    recorder().clear();
    ui.key(VK_SPACE, kAlt);
    ui.then([&] { ui.key(VK_ESCAPE); });
    ui.pump();
    EXPECT_EQ(recorder().of(WM_SYSCOMMAND).size(), 1u);
}

TEST_F(CaptionTest, TrackPopupMenuPostsTheCommandOrReturnsIt)
{
    HWND w = captioned();
    HMENU m = CreatePopupMenu();
    AppendMenuA(m, MF_STRING, 201, "&Open");
    AppendMenuA(m, MF_STRING | MF_GRAYED, 202, "&Save");
    AppendMenuA(m, MF_SEPARATOR, 0, nullptr);
    AppendMenuA(m, MF_STRING, 203, "&Refresh");
    watch({WM_COMMAND});
    // A grey item ignores its mnemonic; R picks Refresh; the command is posted.
    ui.then([&] {
        ui.key('S');
        ui.key('R');
    });
    EXPECT_TRUE(TrackPopupMenu(m, TPM_LEFTALIGN | TPM_RIGHTBUTTON, 150, 150, 0, w, nullptr));
    ui.pump();
    auto c = recorder().of(WM_COMMAND);
    ASSERT_EQ(c.size(), 1u);
    EXPECT_EQ(LOWORD(c[0].wParam), 203);
    // With TPM_RETURNCMD the id comes back and nothing is posted; a right click selects with TPM_RIGHTBUTTON.
    recorder().clear();
    ui.then([&] { ui.click({160, 150 + 3 + 8}, corvane::host::MouseButton::Right); });
    EXPECT_EQ(TrackPopupMenu(m, TPM_RETURNCMD | TPM_RIGHTBUTTON, 150, 150, 0, w, nullptr), 201);
    ui.pump();
    EXPECT_TRUE(recorder().of(WM_COMMAND).empty());
    // A click outside dismisses it.
    ui.then([&] { ui.click({5, 5}); });
    EXPECT_EQ(TrackPopupMenu(m, TPM_RETURNCMD, 150, 150, 0, w, nullptr), 0);
    EXPECT_FALSE(TrackPopupMenu(m, 0, 0, 0, 0, reinterpret_cast<HWND>(0x77), nullptr));
    DestroyMenu(m);
    EXPECT_FALSE(IsMenu(m));
}

}  // namespace
