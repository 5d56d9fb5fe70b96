// A demonstration dialog drawn by the layer, snapshot for people to look at:
// caption with icon and title, the system menu open, a bordered child, a
// client-edge child and a scroll bar. The pixel checks pin the frame parts.

#include "platform/user/testing/UserTestSupport.h"

#include <filesystem>

#include "platform/gdi/PngFile.h"
#include "platform/testing/DemoDialog.h"

using namespace corvane::user::test;

namespace {

std::string snapshotPath(const char* name)
{
    std::filesystem::create_directories(CORVANE_SNAPSHOT_DIR);
    return std::string(CORVANE_SNAPSHOT_DIR) + "/" + name;
}

class DemoTest : public UserTest {};

TEST_F(DemoTest, DialogWithCaptionFramesScrollBarAndSystemMenu)
{
    corvane::testing::DemoDialog demo;
    ASSERT_TRUE(demo.icon());
    HWND dlg = nullptr;
    RECT menuRect{};
    RECT dlgRect{};
    ui.then([&] {
        dlg = GetActiveWindow();
        UpdateWindow(dlg);
        GetWindowRect(dlg, &dlgRect);
        EXPECT_TRUE(ui.snapshot(dlg, snapshotPath("user-demo.png")));
        ui.key(VK_SPACE, corvane::testing::kAlt);
    });
    ui.then([&] {
        // The system menu is open: snapshot the screen area of both windows.
        HWND menu = ui.find("#32768");
        ASSERT_TRUE(menu);
        GetWindowRect(menu, &menuRect);
        RECT d;
        GetWindowRect(dlg, &d);
        auto shot = corvane::gdi::Surface::create(d.right - d.left + 40, d.bottom - d.top + 40);
        for (int y = 0; y < shot->height(); ++y)
            for (int x = 0; x < shot->width(); ++x) {
                COLORREF c = ui.screenPixel(d.left + x, d.top + y);
                if (c != 0xFFFFFFFF)
                    shot->setPixel(x, y, corvane::gdi::Color::fromColorRef(c));
            }
        EXPECT_TRUE(corvane::gdi::PngFile::write(*shot, snapshotPath("user-demo-sysmenu.png")));
        ui.key(VK_ESCAPE);
    });
    ui.then([&] { ui.key(VK_ESCAPE); });
    EXPECT_EQ(demo.runModal(), 1);
    EXPECT_EQ(ui.starvations(), 0);

    // The pixels behind the snapshot, read back from the file.
    auto png = corvane::gdi::PngFile::read(snapshotPath("user-demo.png"));
    ASSERT_TRUE(png);
    auto at = [&](int x, int y) { return png->pixel(x, y).toColorRef(); };
    EXPECT_EQ(at(png->width() - 40, 8), GetSysColor(COLOR_ACTIVECAPTION));  // caption, right of the title
    EXPECT_EQ(at(3 + 2 + 7, 3 + 1 + 7), RGB(0xff, 0x88, 0x00));             // the icon's disc
    EXPECT_EQ(at(0, 40), GetSysColor(COLOR_3DLIGHT));                       // raised frame, outer light edge
    EXPECT_EQ(at(png->width() - 1, 40), GetSysColor(COLOR_3DDKSHADOW));
    // The system menu opened under the caption icon.
    EXPECT_EQ(menuRect.left, dlgRect.left + 3 + 2);
    EXPECT_EQ(menuRect.top, dlgRect.top + 3 + 18);
}

}  // namespace
