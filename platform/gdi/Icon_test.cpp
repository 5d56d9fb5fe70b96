// Icons and cursors: masks, alpha, sizes, loading from files, modules and the
// program's own embedded images.
#include "platform/gdi/EmbeddedImages.h"
#include "platform/gdi/GdiApi.h"
#include "RequiredInput.h"
#include "GdiTestSupport.h"
#include "platform/gdi/Icon.h"
#include "IconFixtures.h"
#include "platform/pe/PeApi.h"

#include <gtest/gtest.h>

#include <filesystem>

using namespace corvane::gdi;
using corvane::gdi::testing::MemoryCanvas;
namespace fx = corvane::pe::fixtures;

namespace {

// A mid-green background keeps transparent pixels, black pixels and inverted pixels apart.
constexpr COLORREF BG = RGB(0, 128, 0);
constexpr COLORREF RED = RGB(255, 0, 0);

// A 2 x 2 icon: red (drawn), blue (drawn), black under a set mask bit
// (transparent), white under a set mask bit (inverts the background).
HICON makeMaskedIcon(std::vector<HBITMAP>& keep)
{
    HBITMAP color = CreateBitmap(2, 2, 1, 32, nullptr);
    const BYTE maskBits[4] = {0x00, 0x00, 0xC0, 0x00};  // rows padded to 16 bits; bottom row masked
    HBITMAP mask = CreateBitmap(2, 2, 1, 1, maskBits);
    HDC dc = CreateCompatibleDC(nullptr);
    SelectObject(dc, color);
    SetPixel(dc, 0, 0, RED);
    SetPixel(dc, 1, 0, RGB(0, 0, 255));
    SetPixel(dc, 0, 1, RGB(0, 0, 0));
    SetPixel(dc, 1, 1, RGB(255, 255, 255));
    SelectObject(dc, GetStockObject(NULL_BRUSH));  // not a bitmap: ignored for the bitmap slot
    DeleteDC(dc);
    // The fields follow ICONINFO order: fIcon, hot spot x and y, mask, colour.
    ICONINFO ii{TRUE, 0, 0, mask, color};
    HICON icon = CreateIconIndirect(&ii);
    keep = {color, mask};
    return icon;
}

const std::filesystem::path kLauncher = "/usr/lib/python3/dist-packages/distlib/w64.exe";

}  // namespace

TEST(Icons, MaskedDrawingAndFlags)
{
    std::vector<HBITMAP> bitmaps;
    HICON icon = makeMaskedIcon(bitmaps);
    ASSERT_NE(icon, nullptr);
    // Deleting the source bitmaps before drawing shows that the icon does not depend on them.
    for (HBITMAP b : bitmaps)
        DeleteObject(b);  // the icon keeps copies

    struct Case {
        UINT flags;
        COLORREF p00, p01, p11;
    };
    // Traces: with both flags, the white pixel under a set mask bit becomes (BG AND white) XOR
    // white = RGB(255,127,255), and the black one gives BG. DI_MASK alone leaves BG AND 0 = black
    // where the mask bit is clear.
    const Case cases[] = {
        {DI_NORMAL, RED, BG, RGB(255, 127, 255)},           // transparent and inverted pixels
        {DI_MASK, RGB(0, 0, 0), BG, BG},                    // AND only
        {DI_IMAGE, RED, RGB(0, 0, 0), RGB(255, 255, 255)},  // colour copied
    };
    for (const Case& c : cases) {
        MemoryCanvas canvas(4, 4, BG);
        // Drawn at (1,1) with size 0, meaning the icon's own 2 x 2, so canvas (1,2) is icon pixel
        // (0,1) and canvas (3,3) lies outside the icon.
        ASSERT_TRUE(DrawIconEx(canvas.dc, 1, 1, icon, 0, 0, 0, nullptr, c.flags));
        EXPECT_EQ(canvas.at(1, 1), c.p00) << c.flags;
        EXPECT_EQ(canvas.at(1, 2), c.p01) << c.flags;
        EXPECT_EQ(canvas.at(2, 2), c.p11) << c.flags;
        EXPECT_EQ(canvas.at(3, 3), BG);
    }
    // Any size: 2 x 2 drawn at 4 x 2 doubles columns.
    MemoryCanvas wide(4, 2, BG);
    // Icon column 0 covers canvas columns 0 and 1, and icon column 1 covers columns 2 and 3.
    DrawIconEx(wide.dc, 0, 0, icon, 4, 2, 0, nullptr, DI_NORMAL);
    EXPECT_EQ(wide.at(1, 0), RED);
    EXPECT_EQ(wide.at(2, 0), RGB(0, 0, 255));
    // A flicker brush fills the area first.
    MemoryCanvas flick(2, 2, BG);
    // The transparent pixel at (0,1) must show the brush colour rather than BG.
    DrawIconEx(flick.dc, 0, 0, icon, 2, 2, 0, GetSysColorBrush(COLOR_BTNFACE), DI_NORMAL);
    EXPECT_EQ(flick.at(0, 1), RGB(212, 208, 200));

    EXPECT_TRUE(DestroyIcon(icon));
    // The handle is gone after the first call, so a second destroy and a later draw both fail.
    EXPECT_FALSE(DestroyIcon(icon));
    MemoryCanvas after(2, 2, BG);
    EXPECT_FALSE(DrawIconEx(after.dc, 0, 0, icon, 0, 0, 0, nullptr, DI_NORMAL));
}

