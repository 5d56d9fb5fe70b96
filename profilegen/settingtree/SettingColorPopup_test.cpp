// The colour pop-up as a window: what it opens on, what hovering and keys
// tell the owner, how each way of ending reports, the colour dialog behind
// "More Colors...", its tooltips, its pixels, and that it leaves nothing behind.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/gdi/GdiObjects.h"
#include "settingtree/CSettingColorPopup.h"
#include "settingtree/SettingTreeTestSupport.h"

using settingtree_test::snapshotPath;

namespace {

// One notification the owner received: its STCP_ code and the colour carried in its WPARAM.
struct Message {
    UINT msg;
    COLORREF color;
};
// Kept global because the window procedure has nowhere else to put test state. SetUp clears it,
// and the ending test also clears it for each case.
std::vector<Message> g_messages;

// Owner window procedure. It records the three pop-up notifications and answers them with 1; every
// other message goes to DefWindowProcA.
LRESULT CALLBACK recordingProc(HWND h, UINT m, WPARAM w, LPARAM l)
{
    if (m == STCP_SELCHANGE || m == STCP_SELENDOK || m == STCP_SELENDCANCEL) {
        g_messages.push_back({m, static_cast<COLORREF>(w)});
        return 1;
    }
    return ::DefWindowProcA(h, m, w, l);
}

// Every window there is: the top-level ones and all their descendants.
int CountWindows()
{
    // Walks the top-level windows in z-order and counts each one. For each, EnumChildWindows then
    // adds every descendant to the same counter.
    int n = 0;
    for (HWND top = ::GetTopWindow(nullptr); top; top = ::GetWindow(top, GW_HWNDNEXT)) {
        ++n;
        ::EnumChildWindows(
            top,
            [](HWND, LPARAM q) -> BOOL {
                // The counter arrives through the LPARAM because the lambda has no captures, which
                // lets it convert to a plain callback pointer.
                ++*reinterpret_cast<int*>(q);
                return TRUE;
            },
            reinterpret_cast<LPARAM>(&n));
    }
    return n;
}

constexpr COLORREF kBlue = RGB(0, 0, 255);
constexpr COLORREF kSeaGreen = RGB(60, 179, 113);
constexpr COLORREF kOdd = RGB(1, 2, 3);

class ColorPopup : public ::testing::Test {
public:
    // The owner class is registered only once per process; later tests find it through
    // GetClassInfoA. The owner is 400 x 21, which gives the pop-up a row height to flip above.
    void SetUp() override
    {
        g_messages.clear();
        WNDCLASSA wc{};
        if (!::GetClassInfoA(nullptr, "PopupOwner", &wc)) {
            wc.lpfnWndProc = recordingProc;
            wc.hbrBackground = ::GetSysColorBrush(COLOR_WINDOW);
            wc.lpszClassName = "PopupOwner";
            ::RegisterClassA(&wc);
        }
        owner = ::CreateWindowExA(0, "PopupOwner", "owner", WS_POPUP | WS_VISIBLE, 50, 50, 400, 21, nullptr, nullptr,
                                  nullptr, nullptr);
        ASSERT_TRUE(owner);
        ::SetActiveWindow(owner);
        ::SetFocus(owner);
        // Pumps so activation and focus messages are handled before any test opens the pop-up.
        session.pump();
    }
    // Opens the pop-up at screen point (x, y) with both buttons labelled. hwnd is left null when
    // Open returns null.
    CSettingColorPopup* open(COLORREF initial, int x = 100, int y = 100, COLORREF automatic = RGB(0, 0, 0))
    {
        popup = CSettingColorPopup::Open(x, y, initial, automatic, CWnd::FromHandle(owner), "Automatic",
                                         "More Colors...");
        hwnd = popup ? popup->m_hWnd : nullptr;
        session.pump();
        return popup;
    }
    // A client point of the pop-up that the pointer finds in `cell`.
    POINT over(int cell)
    {
        // Aims at the middle of the cell's client rectangle, converted to screen coordinates
        // because the session moves the pointer in screen space.
        CRect rc = cell == ColorPopupGrid::kAutomaticCell ? popup->GetAutomaticRect()
                   : cell == ColorPopupGrid::kCustomCell  ? popup->GetCustomRect()
                                                          : popup->GetCellRect(cell);
        return session.toScreen(hwnd, rc.left + rc.Width() / 2, rc.top + rc.Height() / 2);
    }
    void hover(int cell)
    {
        session.move(over(cell));
        session.pump();
    }
    // Only the message codes, so a test can compare the order of notifications as one vector.
    std::vector<UINT> codes() const
    {
        std::vector<UINT> out;
        for (const Message& m : g_messages)
            out.push_back(m.msg);
        return out;
    }
    COLORREF px(int x, int y) { return session.pixel(hwnd, x, y); }

