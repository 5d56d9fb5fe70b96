// A demonstration dialog drawn by the layer, snapshot for people to look at:
// caption with icon and title, the system menu open, a bordered child, a
// client-edge child and a scroll bar. The pixel checks pin the frame parts.

#include "platform/user/UserTestSupport.h"

#include <cstring>
#include <filesystem>

#include "platform/gdi/PngFile.h"

using namespace corvane::user::test;

namespace {

HICON makeIcon()
{
    // 16 x 16: an orange disc on transparency.
    std::vector<std::uint32_t> colour(16 * 16, 0);
    std::vector<std::uint32_t> mask(16 * 16, 0x00ffffff);
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x)
            if ((x - 7.5) * (x - 7.5) + (y - 7.5) * (y - 7.5) < 49) {
                colour[static_cast<std::size_t>(y * 16 + x)] = 0x00ff8800;
                mask[static_cast<std::size_t>(y * 16 + x)] = 0;
            }
    BITMAPINFO bi{};
    bi.bmiHeader = {sizeof(BITMAPINFOHEADER), 16, -16, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
    void* bits = nullptr;
    HBITMAP c = CreateDIBSection(nullptr, &bi, DIB_RGB_COLORS, &bits, nullptr, 0);
    std::memcpy(bits, colour.data(), colour.size() * 4);
    HBITMAP m = CreateDIBSection(nullptr, &bi, DIB_RGB_COLORS, &bits, nullptr, 0);
    std::memcpy(bits, mask.data(), mask.size() * 4);
    ICONINFO ii{TRUE, 0, 0, m, c};
    HICON icon = CreateIconIndirect(&ii);
    DeleteObject(c);
    DeleteObject(m);
    return icon;
}

std::string snapshotPath(const char* name)
{
    std::filesystem::create_directories(CORVANE_SNAPSHOT_DIR);
    return std::string(CORVANE_SNAPSHOT_DIR) + "/" + name;
}

const DLGITEMTEMPLATE kItems[] = {
    {"Rec", 0, 10, "", 8, 8, 80, 30, WS_VISIBLE | WS_BORDER, 0},
    {"Rec", 0, 11, "", 100, 8, 80, 30, WS_VISIBLE, WS_EX_CLIENTEDGE},
    {"Rec", 0, 12, "", 8, 48, 172, 50, WS_VISIBLE | WS_VSCROLL, WS_EX_CLIENTEDGE},
};
const DLGTEMPLATE kDemo = {WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_SETFONT | DS_MODALFRAME, 0, 20, 20, 188, 106,
                           "Corvane demo", "Tahoma", 8, kItems, 3, nullptr};

INT_PTR demoProc(HWND h, UINT m, WPARAM, LPARAM)
{
    if (m == WM_INITDIALOG) {
        SCROLLINFO si{sizeof si, SIF_ALL, 0, 99, 25, 30, 0};
        SetScrollInfo(GetDlgItem(h, 12), SB_VERT, &si, TRUE);
        return TRUE;
    }
    if (m == WM_COMMAND) {
        EndDialog(h, 1);
        return TRUE;
    }
    return FALSE;
}

class DemoTest : public UserTest {};

TEST_F(DemoTest, DialogWithCaptionFramesScrollBarAndSystemMenu)
{
    HICON icon = makeIcon();
    ASSERT_TRUE(icon);
    HWND dlg = nullptr;
    RECT menuRect{};
    RECT dlgRect{};
    ui.then([&] {
        dlg = GetActiveWindow();
        SendMessageA(dlg, WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(icon));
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
    EXPECT_EQ(DialogBoxIndirectParamA(nullptr, &kDemo, nullptr, demoProc, 0), 1);
    EXPECT_EQ(ui.starvations(), 0);

    // The pixels behind the snapshot, read back from the file.
    auto png = corvane::gdi::PngFile::read(snapshotPath("user-demo.png"));
    ASSERT_TRUE(png);
    auto at = [&](int x, int y) { return png->pixel(x, y).toColorRef(); };
    EXPECT_EQ(at(png->width() - 40, 8), GetSysColor(COLOR_ACTIVECAPTION)); // caption, right of the title
    EXPECT_EQ(at(3 + 2 + 7, 3 + 1 + 7), RGB(0xff, 0x88, 0x00)); // the icon's disc
    EXPECT_EQ(at(0, 40), GetSysColor(COLOR_3DLIGHT));          // raised frame, outer light edge
    EXPECT_EQ(at(png->width() - 1, 40), GetSysColor(COLOR_3DDKSHADOW));
    // The system menu opened under the caption icon.
    EXPECT_EQ(menuRect.left, dlgRect.left + 3 + 2);
    EXPECT_EQ(menuRect.top, dlgRect.top + 3 + 18);
    DestroyIcon(icon);
}

} // namespace
