// Reading and writing a 10 MB profile (about 200,000 lines) through
// ProfileDocument, against reading and writing the same bytes with plain
// read(2)/write(2) in the same iteration. The save is the real one: temporary
// file, fsync, rename. Since the plain floor does not flush, a second floor
// adds the fsync a durable save cannot skip.
// Counters: profile_ms (read_ms + save_ms), floor_ms, ratio = profile/floor
// (goal: within 3), durable_floor_ms, durable_ratio.

#include "profile/ProfileDocument.h"

#include <benchmark/benchmark.h>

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
    std::size_t bytes = 0;
    std::size_t lines = 0;

    Fixture()
    {
        const char* tmp = std::getenv("TMPDIR");
        std::string pattern = std::string(tmp && *tmp ? tmp : "/tmp") + "/profile-bench-XXXXXX";
        if (!mkdtemp(pattern.data()))
            std::abort();
        folder = pattern;
        input = folder + "/in.txt";
        output = folder + "/out.txt";
        copy = folder + "/copy.txt";

        // A profile as the writer lays it out, grown with list entries.
        static const char* const tags[] = {"buttontext", "buttonicon", "blockertext", "sidebaricon", "sidebartext", "button"};
        std::string text = "<config>\r\n\r\n// General settings\r\n<apptitle>Corvane Browser\r\n"
                           "<startpage>http://start.example/\r\n<background>RGB(46,139,87)\r\n";
        std::size_t n = 0;
        while (text.size() < 9 * 1024 * 1024) {
            char line[128];
            int len = std::snprintf(line, sizeof line, "<%s>entry number %zu of the bench profile, padded\r\n",
                                    tags[n % 6], n);
            text.append(line, static_cast<std::size_t>(len));
            ++n;
        }
        text += "</config>\r\n\r\n<sponsor>\r\n\r\n";
        while (text.size() < 10 * 1024 * 1024) {
            char line[128];
            int len = std::snprintf(line, sizeof line, "<%s>http://sponsor.example/link/%zu\r\n", n % 2 ? "link" : "title", n);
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
        for (const auto& p : {input, output, copy})
            std::remove(p.c_str());
        rmdir(folder.c_str());
    }
};

// The floor: every byte read and written once, in large blocks; optionally
// flushed to the disk like a save.
void plainReadWrite(const Fixture& fx, bool flush)
{
    int in = ::open(fx.input.c_str(), O_RDONLY);
    int out = ::open(fx.copy.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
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
}


void BM_ProfileReadWrite(benchmark::State& state)
{
    static const Fixture fx;
    using Clock = std::chrono::steady_clock;
    auto seconds = [](auto a, auto b) { return std::chrono::duration<double>(b - a).count(); };
    double floor = 0, durable = 0, read = 0, save = 0;
    for (auto _ : state) {
        auto t0 = Clock::now();
        plainReadWrite(fx, false);
        auto t1 = Clock::now();
        plainReadWrite(fx, true);
        auto t2 = Clock::now();
        {
            ProfileDocument doc;
            doc.ReadProfileFile(fx.input.c_str());
            auto t3 = Clock::now();
            doc.WriteProfileFile(fx.output.c_str());
            auto t4 = Clock::now();
            benchmark::DoNotOptimize(doc.m_arrButtonText.GetSize());
            read += seconds(t2, t3);
            save += seconds(t3, t4);
            state.SetIterationTime(seconds(t2, t4));
        }
        floor += seconds(t0, t1);
        durable += seconds(t1, t2);
    }
    double n = static_cast<double>(state.iterations());
    state.counters["read_ms"] = read / n * 1000;
    state.counters["save_ms"] = save / n * 1000;
    state.counters["profile_ms"] = (read + save) / n * 1000;
    state.counters["floor_ms"] = floor / n * 1000;
    state.counters["durable_floor_ms"] = durable / n * 1000;
    state.counters["ratio"] = (read + save) / floor;
    state.counters["durable_ratio"] = (read + save) / durable;
    state.counters["lines"] = static_cast<double>(fx.lines);
    state.counters["MB"] = static_cast<double>(fx.bytes) / (1024 * 1024);
    state.SetBytesProcessed(static_cast<int64_t>(fx.bytes) * state.iterations());
}
BENCHMARK(BM_ProfileReadWrite)->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(2.0);

}  // namespace

BENCHMARK_MAIN();