    corvane::testing::UiSession session;
    HWND owner = nullptr;
    CSettingColorPopup* popup = nullptr;
    HWND hwnd = nullptr;
};

TEST_F(ColorPopup, OpensOnTheChosenCellAndHoldsTheMouse)
{
    ASSERT_TRUE(open(kBlue));
    EXPECT_EQ(popup->GetChosenCell(), 13);
    EXPECT_EQ(popup->GetHoveredCell(), ColorPopupGrid::kNoCell);
    EXPECT_EQ(::GetCapture(), hwnd);
    EXPECT_TRUE(g_messages.empty());
    CRect wr;
    ::GetWindowRect(hwnd, &wr);
    EXPECT_EQ(wr.TopLeft(), CPoint(100, 100));
    // 148 is 8 columns of 18 pixels plus a 2-pixel margin on each side.
    EXPECT_EQ(wr.Width(), 148);
    // Grid, the buttons and their margins, top to bottom.
    EXPECT_EQ(popup->GetAutomaticRect().top, 2);
    // The layout stacks Automatic at the top margin and 2 pixels above the grid. More Colors...
    // sits 4 pixels below the last row and 4 pixels above the window's bottom.
    EXPECT_EQ(popup->GetCellRect(0).top, popup->GetAutomaticRect().bottom + 2);
    EXPECT_EQ(popup->GetCustomRect().top, popup->GetCellRect(39).bottom + 4);
    EXPECT_EQ(wr.Height(), popup->GetCustomRect().bottom + 4);
}

TEST_F(ColorPopup, NearTheScreensEdgesItMovesLeftAndAboveTheRow)
{
    ASSERT_TRUE(open(kBlue, 1000, 700));
    CRect wr;
    ::GetWindowRect(hwnd, &wr);
    // Relies on a screen 1024 pixels wide: opened at x = 1000, the pop-up is pushed back until its
    // right edge meets the screen's.
    EXPECT_EQ(wr.right, 1024);
    EXPECT_EQ(wr.bottom, 700 - 21);  // its bottom meets the top of the 21-pixel row it opened on
    // Ends the pop-up so it does not outlive the test while holding the mouse.
    session.key(VK_ESCAPE);
    session.pump();
}

TEST_F(ColorPopup, HoveringTellsTheOwnerAtOnce)
{
    // kOdd is in no table entry, so More Colors... is the chosen cell. The distinct automatic
    // colour lets the third notification be told apart from the first two.
    ASSERT_TRUE(open(kOdd, 100, 100, RGB(10, 20, 30)));
    hover(19);
    hover(19);  // the same cell again says nothing
    hover(ColorPopupGrid::kCustomCell);
    hover(ColorPopupGrid::kAutomaticCell);
    ASSERT_EQ(codes(), (std::vector<UINT>{STCP_SELCHANGE, STCP_SELCHANGE, STCP_SELCHANGE}));
    EXPECT_EQ(g_messages[0].color, kSeaGreen);
    EXPECT_EQ(g_messages[1].color, kOdd);  // "More Colors..." offers the initial colour
    EXPECT_EQ(g_messages[2].color, RGB(10, 20, 30));
    EXPECT_EQ(popup->GetCurrentColor(), RGB(10, 20, 30));
    // Keys hover as the pointer does.
    session.key(VK_DOWN);
    session.pump();
    // Down from Automatic leads to cell 0, as KeyTarget defines, so the notification carries
    // black.
    EXPECT_EQ(popup->GetHoveredCell(), 0);
    EXPECT_EQ(g_messages.back().color, RGB(0, 0, 0));
}

TEST_F(ColorPopup, EachWayOfEndingReportsOnceAndGoes)
{
    // Each case gives an action, the single ending code expected, and the colour that ending must
    // carry: the initial blue for cancels, the hovered colour for accepts.
    struct Case {
        const char* what;
        std::function<void(ColorPopup&)> act;
        UINT end;
        COLORREF color;
    } cases[] = {
        {"Enter before any move", [](ColorPopup& t) { t.session.key(VK_RETURN); }, STCP_SELENDOK, kBlue},
        {"Enter after a hover",
         [](ColorPopup& t) {
             t.hover(19);
             t.session.key(VK_RETURN);
         },
         STCP_SELENDOK, kSeaGreen},
        {"Space",
         [](ColorPopup& t) {
             t.hover(19);
             t.session.key(VK_SPACE);
         },
         STCP_SELENDOK, kSeaGreen},
        {"Escape",
         [](ColorPopup& t) {
             t.hover(19);
             t.session.key(VK_ESCAPE);
         },
         STCP_SELENDCANCEL, kBlue},
        {"release inside", [](ColorPopup& t) { t.session.click(t.over(19)); }, STCP_SELENDOK, kSeaGreen},
        {"release outside",
         [](ColorPopup& t) {
             t.hover(19);
             // (600, 600) lies outside a pop-up opened at (100, 100), so this release cancels.
             t.session.click(POINT{600, 600});
         },
         STCP_SELENDCANCEL, kBlue},
        {"application switch",
         [](ColorPopup& t) {
             // WM_ACTIVATEAPP with FALSE tells the window that activation is moving to another
             // application.
             t.hover(19);
             ::SendMessageA(t.hwnd, WM_ACTIVATEAPP, FALSE, 0);
         },
         STCP_SELENDCANCEL, kBlue},
    };
    // Each case opens a fresh pop-up. After its action exactly one message that is not
    // STCP_SELCHANGE must arrive, the window must be gone, and the capture must be released.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        g_messages.clear();
        ASSERT_TRUE(open(kBlue));
        c.act(*this);
        session.pump();
        int ends = 0;
        for (const Message& m : g_messages)
            if (m.msg != STCP_SELCHANGE) {
                ++ends;
                EXPECT_EQ(m.msg, c.end);
                EXPECT_EQ(m.color, c.color);
            }
        EXPECT_EQ(ends, 1);
        EXPECT_FALSE(::IsWindow(hwnd));
        EXPECT_NE(::GetCapture(), hwnd);
    }
}

