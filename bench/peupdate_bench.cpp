// WriteBrowserIcon (icon 1, groups 1 and 128 in language 1033) on executables
// of about 2, 20 and 200 MB - a real launcher followed by random overlay,
// generated in $TMPDIR (or /tmp) at start - against `cp` of the same file
// followed by an fsync of the copy, in the same iteration. The update flushes
// the new file before renaming it (an executable must not be lost to a
// crash), so the floor flushes too; plain `cp` is reported beside it.
//
// The machine is shared, so the counters are medians of per-iteration
// figures: update_ms, cp_ms, cp_fsync_ms, ratio = update / (cp + fsync)
// (goal: at most 1.1, not growing with the size), ratio_cp = update / cp.
// Peak memory (ru_maxrss of the whole run, goal under 32 MB) is printed last.

#include "iconwriter/IconResourceWriter.h"

#include "IconFixtures.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fcntl.h>
#include <fstream>
#include <random>
#include <string>
#include <sys/resource.h>
#include <unistd.h>
#include <vector>

namespace {

const char* kLauncher = "/usr/lib/python3/dist-packages/distlib/t32.exe";
std::string g_dir, g_icon;
namespace fx = corvane::pe::fixtures;

bool makeIcon()
{
    // A one-image 32 x 32, 32-bit icon file of one colour.
    g_icon = g_dir + "/browser.ico";
    fx::Dib dib;
    dib.width = dib.height = 32;
    dib.pixels.assign(32 * 32, 0x80808080);
    fx::writeFile(g_icon, fx::buildIco({{fx::encodeDib(dib), 32, 32, 32}}));
    std::error_code error;
    return std::filesystem::file_size(g_icon, error) > 0;
}

// The launcher followed by `megabytes` MB of random overlay, written in 1 MB
// pieces to keep memory low.
bool makeTarget(const std::string& path, int megabytes)
{
    std::ifstream in(kLauncher, std::ios::binary);
    std::ofstream out(path, std::ios::binary);
    if (!in || !out)
        return false;
    out << in.rdbuf();
    std::mt19937_64 rng(42);
    std::vector<std::uint64_t> chunk((1 << 20) / 8);
    for (int i = 0; i < megabytes; ++i) {
        for (auto& v : chunk)
            v = rng();
        out.write(reinterpret_cast<const char*>(chunk.data()), std::streamsize(chunk.size() * 8));
    }
    return bool(out);
}

double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    std::size_t m = v.size() / 2;
    return v.empty() ? 0 : v.size() % 2 ? v[m] : (v[m - 1] + v[m]) / 2;
}

void BM_IconUpdate(benchmark::State& state)
{
    const int megabytes = static_cast<int>(state.range(0));
    const std::string target = g_dir + "/big-" + std::to_string(megabytes) + ".exe";
    const std::string copy = g_dir + "/copy.exe";
    if (!makeTarget(target, megabytes)) {
        state.SkipWithError("can't make the target");
        return;
    }
    using Clock = std::chrono::steady_clock;
    auto ms = [](auto a, auto b) { return std::chrono::duration<double, std::milli>(b - a).count(); };
    const std::string cp = "cp '" + target + "' '" + copy + "'";
    std::vector<double> update, cpOnly, cpFsync, ratio, ratioCp;
    for (auto _ : state) {
        auto t0 = Clock::now();
        if (std::system(cp.c_str()) != 0) {
            state.SkipWithError("cp failed");
            break;
        }
        auto t1 = Clock::now();
        int fd = ::open(copy.c_str(), O_RDONLY);
        if (fd < 0 || fsync(fd) != 0) {
            state.SkipWithError("fsync of the copy failed");
            break;
        }
        ::close(fd);
        auto t2 = Clock::now();
        auto result = corvane::iconwriter::writeBrowserIconWithResult(target.c_str(), g_icon.c_str());
        auto t3 = Clock::now();
        if (result != corvane::iconwriter::BrowserIconResult::Written) {
            state.SkipWithError("icon write failed");
            break;
        }
        state.SetIterationTime(ms(t2, t3) / 1000);
        update.push_back(ms(t2, t3));
        cpOnly.push_back(ms(t0, t1));
        cpFsync.push_back(ms(t0, t2));
        ratio.push_back(update.back() / cpFsync.back());
        ratioCp.push_back(update.back() / cpOnly.back());
    }
    std::remove(target.c_str());
    std::remove(copy.c_str());
    if (ratio.empty())
        return;
    state.counters["update_ms"] = median(update);
    state.counters["cp_ms"] = median(cpOnly);
    state.counters["cp_fsync_ms"] = median(cpFsync);
    state.counters["ratio"] = median(ratio);
    state.counters["ratio_min"] = *std::min_element(ratio.begin(), ratio.end());
    state.counters["ratio_max"] = *std::max_element(ratio.begin(), ratio.end());
    state.counters["ratio_cp"] = median(ratioCp);
}
BENCHMARK(BM_IconUpdate)->Arg(2)->Iterations(21)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_IconUpdate)->Arg(20)->Iterations(11)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_IconUpdate)->Arg(200)->Iterations(7)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv)
{
    const char* tmp = std::getenv("TMPDIR");
    std::string pattern = std::string(tmp && *tmp ? tmp : "/tmp") + "/corvane-peupdate-XXXXXX";
    if (!mkdtemp(pattern.data()) || (g_dir = pattern, !makeIcon())) {
        std::fprintf(stderr, "can't make the bench folder or icon\n");
        return 1;
    }
    if (access(kLauncher, R_OK) != 0) {
        std::fprintf(stderr, "%s is missing (scripts/install-deps installs it)\n", kLauncher);
        return 1;
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    std::printf("peak memory: %.1f MB (goal < 32 MB)\n", double(usage.ru_maxrss) / 1024.0);
    std::system(("rm -rf '" + g_dir + "'").c_str());
    return 0;
}
