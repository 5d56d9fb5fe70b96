// The tooltip control on the virtual clock: hover delay, hiding, callbacks,
// tool changes, its colours and that it never takes the focus.

#include "platform/controls/ControlsApi.h"
#include "platform/gdi/GdiApi.h"
#include "platform/testing/UiSession.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

namespace {

// Every WM_NOTIFY code the owner receives, in arrival order; SetUp clears it so each test sees
// only its own notifications.
std::vector<UINT> g_notifyCodes;
// The text the owner writes back for TTN_GETDISPINFOA; clearing it makes the callback answer
// empty, and SetUp restores it for the next test.
std::string g_callbackText = "from the owner";

// Rectangle tools without TTF_SUBCLASS only learn about the mouse through TTM_RELAYEVENT, so the
// owner relays its own moves and left-button presses to the tip kept in its GWLP_USERDATA.
LRESULT ownerProc(HWND h, UINT m, WPARAM w, LPARAM l)
{
    if (m == WM_NOTIFY) {
        auto* hdr = reinterpret_cast<NMHDR*>(l);
        g_notifyCodes.push_back(hdr->code);
        if (hdr->code == TTN_GETDISPINFOA) {
            auto* info = reinterpret_cast<NMTTDISPINFOA*>(l);
            // At most one byte less than the buffer is copied, so the terminator the control
            // zero-fills stays in place; an empty g_callbackText leaves szText empty, and the
            // control then shows no tip.
            std::strncpy(info->szText, g_callbackText.c_str(), sizeof info->szText - 1);
        }
        return 0;
    }
    if (m == WM_MOUSEMOVE || m == WM_LBUTTONDOWN) {
        // The relay reads only the window, message and lParam, so the time and point are left
        // zero.
        MSG msg{h, m, w, l, 0, {}};
        // GWLP_USERDATA is set only after the tip exists, so messages that arrive during creation
        // find zero here and are not relayed.
        HWND tip = reinterpret_cast<HWND>(GetWindowLongPtrA(h, GWLP_USERDATA));
        if (tip)
            SendMessageA(tip, TTM_RELAYEVENT, 0, reinterpret_cast<LPARAM>(&msg));
    }
    return DefWindowProcA(h, m, w, l);
}

class TooltipWindow : public ::testing::Test {
protected:
    void SetUp() override
    {
        g_notifyCodes.clear();
        g_callbackText = "from the owner";
        WNDCLASSA wc{};
        wc.lpfnWndProc = ownerProc;
        wc.hbrBackground = GetSysColorBrush(COLOR_BTNFACE);
        wc.lpszClassName = "TipOwner";
        RegisterClassA(&wc);
        owner = CreateWindowExA(0, "TipOwner", "owner", WS_POPUP | WS_VISIBLE, 50, 50, 300, 200, nullptr, nullptr,
                                nullptr, nullptr);
        ASSERT_TRUE(owner);
        // The tip is created with zero size; each time it shows, it is sized to its text.
        tip = CreateWindowExA(WS_EX_TOPMOST, TOOLTIPS_CLASSA, "", WS_POPUP | TTS_ALWAYSTIP, 0, 0, 0, 0, owner, nullptr,
                              nullptr, nullptr);
        ASSERT_TRUE(tip);
        // From here on, ownerProc forwards the owner's mouse messages to this tip.
        SetWindowLongPtrA(owner, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(tip));
        // Every test starts with two tools: tool 1 with fixed text and tool 2 whose text comes
        // from the owner's callback.
        addTool(1, RECT{10, 10, 110, 60}, const_cast<char*>("Plain tool"));
        addTool(2, RECT{150, 10, 250, 60}, LPSTR_TEXTCALLBACKA);
        // The owner holds the activation and the focus, so a later test can check that showing the
        // tip takes neither.
        SetActiveWindow(owner);
        SetFocus(owner);
        ui.pump();
    }
    BOOL addTool(UINT_PTR id, RECT r, LPSTR text)
    {
        TOOLINFOA ti{};
        ti.cbSize = sizeof ti;
        ti.hwnd = owner;
        ti.uId = id;
        ti.rect = r;
        ti.lpszText = text;
        return static_cast<BOOL>(SendMessageA(tip, TTM_ADDTOOLA, 0, reinterpret_cast<LPARAM>(&ti)));
    }
    // Names a tool only by window and id, which is all TTM_NEWTOOLRECTA, TTM_UPDATETIPTEXTA and
    // TTM_DELTOOLA use to find it.
    TOOLINFOA tool(UINT_PTR id)
    {
        TOOLINFOA ti{};
        ti.cbSize = sizeof ti;
        ti.hwnd = owner;
        ti.uId = id;
        return ti;
    }
    void hover(int x, int y)
    {
        ui.move(ui.toScreen(owner, x, y));
        ui.pump();
    }
    bool shown() const { return IsWindowVisible(tip) != 0; }

