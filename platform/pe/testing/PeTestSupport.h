#pragma once
// Helpers shared by the PE tests: scratch folders, whole-file reads and writes,
// running the independent checkers.

#include "TempDir.h"

#include <cstdint>
#include <string>
#include <vector>

namespace corvane::pe::test {

using corvane::testing::TempDir;

std::vector<std::uint8_t> readFile(const std::string& path);
void writeFile(const std::string& path, const std::vector<std::uint8_t>& bytes);
bool exists(const std::string& path);
// Runs a shell command; returns its exit status and fills `output` with
// stdout and stderr.
int run(const std::string& command, std::string* output = nullptr);
std::vector<std::uint8_t> pattern(std::size_t size, unsigned seed);

}  // namespace corvane::pe::test
