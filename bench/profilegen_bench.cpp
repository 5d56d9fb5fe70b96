// The profile editor's row binding, headless, on the full sample profile:
// LoadProfile (reset, clear the 79 rows, read the file, push it into the rows)
// and SaveProfile (collect the rows, write the file), each against a plain
// read or write of the same bytes measured in the same run; and the headless
// cost of opening the window, the in-process part of the program's start-up.
#include "editor/CProfilegenDlg.h"
#include "res/ProfilegenResources.h"
#include "res/Resource.h"

#include "platform/testing/UiSession.h"

#include "BenchFloor.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace {

namespace fs = std::filesystem;

const std::string kSamplePath = std::string(CORVANE_SOURCE_DIR) + "/profilegen/res/config/preload.txt";

class BenchDlg : public CProfilegenDlg {
public:
    CString folder;

protected:
    CString GetProgramFolder() const override { return folder; }
};

// A program folder holding the sample as its default profile.
struct Folder {
    Folder()
    {
        char tmpl[] = "/tmp/profilegen-benchXXXXXX";
        path = ::mkdtemp(tmpl) ? tmpl : "";
        fs::create_directories(path / "config");
        fs::copy_file(kSamplePath, profile());
    }
    ~Folder() { fs::remove_all(path); }
    fs::path profile() const { return path / "config" / "preload.txt"; }
    fs::path path;
};

std::string readAll(const fs::path& p)
{
    std::ifstream in(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

template <class Body>
void withWindow(benchmark::State& state, Body body)
{
    corvane::testing::UiSession session;
    profilegen::res::RegisterResources();
    Folder folder;
    BenchDlg dlg;
    dlg.folder = (folder.path.string() + "/").c_str();
    if (!dlg.Create(IDD_PROFILEGEN_DIALOG)) {
        state.SkipWithError("the main window could not be made");
        return;
    }
    session.pump();
    body(dlg, folder);
    dlg.DestroyWindow();
}

void BM_ReadFloor(benchmark::State& state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(readAll(kSamplePath));
}

void BM_LoadAndPush(benchmark::State& state)
{
    withWindow(state, [&](BenchDlg& dlg, Folder&) {
        for (auto _ : state)
            dlg.LoadProfile();
    });
}

// The whole window start, headless: template, tree, 91 items with their
// editors, the default profile loaded, the first paint, and the window gone.
void BM_OpenWindow(benchmark::State& state)
{
    corvane::testing::UiSession session;
    profilegen::res::RegisterResources();
    Folder folder;
    for (auto _ : state) {
        BenchDlg dlg;
        dlg.folder = (folder.path.string() + "/").c_str();
        dlg.Create(IDD_PROFILEGEN_DIALOG);
        session.pump();
        dlg.DestroyWindow();
    }
}

void BM_WriteFloor(benchmark::State& state)
{
    Folder folder;
    const std::string bytes = readAll(kSamplePath);
    const fs::path out = folder.path / "floor.txt";
    for (auto _ : state) {
        std::ofstream f(out, std::ios::binary | std::ios::trunc);
        f.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    }
}

void BM_CollectAndSave(benchmark::State& state)
{
    withWindow(state, [&](BenchDlg& dlg, Folder&) {
        for (auto _ : state)
            dlg.SaveProfile();
    });
}

BENCHMARK(BM_ReadFloor)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_LoadAndPush)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_OpenWindow)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_WriteFloor)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_CollectAndSave)->Unit(benchmark::kMicrosecond);

class Reporter : public corvane::bench::RatioReporter {
    void printRatios() override
    {
        auto line = [&](const char* what, const char* run, const char* floor) {
            if (has(run) && has(floor) && microseconds(floor) > 0)
                std::printf("%s: %.3f ms, %.1fx its floor\n", what, microseconds(run) / 1000.0,
                            microseconds(run) / microseconds(floor));
        };
        line("load + push of the full sample profile", "BM_LoadAndPush", "BM_ReadFloor");
        line("collect + save of the full sample profile", "BM_CollectAndSave", "BM_WriteFloor");
        if (has("BM_OpenWindow"))
            std::printf("window start with the sample profile, headless: %.3f ms\n",
                        microseconds("BM_OpenWindow") / 1000.0);
    }
};

}  // namespace

int main(int argc, char** argv)
{
    Reporter reporter;
    return corvane::bench::runBenchmarks(argc, argv, reporter);
}