    corvane::testing::UiSession ui;
    HWND owner = nullptr;
    HWND tip = nullptr;
};

TEST_F(TooltipWindow, ShowsAfterTheHoverDelayAndHidesOnLeaveClickOrTimeout)
{
    // The default delay is derived from the double-click time; it must exceed 10 so the "just
    // before" step advances by a positive amount.
    const int initial = static_cast<int>(SendMessageA(tip, TTM_GETDELAYTIME, TTDT_INITIAL, 0));
    ASSERT_GT(initial, 10);
    struct Step {
        const char* what;
        std::function<void()> act;
        bool shown;
    };
    // Each step starts from the state the previous one left behind, so the order of the steps
    // matters.
    const Step steps[] = {
        {"entering a tool starts the delay", [&] { hover(20, 20); }, false},
        {"just before the delay", [&] { ui.advance(initial - 10); }, false},
        {"the delay has passed", [&] { ui.advance(10); }, true},
        {"moving within the tool keeps it",
         [&] {
             // The tool under the pointer does not change, so the control keeps the tip and
             // restarts no timer.
             hover(40, 30);
             ui.advance(50);
         },
         true},
        {"leaving the tool hides it", [&] { hover(120, 100); }, false},
        {"back over the tool",
         [&] {
             hover(20, 20);
             ui.advance(initial);
         },
         true},
        {"a click hides it",
         [&] {
             // The relayed click hides the tip and marks it suppressed for this tool.
             ui.clickAt(owner, 20, 20);
             ui.pump();
         },
         false},
        {"and it stays hidden over the same tool",
         [&] {
             // While the tip is suppressed, moves over the same tool are ignored, so even twice
             // the delay brings nothing.
             hover(22, 22);
             ui.advance(initial * 2);
         },
         false},
        {"another tool shows after the delay",
         [&] {
             // A different tool clears the suppression; tool 2 gets its text from the owner's
             // callback.
             hover(160, 20);
             ui.advance(initial);
         },
         true},
        {"the pointer leaves without a relayed move",
         [&] {
             // Screen point (5, 5) lies outside the owner, so no move is relayed; only the leave
             // timer, polling every 100 ms, notices, and 200 ms covers at least one poll.
             ui.move(POINT{5, 5});
             ui.advance(200);
         },
         false},
        {"again over a tool",
         [&] {
             hover(20, 20);
             // Waiting the full initial delay also covers the shorter reshow delay that applies
             // when a tip was hidden only moments ago.
             ui.advance(initial);
         },
         true},
        {"the auto-pop time hides it",
         [&] { ui.advance(static_cast<unsigned>(SendMessageA(tip, TTM_GETDELAYTIME, TTDT_AUTOPOP, 0))); }, false},
        {"a deactivated control shows nothing",
         [&] {
             // While the control is inactive, entering a tool starts no timer.
             SendMessageA(tip, TTM_ACTIVATE, FALSE, 0);
             hover(160, 20);
             ui.advance(initial * 2);
         },
         false},
        {"reactivated",
         [&] {
             // Reactivating restarts nothing by itself; the next hover starts the delay.
             SendMessageA(tip, TTM_ACTIVATE, TRUE, 0);
             hover(20, 20);
             ui.advance(initial);
         },
         true},
        {"TTM_POP hides it",
         [&] {
             SendMessageA(tip, TTM_POP, 0, 0);
             ui.pump();
         },
         false},
    };
    for (const Step& st : steps) {
        SCOPED_TRACE(st.what);
        st.act();
        EXPECT_EQ(shown(), st.shown);
    }
}

TEST_F(TooltipWindow, CallbackTextToolChangesAndWidth)
{
    // The low word is read as a signed short, so this sets only the initial delay, to 100 ms.
    SendMessageA(tip, TTM_SETDELAYTIME, TTDT_INITIAL, MAKELPARAM(100, 0));
    hover(160, 20);
    ui.advance(100);
    ASSERT_TRUE(shown());
    // Showing the callback tool first asks the owner for its text and then announces TTN_SHOW.
    EXPECT_NE(std::find(g_notifyCodes.begin(), g_notifyCodes.end(), TTN_GETDISPINFOA), g_notifyCodes.end());
    EXPECT_NE(std::find(g_notifyCodes.begin(), g_notifyCodes.end(), TTN_SHOW), g_notifyCodes.end());
    RECT one;
    GetWindowRect(tip, &one);
    POINT cursor = ui.toScreen(owner, 160, 20);
    // Without TTF_CENTERTIP, the tip is placed 20 pixels below the pointer, unless the screen has
    // no room there.
    EXPECT_GT(one.top, cursor.y);  // below the pointer

    // An empty answer shows no tip at all.
    g_callbackText.clear();
    // Leaving the tool and coming back restarts the delay, so the owner is asked again, and its
    // empty answer means no tip.
    hover(120, 100);
    hover(160, 20);
    ui.advance(500);
    EXPECT_FALSE(shown());

    // A moved tool rectangle and a new text.
    TOOLINFOA ti = tool(1);
    // Tool 1 moves down to y 100–150, so (20, 20) is no longer over any tool.
    ti.rect = RECT{10, 100, 110, 150};
    SendMessageA(tip, TTM_NEWTOOLRECTA, 0, reinterpret_cast<LPARAM>(&ti));
    hover(20, 20);
    ui.advance(500);
    EXPECT_FALSE(shown());
    ti.lpszText = const_cast<char*>("A much longer text that wraps when a maximum width is set");
    SendMessageA(tip, TTM_UPDATETIPTEXTA, 0, reinterpret_cast<LPARAM>(&ti));
    hover(20, 110);
    ui.advance(100);
    ASSERT_TRUE(shown());
    RECT wide;
    GetWindowRect(tip, &wide);
    // The previous maximum width, -1, meant one unwrapped line; 120 turns on word wrap with a text
    // width of 120 - 2*4 - 2 = 110.
    EXPECT_EQ(SendMessageA(tip, TTM_SETMAXTIPWIDTH, 0, 120), -1);
    // Sending the text again while the tip is shown lays it out once more at the new width.
    SendMessageA(tip, TTM_UPDATETIPTEXTA, 0, reinterpret_cast<LPARAM>(&ti));
    ui.pump();
    RECT narrow;
    GetWindowRect(tip, &narrow);
    EXPECT_LE(narrow.right - narrow.left, 120);
    // The wrapped text must span at least three lines of the single-line height.
    EXPECT_GT(narrow.bottom - narrow.top, (wide.bottom - wide.top) * 2);

    // Deleting the shown tool hides the tip; the same window, id and
    // rectangle twice is one tool.
    SendMessageA(tip, TTM_DELTOOLA, 0, reinterpret_cast<LPARAM>(&ti));
    EXPECT_FALSE(shown());
    // Tool 1 is gone; tool 2 from SetUp remains.
    EXPECT_EQ(SendMessageA(tip, TTM_GETTOOLCOUNT, 0, 0), 1);
    // Same window, id and rectangle as tool 2, so it is rejected despite the different text.
    EXPECT_FALSE(addTool(2, RECT{150, 10, 250, 60}, const_cast<char*>("again")));
    // A null text is accepted; such a tool has no text and no callback, so it never shows a tip.
    EXPECT_TRUE(addTool(3, RECT{0, 0, 5, 5}, nullptr));
}

TEST_F(TooltipWindow, ToolsSharingAWindowAndIdAreFoundByTheirRectangles)
{
    // A row of cells, all tool id 7 of the owner, each with its own text.
    const char* names[] = {"First", "Second", "Third"};
    // Equal window and id but different rectangles do not count as duplicates, so all three cells
    // are added.
    for (int i = 0; i < 3; ++i)
        ASSERT_TRUE(addTool(7, RECT{10 + 30 * i, 100, 40 + 30 * i, 130}, const_cast<char*>(names[i])));
    // The two tools from SetUp plus the three cells.
    EXPECT_EQ(SendMessageA(tip, TTM_GETTOOLCOUNT, 0, 0), 5);
    const int initial = static_cast<int>(SendMessageA(tip, TTM_GETDELAYTIME, TTDT_INITIAL, 0));
    std::vector<RECT> sizes;
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(names[i]);
        // Each cell is a different tool index, so the delay restarts and the tip shows that cell's
        // own text.
        hover(20 + 30 * i, 110);
        ui.advance(initial);
        ASSERT_TRUE(shown());
        RECT rc;
        GetWindowRect(tip, &rc);
        sizes.push_back(rc);
    }
    // Each cell showed its own text: "Second" is the widest of the three.
    EXPECT_GT(sizes[1].right - sizes[1].left, sizes[0].right - sizes[0].left);
    EXPECT_GT(sizes[1].right - sizes[1].left, sizes[2].right - sizes[2].left);
}

