/*
 * Finds the running executable through /proc/self/exe and derives its folder. GetModuleFileNameA
 * copies that path into a caller buffer and records the outcome as the last error.
 */
#include "platform/base/ProgramPath.h"

#include <cstring>
#include <unistd.h>
#include <vector>

namespace corvane {

std::string programFilePath()
{
    std::vector<char> buf(4096);
    for (;;) {
        // readlink writes no NUL and cuts silently, so a result that fills the whole buffer may be
        // truncated.
        ssize_t n = ::readlink("/proc/self/exe", buf.data(), buf.size());
        if (n < 0)
            return std::string();
        if (static_cast<std::size_t>(n) < buf.size())
            return std::string(buf.data(), static_cast<std::size_t>(n));
        buf.resize(buf.size() * 2);  // the link may have been cut: try again larger
    }
}

std::string programFolder()
{
    std::string path = programFilePath();
    auto slash = path.rfind('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

}  // namespace corvane

DWORD GetModuleFileNameA(HMODULE hModule, LPSTR lpFilename, DWORD nSize)
{
    // Only the program itself, a null module, is served.
    if (hModule != nullptr || !lpFilename || nSize == 0) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
    }
    std::string path = corvane::programFilePath();
    if (path.empty()) {
        lpFilename[0] = '\0';
        SetLastError(ERROR_FILE_NOT_FOUND);
        return 0;
    }
    // A path of exactly nSize bytes also counts as too long, since the NUL needs a byte.
    if (path.size() >= nSize) {
        std::memcpy(lpFilename, path.data(), nSize - 1);
        lpFilename[nSize - 1] = '\0';
        SetLastError(ERROR_INSUFFICIENT_BUFFER);
        return nSize;
    }
    std::memcpy(lpFilename, path.c_str(), path.size() + 1);
    SetLastError(ERROR_SUCCESS);
    return static_cast<DWORD>(path.size());
}
