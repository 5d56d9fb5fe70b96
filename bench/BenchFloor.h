#pragma once
// What the drawing benchmarks share: the floor they are measured against (one
// fill of a whole surface through the drawing layer) and a console reporter
// that keeps each run's time so the ratios can be printed at the end.
#include "platform/gdi/GdiApi.h"

#include <benchmark/benchmark.h>

#include <map>
#include <string>
#include <vector>

namespace corvane::bench {

// One FillRect of a width x height 32-bit bitmap per iteration.
inline void fillFloor(benchmark::State& state, int width, int height)
{
    HDC dc = CreateCompatibleDC(nullptr);
    HBITMAP bitmap = CreateBitmap(width, height, 1, 32, nullptr);
    HGDIOBJ old = SelectObject(dc, bitmap);
    RECT r{0, 0, width, height};
    for (auto _ : state) {
        FillRect(dc, &r, GetSysColorBrush(COLOR_BTNFACE));
        benchmark::ClobberMemory();
    }
    SelectObject(dc, old);
    DeleteDC(dc);
    DeleteObject(bitmap);
}

// Console output as usual, then printRatios() once every run is in.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override
    {
        for (const Run& r : runs)
            if (r.aggregate_name.empty())
                m_us[r.benchmark_name()] = r.GetAdjustedRealTime() * perMicrosecond(r.time_unit);
        ConsoleReporter::ReportRuns(runs);
    }
    void Finalize() override
    {
        ConsoleReporter::Finalize();
        printRatios();
    }

protected:
    virtual void printRatios() = 0;

    bool has(const std::string& name) const { return m_us.count(name) != 0; }
    // Real time per iteration in microseconds; 0 for a benchmark that did not run.
    double microseconds(const std::string& name) const
    {
        auto it = m_us.find(name);
        return it == m_us.end() ? 0.0 : it->second;
    }

private:
    static double perMicrosecond(benchmark::TimeUnit unit)
    {
        switch (unit) {
        case benchmark::kNanosecond: return 1e-3;
        case benchmark::kMillisecond: return 1e3;
        case benchmark::kSecond: return 1e6;
        default: return 1.0;
        }
    }

    std::map<std::string, double> m_us;
};

// main() of a benchmark that reports through `reporter`.
inline int runBenchmarks(int argc, char** argv, RatioReporter& reporter)
{
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}

}  // namespace corvane::bench
