// A small program for the end-to-end tests: opens and closes a dialog, its
// combo box's drop-down list and a tooltip-like pop-up many times through the
// SDL host, waiting for input in between as a real program does, then exits.
// The test runs it while other X clients work on the same display and reads
// its exit status and standard error: a window destroyed while the X server
// still had work for it must never end the program.
//
//   sdl_cycle_check CYCLES

#include "platform/controls/ControlsApi.h"
#include "platform/gdi/GdiApi.h"
#include "platform/host/sdl/SdlHost.h"
#include "platform/user/UserApi.h"
#include "platform/user/WindowManager.h"

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

namespace {

constexpr UINT_PTR kTimer = 1;
constexpr const char* kClass = "CycleWindow";

// Runs the message loop until `ticks` timer messages came: the loop blocks
// in the host's wait between them, which is where X events arrive for the
// windows just shown or destroyed.
void runFor(HWND timerWindow, int ticks, UINT intervalMs)
{
    SetTimer(timerWindow, kTimer, intervalMs, nullptr);
    MSG msg;
    while (ticks > 0 && GetMessageA(&msg, nullptr, 0, 0) > 0) {
        if (msg.message == WM_TIMER && msg.hwnd == timerWindow)
            --ticks;
        TranslateMessage(&msg);
        DispatchMessageA(&msg);
    }
    KillTimer(timerWindow, kTimer);
}

HWND dialog(HWND owner, int cycle)
{
    HWND d = CreateWindowExA(WS_EX_DLGMODALFRAME, kClass, "Cycle", WS_POPUP | WS_CAPTION | WS_SYSMENU,
                             120 + cycle % 7 * 9, 140 + cycle % 5 * 7, 260, 160, owner, nullptr, nullptr, nullptr);
    HWND combo = CreateWindowExA(0, WC_COMBOBOXA, "", WS_CHILD | WS_VISIBLE | WS_TABSTOP | CBS_DROPDOWNLIST, 10, 10,
                                 150, 24, d, reinterpret_cast<HMENU>(100), nullptr, nullptr);
    for (const char* item : {"One", "Two", "Three", "Four", "Five", "Six"})
        SendMessageA(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(item));
    SendMessageA(combo, CB_SETCURSEL, 0, 0);
    ShowWindow(d, SW_SHOW);
    SetFocus(combo);
    return d;
}

}  // namespace

int main(int argc, char** argv)
{
    const int cycles = argc > 1 ? std::atoi(argv[1]) : 0;
    if (cycles <= 0) {
        std::fprintf(stderr, "usage: %s CYCLES\n", argv[0]);
        return 2;
    }
    std::string error;
    auto host = corvane::host::createSdlHost(&error);
    if (!host) {
        std::fprintf(stderr, "sdl_cycle_check: %s\n", error.c_str());
        return 3;
    }
    corvane::host::setCurrentHost(host.get());
    auto manager = std::make_unique<corvane::user::WindowManager>();
    corvane::controls::installControlClasses();
    WNDCLASSA wc{};
    wc.lpfnWndProc = DefWindowProcA;
    wc.hCursor = LoadCursorA(nullptr, IDC_ARROW);
    wc.hbrBackground = reinterpret_cast<HBRUSH>(static_cast<INT_PTR>(COLOR_BTNFACE + 1));
    wc.lpszClassName = kClass;
    RegisterClassA(&wc);
    HWND main = CreateWindowExA(0, kClass, "Cycle main", WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU, 60, 60, 420, 320,
                                nullptr, nullptr, nullptr, nullptr);
    ShowWindow(main, SW_SHOW);
    runFor(main, 2, 5);
    for (int cycle = 0; cycle < cycles; ++cycle) {
        HWND d = dialog(main, cycle);
        runFor(d, 1, 2);
        HWND combo = GetDlgItem(d, 100);
        SendMessageA(combo, CB_SHOWDROPDOWN, TRUE, 0);
        runFor(d, 1, 2);
        SendMessageA(combo, CB_SHOWDROPDOWN, FALSE, 0);
        // A pop-up that never takes the focus, shown and destroyed at once.
        HWND tip = CreateWindowExA(WS_EX_TOPMOST | WS_EX_TOOLWINDOW, kClass, "", WS_POPUP | WS_BORDER, 200, 300, 120,
                                   20, d, nullptr, nullptr, nullptr);
        ShowWindow(tip, SW_SHOWNOACTIVATE);
        runFor(d, 1, 1);
        DestroyWindow(tip);
        DestroyWindow(d);
        runFor(main, 1, 1);
    }
    DestroyWindow(main);
    manager.reset();
    corvane::host::setCurrentHost(nullptr);
    host.reset();
    std::printf("sdl_cycle_check: %d cycles\n", cycles);
    return 0;
}
