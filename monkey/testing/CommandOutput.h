#pragma once
// What a shell command printed, for tests that ask outside tools (xdotool,
// wrestool, python3) about windows and files.

#include <cstdio>
#include <string>

namespace corvane::testing {

// The command's standard output without its trailing new lines and blanks;
// empty when it could not run.
inline std::string commandOutput(const std::string& command)
{
    std::string out;
    if (FILE* p = ::popen(command.c_str(), "r")) {
        char buf[4096];
        while (std::size_t n = std::fread(buf, 1, sizeof buf, p))
            out.append(buf, n);
        ::pclose(p);
    }
    while (!out.empty() && (out.back() == '\n' || out.back() == ' '))
        out.pop_back();
    return out;
}

}  // namespace corvane::testing
