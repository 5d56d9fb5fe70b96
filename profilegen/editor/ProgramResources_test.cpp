// The program's own resources as the window layer finds them: icon 128 at
// each size drawn from the committed PNG files, the divider cursor 130 the
// grid asks for, and the File menu.

#include "editor/testing/EditorFixture.h"

#include "platform/gdi/Icon.h"

using namespace editor_test;

namespace {
using ResourceTest = EditorTest;
}

// For each size, the icon resource drawn by the window layer must match the committed PNG at every
// fully opaque and every fully transparent pixel.
TEST_F(ResourceTest, IconShowsTheCommittedPicturesAtEachSize)
{
    for (int size : {16, 32, 48}) {
        SCOPED_TRACE(size);
        // The file name carries the size, so size 32 reads profilegen-32.png.
        const std::string png = std::string(CORVANE_SOURCE_DIR) + "/profilegen/res/icons/profilegen-" +
                                std::to_string(size) + ".png";
        auto picture = corvane::gdi::PngFile::read(png);
        ASSERT_TRUE(picture) << png;
        // The picture must be exactly size wide, because the pixel loop below reads it at every x
        // and y below size.
        ASSERT_EQ(picture->width(), size);
        // Asks for the icon at exactly size by size pixels, so each PNG is compared with the
        // picture drawn at its own size.
        HICON icon = static_cast<HICON>(::LoadImageA(nullptr, MAKEINTRESOURCE(IDR_MAINFRAME), IMAGE_ICON, size, size,
                                                     0));
        ASSERT_NE(icon, nullptr);
        // Drawn over magenta: opaque pixels of the picture come through as
        // they are, transparent ones leave the magenta.
        HDC dc = ::CreateCompatibleDC(nullptr);
        BITMAPINFO bi{};
        // The negative height makes the bitmap top-down, so its row y is the picture's row y; 32
        // bits per pixel with BI_RGB gives uncompressed pixels.
        bi.bmiHeader = {sizeof(BITMAPINFOHEADER), size, -size, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
        void* bits = nullptr;
        // Selecting the section into the memory DC makes FillRect, DrawIconEx and GetPixel all
        // work on this one bitmap.
        HBITMAP target = ::CreateDIBSection(dc, &bi, DIB_RGB_COLORS, &bits, nullptr, 0);
        HGDIOBJ old = ::SelectObject(dc, target);
        RECT all{0, 0, size, size};
        HBRUSH magenta = ::CreateSolidBrush(RGB(255, 0, 255));
        ::FillRect(dc, &all, magenta);
        ::DrawIconEx(dc, 0, 0, icon, size, size, 0, nullptr, DI_NORMAL);
        int checked = 0;
        for (int y = 0; y < size; ++y)
            for (int x = 0; x < size; ++x) {
                // The value packs alpha in the top byte, then red, green and blue, as the shifts
                // show: 0xFF336699 is opaque RGB(0x33,0x66,0x99).
                const std::uint32_t want = picture->pixel(x, y).value();
                const COLORREF got = ::GetPixel(dc, x, y);
                const std::uint32_t alpha = want >> 24;
                // Pixels with alpha from 1 to 254 blend with the magenta, so they are checked
                // neither way.
                if (alpha == 255) {
                    EXPECT_EQ(got, RGB((want >> 16) & 0xff, (want >> 8) & 0xff, want & 0xff)) << x << "," << y;
                    ++checked;
                } else if (alpha == 0) {
                    EXPECT_EQ(got, RGB(255, 0, 255)) << x << "," << y;
                }
            }
        // More than half the pixels must be opaque and checked, 129 of 256 at size 16, so an
        // almost empty picture cannot pass.
        EXPECT_GT(checked, size * size / 2);
        ::SelectObject(dc, old);
        ::DeleteObject(magenta);
        ::DeleteObject(target);
        ::DeleteDC(dc);
        ::DestroyIcon(icon);
    }
}

TEST_F(ResourceTest, DividerCursorIsTheProgramsOwn)
{
    // IDC_DIVIDER is looked up with a null module, the same way the grid asks for it.
    HCURSOR cursor = ::LoadCursorA(nullptr, MAKEINTRESOURCE(IDC_DIVIDER));
    ASSERT_NE(cursor, nullptr);
    // The divider must not be the system's west-east sizing cursor.
    EXPECT_NE(cursor, ::LoadCursorA(nullptr, IDC_SIZEWE));
    corvane::gdi::Point hot;
    // The hot spot must be the position that the resource constants give.
    ASSERT_TRUE(corvane::gdi::GetCursorHotSpot(cursor, hot));
    EXPECT_EQ(hot, (corvane::gdi::Point{profilegen::res::kDividerHotX, profilegen::res::kDividerHotY}));
    ::DestroyCursor(cursor);
    // System cursors are still the system's.
    EXPECT_NE(::LoadCursorA(nullptr, IDC_ARROW), nullptr);
    // An identifier with no registered cursor yields null rather than some fallback cursor.
    EXPECT_EQ(::LoadCursorA(nullptr, MAKEINTRESOURCE(999)), nullptr);
}

TEST_F(ResourceTest, FileMenuHoldsTheCommandsInOrder)
{
    CMenu menu;
    ASSERT_TRUE(menu.LoadMenu(IDR_FILE_MENU));
    CMenu* file = menu.GetSubMenu(0);
    ASSERT_NE(file, nullptr);
    char text[64] = {};
    // Position 0 of the menu bar is the popup whose caption is read here.
    menu.GetMenuString(0, text, sizeof text, MF_BYPOSITION);
    EXPECT_STREQ(text, "File Menu");
    // Entries with identifier 0 stand for separators, which have no text to compare.
    const std::vector<std::pair<UINT, std::string>> expected = {
        {ID_OPEN_SETTINGS, "Open Settings"},   {0, ""}, {ID_SAVE_SETTINGS, "Save"},
        {ID_SAVE_SETTINGS_AS, "Save As..."},   {0, ""}, {ID_REFRESH_SETTINGS, "Refresh"},
        {ID_CLEAR_SETTINGS, "Clear Settings"},
    };
    // The exact count keeps extra or missing entries from going unnoticed by the position loop.
    ASSERT_EQ(file->GetMenuItemCount(), expected.size());
    for (int i = 0; i < static_cast<int>(expected.size()); ++i) {
        if (expected[i].first == 0) {
            // A separator is recognised by the MF_SEPARATOR bit of its state.
            EXPECT_EQ(file->GetMenuState(i, MF_BYPOSITION) & MF_SEPARATOR, MF_SEPARATOR) << i;
            continue;
        }
        EXPECT_EQ(file->GetMenuItemID(i), expected[i].first);
        file->GetMenuString(i, text, sizeof text, MF_BYPOSITION);
        EXPECT_EQ(text, expected[i].second);
    }
    menu.DestroyMenu();
}