TEST_F(TooltipWindow, WholeWindowToolsBySubclassing)
{
    HWND button = CreateWindowExA(0, "Button", "Go", WS_CHILD | WS_VISIBLE, 20, 120, 60, 24, owner, nullptr, nullptr,
                                  nullptr);
    TOOLINFOA ti{};
    ti.cbSize = sizeof ti;
    // uId carries the button handle; TTF_SUBCLASS makes the control hook the button's window
    // procedure, because the button's mouse messages never pass through ownerProc.
    ti.uFlags = TTF_IDISHWND | TTF_SUBCLASS;
    ti.hwnd = owner;
    ti.uId = reinterpret_cast<UINT_PTR>(button);
    ti.lpszText = const_cast<char*>("Starts it");
    ASSERT_TRUE(SendMessageA(tip, TTM_ADDTOOLA, 0, reinterpret_cast<LPARAM>(&ti)));
    // Point (30, 130) in the owner is outside both rectangle tools, so the whole-window button
    // tool is the one found.
    ui.move(ui.toScreen(button, 10, 10));
    ui.pump();
    ui.advance(static_cast<unsigned>(SendMessageA(tip, TTM_GETDELAYTIME, TTDT_INITIAL, 0)));
    EXPECT_TRUE(shown());
    ui.clickAt(button, 10, 10);  // the subclassed button relays its own click
    ui.pump();
    EXPECT_FALSE(shown());
    DestroyWindow(button);  // the subclass goes with the window
    ui.pump();
}

