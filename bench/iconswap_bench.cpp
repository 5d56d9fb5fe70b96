// iconswap as a user meets it.
//
// Start-up: the built program, started as a process, until its window shows
// on the X display (caption and face drawn), against a bare window of the same
// size with a caption band and a line of text through the same SDL host.
// Goal: at most 1.5x. The peak memory (ru_maxrss) of each started process is
// reported beside it; goal under 30 MB.
//
// The press: "Change Browser Icon" in the window (headless host) with a
// 210 MB corvane.exe - a real launcher followed by 200 MB of overlay - against
// `cp` of the same file followed by fsync of the copy: the write replaces the
// executable atomically and flushes it first. The press runs in a child
// process so that its peak memory is its own.
//
// Needs an X display (scripts/with-display) for the start-up part.

#include "iconswap/app/CIconswapDlg.h"
#include "iconswap/res/IconswapResources.h"

#include "platform/host/sdl/X11Probe.h"
#include "platform/testing/UiSession.h"

#include "BenchFloor.h"
#include "IconFixtures.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <thread>
#include <vector>

namespace fs = std::filesystem;
namespace fx = corvane::pe::fixtures;

namespace {

const char* kLauncher = "/usr/lib/python3/dist-packages/distlib/w32.exe";
constexpr std::uint32_t kCaption = 0x0A246A;  // the active caption (10, 36, 106)
constexpr std::uint32_t kFace = 0xD4D0C8;     // the button face (212, 208, 200)

using Clock = std::chrono::steady_clock;

std::string g_dir;
double g_peakStartMB[2] = {0, 0};
double g_peakPressMB = 0;

double secondsSince(Clock::time_point t) { return std::chrono::duration<double>(Clock::now() - t).count(); }

bool prepareFolder()
{
    if (!g_dir.empty())
        return true;
    char templ[] = "/tmp/corvane-iconswap-bench-XXXXXX";
    if (!::mkdtemp(templ))
        return false;
    g_dir = templ;
    fs::copy_file(CORVANE_ICONSWAP_PROGRAM, g_dir + "/iconswap");
    fs::copy_file(kLauncher, g_dir + "/corvane.exe");
    return true;
}

// Starts `argv` in the bench folder; stops it once the window's caption and
// face show at their places; the time that took, and the process's peak memory.
bool startUntilShown(const std::vector<std::string>& args, int width, int height, double& seconds, double& peakMB)
{
    static corvane::host::e2e::X11Probe probe;
    if (!probe.connected())
        return false;
    const int cx = width / 2;
    auto shown = [&] { return probe.pixel(cx, 6) == kCaption && probe.pixel(cx, height - 3) == kFace; };
    // The previous window is gone from the screen first.
    for (int i = 0; i < 200 && shown(); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    const auto t = Clock::now();
    const pid_t pid = ::fork();
    if (pid < 0)
        return false;
    if (pid == 0) {
        if (::chdir(g_dir.c_str()) != 0)
            ::_exit(126);
        std::vector<char*> argv;
        for (const std::string& a : args)
            argv.push_back(const_cast<char*>(a.c_str()));
        argv.push_back(nullptr);
        ::execv(argv[0], argv.data());
        ::_exit(127);
    }
    bool ok = false;
    while (secondsSince(t) < 20) {
        if (shown()) {
            ok = true;
            break;
        }
        int status = 0;
        if (::waitpid(pid, &status, WNOHANG) == pid)
            return false;
        std::this_thread::sleep_for(std::chrono::microseconds(500));
    }
    seconds = secondsSince(t);
    ::kill(pid, SIGKILL);
    int status = 0;
    rusage usage{};
    ::wait4(pid, &status, 0, &usage);
    peakMB = static_cast<double>(usage.ru_maxrss) / 1024.0;
    return ok;
}

double median(std::vector<double> v)
{
    if (v.empty())
        return 0;
    std::sort(v.begin(), v.end());
    return v.size() % 2 ? v[v.size() / 2] : (v[v.size() / 2 - 1] + v[v.size() / 2]) / 2;
}

double g_startRatio = 0, g_startBareMs = 0, g_startProgramMs = 0;

// The two start in turn, bare window then program, and each pair gives a
// ratio: a machine that speeds up or slows down between pairs moves both.
void BM_StartIconswapAgainstBareWindow(benchmark::State& state)
{
    if (!std::getenv("DISPLAY") || !prepareFolder()) {
        state.SkipWithError("needs an X display (scripts/with-display)");
        return;
    }
    const std::vector<std::string> bare{CORVANE_BARE_WINDOW, "450", "171"};
    const std::vector<std::string> program{g_dir + "/iconswap"};
    std::vector<double> bareTimes, programTimes, ratios;
    for (auto _ : state) {
        double a = 0, b = 0, peakA = 0, peakB = 0;
        if (!startUntilShown(bare, 450, 171, a, peakA) || !startUntilShown(program, 450, 171, b, peakB)) {
            state.SkipWithError("a window did not show");
            return;
        }
        state.SetIterationTime(b);
        bareTimes.push_back(a);
        programTimes.push_back(b);
        ratios.push_back(b / a);
        g_peakStartMB[0] = std::max(g_peakStartMB[0], peakA);
        g_peakStartMB[1] = std::max(g_peakStartMB[1], peakB);
    }
    g_startRatio = median(ratios);
    g_startBareMs = median(bareTimes) * 1e3;
    g_startProgramMs = median(programTimes) * 1e3;
    state.counters["ratio"] = g_startRatio;
    state.counters["bare_ms"] = g_startBareMs;
    state.counters["peak_MB"] = g_peakStartMB[1];
}
BENCHMARK(BM_StartIconswapAgainstBareWindow)->UseManualTime()->Iterations(21)->Unit(benchmark::kMillisecond);

// ---- The press on a 210 MB executable ---------------------------------------

std::string g_big, g_copy, g_icon;

bool makeBigTarget()
{
    if (!g_big.empty())
        return true;
    if (!prepareFolder())
        return false;
    g_big = g_dir + "/big/corvane.exe";
    g_copy = g_dir + "/big/copy.exe";
    g_icon = g_dir + "/big/new.ico";
    fs::create_directories(g_dir + "/big");
    fs::copy_file(kLauncher, g_big);
    std::ofstream out(g_big, std::ios::binary | std::ios::app);
    std::mt19937_64 rng(7);
    std::vector<std::uint64_t> chunk((1 << 20) / 8);
    for (int i = 0; i < 200; ++i) {
        for (auto& v : chunk)
            v = rng();
        out.write(reinterpret_cast<const char*>(chunk.data()), static_cast<std::streamsize>(chunk.size() * 8));
    }
    // A one-image 32 x 32, 32-bit icon file of one colour.
    fx::Dib dib;
    dib.width = dib.height = 32;
    dib.pixels.assign(32 * 32, 0x40404040);
    fx::writeFile(g_icon, fx::buildIco({{fx::encodeDib(dib), 32, 32, 32}}));
    std::error_code error;
    return out && fs::file_size(g_icon, error) > 0;
}

// One press in a child process: the window on the headless host, the two
// paths in its fields, a click on the button. Reports the press's time.
bool pressInChild(double& seconds, double& peakMB)
{
    int fds[2];
    if (::pipe(fds) != 0)
        return false;
    const pid_t pid = ::fork();
    if (pid < 0)
        return false;
    if (pid == 0) {
        ::close(fds[0]);
        corvane::testing::UiSession session;
        corvane::iconswap::RegisterResources();
        CIconswapDlg dlg;
        if (!dlg.Create(CIconswapDlg::IDD))
            ::_exit(2);
        session.pump();
        dlg.m_editBrowser.SetWindowText(g_big.c_str());
        dlg.m_editIconFile.SetWindowText(g_icon.c_str());
        CRect r;
        ::GetWindowRect(::GetDlgItem(dlg.m_hWnd, IDC_CHANGE_BROWSER_ICON), &r);
        const auto t = Clock::now();
        session.click({r.left + 10, r.top + 5});
        session.pump();
        const double s = secondsSince(t);
        const bool previewed = dlg.m_editBrowser.GetBrowseImage() != nullptr;
        [[maybe_unused]] ssize_t n = ::write(fds[1], &s, sizeof s);
        ::_exit(previewed ? 0 : 3);
    }
    ::close(fds[1]);
    double s = -1;
    const bool got = ::read(fds[0], &s, sizeof s) == static_cast<ssize_t>(sizeof s);
    ::close(fds[0]);
    int status = 0;
    rusage usage{};
    ::wait4(pid, &status, 0, &usage);
    seconds = s;
    peakMB = static_cast<double>(usage.ru_maxrss) / 1024.0;
    return got && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

void BM_Press210MB(benchmark::State& state)
{
    if (!makeBigTarget()) {
        state.SkipWithError("could not make the 210 MB executable");
        return;
    }
    for (auto _ : state) {
        double seconds = 0;
        double peak = 0;
        if (!pressInChild(seconds, peak)) {
            state.SkipWithError("the press did not write and preview");
            return;
        }
        state.SetIterationTime(seconds);
        g_peakPressMB = std::max(g_peakPressMB, peak);
    }
    state.counters["peak_MB"] = g_peakPressMB;
}

void BM_CpFsync210MB(benchmark::State& state)
{
    if (!makeBigTarget()) {
        state.SkipWithError("could not make the 210 MB executable");
        return;
    }
    for (auto _ : state) {
        const auto t = Clock::now();
        bool ok = std::system(("cp '" + g_big + "' '" + g_copy + "'").c_str()) == 0;
        const int fd = ::open(g_copy.c_str(), O_RDONLY);
        ok = ok && fd >= 0 && ::fsync(fd) == 0;
        if (fd >= 0)
            ::close(fd);
        state.SetIterationTime(secondsSince(t));
        if (!ok) {
            state.SkipWithError("cp failed");
            return;
        }
    }
}
BENCHMARK(BM_CpFsync210MB)->UseManualTime()->Iterations(5)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Press210MB)->UseManualTime()->Iterations(5)->Unit(benchmark::kMillisecond);

class Reporter : public corvane::bench::RatioReporter {
    void printRatios() override
    {
        auto ratio = [&](const char* what, const char* a, const char* b, const char* goal) {
            if (microseconds(a) > 0 && microseconds(b) > 0)
                std::printf("%-44s %.2fx  (%s)\n", what, microseconds(a) / microseconds(b), goal);
        };
        std::printf("\n");
        if (g_startRatio > 0)
            std::printf("%-44s %.2fx  (median of pairs; %.1f ms against %.1f ms; goal <= 1.5x)\n",
                        "start-up: iconswap / bare window", g_startRatio, g_startProgramMs, g_startBareMs);
        ratio("press on 210 MB / cp + fsync", "BM_Press210MB/iterations:5/manual_time",
              "BM_CpFsync210MB/iterations:5/manual_time", "reported");
        std::printf("%-44s %.1f MB (bare window %.1f MB; goal < 30 MB)\n", "peak memory at start-up:", g_peakStartMB[1],
                    g_peakStartMB[0]);
        std::printf("%-44s %.1f MB\n", "peak memory of a press on 210 MB:", g_peakPressMB);
    }
};

}  // namespace

int main(int argc, char** argv)
{
    Reporter reporter;
    const int r = corvane::bench::runBenchmarks(argc, argv, reporter);
    if (!g_dir.empty())
        fs::remove_all(g_dir);
    return r;
}