TEST(Icons, GetIconInfoGivesFreshBitmapsAndMonochromeIconsCountHalfTheMask)
{
    std::vector<HBITMAP> bitmaps;
    HICON icon = makeMaskedIcon(bitmaps);
    ICONINFO ii{};
    ASSERT_TRUE(GetIconInfo(icon, &ii));
    // GetIconInfo hands back new bitmaps that the caller owns, and deleting them must leave the
    // icon drawable.
    EXPECT_NE(ii.hbmColor, bitmaps[0]);
    BITMAP bm{};
    GetObject(ii.hbmMask, sizeof bm, &bm);
    EXPECT_EQ(bm.bmBitsPixel, 1);
    // A colour icon's mask is as high as its image, not doubled.
    EXPECT_EQ(bm.bmHeight, 2);
    EXPECT_TRUE(DeleteObject(ii.hbmColor));
    EXPECT_TRUE(DeleteObject(ii.hbmMask));
    MemoryCanvas canvas(2, 2, BG);
    EXPECT_TRUE(DrawIconEx(canvas.dc, 0, 0, icon, 0, 0, 0, nullptr, DI_NORMAL)) << "icon unaffected";
    EXPECT_EQ(canvas.at(0, 0), RED);
    DestroyIcon(icon);
    for (HBITMAP b : bitmaps)
        DeleteObject(b);

    // Monochrome: a 32 x 64 mask, AND half on top, XOR half below.
    HBITMAP mask = CreateBitmap(32, 64, 1, 1, nullptr);  // all 0: AND clears, XOR keeps black
    ICONINFO mono{TRUE, 0, 0, mask, nullptr};
    HICON m = CreateIconIndirect(&mono);
    ASSERT_NE(m, nullptr);
    ICONINFO back{};
    ASSERT_TRUE(GetIconInfo(m, &back));
    EXPECT_EQ(back.hbmColor, nullptr);
    GetObject(back.hbmMask, sizeof bm, &bm);
    EXPECT_EQ(bm.bmHeight, 64);
    EXPECT_EQ(Icon::get(m)->height(), 32);
    MemoryCanvas c2(33, 33, BG);
    DrawIconEx(c2.dc, 0, 0, m, 0, 0, 0, nullptr, DI_NORMAL);
    // Every pixel of the 32 x 32 image is black; (32,32) lies outside the image and stays BG.
    EXPECT_EQ(c2.at(31, 31), RGB(0, 0, 0));
    EXPECT_EQ(c2.at(32, 32), BG);
    DeleteObject(back.hbmMask);
    DeleteObject(mask);
    DestroyIcon(m);

    ICONINFO bad{TRUE, 0, 0, nullptr, nullptr};
    EXPECT_EQ(CreateIconIndirect(&bad), nullptr);
}