TEST_F(ColorPopup, MoreColorsAsksTheColourDialog)
{
    // Both outcomes of the colour dialog are run. The dialog is closed without changing its
    // colour, so both the OK end and the Cancel end must carry kOdd.
    for (const bool ok : {true, false}) {
        SCOPED_TRACE(ok ? "OK" : "Cancel");
        g_messages.clear();
        ASSERT_TRUE(open(kOdd));
        EXPECT_EQ(popup->GetChosenCell(), ColorPopupGrid::kCustomCell);
        hover(ColorPopupGrid::kCustomCell);
        bool sawDialog = false;
        // The callback runs while the dialog is up. It checks the active window's title and the
        // pop-up's flag, then posts the button press that closes the dialog.
        session.then([&] {
            HWND dialog = ::GetActiveWindow();
            char title[32] = {};
            ::GetWindowTextA(dialog, title, sizeof title);
            sawDialog = std::string(title) == "Color" && popup->IsColorDialogOpen();
            ::PostMessageA(dialog, WM_COMMAND, ok ? IDOK : IDCANCEL, 0);
        });
        session.key(VK_RETURN);
        session.pump();
        EXPECT_TRUE(sawDialog);
        ASSERT_EQ(codes(), (std::vector<UINT>{STCP_SELCHANGE, ok ? STCP_SELENDOK : STCP_SELENDCANCEL}));
        EXPECT_EQ(g_messages.back().color, kOdd);
        EXPECT_FALSE(::IsWindow(hwnd));
    }
}

