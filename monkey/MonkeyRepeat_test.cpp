// A seed and an event count make one run: the same input, and the same
// files at the end, every time; another seed makes another run.

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

namespace {

// The driver's report lines with the digests of its input and its files.
std::string digests(const std::string& driver, int seed, int events)
{
    const std::string command = driver + " --seed " + std::to_string(seed) + " --events " + std::to_string(events);
    FILE* pipe = ::popen(command.c_str(), "r");
    if (!pipe)
        return "cannot start " + driver;
    std::string out;
    char line[4096];
    bool passed = false;
    while (std::fgets(line, sizeof line, pipe)) {
        const std::string text = line;
        if (text.find("digest") != std::string::npos)
            out += text;
    }
    passed = ::pclose(pipe) == 0;
    return passed ? out : "the run failed: " + command;
}

TEST(MonkeyRepeat, SameSeedSameRunOtherSeedOtherRun)
{
    for (const std::string driver : {MONKEY_PROFILEGEN, MONKEY_ICONSWAP}) {
        const std::string first = digests(driver, 5, 1500);
        ASSERT_NE(first.find("input digest"), std::string::npos) << first;
        EXPECT_EQ(digests(driver, 5, 1500), first) << driver;
        const std::string other = digests(driver, 6, 1500);
        EXPECT_NE(other.substr(0, other.find(',')), first.substr(0, first.find(','))) << driver;
    }
}

}  // namespace
