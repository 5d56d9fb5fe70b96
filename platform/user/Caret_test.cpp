// The caret: its calls, drawing by inversion, blinking on the clock, and
// painting that never leaves a trail.

#include "platform/user/testing/UserTestSupport.h"

using namespace corvane::user::test;

namespace {

constexpr COLORREF kWhite = RGB(255, 255, 255);
constexpr COLORREF kBlack = RGB(0, 0, 0);

class CaretTest : public UserTest {
protected:
    // A white window, painted and idle, with a 2 x 10 caret at (5, 4), shown.
    HWND withCaret()
    {
        HWND w = topLevel(10, 10, 60, 40);
        ui.pump();
        EXPECT_TRUE(CreateCaret(w, nullptr, 2, 10));
        EXPECT_TRUE(SetCaretPos(5, 4));
        EXPECT_TRUE(ShowCaret(w));
        ui.pump();
        return w;
    }
    // How many pixels of the window's client area are black.
    int blackPixels(HWND w)
    {
        RECT r;
        GetClientRect(w, &r);
        int n = 0;
        for (int y = 0; y < r.bottom; ++y)
            for (int x = 0; x < r.right; ++x)
                n += ui.pixel(w, x, y) == kBlack;
        return n;
    }
};

TEST_F(CaretTest, CallsWithoutACaretOrFromAnotherWindowFail)
{
    HWND a = topLevel(0, 0, 50, 50);
    HWND b = topLevel(60, 0, 50, 50);
    EXPECT_FALSE(ShowCaret(a));
    EXPECT_FALSE(HideCaret(nullptr));
    EXPECT_FALSE(SetCaretPos(1, 1));
    EXPECT_FALSE(DestroyCaret());
    EXPECT_FALSE(CreateCaret(reinterpret_cast<HWND>(0x4321), nullptr, 1, 1));
    EXPECT_FALSE(GetCaretPos(nullptr));

    ASSERT_TRUE(CreateCaret(a, nullptr, 1, 8));
    EXPECT_FALSE(ShowCaret(b));  // only the owner (or null) may show it
    EXPECT_TRUE(SetCaretPos(7, 3));
    POINT p{};
    ASSERT_TRUE(GetCaretPos(&p));
    EXPECT_EQ(p.x, 7);
    EXPECT_EQ(p.y, 3);

    // One caret per thread: a new one replaces the old.
    ASSERT_TRUE(CreateCaret(b, nullptr, 1, 8));
    EXPECT_FALSE(ShowCaret(a));
    EXPECT_TRUE(ShowCaret(b));
    EXPECT_TRUE(DestroyCaret());
    EXPECT_FALSE(DestroyCaret());
}

TEST_F(CaretTest, ShownCaretInvertsItsRectangleAndBlinksOnTheClock)
{
    HWND w = withCaret();
    EXPECT_EQ(ui.pixel(w, 5, 4), kBlack);
    EXPECT_EQ(ui.pixel(w, 6, 13), kBlack);
    EXPECT_EQ(blackPixels(w), 20);
    // The host shows it too.
    POINT s = ui.toScreen(w, 5, 4);
    EXPECT_EQ(ui.screenPixel(s.x, s.y), kBlack);

    ui.advance(GetCaretBlinkTime() - 1);
    EXPECT_EQ(blackPixels(w), 20);
    ui.advance(1);
    EXPECT_EQ(blackPixels(w), 0);
    EXPECT_EQ(ui.screenPixel(s.x, s.y), kWhite);
    ui.advance(GetCaretBlinkTime());
    EXPECT_EQ(blackPixels(w), 20);

    // Moving the caret shows it at once at the new place, and restarts the blink.
    ui.advance(GetCaretBlinkTime());
    ASSERT_EQ(blackPixels(w), 0);
    SetCaretPos(30, 20);
    ui.pump();
    EXPECT_EQ(ui.pixel(w, 30, 20), kBlack);
    EXPECT_EQ(blackPixels(w), 20);

    ASSERT_TRUE(SetCaretBlinkTime(INFINITE));
    ui.advance(5000);
    EXPECT_EQ(blackPixels(w), 20);
    EXPECT_FALSE(SetCaretBlinkTime(0));
}

TEST_F(CaretTest, HideAndShowAreCounted)
{
    HWND w = withCaret();
    EXPECT_TRUE(HideCaret(w));
    EXPECT_TRUE(HideCaret(nullptr));
    ui.pump();
    EXPECT_EQ(blackPixels(w), 0);
    EXPECT_TRUE(ShowCaret(w));
    ui.pump();
    EXPECT_EQ(blackPixels(w), 0);  // hidden twice, shown once
    EXPECT_TRUE(ShowCaret(w));
    ui.pump();
    EXPECT_EQ(blackPixels(w), 20);
    EXPECT_TRUE(ShowCaret(w));  // showing a shown caret keeps it shown once
    EXPECT_TRUE(HideCaret(w));
    ui.pump();
    EXPECT_EQ(blackPixels(w), 0);
}

TEST_F(CaretTest, PaintingUnderTheCaretLeavesNoTrail)
{
    HWND w = withCaret();
    // A procedure that paints its client red, with and without erasing.
    recorder().hooks[w] = [w](UINT m, WPARAM, LPARAM, LRESULT& out) {
        if (m != WM_PAINT)
            return false;
        PAINTSTRUCT ps;
        HDC dc = BeginPaint(w, &ps);
        HBRUSH red = CreateSolidBrush(RGB(255, 0, 0));
        RECT r{0, 0, 60, 40};
        FillRect(dc, &r, red);
        DeleteObject(red);
        EndPaint(w, &ps);
        out = 0;
        return true;
    };
    for (BOOL erase : {TRUE, FALSE}) {
        InvalidateRect(w, nullptr, erase);
        ui.pump();
        EXPECT_EQ(ui.pixel(w, 5, 4), RGB(0, 255, 255));  // red, inverted under the caret
        EXPECT_EQ(ui.pixel(w, 7, 4), RGB(255, 0, 0));
    }
    // Drawing through GetDC while the caret is shown, then moving it: the old place is plain red.
    HDC dc = GetDC(w);
    HBRUSH red = CreateSolidBrush(RGB(255, 0, 0));
    RECT r{0, 0, 10, 10};
    FillRect(dc, &r, red);
    DeleteObject(red);
    ReleaseDC(w, dc);
    SetCaretPos(20, 20);
    ui.pump();
    EXPECT_EQ(ui.pixel(w, 5, 4), RGB(255, 0, 0));
    EXPECT_EQ(ui.pixel(w, 6, 9), RGB(255, 0, 0));
    EXPECT_EQ(ui.pixel(w, 20, 20), RGB(0, 255, 255));
    // A blink and a paint in either phase agree.
    ui.advance(GetCaretBlinkTime());
    InvalidateRect(w, nullptr, TRUE);
    ui.pump();
    EXPECT_EQ(ui.pixel(w, 20, 20), RGB(255, 0, 0));
    ui.advance(GetCaretBlinkTime());
    EXPECT_EQ(ui.pixel(w, 20, 20), RGB(0, 255, 255));
}

TEST_F(CaretTest, CaretIsClippedToItsOwnersVisibleClientArea)
{
    HWND p = topLevel(0, 0, 100, 60);
    HWND c = child(p, 1, 20, 10, 30, 20);
    HWND above = child(p, 2, 40, 10, 20, 20);  // a sibling over the child's right part
    SetWindowPos(above, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
    SetWindowLongA(c, GWL_STYLE, GetWindowLongA(c, GWL_STYLE) | WS_CLIPSIBLINGS);
    ui.pump();
    ASSERT_TRUE(CreateCaret(c, nullptr, 4, 4));
    SetCaretPos(-2, 0);
    ShowCaret(c);
    ui.pump();
    EXPECT_EQ(ui.pixel(c, 0, 0), kBlack);
    EXPECT_EQ(ui.pixel(c, 1, 3), kBlack);
    EXPECT_EQ(ui.pixel(p, 18, 10), kWhite);  // the parent left of the child
    EXPECT_EQ(ui.pixel(p, 19, 10), kWhite);
    SetCaretPos(18, 0);  // half under the sibling
    ui.pump();
    EXPECT_EQ(ui.pixel(c, 19, 0), kBlack);
    EXPECT_EQ(ui.pixel(c, 20, 0), kWhite);
}

TEST_F(CaretTest, BitmapCaretInvertsWhereItsBitmapIsWhite)
{
    HWND w = topLevel(10, 10, 40, 40);
    ui.pump();
    // A 2 x 2 one-bit bitmap: top-left and bottom-right set (rows padded to 16 bits).
    const BYTE bits[] = {0x80, 0, 0x40, 0};
    HBITMAP bm = CreateBitmap(2, 2, 1, 1, bits);
    ASSERT_TRUE(CreateCaret(w, bm, 0, 0));
    DeleteObject(bm);  // the caret keeps its own copy
    SetCaretPos(4, 4);
    ShowCaret(w);
    ui.pump();
    EXPECT_EQ(ui.pixel(w, 4, 4), kBlack);
    EXPECT_EQ(ui.pixel(w, 5, 4), kWhite);
    EXPECT_EQ(ui.pixel(w, 4, 5), kWhite);
    EXPECT_EQ(ui.pixel(w, 5, 5), kBlack);
    EXPECT_EQ(blackPixels(w), 2);
    EXPECT_FALSE(CreateCaret(w, reinterpret_cast<HBITMAP>(0x999), 0, 0));
}

TEST_F(CaretTest, DestroyingTheCaretOrItsOwnerRestoresThePixels)
{
    HWND p = topLevel(0, 0, 100, 60);
    HWND c = child(p, 1, 20, 10, 30, 20);
    ui.pump();
    for (bool destroyWindow : {false, true}) {
        ASSERT_TRUE(CreateCaret(c, nullptr, 3, 5));
        ShowCaret(c);
        ui.pump();
        ASSERT_EQ(ui.pixel(c, 0, 0), kBlack);
        if (destroyWindow) {
            // The child does not cover its place any more; nothing paints the parent white
            // there except the parent's own repaint, which must not find an inverted caret.
            DestroyWindow(c);
            EXPECT_FALSE(ShowCaret(nullptr));
        } else {
            EXPECT_TRUE(DestroyCaret());
        }
        ui.pump();
        EXPECT_EQ(ui.pixel(p, 20, 10), kWhite);
        EXPECT_EQ(ui.pixel(p, 22, 14), kWhite);
    }
}

}  // namespace
