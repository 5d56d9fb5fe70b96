// The iconswap program: the application object on the SDL host.

#include "iconswap/app/CIconswapApp.h"

#include "platform/host/sdl/SdlHost.h"

#include <cstdio>
#include <string>

CIconswapApp theApp;

int main()
{
    std::string error;
    auto host = corvane::host::createSdlHost(&error);
    if (!host) {
        std::fprintf(stderr, "iconswap: %s\n", error.c_str());
        return 1;
    }
    return AfxWinMain(host.get());
}
