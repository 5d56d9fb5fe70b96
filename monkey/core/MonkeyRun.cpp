/*
 * Runs a program under random input in two processes. monkeyMain parses the flags. Without
 * --in-folder, launch makes a temporary folder, places a copy of this executable and the program's
 * files in it, starts that copy with the same flags plus --in-folder, and judges its exit status.
 * With the flag, runInFolder calls runOnce again and again while InputMonkey sends input, until
 * the event budget is spent or a check fails. After each run it compares the layer's object counts
 * with those taken before the first run, and at the end it checks the files and prints the report.
 */
#include "monkey/core/MonkeyRun.h"

#include "monkey/core/HandleCounts.h"

#include "platform/base/ProgramPath.h"
#include "platform/testing/UiSession.h"
#include "ProgramProcess.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sys/wait.h>
#include <unistd.h>

namespace monkey {

namespace fs = std::filesystem;

namespace {

// keep and inFolder stay out of MonkeyOptions because the monkey never sees them: keep decides
// whether launch removes the folder, and inFolder picks which of the two processes this one is.
struct Arguments {
    MonkeyOptions options;
    bool keep = false;
    bool inFolder = false;
};

// Flags may come in any order. A flag that needs a value but comes last, or any unknown word,
// fails the whole parse. An events count or modal limit of zero or less fails it too, and that
// includes a value that is not a number, since strtol and atoi give 0 for it: "--events abc"
// fails.
bool parse(int argc, char** argv, Arguments& out)
{
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        const bool hasValue = i + 1 < argc;
        if (a == "--seed" && hasValue)
            out.options.seed = std::strtoull(argv[++i], nullptr, 10);
        else if (a == "--events" && hasValue)
            out.options.events = std::strtol(argv[++i], nullptr, 10);
        else if (a == "--modal-limit" && hasValue)
            out.options.modalLimit = std::atoi(argv[++i]);
        else if (a == "--trace")
            out.options.trace = true;
        else if (a == "--keep")
            out.keep = true;
        else if (a == "--in-folder")
            out.inFolder = true;
        else
            return false;
    }
    return out.options.events > 0 && out.options.modalLimit > 0;
}

double secondsSince(std::chrono::steady_clock::time_point start)
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// Puts a copy of this executable into the folder under the program's name.
bool placeProgram(const std::string& target, std::string& error)
{
    const std::string self = corvane::programFilePath();
    // An empty path means the executable could not be located, and then nothing is copied.
    if (self.empty()) {
        error = "cannot tell where this program is";
        return false;
    }
    return corvane::testing::ProgramProcess::place(self, target, error);
}

int launch(int argc, char** argv, const MonkeyProgram& program, const Arguments& args)
{
    const auto started = std::chrono::steady_clock::now();
    const char* tmp = std::getenv("TMPDIR");
    std::string pattern = std::string(tmp && *tmp ? tmp : "/tmp") + "/monkey-" + program.name + "-XXXXXX";
    // mkdtemp replaces the trailing XXXXXX in place, so the pattern is first copied into a
    // writable, zero-ended buffer.
    std::vector<char> buf(pattern.begin(), pattern.end());
    buf.push_back('\0');
    if (!::mkdtemp(buf.data())) {
        std::fprintf(stderr, "monkey %s: cannot make a temporary folder: %s\n", program.name.c_str(),
                     std::strerror(errno));
        return 1;
    }
    const std::string root = buf.data();
    const std::string exe = root + "/" + program.name;
    std::string error;
    // placeProgram runs first, so layFolder is not called when the copy fails; the message printed
    // comes from whichever step failed.
    if (!placeProgram(exe, error) || !program.layFolder(root + "/", error)) {
        std::fprintf(stderr, "monkey %s: %s\n", program.name.c_str(), error.c_str());
        return 1;
    }

    corvane::testing::ProgramProcess::Options childOptions;
    // The child gets this process's flags unchanged, so it runs with the same seed, budget and
    // limits. The added --in-folder makes its monkeyMain take the runInFolder path.
    childOptions.arguments.assign(argv + 1, argv + argc);
    childOptions.arguments.emplace_back("--in-folder");
    childOptions.homeInFolder = true;
    corvane::testing::ProgramProcess child;
    if (!child.start(exe, childOptions, error)) {
        std::fprintf(stderr, "monkey %s: %s\n", program.name.c_str(), error.c_str());
        return 1;
    }
    const int status = child.wait();
    const double seconds = secondsSince(started);
    // A pass needs a normal exit with code 0. Death by a signal is reported with the seed and
    // budget, so the same input stream can be replayed with a trace.
    const bool passed = WIFEXITED(status) && WEXITSTATUS(status) == 0;
    if (WIFSIGNALED(status))
        std::printf("monkey %s: CRASH: killed by signal %d (seed %llu, %ld events); replay with --seed %llu "
                    "--events %ld --trace\n",
                    program.name.c_str(), WTERMSIG(status), static_cast<unsigned long long>(args.options.seed),
                    args.options.events, static_cast<unsigned long long>(args.options.seed), args.options.events);
    else if (!passed)
        std::printf("monkey %s: FAILED with exit code %d\n", program.name.c_str(), WEXITSTATUS(status));
    std::printf("monkey %s: %.1f s in all\n", program.name.c_str(), seconds);
    // The folder is removed only on a pass without --keep, so every failing run leaves its files
    // in place.
    if (passed && !args.keep) {
        std::error_code ec;
        fs::remove_all(root, ec);
    } else {
        std::printf("monkey %s: the program folder is kept: %s\n", program.name.c_str(), root.c_str());
    }
    return passed ? 0 : 1;
}

// Builds an FNV-1a hash over the file names and contents under root, leaving out the file at skip.
// The files are sorted first because recursive_directory_iterator gives no fixed order, so the
// same files always give the same digest.
std::uint64_t folderDigest(const std::string& root, const std::string& skip)
{
    std::vector<fs::path> files;
    for (const auto& e : fs::recursive_directory_iterator(root))
        if (e.is_regular_file() && e.path().string() != skip)
            files.push_back(e.path());
    std::sort(files.begin(), files.end());
    std::uint64_t h = 0xcbf29ce484222325ull;
    auto mix = [&h](unsigned char c) {
        h ^= c;
        h *= 0x100000001b3ull;
    };
    for (const fs::path& f : files) {
        for (unsigned char c : f.filename().string())
            mix(c);
        std::ifstream in(f, std::ios::binary);
        for (std::istreambuf_iterator<char> it(in), end; it != end; ++it)
            mix(static_cast<unsigned char>(*it));
    }
    return h;
}

int runInFolder(const MonkeyProgram& program, const Arguments& args)
{
    const auto started = std::chrono::steady_clock::now();
    const std::string root = corvane::programFolder();
    const std::string self = corvane::programFilePath();
    corvane::testing::UiSession session;

    std::vector<std::string> drops;
    // Every top-level entry except this executable becomes a file the monkey may drop. Sorting
    // fixes their order, which directory_iterator leaves unspecified, so a seed always picks the
    // same files.
    for (const auto& e : fs::directory_iterator(root))
        if (e.path().string() != self)
            drops.push_back(e.path().string());
    std::sort(drops.begin(), drops.end());
    // Taking off the last character of root, its trailing separator, gives the folder as a path of
    // its own.
    drops.push_back(root.substr(0, root.size() - 1));  // the folder itself

    FileGuard files(root, program.checkFile);
    files.baseline();
    InputMonkey monkey(session, args.options, program.traits, files, root, drops);
    monkey.start();

    // These counts before the first run are the reference: at each run's end, the windows must be
    // back to zero and the DCs and menus back to these numbers.
    const HandleCounts before = HandleCounts::now();
    HandleCounts firstEnd;
    HandleCounts lastEnd;
    std::vector<HandleCounts> endCounts;
    int runs = 0;
    int emptyRuns = 0;
    // Each pass is one whole run of the program. The monkey's steps happen inside runOnce, on the
    // program's own message loops. The program is restarted until the budget is spent or a check
    // has failed.
    while (!monkey.budgetSpent() && !monkey.failed()) {
        const long eventsBefore = monkey.events();
        program.runOnce();
        // The main window's end posted the quit that would end the process;
        // the next run starts as a new process would, with an empty queue.
        MSG msg;
        while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
        }
        monkey.programEnded();
        ++runs;
        lastEnd = HandleCounts::now();
        endCounts.push_back(lastEnd);
        if (runs == 1)
            firstEnd = lastEnd;
        // With every window gone, nothing may be left of the windows, their
        // DCs or the menus they loaded.
        if (lastEnd.windows != 0 || lastEnd.dcs != before.dcs || lastEnd.menus != before.menus)
            monkey.fail("objects left after the program closed (run " + std::to_string(runs) +
                        "): " + lastEnd.describe() + "; before it started: " + before.describe());
        // emptyRuns counts runs in a row that took no event, and any run with input resets it to
        // 0. Example: four runs in a row that leave the event count unchanged make it 4, which
        // fails.
        emptyRuns = monkey.events() == eventsBefore ? emptyRuns + 1 : 0;
        if (emptyRuns > 3)
            monkey.fail("the program ended without taking any input, " + std::to_string(emptyRuns) + " times");
    }
    std::string error;
    // The final file scan runs only when nothing has failed yet, so the report keeps the first
    // failure.
    if (!monkey.failed() && !files.scan(error))
        monkey.fail(error);
    // GDI objects and icons that early runs made and kept (stock fonts,
    // shared icons and cursors) are the layer's caches, filled as the input
    // first reaches each window. A leak grows with the runs instead: the
    // last run must end with no more than the most any run of the first
    // half ended with.
    if (!monkey.failed() && endCounts.size() >= 4) {
        HandleCounts early;
        // Example: with 6 runs the first half is runs 1 to 3. If their highest GDI count is 40,
        // the last run may end at 42 but not at 43, and at most one icon above their highest icon
        // count.
        for (std::size_t i = 0; i < endCounts.size() / 2; ++i) {
            early.gdiObjects = std::max(early.gdiObjects, endCounts[i].gdiObjects);
            early.icons = std::max(early.icons, endCounts[i].icons);
        }
        if (lastEnd.gdiObjects > early.gdiObjects + 2 || lastEnd.icons > early.icons + 1)
            monkey.fail("objects grow from run to run: at most GDI objects " + std::to_string(early.gdiObjects) +
                        ", icons " + std::to_string(early.icons) +
                        " after the first half of the runs; after the last " + lastEnd.describe());
    }

