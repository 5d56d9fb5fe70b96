// The floor of iconswap's start-up benchmark: a bare window of the same size
// through the same SDL host, with a caption band and a line of text drawn by
// the drawing layer, presented once. It then waits until it is killed.
// Through the host, unlike bare_sdl_window (raw SDL): iconswap's ratio counts
// only what the window layer and the dialog add above the host.

#include "platform/gdi/GdiApi.h"
#include "platform/gdi/TextApi.h"
#include "platform/host/sdl/SdlHost.h"

#include <cstdio>
#include <cstring>
#include <string>

int main(int argc, char** argv)
{
    const int width = argc > 2 ? std::atoi(argv[1]) : 450;
    const int height = argc > 2 ? std::atoi(argv[2]) : 171;
    std::string error;
    auto host = corvane::host::createSdlHost(&error);
    if (!host) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return 1;
    }
    corvane::host::WindowDesc desc;
    desc.rect = {0, 0, width, height};
    desc.title = "Bare window";
    const auto id = host->createWindow(desc);

    BITMAPINFO bi{};
    bi.bmiHeader = {sizeof(BITMAPINFOHEADER), width, -height, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
    void* bits = nullptr;
    HBITMAP bitmap = CreateDIBSection(nullptr, &bi, DIB_RGB_COLORS, &bits, nullptr, 0);
    HDC dc = CreateCompatibleDC(nullptr);
    SelectObject(dc, bitmap);
    RECT all{0, 0, width, height};
    FillRect(dc, &all, GetSysColorBrush(COLOR_BTNFACE));
    RECT caption{0, 0, width, 18};
    HBRUSH blue = CreateSolidBrush(RGB(10, 36, 106));
    FillRect(dc, &caption, blue);
    HFONT font = CreateFontA(-11, 0, 0, 0, 400, 0, 0, 0, 0, 0, 0, 0, 0, "MS Sans Serif");
    SelectObject(dc, font);
    SetBkMode(dc, TRANSPARENT);
    const char* text = "Once you change the browser icon, restart the computer for icons to change systemwide.";
    TextOutA(dc, 10, 60, text, static_cast<int>(std::strlen(text)));
    GdiFlush();

    host->showWindow(id, true, true);
    corvane::host::PixelView view{static_cast<const std::uint32_t*>(bits), width, height, width};
    host->present(id, view, {0, 0, width, height});
    corvane::host::Event ev;
    for (;;)
        host->waitEvent(ev, 1000);
}
