// WriteBrowserIcon (icon 1, groups 1 and 128 in language 1033) on a
// 210 MB executable - a real launcher followed by 200 MB of random overlay,
// generated in /tmp at start - against `cp` of the same file in the same run.
// Goals: at most 1.2x cp, peak memory (ru_maxrss) under 32 MB. The update
// flushes the new file before renaming it (an executable must not be lost to a
// crash), so `cp` followed by `sync` of the copy is reported as a second floor.

#include "iconwriter/IconResourceWriter.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <random>
#include <string>
#include <sys/resource.h>
#include <unistd.h>
#include <vector>

namespace {

const char* kLauncher = "/usr/lib/python3/dist-packages/distlib/t32.exe";
std::string g_dir, g_target, g_copy, g_icon;
double g_update = 0, g_cp = 0, g_cpSync = 0;

bool makeTarget()
{
    char templ[] = "/tmp/corvane-peupdate-XXXXXX";
    if (!mkdtemp(templ))
        return false;
    g_dir = templ;
    g_target = g_dir + "/big.exe";
    g_copy = g_dir + "/copy.exe";
    std::ifstream in(kLauncher, std::ios::binary);
    std::ofstream out(g_target, std::ios::binary);
    if (!in || !out)
        return false;
    out << in.rdbuf();
    // A one-image 32 x 32, 32-bit icon file: directory, bitmap header, pixels, mask.
    g_icon = g_dir + "/browser.ico";
    {
        const std::uint32_t image = 40 + 32 * 32 * 4 + 32 * 4;
        std::vector<std::uint8_t> ico(22 + image, 0);
        auto le16 = [&](size_t at, unsigned v) { ico[at] = std::uint8_t(v); ico[at + 1] = std::uint8_t(v >> 8); };
        auto le32 = [&](size_t at, std::uint32_t v) { le16(at, v & 0xffff); le16(at + 2, v >> 16); };
        le16(2, 1); le16(4, 1);
        ico[6] = 32; ico[7] = 32; le16(10, 1); le16(12, 32); le32(14, image); le32(18, 22);
        le32(22, 40); le32(26, 32); le32(30, 64); le16(34, 1); le16(36, 32);
        for (size_t i = 22 + 40; i < 22 + 40 + 32 * 32 * 4; ++i)
            ico[i] = 0x80;
        std::ofstream(g_icon, std::ios::binary).write(reinterpret_cast<const char*>(ico.data()), std::streamsize(ico.size()));
    }
    // 200 MB of random overlay, written in 1 MB pieces to keep memory low.
    std::mt19937_64 rng(42);
    std::vector<std::uint64_t> chunk((1 << 20) / 8);
    for (int i = 0; i < 200; ++i) {
        for (auto& v : chunk)
            v = rng();
        out.write(reinterpret_cast<const char*>(chunk.data()), std::streamsize(chunk.size() * 8));
    }
    return bool(out);
}

double seconds(std::chrono::steady_clock::time_point since)
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - since).count();
}

void BM_Cp(benchmark::State& state)
{
    for (auto _ : state) {
        auto t = std::chrono::steady_clock::now();
        if (std::system(("cp '" + g_target + "' '" + g_copy + "'").c_str()) != 0)
            state.SkipWithError("cp failed");
        g_cp += seconds(t);
    }
    g_cp /= double(state.iterations());
}

void BM_CpSync(benchmark::State& state)
{
    for (auto _ : state) {
        auto t = std::chrono::steady_clock::now();
        if (std::system(("cp '" + g_target + "' '" + g_copy + "' && sync '" + g_copy + "'").c_str()) != 0)
            state.SkipWithError("cp failed");
        g_cpSync += seconds(t);
    }
    g_cpSync /= double(state.iterations());
}

void BM_IconUpdate(benchmark::State& state)
{
    for (auto _ : state) {
        auto t = std::chrono::steady_clock::now();
        auto result = corvane::iconwriter::writeBrowserIconWithResult(g_target.c_str(), g_icon.c_str());
        if (result != corvane::iconwriter::BrowserIconResult::Written)
            state.SkipWithError("icon write failed");
        g_update += seconds(t);
    }
    g_update /= double(state.iterations());
}

}  // namespace

int main(int argc, char** argv)
{
    if (!makeTarget()) {
        std::fprintf(stderr, "can't make the 210 MB target (is %s installed?)\n", kLauncher);
        return 1;
    }
    benchmark::RegisterBenchmark("cp", BM_Cp)->Iterations(3)->Unit(benchmark::kMillisecond)->UseRealTime();
    benchmark::RegisterBenchmark("cp+sync", BM_CpSync)->Iterations(3)->Unit(benchmark::kMillisecond)->UseRealTime();
    benchmark::RegisterBenchmark("WriteBrowserIcon", BM_IconUpdate)->Iterations(3)->Unit(benchmark::kMillisecond)->UseRealTime();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    rusage usage {};
    getrusage(RUSAGE_SELF, &usage);
    std::printf("icon update / cp:      %.2fx (goal <= 1.2x)\n", g_update / g_cp);
    std::printf("icon update / cp+sync: %.2fx\n", g_update / g_cpSync);
    std::printf("peak memory: %.1f MB (goal < 32 MB)\n", double(usage.ru_maxrss) / 1024.0);
    std::system(("rm -rf '" + g_dir + "'").c_str());
    return 0;
}