TEST_F(ColorPopup, WhileTheDialogIsOpenOnlyAnAbandonmentEndsItAndItGoesOnce)
{
    ASSERT_TRUE(open(kOdd));
    hover(ColorPopupGrid::kCustomCell);
    int dialogs = 0;
    bool aliveAfterCancel = false;
    bool mainDisabled = false;
    session.then([&] {
        HWND dialog = ::GetActiveWindow();
        // The owner must be disabled while the dialog is modal; the test checks afterwards that it
        // is enabled again.
        mainDisabled = !::IsWindowEnabled(owner);
        // A second accept (key and click) opens no second dialog...
        ::SendMessageA(hwnd, WM_KEYDOWN, VK_RETURN, 0);
        ::SendMessageA(hwnd, WM_LBUTTONUP, 0, MAKELPARAM(20, 40));
        // Had either message opened another dialog, that dialog would now be the active window.
        HWND other = ::GetActiveWindow();
        dialogs = other == dialog ? 1 : 2;
        // ...and an application switch reports the abandonment but leaves the
        // pop-up (and the dialog's loop) alive.
        ::SendMessageA(hwnd, WM_ACTIVATEAPP, FALSE, 0);
        // The abandonment must release the capture but keep the window until the dialog returns.
        aliveAfterCancel = ::IsWindow(hwnd) && ::GetCapture() != hwnd;
        ::PostMessageA(dialog, WM_COMMAND, IDOK, 0);
    });
    session.key(VK_RETURN);
    session.pump();
    EXPECT_EQ(dialogs, 1);
    EXPECT_TRUE(aliveAfterCancel);
    EXPECT_TRUE(mainDisabled);
    EXPECT_TRUE(::IsWindowEnabled(owner));
    // Only one ending despite the later IDOK: the abandonment has already reported, and the pop-up
    // ends only once.
    EXPECT_EQ(codes(), (std::vector<UINT>{STCP_SELCHANGE, STCP_SELENDCANCEL}));
    EXPECT_FALSE(::IsWindow(hwnd));
}

TEST_F(ColorPopup, EveryCellHasItsNameAsTooltip)
{
    ASSERT_TRUE(open(kBlue));
    CToolTipCtrl* tip = popup->GetToolTip();
    ASSERT_TRUE(tip->m_hWnd);
    // 40 tools, one per grid cell. The two buttons have none.
    EXPECT_EQ(tip->GetToolCount(), 40);
    const unsigned delay = static_cast<unsigned>(tip->GetDelayTime(TTDT_INITIAL));
    // The tip is as wide as its text: measure each name with the tip's font.
    HDC dc = ::GetDC(tip->m_hWnd);
    auto font = reinterpret_cast<HFONT>(tip->SendMessage(WM_GETFONT));
    ::SelectObject(dc, font ? static_cast<HGDIOBJ>(font) : ::GetStockObject(DEFAULT_GUI_FONT));
    for (int i = 0; i < ColorPopupGrid::kColorCount; ++i) {
        SCOPED_TRACE(ColorPopupGrid::At(i).name);
        hover(i);
        // Advancing the session by the tip's initial delay is what lets the tip appear over each
        // hovered cell.
        session.advance(delay);
        ASSERT_TRUE(::IsWindowVisible(tip->m_hWnd));
        // The very wide start rectangle lets DT_CALCRECT measure the name as one line; calc.right
        // becomes its text width.
        RECT calc{0, 0, 1 << 14, 0};
        const std::string name = ColorPopupGrid::At(i).name;
        ::DrawTextA(dc, name.data(), static_cast<int>(name.size()), &calc, DT_SINGLELINE | DT_CALCRECT | DT_LEFT);
        CRect shown;
        ::GetWindowRect(tip->m_hWnd, &shown);
        // The tip must be exactly the text width plus a fixed 10 pixels, written as 2 * 4 + 2.
        EXPECT_EQ(shown.Width(), calc.right + 2 * 4 + 2);
    }
    ::ReleaseDC(tip->m_hWnd, dc);
    session.key(VK_ESCAPE);
    session.pump();
}

