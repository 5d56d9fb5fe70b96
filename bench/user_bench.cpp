// A 480 x 484 dialog with 100 child windows, headless, from creation to the
// first present, against one fill of a surface of that size measured in the
// same run (a FillRect of the whole surface through the drawing layer). The
// ratio is printed at the end.
#include "platform/gdi/GdiApi.h"
#include "platform/host/HeadlessHost.h"
#include "platform/user/UserApi.h"
#include "platform/user/WindowManager.h"

#include "BenchFloor.h"

#include <cstdio>
#include <memory>
#include <vector>

namespace {

// Both the floor and the dialog are measured at this size, so the ratio compares the same area.
constexpr int kWidth = 480;
constexpr int kHeight = 484;
constexpr int kChildren = 100;

// Each child paints only a one-pixel frame in the button-shadow colour around its client area. All
// other messages go to the default handler.
LRESULT childProc(HWND h, UINT m, WPARAM w, LPARAM l)
{
    if (m == WM_PAINT) {
        PAINTSTRUCT ps;
        HDC dc = BeginPaint(h, &ps);
        RECT r;
        GetClientRect(h, &r);
        FrameRect(dc, &r, GetSysColorBrush(COLOR_BTNSHADOW));
        EndPaint(h, &ps);
        return 0;
    }
    return DefWindowProcA(h, m, w, l);
}

void BM_FillFloor(benchmark::State& state) { corvane::bench::fillFloor(state, kWidth, kHeight); }

void BM_DialogToFirstPresent(benchmark::State& state)
{
    corvane::host::HeadlessHost host(1024, 768);
    corvane::host::setCurrentHost(&host);
    auto manager = std::make_unique<corvane::user::WindowManager>();
    WNDCLASSA wc{};
    wc.lpfnWndProc = childProc;
    // Following the Win32 convention, a system colour index plus one stands in for a class
    // background brush.
    wc.hbrBackground = reinterpret_cast<HBRUSH>(static_cast<INT_PTR>(COLOR_WINDOW + 1));
    wc.lpszClassName = "BenchChild";
    RegisterClassA(&wc);
    std::vector<DLGITEMTEMPLATE> items;
    // Children are laid out ten per row, 31 units apart across and 28 down. For example, i = 23
    // sits at (97, 60). The last one, i = 99, sits at (283, 256) and ends at (311, 280), inside
    // the 320 × 290 template.
    for (int i = 0; i < kChildren; ++i)
        items.push_back({"BenchChild", 0, static_cast<WORD>(100 + i), "", static_cast<short>(4 + (i % 10) * 31),
                         static_cast<short>(4 + (i / 10) * 28), 28, 24, WS_VISIBLE | WS_TABSTOP | WS_BORDER, 0});
    const DLGTEMPLATE tmpl = {WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_VISIBLE | DS_SETFONT,
                              0,
                              0,
                              0,
                              320,
                              290,
                              "Bench",
                              "Tahoma",
                              8,
                              items.data(),
                              kChildren,
                              nullptr};
    int presents = 0;
    // The timed part is creation, resizing and dispatch of every pending message. The present
    // check and the destruction are left out of the timing.
    for (auto _ : state) {
        HWND dlg = CreateDialogIndirectParamA(nullptr, &tmpl, nullptr, nullptr, 0);
        // Template units depend on the font; the window is brought to the measured size.
        SetWindowPos(dlg, nullptr, 0, 0, kWidth, kHeight, SWP_NOMOVE | SWP_NOZORDER);
        MSG msg;
        // The loop ends once the queue is empty, which includes the paint messages that lead to
        // the present.
        while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE))
            DispatchMessageA(&msg);
        state.PauseTiming();
        // The most recently listed host window is taken as the dialog's, and it counts when it has
        // presented at least once.
        presents += host.window(host.windows().back())->presentCount > 0 ? 1 : 0;
        DestroyWindow(dlg);
        state.ResumeTiming();
    }
    // If any single iteration failed to present, the whole benchmark is reported as an error.
    if (presents != static_cast<int>(state.iterations()))
        state.SkipWithError("no present");
    // The window manager is destroyed while the host is still current, and only then is the host
    // cleared.
    manager.reset();
    corvane::host::setCurrentHost(nullptr);
}

BENCHMARK(BM_FillFloor);
BENCHMARK(BM_DialogToFirstPresent);

class RatioReporter : public corvane::bench::RatioReporter {
protected:
    void printRatios() override
    {
        const double floor = microseconds("BM_FillFloor");
        const double dialog = microseconds("BM_DialogToFirstPresent");
        // The ratio is printed only for a positive floor, so it never divides by zero.
        if (floor > 0)
            std::printf("dialog with %d children to first present %.1f us vs one fill %.1f us: ratio %.1f\n", kChildren,
                        dialog, floor, dialog / floor);
    }
};

}  // namespace

int main(int argc, char** argv)
{
    RatioReporter reporter;
    return corvane::bench::runBenchmarks(argc, argv, reporter);
}