TEST(Icons, AlphaIconsBlend)
{
    HBITMAP color = CreateBitmap(1, 1, 1, 32, nullptr);
    const DWORD halfRed = 0x80FF0000;  // alpha 128, red
    HBITMAP c = CreateBitmap(1, 1, 1, 32, &halfRed);
    HBITMAP mask = CreateBitmap(1, 1, 1, 1, nullptr);
    ICONINFO ii{TRUE, 0, 0, mask, c};
    HICON icon = CreateIconIndirect(&ii);
    MemoryCanvas canvas(1, 1, RGB(0, 0, 255));
    DrawIconEx(canvas.dc, 0, 0, icon, 0, 0, 0, nullptr, DI_NORMAL);
    EXPECT_EQ(canvas.at(0, 0), RGB(128, 0, 127));
    DestroyIcon(icon);
    DeleteObject(color);
    DeleteObject(c);
    DeleteObject(mask);
}

TEST(Icons, CursorsKeepTheirHotSpot)
{
    HBITMAP mask = CreateBitmap(8, 16, 1, 1, nullptr);
    // fIcon FALSE makes a cursor. A 16-row mask with no colour image gives an 8 x 8 monochrome
    // cursor with hot spot (3,5).
    ICONINFO ii{FALSE, 3, 5, mask, nullptr};
    HCURSOR cursor = CreateIconIndirect(&ii);
    Point hot;
    ASSERT_TRUE(GetCursorHotSpot(cursor, hot));
    EXPECT_EQ(hot, (Point{3, 5}));
    ICONINFO back{};
    GetIconInfo(cursor, &back);
    EXPECT_EQ(back.fIcon, FALSE);
    EXPECT_EQ(back.xHotspot, 3u);
    DeleteObject(back.hbmMask);
    EXPECT_TRUE(DestroyCursor(cursor));
    EXPECT_FALSE(GetCursorHotSpot(cursor, hot));
    DeleteObject(mask);
}

TEST(Icons, LoadFromIcoFileAtAnySize)
{
    // A 16 x 16 32-bit image: top half red, bottom half masked (transparent).
    fx::Dib d;
    d.width = d.height = 16;
    d.bitCount = 24;
    d.pixels.assign(256, 0x00ff0000);
    d.mask.assign(256, 0);
    for (int i = 128; i < 256; ++i) {
        d.pixels[std::size_t(i)] = 0;
        d.mask[std::size_t(i)] = 1;
    }
    auto ico = fx::buildIco({{fx::encodeDib(d), 16, 16, 24}});
    const std::string path = corvane::gdi::testing::snapshotPath("gdi-test-icon.ico");
    fx::writeFile(path, ico);

    // The file holds only a 16 x 16 image, so asking for 16 x 15 produces a scaled copy.
    HICON icon = static_cast<HICON>(LoadImageA(nullptr, path.c_str(), IMAGE_ICON, 16, 15, LR_LOADFROMFILE));
    ASSERT_NE(icon, nullptr);
    EXPECT_EQ(Icon::get(icon)->width(), 16);
    EXPECT_EQ(Icon::get(icon)->height(), 15);
    MemoryCanvas canvas(16, 16, BG);
    DrawIconEx(canvas.dc, 0, 0, icon, 0, 0, 0, nullptr, DI_NORMAL);
    EXPECT_EQ(canvas.at(0, 0), RED);
    // (15,14) falls in the masked rows of the 15-row image and (0,15) lies below it, so both stay
    // BG.
    EXPECT_EQ(canvas.at(15, 14), BG);
    EXPECT_EQ(canvas.at(0, 15), BG) << "15 rows high";
    DestroyIcon(icon);

    // Shared loads hand out one icon that DestroyIcon does not free.
    HANDLE a = LoadImageA(nullptr, path.c_str(), IMAGE_ICON, 16, 16, LR_LOADFROMFILE | LR_SHARED);
    HANDLE b = LoadImageA(nullptr, path.c_str(), IMAGE_ICON, 16, 16, LR_LOADFROMFILE | LR_SHARED);
    EXPECT_EQ(a, b);
    EXPECT_TRUE(DestroyIcon(static_cast<HICON>(a)));
    EXPECT_NE(Icon::get(static_cast<HICON>(a)), nullptr);

    EXPECT_EQ(LoadImageA(nullptr, "/nonexistent.ico", IMAGE_ICON, 16, 16, LR_LOADFROMFILE), nullptr);
    // Garbage is refused, not drawn.
    fx::writeFile(path, fx::Bytes{0, 0, 1, 0, 1, 0, 16, 16, 0, 0, 1, 0, 32, 0, 255, 255, 255, 127, 1, 2});
    EXPECT_EQ(LoadImageA(nullptr, path.c_str(), IMAGE_ICON, 16, 16, LR_LOADFROMFILE), nullptr);
    std::filesystem::remove(path);
}