TEST_F(ColorPopup, CellsDrawHoverChoiceAndSwatch)
{
    ASSERT_TRUE(open(kBlue));
    // The expected colours are literal values, so these pixel checks rely on this exact colour
    // scheme.
    const COLORREF face = RGB(212, 208, 200), shadow = RGB(128, 128, 128), white = RGB(255, 255, 255);
    // Chosen, not hovered: sunken outer edge over the halftone.
    const CRect chosen = popup->GetCellRect(13);
    EXPECT_EQ(px(chosen.left, chosen.top), shadow);
    EXPECT_EQ(px(chosen.right - 1, chosen.bottom - 1), white);
    const COLORREF h1 = px(chosen.left + 1, chosen.top + 1), h2 = px(chosen.left + 2, chosen.top + 1);
    EXPECT_NE(h1, h2);
    // A halftone alternates pixel by pixel, so two neighbours differ and are white and face in
    // either order.
    EXPECT_TRUE((h1 == white && h2 == face) || (h1 == face && h2 == white));
    // The 12 x 12 swatch with its shadow outline.
    EXPECT_EQ(px(chosen.left + 3, chosen.top + 3), shadow);
    EXPECT_EQ(px(chosen.left + 4, chosen.top + 4), kBlue);
    // Example: in an 18-pixel cell the outline runs from left + 3 to right - 4, which is 12
    // pixels, with the colour filling the inside.
    EXPECT_EQ(px(chosen.right - 4, chosen.bottom - 4), shadow);
    EXPECT_EQ(px(chosen.right - 5, chosen.bottom - 5), kBlue);
    // Another cell, hovered: raised inner edge on button face.
    hover(19);
    const CRect hot = popup->GetCellRect(19);
    EXPECT_EQ(px(hot.left, hot.top), white);
    EXPECT_EQ(px(hot.right - 1, hot.bottom - 1), shadow);
    EXPECT_EQ(px(hot.left + 1, hot.top + 1), face);
    EXPECT_EQ(px(hot.left + 6, hot.top + 6), kSeaGreen);
    // A plain cell: face, no edge.
    const CRect plain = popup->GetCellRect(0);
    EXPECT_EQ(px(plain.left, plain.top), face);
    // The raised window edge.
    CRect client;
    ::GetClientRect(hwnd, &client);
    // The bottom-right client corner must be the outermost, darkest line of the raised window
    // edge.
    EXPECT_EQ(px(client.right - 1, client.bottom - 1), RGB(64, 64, 64));
    session.key(VK_ESCAPE);
    session.pump();
}

TEST_F(ColorPopup, AutomaticChosenIsSunkenOnHalftone)
{
    // Both the initial colour and the automatic colour are black, so FindChosenCell picks the
    // Automatic button over cell 0.
    ASSERT_TRUE(open(RGB(0, 0, 0)));
    ASSERT_EQ(popup->GetChosenCell(), ColorPopupGrid::kAutomaticCell);
    CRect inner = popup->GetAutomaticRect();
    inner.DeflateRect(1, 1);
    EXPECT_EQ(px(inner.left, inner.top), RGB(128, 128, 128));
    EXPECT_EQ(px(inner.right - 1, inner.bottom - 1), RGB(255, 255, 255));
    EXPECT_NE(px(inner.left + 1, inner.top + 1), px(inner.left + 2, inner.top + 1));
    // The sample swatch in the automatic colour.
    EXPECT_EQ(px(inner.left + 3 + 3 + 2, inner.top + 2 + 3 + 2), RGB(0, 0, 0));
    // Black is also cell 0, which is not marked.
    const CRect cell0 = popup->GetCellRect(0);
    EXPECT_EQ(px(cell0.left, cell0.top), RGB(212, 208, 200));
    session.key(VK_ESCAPE);
    session.pump();
}

TEST_F(ColorPopup, AHundredOpenAndCloseCyclesLeaveNothingBehind)
{
    // Warm up once: classes, fonts and cached brushes are made on first use.
    ASSERT_TRUE(open(kBlue));
    session.key(VK_ESCAPE);
    session.pump();
    // The baseline is taken after the warm-up, so objects made once are not counted as left
    // behind.
    const std::size_t gdiBefore = corvane::gdi::GdiObjects::liveCount();
    const int windowsBefore = CountWindows();
    for (int i = 0; i < 100; ++i) {
        // Cycles alternate a listed and an unlisted initial colour and hover across all 40 cells.
        // Every third cycle, starting with the first, ends with Return; the rest end with Escape.
        ASSERT_TRUE(open(i % 2 ? kBlue : kOdd));
        hover(i % 40);
        session.key(i % 3 ? VK_ESCAPE : VK_RETURN);
        session.pump();
        ASSERT_FALSE(::IsWindow(hwnd));
    }
    EXPECT_EQ(corvane::gdi::GdiObjects::liveCount(), gdiBefore);
    EXPECT_EQ(CountWindows(), windowsBefore);
}

}  // namespace
