#pragma once
// Whether an executable is whole after iconswap wrote its icon: the only file
// iconswap writes is the executable it was pointed at, and only through the
// icon writer, so afterwards it is a PE file whose icon groups 1 and 128
// exist and name icon images that exist.

#include <string>

namespace monkey {

// Empty when the file at `path` is such an executable, else what is wrong.
std::string checkExecutable(const std::string& path);

}  // namespace monkey
