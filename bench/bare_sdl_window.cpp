// The floor of the start-up benchmark: a bare SDL window of profilegen's size
// at the same place, filled with the dialog face colour, a white area where
// the grid's list is and a few lines of text drawn by the same font stack,
// presented once. It then waits to be
// closed. No window layer, no dialog, no grid.
// Raw SDL, unlike iconswap_bare_window (through the host): profilegen's ratio
// counts the host's own start-up as part of the program's cost.
#include "platform/gdi/GdiApi.h"
#include "platform/gdi/TextApi.h"

#include <SDL.h>

#include <cstdint>
#include <cstring>

int main()
{
    constexpr int kWidth = 486;
    constexpr int kHeight = 509;
    // Presented as the program's host presents: the window's own software
    // framebuffer, no GL renderer behind it.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    if (SDL_Init(SDL_INIT_VIDEO) != 0)
        return 1;
    SDL_Window* window = SDL_CreateWindow("Bare SDL window", 0, 0, kWidth, kHeight, SDL_WINDOW_BORDERLESS);
    SDL_Surface* screen = window ? SDL_GetWindowSurface(window) : nullptr;
    if (!screen)
        return 1;

    HDC dc = CreateCompatibleDC(nullptr);
    BITMAPINFO bi{};
    bi.bmiHeader = {sizeof(BITMAPINFOHEADER), kWidth, -kHeight, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
    void* bits = nullptr;
    HBITMAP bitmap = CreateDIBSection(dc, &bi, DIB_RGB_COLORS, &bits, nullptr, 0);
    SelectObject(dc, bitmap);
    RECT all{0, 0, kWidth, kHeight};
    FillRect(dc, &all, GetSysColorBrush(COLOR_BTNFACE));
    // White where profilegen's list shows below its eleven categories.
    RECT list{20, 253, kWidth - 20, 453};
    FillRect(dc, &list, GetSysColorBrush(COLOR_WINDOW));
    HFONT font = CreateFontA(-11, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, DEFAULT_CHARSET, 0, 0, 0, 0,
                             "MS Sans Serif");
    SelectObject(dc, font);
    SetBkMode(dc, TRANSPARENT);
    const char* lines[] = {"Corvane Profile Generator", "Your Browser Settings", "Browser Font", "Browser Toolbars"};
    int y = 4;
    for (const char* line : lines) {
        TextOutA(dc, 24, y, line, static_cast<int>(std::strlen(line)));
        y += 21;
    }

    SDL_LockSurface(screen);
    for (int row = 0; row < kHeight && row < screen->h; ++row)
        std::memcpy(static_cast<std::uint8_t*>(screen->pixels) + row * screen->pitch,
                    static_cast<const std::uint8_t*>(bits) + row * kWidth * 4,
                    static_cast<std::size_t>(std::min(kWidth, screen->w)) * 4);
    SDL_UnlockSurface(screen);
    SDL_ShowWindow(window);
    SDL_UpdateWindowSurface(window);

    SDL_Event event;
    while (SDL_WaitEvent(&event))
        if (event.type == SDL_QUIT)
            break;
    SDL_DestroyWindow(window);
    SDL_Quit();
    return 0;
}
