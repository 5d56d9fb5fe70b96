// profilegen: edits the Corvane browser's profile, config/preload.txt beside
// the program, in one window on the user's desktop.

#include "editor/CProfilegenApp.h"

#include "platform/host/sdl/SdlHost.h"

#include <cstdio>
#include <string>

namespace {
CProfilegenApp theApp;
}

int main()
{
    std::string error;
    auto host = corvane::host::createSdlHost(&error);
    if (!host) {
        std::fprintf(stderr, "profilegen: no display: %s\n", error.c_str());
        return 1;
    }
    return AfxWinMain(host.get());
}