TEST_F(TooltipWindow, TopmostPopupInTooltipColoursThatNeverTakesTheFocus)
{
    hover(20, 20);
    ui.advance(static_cast<unsigned>(SendMessageA(tip, TTM_GETDELAYTIME, TTDT_INITIAL, 0)));
    ASSERT_TRUE(shown());
    // The tip refuses mouse activation, is shown with SWP_NOACTIVATE and hands the focus back, so
    // the owner keeps both.
    EXPECT_EQ(GetFocus(), owner);
    EXPECT_EQ(GetActiveWindow(), owner);
    EXPECT_TRUE(GetWindowLongA(tip, GWL_STYLE) & static_cast<LONG>(WS_POPUP));
    EXPECT_TRUE(GetWindowLongA(tip, GWL_EXSTYLE) & static_cast<LONG>(WS_EX_TOPMOST));
    RECT rc;
    GetClientRect(tip, &rc);
    // Both corners lie on the one-pixel black frame.
    EXPECT_EQ(ui.pixel(tip, 0, 0), RGB(0, 0, 0));
    EXPECT_EQ(ui.pixel(tip, rc.right - 1, rc.bottom - 1), RGB(0, 0, 0));
    // This point is inside the frame but in the margin before the text, so it shows only the
    // background brush.
    EXPECT_EQ(ui.pixel(tip, 2, 2), RGB(255, 255, 225));
    int dark = 0;
    // Inside the frame, pixels with a low green value are counted as text pixels.
    for (int x = 1; x < rc.right - 1; ++x)
        for (int y = 1; y < rc.bottom - 1; ++y)
            dark += GetGValue(ui.pixel(tip, x, y)) < 100;
    EXPECT_GT(dark, 4);  // the text is drawn in the info text colour
    // A click on the tip itself goes through to the window under it.
    RECT wr;
    GetWindowRect(tip, &wr);
    // The tip answers HTTRANSPARENT wherever the point lies, so clicks reach the window beneath.
    EXPECT_EQ(SendMessageA(tip, WM_NCHITTEST, 0, MAKELPARAM(wr.left + 2, wr.top + 2)), HTTRANSPARENT);
    ui.snapshot(tip, std::string(CORVANE_SNAPSHOT_DIR) + "/controls-tooltip.png");
}

}  // namespace