    // The minimum starts at SIZE_MAX and the maximum at 0, so the first quiet count sets both.
    // They are printed only when there is a quiet count, so SIZE_MAX is never shown.
    std::size_t quietMin[3] = {SIZE_MAX, SIZE_MAX, SIZE_MAX};
    std::size_t quietMax[3] = {0, 0, 0};
    for (const HandleCounts& c : monkey.quietCounts) {
        const std::size_t v[3] = {c.windows, c.gdiObjects, c.icons};
        for (int i = 0; i < 3; ++i) {
            quietMin[i] = std::min(quietMin[i], v[i]);
            quietMax[i] = std::max(quietMax[i], v[i]);
        }
    }

    const char* name = program.name.c_str();
    std::printf("monkey %s: seed %llu, %ld events in %d runs of the program, %ld watchdog keys (%ld of them "
                "for file dialogs gone out of the folder)\n",
                name, static_cast<unsigned long long>(args.options.seed), monkey.events(), runs,
                monkey.watchdogActions(), monkey.escapesPrevented());
    std::printf("monkey %s: saves checked %d\n", name, files.checkedSaves());
    std::string reached;
    for (const auto& [kind, count] : monkey.windowsReached())
        reached += (reached.empty() ? "" : ", ") + kind + " " + std::to_string(count);
    std::printf("monkey %s: windows reached: %s\n", name, reached.c_str());
    std::printf("monkey %s: objects before start: %s\n", name, before.describe().c_str());
    std::printf("monkey %s: objects after run 1: %s\n", name, firstEnd.describe().c_str());
    std::printf("monkey %s: objects after run %d: %s\n", name, runs, lastEnd.describe().c_str());
    if (!monkey.quietCounts.empty())
        std::printf("monkey %s: at %ld points with only the main window up: windows %zu..%zu, GDI objects "
                    "%zu..%zu, icons %zu..%zu\n",
                    name, monkey.quietChecks(), quietMin[0], quietMax[0], quietMin[1], quietMax[1], quietMin[2],
                    quietMax[2]);
    // The input digest and the digest of the folder, without this executable, are printed so that
    // two runs with the same seed can be compared by these two numbers.
    std::printf("monkey %s: input digest %016llx, files digest %016llx\n", name,
                static_cast<unsigned long long>(monkey.digest()),
                static_cast<unsigned long long>(folderDigest(root, self)));
    std::printf("monkey %s: %.1f s for %ld events\n", name, secondsSince(started), monkey.events());
    // On failure the report ends with the reason and the recent actions, and exit code 1 makes
    // launch report FAILED.
    if (monkey.failed()) {
        std::printf("monkey %s: FAILURE %s\nlast actions:\n%s", name, monkey.failure().c_str(),
                    monkey.recentActions().c_str());
        return 1;
    }
    return 0;
}

}  // namespace

int monkeyMain(int argc, char** argv, const MonkeyProgram& program)
{
    Arguments args;
    // A bad command line exits with 2, which is set apart from the 1 of a failed run.
    if (!parse(argc, argv, args)) {
        std::fprintf(stderr, "usage: %s [--seed N] [--events N] [--modal-limit N] [--trace] [--keep]\n", argv[0]);
        return 2;
    }
    // Line buffering sends out each report line at its newline, so lines printed before a crash
    // are not lost in the buffer.
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    return args.inFolder ? runInFolder(program, args) : launch(argc, argv, program, args);
}

}  // namespace monkey
