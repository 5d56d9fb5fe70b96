#pragma once
// A copy of a built program in a folder of its own, run as a process of its
// own: the monkey drivers start themselves this way, and the programs'
// end-to-end tests start the built programs. The copy makes that folder "the
// program's folder", where the program finds and saves its files.

#include <sys/types.h>

#include <csignal>
#include <string>
#include <vector>

namespace corvane::testing {

class ProgramProcess {
public:
    struct Options {
        // Given after the program's own path.
        std::vector<std::string> arguments;
        // The process works in the program's folder; otherwise in the caller's.
        bool workInFolder = true;
        // HOME is the program's folder too, so nothing it keeps reaches the
        // user's own.
        bool homeInFolder = false;
    };

    ProgramProcess() = default;
    // A program still running is killed: a failed test leaves no window behind.
    ~ProgramProcess() { stop(SIGKILL); }
    ProgramProcess(const ProgramProcess&) = delete;
    ProgramProcess& operator=(const ProgramProcess&) = delete;

    // Copies `program` to `target`, runnable by its owner. A copy, not a link:
    // the program may save over any file of its folder, its own included, and
    // nothing it does there may reach the build.
    static bool place(const std::string& program, const std::string& target, std::string& error);

    // Starts `exe` (a placed copy). False, with the reason, when it could not
    // start or one is running already.
    bool start(const std::string& exe, const Options& options, std::string& error);

    bool running() const { return m_pid > 0; }
    pid_t pid() const { return m_pid; }

    // Waits for the end and returns waitpid's status; -1 when none runs.
    int wait();
    // Whether it ended within `timeoutMs`; its status goes to *status.
    bool waitFor(int timeoutMs, int* status = nullptr);
    // Sends `signal` to a program still running and waits for its end.
    void stop(int signal);

private:
    pid_t m_pid = -1;
};

}  // namespace corvane::testing
