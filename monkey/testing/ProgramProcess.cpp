/*
 * Each object runs at most one child at a time and keeps its pid in m_pid. start sets m_pid, and
 * wait, waitFor and stop reset it to -1 once the child is reaped, so running() turns false. place
 * is a separate first step that copies the program to the path later given to start.
 */
#include "ProgramProcess.h"

#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <thread>

namespace corvane::testing {

namespace fs = std::filesystem;

bool ProgramProcess::place(const std::string& program, const std::string& target, std::string& error)
{
    std::error_code ec;
    fs::copy_file(program, target, ec);
    if (!ec)
        fs::permissions(target, fs::perms::owner_all, fs::perm_options::add, ec);
    if (ec)
        error = "cannot place " + program + " in its folder: " + ec.message();
    return !ec;
}

bool ProgramProcess::start(const std::string& exe, const Options& options, std::string& error)
{
    if (running()) {
        error = "a program is running already";
        return false;
    }
    // Everything the child needs is made before the fork: it only changes
    // folder and environment and replaces itself.
    const std::string folder = fs::path(exe).parent_path().string();
    std::vector<std::string> args{exe};
    args.insert(args.end(), options.arguments.begin(), options.arguments.end());
    std::vector<char*> argv;
    // argv points into the strings of args, so args must stay alive and unchanged until execv has
    // run in the child.
    for (std::string& s : args)
        argv.push_back(s.data());
    argv.push_back(nullptr);

    // Output buffered now would be written twice, by both processes.
    std::fflush(nullptr);
    const pid_t pid = ::fork();
    if (pid < 0) {
        error = std::string("fork: ") + std::strerror(errno);
        return false;
    }
    if (pid == 0) {
        if (options.workInFolder && ::chdir(folder.c_str()) != 0)
            ::_exit(126);
        if (options.homeInFolder)
            ::setenv("HOME", folder.c_str(), 1);
        ::execv(exe.c_str(), argv.data());
        ::_exit(127);
    }
    m_pid = pid;
    return true;
}

int ProgramProcess::wait()
{
    if (!running())
        return -1;
    int status = 0;
    // Retries only when a signal interrupted waitpid; any other failure ends the loop with the
    // status still 0.
    while (::waitpid(m_pid, &status, 0) < 0 && errno == EINTR) {
    }
    m_pid = -1;
    return status;
}

bool ProgramProcess::waitFor(int timeoutMs, int* status)
{
    if (!running())
        return false;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    for (;;) {
        int s = 0;
        if (::waitpid(m_pid, &s, WNOHANG) == m_pid) {
            // Reaped: its number may be given to another process now, so it
            // is never signalled again.
            m_pid = -1;
            if (status)
                *status = s;
            return true;
        }
        if (std::chrono::steady_clock::now() >= deadline)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
}

void ProgramProcess::stop(int signal)
{
    if (!running())
        return;
    ::kill(m_pid, signal);
    wait();
}

}  // namespace corvane::testing
