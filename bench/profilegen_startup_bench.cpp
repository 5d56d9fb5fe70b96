// Start-up of the built profilegen program (with the sample profile beside
// it) to its first presented frame, against a bare SDL window with text
// (bare_sdl_window) measured by the same harness in the same run, in turns;
// and the peak memory of each process (its maximum resident set, from the
// kernel's accounting when it ends).
//
// A frame counts as presented when the window is on the X screen with the
// grid drawn: the face colour of the first category's line right of its
// label, and the list's white below the last category (the bare window shows
// the same colours there). The dialog's own background alone does not count. Runs itself under
// scripts/with-display when no display is set.
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace {

namespace fs = std::filesystem;

constexpr int kRuns = 7;
struct Probe {
    int x, y;
    unsigned long rgb;
};
const Probe kProbes[] = {{253, 31, 0xd4d0c8}, {253, 350, 0xffffff}};

struct Outcome {
    double startupMs = -1;
    long peakKb = 0;
};

Window findWindow(Display* display, const char* title)
{
    Window root = DefaultRootWindow(display), parent, *children = nullptr;
    unsigned count = 0;
    Window found = 0;
    if (!XQueryTree(display, root, &root, &parent, &children, &count))
        return 0;
    for (unsigned i = 0; i < count && !found; ++i) {
        XWindowAttributes a;
        char* name = nullptr;
        if (XGetWindowAttributes(display, children[i], &a) && a.map_state == IsViewable &&
            XFetchName(display, children[i], &name) && name) {
            if (std::string(name) == title)
                found = children[i];
            XFree(name);
        }
    }
    if (children)
        XFree(children);
    return found;
}

bool presented(Display* display, Window window)
{
    XWindowAttributes a;
    if (!XGetWindowAttributes(display, window, &a))
        return false;
    for (const Probe& p : kProbes) {
        XImage* image = XGetImage(display, DefaultRootWindow(display), a.x + p.x, a.y + p.y, 1, 1, AllPlanes, ZPixmap);
        if (!image)
            return false;
        const unsigned long pixel = XGetPixel(image, 0, 0) & 0xffffff;
        XDestroyImage(image);
        if (pixel != p.rgb)
            return false;
    }
    return true;
}

Outcome run(Display* display, const std::string& program, const char* title)
{
    Outcome out;
    // Nothing of the run before may still be on the screen.
    while (findWindow(display, title))
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    char* argv[] = {const_cast<char*>(program.c_str()), nullptr};
    pid_t pid = -1;
    const auto start = std::chrono::steady_clock::now();
    if (posix_spawn(&pid, program.c_str(), nullptr, nullptr, argv, environ) != 0)
        return out;
    const auto deadline = start + std::chrono::seconds(20);
    while (std::chrono::steady_clock::now() < deadline) {
        Window w = findWindow(display, title);
        if (w && presented(display, w)) {
            out.startupMs = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
            break;
        }
        std::this_thread::sleep_for(std::chrono::microseconds(500));
    }
    // Let it settle as a user would see it, then end it.
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    kill(pid, SIGTERM);
    int status = 0;
    rusage usage{};
    wait4(pid, &status, 0, &usage);
    out.peakKb = usage.ru_maxrss;
    return out;
}

// Windows come and go while the harness looks: an error about one that just
// went is expected and ignored.
int ignoreXErrors(Display*, XErrorEvent*) { return 0; }

double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v.empty() ? -1 : v[v.size() / 2];
}

}  // namespace

int main(int argc, char** argv)
{
    if (!std::getenv("DISPLAY")) {
        const std::string wrapper = std::string(CORVANE_SOURCE_DIR) + "/scripts/with-display";
        std::vector<char*> args{const_cast<char*>(wrapper.c_str())};
        for (int i = 0; i < argc; ++i)
            args.push_back(argv[i]);
        args.push_back(nullptr);
        execv(wrapper.c_str(), args.data());
        std::perror("with-display");
        return 1;
    }
    Display* display = XOpenDisplay(nullptr);
    if (!display) {
        std::fprintf(stderr, "no X display\n");
        return 1;
    }
    XSetErrorHandler(ignoreXErrors);

    // The program takes its profile from its own folder.
    char tmpl[] = "/tmp/profilegen-startupXXXXXX";
    if (!mkdtemp(tmpl))
        return 1;
    const fs::path folder = tmpl;
    fs::create_directories(folder / "config");
    fs::copy_file(std::string(CORVANE_BINARY_DIR) + "/profilegen/profilegen", folder / "profilegen");
    fs::copy_file(std::string(CORVANE_SOURCE_DIR) + "/profilegen/res/config/preload.txt",
                  folder / "config" / "preload.txt");
    const std::string program = (folder / "profilegen").string();
    const std::string bare = std::string(CORVANE_BINARY_DIR) + "/bench/bare_sdl_window";

    std::vector<double> programMs, bareMs, ratios;
    long programPeak = 0, barePeak = 0;
    run(display, program, "Corvane Profile Generator");  // warm-up: caches
    run(display, bare, "Bare SDL window");
    for (int i = 0; i < kRuns; ++i) {
        const Outcome p = run(display, program, "Corvane Profile Generator");
        const Outcome b = run(display, bare, "Bare SDL window");
        if (p.startupMs < 0 || b.startupMs < 0) {
            std::fprintf(stderr, "a window never showed its first frame\n");
            fs::remove_all(folder);
            return 1;
        }
        programMs.push_back(p.startupMs);
        bareMs.push_back(b.startupMs);
        ratios.push_back(p.startupMs / b.startupMs);
        programPeak = std::max(programPeak, p.peakKb);
        barePeak = std::max(barePeak, b.peakKb);
    }
    fs::remove_all(folder);
    XCloseDisplay(display);

    std::printf("start-up to the first presented frame, median of %d runs in turns:\n", kRuns);
    std::printf("  profilegen with the sample profile: %.1f ms\n", median(programMs));
    std::printf("  bare SDL window with text (floor):  %.1f ms\n", median(bareMs));
    std::printf("  ratio (median of the pairs): %.2fx (goal: at most 1.5x)\n", median(ratios));
    std::printf("peak memory: profilegen %.1f MB (goal: under 30 MB), bare window %.1f MB\n", programPeak / 1024.0,
                barePeak / 1024.0);
    return 0;
}
