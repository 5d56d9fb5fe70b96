// Filling and copying a 480 x 484 surface through the drawing layer, against
// memset / memcpy of the same bytes measured in the same run. The ratios are
// printed at the end (goal: at most 1.5).
#include "platform/gdi/GdiApi.h"

#include "BenchFloor.h"

#include <cstdio>
#include <cstring>
#include <vector>

namespace {

constexpr int kWidth = 480;
constexpr int kHeight = 484;

// Owns a memory DC with a kWidth x kHeight 32-bit bitmap selected; the destructor puts the old
// object back before deleting the DC and bitmap, so the bitmap is no longer selected when it is
// deleted.
struct Canvas {
    Canvas()
    {
        dc = CreateCompatibleDC(nullptr);
        bitmap = CreateBitmap(kWidth, kHeight, 1, 32, nullptr);
        old = SelectObject(dc, bitmap);
    }
    ~Canvas()
    {
        SelectObject(dc, old);
        DeleteDC(dc);
        DeleteObject(bitmap);
    }
    HDC dc;
    HBITMAP bitmap;
    HGDIOBJ old;
};

void record(benchmark::State& state)
{
    // Bytes per iteration are 480 * 484 * 4 = 929,280; the count is widened to 64 bits first so
    // many iterations cannot overflow int.
    state.SetBytesProcessed(std::int64_t(state.iterations()) * kWidth * kHeight * 4);
}

void BM_MemsetFloor(benchmark::State& state)
{
    std::vector<std::uint32_t> pixels(std::size_t(kWidth) * kHeight);
    int v = 0;
    for (auto _ : state) {
        // `++v & 0xff` changes the fill byte on each pass, so no pass writes the same bytes as the
        // one before.
        std::memset(pixels.data(), ++v & 0xff, pixels.size() * 4);
        benchmark::DoNotOptimize(pixels.data());
        benchmark::ClobberMemory();
    }
    record(state);
}

void BM_FillRect(benchmark::State& state)
{
    Canvas c;
    RECT r{0, 0, kWidth, kHeight};
    HBRUSH brushes[2] = {CreateSolidBrush(RGB(212, 208, 200)), CreateSolidBrush(RGB(255, 255, 255))};
    int i = 0;
    for (auto _ : state) {
        // `++i & 1` gives 1, 0, 1, ... so the fills alternate between white and the face colour
        // and each one changes every pixel.
        FillRect(c.dc, &r, brushes[++i & 1]);
        benchmark::ClobberMemory();
    }
    DeleteObject(brushes[0]);
    DeleteObject(brushes[1]);
    record(state);
}

void BM_MemcpyFloor(benchmark::State& state)
{
    std::vector<std::uint32_t> a(std::size_t(kWidth) * kHeight, 1), b(a.size(), 2);
    for (auto _ : state) {
        std::memcpy(b.data(), a.data(), a.size() * 4);
        benchmark::DoNotOptimize(b.data());
        benchmark::ClobberMemory();
    }
    record(state);
}

void BM_BitBlt(benchmark::State& state)
{
    Canvas src, dst;
    for (auto _ : state) {
        BitBlt(dst.dc, 0, 0, kWidth, kHeight, src.dc, 0, 0, SRCCOPY);
        benchmark::ClobberMemory();
    }
    record(state);
}

// This reporter shadows the base class name inside this file; main() uses it.
class RatioReporter : public corvane::bench::RatioReporter {
protected:
    void printRatios() override
    {
        // `a + 3` drops the "BM_" prefix, so "BM_FillRect" prints as "FillRect". A line prints
        // only if `a` ran and `b` has a positive time, which keeps the division off zero.
        auto ratio = [&](const char* a, const char* b) {
            const double ta = microseconds(a), tb = microseconds(b);
            if (has(a) && tb > 0)
                std::printf("%-10s %8.1f us  vs %-12s %8.1f us  ratio %.2f (goal <= 1.5)\n", a + 3, ta, b + 3, tb,
                            ta / tb);
        };
        ratio("BM_FillRect", "BM_MemsetFloor");
        ratio("BM_BitBlt", "BM_MemcpyFloor");
    }
};

}  // namespace

// printRatios finds results by these exact registered names.
BENCHMARK(BM_MemsetFloor)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FillRect)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_MemcpyFloor)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_BitBlt)->Unit(benchmark::kMicrosecond);

int main(int argc, char** argv)
{
    RatioReporter reporter;
    return corvane::bench::runBenchmarks(argc, argv, reporter);
}