TEST(Icons, CopyImageScalesAndCanDeleteTheOriginal)
{
    std::vector<HBITMAP> bitmaps;
    HICON icon = makeMaskedIcon(bitmaps);
    // LR_COPYDELETEORG destroys the source icon after copying it, so the old handle stops
    // resolving.
    HICON big = static_cast<HICON>(CopyImage(icon, IMAGE_ICON, 4, 4, LR_COPYDELETEORG));
    ASSERT_NE(big, nullptr);
    EXPECT_EQ(Icon::get(icon), nullptr);
    EXPECT_EQ(Icon::get(big)->width(), 4);
    MemoryCanvas canvas(4, 4, BG);
    DrawIconEx(canvas.dc, 0, 0, big, 0, 0, 0, nullptr, DI_NORMAL);
    // The 2 x 2 icon scaled to 4 x 4 maps canvas (1,1) to icon (0,0), which is red. Canvas (1,3)
    // maps to icon (0,1), the masked black pixel, so BG shows.
    EXPECT_EQ(canvas.at(1, 1), RED);
    EXPECT_EQ(canvas.at(1, 3), BG);
    DestroyIcon(big);
    // Zero width and height copy a bitmap at its own size.
    HBITMAP copy = static_cast<HBITMAP>(CopyImage(bitmaps[0], IMAGE_BITMAP, 0, 0, 0));
    BITMAP bm{};
    GetObject(copy, sizeof bm, &bm);
    EXPECT_EQ(bm.bmWidth, 2);
    DeleteObject(copy);
    for (HBITMAP b : bitmaps)
        DeleteObject(b);
}

TEST(Icons, EmbeddedImagesAnswerForTheProgramsOwnInstance)
{
    fx::Dib d;
    d.width = d.height = 32;
    d.bitCount = 32;
    d.pixels.assign(32 * 32, 0xff0000ff);
    static const fx::Bytes ico = fx::buildIco({{fx::encodeDib(d), 32, 32, 32}});
    // Registers id 128 as an icon and id 130 as a cursor from the same ICO bytes. A null instance
    // with MAKEINTRESOURCE then finds them.
    EmbeddedImages::add(IMAGE_ICON, 128, EmbeddedImages::fromIcoBytes(ico));
    EmbeddedImages::add(IMAGE_CURSOR, 130, EmbeddedImages::fromIcoBytes(ico, true, {4, 6}));
    HICON icon = LoadIconA(nullptr, MAKEINTRESOURCE(128));
    ASSERT_NE(icon, nullptr);
    EXPECT_EQ(Icon::get(icon)->width(), 32);
    // LoadIconA hands out the same handle on repeated calls.
    EXPECT_EQ(icon, LoadIconA(nullptr, MAKEINTRESOURCE(128)));
    // LoadImageA without LR_SHARED returns a separate 16 x 16 copy, which the test must destroy.
    HICON small = static_cast<HICON>(LoadImageA(nullptr, MAKEINTRESOURCE(128), IMAGE_ICON, 16, 16, 0));
    EXPECT_EQ(Icon::get(small)->width(), 16);
    DestroyIcon(small);
    HCURSOR cursor = static_cast<HCURSOR>(LoadImageA(nullptr, MAKEINTRESOURCE(130), IMAGE_CURSOR, 0, 0, 0));
    Point hot;
    ASSERT_TRUE(GetCursorHotSpot(cursor, hot));
    EXPECT_EQ(hot, (Point{4, 6}));
    DestroyCursor(cursor);
    EXPECT_EQ(LoadIconA(nullptr, MAKEINTRESOURCE(999)), nullptr);
    // Clearing the registry keeps these ids out of later tests.
    EmbeddedImages::clear();
}

