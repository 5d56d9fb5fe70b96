#pragma once
// Where the running program lives: its file and its folder, as host paths.

#include "platform/base/WinTypes.h"

#include <string>

namespace corvane {

// Absolute path of the running executable; empty if the host cannot tell.
std::string programFilePath();
// The executable's folder with its trailing '/'; empty if unknown.
std::string programFolder();

}  // namespace corvane

// Copies the running program's path (hModule must be null: the program
// itself) into lpFilename, NUL-terminated. Returns the length copied; when the
// buffer is too small, the path is cut to nSize - 1 bytes, nSize is returned and
// the last error is ERROR_INSUFFICIENT_BUFFER. 0 on failure.
DWORD GetModuleFileNameA(HMODULE hModule, LPSTR lpFilename, DWORD nSize);
#define GetModuleFileName GetModuleFileNameA
