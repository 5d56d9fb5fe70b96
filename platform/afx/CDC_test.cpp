#include "platform/afx/CDC.h"

#include <gtest/gtest.h>

namespace {

// A 32-bit memory DC of the given size filled with white, through the wrappers.
struct Canvas {
    Canvas(int w, int h)
    {
        dc.CreateCompatibleDC(nullptr);
        bitmap.CreateBitmap(w, h, 1, 32, nullptr);
        // The handle, not the wrapper: a temporary wrapper would not survive
        // AfxDeleteTempObjects in the tests below.
        old = dc.SelectObject(&bitmap)->m_hObject;
        dc.FillSolidRect(0, 0, w, h, RGB(255, 255, 255));
    }
    ~Canvas() { dc.SelectObject(old); }
    CDC dc;
    CBitmap bitmap;
    HGDIOBJ old = nullptr;
};

TEST(CDCTest, FillSolidRectAndDraw3dRectPixels)
{
    Canvas c(20, 20);
    c.dc.FillSolidRect(CRect(2, 2, 6, 5), RGB(10, 20, 30));
    EXPECT_EQ(c.dc.GetPixel(2, 2), RGB(10, 20, 30));
    EXPECT_EQ(c.dc.GetPixel(5, 4), RGB(10, 20, 30));
    EXPECT_EQ(c.dc.GetPixel(6, 4), RGB(255, 255, 255));
    EXPECT_EQ(c.dc.GetPixel(5, 5), RGB(255, 255, 255));
    // The fill colour stays the background colour, as code relying on it expects.
    EXPECT_EQ(c.dc.GetBkColor(), RGB(10, 20, 30));

    const COLORREF tl = RGB(255, 0, 0), br = RGB(0, 0, 255);
    c.dc.Draw3dRect(CRect(10, 10, 15, 14), tl, br);
    EXPECT_EQ(c.dc.GetPixel(10, 10), tl);
    EXPECT_EQ(c.dc.GetPixel(13, 10), tl);
    EXPECT_EQ(c.dc.GetPixel(10, 12), tl);
    // The far corners belong to the bottom-right colour.
    EXPECT_EQ(c.dc.GetPixel(14, 10), br);
    EXPECT_EQ(c.dc.GetPixel(10, 13), br);
    EXPECT_EQ(c.dc.GetPixel(14, 13), br);
    EXPECT_EQ(c.dc.GetPixel(12, 12), RGB(255, 255, 255));  // inside untouched
}

TEST(CDCTest, SelectObjectReturnsThePreviousWrapper)
{
    Canvas c(4, 4);
    CPen red(PS_SOLID, 1, RGB(255, 0, 0));
    CPen blue(PS_SOLID, 1, RGB(0, 0, 255));
    CPen* original = c.dc.SelectObject(&red);
    ASSERT_NE(original, nullptr);
    EXPECT_NE(original->m_hObject, nullptr);
    // The pen the framework object owns comes back as that object.
    EXPECT_EQ(c.dc.SelectObject(&blue), &red);
    EXPECT_EQ(c.dc.SelectObject(original), &blue);

    // A handle no object owns comes back as a temporary of the right kind
    // that does not destroy the handle.
    CGdiObject* previous = c.dc.SelectStockObject(BLACK_BRUSH);
    ASSERT_NE(previous, nullptr);
    EXPECT_EQ(previous->GetObjectType(), static_cast<UINT>(OBJ_BRUSH));
    EXPECT_NE(dynamic_cast<CBrush*>(previous), nullptr);
    HGDIOBJ h = previous->m_hObject;
    AfxDeleteTempObjects();
    EXPECT_EQ(::GetObjectType(h), static_cast<DWORD>(OBJ_BRUSH));
}

TEST(CDCTest, OwnedObjectsAreDeletedAndDetachedOnesKept)
{
    HGDIOBJ kept = nullptr;
    HGDIOBJ deleted = nullptr;
    {
        CBrush a(RGB(1, 2, 3));
        CBrush b(RGB(4, 5, 6));
        deleted = a.m_hObject;
        kept = b.Detach();
        EXPECT_EQ(CGdiObject::FromHandle(deleted), &a);
    }
    EXPECT_EQ(::GetObjectType(deleted), 0u);
    EXPECT_EQ(::GetObjectType(kept), static_cast<DWORD>(OBJ_BRUSH));
    ::DeleteObject(kept);
}

TEST(CDCTest, HalftoneBrushAlternatesPixels)
{
    Canvas c(8, 8);
    c.dc.SetTextColor(RGB(0, 0, 0));
    c.dc.SetBkColor(RGB(255, 255, 255));
    CBrush* halftone = CDC::GetHalftoneBrush();
    ASSERT_NE(halftone, nullptr);
    CBrush* old = c.dc.SelectObject(halftone);
    c.dc.PatBlt(0, 0, 8, 8, PATCOPY);
    c.dc.SelectObject(old);
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 7; ++x)
            EXPECT_NE(c.dc.GetPixel(x, y), c.dc.GetPixel(x + 1, y)) << x << "," << y;
    EXPECT_NE(c.dc.GetPixel(0, 0), c.dc.GetPixel(0, 1));
}

TEST(CDCTest, TextOfAStringCountsBytes)
{
    Canvas c(60, 20);
    CFont font;
    ASSERT_TRUE(font.CreatePointFont(100, "Liberation Sans", &c.dc));
    CFont* old = c.dc.SelectObject(&font);
    const CString text("\xC3\xA9t\xC3\xA9");  // three characters, five bytes
    EXPECT_EQ(c.dc.GetTextExtent(text), c.dc.GetTextExtent("\xC3\xA9t\xC3\xA9", 5));
    EXPECT_GT(c.dc.GetTextExtent(text).cx, c.dc.GetTextExtent("\xC3\xA9t", 3).cx);
    LOGFONT lf{};
    ASSERT_TRUE(font.GetLogFont(&lf));
    EXPECT_EQ(lf.lfHeight, -13);  // 10 points at 96 pixels per inch
    c.dc.SelectObject(old);
}

}  // namespace