TEST(Icons, FromARealExecutablesResources)
{
    if (!std::filesystem::exists(kLauncher))
        CORVANE_SKIP_MISSING() << "python3-distlib launchers not installed";
    HMODULE module = LoadLibraryA(kLauncher.c_str());
    ASSERT_NE(module, nullptr);
    // The 16 x 15 size forces a non-square resample of a resource icon.
    const int sizes[][2] = {{32, 32}, {16, 16}, {16, 15}, {48, 48}};
    MemoryCanvas gallery(150, 52, GetSysColor(COLOR_BTNFACE));
    int x = 2;
    for (const auto& s : sizes) {
        HICON icon = static_cast<HICON>(LoadImageA(reinterpret_cast<HINSTANCE>(module), MAKEINTRESOURCE(101),
                                                   IMAGE_ICON, s[0], s[1], LR_DEFAULTCOLOR));
        ASSERT_NE(icon, nullptr) << s[0] << "x" << s[1];
        EXPECT_EQ(Icon::get(icon)->width(), s[0]);
        EXPECT_EQ(Icon::get(icon)->height(), s[1]);
        DrawIconEx(gallery.dc, x, 2, icon, 0, 0, 0, nullptr, DI_NORMAL);
        // Icons start at x = 2, 38, 58 and 78; the 48-pixel icon ends at 126, inside the
        // 150-pixel-wide gallery.
        x += s[0] + 4;
        DestroyIcon(icon);
    }
    // Something of the icon was drawn over the face colour.
    int changed = 0;
    // Only the first icon's 32 x 32 area is checked: more than 100 of its 1024 pixels must differ
    // from the face colour.
    for (int y = 2; y < 34; ++y)
        for (int i = 2; i < 34; ++i)
            changed += gallery.at(i, y) != GetSysColor(COLOR_BTNFACE);
    EXPECT_GT(changed, 100);
    EXPECT_TRUE(PngFile::write(gallery.surface(), corvane::gdi::testing::snapshotPath("gdi-icons.png")));
    // A resource id missing from the module gives null.
    EXPECT_EQ(LoadImageA(reinterpret_cast<HINSTANCE>(module), MAKEINTRESOURCE(7777), IMAGE_ICON, 16, 16, 0), nullptr);
    FreeLibrary(module);
}

TEST(Icons, BitmapFromAModuleAndFromMalformedBytes)
{
    const char* stub = "/usr/share/nsis/Stubs/zlib-x86-unicode";
    if (!std::filesystem::exists(stub))
        CORVANE_SKIP_MISSING() << "nsis not installed";
    HMODULE module = LoadLibraryA(stub);
    ASSERT_NE(module, nullptr);
    HBITMAP bm = LoadBitmapA(reinterpret_cast<HINSTANCE>(module), MAKEINTRESOURCE(110));
    ASSERT_NE(bm, nullptr);
    BITMAP info{};
    GetObject(bm, sizeof info, &info);
    EXPECT_GT(info.bmWidth, 0);
    DeleteObject(bm);
    FreeLibrary(module);

    const std::uint8_t truncated[] = {'B', 'M', 0, 0, 0, 0, 0, 0, 0, 0, 54, 0, 0, 0, 40, 0, 0, 0, 255, 255, 0, 0};
    // This short buffer must yield null rather than a bitmap.
    EXPECT_EQ(CreateBitmapFromDib(truncated, true), nullptr);
}
