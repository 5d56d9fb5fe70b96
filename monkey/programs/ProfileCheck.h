#pragma once
// Whether a file is a whole profile as the editor writes it.

#include <string>

namespace monkey {

// Empty when the file at `path` is a complete profile, else what is wrong.
std::string checkProfile(const std::string& path);

}  // namespace monkey
