// Reading and saving a profile of 1, 10 and 100 MB (about 18,000 lines per
// MB) through ProfileDocument, against reading and writing the same bytes with
// plain read(2)/write(2) in the same iteration. The save is the real one:
// temporary file, fsync, rename, fsync of the folder. Since the plain floor
// does not flush, a second floor adds the fsync a durable save cannot skip.
//
// The machine is shared, so every iteration measures the floors and the
// profile back to back and the counters are medians of the per-iteration
// figures: profile_ms (read_ms + save_ms), floor_ms, durable_floor_ms,
// ratio = profile / floor, durable_ratio = profile / durable floor (goal: at
// most 1.5, not growing with the size). A third floor does what an atomic
// replace cannot skip: the copy goes to a new file that is flushed, renamed
// over the old one, and the folder flushed (atomic_floor_ms, atomic_ratio).

#include "profile/ProfileDocument.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

struct Fixture {
    std::string folder;
    std::string input;
    std::string output;
    std::string copy;
    std::string copyTemp;
    std::size_t bytes = 0;
    std::size_t lines = 0;

    explicit Fixture(std::size_t megabytes)
    {
        const char* tmp = std::getenv("TMPDIR");
        std::string pattern = std::string(tmp && *tmp ? tmp : "/tmp") + "/profile-bench-XXXXXX";
        if (!mkdtemp(pattern.data()))
            std::abort();
        folder = pattern;
        input = folder + "/in.txt";
        output = folder + "/out.txt";
        copy = folder + "/copy.txt";
        copyTemp = folder + "/copy.tmp";

        // A profile as the writer lays it out, grown with list entries: nine
        // tenths configuration lists, one tenth sponsor links and titles.
        const std::size_t size = megabytes * 1024 * 1024;
        static const char* const tags[] = {"buttontext",  "buttonicon",  "blockertext",
                                           "sidebaricon", "sidebartext", "button"};
        std::string text = "<config>\r\n\r\n// General settings\r\n<apptitle>Corvane Browser\r\n"
                           "<startpage>http://start.example/\r\n<background>RGB(46,139,87)\r\n";
        text.reserve(size + 4096);
        std::size_t n = 0;
        while (text.size() < size / 10 * 9) {
            char line[128];
            int len = std::snprintf(line, sizeof line, "<%s>entry number %zu of the bench profile, padded\r\n",
                                    tags[n % 6], n);
            text.append(line, static_cast<std::size_t>(len));
            ++n;
        }
        text += "</config>\r\n\r\n<sponsor>\r\n\r\n";
        while (text.size() < size) {
            char line[128];
            int len = std::snprintf(line, sizeof line, "<%s>http://sponsor.example/link/%zu\r\n",
                                    n % 2 ? "link" : "title", n);
            text.append(line, static_cast<std::size_t>(len));
            ++n;
        }
        text += "</sponsor>\r\n";
        bytes = text.size();
        lines = n + 10;
        FILE* f = std::fopen(input.c_str(), "wb");
        if (!f || std::fwrite(text.data(), 1, text.size(), f) != text.size())
            std::abort();
        std::fclose(f);
    }
    ~Fixture()
    {
        for (const auto& p : {input, output, copy, copyTemp})
            std::remove(p.c_str());
        rmdir(folder.c_str());
    }
};

// The floor: every byte read and written once, in large blocks; optionally
// flushed to the disk like a save, and optionally replacing the copy the way
// a save replaces a profile.
enum class Floor { Plain, Flushed, Replaced };
void plainReadWrite(const Fixture& fx, Floor kind)
{
    const bool flush = kind != Floor::Plain;
    const std::string& to = kind == Floor::Replaced ? fx.copyTemp : fx.copy;
    int in = ::open(fx.input.c_str(), O_RDONLY);
    int out = ::open(to.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (in < 0 || out < 0)
        std::abort();
    std::vector<char> buf(1 << 16);
    for (;;) {
        ssize_t n = ::read(in, buf.data(), buf.size());
        if (n <= 0)
            break;
        if (::write(out, buf.data(), static_cast<std::size_t>(n)) != n)
            std::abort();
    }
    if (flush && fsync(out) != 0)
        std::abort();
    ::close(in);
    ::close(out);
    if (kind == Floor::Replaced) {
        if (std::rename(fx.copyTemp.c_str(), fx.copy.c_str()) != 0)
            std::abort();
        int dir = ::open(fx.folder.c_str(), O_RDONLY | O_DIRECTORY);
        if (dir < 0 || fsync(dir) != 0)
            std::abort();
        ::close(dir);
    }
}

double median(std::vector<double> v)
{
    if (v.empty())
        return 0;
    std::sort(v.begin(), v.end());
    std::size_t m = v.size() / 2;
    return v.size() % 2 ? v[m] : (v[m - 1] + v[m]) / 2;
}

void BM_ProfileReadSave(benchmark::State& state)
{
    const Fixture fx(static_cast<std::size_t>(state.range(0)));
    using Clock = std::chrono::steady_clock;
    auto ms = [](auto a, auto b) { return std::chrono::duration<double, std::milli>(b - a).count(); };
    std::vector<double> floor, durable, atomic, read, save, profile, ratio, durableRatio, atomicRatio;
    for (auto _ : state) {
        auto ta = Clock::now();
        plainReadWrite(fx, Floor::Replaced);
        auto t0 = Clock::now();
        plainReadWrite(fx, Floor::Plain);
        auto t1 = Clock::now();
        plainReadWrite(fx, Floor::Flushed);
        auto t2 = Clock::now();
        {
            ProfileDocument doc;
            doc.ReadProfileFile(fx.input.c_str());
            auto t3 = Clock::now();
            doc.WriteProfileFile(fx.output.c_str());
            auto t4 = Clock::now();
            benchmark::DoNotOptimize(doc.m_arrButtonText.GetSize());
            state.SetIterationTime(ms(t2, t4) / 1000);
            floor.push_back(ms(t0, t1));
            durable.push_back(ms(t1, t2));
            atomic.push_back(ms(ta, t0));
            read.push_back(ms(t2, t3));
            save.push_back(ms(t3, t4));
            profile.push_back(ms(t2, t4));
            ratio.push_back(profile.back() / floor.back());
            durableRatio.push_back(profile.back() / durable.back());
            atomicRatio.push_back(profile.back() / atomic.back());
        }
    }
    state.counters["read_ms"] = median(read);
    state.counters["save_ms"] = median(save);
    state.counters["profile_ms"] = median(profile);
    state.counters["floor_ms"] = median(floor);
    state.counters["durable_floor_ms"] = median(durable);
    state.counters["ratio"] = median(ratio);
    state.counters["durable_ratio"] = median(durableRatio);
    state.counters["atomic_floor_ms"] = median(atomic);
    state.counters["atomic_ratio"] = median(atomicRatio);
    // The spread of the durable ratio shows how noisy the run was.
    state.counters["durable_ratio_min"] = *std::min_element(durableRatio.begin(), durableRatio.end());
    state.counters["durable_ratio_max"] = *std::max_element(durableRatio.begin(), durableRatio.end());
    state.counters["lines"] = static_cast<double>(fx.lines);
    state.counters["MB"] = static_cast<double>(fx.bytes) / (1024 * 1024);
    state.SetBytesProcessed(static_cast<int64_t>(fx.bytes) * state.iterations());
}
BENCHMARK(BM_ProfileReadSave)->Arg(1)->Iterations(41)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ProfileReadSave)->Arg(10)->Iterations(15)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ProfileReadSave)->Arg(100)->Iterations(5)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
