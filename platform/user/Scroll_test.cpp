// Scrolling moves pixels and invalidates only what it uncovers; the work area.

#include "platform/gdi/TextApi.h"
#include "platform/user/testing/UserTestSupport.h"

using namespace corvane::user::test;

namespace {

constexpr COLORREF kRed = RGB(255, 0, 0);
constexpr COLORREF kWhite = RGB(255, 255, 255);

class ScrollTest : public UserTest {
protected:
    // A white 100 x 60 window with a red square at (10, 10)-(20, 20), painted.
    HWND painted()
    {
        HWND w = topLevel(50, 50, 100, 60);
        ui.pump();
        HDC dc = GetDC(w);
        HBRUSH red = CreateSolidBrush(kRed);
        RECT r{10, 10, 20, 20};
        FillRect(dc, &r, red);
        DeleteObject(red);
        ReleaseDC(w, dc);
        return w;
    }
};

TEST_F(ScrollTest, PixelsMoveAndOnlyTheUncoveredStripIsInvalidated)
{
    HWND w = painted();
    HRGN rgn = CreateRectRgn(0, 0, 0, 0);
    RECT uncovered{};
    EXPECT_EQ(ScrollWindowEx(w, 0, -5, nullptr, nullptr, rgn, &uncovered, SW_INVALIDATE | SW_ERASE), SIMPLEREGION);
    // Moved without any paint.
    EXPECT_EQ(ui.pixel(w, 10, 5), kRed);
    EXPECT_EQ(ui.pixel(w, 19, 14), kRed);
    EXPECT_EQ(ui.pixel(w, 10, 15), kWhite);
    EXPECT_EQ(uncovered.top, 55);
    EXPECT_EQ(uncovered.bottom, 60);
    EXPECT_EQ(uncovered.left, 0);
    EXPECT_EQ(uncovered.right, 100);
    RECT upd{};
    ASSERT_TRUE(GetUpdateRect(w, &upd, FALSE));
    EXPECT_TRUE(EqualRect(&upd, &uncovered));
    RECT box{};
    EXPECT_EQ(GetRgnBox(rgn, &box), SIMPLEREGION);
    EXPECT_TRUE(EqualRect(&box, &uncovered));
    DeleteObject(rgn);
    ui.pump();
    EXPECT_EQ(ui.pixel(w, 10, 5), kRed);  // the repaint left the moved pixels alone

    // Without SW_INVALIDATE nothing is queued; a scroll rectangle and a clip limit the move.
    RECT part{0, 0, 15, 60};
    RECT clip{0, 0, 15, 30};
    EXPECT_NE(ScrollWindowEx(w, 3, 0, &part, &clip, nullptr, nullptr, 0), ERROR);
    EXPECT_FALSE(GetUpdateRect(w, nullptr, FALSE));
    EXPECT_EQ(ui.pixel(w, 14, 5), kRed);  // moved inside the clip
    EXPECT_EQ(ui.pixel(w, 15, 5), kRed);  // outside the scroll rectangle: untouched
    EXPECT_EQ(ui.pixel(w, 18, 5), kRed);
    EXPECT_EQ(ScrollWindowEx(reinterpret_cast<HWND>(0x42), 0, 1, nullptr, nullptr, nullptr, nullptr, 0), ERROR);
}

TEST_F(ScrollTest, ScrollWindowCarriesChildrenAndTheCaret)
{
    HWND w = painted();
    HWND c = child(w, 1, 30, 30, 10, 10);
    ASSERT_TRUE(CreateCaret(w, nullptr, 1, 5));
    SetCaretPos(50, 40);
    ui.pump();
    ASSERT_TRUE(ScrollWindow(w, 0, -10, nullptr, nullptr));
    RECT cr;
    GetWindowRect(c, &cr);
    POINT p{cr.left, cr.top};
    ScreenToClient(w, &p);
    EXPECT_EQ(p.y, 20);
    POINT caret{};
    GetCaretPos(&caret);
    EXPECT_EQ(caret.y, 30);
    ui.pump();
    EXPECT_EQ(ui.pixel(w, 10, 0), kRed);
    EXPECT_EQ(ui.pixel(w, 10, 55), kWhite);
}

TEST_F(ScrollTest, WorkAreaIsTheWholeScreen)
{
    RECT r{1, 1, 1, 1};
    ASSERT_TRUE(SystemParametersInfoA(SPI_GETWORKAREA, 0, &r, 0));
    EXPECT_EQ(r.left, 0);
    EXPECT_EQ(r.top, 0);
    EXPECT_EQ(r.right, 800);
    EXPECT_EQ(r.bottom, 600);
    EXPECT_FALSE(SystemParametersInfoA(SPI_GETWORKAREA, 0, nullptr, 0));
}

}  // namespace
